// The first half of the activation: the context reads the switches of the settings file; the
// window applies the rule on special functions and the menus the switches show.
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"

#include "crypto/SecretSettings.h"

#include "rtl/Dialogs.h"
#include "vcl/Application.h"
#include "vcl/Menus.h"

bool TMainForm::ReadSettings() {
    ctx_->ReadSettings();
    MenuItem(TMenuId::MenuServiceCenter)->SetVisible(ctx_->ServiceCenterMenu != 0);
    MenuItem(TMenuId::MenuTools)->SetVisible(ctx_->MenuTools != 0);
    ActivateDone = 1;

    if (Ctx().SoAktiv && Ctx().AlarmBox) {
        Application->MessageBox(
            Ctx().Text("MainForm", "MsgSpecialAndAlarmBox"),
            "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
        BitBtnBeendenClick(nullptr);
        return false;
    }
    ctx_->SeedSettingsFile();
    // A user folder from before the keys were settings takes them over from the shipped file.
    const int taken =
        crypto::SeedSecretSettings(SettingsFileName(), Ctx().ProgramPath + "data\\OrvellExtHlpDsk.ini");
    if (taken > 0)
        WriteLog("[Crypto]: " + std::to_string(taken) + " Werte aus der mitgelieferten Einstellungsdatei");
    return true;
}

void TMainForm::ApplySettingsMenus() {
    // The service-centre menu as it stands outside the service-centre run.
    MenuItem(TMenuId::MenuServiceCenterFwholen)->SetVisible(false);
    MenuItem(TMenuId::MenuServiceCenterKonfigholen)->SetVisible(false);
    MenuItem(TMenuId::MenuServiceCenterAutomUpdate)->SetVisible(false);
    if (Ctx().SoAktiv) {
        MenuItem(TMenuId::MenuServiceCenterHilfeholen)->SetVisible(false);
        MenuItem(TMenuId::MenuServiceCenterStrich)->SetVisible(false);
    }
    MenuItem(TMenuId::MenuServiceCenterdeaktivieren)->SetEnabled(Ctx().ServiceCenterMode != 0);
    MenuItem(TMenuId::MenuServiceCenterHilfeholen)->SetEnabled(false);
    MenuItem(TMenuId::MenuServiceCenteraktivieren)->SetEnabled(true);

    MenuItem(TMenuId::MenuExtraKeyGen)->SetVisible(false);
    MenuItem(TMenuId::MenuExtraSprache)->SetVisible(Ctx().Sprachumschaltung != 0);
    MenuItem(TMenuId::MenuExtraBSICardReader)->SetVisible(Ctx().SmartCardLeser != 0);
    if (Ctx().IsQIJ != 0) MenuItem(TMenuId::MenuExtraBSIDatei)->SetVisible(true);
}

void TMainForm::FormActivate(TObject* Sender) {
    if (!Ctx().TreeNodeKey[0].empty() && Sender != MenuItem(TMenuId::MenuExtraSprache)) return;
    // The menu bar is built once for all the captions and states that change here, not once
    // for each of them.
    TMainMenu* menu = Menu;
    Menu = nullptr;
    if (ReadSettings()) ReadTexts();
    Menu = menu;
    Changed(Prop::Items);
}

void TMainForm::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    RunMenuCommand(TMenuId::MenuHilfeHelp, nullptr);
    CallHelp = false;
}

void TMainMenuCommands::MenuHilfeHelp(TMainForm& w, TObject* Sender) {
    TMainMenuCommands::MenuHilfeHndB(w, Sender);
}
