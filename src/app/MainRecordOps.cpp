// The record and page operations that the start, the activation and the exit routine call.
// The editor pages, the file commands and the connection front end fill them in.
#include "app/Main.h"

#include "rtl/Dialogs.h"
#include "vcl/Application.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

void TMainForm::StoreFrames(const std::string&) {
    StoreError = 0;
}

bool TMainForm::CloseFrames(bool) {
    if (!FramesReady) return true;
    BackEnabled = 0;
    if (AdvSmoothButtonBack) AdvSmoothButtonBack->SetEnabled(false);
    record::TakeSnapshot(CfgData, CfgKunde, CfgSnapshot);
    return true;
}

bool TMainForm::QuerySaveCfg(int) {
    if (!CfgModified) return true;
    const int answer =
        Application->MessageBox(MsgAllg[0], ProgramTitle, rtl::MB_YESNOCANCEL | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDCANCEL) return false;
    if (answer == rtl::IDNO) return true;
    MenuDateiSaveClick(nullptr);
    return !StoreError && !CfgModified;
}

void TMainForm::MenuDateiSaveClick(TObject*) {
    StoreFrames({});
    // Writing the configuration image comes with the image writer.
}

void TMainForm::MenuDateiCloseClick(TObject*) {
    CloseFrames(true);
    record::ClearWorkingBlocks(CfgData, CfgKunde);
    FramesReady = 0;
    CfgModified = 0;
    BackEnabled = 0;
    if (TreeView) TreeView->SetVisible(false);
    if (ImageMain) ImageMain->SetVisible(true);
    EnableCfgMenus(false);
}

void TMainForm::RestoreCfgSnapshot() {
    Restoring = 1;
    record::RestoreSnapshot(CfgSnapshot, CfgData, CfgKunde);
    Restoring = 0;
}

void TMainForm::EnableCfgMenus(bool cfgOpen) {
    for (TMenuItem* item : {MenuDateiClose, MenuDateiSave, MenuDateiSperren, MenuBearbeitenCSVLaden,
                            MenuExtraReport, MenuExtraErwCfg, MenuBearbeitenSmsFormat, MenuExtraDevChange})
        item->SetEnabled(cfgOpen);
    MenuExtraUpdate->SetEnabled(!cfgOpen);
}

void TMainForm::HlpDskCommand(int, std::uint8_t, std::uint8_t, const std::string&, const std::string&,
                              const std::string&, const std::string&, const std::string&) {
    // Commands reach the device connection once the connection front end exists.
}

void TMainForm::StartStopDialProgram() {
    // The dial program is started and closed here once its link exists.
}
