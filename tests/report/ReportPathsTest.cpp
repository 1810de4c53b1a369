// The PPP destinations and the groups of the transmission paths: ISDN, X.31, the analogue path
// with its line parameters and the mobile paths.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>

namespace reporttest {
namespace {

// Checks the PPP destination table and the transmission path groups by filling records in the
// fixture and comparing the rendered report lines with literal expectations. Each test changes the
// fixture's data, kunde or alarmBox and then asks for the report again through Block, Report or
// Headings, so the next expectation covers everything set so far. Settings therefore carry over
// from step to step within a test, and moving an assignment changes what later comparisons see.
// Headings reduces the report to its group titles, for the test that only cares which groups
// appear and in what order.
class ReportPaths : public ReportTest {
protected:
    // The expectations spell out the displayed labels, so the texts have to be in place before a
    // test renders its first report.
    void SetUp() override { UseShippedTexts(); }
    /// The headings of the groups the report holds, in their order.
    Lines Headings() const {
        Lines out;
        // A heading is 40 dashes, the title, then dashes again. The title is cut at the first dash
        // after column 40, so a title that itself contains a dash would come back shortened.
        for (const std::string& l : Report())
            if (l.rfind(std::string(40, '-') + "Path ", 0) == 0 ||
                l.rfind(std::string(40, '-') + "Analogue", 0) == 0)
                out.push_back(l.substr(40, l.find_first_of('-', 40) - 40));
        return out;
    }
};

TEST_F(ReportPaths, PppDestinationsAsTableRows) {
    data.Geraet.DevTyp = 9;
    EXPECT_TRUE(Block("PPP destinations").empty()) << "none defined";
    // Index 2 is shown as destination 3, as the table counts from one. The user name set here must
    // stay out of the row while the authentication is None.
    TCfgPppZiel& z = data.PppZiel[2];
    rtl::ToRecordText(z.Name, "Office");
    rtl::ToRecordText(z.User, "unused");
    z.VBTime = 30;
    z.IdelTime = 120;
    z.DNSTyp = 1;
    z.Ip1Adr[3] = 7; // 0.0.0.7 is an address, 0.0.0.0 none
    z.Dns2Adr[0] = 10;
    const Lines block{
        Heading("PPP destinations"),
        "Destination          Direction Authentication  User / password     Times (Min/Sek)       ",
        "3:Office             Outgoing  None                                Max:30   /Idle:120  ",
        "Firewall: no    Ping: no",
        Value("Dial-in node", "", 20),
        Value("DNS", "One from the peer", 20),
        Value("DNS", "10.0.0.0", 20),
        Value("Local address", "0.0.0.7", 20),
        End(),
        ""};
    EXPECT_EQ(Block("PPP destinations"), block);
    // Logging in shows the user and a mask for the password; a permanent connection no times.
    z.Protokoll = 3;
    z.Perma = 1;
    rtl::ToRecordText(data.PppZiel[7].Name, "A name of twenty chr");
    const Lines shown = Block("PPP destinations");
    EXPECT_EQ(shown[2], "3:Office             Outgoing  CHAP or PAP     unused / *****      Permanent");
    EXPECT_EQ(shown[8],
              "8:A name of twenty chOutgoing  None" + std::string(12 + 20, ' ') + "Max:0    /Idle:0    ");
}

TEST_F(ReportPaths, GroupsFollowTheDeviceType) {
    // ISDN, X.31 and the analogue path are all switched on, so a group absent from a case below is
    // absent because of the device type or the alarm box, not because its path is off.
    data.WegISDN.Protokoll = 1;
    data.WegX31.Aktiv = 1;
    data.WegPSTN.Aktiv = 1;
    data.Geraet.DevSubTyp = 0;
    const struct {
        std::uint32_t devTyp;
        bool alarmBox;
        Lines groups;
    } cases[] = {
        {0, false, {"Path ISDN", "Path X.31"}},
        {1, false, {"Path ISDN", "Path GSM"}},
        {2, false, {"Path ISDN", "Path IP"}},
        {3, false, {"Path IP", "Path GSM"}},
        {4, false, {"Path PSTN", "Analogue line parameters PSTN", "Path GSM"}},
        {5, false, {"Path PSTN", "Analogue line parameters PSTN", "Path IP"}},
        {6, false, {"Path PSTN", "Analogue line parameters PSTN"}},
        {7, false, {"Path GPRS", "Path IP"}},
        {8, false, {"Path ISDN", "Path GPRS"}},
        {9, false, {"Path IP"}},
        {10, false, {"Path GSM"}},
        {11, false, {"Path GSM", "Path UMTS"}},
        {11, true, {}},
        {12, false, {"Path UMTS", "Path GPRS"}},
        {12, true, {"Path GPRS"}},
    };
    for (const auto& c : cases) {
        data.Geraet.DevTyp = c.devTyp;
        alarmBox = c.alarmBox;
        Lines groups = Headings();
        // The IP group comes after the mobile ones; order the expectation as the report does.
        Lines want = c.groups;
        const auto ip = std::find(want.begin(), want.end(), "Path IP");
        // Rotating by one moves "Path IP" to the end and keeps the others in order: type 3 turns
        // from IP, GSM into GSM, IP. Where IP is already last, as for type 2, nothing changes.
        if (ip != want.end()) std::rotate(ip, ip + 1, want.end());
        EXPECT_EQ(groups, want) << "type " << c.devTyp << (c.alarmBox ? " with the alarm box" : "");
    }
    // A protocol of 0 or a negative one switches ISDN off; X.31 off hides its group.
    data.Geraet.DevTyp = 0;
    alarmBox = false;
    // As a signed 32-bit number this is -1. Type 0 would otherwise list both ISDN and X.31, so the
    // empty result needs both switched off.
    data.WegISDN.Protokoll = 0xFFFFFFFF;
    data.WegX31.Aktiv = 0;
    EXPECT_TRUE(Headings().empty());
}

TEST_F(ReportPaths, IsdnAndX31Lines) {
    // Of the types in the table above, only type 0 shows the X.31 group, which this test also
    // needs.
    data.Geraet.DevTyp = 0;
    data.WegISDN.Protokoll = 2;
    rtl::ToRecordText(data.WegISDN.WegNr, "030123");
    // Index 1 appears as release number 2; the unset numbers 1 and 3 keep their lines with an
    // empty value.
    rtl::ToRecordText(data.WegISDN.Freischalt[1], "0302");
    rtl::ToRecordText(data.WegISDN.SMSServAbs, "0193");
    EXPECT_EQ(Block("Path ISDN"),
              (Lines{Heading("Path ISDN"), Value("Protocol", "Point-to-multipoint", 40),
                     Value("Own number", "030123", 40), Value("Release number 1", "", 40),
                     Value("Release number 2", "0302", 40), Value("Release number 3", "", 40),
                     Value("Sender number for SMS", "0193", 40), End(), ""}));
    data.WegX31.Aktiv = 1;
    // The stored TEI is one below the shown one, so 0 gives 1 and 62 gives 63. The stored value 63
    // is not shown as 64 but stands for automatic.
    const struct {
        std::uint32_t tei;
        const char* shown;
    } teis[] = {{0, "1"}, {62, "63"}, {63, "Automatic"}};
    for (const auto& t : teis) {
        data.WegX31.Tei = t.tei;
        EXPECT_EQ(Block("Path X.31"),
                  (Lines{Heading("Path X.31"), Value("X.31", "On"), Value("TEI", t.shown), "", End(), ""}));
    }
    // This option adds the four lines below the empty one. The internal TEI is shifted like the
    // external one, 4 to 5, while the channel counts are shown as stored. The external TEI is
    // still 63 from the loop, hence "Automatic".
    kunde.OptX31Op = 1;
    data.WegX31.ChanExt = 2;
    data.WegX31.TeiInt = 4;
    data.WegX31.PrtkInt = 1;
    data.WegX31.ChanInt = 1;
    EXPECT_EQ(Block("Path X.31"), (Lines{Heading("Path X.31"), Value("X.31", "On"), Value("TEI", "Automatic"),
                                         "", Value("Channels, external", "2"), Value("TEI, internal", "5"),
                                         Value("Protocol, internal", "Shared access"),
                                         Value("Channels, internal", "1"), End(), ""}));
}

TEST_F(ReportPaths, AnalogueGroupAndLineParameters) {
    data.Geraet.DevTyp = 5;
    rtl::ToRecordText(data.WegPSTN.SMSServAbs, "0900");
    data.WegPSTN.PegelOffen = 500;
    data.WegPSTN.RuheHigh = 2800;
    data.WegPSTN.RuheLow = 0;
    data.WegPSTN.HTonBusyCnt = 4;
    // The inactive group has no heading for Block to find, so it is located in the whole report by
    // its SMS line.
    const Lines all = Report();
    // Inactive: an empty line, the SMS number and the end, without a heading.
    const auto sms = std::find(all.begin(), all.end(), Value("Sender number for SMS", "0900", 70));
    ASSERT_NE(sms, all.end());
    EXPECT_EQ(*(sms - 1), "");
    EXPECT_EQ(*(sms + 1), End());
    EXPECT_EQ(*(sms + 3), Heading("Analogue line parameters PSTN"));
    const Lines params = Block("Analogue line parameters PSTN");
    // Stops the test on a wrong size, because the fixed positions below would otherwise read past
    // the end.
    ASSERT_EQ(params.size(), 28u);
    // The report's order differs from that of the assignments above: idle low, open line, then
    // idle high.
    EXPECT_EQ(Lines(params.begin(), params.begin() + 7),
              (Lines{Heading("Analogue line parameters PSTN"), "", Value("Voltage measurement", "", 70),
                     Value("Idle level low (mV)", "0", 70), Value("Open line level (mV)", "500", 70),
                     Value("Idle level (mV)", "2800", 70), ""}));
    EXPECT_EQ(params[20], Value("Count", "4", 70));
    EXPECT_EQ(params[21], "");
    EXPECT_EQ(params[22], Value("Ringing tone", "", 70));

    // Once the path is active the group gets its heading, so Block can find it; the SMS number is
    // still the one set at the start.
    data.WegPSTN.Aktiv = 1;
    rtl::ToRecordText(data.WegPSTN.Amtshol, "0");
    data.WegPSTN.RingCnt = 2;
    data.WegPSTN.HTon = 1;
    EXPECT_EQ(Block("Path PSTN"), (Lines{Heading("Path PSTN"), Value("Protocol", "On", 70),
                                         Value("Exchange-line prefix", "0", 70), Value("Rings", "2", 70),
                                         Value("Dial-tone check", "yes", 70), "",
                                         Value("Sender number for SMS", "0900", 70), End(), ""}));
}

TEST_F(ReportPaths, MobileGroupsMaskThePinAndShowTheirOwnLines) {
    data.Geraet.DevTyp = 12;
    // The two groups of type 12 come from different records: UMTS from WegUMTS and GPRS from
    // WegGSM. Filling both alike leaves the PIN and the operator code, set below for UMTS alone,
    // as the differences.
    for (TCfgWegGSM* path : {&data.WegGSM, &data.WegUMTS}) {
        rtl::ToRecordText(path->Apn, "apn.example");
        path->ModemTyp = 3;
        path->OpMode = 2;
    }
    // A PIN of one digit still gives five asterisks, so the mask does not reveal its length. An
    // empty PIN gives an empty value, as the GPRS check shows.
    rtl::ToRecordText(data.WegUMTS.Pin, "1");
    data.WegUMTS.OpCode = 26201;
    EXPECT_EQ(Block("Path UMTS"),
              (Lines{Heading("Path UMTS"), Value("SIM PIN", "*****"), Value("Modem type", "Automatic"),
                     Value("Modem port", "Built-in modem port"), Value("Access point (APN)", "apn.example"),
                     Value("Operator selection", "Manual, then automatic"), Value("Operator code", "26201"),
                     End(), ""}));
    // GPRS shows a code of 0; GSM neither its APN nor a code of 0.
    EXPECT_EQ(Block("Path GPRS")[1], Value("SIM PIN", ""));
    EXPECT_EQ(Block("Path GPRS")[6], Value("Operator code", "0"));
    // The GSM group reads the same record as GPRS did, so the access point and the operator
    // selection from the loop are still stored; the missing APN line is therefore the group's own
    // doing.
    data.Geraet.DevTyp = 10;
    data.WegGSM.ModemTyp = 9; // no such modem: no text
    EXPECT_EQ(Block("Path GSM"), (Lines{Heading("Path GSM"), Value("SIM PIN", ""), Value("Modem type", ""),
                                        Value("Modem port", "Built-in modem port"),
                                        Value("Operator selection", "Manual, then automatic"), End(), ""}));
}

} // namespace
} // namespace reporttest
