// The helpdesk view on a real X server: entered with the helpdesk button, connected to the
// simulated device through the transfer dialog with mouse and keys, the device clock set with
// its dialog, the service-centre call dialog cancelled, and the session disconnected.
#include "HelpdeskSteps.h"
#include "LanguageCheck.h"
#include "LayoutCheck.h"

#include "SimDevice.h"
#include "TcpAttachment.h"
#include "UsbAttachment.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskPages.h"
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "rtl/Files.h"
#include "support/MaintenanceConfig.h"
#include "ui/helpdesk/FHlpDskWartungRecord.h"
#include "ui/helpdesk/FormClock.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/main/FormHelp.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include "vcl/qt/QtPlatform.h"

#include <QMessageBox>
#include <QWidget>

#include <chrono>
#include <thread>

namespace xreal {
namespace {

TForm_Clock* ClockDialog() {
    return dynamic_cast<TForm_Clock*>(Screen->ModalForm());
}
TFormHelp* HelpDialog() {
    return dynamic_cast<TFormHelp*>(Screen->ModalForm());
}

} // namespace

class HelpdeskView : public HelpdeskSteps {};

TEST_F(HelpdeskView, ConnectsSetsTheClockAndDisconnectsWithMouseAndKeys) {
    sim::SimSettings settings;
    settings.identity.devType = 2;
    settings.helpdesk.state.virtualLines[0] = {true, false, 2};
    settings.helpdesk.state.lines[1].rest = false;
    // Lines 1 and 3 report to a receiving centre with two numbers: the maintenance test page
    // lists them.
    const auto routed = [](TMainForm& m) {
        testing_support::RouteDoorAndWindow(m.Doc().CfgData, m.Doc().CfgKunde);
        rtl::ToRecordText(m.Doc().CfgData.Kopf.UserName, "installer");
    };
    WithHelpdeskOverTcp(settings, routed, -1, [&](User& u, TFrame_HlpDsk* v, sim::SimDevice& device) {
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        Shot(u, "helpdesk-view-connected");
        // The view shows whole, each caption beside its value, in the language's words.
        ASSERT_TRUE(u.WaitFor([v] { return !v->LabelKonfiguriertWert->Caption().empty(); }, "who configured it"));
        const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(findings.empty()) << "the helpdesk view:" << FindingLines(findings);
        // The names this test gave the configuration and its sender are data, not words.
        std::set<std::string> words = ShippedWords();
        words.insert({"geraet", "installer"});
        const std::vector<std::string> foreign =
            u.Ask([this, &words] { return ForeignTexts(*vclqt::WidgetOf(*form), words); });
        EXPECT_TRUE(foreign.empty()) << "the helpdesk view:" << FindingLines(foreign);

        // The helpdesk tree: the virtual lines' node shows their page, the module's node its
        // lines again.
        ASSERT_TRUE(u.WaitFor([v] { return v->VirtNodeAdded != 0; }, "the virtual lines' node"));
        const std::string virtualNode =
            u.Ask([this] { return form->Ctx().TreeNodeText[hdpage::kKindVirtual]; });
        ASSERT_TRUE(ClickNode(u, *form->TreeViewHlpdsk, virtualNode));
        ASSERT_TRUE(
            u.WaitFor([v] { return v->TreeNodeKind == hdpage::kKindVirtual && v->ButtonVirt1->Showing(); },
                      "the virtual lines' page"));
        EXPECT_EQ(u.Ask([v] { return v->LineLed[0]->ImageIndexShown(); }), 3) << "virtual line 1 triggered";
        Shot(u, "helpdesk-virtual-lines");
        const std::string moduleNode = u.Ask([this] { return form->TreeViewHlpdsk->Items()[2]->Text(); });
        ASSERT_TRUE(ClickNode(u, *form->TreeViewHlpdsk, moduleNode));
        ASSERT_TRUE(
            u.WaitFor([v] { return v->TreeNodeKind != hdpage::kKindVirtual && !v->ButtonVirt1->Showing(); },
                      "the module's page"));
        EXPECT_EQ(u.Ask([v] { return v->LineLed[1]->ImageIndexShown(); }), 3) << "line 2 triggered";
        Shot(u, "helpdesk-module-page");

        // The maintenance test page by its button, a row and a destination line by mouse, left
        // with its close button.
        u.Click(*v->ButtonWartTest);
        AnswerBox(u, QMessageBox::Yes);
        ASSERT_TRUE(u.WaitFor([v] { return v->WartFrame != nullptr && v->WartFrame->Showing(); },
                              "the maintenance test page"));
        TFrameHlpDskWart* w = u.Ask([v] { return v->WartFrame; });
        EXPECT_EQ(u.Ask([w] { return w->SelRowText; }), "Door");
        Shot(u, "helpdesk-maintenance-page");
        u.Click(*u.Ask([w] { return w->LiRow[2]->LabelLineTxt; }));
        ASSERT_TRUE(u.WaitFor([w] { return w->SelRowText == "Window"; }, "the third line's row chosen"));
        const int secondRow = u.Ask([w] { return w->ListBoxNrAdr->ItemHeight() * 3 / 2; });
        u.ClickOn([w] { return vclqt::WidgetOf(*w->ListBoxNrAdr); }, 20, secondRow);
        ASSERT_TRUE(
            u.WaitFor([w] { return w->ListBoxZiele->ItemIndex() == 1 && w->ListBoxWay->ItemIndex() == 1; },
                      "the second number chosen in all three lists"));
        Shot(u, "helpdesk-maintenance-destinations");
        u.Click(*u.Ask([w] { return w->ButtonAbb; }));
        ASSERT_TRUE(u.WaitFor([v] { return v->WartFrame == nullptr && v->GroupBoxLine->Showing(); },
                              "the view's groups back"));

        // The clock: its dialog, sent with the mouse.
        u.Click(*v->ButtonClockSet);
        ASSERT_TRUE(WaitForModal(
            u, [] { return ClockDialog(); }, "the clock dialog"));
        Shot(u, "helpdesk-clock-dialog");
        // The hour typed into the running time, on a machine of any speed: the clock's tick
        // must not take it back.
        TDateTimePicker* time = u.Ask([] { return ClockDialog()->TimePicker; });
        const int middle = u.Ask([time] { return vclqt::WidgetOf(*time)->height() / 2; });
        u.ClickOn([time] { return vclqt::WidgetOf(*time); }, 8, middle);
        ASSERT_TRUE(u.WaitFor([time] { return time->Focused(); }, "the time picker focused"));
        u.Type("22");
        ASSERT_TRUE(u.WaitFor([time] { return time->DateTime().Hour == 22; }, "the hour typed"));
        u.Click(*u.Ask([] { return ClockDialog()->ButtonClockSend; }));
        EXPECT_TRUE(u.WaitFor([&] { return device.Clock().has_value(); }, "the device's clock set"));
        EXPECT_EQ(device.Clock()->hour, 22);
        // The view says so, with the time sent.
        EXPECT_TRUE(u.WaitFor(
            [v, this] {
                const std::string said = form->Ctx().Text("HlpDsk", "MsgClockSent");
                const std::string shown = v->RichEditHlpDsk->Lines().Text();
                return shown.find(said.substr(0, said.find("%1")) + "22:") != std::string::npos;
            },
            "the clock's confirmation in the view"));

        // The service-centre call of the menu, cancelled with Escape: nothing is called.
        TMenuItem* callItem = u.Ask([this] { return form->MenuItem(TMenuId::MenuServiceCenterHilfeholen); });
        u.Ask([callItem] {
            rtl::EventLoop::Get().Post([callItem] { callItem->Click(); });
            return 0;
        });
        ASSERT_TRUE(WaitForModal(
            u, [] { return HelpDialog(); }, "the service-centre call dialog"));
        Shot(u, "helpdesk-call-dialog");
        u.Key("Escape");
        EXPECT_TRUE(u.WaitFor([] { return HelpDialog() == nullptr; }, "the call dialog closed"));
        EXPECT_EQ(u.Ask([v] { return v->ButtonTrennen->Caption() == v->TxtTrennen; }), true);

        // Disconnect: the view shows the reconnect caption, says that the connection ended, and
        // offers nothing that needs one, not even after a tree node is chosen again.
        EXPECT_TRUE(u.Ask([v] { return v->ButtonDetails2Weg->Enabled(); })) << "path 2 details while connected";
        u.Click(*v->ButtonTrennen);
        EXPECT_TRUE(
            u.WaitFor([d] { return d->CfgClass == nullptr; }, "the session ended", std::chrono::seconds(60)));
        const std::string ended = u.Ask([this] { return form->Ctx().Text("CfgDatenFkt", "MsgDisconnect"); });
        EXPECT_TRUE(u.WaitFor([v, &ended] { return v->RichEditHlpDsk->Lines().Text().find(ended) != std::string::npos; },
                              "the end told in the view"));
        ASSERT_TRUE(ClickNode(u, *form->TreeViewHlpdsk, moduleNode));
        EXPECT_TRUE(u.WaitFor([this] { return form->TreeViewHlpdsk->Selected() != nullptr; }, "a node chosen"));
        const std::vector<std::string> offered = u.Ask([v] {
            std::vector<std::string> names;
            if (v->ButtonTrennen->Caption() != v->TxtVerb) names.push_back("ButtonTrennen's caption");
            for (int i = 0; i < v->ComponentCount(); ++i) {
                auto* b = dynamic_cast<TButton*>(v->Components(i));
                if (b == nullptr || !b->Enabled() || !b->Showing()) continue;
                // What stays: the reconnect, the leave, and the buttons that only show pages.
                if (b == v->ButtonTrennen || b == v->ButtonAbbruch || b == v->ButtonVirt1 || b == v->ButtonVirt2)
                    continue;
                names.push_back(b->Name());
            }
            return names;
        });
        EXPECT_TRUE(offered.empty()) << "enabled without a connection:" << FindingLines(offered);
        Shot(u, "helpdesk-view-disconnected");

        // Left for the editor (no question: the program goes on), then the Helpdesk button
        // again: the kept dialog's box starts empty, without the last connection's lines.
        const std::string last = u.Ask([d] { return d->RichEditVerbInfos->Lines().Text(); });
        ASSERT_FALSE(last.empty()) << "the last connection told nothing";
        u.Click(*v->ButtonAbbruch);
        ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonHlpDsk->Enabled(); },
                              "the configuration editor"));
        u.Click(*form->AdvSmoothButtonHlpDsk);
        ASSERT_TRUE(u.WaitFor([this] { return QtDialog() != nullptr || (form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer)); },
                              "the transfer dialog again or the save question"));
        if (u.Ask([] { return QtDialog() != nullptr; })) AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(u.WaitFor([this] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                              "the transfer dialog again"));
        EXPECT_NE(u.Ask([this] { return form->FormDatTransfer->RichEditVerbInfos->Lines().Text(); }).rfind(last, 0), 0u)
            << "the box still holds the last connection's lines";
    });
}

