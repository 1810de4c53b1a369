// The line level measurement through its dialog: opened only by the fire-panel parameters'
// measure button, the question before each start, the request the window gets, the countdown
// while the device measures, the time-out, the result lines and the take-over into the
// parameters. The device's side is the transfer tests' (the simulated device over TCP); here the
// measurement's acknowledgement and report come as the window's engine host hands them on.
#include "LinePageFixture.h"

#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "support/ModalScript.h"
#include "ui/kit/ControlTree.h"
#include "ui/kit/FormNeutral.h"
#include "ui/lines/FrameJezLiBmaPara.h"
#include "ui/lines/FrameJezMessung.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/ProgressBar.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;
using Report = std::vector<std::uint8_t>;

constexpr int kMessSlot = 3;

class LineMeasurement : public LinePage {
protected:
    LineMeasurement() {
        harness.Ctx().JEZEinMessButtonAktiv = 1;
        D().Modul[kMessSlot].Typ = 5;
        harness.Gf().ComposePageTree();
        const int first = First(kMessSlot);
        D().LinieNsl[first].Code = 0x10;
        D().LinieNsl[first].Ziel[0] = 1;
        D().Linie[first].ModulFkt = 1;
        D().Linie[first].Option1 = 1;
    }
    TFrameJEZ_Line_BMA_Para& Para() {
        LinieP& page = Open(39, kMessSlot);
        return *static_cast<TLinieSecFktRows*>(page.SubPages())->BmaPara();
    }
    std::string Mess(const char* key) { return harness.Ctx().Text("LinieJEZMessPara", key); }
    /// The measure button's dialog, `step` run on its page while it is open; closed by its Back.
    void Measure(TFrameJEZ_Line_BMA_Para& para, std::function<void(TFrameJEZ_Messung&)> step) {
        script.Then<TFormNeutral>([step](TFormNeutral& d) {
            auto* page = dynamic_cast<TFrameJEZ_Messung*>(d.FrameMessung);
            ASSERT_NE(page, nullptr);
            step(*page);
            d.ButtonBack->UserClick();
        });
        para.ButtonMess->UserClick();
    }
    /// The device took the request and answers with `report` (none: it does not answer).
    void Device(TFrameJEZ_Messung& page, std::uint32_t kind, const Report& report = {}) {
        linemess::TMeasurement& m = page.Measurement();
        ASSERT_TRUE(m.Acknowledged(kind));
        loop.Advance(3000);
        std::string log;
        if (!report.empty()) {
            ASSERT_TRUE(m.Take(report.data(), report.size(), log));
        }
        loop.Advance(1000);
    }
    void Start(TFrameJEZ_Messung& page, TButton* button, int answer = rtl::IDYES) {
        dialogs.ExpectBox(Mess(button == page.ButtonRuheSpg ? "MsgTxtRuhe" : "MsgTxtAlarm"), answer);
        button->UserClick();
    }
    testing_support::ModalScript script;
};

// The button opens the dialog with the page on a cleared measurement, tells the window while
// it is open; an alarm measurement asked for: the window gets kind 29, the countdown runs while
// the device measures, the result shows in both columns, the take-over writes the parameters.
TEST_F(LineMeasurement, AskReceiveShowTakeOver) {
    TFrameJEZ_Line_BMA_Para& para = Para();
    para.Measurement().Status = 3; // an old result
    Measure(para, [&](TFrameJEZ_Messung& page) {
        EXPECT_TRUE(harness.MeasurementOpen());
        EXPECT_EQ(page.Measurement().Status, 0u) << "cleared before the dialog opened";
        EXPECT_EQ(&page.Measurement(), &para.Measurement());
        EXPECT_FALSE(page.ButtonRuheSpg->Visible()) << "voltage mode measures the alarm level only";
        EXPECT_TRUE(page.LabelNoMessung->Visible());
        Start(page, page.ButtonAlarmSpg);
        EXPECT_EQ(harness.MeasurementRequests(), std::vector<int>{29});
        EXPECT_EQ(page.Measurement().AskedLine(), para.LineIndex);
        EXPECT_EQ(page.Measurement().AskedModule(), kMessSlot);
        page.Measurement().Acknowledged(linemess::Alarm);
        loop.Advance(1000);
        EXPECT_TRUE(page.ProgressJEZ->Visible());
        EXPECT_FALSE(page.ButtonAlarmSpg->Enabled());
        loop.Advance(4000);
        EXPECT_EQ(page.LabelSek->Caption(), "115 s left");
        std::string log;
        const Report report{10, 22, 8, 0, 255};
        ASSERT_TRUE(page.Measurement().Take(report.data(), report.size(), log));
        loop.Advance(1000);
        EXPECT_TRUE(page.PanelErg->Visible());
        EXPECT_FALSE(page.ProgressJEZ->Visible());
        EXPECT_TRUE(page.ButtonAlarmSpg->Enabled());
        const std::string alarm = page.LabelAlarmSpg->Caption() + ": ";
        EXPECT_EQ(page.LabelPegelAlarm->Caption(), alarm + "22.5 V");
        EXPECT_EQ(page.LabelPegelAlarm1->Caption(), alarm + "19 V");
        EXPECT_EQ(page.LabelWiderSt->Caption(),
                  Mess("StrLabelWiderst") + ": " + harness.Ctx().Text("LinieBMAPara", "WiderStandWert1"));
        EXPECT_FALSE(page.LabelPegelRuhe->Visible());
        dialogs.ExpectBox(Mess("MsgTxtDatenGespeichert"));
        page.ButtonBack->UserClick();
        EXPECT_FALSE(page.ButtonBack->Enabled());
    });
    EXPECT_FALSE(harness.MeasurementOpen());
    EXPECT_FALSE(para.Measurement().Outstanding());
    EXPECT_TRUE(dialogs.AllUsed());
    // The resistor the device found ("none" of the 12 V list) waits in the parameters for the
    // store (the alarm value is the voltage in this mode).
    EXPECT_EQ(para.CoBoxWiderstand->ItemIndex(), 1);
}

