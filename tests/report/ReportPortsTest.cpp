// The ports block's first group: the summary fault port's sources and the acknowledge port.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"

namespace reporttest {
namespace {

class ReportPorts : public ReportTest {
protected:
    void SetUp() override {
        texts.Merge(
            "[Report]\nStrJa=ja\n[FrameSystem]\nGroupBoxPSumm=Sum\nLabelQuittPortFkt=Ack port\n"
            "ChBoxWeg1=Path A\nChBoxWeg2=Path B\nChBoxWeg1u2=Both\nChBoxNetz=Mains\nChBoxBatt=Battery\n"
            "ChBoxS1=S1\nChBoxGMAS1=Panel S1\nChBoxLan2=LAN2\nChBoxKey=Key\nChBoxKozDAll=Kozd\n"
            "ChBoxS1Dev=S1dev\nCBoxZielRNrTest=RNr\nChBoxTfr=Tfr\nChBoxSumLiStör=SumLi\n"
            "ChBoxSumRuhe=SumRuhe\nLabelPSumDelay=Delay\nQuittPNegativ=negative\nQuittPPositiv=positive\n"
            "LabelSchaltzeit=Switch\nLabelZeitBisStoe=ToFault\n");
    }
    static std::string V(std::string_view label, std::string_view value) { return Value(label, value, 35); }
    static std::string Src(const char* yn, int delay) { return C(yn, 8) + "Delay:" + std::to_string(delay); }
};

TEST_F(ReportPorts, SummarySourcesAndAcknowledgePort) {
    data.Geraet.DevTyp = 6; // one path: neither the second nor both
    TCfgSumStoerPort& p = data.SumStoerPort;
    p.Weg1 = 1;
    p.DelayWay1 = 60;
    p.Netz = 2; // only 1 is yes
    p.DelayNetz = 5;
    p.Tfr = 1;
    data.ZielNsl[1].Typ = 2;
    data.ZielNsl[4].Typ = 3; // one line however many destinations test their numbers
    p.DelayZielRNrTest = 7;
    const Lines tail{V("Tfr", "ja"), V("SumLi", C("no", 8)), V("SumRuhe", C("no", 8)), "", ""};
    Lines want{Heading("Sum/Ack port"),    V("Sum", ""),
               V("Path A", Src("ja", 60)), V("Mains", Src("no", 5)),
               V("Battery", Src("no", 0)), V("S1", Src("no", 0)),
               V("Kozd", Src("no", 0)),    V("S1dev", Src("no", 0)),
               V("RNr", Src("no", 7))};
    want.insert(want.end(), tail.begin(), tail.end());
    want.insert(want.end(), {V("Ack port", "negative"), End(), ""});
    EXPECT_EQ(Block("Sum/Ack port"), want);

    // Two paths, the key input of IP type 2, the panel interface's S1 label, the acknowledge
    // port's times.
    data.Geraet.DevTyp = 2;
    data.Geraet.DevSubTyp = 2;
    data.SchnittstPort[3] = {};
    data.SchnittstPort[3].Funktion = 4;
    data.SchnittstPort[3].Aktiv = 1;
    kunde.OptNakPort = 1;
    data.PortAllg.QuittPortFkt = 1;
    data.PortAllg.PQuittSchaltz = 12;
    data.PortAllg.ZeitBisStoe = 30;
    const Lines two = Block("Sum/Ack port");
    ASSERT_GE(two.size(), 8u);
    EXPECT_EQ(Lines(two.begin() + 3, two.begin() + 8),
              (Lines{V("Path B", Src("no", 0)), V("Both", Src("no", 0)), V("Mains", Src("no", 5)),
                     V("Battery", Src("no", 0)), V("Panel S1", Src("no", 0))}));
    EXPECT_EQ(two[8], V("Key", Src("no", 0)));
    EXPECT_EQ(Lines(two.end() - 5, two.end()),
              (Lines{V("Ack port", "positive"), V("Switch", "12"), V("ToFault", "30"), End(), ""}));
}

TEST_F(ReportPorts, WithTheAlarmBoxOnlyThePathAndTheSecondLan) {
    alarmBox = true;
    data.Geraet.DevTyp = 9;
    data.Geraet.DevSubTyp = 4; // the second LAN
    const Lines all = Report();
    const auto at = std::find(all.begin(), all.end(), V("Path A", Src("no", 0)));
    ASSERT_NE(at, all.end());
    EXPECT_EQ(Lines(at, all.end()),
              (Lines{V("Path A", Src("no", 0)), V("LAN2", Src("no", 0)), "", "", End(), ""}));
    EXPECT_FALSE(Has("Sum/Ack port"));
}

} // namespace
} // namespace reporttest
