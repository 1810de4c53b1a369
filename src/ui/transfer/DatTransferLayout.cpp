// Which fields of the transfer dialog are shown, enabled and limited for the checked way and
// action, the way used last, the remembered user name, and the fields' input filters.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "rtl/Utf8.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <cctype>

namespace {

constexpr const char* kWaySection = "FormDatTrans";

/// The field mask: bits 0/1 user label and field enabled, 2 user field colour, 3/4 number
/// label and field enabled, 5 number field colour.
int FieldMask(bool serialOrUsb, bool anyWay, bool sending) {
    if (!anyWay) return 0;
    if (serialOrUsb) return sending ? 7 : 0;
    return sending ? 63 : 56;
}

} // namespace

void TFormDatTransfer::UpdateWegControls() {
    const bool server = ServerWay();
    if (server && ButtonVerbTrennen->Enabled()) {
        StartMode = 0;
        CoBoxBgUpDate->SetEnabled(RadioButtonUpdate->Checked());
        CoBoxBgTerm->SetEnabled(RadioButtonTerminal->Checked());
        return;
    }
    EditUser->MaxLength = server ? 12 : 20;
    if (server && rtl::Utf8Length(EditUser->Text()) > 12)
        EditUser->SetText(rtl::Utf8Mid(EditUser->Text(), 0, 12));

    const bool dedicated = StartMode == 6 || StartMode == 12 || StartMode == 16 || StartMode == 19 ||
                           StartMode == 28 || StartMode == 29;
    if (dedicated) {
        GroupBoxAktion->SetVisible(false);
        CheckBox1->SetVisible(false);
        std::string caption;
        if (StartMode == 6) caption = MsgTxt[10];
        if (StartMode == 28 || StartMode == 29) caption = MsgTxt[17];
        if (StartMode == 12 || StartMode == 16) caption = MsgTxt[11];
        if (StartMode == 19) caption = Host().PathPageOpen(true) ? MsgTxt[15] : MsgTxt[12];
        LAllgAktionTxt->SetCaption(caption);
        LAllgAktionTxt->SetVisible(true);
    }

    const bool serialOrUsb = SerialWay() || UsbWay();
    bool anyWay = false;
    for (TRadioButton* r : Ways)
        anyWay = anyWay || r->Checked();
    const int mask = FieldMask(serialOrUsb, anyWay, RadioButtonSenden->Checked());
    if (serialOrUsb) EditRufNr->SetText("");

    if (TcpWay() || server) {
        LabelRufNr->SetCaption(server ? MsgTxt[20] : MsgTxt[3]);
        LabelPort->SetCaption(server ? MsgTxt[21] : MsgTxt[22]);
        LabelPort->SetVisible(true);
        EditIp5->SetVisible(true);
        EditRufNr->SetWidth(120);
        EditRufNr->MaxLength = 255;
    } else {
        LabelRufNr->SetCaption(MsgTxt[4]);
        LabelPort->SetVisible(false);
        EditIp5->SetVisible(false);
        EditRufNr->SetWidth(160);
        EditRufNr->MaxLength = 19;
        if (EditRufNr->Text().size() > 19) EditRufNr->SetText(EditRufNr->Text().substr(0, 19));
    }
    // The caption is as wide as its field: beside the narrower address field it would reach
    // under the port's caption.
    LabelRufNr->SetWidth(EditRufNr->Width());
    LabelUser->SetEnabled((mask & 1) != 0);
    EditUser->SetEnabled((mask & 2) != 0);
    ExchangeEditorName(1);
    EditUser->SetColor((mask & 4) != 0 ? clWindow : clBtnFace);
    LabelRufNr->SetEnabled((mask & 8) != 0);
    EditRufNr->SetEnabled((mask & 16) != 0);
    EditRufNr->SetColor((mask & 32) != 0 ? clWindow : clBtnFace);
    if (!RadioButtonSenden->Checked() && !server) EditUser->SetText("");
    if (server) {
        LabelUser->SetEnabled(true);
        EditUser->SetEnabled(true);
        EditUser->SetColor(clWindow);
    }

    const bool delAllowed =
        UsbWay() || (SerialWay() && (Doc().CfgKunde.DevKind == 2 || Doc().CfgKunde.DevKind == 7));
    RadioButtonCfgDel->SetEnabled(delAllowed);
    if (!delAllowed && RadioButtonCfgDel->Checked()) RadioButtonTerminal->SetChecked(true);

    RadioButtonKZVGMA->SetVisible(server && Ctx().KZVGMA != 0);
    for (TControl* c : std::initializer_list<TControl*>{ButtonDevConnect, ButtonDevDisconnect,
                                                        ButtonBackground, LabelDev_ID, EditKZV_ID,
                                                        LabelDevPwd, EditDevPwd, LabelKey, EditKey})
        c->SetVisible(server);
    EditOK->SetEnabled(RadioButtonCfgDel->Checked());
    EditOK->SetColor(RadioButtonCfgDel->Checked() ? clWindow : clBtnFace);
    if (!RadioButtonCfgDel->Checked()) EditOK->SetText("");

    // The central server's fields need the taller form.
    const int rowTop = server ? 385 + 40 : 350;
    SetClientSize(790, rowTop + 36);
    AdvSmoothPanel1->SetHeight(rowTop + 38);
    // The way panel ends above the device's id and password, which stand beside it (their
    // captions, drawn on the form, would lie under it).
    PanelWay->SetHeight(server ? LabelDev_ID->Top() - PanelWay->Top() : 340);
    for (TButton* b : {ButtonDatTransOK, ButtonVerbTrennen, ButtonDatTransAbb, ButtonDatUebern})
        b->SetTop(rowTop);
    ButtonDevConnect->SetTop(rowTop - 40);
    ButtonDevDisconnect->SetTop(rowTop - 40);
    ButtonBackground->SetTop(rowTop);
    ButtonBackground->SetLeft(540);
    SetWayTexts();

    RadioButtonBSIKey->SetVisible(Ctx().IsQIJ != 0 && !Ctx().AlarmBox);
    RadioButtonBSIScKey->SetVisible(Ctx().SmartCardLeser != 0 && !Ctx().AlarmBox);
    ComboBoxSerielle->SetEnabled(SerialWay());
    ButtonEditIni->SetEnabled(SerialWay());

    bool enabledChecked = false;
    for (TRadioButton* r : Actions) {
        if (!r->EnabledInTree() && r->Enabled() == false && r->Checked()) r->SetChecked(false);
        if (r->Enabled() && r->Visible() && r->Checked()) enabledChecked = true;
    }
    if (!enabledChecked && GroupBoxAktion->Visible() && !dedicated) RadioButtonEmpf->SetChecked(true);
    CoBoxBgUpDate->SetEnabled(RadioButtonUpdate->Checked());
    CoBoxBgTerm->SetEnabled(RadioButtonTerminal->Checked());
    const bool sending = RadioButtonSenden->Checked();
    if (sending && Visible() && EditUser->CanFocus()) EditUser->SetFocus();
}