// Threshold mode: the quiescent measurement and its lines; a reversed polarity.
TEST_F(LineMeasurement, QuiescentResultLines) {
    harness.Ctx().BMARuheFkt = 1;
    struct Case {
        Report report;
        const char* measured; // after the label's ": ", or the whole caption for "StrPulsTxtNeg"
        const char* recommendedKey;
        const char* recommended;
        const char* pulse;
    };
    const Case cases[] = {
        {{10, 12, 8, 0, 0}, "12.5 V", "StrLabelPegelRuhe", "11", "StrPuls3 StrPuls1"},
        {{10, 1, 4, 0, 1}, "1.3 V", "StrLabelPegelRuheMin", "0", "StrPuls3 StrPuls2"},
        {{10, 12, 8, 0, 2}, nullptr, "StrLabelPegelRuhe", "1", "StrPuls4 StrPuls1"},
        {{10, 255, 8, 0, 0}, "", nullptr, nullptr, "StrPuls3 StrPuls1"},
    };
    TFrameJEZ_Line_BMA_Para& para = Para();
    for (const Case& c : cases) {
        Measure(para, [&](TFrameJEZ_Messung& page) {
            Start(page, page.ButtonRuheSpg);
            EXPECT_EQ(harness.MeasurementRequests().back(), 28);
            Device(page, linemess::Ruhe, c.report);
            const std::string head = page.LabelRuheSpg->Caption() + ": ";
            if (c.recommendedKey == nullptr) {
                EXPECT_EQ(page.LabelPegelRuhe->Caption(), head + Mess("StrLabelNotOk"));
                EXPECT_EQ(page.LabelPegelRuhe1->Caption(), head + Mess("StrLabelNotOk"));
            } else {
                EXPECT_EQ(page.LabelPegelRuhe->Caption(),
                          c.measured != nullptr ? head + c.measured : Mess("StrPulsTxtNeg"));
                std::string rec = Mess(c.recommendedKey);
                rec.replace(rec.find("%1"), 2, c.recommended);
                EXPECT_EQ(page.LabelPegelRuhe1->Caption(), head + rec);
            }
            const std::string pulse(c.pulse);
            EXPECT_EQ(page.LabelPulse->Caption(), Mess("StrLabelPulsePol") + ": " +
                                                      Mess(pulse.substr(0, 8).c_str()) + "  " +
                                                      Mess(pulse.substr(9).c_str()));
            EXPECT_TRUE(page.LabelPulse1->Visible());
            // Only a quiescent reading: the resistor is the cleared 0, "none".
            EXPECT_EQ(page.LabelWiderSt->Caption(),
                      Mess("StrLabelWiderst") + ": " + harness.Ctx().Text("LinieBMAPara", "WiderStandWert1"));
        });
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

// The device took the request but sends no result: after 120 seconds the time-out message, the
// buttons back, and a report that comes late is not taken for the next measurement.
TEST_F(LineMeasurement, NoResultWithinTwoMinutesTimesOut) {
    TFrameJEZ_Line_BMA_Para& para = Para();
    Measure(para, [&](TFrameJEZ_Messung& page) {
        Start(page, page.ButtonAlarmSpg);
        page.Measurement().Acknowledged(linemess::Alarm);
        loop.Advance(119000);
        EXPECT_TRUE(page.ProgressJEZ->Visible());
        dialogs.ExpectBox(Mess("MsgTxtMeßError"));
        loop.Advance(1000);
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_FALSE(page.ProgressJEZ->Visible());
        EXPECT_TRUE(page.ButtonAlarmSpg->Enabled());
        EXPECT_EQ(page.Measurement().Status, 0u);
        std::string log;
        const Report late{10, 22, 8, 0, 255};
        EXPECT_FALSE(page.Measurement().Take(late.data(), late.size(), log));
        // No acknowledgement at all: the page waits without a countdown.
        Start(page, page.ButtonAlarmSpg);
        loop.Advance(300000);
        EXPECT_FALSE(page.ProgressJEZ->Visible());
        EXPECT_FALSE(page.PanelErg->Visible());
    });
    EXPECT_TRUE(dialogs.AllUsed());
}

// No to the question starts nothing; a later Yes does.
TEST_F(LineMeasurement, NoToTheQuestionStartsNothing) {
    TFrameJEZ_Line_BMA_Para& para = Para();
    Measure(para, [&](TFrameJEZ_Messung& page) {
        Start(page, page.ButtonAlarmSpg, rtl::IDNO);
        EXPECT_TRUE(harness.MeasurementRequests().empty());
        EXPECT_FALSE(page.Measurement().Outstanding());
        loop.Advance(5000);
        Start(page, page.ButtonAlarmSpg);
        EXPECT_EQ(harness.MeasurementRequests(), std::vector<int>{29});
    });
    // A refused store keeps the button from opening the dialog.
    harness.Doc().StoreError = 1;
    para.ButtonMess->UserClick();
    EXPECT_EQ(script.Runs(), 1);
    harness.Doc().StoreError = 0;
}

TEST_F(LineMeasurement, GoldenControlTrees) {
    harness.Ctx().BMARuheFkt = 1;
    TFrameJEZ_Line_BMA_Para& para = Para();
    kittest::ExpectGolden("LinieBmaPara", harness.Dump());
    Measure(para, [&](TFrameJEZ_Messung& page) {
        kittest::ExpectGolden("JezMessung", kit::DumpControlTree(page));
    });
}

} // namespace
