// The rules between the controls of a row: message type and codes, the destination choice of a
// TELIM centre, the termination type and panel line numbers, the default line texts and the
// announcements.
#include "ui/lines/FrameLinie.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LineKept.h"
#include "core/LinieCodes.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Utf8.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace {

// The value of exactly two hex digits in either case, or -1. from_chars also takes a minus sign,
// so "-5" gives a value below zero; callers therefore test for less than zero, not for -1 alone.
int Hex2(const std::string& text) {
    int value = -1;
    if (text.size() != 2) return -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + 2, value, 16);
    return ec == std::errc() && end == text.data() + 2 ? value : -1;
}

// Finds the row by comparing pointers, so a handler shared by several columns can ask each column
// in turn; -1 means that the sender belongs to another column.
template <class C> int RowOf(C* const (&controls)[TFrame_Linie::kRows], const TObject* sender) {
    for (int r = 0; r < TFrame_Linie::kRows; ++r)
        if (controls[r] == sender) return r;
    return -1;
}

} // namespace

// Wires all kRows rows, whatever the page shows at the moment. Each handler captures its row by
// value, because the loop variable is gone when the event fires.
void TFrame_Linie::WireHandlers() {
    for (int r = 0; r < kRows; ++r) {
        // The type shown on entering is what TypChange compares with, and puts back when it
        // refuses a change.
        CBoxTyp[r]->OnEnter = [this, r](TObject*) {
            prevType_[static_cast<std::size_t>(r)] = CBoxTyp[r]->ItemIndex();
        };
        CBoxTyp[r]->OnExit = [this, r](TObject*) { TypExit(r); };
        EditCodeAusg[r]->OnExit = [this, r](TObject*) { CodeAusgExit(r); };
        EditCodeRuhe[r]->OnExit = [this, r](TObject*) { CodeRuheExit(r); };
        // One value serves all rows, since it is set anew whenever a termination combo is entered;
        // RTypChange compares the new choice with it.
        CBoxRTyp[r]->OnEnter = [this, r](TObject*) { prevRTyp_ = CBoxRTyp[r]->ItemIndex(); };
        CoBoxGMALiNr[r]->OnEnter = [this, r](TObject*) { OfferFreeGmaLiNr(r, true); };
        EditLiTxt[r]->OnExit = [this, r](TObject*) { LiTxtExit(r); };
        EditSMSText[r]->OnExit = [this, r](TObject*) { SmsTextExit(r); };
        CBoxVoice[r]->OnExit = [this, r](TObject*) { VoiceExit(r); };
        CBoxVoice[r]->OnEnter = [this, r](TObject*) { Gf().ShowAnsagePlayer(CBoxVoice[r]->Text()); };
        // Only a listed announcement is chosen: no blank, no deleting of the text.
        CBoxVoice[r]->OnKeyPress = [](TObject*, char& key) {
            if (key == ' ') key = 0;
        };
        // The text is remembered before every key, so that the key-up handler below has something
        // to go back to.
        CBoxVoice[r]->OnKeyDown = [this, r](TObject*, WORD& key, TShiftState) {
            lastVoiceText_ = CBoxVoice[r]->Text();
            if (key == VK_DELETE || key == VK_BACK) key = 0;
        };
        // If Backspace changed the text although its key-down was cancelled, the remembered text
        // is looked up in the list and selected again.
        CBoxVoice[r]->OnKeyUp = [this, r](TObject*, WORD& key, TShiftState) {
            if (key != VK_BACK || CBoxVoice[r]->Text() == lastVoiceText_) return;
            CBoxVoice[r]->SetItemIndex(CBoxVoice[r]->Items().IndexOf(lastVoiceText_));
        };
        EditLVerz[r]->OnExit = [this, r](TObject*) {
            GlobalFktControls::CheckNumericEdit(Gf(), EditLVerz[r]);
        };
        CBoxLiFkt[r]->OnEnter = [this, r](TObject*) { LiFktEnter(r); };
        CBoxLiFkt[r]->OnExit = [this, r](TObject*) { LiFktExit(r); };
        CBoxBereich[r]->OnEnter = [this, r](TObject*) { BereichEnter(r); };
        CBoxBereich[r]->OnExit = [this, r](TObject*) { BereichExit(r); };
        CBoxVritLi[r]->OnEnter = [this, r](TObject*) { CBoxVritLi1Enter(r); };
        // The sender is passed on instead of the row because TypChange calls the same method with
        // type combos; the method tells the two columns apart by the pointer.
        CBoxVritLi[r]->OnExit = [this](TObject* sender) { CBoxVritLi1Exit(sender); };
        // Marks the page as modified only for a change by the user, not while the page is filled
        // or FramesReady is 0.
        CBoxVritLi[r]->OnChange = [this](TObject*) {
            if (!Filling() && Doc().FramesReady != 0) Modified();
        };
        CBoxVritLi[r]->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
        ButtonVirtCfg[r]->OnClick = [this, r](TObject*) { ButtonVirtCfg1Click(r); };
    }
    for (TButton* b : Button)
        b->OnClick = [this](TObject* sender) { Button1Click(sender); };
    PageControlLinie->OnChanging = [this](TObject*, bool& allow) { TabChanging(allow); };
    PageControlLinie->OnChange = [this](TObject*) { TabChange(); };
    // The pulse input depends on the line check: switching the check off also clears the pulse
    // box, so no pulse setting stays behind on a disabled box.
    CheckLtgCheck->OnClick = [this](TObject*) {
        if (Filling()) return;
        Modified();
        CheckBoxPulse->SetEnabled(CheckLtgCheck->Checked());
        if (!CheckLtgCheck->Checked()) CheckBoxPulse->SetChecked(false);
    };
}

