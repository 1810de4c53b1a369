// The service-centre commands of the main window, the report and the line parameters. The
// windows they open (conversion center, terminal, helpdesk view, help call, report, line
// parameters) belong to their own parts; the commands reach them through the main window's
// seams and do everything else themselves.
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/FormHelp.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"

#include "core/Globalfkt.h"
#include "link/Cfgdatenfkt.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

namespace {

void Enable(TMenuItem* item, bool on) {
    if (item != nullptr) item->SetEnabled(on);
}

} // namespace

void TMainMenuCommands::ServiceCenterItems(TMainForm& w, bool enable) {
    for (TMenuItem* item :
         {w.MenuItem(TMenuId::MenuBearbeitenDatentransfer), w.MenuItem(TMenuId::MenuExtraBSIDatei),
          w.MenuItem(TMenuId::MenuExtraBSICardReader), w.MenuItem(TMenuId::MenuExtraBSI),
          w.MenuItem(TMenuId::MenuExtraAES)})
        Enable(item, enable);
}

void TMainMenuCommands::MenuServiceCenteraktivieren(TMainForm& w, TObject*) {
    if (w.Ctx().ServiceCenterMode == 0) {
        w.StoreFrames();
        if (!w.QuerySaveCfg(0)) return;
        if (w.OnServiceCenterWindows)
            w.OnServiceCenterWindows(TMainForm::ServiceCenterWindows::CloseEditorWindows);
        w.Ctx().ServiceCenterMode = 1;
    }
    // Again while on: the conversion center only comes back.
    if (w.OnServiceCenterWindows)
        w.OnServiceCenterWindows(TMainForm::ServiceCenterWindows::ShowConversionCenter);
    if (w.GlobalFkt != nullptr) w.GlobalFkt->UpdateServiceCenterMenu(false, false);
    if (w.AdvSmoothButtonDatTrans) w.AdvSmoothButtonDatTrans->SetEnabled(false);
    if (w.AdvSmoothButtonHlpDsk) w.AdvSmoothButtonHlpDsk->SetEnabled(false);
    TMainMenuCommands::ServiceCenterItems(w, false);
}

void TMainMenuCommands::MenuServiceCenterdeaktivieren(TMainForm& w, TObject*) {
    w.Ctx().ServiceCenterMode = 0;
    if (w.StatusBar != nullptr)
        for (int panel : {2, 3})
            if (panel < w.StatusBar->Panels().Count()) w.StatusBar->Panels()[panel]->SetText("");
    if (w.OnServiceCenterWindows)
        w.OnServiceCenterWindows(TMainForm::ServiceCenterWindows::CloseServiceWindows);
    if (w.GlobalFkt != nullptr) w.GlobalFkt->EnableMainControls(true);
    TMainMenuCommands::ServiceCenterItems(w, true);
    if (w.GlobalFkt != nullptr) w.GlobalFkt->UpdateServiceCenterMenu(false, false);
    if (!rtl::FromRecordText(w.Doc().CfgData.Kopf.CfgName).empty() && w.TreeView != nullptr) {
        w.TreeView->SetVisible(true);
        for (int node = 0; node < 2; ++node)
            if (TTreeNode* item = w.TreeView->Items().Item(node)) item->SetSelected(true);
    }
}

void TMainMenuCommands::MenuServiceCenter(TMainForm& w, TObject*) {
    // Only ever disabled here; the terminal and the helpdesk view enable the item.
    // The link of the transfer dialog's running connection; none while it has no engine.
    const int link = w.FormDatTransfer != nullptr && w.FormDatTransfer->CfgClass != nullptr
                         ? static_cast<int>(w.FormDatTransfer->CfgClass->LinkType)
                         : -1;
    if ((link >= 0 && link != 2 && link != 4) || w.Ctx().ServiceCenterMode != 0)
        Enable(w.MenuItem(TMenuId::MenuServiceCenterHilfeholen), false);
}

void TMainMenuCommands::MenuServiceCenterHilfeholen(TMainForm& w, TObject*) {
    if (w.HlpDskFrame == nullptr) return;
    const TFrame_HlpDsk& v = *w.HlpDskFrame;
    // Which of the device's paths may call, by the kind of device: the IP path counts as
    // available when the device reports it up.
    const std::uint32_t ip = v.IpWayState;
    const std::uint32_t w0 = v.WayState[0], w1 = v.WayState[1];
    std::uint32_t s1 = 0, s2 = 0;
    switch (v.HdDevTyp) {
    case 2:
    case 5:
        s1 = w0, s2 = ip;
        break;
    case 3:
        s1 = ip, s2 = w1;
        break;
    case 7:
        s1 = ip;
        break;
    case 9:
    case 10:
        s1 = w0;
        break;
    case 0:
    case 1:
    case 6:
    case 11:
    case 12:
        s1 = w0, s2 = w1;
        break;
    default:
        return;
    }
    auto name = [&v](std::uint32_t type) { return type < 8 ? v.WayTypeName[type] : std::string("---"); };
    TFormHelp dialog(&w, w.Ctx(), w.Ctx().ServiceCenterMode != 0, name(v.WayType[0]), static_cast<int>(s1),
                     name(v.WayType[1]), static_cast<int>(s2));
    dialog.Command = [&w](int cmd, std::uint8_t a, std::uint8_t b, const std::string& number) {
        w.HlpDskCommand(cmd, a, b, number);
    };
    dialog.ShowModal();
}

void TMainMenuCommands::MenuExtraLtgPara(TMainForm& w, TObject*) {
    w.HlpDskCommand(7);
    if (w.OnOpenLineParameters) {
        w.OnOpenLineParameters();
        return;
    }
    TLtgParaHost host;
    host.Save = [&w] { w.AdvSmoothButtonSaveClick(nullptr); };
    host.SetHelpContext = [&w](int context) { w.SetHelpContext(context); };
    TFormLtgPara dialog(&w, w.Doc(), w.Ctx(), *w.GlobalFkt, host);
    dialog.ShowModal();
}
