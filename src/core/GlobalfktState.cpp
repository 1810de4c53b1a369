// The main window's modified, Back, lock and connection state, shown on its buttons, menus,
// panels and status bar.
#include "app/Main.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstdlib>
#include <cstring>

namespace {

void Enable(TControl* c, bool on) {
    if (c != nullptr) c->SetEnabled(on);
}
void Enable(TMenuItem* m, bool on) {
    if (m != nullptr) m->SetEnabled(on);
}
void ShowItem(TMenuItem* m, bool on) {
    if (m != nullptr) m->SetVisible(on);
}
void SetPanelText(int index, const std::string& text) {
    TStatusBar* bar = MainForm->StatusBar;
    if (bar != nullptr && index < bar->Panels().Count()) bar->Panels()[index]->SetText(text);
}

} // namespace

void Global_Fkt::SetCfgModified() {
    TMainForm* f = MainForm;
    if (f == nullptr || f->FramesReady == 0 || f->ConnectLock != 0 || f->CfgKunde.ViewOnly == 1) return;
    Enable(f->AdvSmoothButtonSave, true);
    if (!f->HostDialogOpen) Enable(f->AdvSmoothButtonBack, true);
    f->CfgModified = 1;
    if (!f->HostDialogOpen) f->BackEnabled = 1;
}

void Global_Fkt::ClearCfgModified() {
    if (MainForm == nullptr) return;
    MainForm->CfgModified = 0;
    Enable(MainForm->AdvSmoothButtonSave, false);
}

void Global_Fkt::ClearBackState() {
    if (MainForm == nullptr) return;
    MainForm->BackEnabled = 0;
    Enable(MainForm->AdvSmoothButtonBack, false);
}

void Global_Fkt::ResetFileFlags() {
    if (MainForm == nullptr) return;
    MainForm->BoardCheckFlag = 0;
    MainForm->IpWanAktiv = 0;
    MainForm->StoreError = 0;
}

void Global_Fkt::EnableMainControls(bool enable) {
    TMainForm* f = MainForm;
    if (f == nullptr) return;
    for (TControl* c :
         {static_cast<TControl*>(f->AdvSmoothButtonNeu), static_cast<TControl*>(f->AdvSmoothButtonOpen),
          static_cast<TControl*>(f->AdvSmoothButtonHlpDsk), static_cast<TControl*>(f->AdvSmoothButtonBack),
          static_cast<TControl*>(f->AdvSmoothButtonDatTrans), static_cast<TControl*>(f->BitBtnBeenden)})
        Enable(c, enable);
    Enable(f->AdvSmoothButtonE_Cfg, enable && f->TreeView != nullptr && f->TreeView->Visible());
    for (TMenuItem* m : {f->MenuDatei, f->MenuBearbeiten, f->MenuExtra, f->MenuExtraSprache})
        Enable(m, enable);
    Enable(f->AdvSmoothButtonSave, enable && f->CfgModified != 0);
    Enable(f->AdvSmoothButtonBack, enable && f->BackEnabled != 0);
}

int Global_Fkt::ShowViewOnlyState(bool showMsg) {
    TMainForm* f = MainForm;
    if (f == nullptr) return 0;
    const std::uint32_t viewOnly = f->CfgKunde.ViewOnly;
    if (viewOnly == 1) {
        if (f->Panelgesperrt != nullptr) f->Panelgesperrt->SetCaption(f->LockStateText[1]);
        if (f->PanelKndgesperrt != nullptr) f->PanelKndgesperrt->SetVisible(true);
        ShowItem(f->MenuDateiSperren, false);
        ShowItem(f->MenuDateiEntSperren, true);
        if (showMsg) rtl::ShowMessage(MsgText[MsgKndgesperrt]);
    } else {
        if (f->PanelKndgesperrt != nullptr) f->PanelKndgesperrt->SetVisible(false);
        ShowItem(f->MenuDateiSperren, true);
        ShowItem(f->MenuDateiEntSperren, false);
    }
    if (viewOnly <= 1) SetPanelText(1, f->LockStateText[viewOnly]);
    return 0;
}

void Global_Fkt::UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate) {
    TMainForm* f = MainForm;
    if (f == nullptr) return;
    ShowItem(f->MenuServiceCenterFwholen, false);
    ShowItem(f->MenuServiceCenterKonfigholen, false);
    ShowItem(f->MenuServiceCenterAutomUpdate, false);
    if (f->SoAktiv) {
        ShowItem(f->MenuServiceCenterHilfeholen, false);
        ShowItem(f->MenuServiceCenterStrich, false);
    }
    Enable(f->MenuServiceCenterdeaktivieren, f->ServiceCenterMode != 0);
    Enable(f->MenuServiceCenterHilfeholen, helpEnabled);
    Enable(f->MenuServiceCenteraktivieren, !(restrictActivate && f->ServiceCenterMode == 0));
}

std::string Global_Fkt::LinieAddressText(int lineNr) {
    if (MainForm == nullptr || lineNr <= 0) return {};
    const auto n = static_cast<std::uint32_t>(lineNr);
    for (int s = 0; s < 16; ++s) {
        const TModulRange& r = MainForm->ModulRange[s];
        if (r.FirstLine <= n && n <= r.LastLine)
            return "(Ger:" + std::to_string(s) + " Adr:" + std::to_string(n - r.FirstLine + 1) + ")";
    }
    return {};
}

void Global_Fkt::CloseCfgView() {
    TMainForm* f = MainForm;
    if (f == nullptr) return;
    f->CloseFrames(true);
    f->SetCaption(f->ProgramTitle + " " + "Version 7.62");
    f->EnableCfgMenus(false);
    if (f->TreeView != nullptr) f->TreeView->SetVisible(false);
}

void Global_Fkt::SetTreeViewFontRed() {
    // The tree's nodes are drawn by its peer; a canvas colour set outside drawing changes
    // nothing there, so there is nothing to set.
}

void Global_Fkt::ShowSerialNumber() {
    if (MainForm == nullptr) return;
    const char* serNo = MainForm->CfgKunde.SerNo;
    if (serNo[0] != '\0') {
        const std::string text = "S/N: " + rtl::FromRecordText(serNo, 8);
        SetPanelText(4, text.substr(0, 13));
    } else {
        SetPanelText(4, "S/N: ----");
    }
}

int Global_Fkt::GetSelectedHlpDskNumber() {
    if (MainForm == nullptr || MainForm->TreeViewHlpdsk == nullptr) return 0;
    const TTreeNode* node = MainForm->TreeViewHlpdsk->Selected();
    if (node == nullptr) return 0;
    const std::string& text = node->Text();
    const std::size_t close = text.find(')');
    if (text.find('(') == std::string::npos || close == std::string::npos || close < 1) return 0;
    const std::string digits = close > 1 ? text.substr(1, close - 1) : std::string();
    if (digits.empty()) return 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    return (end != nullptr && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX)
               ? static_cast<int>(value)
               : 0;
}
