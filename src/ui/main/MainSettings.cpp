// The first half of the activation: the context reads the switches of the settings file; the
// window applies the rule on special functions and the menus the switches show.
#include "ui/main/Main.h"

#include "crypto/SecretSettings.h"

#include "rtl/Dialogs.h"
#include "vcl/Application.h"
#include "vcl/Menus.h"

bool TMainForm::ReadSettings() {
    ctx_->ReadSettings();
    MenuServiceCenter->SetVisible(ctx_->ServiceCenterMenu != 0);
    MenuTools->SetVisible(ctx_->MenuTools != 0);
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
    MenuServiceCenterFwholen->SetVisible(false);
    MenuServiceCenterKonfigholen->SetVisible(false);
    MenuServiceCenterAutomUpdate->SetVisible(false);
    if (Ctx().SoAktiv) {
        MenuServiceCenterHilfeholen->SetVisible(false);
        MenuServiceCenterStrich->SetVisible(false);
    }
    MenuServiceCenterdeaktivieren->SetEnabled(Ctx().ServiceCenterMode != 0);
    MenuServiceCenterHilfeholen->SetEnabled(false);
    MenuServiceCenteraktivieren->SetEnabled(true);

    MenuExtraKeyGen->SetVisible(false);
    MenuExtraSprache->SetVisible(Ctx().Sprachumschaltung != 0);
    MenuExtraBSICardReader->SetVisible(Ctx().SmartCardLeser != 0);
    if (Ctx().IsQIJ != 0) MenuExtraBSIDatei->SetVisible(true);
}

void TMainForm::FormActivate(TObject* Sender) {
    if (!Ctx().TreeNodeKey[0].empty() && Sender != MenuExtraSprache) return;
    // The menu bar is built once for all the captions and states that change here, not once
    // for each of them.
    TMainMenu* menu = Menu;
    Menu = nullptr;
    if (ReadSettings()) ReadTexts();
    Menu = menu;
    Changed(Prop::Items);
}

void TMainForm::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    MenuHilfeHelpClick(nullptr);
    CallHelp = false;
}

void TMainForm::MenuHilfeHelpClick(TObject* Sender) {
    MenuHilfeHndBClick(Sender);
}
