/*
 * Puts values computed by the service object on combos and checks what the user typed into edits.
 * The combo routines share SetItems, which replaces the whole list, and choose the selection
 * afterwards, since an index only has meaning for the items then present. The edit checks read the
 * text a byte at a time and stop at the first bad character, except CheckNumericEditDefault, which
 * swaps in a fallback and reads on. Nothing is kept between calls.
 */
#include "ui/core/GlobalfktControls.h"

#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Text(TEdit* e) {
    return e->Text();
}

void ShowMsg(const Global_Fkt& g, int idx) {
    rtl::ShowMessage(g.MsgText[idx]);
}

// A null `first` means the list has no leading extra item. The update bracket keeps the combo from
// repainting for each added name.
void SetItems(TComboBox* combo, const std::string* first, const std::vector<std::string>& names) {
    TStrings& items = combo->Items();
    items.BeginUpdate();
    items.Clear();
    if (first != nullptr) items.Add(*first);
    for (const std::string& name : names)
        items.Add(name);
    items.EndUpdate();
}

} // namespace

namespace GlobalFktControls {

void FillZielCombo(const Global_Fkt& g, TComboBox* combo, int recNr, int kind, const std::string& noneText,
                   int filter) {
    if (combo == nullptr) return;
    SetItems(combo, &noneText, g.ZielNames(kind, filter));
    if (kind < 0 || kind >= Global_Fkt::ZielKindCount) {
        // A kind outside the four channels leaves the combo without a choice.
        combo->SetItemIndex(-1);
        combo->SetEnabled(false);
        return;
    }
    combo->SetItemIndex(g.ZielPos(kind, recNr));
    // Item 0 is noneText, so two items mean at least one real destination; with noneText alone
    // there is nothing to choose.
    combo->SetEnabled(combo->Items().Count() >= 2);
}

void FillComPortCombo(const Global_Fkt& g, TComboBox* combo) {
    FillComPortCombo(g, combo, Global_Fkt::ReportedComPorts());
}

void FillComPortCombo(const Global_Fkt& g, TComboBox* combo, const std::vector<std::string>& reportedPorts) {
    if (combo == nullptr) return;
    const Global_Fkt::TComPortChoice choice = g.ComPortChoice(reportedPorts);
    SetItems(combo, nullptr, choice.Ports);
    // A negative choice.Selected leaves the combo without a selection.
    combo->SetItemIndex(-1);
    if (choice.Selected >= 0) combo->SetItemIndex(choice.Selected);
}

void CheckNumericEdit(const Global_Fkt& g, TEdit* edit) {
    for (char c : Text(edit))
        if (!IsDigit(c)) {
            ShowMsg(g, Global_Fkt::MsgOnlyNumeric);
            edit->SetText("");
            return;
        }
}

void CheckNumericMaskEdit(const Global_Fkt& g, TMaskEdit* edit) {
    for (char c : edit->Text())
        if (!IsDigit(c)) {
            ShowMsg(g, Global_Fkt::MsgOnlyNumeric);
            edit->SetText("");
            return;
        }
}

bool IsNumericEdit(TEdit* edit) {
    for (char c : Text(edit))
        if (!IsDigit(c)) return false;
    return true;
}

// With fallback "10", the text "1a" fails at index 1, becomes "10" and the walk ends at index 2.
// With fallback "abc", the text "x" is replaced at index 0 and "abc" is set again at indexes 1 and
// 2; the index only rises, so the loop still ends.
void CheckNumericEditDefault(TEdit* edit, const std::string& fallback) {
    // The walk goes on over the fallback text, so a fallback that is no number is kept as given.
    std::string text = Text(edit);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsDigit(text[i])) {
            edit->SetText(fallback);
            text = fallback;
        }
}

// Only the control picked by useMaskEdit is touched, so the other pointer may be null. With empty
// extraChars this is a plain digit check.
void CheckDigitsPlusEdit(const Global_Fkt& g, bool useMaskEdit, TEdit* edit, TMaskEdit* maskEdit,
                         const std::string& extraChars) {
    const std::string text = useMaskEdit ? maskEdit->Text() : edit->Text();
    for (char c : text)
        if (!IsDigit(c) && extraChars.find(c) == std::string::npos) {
            ShowMsg(g, Global_Fkt::MsgOnlyNumeric);
            if (useMaskEdit)
                maskEdit->SetText("");
            else
                edit->SetText("");
            return;
        }
}

void CheckDhcpNameFirstChar(const Global_Fkt& g, TEdit* edit, bool pointerOnBack) {
    if (pointerOnBack) return;
    const std::string text = Text(edit);
    // The first byte decides: "1pc" is refused, and so is a name starting with an umlaut, whose
    // first byte lies outside both ASCII ranges. The text is left for the user to correct.
    if (text.empty() || IsAsciiLetter(text[0])) return;
    ShowMsg(g, Global_Fkt::MsgDHCPFirstChar);
    edit->SetFocus();
}

} // namespace GlobalFktControls
