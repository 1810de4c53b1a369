/*
 * Builds one of two layouts from the same set of controls and turns the user's choice into a
 * single call of Command. The constructor creates everything with the optional parts hidden, reads
 * the texts, and then reveals what the chosen layout needs. ButtonCallClick reads the checked path
 * and its number, refuses unusable numbers and closes with mrOk; ButtonAbbClick closes with
 * mrCancel. Command has to be set by the creator before the call button is used.
 */
#include "ui/main/FormHelp.h"

#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

using transferdlg::Place;

namespace {
constexpr const char* kHelpSection = "FormHelp";
}

TFormHelp::TFormHelp(TComponent* owner, const TProgramContext& ctx, bool serviceCenter,
                     const std::string& weg1Name, int weg1State, const std::string& weg2Name, int weg2State)
    : TForm(owner), serviceCenter_(serviceCenter) {
    SetName("FormHelp");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(276, 163);
    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 277, 165);
    AdvSmoothPanel1->SetCaption("");
    TWinControl* p = AdvSmoothPanel1;
    LabelWeg = Place<TLabel>(this, p, "LabelWeg", 8, 5, 120, 13);
    RadioButtonWeg1 = Place<TAdvOfficeRadioButton>(this, p, "RadioButtonWeg1", 8, 20, 113, 20);
    RadioButtonWeg2 = Place<TAdvOfficeRadioButton>(this, p, "RadioButtonWeg2", 8, 44, 122, 20);
    LabelNb = Place<TLabel>(this, p, "LabelNb", 136, 5, 120, 13);
    LabelNb->SetVisible(false);
    EditWay1 = Place<TEdit>(this, p, "EditWay1", 136, 20, 129, 21);
    EditWay2 = Place<TEdit>(this, p, "EditWay2", 136, 44, 129, 21);
    // The number never grows past the request's field.
    for (TEdit* e : {EditWay1, EditWay2}) {
        // The fields start hidden and disabled; only the call layout at the end of the constructor
        // shows them and enables those of available paths.
        e->SetVisible(false);
        e->SetEnabled(false);
        e->MaxLength = kNumberMax;
    }
    LabelIdent = Place<TLabel>(this, p, "LabelIdent", 8, 72, 200, 13);
    LabelIdent->SetVisible(false);
    EditStr = Place<TEdit>(this, p, "EditStr", 8, 89, 145, 21);
    EditStr->SetVisible(false);
    EditStr->SetText("EditStr");
    ButtonCall = Place<TButton>(this, p, "ButtonCall", 8, 125, 100, 25);
    ButtonCall->Default = true;
    ButtonCall->OnClick = Bind(this, &TFormHelp::ButtonCallClick);
    ButtonAbb = Place<TButton>(this, p, "ButtonAbb", 112, 125, 100, 25);
    ButtonAbb->Cancel = true;
    ButtonAbb->OnClick = Bind(this, &TFormHelp::ButtonAbbClick);
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, ctx);

    auto text = [&ctx](const char* key) { return ctx.Text(kHelpSection, key); };
    SetCaption(text("FormName"));
    // The form keeps no reference to ctx, so the text for the later message in ButtonCallClick is
    // fetched now.
    NoNumberText = text("MsgNoRufNb");
    LabelWeg->SetCaption(text("LabelWeg"));
    LabelIdent->SetCaption(text("LabelIdent"));
    LabelNb->SetCaption(text("LabelNb"));
    ButtonAbb->SetCaption(text("ButtonAbb"));
    // In the login layout weg1Name serves as the heading, while weg2Name and both states are not
    // used. The early return leaves the number fields and their label hidden.
    if (serviceCenter_) {
        LabelWeg->SetCaption(weg1Name);
        RadioButtonWeg1->SetVisible(false);
        RadioButtonWeg2->SetVisible(false);
        EditStr->SetVisible(true);
        EditStr->PasswordChar = '*';
        ButtonCall->SetCaption(text("ButtonLogin"));
        return;
    }
    ButtonCall->SetCaption(text("ButtonCall"));
    RadioButtonWeg1->SetCaption(weg1Name);
    RadioButtonWeg2->SetCaption(weg2Name);
    RadioButtonWeg1->SetEnabled(weg1State == 1);
    RadioButtonWeg2->SetEnabled(weg2State == 1);
    // The first available path is preselected: states 1 and 1 check the first button, 0 and 1 the
    // second. With neither at 1 no button is checked, and ButtonCallClick then returns without a
    // call.
    if (weg1State == 1) {
        EditWay1->SetEnabled(true);
        RadioButtonWeg1->SetChecked(true);
    }
    if (weg2State == 1) {
        EditWay2->SetEnabled(true);
        if (!RadioButtonWeg1->Checked()) RadioButtonWeg2->SetChecked(true);
    }
    EditWay1->SetVisible(true);
    EditWay2->SetVisible(true);
    LabelNb->SetVisible(true);
}

void TFormHelp::ButtonCallClick(TObject*) {
    // The login layout has nothing to call.
    if (serviceCenter_) return;
    // -1 stands for no path chosen; the valid indexes are 0 and 1.
    int path = -1;
    std::string number;
    if (RadioButtonWeg1->Checked()) {
        path = 0;
        number = EditWay1->Text();
    } else if (RadioButtonWeg2->Checked()) {
        path = 1;
        number = EditWay2->Text();
    }
    if (path < 0) return;
    // Only these exact texts are refused. The dialog stays open after the message so that the
    // number can be corrected.
    if (number.empty() || number == "0" || number == "**") {
        Application->MessageBox(NoNumberText, Caption(), rtl::MB_OK | rtl::MB_ICONWARNING);
        return;
    }
    // Applies the field's limit once more to the string that is handed on: 30 characters are cut
    // to 24, which leaves the 25th byte for the terminating zero.
    if (number.size() > static_cast<std::size_t>(kNumberMax)) number.resize(kNumberMax);
    // An empty std::function would throw when called, so an unset Command is skipped; the dialog
    // closes with mrOk either way.
    if (Command) Command(15, static_cast<std::uint8_t>(path), 3, number);
    SetModalResult(mrOk);
}

void TFormHelp::ButtonAbbClick(TObject*) {
    // Empties the login entry before the dialog closes, so the typed text does not stay in the
    // field.
    EditStr->SetText("");
    SetModalResult(mrCancel);
}