TEST_F(HelpdeskView, TheStartsViewHasTheProgramsTitleEscapeClosesItsDialogAndConnectBringsItBack) {
    StartProgram();
    RunUser([&](User& u) {
        TFrame_HlpDsk* v = WaitForTheStartsHelpdesk(u);
        ASSERT_NE(v, nullptr);
        // The title names the program from the start, before any configuration is open.
        const std::string program = u.Ask([this] { return form->Ctx().ProgramTitle; });
        ASSERT_FALSE(program.empty());
        const XWindow main = u.WindowOf(*form);
        EXPECT_TRUE(u.WaitUntil([&] { return u.Title(main).rfind(program, 0) == 0; }, "the program's title"))
            << "title: " << u.Title(main);

        // The start's dialog, waiting for the USB device, closed with Escape as a dialog is:
        // the view offers to connect.
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        ASSERT_TRUE(WaitForWindow(u, *d, "the start's transfer dialog"));
        ASSERT_TRUE(u.Ask([d] { return d->CfgClass != nullptr; })) << "the dialog waits for the device";
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor(
            [this, v] {
                return (form->FormDatTransfer == nullptr || !Shows(*form->FormDatTransfer)) &&
                       v->ButtonTrennen->Enabled() && v->ButtonTrennen->Caption() == v->TxtVerb;
            },
            "the dialog gone, the view's connect offered"));
        Shot(u, "start-dialog-closed");

        // Connect: the dialog is back in front of the main window, with the keys.
        u.Click(*v->ButtonTrennen);
        ASSERT_TRUE(u.WaitFor([this] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                              "the transfer dialog again"));
        d = u.Ask([this] { return form->FormDatTransfer; });
        ASSERT_TRUE(WaitForWindow(u, *d, "the transfer dialog with the keys"));
        EXPECT_TRUE(u.IsAbove(u.WindowOf(*d), u.WindowOf(*form)));
        EXPECT_TRUE(u.Ask([d] { return Usable(*d); }));
        // Only the new wait for the device shows, none of the last connection's lines.
        const std::string waiting = u.Ask([this] {
            return Global_Fkt::ReplacePlaceholder(form->Ctx().Text("FormDatTrans", "MsgUsbWarten"), "%1", "18");
        });
        EXPECT_EQ(u.Ask([d] { return d->RichEditVerbInfos->Lines().Text(); }), waiting + "\r\n")
            << "the last connection's lines";
        Shot(u, "start-connect-again");

        // The dialog's Disconnect, then its Close: the view offers to connect and to leave again.
        u.Click(*d->ButtonVerbTrennen);
        ASSERT_TRUE(u.WaitFor([d] { return !d->ConnectionRunning() && d->ButtonDatTransAbb->Enabled(); },
                              "the session ended in the dialog"));
        u.Click(*d->ButtonDatTransAbb);
        ASSERT_TRUE(u.WaitFor(
            [this, v] {
                return (form->FormDatTransfer == nullptr || !Shows(*form->FormDatTransfer)) &&
                       v->ButtonTrennen->Enabled() && v->ButtonAbbruch->Enabled() &&
                       v->ButtonTrennen->Caption() == v->TxtVerb;
            },
            "the dialog gone, the view's connect and leave offered"));
        Shot(u, "start-disconnect-then-close");
        u.Click(*v->ButtonAbbruch);
        ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonHlpDsk->Enabled(); },
                              "the configuration editor"));

        // With a configuration open, the Helpdesk button's view left again: the editor is back
        // at its left edge with its buttons, however far a small screen was scrolled to reach
        // Leave helpdesk at the view's right.
        NewConfiguration(u);
        u.Click(*form->AdvSmoothButtonHlpDsk);
        ASSERT_TRUE(u.WaitFor([this] { return QtDialog() != nullptr || (form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer)); },
                              "the transfer dialog or the save question"));
        if (u.Ask([] { return QtDialog() != nullptr; })) AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForWindow(u, *d, "the transfer dialog for the helpdesk"));
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame != nullptr && !Shows(*form->FormDatTransfer) &&
                                              form->HlpDskFrame->ButtonAbbruch->Enabled(); },
                              "the view without its dialog"));
        u.Click(*u.Ask([this] { return form->HlpDskFrame->ButtonAbbruch; }));
        ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonNeu->Enabled(); },
                              "the configuration editor again"));
        EXPECT_TRUE(u.WaitFor(
            [this] {
                const QWidget* button = vclqt::WidgetOf(*form->AdvSmoothButtonNeu);
                return button->visibleRegion().boundingRect() == button->rect();
            },
            "the New button whole in sight"));
        Shot(u, "helpdesk-left-for-the-editor");
    });
}

