// The ports block's first group: the summary fault port's sources and the acknowledge port.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>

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

// ---- The port triggers and the output port list ----------------------------------------------------

class ReportPortList : public ReportTest {
protected:
    void SetUp() override {
        texts.Merge(
            "[Ports]\nLabelPortAll=Triggers\nLabelPoAusl=By\nLabelBgPort=Board\nLabelPorts=Outputs\n"
            "LabelFkt=Fn\nLabelBez=Name\nLabelInvers=Inv\nLabelBereich=Areas\nLabelNsl=Nsl\n"
            "LabelSms=Sms\nLabelDtmf=Dtmf\nLabelHlpdsk=Help\nLabelTime=Time\nGroupBoxPSumm=Sources\n"
            "JOQTxtNegQuitt=ToFault\nRButtonNeg=Negative\nStrVerzoegerung=Delay\nLabelAlSim=Sim\n"
            "DefautTxtStörung=Fault\nDefautTxtQuittung=Ack\nDefautTxtFernschalten=Remote\n"
            "StrPortFktDefault=Default\nStrPortFktIntern=Internal\nStrPortFktScharf=Armed\n"
            "StrPortFktSum=Sum\nStrPortFktQuitt=AckOut\nStrPortFktMdmPowerD=PowerDown\n"
            "StrPortFktSirene=Siren\nStrPortFkt_Nak=Nak\nStrPortFkt_Anruf=Call\n"
            "[FrameSystem]\nLabelPSumDelay=Delay\nChBoxWeg1=Path %1\nChBoxWeg2=Path %2\nChBoxNetz=Mains\n"
            "ChBoxS1Dev=S1dev\nChBoxLan2=LAN2\nChBoxSumLiStör=SumLi\n"
            "[MainForm]\nJQTYP_ISDN=ISDN\nJQTYP_IP=IP\nJQTYP_GSM=GSM\n[GMA2465Ziel]\n");
        data.SchnittstAllg.Uebertragung = 1; // ports numbered straight through
    }
    TCfgPort& Port(int p, const char* name, std::uint32_t function) {
        rtl::ToRecordText(data.Port[p].Bez, name);
        data.Port[p].Fkt = function;
        return data.Port[p];
    }
    static std::string No(int p) { return C((p < 9 ? "00-0" : "00-") + std::to_string(p + 1) + ":", 7); }
    static std::string Common(int p, const char* fn, const char* name, const char* inv = "no",
                              int nameWidth = 21) {
        return No(p) + C(fn, 24) + C(name, nameWidth) + C(inv, 13);
    }
    static std::string Head(int nameWidth = 21, const char* inverted = "Inv") {
        return std::string(7, ' ') + C("Fn", 24) + C("Name", nameWidth) + C(inverted, 13);
    }
    /// The list from its first heading to the end of the report.
    Lines List() const {
        const Lines all = Report();
        const auto at = std::find(all.begin(), all.end(), Heading("Outputs"));
        return Lines(at, all.end());
    }
    const std::string defaultHead =
        Head() + C("Nsl", 5) + C("Dtmf", 6) + C("Sms", 6) + C("Help", 9) + C("Time", 18);
};