// ---- Message type and codes --------------------------------------------------------------------

void TFrame_Linie::SelectTypeByCode(int row) {
    // Finds the type for the typed code in three steps: an exact match, then a catch-all entry
    // ("__" with SIA, otherwise the group code ending in 0), and at last the code "FF". The first
    // hit ends the search.
    if (!Filling()) Modified();
    TEdit* edit = EditCodeAusg[row];
    TComboBox* typ = CBoxTyp[row];
    const std::string code = rtl::UpperCase(edit->Text());
    const int n = static_cast<int>(typeCodeA_.size());
    if (!code.empty())
        for (int k = 0; k < n; ++k)
            if (typeCodeA_[static_cast<std::size_t>(k)] == code) {
                typ->SetItemIndex(k);
                // The restore code follows the type only when the user works on the page. With
                // FramesReady at 0 the edits are being set by code, and a line's own restore code
                // must survive that.
                if (Doc().FramesReady != 0 && Sia())
                    EditCodeRuhe[row]->SetText(typeCodeB_[static_cast<std::size_t>(k)]);
                return;
            }
    // With SIA a code missing from the table is a free code and belongs to the "__" entry. The
    // typed code itself stays untouched; without such an entry the type stays as it was.
    if (Sia()) {
        for (int k = 0; k < n; ++k)
            if (typeCodeA_[static_cast<std::size_t>(k)] == "__") {
                typ->SetItemIndex(k);
                return;
            }
        return;
    }
    // A code with one digit is still being typed and is left alone until CodeAusgExit completes
    // it. "FF" stops here as well, so the fallback at the end cannot set itself again and again.
    if (code.size() != 2 || code == "FF") return;
    // The group keeps the first digit only: "3A" without an entry of its own selects the type with
    // code "30". If "30" is missing too, the edit is set to "FF".
    const std::string group = code.substr(0, 1) + "0";
    for (int k = 0; k < n; ++k)
        if (typeCodeA_[static_cast<std::size_t>(k)] == group) {
            typ->SetItemIndex(k);
            return;
        }
    edit->SetText("FF");
}