TEST_F(HelpdeskView, TheStartWaitsForTheUsbDeviceAndShowsTheOneThatArrives) {
    // The device on the desk holds a configuration made by an earlier run of the program.
    sim::SimSettings settings;
    settings.password = ""; // the start's fields are empty
    settings.identity.devType = 2;
    settings.helpdesk.state.lines[1].rest = false;
    sim::SimDevice device(settings);
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ASSERT_TRUE(u.Ask([&] {
            const std::string file = tmp / "Geraet.ISDN";
            if (!Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file).Ok()) return false;
            std::vector<std::uint8_t> bytes;
            if (!rtl::ReadFileBytes(file, bytes)) return false;
            device.SetStoredImage(bytes);
            form->Doc().CfgModified = 0; // the earlier run ended with it saved
            return true;
        }));
    });
    Application->MainForm = nullptr;
    form.reset();

    // The program starts again: the helpdesk view waits on the USB way.
    sim::UsbAttachment usb(device, hidNodes);
    StartProgram();
    RunUser([&](User& u) {
        ASSERT_TRUE(u.WaitFor([this] { return Shows(*form); }, "the main window"));
        TFrame_HlpDsk* v = WaitForTheStartsHelpdesk(u);
        ASSERT_NE(v, nullptr);
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        EXPECT_TRUE(u.Ask([d] { return d->RadioButtonUSB->Checked() && d->CfgClass != nullptr; }));
        EXPECT_TRUE(u.WaitFor([this] { return hidNodes.Watching(); }, "the watch for USB devices"));
        Shot(u, "start-waiting-for-usb");

        // The device is plugged in: the view fills with its status.
        ASSERT_TRUE(usb.Plug());
        ASSERT_TRUE(u.WaitFor([v] { return v->ButtonTrennen->Caption() == v->TxtTrennen && v->GerStatusSeen != 0; },
                              "the device shown in the helpdesk view", std::chrono::seconds(60)));
        EXPECT_EQ(u.Ask([v] { return v->LineLed[1]->ImageIndexShown(); }), 3) << "line 2 triggered";
        EXPECT_TRUE(u.Ask([this] { return form->TreeViewHlpdsk->Items().Count() >= 2; }));
        Shot(u, "start-usb-device-shown");

        // Disconnected and left: the configuration editor, no connection behind it, and no
        // question on the way, since the program goes on.
        u.Click(*v->ButtonTrennen);
        ASSERT_TRUE(u.WaitFor([d, v] { return d->CfgClass == nullptr && v->ButtonAbbruch->Enabled(); },
                              "the session ended", std::chrono::seconds(60)));
        u.Click(*v->ButtonAbbruch);
        ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonNeu->Enabled(); },
                              "the configuration editor"));
        EXPECT_FALSE(u.Ask([this] { return form->Exited; }));
        EXPECT_FALSE(hidNodes.Watching());
        Shot(u, "start-left-for-the-editor");
    });
}

