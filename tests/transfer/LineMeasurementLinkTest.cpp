// The level measurement of a fire-panel line end to end against the simulated device over TCP:
// the measuring module's line page, its parameters' measure button, the measurement dialog's
// start, the transfer dialog that opens for it and connects, the device's acknowledgement and
// report, the result shown, a second measurement over the same connection, the take-over into
// the parameters and the record. Then a device that does not answer, and reports that answer no
// request of the line shown.
#include "NewConfigurationFixture.h"

#include "TcpAttachment.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "support/ModalScript.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameJezLiBmaPara.h"
#include "ui/lines/FrameJezMessung.h"
#include "ui/lines/FrameLinie.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/ProgressBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace transfertest {
namespace {

class LineMeasurementLink : public NewConfigurationTest {
protected:
    void SetUp() override {
        NewConfiguration(0);
        form->Ctx().JEZEinMessButtonAktiv = 1;
        form->Ctx().BMARuheFkt = 1; // thresholds: both levels are measured
        TCfgData& d = form->Doc().CfgData;
        d.Modul[1].Typ = 5; // a measuring module in slot 1
        rtl::ToRecordText(d.ZielNsl[0].Name, "Centre");
        form->GlobalFkt->BuildTreeView();
        // The measuring module's page, from the tree.
        TTreeView& tree = *form->TreeView;
        for (int i = 0; i < tree.Items().Count() && page == nullptr; ++i) {
            tree.UserSelect(tree.Items().Item(i));
            auto* p = dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
            if (p != nullptr && p->NodeKind() == 39 && p->AdvGroupBox1->Visible()) page = p;
        }
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->Module(), 1);
        // A fire-panel line that reports to the centre.
        page->EditCodeAusg[0]->UserSetText("10");
        page->CBoxNSLL[0][0]->UserSelect(1);
        page->CBoxLiFkt[0]->UserSelect(1);
        para = static_cast<TLinieSecFktRows*>(page->SubPages())->BmaPara();
        ASSERT_NE(para, nullptr);
        ASSERT_TRUE(para->Visible());
        para->CoBoxWiderstand->UserSelect(0); // 10k: thresholds up to 30
    }
    std::string Mess(const char* key) { return form->Ctx().Text("LinieJEZMessPara", key); }
    /// The measure button's dialog with `step` run on its page; left by its Back.
    void Measure(std::function<void(TFrameJEZ_Messung&)> step) {
        script.Then<TFormNeutral>([step](TFormNeutral& d) {
            auto* m = dynamic_cast<TFrameJEZ_Messung*>(d.FrameMessung);
            ASSERT_NE(m, nullptr);
            step(*m);
            d.ButtonBack->UserClick();
        });
        para->ButtonMess->UserClick();
        EXPECT_EQ(script.Runs(), 1);
    }
    /// The start button, Yes to its question; without a connection the transfer dialog opens
    /// for the measurement and the user connects it to `port`.
    void Start(TFrameJEZ_Messung& m, TButton* button, std::uint16_t port) {
        dialogs.ExpectBox(Mess(button == m.ButtonRuheSpg ? "MsgTxtRuhe" : "MsgTxtAlarm"), rtl::IDYES);
        const bool connected = form->FormDatTransfer != nullptr && form->FormDatTransfer->CfgClass != nullptr;
        button->UserClick();
        if (connected) return;
        ASSERT_NE(form->FormDatTransfer, nullptr);
        TFormDatTransfer& t = *form->FormDatTransfer;
        EXPECT_TRUE(t.Visible());
        EXPECT_EQ(t.LAllgAktionTxt->Caption(), Text("FormDatTrans", "MsgJEZMessung"));
        EXPECT_FALSE(form->Enabled());
        ChooseTcp(t, port);
        t.EditPassw->SetText("");
        t.EditPassw->UserType("1234");
        t.ButtonDatTransOK->UserClick();
    }
    bool Shown(TFrameJEZ_Messung& m) {
        return RunUntilVirtual([&] { return m.PanelErg->Visible() && !m.TimerJEZ->Enabled(); });
    }
    static int Lines(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }

    TFrame_Linie* page = nullptr;
    TFrameJEZ_Line_BMA_Para* para = nullptr;
    testing_support::ModalScript script;
};