TEST_F(ReportPortList, TriggersOfAPanelDestinationDevice) {
    data.Port[3].HlpDsk = 1; // its helpdesk flag alone puts a port in use
    EXPECT_FALSE(Has("Triggers")) << "group type 1";
    data.Geraet.GrpTyp = 2;
    rtl::ToRecordText(data.GmaIpZiel[1].Name, "Second panel with a long name");
    data.Port[3].Ausl = 21;
    data.Port[3].GmaLiNr = 0;
    data.Port[5].Ausl = 4;
    data.Port[5].GmaLiNr = 12;
    data.Port[5].Fkt = 9;
    data.Port[8].Nsl = 1;
    data.Port[8].Ausl = 30; // past the last panel destination
    const Lines all = Report();
    const auto at = std::find(all.begin(), all.end(), Heading("Triggers"));
    ASSERT_NE(at, all.end());
    EXPECT_EQ(Lines(at, at + 5),
              (Lines{Heading("Triggers"), "       By", C(No(3) + C("Second panel with a ", 20) + " P:0", 40),
                     C(No(5) + C("Board", 20) + " P:12", 40), C(No(8) + C("", 20) + " P:0", 40)}));
    // The output list follows directly, the trigger list has no end of its own.
    EXPECT_EQ(*(at + 5), Heading("Outputs"));
    for (TCfgPort& p : data.Port)
        p = {};
    const Lines none = Report();
    EXPECT_EQ(Lines(none.end() - 2, none.end()), (Lines{Heading("Triggers"), "       By"}));
}

TEST_F(ReportPortList, GroupsByFunction) {
    EXPECT_TRUE(List().empty()) << "no port in use: no heading, no end";
    // A port with an empty name and nothing set is not in use.
    data.Port[0].Ausl = 3;
    Port(1, "A", 1);
    Port(2, "B", 3).Bereiche[0] = 1;
    data.Port[2].Bereiche[3] = 1;
    data.Port[2].Bereiche[15] = 2; // only 1 is an area
    Port(4, "C", 1).Invers = 1;
    EXPECT_EQ(List(), (Lines{Heading("Outputs"), "", Head(), Common(1, "Internal", "A"), "",
                             Head() + C("Areas", 10), Common(2, "Armed", "B") + C("0/3/", 40), "", Head(),
                             Common(4, "Internal", "C", "yes"), End(), ""}));
    // A port without a row between two default ones: the heading and the titles again; one
    // after the last group leaves the list without an end.
    for (TCfgPort& p : data.Port)
        p = {};
    Port(0, "D1", 0);
    Port(1, "Maint", 9);
    Port(2, "D2", 0);
    Port(3, "Last", 9);
    auto row = [](int p, const char* name) {
        return Common(p, "Default", name) + C("no", 5) + C("no", 6) + C("no", 6) + C("no", 9) + C("0", 15);
    };
    EXPECT_EQ(List(), (Lines{Heading("Outputs"), defaultHead, row(0, "D1"), "", Heading("Outputs"), "",
                             defaultHead, row(2, "D2"), ""}));
}

