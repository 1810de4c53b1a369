// The destination blocks: the receiving centres' table with the details of each destination, and
// the SMS, voice and e-mail tables. The expected lines are built column by column as the blocks'
// layout gives them, with short labels of the test's own.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "support/ProcessTemp.h"

#include <algorithm>
#include <fstream>

namespace reporttest {
namespace {

// Fills destination records, renders the report and compares the four destination tables with
// lines put together from cells of fixed width. The receiving centres take up three tests,
// covering the table's rows, the path text by device type and the detail lines under a row; the
// last test walks through SMS, voice and e-mail on one shared record. SetUp replaces the labels
// with short ones, so that cells can be added up by hand, and switches the receiving-centre
// channel on. Tests change the type, options or fields between reads, so the order of their
// statements matters.
class ReportZiele : public ReportTest {
protected:
    void SetUp() override {
        texts.Merge(
            "[Report]\nZieleCfg=Dest\nNslCfg=NSL\nSmsCfg=SMS\nVoiceCfg=Voice\nEMailCfg=Mail\n"
            "Typ_VDS_STD=VdS\nTyp_TELIM=Telim\nTyp_VOQ=Voq\nTyp_KIJ=Kij\nTyp_AES=Aes\nLabelRedundanz="
            "Partner\n"
            "[Ziele]\nLabelBez=Name\nLabelWeg=Path\nLabelKozd=Kozd\nLabelTyp=Type\nLShowVolt=Volt\n"
            "LShowWeg=Way\nLabelID=ID\nLabelRufNr=Number\nLabelSMSRufNr=Call\nLabelPollfre=Poll\n"
            "LabelToleranz=Tolerance\nLabelRouteTime=Route time\nLabelRouteInt=Route int\n"
            "LAutoSRufNr=Back number\nLAutoSTryTime=Back time\nLAutoSTryDelay=Back delay\n"
            "LabelIntervall=Interval\nLabelCntStoer=Fault count\nLabelDelay=Delay\n"
            "LabelIntBeiStoe=Interval fault\nChBoxTelim16Li=Telim16\nSend_Evt_Nb_8Bit=8bit\n"
            "ChBoxPortInv=PortInv\nChBoxBlockSts=BlockSts\nChBoxWayChange=WayChange\n"
            "QIJ_Verzögerung=PollDelay\nQIJ_VbTimer=VbTimer\nCoBoxPollCheck=PollCheck\n"
            "CoBoxPollReq=PollReq\nLabelPollReqIntv=PollReqIntv\nLabelServer=Server\n"
            "LabelDeviceText=DevText\nLabelDtmf=Dtmf\nLabelQuitt=Ack\nLabelVersuch=Versuche\n"
            "LabelPause=Pause\nLabelEMailServer=Account\nLabelEMailAdr=Address\nLabelEMailBetreff=Subject\n"
            "[MainForm]\nJQTYP_ISDN=ISDN\nJQTYP_X31=X31\nJQTYP_IP=IP\nJQTYP_GSM=GSM\nJQTYP_PSTN=PSTN\n"
            "JQTYP_GPRS=GPRS\nJQTYP_UMTS=UMTS\nJQTYP_IPGPRS=IPGPRS\nJQTYP_ISDNGPRS=ISDNGPRS\n");
        kunde.UseNsl = 1;
    }
    /// A detail line of the receiving centres: label in 35 columns, ":" and the value.
    static std::string D(std::string_view label, std::string_view value) {
        return C(label, 35) + ":" + std::string(value);
    }
    // `number` is the one printed in the report and starts at 1, so Nsl(3, ...) fills index 2. The
    // reference points into the fixture's record, so whatever the caller sets through it appears
    // in the next report.
    TCfgZielNsl& Nsl(int number, const char* name) {
        TCfgZielNsl& z = data.ZielNsl[number - 1];
        rtl::ToRecordText(z.Name, name);
        return z;
    }
    /// The lines after the one that starts with `start`, up to the first empty one.
    Lines After(std::string_view start) const {
        const Lines all = Report();
        auto at = std::find_if(all.begin(), all.end(),
                               [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        // Both the matched line and the empty line that ends the details are left out. `start`
        // must not be empty: it then matches a line with text, so the empty line found lies at
        // least one further on and at + 1 is never past it.
        if (at == all.end()) return {};
        auto end = std::find(at, all.end(), std::string());
        return Lines(at + 1, end);
    }
};

TEST_F(ReportZiele, NslTableWithContinuationRowsAndPacketDetails) {
    data.Geraet.DevTyp = 2;
    // Unlike the SMS table, which prints heading and end when nothing is named, this block is left
    // out entirely.
    EXPECT_TRUE(Block("Dest NSL").empty()) << "no destination named";
    // A record without a name writes its continuation rows all the same, here before the heading.
    rtl::ToRecordText(data.ZielNsl[0].ID[1], "77");
    TCfgZielNsl& z = Nsl(3, "Alpha");
    z.Weg = 1; // the second path of type 2: IP, a packet path
    z.Kozd = 1;
    z.Typ = 3;
    rtl::ToRecordText(z.ID[0], "1234");
    rtl::ToRecordText(z.RufNr[0], "10.0.0.1:80");
    rtl::ToRecordText(z.ID[1], "55");
    // Number 3 is set and number 2 is not, so the expected rows go from the second ID straight to
    // this number: an index with neither ID nor number gets no continuation row, and one with only
    // a number leaves the ID cell blank.
    rtl::ToRecordText(z.RufNr[3], "0309");
    z.Pollfre = 8;
    z.Toleranz = 20;
    // Printed in whole minutes: 125 / 60 gives 2 and the remaining 5 seconds are dropped. RouteInt
    // is printed as it stands.
    z.RouteTime = 125;
    z.RouteInt = 3;
    // Only this entry is filled, and the expected lines hold a single group of back number, time
    // and delay, so the entries left empty add no lines.
    rtl::ToRecordText(z.AutoS[2].RufNr, "0301");
    z.AutoS[2].TryTime = 10;
    z.AutoS[2].TryDelay = 15;
    z.TestInt = 60;
    z.TestCnt = 3;
    z.TestDelay = 5;
    z.TestIntBeiStoe = 30;
    // The list starts with the continuation row of the unnamed record 1, because the heading is
    // written only when the first named destination is reached. The 58 blanks are the cells before
    // the ID: 23 + 8 + 5 + 12 + 5 + 5.
    const Lines want{
        std::string(58, ' ') + C("77", 15) + std::string(21, ' '),
        Heading("Dest NSL"),
        C("Name", 23) + C("Path", 8) + C("Kozd", 5) + C("Type", 12) + C("Volt", 5) + C("Way", 5) +
            C("ID", 15) + C("Number", 21),
        C("3:Alpha", 23) + C("IP", 8) + C("yes", 5) + C("Kij", 12) + std::string(10, ' ') + C("1234", 15) +
            C("10.0.0.1:80", 21),
        std::string(58, ' ') + C("55", 15) + std::string(21, ' '),
        std::string(58, ' ') + C("", 15) + C("0309", 21),
        D("Poll", "8"),
        D("Tolerance", "20"),
        D("Route time", "2"),
        D("Route int", "3"),
        D("Back number", "0301"),
        D("Back time", "10"),
        D("Back delay", "15"),
        D("Interval", "60"),
        D("Fault count", "3"),
        D("Delay", "5"),
        D("Interval fault", "30"),
        "",
        End(),
        "",
    };
    const Lines all = Report();
    const auto at = std::find(all.begin(), all.end(), want[0]);
    ASSERT_NE(at, all.end());
    EXPECT_EQ(Lines(at, at + static_cast<std::ptrdiff_t>(want.size())), want);
    // With the channel off nothing of the block is written, the continuation rows neither.
    kunde.UseNsl = 0;
    EXPECT_FALSE(Has("Dest NSL"));
    EXPECT_FALSE(Has(want[0]));
}

TEST_F(ReportZiele, NslPathTextAndPacketFlagByDeviceType) {
    struct Case {
        std::uint32_t Dev, Sub, Sel;
        const char* Path;
        bool Packet;
    };
    // The packet flag follows the device type and not the path text: GPRS is a packet path on
    // types 7 and 8 but not on 12. Sub-type 5 puts a number on the IP paths, IP1 on type 7 and IP2
    // on type 3.
    const Case cases[] = {
        {3, 5, 1, "IP2", true},    {3, 5, 2, "GSM", false},  {3, 0, 0, "IP", true},
        {0, 0, 1, "X31", true},    {0, 0, 0, "ISDN", false}, {7, 0, 0, "IP", true},
        {7, 5, 0, "IP1", true},    {7, 0, 1, "GPRS", true},  {8, 0, 1, "GPRS", true},
        {12, 0, 1, "GPRS", false}, {4, 0, 1, "GSM", false},  {6, 0, 1, "PSTN", false},
        {11, 0, 0, "UMTS", false}, {5, 0, 1, "IP", true},
    };
    TCfgZielNsl& z = Nsl(1, "A");
    z.Typ = 2;
    z.RouteTime = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dev) + "/" + std::to_string(c.Sub) + "/" + std::to_string(c.Sel));
        data.Geraet.DevTyp = c.Dev;
        data.Geraet.DevSubTyp = c.Sub;
        z.Weg = c.Sel;
        const Lines block = Block("Dest NSL");
        ASSERT_GE(block.size(), 3u);
        // Column 73 is where the number cell starts, 58 characters up to the ID and 15 for the ID
        // itself. Its label depends on the device type: types 2 and 5 take LabelRufNr, the other
        // types tried here take LabelSMSRufNr.
        EXPECT_EQ(block[1].substr(73), c.Dev == 2 || c.Dev == 5 ? C("Number", 21) : C("Call", 21));
        EXPECT_EQ(block[2].substr(23, 8), C(c.Path, 8));
        // Only a packet path has the route group (the other groups need other protocols).
        EXPECT_EQ(block[3] == D("Route time", "1"), c.Packet) << block[3];
    }
}

TEST_F(ReportZiele, NslTelimFormatRedundancyAndIpPolling) {
    data.Geraet.DevTyp = 7;
    kunde.OptFlags = kCfgOptBlockSts | kCfgOptPollBeiIpVerb;
    TCfgZielNsl& a = Nsl(1, "A");
    a.Typ = 1;
    a.ShowVoltTrbl = 1;
    a.ShowWayTrbl = 2; // only 1 is yes
    a.Telim16 = 1;
    a.PollChk = 1;
    // Twenty characters plus "2:" make 22, the longest name that still leaves one blank in the
    // name cell of 23. The prefix searched for further down relies on that single blank before
    // "IP".
    TCfgZielNsl& b = Nsl(2, std::string(20, 'B').c_str());
    b.EvNb = 1;
    b.PortInv = 1;
    b.WayChange = 1;
    // Counting the named destinations without number 2 gives 1, 3, 4, and the second of these is
    // 3. Destination 4 is named so that the answer is not simply the last one.
    b.Ersatz = 2; // the second named destination other than itself: number 3
    b.Pollfre2 = 7;
    // 4000 minutes are 2 days (2880) and 1120 minutes, which hold 18 full hours; the last 40
    // minutes are dropped and the line says "2,18".
    b.MaxVbTime = 4000;
    b.PollReqIntv = 9;
    Nsl(3, "C");
    Nsl(4, "D");
    const std::string gap(12, ' ');
    EXPECT_EQ(After("1:A"),
              (Lines{C("Telim16", 25) + ":" + C("yes", 5), D("Route time", "0"), D("Route int", "0"),
                     C(C("PollCheck", 25) + ":yes", 35) + gap + C(C("PollReq", 25) + ":no", 35),
                     C(C("PollReqIntv", 25) + ":0", 35)}));
    const Lines rowA = Block("Dest NSL");
    ASSERT_GE(rowA.size(), 3u);
    // The volt and way cells carry "yes" and "no" for this type, whereas the Kij row in the test
    // above leaves them blank. The 36 blanks at the end are the unused ID and number cells, 15 +
    // 21.
    EXPECT_EQ(rowA[2], C("1:A", 23) + C("IP", 8) + C("no", 5) + C("Telim", 12) + C("yes", 5) + C("no", 5) +
                           std::string(36, ' '));
    // The route group gives way to the partner's.
    EXPECT_EQ(After("2:" + std::string(20, 'B') + " IP"),
              (Lines{C("8bit", 35) + gap + C("PortInv", 25) + ":yes",
                     C(C("BlockSts", 25) + ":no", 35) + gap + C(C("WayChange", 25) + ":yes", 35),
                     D("Partner", "3"), D("PollDelay", "7"), D("VbTimer", "2,18"),
                     C(C("PollCheck", 25) + ":no", 35) + gap + C(C("PollReq", 25) + ":no", 35),
                     C(C("PollReqIntv", 25) + ":9", 35)}));
    // Minutes as days and hours.
    for (const auto& [minutes, shown] : {std::pair{64800u, "45,0"}, {90u, "0,1"}, {59u, "0,0"}}) {
        b.MaxVbTime = minutes;
        EXPECT_TRUE(Has(D("VbTimer", shown))) << shown;
    }
}

TEST_F(ReportZiele, SmsVoiceAndEMailTables) {
    data.Geraet.DevTyp = 1;
    kunde.UseNsl = 0;
    kunde.UseSms = 1;
    EXPECT_EQ(Block("Dest SMS"), (Lines{Heading("Dest SMS"), End(), ""})) << "nothing named";
    // The service centres' names are the settings file's.
    ctx.BasePath = testing_support::ProcessTempFile("report-ziele");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next report reads the names from it.
    std::ofstream(ctx.BasePath + ".ini") << "[Server]\r\nServTxt1=Vodafone\r\nServTxt2=T-Com\r\n"
                                         << "[ServerPstn]\r\nServTxt1=Pstn-V\r\n";
    TCfgZielSms& s = data.ZielSms[4];
    rtl::ToRecordText(s.Name, "Eve");
    // The code is not the number of the key: 3 leads to ServTxt1 and 4 to ServTxt3. A name that
    // the file lacks is printed as "--".
    s.ServerCode = 3;
    rtl::ToRecordText(s.RufNr, "0171");
    rtl::ToRecordText(data.ZielSms[6].Name, "Max");
    data.ZielSms[6].ServerCode = 4; // ServTxt3: missing
    rtl::ToRecordText(data.SysAllg.SmsDeviceText, "Dev");
    EXPECT_EQ(Block("Dest SMS"),
              (Lines{Heading("Dest SMS"), C("Name", 25) + C("Server", 15) + C("Call", 20),
                     C("5:Eve", 25) + C("Vodafone", 15) + C("0171", 20),
                     C("7:Max", 25) + C("--", 15) + C("", 20), Value("DevText", "Dev"), End(), ""}));
    // Type 6 takes the names from the section [ServerPstn], so the same code 3 now gives "Pstn-V".
    data.Geraet.DevTyp = 6;
    EXPECT_EQ(Block("Dest SMS")[2], C("5:Eve", 25) + C("Pstn-V", 15) + C("0171", 20));

    data.Geraet.DevTyp = 8;
    kunde.UseVoice = 1;
    TCfgZielVoice& v = data.ZielVoice[0];
    rtl::ToRecordText(v.Name, "Vic");
    rtl::ToRecordText(v.RufNr, "0301");
    rtl::ToRecordText(v.Dtmf, "12#");
    v.VbTry = 3;
    v.VbDelay = 10;
    v.Rufzeit = 30;
    v.Quitt = 1;
    // The copy carries over number, tones and times, so the two expected rows differ only in name
    // and path. On type 8 path 1 is "ISDNGPRS" here, while the receiving centres show "GPRS" for
    // the same choice.
    data.ZielVoice[1] = v;
    rtl::ToRecordText(data.ZielVoice[1].Name, "Wes");
    data.ZielVoice[1].Weg = 1;
    const std::string row1 = C("1:Vic", 25) + C("ISDN", 15) + C("0301", 20) + C("12#", 10);
    const std::string row2 = C("2:Wes", 25) + C("ISDNGPRS", 15) + C("0301", 20) + C("12#", 10);
    const std::string tail = C("3", 5) + C("10", 6) + C("30", 7);
    const std::string head = C("Name", 25) + C("Path", 15) + C("Call", 20) + C("Dtmf", 10);
    // Short labels: four characters of "Versuche", five of "Pause", the missing label's "**".
    const std::string headTail = C("Vers", 5) + C("Pause", 6) + C("**", 7);
    EXPECT_EQ(Block("Dest Voice"),
              (Lines{Heading("Dest Voice"), head + headTail, row1 + tail, row2 + tail, End(), ""}));
    // Quitt was already 1 in the check before, yet nothing of it was printed; this option adds the
    // column, 6 wide, between the tones and the number of tries.
    kunde.OptNakPort = 1;
    EXPECT_EQ(Block("Dest Voice")[1], head + C("Ack", 6) + headTail);
    EXPECT_EQ(Block("Dest Voice")[2], row1 + C("yes", 6) + tail);

    kunde.UseEMail = 1;
    TCfgZielEMail& e = data.ZielEMail[1];
    rtl::ToRecordText(e.Name, "Ann");
    // The server is an index from 0 into the accounts, so 2 picks EMailKonto[2], although the
    // destinations themselves are numbered from 1. With 255 the account cell stays blank and the
    // row is still written.
    e.Server = 2;
    rtl::ToRecordText(e.Adresse, "ann@example.org");
    rtl::ToRecordText(data.EMailKonto[2].Bez, "Third");
    data.ZielEMail[3] = e;
    rtl::ToRecordText(data.ZielEMail[3].Name, "Bob");
    data.ZielEMail[3].Server = 255; // no account
    rtl::ToRecordText(data.SysAllg.EMailDeviceText, "Alarm");
    EXPECT_EQ(
        Block("Dest Mail"),
        (Lines{Heading("Dest Mail"), C("Name", 25) + C("Account", 25) + C("Address", 20),
               C("2:Ann", 25) + C("Third", 25) + C("ann@example.org", 20),
               C("4:Bob", 25) + C("", 25) + C("ann@example.org", 20), Value("Subject", "Alarm"), End(), ""}));
    kunde.UseEMail = 0;
    EXPECT_TRUE(Block("Dest Mail").empty());
}

} // namespace
} // namespace reporttest
