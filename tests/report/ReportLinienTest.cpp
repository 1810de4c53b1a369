// The line blocks: the line list with its module sub-rows and the placement of extension modules'
// rows, the routing to the receiving centres with its codes, the line functions in runs, and the
// lines' own messages by SMS, voice and e-mail. Expected lines are built column by column as the
// blocks' layout gives them, with short labels of the test's own.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>

namespace reporttest {
namespace {

const std::string kIndent(7, ' ');

class ReportLinien : public ReportTest {
protected:
    void SetUp() override {
        texts.Merge(
            "[Linie]\nLabelLinien=Lines\nRepLabelSoFkt=Function\nLabelNegiert=Neg\nRepLabelAbSchaltb=Off\n"
            "RepLabelScharf=Arm\nRepLabelSirene=Sir\nLabelBez=Name\nLabelEspa=Espa\nRepLabelVirtLi=Virtual\n"
            "LabelLiNr=LineNo\nLabelSiaLiNr=SiaNo\nRepLLiVerz=Delay\nRepLabelBereich=Area\nTxtKurzschluß="
            "Short\n"
            "Label10K=10K\nTxtAusl_10K=10K-alarm\nTextSabo=Tamper\nJOQ_Fkt1=JoqF1\nChLtgCheck=Check\n"
            "ChBoxPulse=Pulse\nTxtBMA=Fire\nLabelTyp=Type\nLabelCode=Code\nLabelNak=Nak\nLabelAlertInd=Led\n"
            "LabelOnlyOne=One\nLabelZiele=Targets\nTxtFreiFern=Release\nTxtScharf=Arming\nTxtSchaltP=Switch\n"
            "TxtBlockS=Block\nTxtUeberf=Camera\nTxtSabo=Sabo\nTxtGV=GV\nTxtVpnSts=Vpn\nLabelLiFkt=Func\n"
            "LabelPort=Port\nLabelTimeSek=Sec\nLabelTimeMin=Min\nLabelUBereich=Areas\nLabelFreigZeit=Rel\n"
            "ChBoxDisKamera=NoCam\nLabelSaboRueck=Reset\nLabelVPN=Tunnel\nStrSoFktMl=Special\n"
            "LabelSMSText=Text\nLabelAnsage=Ann\nLabelEMailText=Mail\nLabelAusl=Trigger\nTxtKeine=None\n"
            "TxtAusl=Alarm\nTxtRuhe=Rest\nTxtBeide=Both\nLabelDestACK=* acknowledged\n"
            "[Report]\nAllgemeines=General\nNslCfg=NSL\nLiFktCfg=Functions\nSmsCfg=SMS\nVoiceCfg=Voice\n"
            "EMailCfg=Mail\nTxtSumPortFrei=SumFree\n"
            "[LinieBMAPara]\nLabelAbWiderstand=Resistor\nWiderStandWert2=2k\nChBoxPuls=Puls\nChBoxPol=Pol\n"
            "ChBoxOption1=Opt1\n[LinieJEZMessPara]\nLabelAlarmSpg=Volt\n"
            "[VDS_TYP]\nVDSTyp0=3A Burglary\nVDSTyp1=10 Fire\nVDSTyp2=3A Burglary two\n"
            "[SIA_TYP]\nSiaTyp0=BA BR Burglary alarm\nSiaTyp1=FA FR Fire alarm\n");
        // Routing at its defaults; lines numbered straight through ("00-01").
        for (TCfgLinieNsl& n : data.LinieNsl)
            n.Code = n.CodeRuhe = 255;
        data.SchnittstAllg.Uebertragung = 1;
    }
    TCfgLinie& Line(int i, const char* name) {
        rtl::ToRecordText(data.Linie[i].Txt, name);
        data.Linie[i].LiNr = static_cast<std::uint32_t>(i);
        return data.Linie[i];
    }
    static std::string No(int i) { return C((i < 9 ? "00-0" : "00-") + std::to_string(i + 1) + ":", 7); }
    /// The flag columns of the line list: inverted, switchable, armable, siren.
    static std::string Flags(const char* a, const char* b, const char* c, const char* d) {
        return C(a, 5) + C(b, 5) + C(c, 5) + C(d, 5);
    }
    /// The line-function block up to the next block's heading: it may have no closing line.
    Lines Functions() const {
        Lines block = Block("Lines Functions");
        const auto next =
            std::find_if(block.begin() + (block.empty() ? 0 : 1), block.end(), [this](const std::string& l) {
                return l.rfind(std::string(40, '-'), 0) == 0 && l != End();
            });
        block.erase(next, block.end());
        return block;
    }
    const std::string listHead =
        kIndent + C("Function", 14) + Flags("Neg", "Off", "Arm", "Sir") + C("Name", 30);
};

TEST_F(ReportLinien, LineListRowsAndModuleSubRows) {
    EXPECT_TRUE(Block("Lines General").empty()) << "no line listed";
    TCfgLinie& a = Line(0, "Door");
    a.LiFkt = 9; // a function alone lists the line
    a.RTyp = 1;
    a.Negiert = a.ScharfFreigabe = 1;
    Line(2, "Silent");
    rtl::ToRecordText(data.LinieVoice[2].Ansage, "-----"); // no announcement: not listed
    Line(3, "Joq4").ModulArt = 12;
    data.Linie[3].ModulAdr = 4;
    TCfgLinie& joq = Line(4, "Joq3");
    joq.ModulArt = 12;
    joq.ModulAdr = 3;
    joq.ModulFkt = 1;
    TCfgLinie& joq1 = Line(5, "Joq1");
    joq1.ModulArt = 11;
    joq1.ModulFkt = 1;
    joq1.LtgCheck = 1;
    TCfgLinie& jez = Line(6, "Fire panel");
    jez.ModulArt = 5;
    jez.ModulFkt = 1;
    jez.Widerstand = 3;
    jez.WertAlarm = 12;
    jez.Puls = 1;
    jez.Option1 = 0; // stored inverted
    Line(7, std::string(40, 'x').c_str());
    for (int i : {3, 4, 5, 6, 7})
        rtl::ToRecordText(data.LinieSms[i].Txt, "sms");
    kunde.OptLiNr1 = 1;
    const std::string no = C("LineNo", 11);
    EXPECT_EQ(
        Block("Lines General"),
        (Lines{Heading("Lines General"), listHead + no,
               No(0) + C("10K", 14) + Flags("yes", "no", "yes", "no") + C("Door", 30) + C("1", 11),
               No(3) + C("---------", 14) + Flags("no", "no", "no", "no") + C("Joq4", 30) + C("4", 11),
               No(4) + C("JoqF1", 14) + Flags("no", "no", "no", "no") + C("Joq3", 30) + C("5", 11),
               No(5) + C("JoqF1", 14) + Flags("no", "no", "no", "no") + C("Joq1", 30) + C("6", 11),
               kIndent + C("Check: yes", 24) + "   " + C("Pulse: no", 24),
               No(6) + C("Fire", 14) + Flags("no", "no", "no", "no") + C("Fire panel", 30) + C("7", 11),
               kIndent + "Resistor: 2k", kIndent + "Volt: 12   ", kIndent + "Puls: yes   Pol: no",
               kIndent + "Opt1: yes   ",
               No(7) + C("Short", 14) + Flags("no", "no", "no", "no") + std::string(30, 'x') + C("8", 11),
               End(), ""}));

    // The special variant: other type texts, and the module-less lines' flag column of 18.
    soAktiv = true;
    data.Linie[7].ModulArt = 4;
    data.Linie[7].RTyp = 1;
    const Lines aktiv = Block("Lines General");
    ASSERT_GE(aktiv.size(), 3u);
    EXPECT_EQ(aktiv[2],
              No(0) + C("10K / yes", 18) + Flags("yes", "no", "yes", "no") + C("Door", 30) + C("1", 11));
    EXPECT_NE(std::find(aktiv.begin(), aktiv.end(),
                        No(7) + C("10K-alarm", 14) + Flags("no", "no", "no", "no") + std::string(30, 'x') +
                            C("8", 11)),
              aktiv.end());

    // With the alarm box the rows stand without title and closing line.
    alarmBox = true;
    EXPECT_FALSE(Has("Lines General"));
    EXPECT_TRUE(Has(listHead + no));
}

TEST_F(ReportLinien, OptionalColumnsOfTheList) {
    TCfgLinie& a = Line(0, "A");
    a.LiFkt = 9;
    a.EspaFreigabe = 1;
    a.VirtLiNr = 3;
    a.LiVerz = 30;
    a.Bereich = 2;
    data.SchnittstAllg.LiBuendel = 1;
    kunde.OptLiNr1 = kunde.OptLiVerz = kunde.OptBereich = 1;
    kunde.OptFlags = kCfgOptSia;
    const Lines block = Block("Lines General");
    ASSERT_GE(block.size(), 3u);
    EXPECT_EQ(block[1], listHead + C("Virtual", 12) + C("SiaNo", 11) + C("Delay", 6) + C("Area", 5));
    EXPECT_EQ(block[2], No(0) + C("Short", 14) + Flags("no", "no", "no", "no") + C("A", 30) + C("3", 12) +
                            C("1", 11) + C("30", 6) + C("2", 12));
}

TEST_F(ReportLinien, ExtensionModuleRowsStandAtTheTableStartNeverAboveTheTitle) {
    data.SchnittstAllg.Uebertragung = 0;
    doc.ModulRange[0] = {1, 1, 8, 0, 0};
    doc.ModulRange[1] = {2, 9, 24, 0, 0};
    data.Modul[1].Typ = 2;
    data.Modul[1].Variante = 11; // lines from 8 on are the extension's
    kunde.UseNsl = 1;
    for (int i : {9, 12}) {
        Line(i, ("L" + std::to_string(i)).c_str());
        data.LinieNsl[i].Code = 0x10;
    }
    auto row = [&](int i, const char* no) {
        return C(no, 7) + C("Short", 14) + Flags("no", "no", "no", "no") + C("L" + std::to_string(i), 30);
    };
    // The first row listed is itself one to place at the start: it stays below the heading.
    EXPECT_EQ(Block("Lines General"),
              (Lines{Heading("Lines General"), listHead, row(9, "01-02:"), row(12, "01-05:"), End(), ""}));
    const Lines all = Report();
    EXPECT_NE(all[0].find("01.02.2024"), std::string::npos) << "the title line stays first";
    // A line of the device's own comes after the extension's rows.
    Line(2, "L2");
    data.LinieNsl[2].Code = 0x10;
    EXPECT_EQ(Block("Lines General"), (Lines{Heading("Lines General"), listHead, row(9, "01-02:"),
                                             row(12, "01-05:"), row(2, "00-03:"), End(), ""}));
    // The routing table places its rows the same way.
    const std::string code = C("Fire", 30) + C("10", 10);
    EXPECT_EQ(Block("Lines NSL"),
              (Lines{Heading("Lines NSL"), kIndent + C("Type", 30) + C("Code", 10) + C("One", 10) + "Targets",
                     C("01-02:", 7) + code + C("no", 10), C("01-05:", 7) + code + C("no", 10),
                     C("00-03:", 7) + code + C("no", 10), End(), ""}));
    // Numbered straight through, nothing is placed ahead.
    data.SchnittstAllg.Uebertragung = 1;
    EXPECT_EQ(Block("Lines NSL")[2].substr(0, 7), No(2));
}

TEST_F(ReportLinien, RoutingCodesFlagsAndDestinations) {
    kunde.UseNsl = 1;
    TCfgLinieNsl& n = data.LinieNsl[0];
    n.Code = 0x3A; // two entries of the table have it: both are shown, in table order
    n.Nak = 1;
    n.AlertInd = 1;
    n.Ziel[2] = 2;
    n.Ziel[6] = 5;
    const std::string head = kIndent + C("Type", 30) + C("Code", 10);
    EXPECT_EQ(Block("Lines NSL"), (Lines{Heading("Lines NSL"), head + C("One", 10) + "Targets",
                                         No(0) + C("Burglary", 30) + C("3A", 10) + C("Burglary two", 30) +
                                             C("3A", 10) + C("no", 10) + "2/5/",
                                         End(), ""}));
    // The acknowledgement, the special variant's and the external indicator's columns.
    kunde.OptNakPort = kunde.OptExtLed = 1;
    soAktiv = true;
    n.Code = 0x99; // no entry: no code columns
    EXPECT_EQ(Block("Lines NSL")[1],
              head + C("Nak", 10) + C("Led", 10) + C("Led", 10) + C("One", 10) + "Targets");
    EXPECT_EQ(Block("Lines NSL")[2], No(0) + C("yes", 10) + C("yes", 10) + C("1", 10) + C("no", 10) + "2/5/");
    // SIA codes: the event code's entry with event and restore codes.
    kunde.OptNakPort = kunde.OptExtLed = 0;
    soAktiv = false;
    kunde.OptFlags = kCfgOptSia;
    n.SiaCode = ('B' << 8) | 'A';
    n.SiaCodeRuhe = ('B' << 8) | 'R';
    EXPECT_EQ(Block("Lines NSL")[2], No(0) + C("Burglary alarm", 30) + C("BA/BR", 10) + C("no", 10) + "2/5/");
    kunde.UseNsl = 0;
    EXPECT_TRUE(Block("Lines NSL").empty());
}

TEST_F(ReportLinien, LineFunctionsInRunsWithTheirColumns) {
    kunde.UseNsl = 1;
    EXPECT_FALSE(Has("Functions")) << "no function";
    data.Modul[2].Typ = 3;
    ctx.TreeNodeText[ctx.ModulTreeNode[3] + 24] = "M";
    for (int i : {0, 1, 3})
        data.Linie[i].LiFkt = 2;
    TCfgLinie& l1 = data.Linie[1];
    l1.SecPort[0] = {1, 2, 0, 5};
    l1.SecPort[2] = {1, 2, 3, 7};
    l1.SecBereich[0] = l1.SecBereich[1] = l1.SecBereich[15] = 1;
    // Function 2: function 16, port 19, time 4 and areas 30 columns.
    const std::string head = kIndent + C("Func", 16) + C("Port", 19) + C("Sec", 4) + C("Areas", 30);
    auto row = [&](int i, const std::string& port, const char* time, const char* areas) {
        return No(i) + C("Arming", 16) + C(port, 19) + C(time, 4) + C(areas, 30);
    };
    // Each change of function, to none too, writes an empty line; the run ends without a closing
    // line because the last change was to none.
    EXPECT_EQ(Functions(), (Lines{Heading("Lines Functions"), "", head, row(0, "---", "0", ""),
                                  row(1, "Q: (2) M/Port1", "5", "0/1/15/"),
                                  std::string(23, ' ') + C("S: (2) M/Port4", 19) + C("7", 4), "", "", head,
                                  row(3, "---", "0", ""), ""}));
    // Other layouts, one line each.
    for (int i : {0, 1, 3})
        data.Linie[i] = {};
    struct Case {
        std::uint32_t Fkt;
        Lines Want;
    };
    rtl::ToRecordText(data.Vpn[1].VPNBez, "Tunnel B");
    TCfgLinie& l = data.Linie[0];
    l.SecPort[0] = {1, 2, 1, 9};
    l.SecPort[2] = {1, 2, 0, 4};
    l.Freigabe = 15;
    l.SaboRueck = 3;
    l.Vpn = 1;
    const Case cases[] = {
        {1,
         {kIndent + C("Func", 16) + C("Port", 19) + C("Sec", 4) + C("Rel", 4),
          No(0) + C("Release", 16) + C("Q: (2) M/Port2", 19) + C("9", 4) + C("15", 4)}},
        {3,
         {kIndent + C("Func", 16) + C("Port", 19) + C("Sec", 4),
          No(0) + C("Switch", 16) + C("1: (2) M/Port2", 19) + C("9", 4),
          std::string(23, ' ') + C("3: (2) M/Port1", 19) + C("4", 4)}},
        {5,
         {kIndent + C("Func", 16) + C("Port", 19) + C("Min", 4) + C("NoCam", 6),
          No(0) + C("Camera", 16) + C("K1: (2) M/Port2", 19) + C("9", 4) + C("no", 6),
          std::string(23, ' ') + C("K3: (2) M/Port1", 19) + C("4", 4)}},
        {7, {kIndent + C("Func", 16) + "Reset", No(0) + C("Sabo", 16) + "3"}},
        {11, {kIndent + C("Func", 16) + "Tunnel", No(0) + C("Vpn", 16) + "Tunnel B"}},
        {9, {kIndent + C("Func", 19), No(0) + C("GV", 19)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fkt);
        l.LiFkt = c.Fkt;
        Lines want{Heading("Lines Functions"), ""};
        want.insert(want.end(), c.Want.begin(), c.Want.end());
        want.push_back("");
        EXPECT_EQ(Functions(), want);
    }
    // The last line's function runs to the end: the block closes.
    l.LiFkt = 0;
    data.Linie[255].LiFkt = 9;
    EXPECT_EQ(Functions(), (Lines{Heading("Lines Functions"), "", kIndent + C("Func", 19),
                                  C("00-256:", 7) + C("GV", 19), End(), ""}));
}

TEST_F(ReportLinien, LineMessagesBySmsVoiceAndEMail) {
    kunde.UseSms = kunde.UseVoice = kunde.UseEMail = 1;
    EXPECT_EQ(Block("Lines SMS"), (Lines{Heading("Lines SMS"), End(), ""}));
    rtl::ToRecordText(data.LinieVoice[0].Ansage, "-----");
    EXPECT_EQ(Block("Lines Voice"), (Lines{Heading("Lines Voice"), "* acknowledged", End(), ""}));
    rtl::ToRecordText(data.LinieSms[8].Txt, "nine");
    data.LinieSms[8].Ausl = 1;
    data.LinieSms[8].Ziel[0] = 4;
    data.LinieSms[8].Nak = 1;
    rtl::ToRecordText(data.LinieSms[255].Txt, "last");
    data.LinieSms[255].Ausl = 3;
    const std::string head = kIndent + C("Text", 40) + C("Trigger", 10);
    EXPECT_EQ(Block("Lines SMS"), (Lines{Heading("Lines SMS"), head + "Targets",
                                         C("09:", 7) + C("nine", 40) + C("Alarm", 10) + "4/",
                                         C("256:", 7) + C("last", 40) + C("Both", 10), End(), ""}));
    kunde.OptNakPort = 1;
    EXPECT_EQ(Block("Lines SMS")[2], C("09:", 7) + C("nine", 40) + C("Alarm", 10) + C("yes", 10) + "4/");
    kunde.OptNakPort = 0;
    // Voice: acknowledged destinations are marked.
    TCfgLinieVoice& v = data.LinieVoice[9];
    rtl::ToRecordText(v.Ansage, "Fire");
    v.Ziel[0] = 3;
    v.Ziel[1] = 4;
    v.QuittMaske = 2;
    v.Ausl = 2;
    EXPECT_EQ(Block("Lines Voice"),
              (Lines{Heading("Lines Voice"), kIndent + C("Ann", 40) + C("Trigger", 10) + "Targets",
                     C("10:", 7) + C("Fire", 40) + C("Rest", 10) + "3/4*/", "* acknowledged", End(), ""}));
    // A long mail text is cut to its column.
    rtl::ToRecordText(data.LinieEMail[0].Text, std::string(62, 'm').c_str());
    EXPECT_EQ(Block("Lines Mail")[2], C("01:", 7) + std::string(40, 'm') + C("None", 10));
    kunde.UseEMail = 0;
    EXPECT_TRUE(Block("Lines Mail").empty());
}

} // namespace
} // namespace reporttest
