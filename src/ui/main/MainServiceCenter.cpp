// The service-centre commands of the main window, the report and the line parameters. The
// windows they open (conversion center, terminal, helpdesk view, help call, report, line
// parameters) belong to their own parts; the commands reach them through the main window's
// seams and do everything else themselves.
#include "ui/main/FormHelp.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"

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

void TMainForm::BindServiceCenterMenus() {
    if (MenuServiceCenter) MenuServiceCenter->OnClick = [this](TObject* s) { MenuServiceCenterClick(s); };
    if (MenuServiceCenterHilfeholen)
        MenuServiceCenterHilfeholen->OnClick = [this](TObject* s) { MenuServiceCenterHilfeholenClick(s); };
    if (MenuServiceCenteraktivieren)
        MenuServiceCenteraktivieren->OnClick = [this](TObject* s) { MenuServiceCenteraktivierenClick(s); };
    if (MenuServiceCenterdeaktivieren)
        MenuServiceCenterdeaktivieren->OnClick = [this](TObject* s) {
            MenuServiceCenterdeaktivierenClick(s);
        };
    if (MenuExtraReport) MenuExtraReport->OnClick = [this](TObject* s) { MenuExtraReportClick(s); };
    if (MenuBearbeitenReport)
        MenuBearbeitenReport->OnClick = [this](TObject* s) { MenuBearbeitenReportClick(s); };
    if (MenuExtraLtgPara) MenuExtraLtgPara->OnClick = [this](TObject* s) { MenuExtraLtgParaClick(s); };
}

void TMainForm::ServiceCenterItems(bool enable) {
    for (TMenuItem* item :
         {MenuBearbeitenDatentransfer, MenuExtraBSIDatei, MenuExtraBSICardReader, MenuExtraBSI, MenuExtraAES})
        Enable(item, enable);
}

void TMainForm::MenuServiceCenteraktivierenClick(TObject*) {
    if (Ctx().ServiceCenterMode == 0) {
        StoreFrames();
        if (!QuerySaveCfg(0)) return;
        if (OnServiceCenterWindows) OnServiceCenterWindows(ServiceCenterWindows::CloseEditorWindows);
        Ctx().ServiceCenterMode = 1;
    }
    // Again while on: the conversion center only comes back.
    if (OnServiceCenterWindows) OnServiceCenterWindows(ServiceCenterWindows::ShowConversionCenter);
    if (GlobalFkt != nullptr) GlobalFkt->UpdateServiceCenterMenu(false, false);
    if (AdvSmoothButtonDatTrans) AdvSmoothButtonDatTrans->SetEnabled(false);
    if (AdvSmoothButtonHlpDsk) AdvSmoothButtonHlpDsk->SetEnabled(false);
    ServiceCenterItems(false);
}

void TMainForm::MenuServiceCenterdeaktivierenClick(TObject*) {
    Ctx().ServiceCenterMode = 0;
    if (StatusBar != nullptr)
        for (int panel : {2, 3})
            if (panel < StatusBar->Panels().Count()) StatusBar->Panels()[panel]->SetText("");
    if (OnServiceCenterWindows) OnServiceCenterWindows(ServiceCenterWindows::CloseServiceWindows);
    if (GlobalFkt != nullptr) GlobalFkt->EnableMainControls(true);
    ServiceCenterItems(true);
    if (GlobalFkt != nullptr) GlobalFkt->UpdateServiceCenterMenu(false, false);
    if (!rtl::FromRecordText(Doc().CfgData.Kopf.CfgName).empty() && TreeView != nullptr) {
        TreeView->SetVisible(true);
        for (int node = 0; node < 2; ++node)
            if (TTreeNode* item = TreeView->Items().Item(node)) item->SetSelected(true);
    }
}

void TMainForm::MenuServiceCenterClick(TObject*) {
    // Only ever disabled here; the terminal and the helpdesk view enable the item.
    // The link of the transfer dialog's running connection; none while it has no engine.
    const int link = FormDatTransfer != nullptr && FormDatTransfer->CfgClass != nullptr
                         ? static_cast<int>(FormDatTransfer->CfgClass->LinkType)
                         : -1;
    if ((link >= 0 && link != 2 && link != 4) || Ctx().ServiceCenterMode != 0)
        Enable(MenuServiceCenterHilfeholen, false);
}

void TMainForm::MenuServiceCenterHilfeholenClick(TObject*) {
    if (HlpDskFrame == nullptr) return;
    const TFrame_HlpDsk& v = *HlpDskFrame;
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
    TFormHelp dialog(this, Ctx(), Ctx().ServiceCenterMode != 0, name(v.WayType[0]), static_cast<int>(s1),
                     name(v.WayType[1]), static_cast<int>(s2));
    dialog.Command = [this](int cmd, std::uint8_t a, std::uint8_t b, const std::string& number) {
        HlpDskCommand(cmd, a, b, number);
    };
    dialog.ShowModal();
}

void TMainForm::MenuExtraLtgParaClick(TObject*) {
    HlpDskCommand(7);
    if (OnOpenLineParameters) {
        OnOpenLineParameters();
        return;
    }
    TLtgParaHost host;
    host.Save = [this] { AdvSmoothButtonSaveClick(nullptr); };
    host.SetHelpContext = [this](int context) { SetHelpContext(context); };
    TFormLtgPara dialog(this, Doc(), Ctx(), *GlobalFkt, host);
    dialog.ShowModal();
}
