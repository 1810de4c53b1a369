// The conversion center's helpdesk and terminal actions against simulated devices over TCP: the
// main window's helpdesk view on the row's connection shows the device live and its commands go
// out over the conversion center's engine; the disconnect and a device that drops leave no view,
// engine or connection behind; the terminal shows the device's console and sends what is typed;
// the command front end chooses between the transfer dialog's and the conversion center's
// connections, and the conversion center's own commands act on the main window's windows.
#include "ConvRunFixture.h"

#include "link/Cfgdatenfkt.h"
#include "rtl/EventLoop.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/StatusBar.h"
#include "vcl/TreeView.h"

#include <chrono>

namespace convrun {
namespace {

using namespace convcenter;
using std::chrono::seconds;

class HelpdeskActionTest : public ConvRunTest {
protected:
    /// An IP device on TCP whose row "Site A" names its customer file "DevA", which lies in the
    /// data folder; the window open with that row chosen.
    TFormConversion_Center& OpenOnDevice(const std::function<void(sim::SimSettings&)>& change = {}) {
        const Bytes image = DeviceImage(9, "DevA", "Site A");
        tmp.Write("user/Daten/DevA." + form->Ctx().TypText[9], std::string(image.begin(), image.end()));
        device = &Device(image, [&](sim::SimSettings& s) {
            s.identity.devType = 9;
            s.identity.serial = "SER0000A";
            s.identity.devTypeText = "\x01IP V7.11";
            if (change) change(s);
        });
        Table({RowOf({{fStandort, "Site A"},
                      {fDateiname, "DevA"},
                      {fJQTyp, rtl::Utf8ToCp1252(form->Ctx().TypText[9])},
                      {fWeg, "IP"},
                      {fRufnummer, OnTcp(*device)}})});
        TFormConversion_Center& cc = Open();
        cc.DBGrid1->UserClickCell(0, 0);
        EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "DevA");
        return cc;
    }
    /// Nothing of a connection is left: no view, no engine, no connection at the device, the
    /// window idle and the main window's configuration view and controls back.
    void ExpectNothingLeft(TFormConversion_Center& cc) {
        EXPECT_EQ(form->HlpDskFrame, nullptr);
        EXPECT_EQ(cc.CfgDaten_ISDN1, nullptr);
        EXPECT_EQ(form->ActiveCfgDaten, nullptr);
        EXPECT_EQ(form->ActiveConnection(), nullptr);
        EXPECT_FALSE(TcpOf(0).ClientConnected());
        EXPECT_FALSE(cc.ButtonTrennen->Enabled());
        EXPECT_TRUE(cc.ButtonAnwahl->Enabled());
        EXPECT_TRUE(form->TreeView->Visible());
        EXPECT_FALSE(form->TreeViewHlpdsk->Visible());
        EXPECT_TRUE(form->BitBtnBeenden->Enabled()) << "the main window takes input again";
        EXPECT_FALSE(form->AdvSmoothButtonHlpDsk->Enabled()) << "still the service-centre mode";
        // A command given now goes nowhere.
        form->SendSwitchOrClock(0, 0, 0, "");
        form->HlpDskCommand(17);
    }
    sim::SimDevice* device = nullptr;
};

/// How the helpdesk session comes: the helpdesk action, or a receive outside read mode, after
/// which the device stays connected for the helpdesk.
enum class Start { Helpdesk, Receive };

class HelpdeskSessionTest : public HelpdeskActionTest, public ::testing::WithParamInterface<Start> {};

TEST_P(HelpdeskSessionTest, TheViewShowsTheDeviceLiveItsCommandGoesOutAndDisconnectLeavesNothing) {
    TFormConversion_Center& cc = OpenOnDevice([](sim::SimSettings& s) {
        s.helpdesk.state.lines[2].rest = false; // line 3 triggered from the start
        // It reports only what changes: a quiet session, as an installed device's often is.
        s.helpdesk.statusIntervalMs = 3600000;
    });
    // A serial connection of the transfer dialog left its local link behind: this connection
    // runs over TCP, so the local rights stay off.
    form->Connection().LocalLink = true;
    EXPECT_TRUE(cc.RadioButtonHelpdesk->Enabled());
    if (GetParam() == Start::Helpdesk) cc.RadioButtonHelpdesk->UserClick();
    cc.ButtonAnwahl->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return Live(form->HlpDskFrame); }, 120 * 1000))
        << Info() << LogTail();
    TFrame_HlpDsk& v = *form->HlpDskFrame;
    EXPECT_TRUE(cc.RadioButtonHelpdesk->Checked());
    EXPECT_EQ(cc.VerbAktion, static_cast<std::uint32_t>(Cfg_Daten_Fkt::HELPDESK));
    if (GetParam() == Start::Receive) {
        // The configuration came in first and went to its customer file.
        EXPECT_TRUE(InfoHas("Site A: " + Text("TxtRowRead"))) << Info();
        EXPECT_EQ(RowOfSite("Site A")[fSerienNr], "SER0000A");
    }

    // The system information fills the view and its tree; the commands go over this engine.
    EXPECT_EQ(form->ActiveCfgDaten, cc.CfgDaten_ISDN1);
    EXPECT_EQ(form->ActiveConnection(), cc.CfgDaten_ISDN1);
    EXPECT_EQ(v.HdDevTyp, 9u);
    EXPECT_EQ(v.LabelKundeWert->Caption(), "Site A");
    ASSERT_GE(form->TreeViewHlpdsk->Items().Count(), 2);
    EXPECT_TRUE(form->TreeViewHlpdsk->Visible());
    EXPECT_FALSE(form->TreeView->Visible());
    EXPECT_EQ(Shown(v.LineLed[0]), 2);
    EXPECT_EQ(Shown(v.LineLed[2]), 3);
    EXPECT_TRUE(v.PortButton[0]->Enabled());
    EXPECT_EQ(v.LocalLink, 0);
    EXPECT_FALSE(v.ButtonSaboRueck->Enabled());
    EXPECT_TRUE(cc.ButtonTrennen->Enabled());
    // The answer supervision lets a quiet helpdesk session be.
    loop.Advance(60 * 1000);
    EXPECT_TRUE(Live(form->HlpDskFrame));

    // A change on the device shows at once.
    device->ChangeHelpdesk([](sim::HelpdeskState& h) {
        h.lines[2].rest = true;
        h.lines[5].rest = false;
    });
    EXPECT_TRUE(
        loop.AdvanceUntil([&] { return Shown(v.LineLed[5]) == 3 && Shown(v.LineLed[2]) == 2; }, 30000));
    // An output switched from the view: the device switches it and its report shows it.
    v.PortButton[0]->UserClick();
    EXPECT_TRUE(loop.AdvanceUntil([&] { return Shown(v.PortLed[0]) == 2; }, 30000));
    EXPECT_TRUE(device->Helpdesk().ports[0].active);

    // The session runs: a dial of the helpdesk again only tells so, and the window names it.
    cc.ButtonAnwahl->UserClick();
    EXPECT_TRUE(InfoHas(cc.MsgVerbTxt[25])) << Info();
    EXPECT_NE(cc.ProgressText().find(cc.MsgVerbTxt[10]), std::string::npos) << cc.ProgressText();

    // The conversion center's disconnect ends the session with its view.
    cc.ButtonTrennen->UserClick();
    EXPECT_EQ(form->HlpDskFrame, nullptr);
    ASSERT_TRUE(loop.AdvanceUntil(
        [&] { return !cc.TimerDisconnet->Enabled() && !TcpOf(0).ClientConnected(); }, 30000))
        << LogTail();
    ExpectNothingLeft(cc);
    EXPECT_TRUE(dialogs.AllUsed());
}

