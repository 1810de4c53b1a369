/*
 * Edits one call number and can also read or replace the default number kept in the settings file.
 * That default is looked up by device type and ServiceCentre, so each pair has its own. OK only
 * checks the text and sets Result; the number stays in EditRuf for the opener to fetch, and
 * nothing here writes it into the configuration record. FramesReady separates filling the field
 * from typing: EditRufChange reports a modification only while it is 1.
 */
#include "ui/iface/FormServerEdit.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ServerNumbers.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

using kit::Into;
using kit::kCaption;
using SrvP = TFormServer_Edit;

constexpr kit::TCtl<SrvP> kSrvLayout[] = {
    {Into<&SrvP::LabelAllg>, "LabelAllg", {12, 14, 300, 14}, 0, -1, kCaption},
    {Into<&SrvP::EditRuf>, "EditRuf", {12, 34, 220, 21}, 19, 0},
    {Into<&SrvP::ButtonLoad>, "ButtonLoad", {240, 33, 120, 23}, 0, 1, kCaption},
    {Into<&SrvP::ButtonStore>, "ButtonStore", {240, 62, 120, 23}, 0, 2, kCaption},
    {Into<&SrvP::ButtonOk>, "ButtonOk", {12, 104, 100, 25}, 0, 3, kCaption},
    {Into<&SrvP::ButtonAbb>, "ButtonAbb", {120, 104, 100, 25}, 0, 4, kCaption},
};

constexpr kit::TAlias kSrvAliases[] = {{"LabelAllg", "LabelNr"}};

} // namespace

TFormServer_Edit::TFormServer_Edit(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                                   int serviceCentre, const std::string& number)
    : TForm(owner), ServiceCentre(serviceCentre), doc_(doc), ctx_(ctx), gf_(gf),
      texts_(std::make_unique<kit::TPageTexts>(ctx.Texts(), "FormServerNr")) {
    SetName("FormServer_Edit");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(372, 141);
    BuildControls();
    ApplyStyle();
    doc_.FramesReady = 0;
    // The aliases must be known before Apply runs, since they make LabelAllg take its text from
    // the entry LabelNr.
    texts_->SetAliases(kSrvAliases);
    SetCaption(texts_->Text("FormName"));
    texts_->Apply(*this);
    EditRuf->SetText(number);
    // With no number given, the dialog starts with the default from the settings file. This
    // happens while FramesReady is still 0, so the prefilled text does not count as a change by
    // the user.
    if (number.empty()) ButtonLoadClick(nullptr);
    doc_.FramesReady = 1;
}

TFormServer_Edit::~TFormServer_Edit() = default;

void TFormServer_Edit::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kSrvLayout, texts_.get());
    EditRuf->OnChange = Bind(this, &TFormServer_Edit::EditRufChange);
    ButtonLoad->OnClick = Bind(this, &TFormServer_Edit::ButtonLoadClick);
    ButtonStore->OnClick = Bind(this, &TFormServer_Edit::ButtonStoreClick);
    ButtonOk->OnClick = Bind(this, &TFormServer_Edit::ButtonOkClick);
    // Enter triggers this button and Escape the one with Cancel set, as usual for VCL buttons.
    ButtonOk->Default = true;
    ButtonAbb->OnClick = Bind(this, &TFormServer_Edit::ButtonAbbClick);
    ButtonAbb->Cancel = true;
    OnResize = [this](TObject*) { ApplyStyle(); };
}

void TFormServer_Edit::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

std::string TFormServer_Edit::Settings() const {
    return ctx_.SettingsFileName();
}

// Tells the user about a bad number itself and puts the cursor back into the field, so callers
// just return on false. The CanFocus test matters because VCL raises an exception when a control
// that cannot take the focus is given it.
bool TFormServer_Edit::NumberOk() {
    if (servers::IsCallNumber(EditRuf->Text())) return true;
    rtl::ShowMessage(texts_->Text("MsgNoNumber"));
    if (EditRuf->CanFocus()) EditRuf->SetFocus();
    return false;
}

void TFormServer_Edit::ButtonLoadClick(TObject*) {
    EditRuf->SetText(servers::ReadDefaultNumber(Settings(), doc_.CfgData.Geraet.DevTyp, ServiceCentre));
}

// Works on the settings file alone and leaves the dialog open. An empty field is refused here,
// although OK accepts it, and the file is written only after the user confirms.
void TFormServer_Edit::ButtonStoreClick(TObject*) {
    if (EditRuf->Text().empty()) {
        rtl::ShowMessage(texts_->Text("MsgEmpty"));
        return;
    }
    if (!NumberOk()) return;
    const int answer =
        rtl::MsgBox(texts_->Text("MsgConfirmIniStore"), Caption(), rtl::MB_YESNO | rtl::MB_ICONQUESTION);
    if (answer != rtl::IDYES) {
        // Declining ends only this attempt. Result can still change, because a later OK or cancel
        // sets it again.
        Result = kCancelled;
        return;
    }
    if (!servers::WriteDefaultNumber(Settings(), doc_.CfgData.Geraet.DevTyp, ServiceCentre, EditRuf->Text()))
        rtl::MsgBox(texts_->Text("MsgIniStoreError"), Caption(), rtl::MB_OK | rtl::MB_ICONERROR);
    Result = kAccepted;
}

void TFormServer_Edit::ButtonOkClick(TObject*) {
    // An empty number clears the destination's own; anything else must be a number.
    if (!EditRuf->Text().empty() && !NumberOk()) return;
    Result = kAccepted;
    SetModalResult(mrOk);
    Close();
}

void TFormServer_Edit::ButtonAbbClick(TObject*) {
    Result = kCancelled;
    SetModalResult(mrCancel);
    Close();
}

// Covers typing as well as a default loaded by button once the dialog is open; the constructor's
// own filling is held off by the flag.
void TFormServer_Edit::EditRufChange(TObject*) {
    if (doc_.FramesReady == 1) gf_.SetCfgModified();
}