// Keeps code edit and type combo of a row in step, whichever of them was changed, then checks line
// number 7, the row numbers and the TELIM destinations. While FramesReady is 0 it does nothing,
// which is how code sets these controls without starting a chain of changes.
void TFrame_Linie::TypChange(TObject* sender) {
    if (Doc().FramesReady == 0) return;
    int changed = -1;
    if (const int r = RowOf(EditCodeAusg, sender); r >= 0) {
        SelectTypeByCode(r);
        if (ChBoxEspa[r]->Visible()) PresetEspaByCode(r, EditCodeAusg[r]->Text());
        changed = r;
        UpdateDefaultLineText(r, 0);
    } else if (const int t = RowOf(CBoxTyp, sender); t >= 0) {
        const int item = CBoxTyp[t]->ItemIndex();
        const int prev = prevType_[static_cast<std::size_t>(t)];
        if (Bundling() && item == 0 && item != prev) {
            // A virtual line that other lines report through must keep a type.
            for (int l = 0; l < 256; ++l) {
                // VirtLiNr counts from 1: a line that stores 5 reports through the row where
                // firstLine_ + t is 4. A stored 0 becomes -1 and matches no row.
                if (static_cast<int>(Doc().CfgData.Linie[l].VirtLiNr) - 1 != firstLine_ + t) continue;
                rtl::ShowMessage(Text("MsgVirtLiUsed") + " " + std::to_string(l + 1));
                // The code edit still holds the line's code when no type was entered before.
                if (prev >= 0 && prev < CBoxTyp[t]->Items().Count())
                    CBoxTyp[t]->SetItemIndex(prev);
                else
                    SelectTypeByCode(t);
                return;
            }
        }
        if (item >= 0 && item < static_cast<int>(typeCodeA_.size())) {
            // The type sets the codes; the code edit's own change then finds the same type.
            const std::uint8_t ready = Doc().FramesReady;
            // With FramesReady at 0 the edit's change cannot come back into this method. The
            // former value is restored rather than a fixed one, because it may carry more than yes
            // or no.
            Doc().FramesReady = 0;
            EditCodeAusg[t]->SetText(typeCodeA_[static_cast<std::size_t>(item)]);
            if (Sia()) EditCodeRuhe[t]->SetText(typeCodeB_[static_cast<std::size_t>(item)]);
            Doc().FramesReady = ready;
            if (ChBoxEspa[t]->Visible()) PresetEspaByCode(t, EditCodeAusg[t]->Text());
        }
        changed = t;
        UpdateDefaultLineText(t, 0);
        // A row that had no type or no stored message yet takes over the routing of the other line
        // with number 7 (mode 2). A row already in use with a destination chosen hands its stored
        // routing to the other line (mode 1).
        if (LiNr7Modul() && item > 0 && CBoxVritLi[t]->Text() == "7") {
            bool dests = false;
            for (int k = 0; k < kSlots; ++k)
                dests = dests || CBoxNSLL[k][t]->ItemIndex() > 0;
            if (Gf().IsLinieNslEmpty(firstLine_ + t) || prev == 0)
                CheckSharedLineSeven(2);
            else if (dests)
                CheckSharedLineSeven(1);
        }
        // Updated here as well as on entering, so that a second choice without leaving the combo
        // is compared with this one.
        prevType_[static_cast<std::size_t>(t)] = item;
    }
    // Passing the type combos runs the exit rules for every row without the check for number 7,
    // which needs the number combo as sender: numbers are corrected, destinations checked again
    // and address labels renewed.
    if (Doc().CfgKunde.OptLiNr1 != 0)
        for (int r = 0; r < RowLimit(); ++r)
            CBoxVritLi1Exit(CBoxTyp[r]);
    const int row = changed < 0 ? 0 : changed;
    // A TELIM centre takes only its own codes: the edit falls back to the stored code.
    for (int k = 0; k < kSlots; ++k) {
        // A combo without a selection counts as item 0. Only results from 1 to 8 name an entry of
        // ZielNsl, which is indexed from 0.
        const int nr = Gf().ZielNr(Global_Fkt::ZielKindNsl, std::max(0, CBoxNSLL[k][row]->ItemIndex()));
        if (nr < 1 || nr > 8 || Doc().CfgData.ZielNsl[nr - 1].Typ != 1) continue;
        // One TELIM destination decides for the row: the code test does not depend on the slot, so
        // the loop ends here after the first one either way.
        if (Sia() || liniecodes::IsTelimCode(EditCodeAusg[row]->Text())) break;
        rtl::ShowMessage(Text("MsgTelimZielError"));
        const std::uint8_t ready = Doc().FramesReady;
        Doc().FramesReady = 0;
        // The code comes from the record, not from what was typed before, and FramesReady is 0 so
        // that setting it does not start this check again. The type must then be selected by hand.
        EditCodeAusg[row]->SetText(
            Global_Fkt::IntToHex2(static_cast<int>(Doc().CfgData.LinieNsl[firstLine_ + row].Code)));
        SelectTypeByCode(row);
        Doc().FramesReady = ready;
        break;
    }
}

// Also applies when no item is selected at all (-1). The destinations are cleared together with
// the boxes, so a row whose type was removed keeps no leftover routing.
void TFrame_Linie::TypExit(int row) {
    if (CBoxTyp[row]->ItemIndex() > 0) return;
    // A row without a message type reports nowhere.
    ChBoxNak[row]->SetChecked(true);
    // With the kCfgOptPrimAlter option set, this box keeps its state even without a type.
    if ((Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) == 0) ChBoxNslOne[row]->SetChecked(false);
    ChBoxAlertInd[row]->SetChecked(false);
    for (int k = 0; k < kSlots; ++k)
        CBoxNSLL[k][row]->SetItemIndex(0);
}

