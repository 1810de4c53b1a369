// The SMS tab's page-wide controls: the four blocking lines shown while the ESPA interface sends
// SMS, and the gateway number through which SMS destinations with an e-mail address are reached.
#include "ui/dest/FrameZiele.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ZielSms.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/dest/FrameZielSmsRec.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

// `show` governs just the blocking lines; the gateway controls depend on the device type alone.
// Without a first row the headings keep their places, so call this again once the rows exist.
void TFrame_Ziele::ShowSmsBlockControls(bool show) {
    LabelSMSSperrZeit->SetVisible(show);
    LabelSMSSperrLinie->SetVisible(show);
    for (TComboBox* combo : CoBoxSpL)
        combo->SetVisible(show);
    const std::uint32_t dev = DevTyp();
    const bool gateway = dev == 1 || dev == 3 || dev == 4 || dev == 10 || dev == 11;
    for (TControl* c :
         std::initializer_list<TControl*>{LabelGateway, EditGateWay, CBoxPovIni, LabelGatewayRufn})
        c->SetVisible(gateway);
    if (gateway) LabelSMSRufNr->SetCaption(RufNrEMailAdrText);
    const TFrameSmsRec* row = SmsRecFrames[0];
    if (row == nullptr) return;
    // The headings stand over the first row's columns (the rows panel lies at the sheet's left).
    const int left = row->Left();
    LabelSMSSperrZeit->SetLeft(row->LabelVon->Left() - left + 40);
    LabelSMSSperrLinie->SetLeft(row->ChBox[0]->Left() - left - 85);
    // Each combo starts a quarter of its width left of its check box: a box at 300, a row at 10
    // and a width of 40 give 300 - 10 - 10 = 280.
    for (int k = 0; k < 4; ++k)
        CoBoxSpL[k]->SetLeft(row->ChBox[k]->Left() - left - CoBoxSpL[k]->Width() / 4);
}

void TFrame_Ziele::FillBlockLineCombo(TComboBox* combo, int mode) {
    // Read before Clear, which would take the text away.
    const std::string remembered = combo->Text();
    std::vector<std::string> lines;
    const int count = ziele::BlockLineCount(Doc());
    for (int n = 1; n <= count; ++n)
        lines.push_back(std::to_string(n));
    combo->Clear();
    combo->Items().Assign(lines);
    // Mode 1 offers all lines and selects none. The other modes drop the lines taken by the other
    // combos: of four lines, with 2 and 3 taken, 1 and 4 remain. Mode 0 also picks the first free
    // line if the combo was empty.
    if (mode == 1) return;
    for (const TComboBox* other : CoBoxSpL) {
        if (other == combo || other->Text().empty()) continue;
        const int at = combo->Items().IndexOf(other->Text());
        if (at >= 0) combo->Items().Delete(at);
    }
    if (mode == 0 && remembered.empty())
        combo->SetItemIndex(combo->Items().Count() > 0 ? 0 : -1);
    else
        combo->SetItemIndex(combo->Items().IndexOf(remembered));
}

// Refilled on each entry, since the other combos may have taken or released lines meanwhile.
void TFrame_Ziele::CoBoxSpL1Enter(TObject* Sender) {
    for (TComboBox* combo : CoBoxSpL)
        if (Sender == combo) FillBlockLineCombo(combo, 0);
}

// Lets one plus sign through at any position; EditGateWayChange removes it if it is not at the
// front.
void TFrame_Ziele::EditGateWayKeyPress(TObject*, char& Key) {
    if (Key == '+') {
        if (EditGateWay->Text().find('+') != std::string::npos) Key = 0;
        return;
    }
    Global_Fkt::KeyPressDigitsW(Key);
}

void TFrame_Ziele::EditGateWayChange() {
    Gf().SetCfgModified();
    GlobalFktControls::CheckDigitsPlusEdit(Gf(), false, EditGateWay, nullptr, "+");
    // The search starts at index 1, so a leading plus stays, while "49+1" becomes "491".
    const std::string text = EditGateWay->Text();
    // A plus sign counts only at the front.
    if (const std::size_t plus = text.find('+', 1); plus != std::string::npos) {
        std::string fixed = text;
        fixed.erase(plus, 1);
        EditGateWay->SetText(fixed);
    }
    SelectProviderOfGateway();
}

void TFrame_Ziele::SelectProviderOfGateway() {
    CBoxPovIni->SetItemIndex(ziele::ProviderOfGateway(ProviderTab, EditGateWay->Text()));
}

// The reverse of SelectProviderOfGateway: the chosen provider fills in the number. An index
// outside the table leaves the number alone.
void TFrame_Ziele::CBoxPovIniChange() {
    Gf().SetCfgModified();
    const int p = CBoxPovIni->ItemIndex();
    if (p < 0 || p >= static_cast<int>(ProviderTab.size())) return;
    // Saved and put back around SetText, so the page's ready state is the same afterwards as
    // before.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    EditGateWay->SetText(ProviderTab[static_cast<std::size_t>(p)].Number);
    Doc().FramesReady = ready;
}