TEST_F(ReportPortList, RowsOfEachForm) {
    data.Geraet.DevTyp = 2;
    // The device's own outputs by kind: an acknowledge output of kind 11 reports no DTMF, SMS,
    // helpdesk or time, its receiving-centre column still shows; a fault output of kind 3 shows
    // none of them, with the option of the second relay board the receiving centre again.
    TCfgPort& ack = Port(0, "Ack", 0);
    ack.ModulTyp = 11;
    ack.Nsl = 1;
    TCfgPort& fault = Port(1, "Fault", 0);
    fault.ModulTyp = 3;
    fault.Nsl = 1;
    fault.Zeit1 = 5;
    TCfgPort& remote = Port(2, "Remote", 0);
    remote.ModulTyp = 3;
    remote.AlSim = 1;
    remote.Dtmf = remote.Sms = 1;
    TCfgPort& plain = Port(3, "Plain", 0);
    plain.Dtmf = plain.HlpDsk = 1;
    plain.Zeit1 = 120;
    kunde.OptFlags = kCfgOptAlSim;
    const std::string dashes = C("--", 6) + C("--", 6);
    EXPECT_EQ(List(), (Lines{Heading("Outputs"), defaultHead,
                             Common(0, "Default", "Ack") + C("yes", 5) + dashes + C("--", 9) + C("--", 8),
                             Common(1, "Default", "Fault") + C("--", 5) + dashes + C("--", 9) + C("--", 8),
                             Common(2, "Default", "Remote") + C("no", 5) + dashes + C("no", 9) + C("--", 8),
                             "       Sim: " + C("yes", 10),
                             Common(3, "Default", "Plain") + C("no", 5) + C("yes", 6) + C("no", 6) +
                                 C("yes", 9) + C("120", 15),
                             End(), ""}));
    kunde.OptJUVRel = 1;
    EXPECT_TRUE(Has(Common(1, "Default", "Fault") + C("yes", 5) + dashes + C("no", 9) + C("--", 8)));

    for (TCfgPort& p : data.Port)
        p = {};
    // A summary fault port: a line for each source that is on, the later ones under the first's
    // source column; the S1 device line is 150 wide, the others 105.
    TCfgPort& sum = Port(0, "Sum", 6);
    sum.SumStoer.Weg1 = 1;
    sum.SumStoer.DelayWay1 = 30;
    sum.SumStoer.Netz = 3; // any word but 0 is on
    sum.SumStoer.S1Dev = 1;
    sum.SumStoer.Sabo = 1;
    sum.SumStoer.SumRuheLiSt = 1; // never listed
    Port(1, "Nothing on", 6);
    // Acknowledge polarity: negative with both times, positive without.
    TCfgPort& neg = Port(2, "Neg", 7);
    neg.Modus = 1;
    neg.Zeit1 = 3;
    neg.Zeit2 = 40;
    Port(3, "Pos", 7).Zeit2 = 40;
    // Power-down with its delay; a siren with its areas while the areas option is on.
    TCfgPort& power = Port(4, "Modem", 8);
    power.Verzoegerung = 45;
    power.Zeit1 = 2;
    TCfgPort& siren = Port(5, "Siren", 11);
    siren.Bereiche[1] = siren.Bereiche[2] = siren.Bereiche[15] = 1;
    kunde.OptBereich = 1;
    // The functions named as the port page names them.
    Port(6, "N", 12);
    Port(7, "Q", 14);
    const std::string more(65, ' ');
    EXPECT_EQ(List(), (Lines{Heading("Outputs"),
                             "",
                             Head() + C("Sources", 34) + C("Delay", 5),
                             C(Common(0, "Sum", "Sum") + C("Path ISDN", 34) + " 30", 105),
                             C(more + C("Mains", 34) + " 0", 105),
                             C(more + C("S1dev", 34) + " 0", 150),
                             C(more + C("SumLi", 34), 105),
                             "",
                             Head(21, "Negative") + C("ToFault", 15) + C("Time", 12),
                             Common(2, "AckOut", "Neg", "yes") + C("40", 15) + C("3", 12),
                             Common(3, "AckOut", "Pos") + C("--", 8) + C("--", 8),
                             "",
                             Head() + C("Help", 9) + C("Time", 18),
                             Common(4, "PowerDown", "Modem") + C("no", 9) + C("2", 15),
                             "       Delay: " + C("45", 15),
                             "",
                             Head(20) + C("Help", 9) + C("Time", 18),
                             Common(5, "Siren", "Siren", "no", 20) + C("no", 9) + C("0", 15),
                             std::string(51, ' ') + C("Areas", 10) + "1/2/15/",
                             "",
                             Head(),
                             Common(6, "Nak", "N"),
                             "",
                             Head(),
                             Common(7, "Call", "Q"),
                             End(),
                             ""}));
    // Variant 5: the first path and the second LAN name the two IP paths.
    for (TCfgPort& p : data.Port)
        p = {};
    TCfgPort& two = Port(0, "Two", 6);
    two.SumStoer.Weg1 = two.SumStoer.Lan2 = 1;
    data.Geraet.DevTyp = 9;
    data.Geraet.DevSubTyp = 5;
    const Lines list = List();
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[3], C(Common(0, "Sum", "Two") + C("Path IP1", 34) + " 0", 105));
    EXPECT_EQ(list[4], C(more + C("Path IP2", 34) + " 0", 105));
}

} // namespace
} // namespace reporttest