// Only an empty or one-character code is completed; longer ones were already handled while typing.
// The type is looked up again because the completed code may belong to another one.
void TFrame_Linie::CodeAusgExit(int row) {
    const std::string text = EditCodeAusg[row]->Text();
    if (text.size() > 1) return;
    EditCodeAusg[row]->SetText(liniecodes::CompleteCodeAusg(text, Sia()));
    SelectTypeByCode(row);
}

void TFrame_Linie::CodeRuheExit(int row) {
    const std::string text = EditCodeRuhe[row]->Text();
    if (text.size() > 1) return;
    // The completion has to know whether the row has the free-code type "__", since that type
    // prescribes no restore code of its own.
    const int item = CBoxTyp[row]->ItemIndex();
    const bool freeCode = item >= 0 && item < static_cast<int>(typeCodeA_.size()) &&
                          typeCodeA_[static_cast<std::size_t>(item)] == "__";
    EditCodeRuhe[row]->SetText(liniecodes::CompleteCodeRuhe(text, freeCode));
}

// Only ever sets the box: a code outside the three ranges leaves it as the user had it. The bounds
// are inclusive and compared as numbers, so "3F" is tested as 63. A text that is not two hex
// digits changes nothing.
void TFrame_Linie::PresetEspaByCode(int row, const std::string& code) {
    const int v = Hex2(rtl::UpperCase(code));
    if (v < 0) return;
    const TProgramContext& c = Ctx();
    const bool in = (v >= c.EspaBer1Min && v <= c.EspaBer1Max) ||
                    (v >= c.EspaBer2Min && v <= c.EspaBer2Max) || (v >= c.EspaBer3Min && v <= c.EspaBer3Max);
    if (in) ChBoxEspa[row]->SetChecked(true);
}

// Checks one destination slot against the TELIM rules and resets it to item 0 on a conflict. It
// works only while the NSL tab is active, so calls from the number exit have no effect on other
// tabs.
void TFrame_Linie::NslZielChange(int row, int slot) {
    if (ActiveTab() != TabNsl) return;
    TComboBox* combo = CBoxNSLL[slot][row];
    const int nr = Gf().ZielNr(Global_Fkt::ZielKindNsl, std::max(0, combo->ItemIndex()));
    if (nr < 1 || nr > 8) return;
    const TCfgZielNsl& z = Doc().CfgData.ZielNsl[nr - 1];
    if (z.Typ != 1) return;
    const int line = std::atoi(LabelNslNr[row]->Caption().c_str()) +
                     std::max(1, static_cast<int>(Doc().ModulRange[module_].FirstLine)) - 1;
    if (!liniecodes::TelimCoversLine(z, line)) {
        rtl::ShowMessage(Text("MsgTelimError"));
        // Returning here avoids a second message about the code for a destination that is already
        // removed.
        combo->SetItemIndex(0);
        return;
    }
    if (!Sia() && !liniecodes::IsTelimCode(EditCodeAusg[row]->Text())) {
        rtl::ShowMessage(Text("MsgTelimZielError"));
        combo->SetItemIndex(0);
    }
}

// ---- Termination type, function and panel line numbers -----------------------------------------

void TFrame_Linie::RTypChange(int row, bool bySender) {
    // Choosing the type the combo had on entering changes nothing. For a new one the number list
    // is offered with all eight numbers; the used ones are taken out when the number combo is
    // entered.
    if (CBoxRTyp[row]->ItemIndex() == prevRTyp_) return;
    CoBoxGMALiNr[row]->SetEnabled(true);
    if (bySender && CoBoxGMALiNr[row]->Visible()) OfferFreeGmaLiNr(row, false);
    UpdateRowDeviceLabels();
}