void TFormDatTransfer::SetWayTexts() {
    const auto& lang = Ctx().Texts();
    const bool server = ServerWay();
    const std::string suffix = server ? " " + lang.Text(kWaySection, "LabelKZV") : std::string();
    LabelPassw->SetCaption(lang.Text(kWaySection, "LabelPassw") + suffix);
    LabelUser->SetCaption(lang.Text(kWaySection, "LabelUser") + suffix);
    LabelKey->SetCaption(lang.Text(kWaySection, "LabelKey") + suffix);
    ButtonDatTransOK->SetCaption(lang.Text(kWaySection, server ? "ButtonKZVVerbVerb" : "ButtonDatTransOK"));
    ButtonVerbTrennen->SetCaption(
        lang.Text(kWaySection, server ? "ButtonKZVVerbTrennen" : "ButtonVerbTrennen"));
}

void TFormDatTransfer::SelectStoredWeg() {
    const std::string& last = Conn().LastWeg;
    TRadioButton* chosen = nullptr;
    for (TRadioButton* r : Ways)
        if (chosen == nullptr && r->Visible() && !last.empty() && r->Caption() == last) chosen = r;
    if (chosen == RadioButtonSeriell) {
        // The serial way is kept only where the user sees it and can take it; a dialog not
        // yet shown offers the USB way, the device's own cable.
        chosen->SetChecked(true);
        if (Visible() && chosen->Enabled()) {
            if (chosen->CanFocus() && !LoginOffered) chosen->SetFocus();
            return;
        }
        chosen = RadioButtonUSB;
    }
    if (chosen == nullptr) chosen = RadioButtonUSB;
    chosen->SetChecked(true);
    // After a session the keys stay with the login it offered again.
    if (Visible() && PanelWay->Visible() && chosen->CanFocus() && !LoginOffered) chosen->SetFocus();
}

void TFormDatTransfer::ExchangeEditorName(int dir) {
    rtl::TIniFile ini(Ctx().SettingsFileName());
    if (dir == 1) {
        // A stored name longer than the field is cut to it, never shown past its limit. The
        // limit counts characters: a name with umlauts as long as the field stays whole.
        std::string name = ini.ReadString("System", "Dat_Bearbeiter", "");
        if (EditUser->MaxLength > 0)
            name = rtl::Utf8Mid(name, 0, static_cast<std::size_t>(EditUser->MaxLength));
        EditUser->SetText(name);
    } else if (!EditUser->Text().empty()) {
        ini.WriteString("System", "Dat_Bearbeiter", EditUser->Text());
    }
}

void TFormDatTransfer::EditRufNrKeyPress(TObject*, char& Key) {
    if (TcpWay() || ServerWay())
        Global_Fkt::KeyPressHostAddress(Key);
    else
        Global_Fkt::KeyPressDialDigits(Key);
}

void TFormDatTransfer::EditDigitsKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDigits(Key);
}

void TFormDatTransfer::EditKeyKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressHex(Key);
}

void TFormDatTransfer::EditPasswKeyPress(TObject*, char& Key) {
    if (Key == ';') Key = 0;
}

void TFormDatTransfer::CheckBox1Click(TObject*) {
    const bool onTop = CheckBox1->Checked();
    FormStyle = onTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
    rtl::TIniFile(Ctx().SettingsFileName()).WriteString("System", "DatTransVordergrund", onTop ? "1" : "0");
}

void TFormDatTransfer::EditIp5Change(TObject*) {
    const std::string text = EditIp5->Text();
    // An emptied field stays empty: no port is not port 0.
    if (text.empty()) return;
    long value = 0;
    bool number = !text.empty();
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) number = false;
        if (number) value = value * 10 + (c - '0');
    }
    const std::string shown = std::to_string(number ? value : 0);
    if (shown != text) EditIp5->SetText(shown);
}

void TFormDatTransfer::EditKeyChange(TObject*) {
    const std::string text = EditKey->Text();
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            rtl::MsgBox(TxtKeyCodeError);
            EditKey->SetText("");
            return;
        }
    }
}

void TFormDatTransfer::CoboBoxHistChange(TObject*) {
    RadioButtonHistory->SetChecked(true);
}
