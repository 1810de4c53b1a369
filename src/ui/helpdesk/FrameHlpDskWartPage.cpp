// The helpdesk view around its maintenance test page: opening and closing the page in place
// of the view's panels, the lamps it mirrors, the device's answers it takes, and what the
// protocol engine asks of the page (a refused password, the event test's words).
#include "core/CfgDocument.h"
#include "core/HelpdeskPages.h"
#include "core/HelpdeskReports.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/EventLoop.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <optional>

namespace {

/// The module number of the helpdesk tree's selected node (the slot in its parentheses).
int SelectedModule(const THelpdeskHost& m) {
    const TTreeNode* n = m.HelpdeskTree() != nullptr ? m.HelpdeskTree()->Selected() : nullptr;
    const int slot = n != nullptr ? hdpage::SlotOfNode(n->Text()) : -1;
    return slot < 0 ? 0 : slot;
}

} // namespace

void TFrame_HlpDsk::ButtonWartTestClick(TObject*) {
    if (rtl::MsgBox(ErrorText[6], "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES) return;
    ShowWartTestPage(true);
    if (WartFrame == nullptr) return;
    WartFrame->ShowRows(TreeNodeKind, SelectedModule(host_), WartFrame->DestKind);
    WartFrame->UpdateStartButton(GroupBoxLine->Enabled());
    if (FwVersionNumber() >= 552) ShowKozdStatus();
}

void TFrame_HlpDsk::ShowWartTestPage(bool show) {
    if (PanelGround == nullptr || (!PanelGround->Visible() && !show)) return;
    const int treeWidth = host_.HelpdeskTree() != nullptr ? host_.HelpdeskTree()->Width() : 0;
    // As wide as the main window leaves beside its tree, within the view.
    const int width = std::min(host_.Window().Width() - treeWidth - 20, AdvSmoothPanel1->Width() - 10);
    PanelGround->SetBounds(5, 30, width, RichEditHlpDsk->Top() - 30);
    PanelGround->SetVisible(show);
    for (TControl* c : std::initializer_list<TControl*>{GroupBoxLine, GroupBoxPorts, PageControl1,
                                                        GroupBoxSystem, LabelDeviceType, LabelKunde,
                                                        LabelKonfiguriert, LabelTime, LabelDeviceTypeWert,
                                                        LabelKundeWert, LabelKonfiguriertWert, LabelTimeWert})
        c->SetVisible(!show);
    if (!show) {
        // The page control's own group comes back on the tab it shows.
        const bool areas = PageControl1->ActivePage() == TabSheet2;
        GroupBoxSystem->SetVisible(!areas);
        GroupBoxBereich->SetVisible(areas);
    } else {
        GroupBoxBereich->SetVisible(false);
        PanelDetailWeg->SetVisible(false);
        PanelHistButton->SetVisible(false);
    }
    if (TimerHlpDskTraffic->Enabled()) {
        for (TButton* b : {ButtonWartTest, ButtonAsInBTest, ButtonWarteschl, ButtonWarteSDel, ButtonHistorie,
                           ButtonErstAuslDel, ButtonTerminal})
            b->SetEnabled(!show);
        ButtonDetailsSystem->SetEnabled(!show && AnyPwdRight2 == 1);
        ButtonModemInfos->SetEnabled(!show && AnyPwdRight2 == 1);
    }
    if (show) {
        if (WartFrame == nullptr) {
            WartFrame = new TFrameHlpDskWart(*this, host_);
            WartFrame->SetParent(PanelGround);
        }
        WartFrame->SetBounds(1, 3, PanelGround->Width() - 5, PanelGround->Height() - 8);
        return;
    }
    if (WartFrame == nullptr) return;
    // The page may be closing from its own button: it goes once that click is done, unless
    // the view has taken it along before.
    TFrameHlpDskWart* page = WartFrame;
    WartFrame = nullptr;
    page->SetVisible(false);
    const HWND handle = page->Handle();
    rtl::EventLoop::Get().Post([page, handle] {
        if (rtl::IsWindow(handle)) delete page;
    });
}

void TFrame_HlpDsk::RefreshWartLineLed(int i) {
    if (WartFrame != nullptr && i >= 0 && i < 16) WartFrame->SetLineRowLed(i, &LineLed[i]->Picture());
}

const TImage* TFrame_HlpDsk::WartSysLed(int kind) const {
    switch (kind) {
    case 3:
        return Led("ImageLedISDN");
    case 4:
        return Led("ImageLed2Weg");
    case 5:
        return Led("ImageLedNetzSpg");
    case 6:
        return Led("ImageLedBattSpg");
    case 7:
    case 11:
        return Led("ImageLEDPort3");
    case 8:
        return Led("ImageSaboAktiv");
    case 10:
        return Led("ImageLedWartung");
    default:
        return nullptr;
    }
}

void TFrame_HlpDsk::RefreshWartSysLeds() {
    if (WartFrame == nullptr) return;
    // The S1 rows took their lamp once, when they were built.
    for (int k = 0; k < 20; ++k) {
        const int kind = WartFrame->SysRowLedKind[k];
        if (kind == 7 || kind == 11) continue;
        if (const TImage* led = WartSysLed(kind)) WartFrame->SetSysRowLed(k, &led->Picture());
    }
}

void TFrame_HlpDsk::ShowWartKozd() {
    if (WartFrame == nullptr) return;
    for (int w = 0; w < 2; ++w)
        for (int c = 0; c < 4; ++c) {
            TImage* mark = WartFrame->ImageKOZD[w][c];
            mark->SetVisible(false);
            mark->SetVisible(KozdLed[w][c]->Visible());
            mark->SetHint(KozdLed[w][c]->Hint());
            mark->Picture() = KozdLed[w][c]->Picture();
        }
}

void TFrame_HlpDsk::ShowWartTestReport(const std::uint8_t* report, std::size_t len) {
    // A short report changes nothing.
    const std::optional<hdreport::WartAnswer> a = hdreport::DecodeWartAnswer(report, len);
    if (WartFrame == nullptr || !a) {
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    WartFrame->ShowInbTestResult(a->state, a->status);
}

bool TFrame_HlpDsk::MaintenanceTestFailed() {
    if (WartFrame == nullptr) return false;
    WartFrame->PasswordRefused();
    return true;
}

devlink::FlexEventSelection TFrame_HlpDsk::FlexEvent() const {
    devlink::FlexEventSelection s;
    if (WartFrame != nullptr) s.words = WartFrame->EvtTestParams();
    return s;
}
