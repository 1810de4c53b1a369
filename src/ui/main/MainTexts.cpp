// The second half of the activation: captions, menus and the program-wide text tables from
// the language file.
#include "core/MainTextKeys.h"
#include "rtl/Dialogs.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/ToolkitTexts.h"
#include "vcl/TreeView.h"

namespace {
constexpr const char* kProgramVersion = "Version 7.62";
}

void TMainForm::HandToolkitTexts() {
    // The context's texts are read where they are at each call: a reload needs no new lookup,
    // and a language switch only the word that the texts changed.
    SetToolkitTexts([ctx = ctx_.get()](std::string_view key) { return ctx->Texts().Find(kToolkitTextSection, key); },
                    this);
}

std::string TMainForm::MsgAllgText(std::string_view key) const {
    return ctx_->MsgAllgText(key);
}

void TMainForm::ReadTexts() {
    using namespace mainform_keys;
    // The context reads the language file afresh and its tables first.
    ctx_->ReadTexts();
    const TTextService& lang = ctx_->Texts();
    auto text = [&lang](const char* section, const std::string& key) { return lang.Text(section, key); };

    LabelPlayVoice->SetCaption(text("MainForm", "LabelPlayVoice"));
    ButtonStopp->SetCaption(text("MainForm", "ButtonStopp"));
    ButtonPlay->SetCaption(text("MainForm", "ButtonPlay"));

    if (Ctx().AlarmBox && !TreeView->Visible()) {
        Ctx().ProgramTitle = text("MainForm", "MainFormName") + " " + text("CFGTyp", "CFGTyp4");
        SetCaption(Ctx().ProgramTitle + " " + kProgramVersion);
        EnableCfgMenus(false);
    } else if (!TreeView->Visible()) {
        // Without a configuration open the title is the program's own: after a language
        // switch it comes in the new language at once.
        Ctx().ProgramTitle = text("MainForm", "MainFormName") + " JQ III";
        SetCaption(Ctx().ProgramTitle + " " + kProgramVersion);
        // The start's lock state, where it still shows.
        if (StatusBar->Panels().Count() > 1 && !StatusBar->Panels()[1]->Text().empty())
            StatusBar->Panels()[1]->SetText(Ctx().LockStateText[0]);
    }

    for (const TMenuRow& row : MenuRows())
        if (row.FromLanguageFile) MenuItem(row.Id)->SetCaption(text("Menu", row.Name));
    const bool conversion = Ctx().SoAktiv != 0;
    MenuItem(TMenuId::MenuServiceCenter)
        ->SetCaption(text("Menu", conversion ? "MenuConversionCenter" : "MenuServiceCenter"));
    MenuItem(TMenuId::MenuServiceCenterHilfeholen)
        ->SetCaption(
            text("Menu", conversion ? "MenuConversionCenterHilfeholen" : "MenuServiceCenterHilfeholen"));
    MenuItem(TMenuId::MenuServiceCenteraktivieren)
        ->SetCaption(
            text("Menu", conversion ? "MenuConversionCenteraktivieren" : "MenuServiceCenteraktivieren"));
    MenuItem(TMenuId::MenuServiceCenterdeaktivieren)
        ->SetCaption(
            text("Menu", conversion ? "MenuConversionCenterdeaktivieren" : "MenuServiceCenterdeaktivieren"));
    ApplySettingsMenus();

    AdvSmoothButtonNeu->SetCaption(text("Button", "BitBtnNeu"));
    AdvSmoothButtonOpen->SetCaption(text("Button", "BitBtnOeffnen"));
    AdvSmoothButtonHlpDsk->SetCaption(text("Button", "BitBtnHlpDsk"));
    AdvSmoothButtonSave->SetCaption(text("Button", "BitBtnSpeichern"));
    AdvSmoothButtonBack->SetCaption(text("Button", "BitBtnBack"));
    AdvSmoothButtonDatTrans->SetCaption(text("Button", "BitBtnDatentrans"));
    BitBtnBeenden->SetCaption(text("Button", "BitBtnBeenden"));
    AdvSmoothButtonE_Cfg->SetCaption(text("Button", "BitBtnErwCfg"));

    HlpDskCustomerName = text("MainForm", "DefaultKndNameHlpDesk");
    if (StatusBar->Panels().Count() > 0) StatusBar->Panels()[0]->SetText(Ctx().MsgAllg[4]);
    LabelAktionText->SetCaption(Ctx().MsgAllg[6]);
}
