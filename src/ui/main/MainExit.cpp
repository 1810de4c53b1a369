// The exit routine through which every way of ending the program goes.
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"

#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "vcl/Application.h"
#include "vcl/StyledControls.h"

void TMainForm::BitBtnBeendenClick(TObject* Sender) {
    StoreFrames({});
    if (!QuerySaveCfg(0)) return;
    RunMenuCommand(TMenuId::MenuDateiClose, nullptr);
    StoreFrames({});
    if (!QuerySaveCfg(0)) return;
    Ctx().ServiceCenterMode = 0;
    if (GlobalFkt != nullptr) GlobalFkt->StopAnsagePlayer();
    // The connection windows are wound up here once they exist.
    HlpDskCommand(7);
    // The converted announcements are work files: the WAV recordings stay, the .pcm files go.
    if (GlobalFkt != nullptr) {
        GlobalFkt->ScanAnsagenFolder();
        GlobalFkt->DeletePcmFiles();
    }
    CloseLogFiles();
    // The view gives the main window back while the window's controls still exist.
    delete HlpDskFrame;
    HlpDskFrame = nullptr;
    CloseFrames(true);
    if (Sender == nullptr) {
        if (AdvSmoothPanelMain) {
            delete AdvSmoothPanelMain;
            AdvSmoothPanelMain = nullptr;
            ForgetPanelControls();
        }
        WriteLog("EXIT_SUCCESS");
    } else {
        WriteLog("EXIT_0");
    }
    if (TimerAutoHlpDsk) TimerAutoHlpDsk->SetEnabled(false);
    if (TimerCloseHlpDsk) TimerCloseHlpDsk->SetEnabled(false);
    Exited = true;
    ExitCode = 0;
    Application->Terminate();
}

void TMainForm::FormClose(TObject*, TCloseAction& Action) {
    Action = TCloseAction::caNone;
    BitBtnBeendenClick(nullptr);
}

void TMainMenuCommands::MenuDateiBeenden(TMainForm& w, TObject*) {
    w.BitBtnBeendenClick(nullptr);
}