TEST_F(HelpdeskView, AWayChosenAfterTheStartsUsbWaitStaysThroughCloseAndConnect) {
    StartProgram();
    RunUser([&](User& u) {
        TFrame_HlpDsk* v = WaitForTheStartsHelpdesk(u);
        ASSERT_NE(v, nullptr);
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        ASSERT_TRUE(WaitForWindow(u, *d, "the start's transfer dialog"));
        const auto waiting = [d] { return d->RadioButtonUSB->Checked() && d->CfgClass != nullptr; };
        ASSERT_TRUE(u.Ask(waiting)) << "the dialog waits for a USB device";
        const auto idle = [d] { return d->CfgClass == nullptr && d->ButtonDatTransOK->Enabled(); };
        // Escape closes the dialog (ending a wait that runs); the view's Connect brings it back in
        // front.
        const auto closeAndConnect = [&] {
            u.Key("Escape");
            ASSERT_TRUE(u.WaitFor(
                [d, v] { return !Shows(*d) && v->ButtonTrennen->Enabled() && v->ButtonTrennen->Caption() == v->TxtVerb; },
                "the dialog gone, the view's connect offered"));
            u.Click(*v->ButtonTrennen);
            ASSERT_TRUE(WaitForWindow(u, *d, "the transfer dialog again"));
        };

        // During the wait the ways are locked: a click on TCP/IP changes nothing. The Escape
        // behind it is handled after it, so the dialog gone tells the click was taken.
        EXPECT_FALSE(u.Ask([d] { return d->GroupBoxWeg->Enabled(); })) << "the ways usable during the wait";
        ClickIndicator(u, *d->RadioButtonTCP);
        closeAndConnect();
        EXPECT_FALSE(u.Ask([d] { return d->RadioButtonTCP->Checked(); })) << "a way chosen during the wait";
        // Connect on the USB way waits for the device again by itself, the ways locked again.
        ASSERT_TRUE(u.WaitFor(waiting, "the USB wait again"));
        EXPECT_FALSE(u.Ask([d] { return d->GroupBoxWeg->Enabled(); }));

        // The wait ends by its time: then TCP/IP is chosen, and the dialog's Close and the view's
        // Connect keep it.
        const std::string silent = u.Ask([d] { return d->MsgTxt[1]; });
        ASSERT_FALSE(silent.empty());
        const auto silentLines = [v, silent] {
            const std::string text = v->RichEditHlpDsk->Lines().Text();
            int n = 0;
            for (std::size_t at = text.find(silent); at != std::string::npos; at = text.find(silent, at + 1)) ++n;
            return n;
        };
        const int before = u.Ask(silentLines);
        ASSERT_TRUE(u.WaitFor([&] { return idle() && silentLines() > before; }, "the wait's end", std::chrono::seconds(90)));
        ASSERT_TRUE(u.Ask([d] { return d->GroupBoxWeg->Enabled(); })) << "the ways locked after the wait";
        ChooseRadio(u, *d->RadioButtonTCP, "TCP/IP chosen after the wait");
        EXPECT_TRUE(u.Ask([d] { return d->EditRufNr->Visible() && d->EditRufNr->Enabled(); })) << "the address field";
        Shot(u, "usb-wait-ended-way-changed");
        closeAndConnect();
        EXPECT_TRUE(u.Ask([d] { return d->RadioButtonTCP->Checked() && !d->RadioButtonUSB->Checked(); }))
            << "Connect took the way back to USB";
        EXPECT_TRUE(u.Ask(idle)) << "Connect started a connection nobody asked for";
        EXPECT_TRUE(u.Ask([d] { return d->GroupBoxWeg->Enabled() && d->EditRufNr->Enabled(); }))
            << "the dialog does not wait for the user's Start on TCP/IP";
        Shot(u, "usb-wait-ended-way-kept");
    });
}

} // namespace xreal