TEST_F(LineMeasurementLink, AskReceiveShowAndTakeOver) {
    sim::SimSettings s;
    s.helpdesk.measResult = {12, 8, 255, 1};      // quiescent 12.5, pulse
    s.helpdesk.measAlarmResult = {22, 0, 1, 255}; // alarm 22.0, 3k3
    sim::SimDevice device(s);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    Measure([&](TFrameJEZ_Messung& m) {
        Start(m, m.ButtonRuheSpg, tcp.Port());
        ASSERT_TRUE(Shown(m));
        const std::string rest = m.LabelRuheSpg->Caption() + ": ";
        EXPECT_EQ(m.LabelPegelRuhe->Caption(), rest + "12.5 V");
        EXPECT_EQ(m.LabelPegelRuhe1->Caption(), rest + "11 V");
        EXPECT_EQ(m.LabelPulse->Caption(),
                  Mess("StrLabelPulsePol") + ": " + Mess("StrPuls3") + "  " + Mess("StrPuls2"));
        EXPECT_FALSE(form->FormDatTransfer->Visible()) << "the acknowledgement hides the transfer dialog";

        // The connection stands: the alarm measurement goes over it.
        Start(m, m.ButtonAlarmSpg, tcp.Port());
        ASSERT_TRUE(Shown(m));
        const std::string alarm = m.LabelAlarmSpg->Caption() + ": ";
        EXPECT_EQ(m.LabelPegelAlarm->Caption(), alarm + "22.0 V");
        EXPECT_EQ(m.LabelPegelAlarm1->Caption(), alarm + "19 V");
        EXPECT_EQ(m.LabelWiderSt->Caption(),
                  Mess("StrLabelWiderst") + ": " + Text("LinieBMAPara", "WiderStandWert2"));

        dialogs.ExpectBox(Mess("MsgTxtDatenGespeichert"));
        m.ButtonBack->UserClick();
    });
    EXPECT_TRUE(dialogs.AllUsed());
    // Leaving the dialog ends the measurement connection.
    EXPECT_EQ(form->FormDatTransfer, nullptr);
    EXPECT_EQ(form->MeasurementOpen, 0);
    const std::vector<std::string> t = device.Transcript();
    EXPECT_EQ(Lines(t, "helpdesk: measure module 1 quiescent"), 1);
    EXPECT_EQ(Lines(t, "helpdesk: measure module 1 alarm"), 1);
    EXPECT_NE(Log().find("RuhePegel:12"), std::string::npos);
    EXPECT_NE(Log().find("AlarmPegel:22"), std::string::npos);

    // The recommendation reaches the record with the page's store.
    EXPECT_EQ(para->EditWertRuhe->Text(), "11");
    EXPECT_EQ(para->EditWertAlarm->Text(), "19");
    page->LoadStore(1);
    ASSERT_EQ(form->Doc().StoreError, 0);
    const TCfgLinie& l = form->Doc().CfgData.Linie[page->FirstLine()];
    EXPECT_EQ(std::uint32_t{l.WertRuhe}, 11u);
    EXPECT_EQ(std::uint32_t{l.WertAlarm}, 19u);
    EXPECT_EQ(std::uint32_t{l.Widerstand}, 3u);
    EXPECT_EQ(std::uint32_t{l.Puls}, 1u);
    EXPECT_EQ(std::uint32_t{l.Pol}, 0u);
}

// The device takes the request and never reports: two minutes later the time-out message, and
// the buttons are back.
TEST_F(LineMeasurementLink, ADeviceThatDoesNotAnswerTimesOut) {
    sim::SimSettings s;
    s.helpdesk.measAnswers = false;
    sim::SimDevice device(s);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    Measure([&](TFrameJEZ_Messung& m) {
        Start(m, m.ButtonAlarmSpg, tcp.Port());
        ASSERT_TRUE(RunUntilVirtual([&] { return m.ProgressJEZ->Visible(); }));
        dialogs.ExpectBox(Mess("MsgTxtMeßError"));
        ASSERT_TRUE(RunUntilVirtual([&] { return !m.TimerJEZ->Enabled(); }, std::chrono::seconds(130)));
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_FALSE(m.PanelErg->Visible());
        EXPECT_TRUE(m.ButtonAlarmSpg->Enabled());
        EXPECT_EQ(m.Measurement().Status, 0u);
    });
}

// Reports that answer no request of the line shown change nothing: one the device sends before
// it takes the request, and one that comes only after the page gave the request up.
TEST_F(LineMeasurementLink, AReportForNoRequestOfTheLineShownIsNotTaken) {
    sim::SimSettings s;
    s.helpdesk.measStrayReport = {3, 3, 1, 2};
    s.helpdesk.measAlarmResult = {22, 0, 0, 255};
    sim::SimDevice device(s);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    Measure([&](TFrameJEZ_Messung& m) {
        Start(m, m.ButtonAlarmSpg, tcp.Port());
        ASSERT_TRUE(Shown(m));
        EXPECT_EQ(m.LabelPegelAlarm->Caption(), m.LabelAlarmSpg->Caption() + ": 22.0 V");
        EXPECT_EQ(m.Measurement().Flags, 0u) << "the stray report's flags were not taken";
        EXPECT_EQ(m.Measurement().Widerstand, 0u);
    });
    EXPECT_NE(Log().find("HD_JEZ_MESS_RES not taken"), std::string::npos);

    // A report that comes after the time-out.
    sim::SimSettings late;
    late.helpdesk.measDelayMs = 125000;
    late.helpdesk.measAlarmResult = {9, 0, 0, 255};
    sim::SimDevice slow(late);
    sim::TcpAttachment slowTcp(slow);
    ASSERT_TRUE(slowTcp.Listen());
    script.Then<TFormNeutral>([&](TFormNeutral& d) {
        auto& m = dynamic_cast<TFrameJEZ_Messung&>(*d.FrameMessung);
        Start(m, m.ButtonAlarmSpg, slowTcp.Port());
        dialogs.ExpectBox(Mess("MsgTxtMeßError"));
        // The page gives up after two minutes; the report comes five seconds later.
        ASSERT_TRUE(RunUntilVirtual([&] { return Count(Log(), "HD_JEZ_MESS_RES not taken") >= 2; },
                                    std::chrono::seconds(200)));
        loop.Advance(2000);
        EXPECT_FALSE(m.PanelErg->Visible());
        EXPECT_EQ(m.Measurement().AlarmPegel, 0u);
        d.ButtonBack->UserClick();
    });
    para->ButtonMess->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
}

} // namespace
} // namespace transfertest