INSTANTIATE_TEST_SUITE_P(Starts, HelpdeskSessionTest, ::testing::Values(Start::Helpdesk, Start::Receive),
                         [](const ::testing::TestParamInfo<Start>& p) {
                             return p.param == Start::Helpdesk ? std::string("Helpdesk")
                                                               : std::string("Receive");
                         });

TEST_F(HelpdeskActionTest, ADeviceThatDropsInTheSessionLeavesNoStaleState) {
    TFormConversion_Center& cc = OpenOnDevice();
    cc.RadioButtonHelpdesk->UserClick();
    cc.ButtonAnwahl->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return Live(form->HlpDskFrame); }, 120 * 1000)) << LogTail();
    TcpOf(0).Unplug();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return cc.CfgDaten_ISDN1 == nullptr; }, 120 * 1000)) << LogTail();
    EXPECT_TRUE(InfoHas(cc.MsgVerbTxt[15])) << Info();
    ExpectNothingLeft(cc);
    // The helpdesk stays the action for the row's next dial.
    EXPECT_TRUE(cc.RadioButtonHelpdesk->Checked());
}

TEST_F(HelpdeskActionTest, ALinkThatComesBackOnceStartsTheSessionAnewAndTheNextBreakEndsIt) {
    TFormConversion_Center& cc = OpenOnDevice();
    cc.RadioButtonHelpdesk->UserClick();
    cc.ButtonAnwahl->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return Live(form->HlpDskFrame); }, 120 * 1000)) << LogTail();
    TFrame_HlpDsk& v = *form->HlpDskFrame;
    // The line breaks: the conversion center dials once more, and the device, in a session of
    // its own now, is asked for its state again and streams it.
    TcpOf(0).Reset();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return TcpOf(0).Connections() == 2 && device->StatusStreamOn(); },
                                  120 * 1000))
        << LogTail();
    device->ChangeHelpdesk([](sim::HelpdeskState& h) { h.lines[4].rest = false; });
    EXPECT_TRUE(loop.AdvanceUntil([&] { return Shown(v.LineLed[4]) == 3; }, 30000)) << LogTail();
    EXPECT_EQ(form->HlpDskFrame, &v);
    // The next break ends the connection.
    TcpOf(0).Reset();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return cc.CfgDaten_ISDN1 == nullptr; }, 120 * 1000)) << LogTail();
    ExpectNothingLeft(cc);
}

