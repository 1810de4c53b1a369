// The acknowledge-port page: the acknowledge port's settings and the device's summary fault
// port through their controls, into the record and back through an image; the corrections of
// the times, the unit of the switching time, the layout by the options and the read-only view.
#include "PortsFixture.h"

#include "support/Golden.h"
#include "ui/ports/FrameSumStoerP.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/StyledControls.h"

namespace {

using portstest::Bytes;
using portstest::PortsTest;
using portstest::W;

class AckPage : public PortsTest {};

TEST_F(AckPage, SettingsAndSummarySourcesReachTheRecordAndComeBackThroughAnImage) {
    K().OptNakPort = 1;
    D().SchnittstAllg.NetzTyp = 1;
    D().WegISDN.Protokoll = 1; // the first path in use
    TFrame_Port& page = OpenAck();
    ASSERT_NE(page.FrameSum, nullptr);
    TFrameSumStoerP& sum = *page.FrameSum;
    page.ComboBoxQuittPortFkt->UserSelect(1);
    page.EditPQuittSchaltz->UserSetText("30");
    page.EditZeitBisStoe->UserSetText("600");
    page.ChBoxPQuittRuhe->UserClick();
    page.ButtonSekMin->UserClick();
    sum.ChBoxWeg1->UserClick();
    sum.EditSumDelayWay1->UserSetText("45");
    sum.ChBoxNetz->UserClick();
    sum.EditSumDelayNetz->UserSetText("120");
    sum.ChBoxSabo->UserClick();
    ASSERT_TRUE(Store());
    const TCfgPortAllg& a = D().PortAllg;
    EXPECT_EQ(W(a.QuittPortFkt), 1u);
    EXPECT_EQ(W(a.PQuittSchaltz), 30u);
    EXPECT_EQ(W(a.ZeitBisStoe), 600u);
    EXPECT_EQ(W(a.PQuittRuhe), 1u);
    EXPECT_EQ(W(a.SekMin), 1u);
    const TCfgSumStoerPort& s = D().SumStoerPort;
    EXPECT_EQ(W(s.Weg1), 1u);
    EXPECT_EQ(W(s.DelayWay1), 45u);
    EXPECT_EQ(W(s.Netz), 1u);
    EXPECT_EQ(W(s.DelayNetz), 120u);
    EXPECT_EQ(W(s.Sabo), 1u);
    EXPECT_EQ(W(s.Batt), 0u);
    harness.Close();

    const auto allg = Bytes(D().PortAllg);
    const auto sources = Bytes(D().SumStoerPort);
    SaveAndOpenImage();
    EXPECT_EQ(Bytes(D().PortAllg), allg);
    EXPECT_EQ(Bytes(D().SumStoerPort), sources);
    TFrame_Port& again = OpenAck();
    EXPECT_EQ(again.ComboBoxQuittPortFkt->ItemIndex(), 1);
    EXPECT_EQ(again.EditPQuittSchaltz->Text(), "30");
    EXPECT_EQ(again.EditZeitBisStoe->Text(), "600");
    EXPECT_TRUE(again.FrameSum->ChBoxWeg1->Checked());
    EXPECT_EQ(again.FrameSum->EditSumDelayNetz->Text(), "120");
}

TEST_F(AckPage, TimesAreCorrectedAsTheyAreTyped) {
    K().OptNakPort = 1;
    TFrame_Port& page = OpenAck();
    // A fresh record's 0 shows and stores as 1.
    EXPECT_EQ(page.EditPQuittSchaltz->Text(), "1");
    page.EditZeitBisStoe->UserSetText("");
    EXPECT_EQ(page.EditZeitBisStoe->Text(), "0");
    page.EditPQuittSchaltz->UserSetText("0");
    EXPECT_EQ(page.EditPQuittSchaltz->Text(), "1");
    EXPECT_EQ(page.EditPQuittSchaltz->MaxLength, 3);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().PortAllg.PQuittSchaltz), 1u);
    harness.Close();
    // Variant 3 takes four digits, at most 1023: the image holds ten bits of the time.
    D().Geraet.DevSubTyp = 3;
    TFrame_Port& v3 = OpenAck();
    EXPECT_EQ(v3.EditPQuittSchaltz->MaxLength, 4);
    v3.EditPQuittSchaltz->UserSetText("5000");
    EXPECT_EQ(v3.EditPQuittSchaltz->Text(), "1023");
    // A summary delay emptied is 0; one beyond the range loaded into the shown page is 65535.
    v3.FrameSum->EditSumDelayBatt->UserSetText("");
    EXPECT_EQ(v3.FrameSum->EditSumDelayBatt->Text(), "0");
    D().SumStoerPort.DelayKey = 70000;
    v3.FillPage();
    EXPECT_EQ(v3.FrameSum->EditKey->Text(), "65535");
    v3.FrameSum->EditSumDelayWay2->UserSetText("7");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SumStoerPort.DelayKey), 65535u);
}