// For some module kinds the first row's combo holds a function of the module, not of a line. Those
// cases leave early, before any of the line rules.
void TFrame_Linie::LiFktChange(int row) {
    if ((nodeKind_ == 30 || nodeKind_ == 31) && row == 0) {
        ShowLineCheckBoxes(true);
        return;
    }
    // A measuring module's first line has fire-panel parameters only as a fire-panel line.
    if ((nodeKind_ == 39 || nodeKind_ == 45) && row == 0) {
        if (subPages_) subPages_->ShowBmaPara(CBoxLiFkt[0]->ItemIndex() == 1);
        return;
    }
    if (row < 0 || row >= RowLimit() || firstLine_ + row > 255) return;
    // Choosing the function the combo had when entered changes nothing.
    if (CBoxLiFkt[row]->ItemIndex() != prevFktPos_) {
        // Asked before anything else is touched: on a refusal the combo is already back at the old
        // item and prevFktPos_ still fits it.
        if (!ConfirmFunctionChange(row)) return;
        prevFktPos_ = CBoxLiFkt[row]->ItemIndex();
        // The row's security sub-page follows the new function (a function without settings has
        // none), before the boxes' rules reload anything of the row.
        if (subPages_) subPages_->FunctionChanged(row, firstLine_ + row, SecFktCode(row));
        UpdateBereichControls();
        // Done after UpdateBereichControls, so the sub-page reads the row's area from controls
        // that already follow the new function.
        if (const std::uint32_t code = SecFktCode(row); subPages_ && (code == 2 || code == 4))
            subPages_->RefreshAreas(row);
    }
    AreasChanged();
    RefreshSecFktTab();
}

