// The helpdesk view on a real X server: entered with the helpdesk button, connected to the
// simulated device through the transfer dialog with mouse and keys, the device clock set with
// its dialog, the service-centre call dialog cancelled, and the session disconnected.
#include "Steps.h"

#include "SimDevice.h"
#include "TcpAttachment.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/HelpdeskPages.h"
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "rtl/Files.h"
#include "support/MaintenanceConfig.h"
#include "ui/main/FHlpDskWartungRecord.h"
#include "ui/main/FormClock.h"
#include "ui/main/FormHelp.h"
#include "ui/main/FrameHlpDsk.h"
#include "ui/main/FrameHlpDskWart.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/Menus.h"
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

class HelpdeskView : public Steps {};

TEST_F(HelpdeskView, ConnectsSetsTheClockAndDisconnectsWithMouseAndKeys) {
    sim::SimSettings settings;
    settings.identity.devType = 2;
    settings.helpdesk.state.virtualLines[0] = {true, false, 2};
    settings.helpdesk.state.lines[1].rest = false;
    sim::SimDevice device(settings);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // The device holds this configuration; the connection reads it first.
        const bool written = u.Ask([&] {
            rtl::ToRecordText(form->CfgData.Kopf.CfgName, "Geraet");
            // Lines 1 and 3 report to a receiving centre with two numbers: the maintenance
            // test page lists them.
            testing_support::RouteDoorAndWindow(form->CfgData, form->CfgKunde);
            const std::string file = tmp / "Geraet.ISDN";
            Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file);
            std::vector<std::uint8_t> bytes;
            if (!rtl::ReadFileBytes(file, bytes)) return false;
            device.SetStoredImage(bytes);
            return true;
        });
        ASSERT_TRUE(written);
        u.Click(*form->AdvSmoothButtonHlpDsk);
        AnswerBox(u, QMessageBox::No); // the new configuration is not saved
        ASSERT_TRUE(u.WaitFor(
            [this] {
                return form->HlpDskFrame != nullptr && form->FormDatTransfer != nullptr &&
                       Shows(*form->FormDatTransfer);
            },
            "the helpdesk view and its transfer dialog"));
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        TFrame_HlpDsk* v = u.Ask([this] { return form->HlpDskFrame; });
        EXPECT_TRUE(u.Ask([d] { return d->RadioButtonHlpDsk->Checked(); }));
        // The first click may only bring the new window forward; the user clicks again then.
        TRadioButton* tcpWay = d->RadioButtonTCP;
        for (int i = 0; i < 8 && !u.Ask([tcpWay] { return tcpWay->Checked(); }); ++i) {
            const QPoint at = u.Ask([tcpWay] {
                QWidget* w = vclqt::WidgetOf(*tcpWay);
                return w->mapToGlobal(QPoint(7, w->height() / 2));
            });
            u.ClickAt(at.x(), at.y());
            for (int k = 0; k < 40 && !u.Ask([tcpWay] { return tcpWay->Checked(); }); ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(u.Ask([d] { return d->RadioButtonTCP->Checked(); }));
        auto into = [&](TControl* field, const char* what) {
            u.Click(*field);
            ASSERT_TRUE(u.WaitFor([field] { return HasFocus(*field); }, what));
        };
        into(d->EditRufNr, "the address field");
        for (const char* part : {"127", "0", "0"}) {
            u.Type(part);
            u.Key("period");
        }
        u.Type("1");
        into(d->EditIp5, "the port field");
        u.Type(std::to_string(tcp.Port()));
        // The helpdesk action asks for a user only where its way has one.
        if (u.Ask([d] { return d->EditUser->Enabled() && d->EditUser->Visible(); })) {
            into(d->EditUser, "the user field");
            u.Type("tech");
        }
        into(d->EditPassw, "the password field");
        u.Type("1234");
        u.Click(*d->ButtonDatTransOK);
        ASSERT_TRUE(
            u.WaitFor([v] { return v->ButtonTrennen->Caption() == v->TxtTrennen && v->GerStatusSeen != 0; },
                      "the device shown in the helpdesk view", std::chrono::seconds(60)));
        EXPECT_TRUE(u.Ask([v, d] { return v->Showing() && !Shows(*d); }));
        Shot(u, "helpdesk-view-connected");

        // The helpdesk tree: the virtual lines' node shows their page, the module's node its
        // lines again.
        ASSERT_TRUE(u.WaitFor([v] { return v->VirtNodeAdded != 0; }, "the virtual lines' node"));
        const std::string virtualNode = u.Ask([this] { return form->TreeNodeText[hdpage::kKindVirtual]; });
        const auto [vx, vy] =
            u.Ask([this, &virtualNode] { return NodePoint(*form->TreeViewHlpdsk, virtualNode); });
        ASSERT_GE(vx, 0);
        u.ClickAt(vx, vy);
        ASSERT_TRUE(
            u.WaitFor([v] { return v->TreeNodeKind == hdpage::kKindVirtual && v->ButtonVirt1->Showing(); },
                      "the virtual lines' page"));
        EXPECT_EQ(u.Ask([v] { return v->LineLed[0]->ImageIndexShown(); }), 3) << "virtual line 1 triggered";
        Shot(u, "helpdesk-virtual-lines");
        const std::string moduleNode = u.Ask([this] { return form->TreeViewHlpdsk->Items()[2]->Text(); });
        const auto [mx, my] =
            u.Ask([this, &moduleNode] { return NodePoint(*form->TreeViewHlpdsk, moduleNode); });
        ASSERT_GE(mx, 0);
        u.ClickAt(mx, my);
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
        const QPoint second = u.Ask([w] {
            QWidget* list = vclqt::WidgetOf(*w->ListBoxNrAdr);
            return list->mapToGlobal(
                QPoint(20, w->ListBoxNrAdr->ItemHeight() + w->ListBoxNrAdr->ItemHeight() / 2));
        });
        u.ClickAt(second.x(), second.y());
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
        u.Click(*u.Ask([] { return ClockDialog()->ButtonClockSend; }));
        EXPECT_TRUE(u.WaitFor([&] { return device.Clock().has_value(); }, "the device's clock set"));

        // The service-centre call of the menu, cancelled with Escape: nothing is called.
        TMenuItem* callItem = u.Ask([this] { return form->MenuServiceCenterHilfeholen; });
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

        // Disconnect: the view shows the reconnect caption and the session ends.
        u.Click(*v->ButtonTrennen);
        EXPECT_TRUE(
            u.WaitFor([d] { return d->CfgClass == nullptr; }, "the session ended", std::chrono::seconds(60)));
        EXPECT_TRUE(u.Ask(
            [v] { return v->ButtonTrennen->Caption() == v->TxtVerb && !v->ButtonClockSet->Enabled(); }));
        Shot(u, "helpdesk-view-disconnected");
    });
}

} // namespace xreal