// Without the acknowledge-port timing option only the picture and the function show; the
// hidden timing words are written back as they were.
// The longest time the page takes is the longest the image keeps: typed on variant 3 it comes
// back from a save and an open; a longer one from an older record shows and stores corrected.
TEST_F(AckPage, TheLongestSwitchingTimeSurvivesAnImage) {
    K().OptNakPort = 1;
    D().Geraet.DevSubTyp = 3;
    {
        TFrame_Port& page = OpenAck();
        page.EditPQuittSchaltz->UserSetText("1024");
        EXPECT_EQ(page.EditPQuittSchaltz->Text(), "1023");
        ASSERT_TRUE(Store());
        harness.Close();
    }
    SaveAndOpenImage();
    EXPECT_EQ(W(D().PortAllg.PQuittSchaltz), 1023u);
    D().PortAllg.PQuittSchaltz = 3000;
    TFrame_Port& page = OpenAck();
    EXPECT_EQ(page.EditPQuittSchaltz->Text(), "1023");
    page.EditZeitBisStoe->UserSetText("5");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().PortAllg.PQuittSchaltz), 1023u);
}

TEST_F(AckPage, TheTimingOptionShowsTheTimesAndHiddenOnesKeepTheirWords) {
    D().PortAllg.PQuittSchaltz = 77;
    D().PortAllg.ZeitBisStoe = 300;
    D().PortAllg.SekMin = 1;
    TFrame_Port& page = OpenAck();
    EXPECT_EQ(page.GroupBoxPQuitt->Height(), 165);
    EXPECT_FALSE(page.EditPQuittSchaltz->Visible());
    page.ComboBoxQuittPortFkt->UserSelect(1);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().PortAllg.PQuittSchaltz), 77u);
    EXPECT_EQ(W(D().PortAllg.ZeitBisStoe), 300u);
    EXPECT_EQ(W(D().PortAllg.SekMin), 1u);
    harness.Close();
    K().OptNakPort = 1;
    EXPECT_EQ(OpenAck().GroupBoxPQuitt->Height(), 220);
}

// The shipped texts of minutes and seconds missing: both read "**", and still the unit stored is
// the one the record had or the user chose.
class AckPageEqualUnitTexts : public PortsTest {
protected:
    AckPageEqualUnitTexts() : PortsTest("[Routine]\nLabel2WayMin=**\nLabel2WaySek=**\n") {}
};

TEST_F(AckPageEqualUnitTexts, TheUnitFollowsTheRecordNotTheCaption) {
    K().OptNakPort = 1;
    for (std::uint32_t unit : {0u, 1u}) {
        SCOPED_TRACE(unit);
        D().PortAllg.SekMin = unit;
        TFrame_Port& page = OpenAck();
        EXPECT_EQ(page.ButtonSekMin->Caption(), "**");
        page.EditZeitBisStoe->UserSetText("12");
        ASSERT_TRUE(Store());
        EXPECT_EQ(W(D().PortAllg.SekMin), unit);
        page.ButtonSekMin->UserClick();
        ASSERT_TRUE(Store());
        EXPECT_EQ(W(D().PortAllg.SekMin), 1u - unit);
        harness.Close();
    }
}

TEST_F(AckPage, AReadOnlyViewIsFilledDisabledAndStoresNothing) {
    K().ViewOnly = 1;
    D().PortAllg.ZeitBisStoe = 240;
    TFrame_Port& page = OpenAck();
    EXPECT_FALSE(page.AdvGroupBox1->Enabled());
    EXPECT_EQ(page.EditZeitBisStoe->Text(), "240");
    page.EditZeitBisStoe->SetText("5");
    const auto before = Bytes(D());
    page.LoadStore(1);
    EXPECT_EQ(Bytes(D()), before);
    harness.Close();
    // Another read-only mark leaves the page enabled, and still it stores nothing.
    K().ViewOnly = 2;
    TFrame_Port& other = OpenAck();
    EXPECT_TRUE(other.AdvGroupBox1->Enabled());
    other.EditZeitBisStoe->UserSetText("5");
    other.LoadStore(1);
    EXPECT_EQ(Bytes(D()), before);
}

// Paths not in use disable their sources but keep their values; device type 6 hides the second
// path's rows and writes their words back as they were.
TEST_F(AckPage, SourcesFollowTheDeviceTypeAndKeepTheirValues) {
    D().Geraet.DevTyp = 6;
    D().WegPSTN.Aktiv = 0;
    D().SumStoerPort.Weg1 = 1;
    D().SumStoerPort.Weg2 = 1;
    D().SumStoerPort.DelayWay2 = 33;
    D().SchnittstAllg.NetzTyp = 0;
    D().SumStoerPort.Batt = 1;
    TFrame_Port& page = OpenAck();
    TFrameSumStoerP& sum = *page.FrameSum;
    EXPECT_FALSE(sum.ChBoxWeg1->Enabled());
    EXPECT_TRUE(sum.ChBoxWeg1->Checked());
    EXPECT_FALSE(sum.ChBoxWeg2->Visible());
    EXPECT_FALSE(sum.ChBoxBatt->Enabled());
    EXPECT_TRUE(sum.ChBoxBatt->Checked());
    sum.ChBoxTfr->UserClick();
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SumStoerPort.Weg1), 1u);
    EXPECT_EQ(W(D().SumStoerPort.Weg2), 1u);
    EXPECT_EQ(W(D().SumStoerPort.DelayWay2), 33u);
    EXPECT_EQ(W(D().SumStoerPort.Batt), 1u);
    EXPECT_EQ(W(D().SumStoerPort.Tfr), 1u);
}

TEST_F(AckPage, GoldenControlTree) {
    K().OptNakPort = 1;
    OpenAck();
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "AckPortPage", harness.Dump());
}

} // namespace