// Returns true if the change may go on. A question comes up only if the row's sub-page holds
// settings that the change would lose; its wording depends on whether the new function is one of
// the plain codes listed here.
bool TFrame_Linie::ConfirmFunctionChange(int row) {
    if (!subPages_ || !subPages_->HasSettings(row)) return true;
    const std::uint32_t code = RowFunctionCode(row);
    const bool plain = code == 0 || code == 6 || code == 8 || code == 9 || code == 10 || code == 12;
    TCfgLinie& l = Doc().CfgData.Linie[firstLine_ + row];
    const std::string question =
        plain ? Text("MsgFktDelete") + LabelNslNr[row]->Caption()
              : Text("MsgChangeFktCfg") + LabelNslNr[row]->Caption() + CheckBlockScharfArea(row, 0, false);
    if (rtl::MsgBox(question, "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) == rtl::IDYES) {
        // For a plain function the line's stored function and release are reset at once, not only
        // when the page is stored.
        if (plain) {
            l.LiFkt = 0;
            l.Freigabe = 15;
        }
        return true;
    }
    // Kept: the combo shows the function whose settings the sub-page still holds.
    if (plain) prevFktPos_ = FunctionCodeToItem(l.LiFkt);
    CBoxLiFkt[row]->SetItemIndex(prevFktPos_);
    return false;
}

void TFrame_Linie::ShowLineCheckBoxes(bool byUser) {
    // The module function of these kinds: the line check (and its pulse input) with the
    // functions that watch a line.
    const int item = CBoxLiFkt[0]->ItemIndex();
    // Items 1 to 3 are the functions that watch a line, and they count only while the combo itself
    // is visible.
    const bool check = CBoxLiFkt[0]->Visible() && item >= 1 && item <= 3;
    // The check box takes the place of the second row's function combo; the pulse box sits 5 below
    // it, indented by 10 and narrower by 10, so both end at the same right edge.
    CheckLtgCheck->SetBounds(CBoxLiFkt[0]->Left(), CBoxLiFkt[1]->Top(), CBoxLiFkt[0]->Width() + 10,
                             CheckLtgCheck->Height());
    CheckBoxPulse->SetBounds(CheckLtgCheck->Left() + 10, CheckLtgCheck->Top() + CheckLtgCheck->Height() + 5,
                             CheckLtgCheck->Width() - 10, CheckBoxPulse->Height());
    // Cleared only after a choice by the user. When the page is merely being shown, hidden boxes
    // keep their values.
    if (!check && byUser) {
        CheckLtgCheck->SetChecked(false);
        CheckBoxPulse->SetChecked(false);
    }
    CheckLtgCheck->SetVisible(check);
    CheckBoxPulse->SetVisible(check);
}

// Rebuilds the row's list of panel line numbers. With bySender the numbers used by other lines are
// left out; without it all of 1 to 8 are offered. If others use 1 and 4 and this row has 3, the
// list is "---", 2, 3, 5, 6, 7, 8.
void TFrame_Linie::OfferFreeGmaLiNr(int row, bool bySender) {
    TCfgData& d = Doc().CfgData;
    // The numbers just chosen in other rows count at once.
    for (int r = 0; r < RowLimit(); ++r) {
        TCfgLinie& l = d.Linie[std::min(firstLine_ + r, 255)];
        // An empty list means that the combo was not filled yet, so the stored number must not be
        // overwritten. The entry "---" reads as 0, which stands for no number.
        if (CoBoxGMALiNr[r]->Items().Count() > 0)
            l.GmaLiNr =
                static_cast<std::uint32_t>(std::clamp(std::atoi(CoBoxGMALiNr[r]->Text().c_str()), 0, 256));
        if (const int item = CBoxRTyp[r]->ItemIndex(); item >= 0 && item < 7)
            l.RTyp = rTypCodes_[static_cast<std::size_t>(item)];
    }
    TComboBox* combo = CoBoxGMALiNr[row];
    const std::string current = combo->Text();
    // One more than 256, so that the number 256 itself is a valid index.
    bool used[257] = {};
    if (bySender) {
        for (int r = 0; r < kRows; ++r) {
            // Only the first two termination types occupy a panel line number; the loop over the
            // records below applies the same rule to the stored codes.
            if (r == row || CBoxRTyp[r]->ItemIndex() < 0 || CBoxRTyp[r]->ItemIndex() > 1) continue;
            const int n = std::atoi(CoBoxGMALiNr[r]->Text().c_str());
            if (n > 0 && n <= 256) used[n] = true;
        }
        for (const TCfgLinie& l : d.Linie)
            if (l.RTyp <= 1 && l.GmaLiNr <= 256) used[l.GmaLiNr] = true;
        // The row's own number was marked by the loop over the records, since it has just been
        // written there. It is released again, or the combo would lose its current choice.
        const int own = std::atoi(current.c_str());
        if (own > 0 && own <= 256) used[own] = false;
    }
    std::vector<std::string> items{"---"};
    for (int n = 1; n <= 8; ++n)
        if (!used[n]) items.push_back(std::to_string(n));
    // A number above 8 from the record stays offered, so that the next store keeps it.
    if (const int own = std::atoi(current.c_str()); own > 8 && own <= 256) items.push_back(current);
    combo->Items().Assign(items);
    // The new list may have the current number at another position, so it is found again by its
    // text; a number no longer offered falls back to "---".
    const int at = combo->Items().IndexOf(current);
    combo->SetItemIndex(at < 0 ? 0 : at);
}

// ---- Line texts ----------------------------------------------------------------------------------

int TFrame_Linie::RowLineNumber(int row) const {
    return firstLine_ + row + 1;
}

std::string TFrame_Linie::LineDefault(int row) const {
    return NumberName(false, RowLineNumber(row));
}

std::string TFrame_Linie::NumberName(bool virtualLine, int number) const {
    // The number follows the word directly, so any space between them has to be part of the
    // language text.
    return Ctx().Text("Linie", virtualLine ? "TxtVirtLineName" : "TxtLineName") + std::to_string(number);
}

// True for a generated name in the current language or with the fixed word "Linie". The rest must
// read back exactly as a number from 1 to 256: "Linie12" passes, "Linie012" and "Linie12a" do not.
bool TFrame_Linie::IsNumberName(const std::string& text) const {
    for (const std::string& word : {Ctx().Text("Linie", "TxtLineName"), std::string("Linie")}) {
        if (word.empty() || text.rfind(word, 0) != 0) continue;
        const std::string n = text.substr(word.size());
        const int v = std::atoi(n.c_str());
        if (!n.empty() && std::to_string(v) == n && v >= 1 && v <= 256) return true;
    }
    return false;
}

// Tells whether the program itself could have set the text, which makes it replaceable; anything
// else counts as the user's own wording. Sources are number names, type texts, announcements, and
// the row's current SMS and e-mail text with their endings.
bool TFrame_Linie::IsDefaultText(int row, const std::string& text) const {
    if (IsNumberName(text)) return true;
    if (Sia()) {
        for (const std::string& e : Ctx().SiaTypText)
            if (rtl::Utf8Mid(e, 6) == text) return true;
    } else {
        // All three tables are searched, not just the one in use, so a type text still counts as
        // generated after the row's choice of types has changed.
        for (const std::string* table : {Ctx().VdsTypText, Ctx().TelimTypText, Ctx().VdsTelimTypText})
            for (int i = 0; i < 100; ++i)
                if (rtl::Utf8Mid(table[i], 3) == text) return true;
    }
    for (const TAnsageEntry& e : Gf().AnsageDir.Entry) {
        // The first empty name ends the directory. strnlen is needed because a name may fill its
        // field without a closing zero.
        if (e.Name[0] == '\0') break;
        if (rtl::Cp1252ToUtf8(std::string(e.Name, strnlen(e.Name, sizeof e.Name))) + " (Voice)" == text)
            return true;
    }
    const std::string sms = EditSMSText[row]->Text();
    if (!sms.empty() && text == sms + " (SMS)") return true;
    const std::optional<std::string> mail = EMailRowText(row);
    return mail && !mail->empty() && text == *mail + " (E-Mail)";
}

std::optional<std::string> TFrame_Linie::EMailRowText(int row) const {
    // No value means that there are no sub-pages to ask, which callers keep apart from an empty
    // mail text.
    return subPages_ ? subPages_->EMailText(row) : std::nullopt;
}

// Renews the line text after a change in the row and returns what the edit then shows. The reason
// says what changed: 0 type or text, 2 SMS, 3 announcement, 5 e-mail. With virtual lines in use
// the text is never touched.
std::string TFrame_Linie::UpdateDefaultLineText(int row, int reason) {
    TEdit* edit = EditLiTxt[row];
    if (Bundling()) return edit->Text();
    const std::string text = edit->Text();
    const bool noType = CBoxTyp[row]->ItemIndex() <= 0;
    const std::string ansage = CBoxVoice[row]->Text();
    const bool noAnsage = ansage.empty() || ansage == "-----";
    const std::string sms = EditSMSText[row]->Text();
    const std::optional<std::string> mailRow = EMailRowText(row);
    const std::string mail = mailRow.value_or(std::string());
    // Reasons 2 and 5 pass this test with any text; their own cases below decide whether it is
    // replaced.
    const bool isDefault = IsDefaultText(row, text) || reason == 2 || reason == 5;
    if (!isDefault) {
        // The user's own text stays as long as the row reports something. Once type, announcement,
        // SMS and e-mail are all gone, it goes back to the number name.
        if (noType && noAnsage && sms.empty() && mail.empty()) edit->SetText(LineDefault(row));
        return edit->Text();
    }
    if (Doc().FramesReady == 0) return edit->Text();
    // The message the line reports names it: its type, announcement, SMS or e-mail text.
    const auto byMessage = [&](bool withType) {
        if (withType && !noType)
            edit->SetText(CBoxTyp[row]->Text());
        else if (!noAnsage)
            edit->SetText(ansage + " (Voice)");
        else if (!sms.empty())
            edit->SetText(sms + " (SMS)");
        else if (!mail.empty())
            edit->SetText(mail + " (E-Mail)");
        else
            return false;
        return true;
    };
    switch (reason) {
    case 0:
        if (byMessage(true)) break;
        // The first two rows of this module kind have a fixed type text as their default instead
        // of a number name.
        if (nodeKind_ == 27 && row < 2)
            edit->SetText(Sia() ? rtl::Utf8Mid(Ctx().SiaTypText[1], 6)
                                : rtl::Utf8Mid(Ctx().VdsTypText[row == 0 ? 3 : 13], 3));
        else
            edit->SetText(LineDefault(row));
        break;
    case 3:
        // A type takes precedence over an announcement, so with a type the text stays.
        if (!noType) break;
        if (!byMessage(false)) edit->SetText(LineDefault(row));
        break;
    case 2:
        if (!noType || !noAnsage) break;
        if (!byMessage(false) && (ansage == "-----" || ansage.empty())) edit->SetText(LineDefault(row));
        break;
    case 5:
        // The mail text names a line that had only its number for a name.
        if (mailRow && IsNumberName(text))
            edit->SetText(mail + " (E-Mail)");
        else if (noType && noAnsage && sms.empty() && mail.empty())
            edit->SetText(LineDefault(row));
        break;
    default:
        break;
    }
    return edit->Text();
}

void TFrame_Linie::LiTxtExit(int row) {
    // A row without type, announcement and SMS is left alone. Otherwise UpdateDefaultLineText
    // would replace a name just typed into an unused row with the number name.
    const std::string ansage = CBoxVoice[row]->Text();
    const bool noAnsage = ansage.empty() || ansage == "-----";
    if (CBoxTyp[row]->ItemIndex() <= 0 && noAnsage && EditSMSText[row]->Text().empty()) return;
    UpdateDefaultLineText(row, 0);
}

void TFrame_Linie::SmsTextExit(int row) {
    // Without a text there is nothing to send, so trigger, box and destinations are cleared with
    // it. The line text is renewed last, when the row is in its final state.
    if (EditSMSText[row]->Text().empty()) {
        CBoxSmsAusl[row]->SetItemIndex(0);
        ChBoxSmsNak[row]->SetChecked(false);
        for (int k = 0; k < kSlots; ++k)
            CBoxSmsL[k][row]->SetItemIndex(0);
    }
    UpdateDefaultLineText(row, 2);
}

// ---- Announcements -------------------------------------------------------------------------------

void TFrame_Linie::FillVoiceLists() {
    // The folder is scanned first because the list is built from the directory this fills. "-----"
    // must stay item 0: other methods select item 0 to mean no announcement.
    Gf().ScanAnsagenFolder();
    std::vector<std::string> items{"-----"};
    for (const TAnsageEntry& e : Gf().AnsageDir.Entry) {
        if (e.Name[0] == '\0') break;
        items.push_back(rtl::Cp1252ToUtf8(std::string(e.Name, strnlen(e.Name, sizeof e.Name))));
    }
    for (TComboBox* c : CBoxVoice)
        c->Items().Assign(items);
}

void TFrame_Linie::VoiceChange(int row) {
    TComboBox* c = CBoxVoice[row];
    const std::string name = c->Text();
    // An emptied combo is treated as no announcement and gets the "-----" entry.
    if (name.empty()) {
        c->SetItemIndex(0);
    } else if (name != "-----") {
        Gf().ShowAnsagePlayer(name);
        // A recording the device form cannot be made of is not kept as the choice.
        if (!Gf().OfferAnsage(name)) c->SetItemIndex(0);
    }
    // Comes last because it reads the announcement from the combo, which may just have been reset.
    UpdateDefaultLineText(row, 3);
}

void TFrame_Linie::VoiceExit(int row) {
    // Only the explicit "-----" clears the row's voice settings; a chosen announcement keeps them.
    if (CBoxVoice[row]->Text() != "-----") return;
    CBoxVoAusl[row]->SetItemIndex(0);
    ChBoxVoNak[row]->SetChecked(false);
    ChBoxOne[row]->SetChecked(false);
    if (subPages_) subPages_->ClearDestinations(TLinieSubPages::Voice, row);
}

// ---- Sub-pages of the rows -----------------------------------------------------------------------

void TFrame_Linie::PlaceSecFktFrame(TFrame* frame, int row) {
    const TLabel* label = LabelSecFkt[row];
    // The parent comes first, since the position counts within it. The row number in the name
    // keeps the frames of several rows apart.
    frame->SetParent(TabSheetSecFct);
    frame->SetLeft(label->Left() + 15);
    frame->SetTop(label->Top());
    frame->SetName("FrameZ" + std::to_string(row + 1));
}

void TFrame_Linie::PlaceEMailRow(TFrame* frame, int row) {
    frame->SetParent(TabSheetEMail);
    frame->SetLeft(0);
    // The rows are stacked by the frame's own height: with the label at 8 and a height of 25, row
    // 2 lies at 8 + 50 + 20 = 78.
    frame->SetTop(LabelEMailText->Top() + row * frame->Height() + 20);
    frame->SetName("FrameEMailZ" + std::to_string(row + 1));
    frame->SetVisible(true);
}

void TFrame_Linie::ShowStoredFunctions() {
    // The guard lasts until the method ends, so the combos set below count as being filled and not
    // as changes by the user.
    const TFillGuard quiet(Kit());
    for (int r = 0; r < RowLimit() && firstLine_ + r < 256; ++r)
        CBoxLiFkt[r]->SetItemIndex(FunctionCodeToItem(Doc().CfgData.Linie[firstLine_ + r].LiFkt));
}

void TFrame_Linie::RefreshRowNamesAndFkt() {
    const TCfgData& d = Doc().CfgData;
    // Only on this page with virtual lines in use do the names come from VirtLinie, which is read
    // for the first 32 entries; rows beyond them get a number name.
    const bool virtualPage = nodeKind_ == 34 && Bundling();
    for (int r = 0; r < RowLimit() && firstLine_ + r < 256; ++r) {
        const int i = firstLine_ + r;
        std::string text;
        if (virtualPage && i < 32)
            text = rtl::Cp1252ToUtf8(
                std::string(d.VirtLinie[i].Txt, strnlen(d.VirtLinie[i].Txt, sizeof d.VirtLinie[i].Txt)));
        else if (!virtualPage)
            text = rtl::Cp1252ToUtf8(
                std::string(d.Linie[i].Txt, strnlen(d.Linie[i].Txt, sizeof d.Linie[i].Txt)));
        // An empty stored name is shown as the number name, counted from 1, with the word for
        // virtual or real lines to match the page.
        if (text.empty()) text = NumberName(virtualPage, i + 1);
        EditLiTxt[r]->SetText(text);
    }
    ShowStoredFunctions();
}