TEST_F(HelpdeskActionTest, ADeviceThatDropsWhileADialogOfTheViewRunsLeavesTheDialogWhole) {
    TFormConversion_Center& cc = OpenOnDevice();
    cc.RadioButtonHelpdesk->UserClick();
    cc.ButtonAnwahl->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return Live(form->HlpDskFrame); }, 120 * 1000)) << LogTail();
    TFrame_HlpDsk* v = form->HlpDskFrame;
    // The clock dialog belongs to the view and runs on its stack: the link goes meanwhile.
    bool droppedInside = false;
    rtl::EventLoop::TimerId watch = 0;
    Application->OnModalBegin = [&](TCustomForm& dialog) {
        const int before = TcpOf(0).Connections();
        TcpOf(0).HangUp();
        // The dialog closes once the connection is gone (the clock waits for the link's news).
        // An acknowledgement that crosses the hang-up makes the close a broken line, which the
        // service-centre mode answers with its one reconnect: that link is hung up too.
        watch = rtl::EventLoop::Get().StartTimer(10, [&, d = &dialog, before, again = false]() mutable {
            if (cc.CfgDaten_ISDN1 != nullptr) {
                if (!again && TcpOf(0).Connections() > before) {
                    again = true;
                    TcpOf(0).HangUp();
                }
                return;
            }
            rtl::EventLoop::Get().StopTimer(watch);
            droppedInside = true;
            d->SetModalResult(mrCancel);
        });
    };
    v->ButtonClockSet->UserClick();
    Application->OnModalBegin = nullptr;
    ASSERT_TRUE(droppedInside);
    // The view went out of sight, the configuration view is back; the view is taken again by
    // the next session.
    EXPECT_FALSE(v->Visible());
    EXPECT_TRUE(form->TreeView->Visible());
    EXPECT_EQ(form->ActiveConnection(), nullptr);
    cc.ButtonAnwahl->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return Live(form->HlpDskFrame); }, 120 * 1000)) << LogTail();
    EXPECT_EQ(form->HlpDskFrame, v);
}

TEST_F(HelpdeskActionTest, TheTerminalShowsTheDevicesConsoleAndSendsWhatIsTyped) {
    TFormConversion_Center& cc = OpenOnDevice();
    // The terminal is no choice of the window's: the program selects it.
    EXPECT_FALSE(cc.RadioButtonTerminal->Visible());
    cc.RadioButtonTerminal->SetChecked(true);
    cc.ButtonAnwahl->UserClick();
    // Logged in, the console is woken with a carriage return.
    ASSERT_TRUE(loop.AdvanceUntil(
        [&] { return device->LoggedIn() && device->TerminalInput().find('\r') != std::string::npos; }, 60000))
        << LogTail();
    ASSERT_NE(form->FormTerm, nullptr);
    TFormTerm& t = *form->FormTerm;
    EXPECT_TRUE(t.Visible());
    EXPECT_EQ(t.NoInput, 0);
    auto shows = [&t](const std::string& part) {
        for (int i = 0; i < t.RichEditTerm->Lines().Count(); ++i)
            if (t.RichEditTerm->Lines()[i].find(part) != std::string::npos) return true;
        return false;
    };
    device->PrintText("Konsole bereit\r\n");
    EXPECT_TRUE(loop.AdvanceUntil([&] { return shows("Konsole bereit"); }, 10000)) << LogTail();
    // A key typed goes to the device; its echo is what the terminal shows.
    t.RichEditTerm->UserType("v");
    EXPECT_TRUE(
        loop.AdvanceUntil([&] { return device->TerminalInput().find('v') != std::string::npos; }, 10000));
    EXPECT_TRUE(loop.AdvanceUntil([&] { return shows("v"); }, 10000));
    // A quiet console is no dead device.
    loop.Advance(60 * 1000);
    EXPECT_NE(cc.CfgDaten_ISDN1, nullptr);
    EXPECT_TRUE(cc.ButtonTrennen->Enabled());

    cc.ButtonTrennen->UserClick();
    EXPECT_FALSE(t.Visible()) << "the terminal goes with its connection";
    ASSERT_TRUE(loop.AdvanceUntil([&] { return cc.CfgDaten_ISDN1 == nullptr && !TcpOf(0).ClientConnected(); },
                                  30000));
    EXPECT_EQ(form->ActiveConnection(), nullptr);
}

// The front end's connection: the transfer dialog's, unless one of the conversion center's
// engines is ActiveCfgDaten; an output switch and the clock go over the conversion center's
// engine whose device is connected.
TEST_F(HelpdeskActionTest, TheFrontEndTakesTheConnectionOfTheWindowThatCarriesIt) {
    auto engine = [this] {
        // Towards a port nobody listens on: only its place matters here.
        return std::make_unique<Cfg_Daten_Fkt>(nullptr, HWND{}, 3, "127.0.0.1:1", "", 0, "", nullptr, nullptr,
                                               nullptr, 0, "", "", form->LinkHost());
    };
    auto dialogEngine = engine(), direct = engine(), server = engine(), gone = engine();
    enum class Is { None, Dialog, Direct, Server, Gone };
    struct TCase {
        const char* Name;
        bool Dialog, Conv, Direct, Server;
        Is Active;
        bool DirectUp, ServerDeviceUp;
        Is Expected, ExpectedSwitch;
    };
    // The cases without the conversion center first: the service-centre mode then opens it.
    const TCase cases[] = {
        {"transfer dialog only", true, false, false, false, Is::Gone, false, false, Is::Dialog, Is::Dialog},
        {"neither", false, false, false, false, Is::None, false, false, Is::None, Is::None},
        {"conversion center only, matching", false, true, true, false, Is::Direct, true, false, Is::Direct,
         Is::Direct},
        {"conversion center only, not matching", false, true, true, false, Is::None, false, false, Is::None,
         Is::None},
        {"both, the direct engine matching", true, true, true, false, Is::Direct, true, false, Is::Direct,
         Is::Direct},
        {"both, the server engine matching", true, true, true, true, Is::Server, false, true, Is::Server,
         Is::Server},
        {"both, a deleted engine's place", true, true, true, true, Is::Gone, true, false, Is::Dialog,
         Is::Direct},
        {"both, the dialog's own engine named", true, true, true, false, Is::Dialog, false, false, Is::Dialog,
         Is::None},
    };
    auto of = [&](Is is) -> Cfg_Daten_Fkt* {
        switch (is) {
        case Is::Dialog:
            return dialogEngine.get();
        case Is::Direct:
            return direct.get();
        case Is::Server:
            return server.get();
        case Is::Gone:
            return gone.get();
        default:
            return nullptr;
        }
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Conv && form->ConvCenter == nullptr) Open();
        TFormConversion_Center* cc = form->ConvCenter;
        if (c.Dialog) {
            form->FormDatTransfer = new TFormDatTransfer(form.get(), form->TransferArgs(), "1");
            form->FormDatTransfer->CfgClass = dialogEngine.get();
            form->Connection().ActiveEngine = dialogEngine.get();
        }
        if (cc != nullptr) {
            cc->CfgDaten_ISDN1 = c.Direct ? direct.get() : nullptr;
            cc->CfgDaten_KZV = c.Server ? server.get() : nullptr;
        }
        direct->Connected = c.DirectUp ? 1 : 0;
        server->ServerDevConnected = c.ServerDeviceUp ? 1 : 0;
        form->ActiveCfgDaten = of(c.Active);
        EXPECT_EQ(form->ActiveConnection(), of(c.Expected));
        EXPECT_EQ(form->SwitchConnection(), of(c.ExpectedSwitch));
        // The state of the window that carries it: the conversion center's for its engines.
        const bool convCarries = c.Expected == Is::Direct || c.Expected == Is::Server;
        EXPECT_EQ(&form->ActiveConnectionState(), convCarries ? &cc->Conn() : &form->Connection());
        if (cc != nullptr) {
            cc->CfgDaten_ISDN1 = nullptr;
            cc->CfgDaten_KZV = nullptr;
        }
        if (c.Dialog) {
            form->FormDatTransfer->CfgClass = nullptr;
            delete form->FormDatTransfer;
        }
        form->Connection().ActiveEngine = nullptr;
        form->ActiveCfgDaten = nullptr;
    }
    // The engines leave nothing of theirs in the main window's state.
    form->Connection().CurConn = nullptr;
}

TEST_F(HelpdeskActionTest, TheConversionCentersOwnCommandsGoOnItsEngineAndActOnTheMainWindowsWindows) {
    // Towards a port nobody listens on: only which engine a command reaches matters here.
    auto engine = [this] {
        return std::make_unique<Cfg_Daten_Fkt>(nullptr, HWND{}, 3, "127.0.0.1:1", "", 0, "", nullptr, nullptr,
                                               nullptr, 0, "", "", form->LinkHost());
    };
    auto dialogEngine = engine(), direct = engine();
    TFormConversion_Center& cc = Open();
    form->FormDatTransfer = new TFormDatTransfer(form.get(), form->TransferArgs(), "1");
    form->FormDatTransfer->CfgClass = dialogEngine.get();
    cc.CfgDaten_ISDN1 = direct.get();
    form->ActiveCfgDaten = direct.get();

    // The keep-alive: both windows' timers, and the state of the conversion center's engine.
    cc.HlpDskCommand(9, 1, 0);
    EXPECT_TRUE(cc.TimerKeepAlive->Enabled());
    EXPECT_TRUE(form->FormDatTransfer->TimerKeepAlive->Enabled());
    EXPECT_EQ(direct->KeepAliveState, 1u);
    EXPECT_EQ(dialogEngine->KeepAliveState, 0u);
    cc.HlpDskCommand(9, 0, 0);
    EXPECT_FALSE(cc.TimerKeepAlive->Enabled());
    EXPECT_FALSE(form->FormDatTransfer->TimerKeepAlive->Enabled());

    // The terminal it hides and the dialog it deletes are the main window's.
    form->Terminal().Show();
    cc.HlpDskCommand(18);
    EXPECT_FALSE(form->FormTerm->Visible());
    form->FormDatTransfer->CfgClass = nullptr;
    cc.HlpDskCommand(25);
    EXPECT_EQ(form->FormDatTransfer, nullptr);

    // Without an engine of its own it takes the dialog's, as the main window does.
    form->FormDatTransfer = new TFormDatTransfer(form.get(), form->TransferArgs(), "1");
    form->FormDatTransfer->CfgClass = dialogEngine.get();
    form->ActiveCfgDaten = nullptr;
    cc.HlpDskCommand(9, 1, 0);
    EXPECT_EQ(dialogEngine->KeepAliveState, 1u);
    cc.HlpDskCommand(9, 0, 0);
    form->FormDatTransfer->CfgClass = nullptr;
    delete form->FormDatTransfer;
    cc.CfgDaten_ISDN1 = nullptr;
    form->Connection().CurConn = nullptr;
}

} // namespace
} // namespace convrun
