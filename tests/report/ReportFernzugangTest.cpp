// The remote-access block: its release lines, the release by the panel, and the tables of the
// callers of each path, built cell by cell with short labels of the test's own.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>

namespace reporttest {
namespace {

class ReportFernzugang : public ReportTest {
protected:
    void SetUp() override {
        texts.Merge(
            "[Fernzu]\nLabelFernzugang=Remote\nLabelFreigabeL=Lines\nLabelRufNr=Number\n"
            "LabelRufQuitt=Ack\nLabelDTMF=Dtmf\nLabelNSL=Nsl\nLabelFernzu=Svc\nLabelRemoteZiel=Target\n"
            "LabelAdr=Address\nLabelABI=Abi\nLabelMSN=Msn\nLabelRRuf=Back\nLabelSerial=Serial\n"
            "LabelFreigImmer=always\nLabelPPP=Ppp\nLabelPTPDuwa=Ddi\nLabelGMA=Panel\n"
            "LabelGMAHager=Hager\nLabelGMADaitem=Daitem\nRemoteNie=Never\nRemoteCfg=Config\n"
            "OhneQuitt=None\nTonQuitt=Tone\nOhneQuittFkt=NoneFkt\nLabelFreigabeG=By\nFernZuAbi=ByAbi\n"
            "FernZuGma=ByPanel\n[FrameSystem]\nLabelRemoteTime=Time\n"
            "[MainForm]\nJQTYP_ISDN=ISDN\nJQTYP_GSM=GSM\nJQTYP_IP=IP\nJQTYP_PSTN=PSTN\n");
    }
    static std::string V(std::string_view label, std::string_view value) { return Value(label, value, 30); }
    void Interface(int slot, std::uint32_t function) {
        data.SchnittstPort[slot].Aktiv = 1;
        data.SchnittstPort[slot].Funktion = function;
    }
    /// The block's lines between the head (heading and value lines, an empty line) and the end.
    Lines Tables() const {
        Lines block = Block("Remote");
        const auto first = std::find(block.begin(), block.end(), "");
        if (first == block.end() || block.size() < 2) return {};
        return Lines(first + 1, block.end() - 2);
    }
};

TEST_F(ReportFernzugang, HeadOfTheBlock) {
    data.Geraet.DevTyp = 9; // IP only
    data.SysAllg.RemoteTime = 15;
    EXPECT_EQ(Block("Remote"),
              (Lines{Heading("Remote"), V("Remote", "Never"), V("Time", "15"), "", "", "", End(), ""}));
    alarmBox = true;
    EXPECT_TRUE(Block("Remote").empty());
    alarmBox = false;
    kunde.FernzuOn = 7; // no mode the page stores
    EXPECT_EQ(Block("Remote")[1], V("Remote", ""));
    kunde.FernzuOn = 1;
    struct TCase {
        std::vector<int> Marked;
        const char* Value;
    };
    for (const TCase& c : {TCase{{}, "always"}, TCase{{3, 17}, "3,17"},
                           TCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1,2,3,4,5,6...."},
                           TCase{{2, 4, 6, 8, 10, 256}, "2,4,6,8,10,256...."}}) {
        for (TCfgLinie& l : data.Linie)
            l.LiFkt = 0;
        for (const int line : c.Marked)
            data.Linie[line - 1].LiFkt = 1;
        data.Linie[99].LiFkt = 2; // another function releases nothing
        EXPECT_EQ(Block("Remote")[3], V("Lines", c.Value)) << c.Value;
    }
}

TEST_F(ReportFernzugang, ReleaseByThePanelOrTheInterface) {
    kunde.FernzuOn = 1;
    data.Geraet.DevTyp = 9;
    struct TCase {
        std::uint32_t Function, Abi, Panel;
        const char* Value; // null: no line
    };
    for (const TCase c : {TCase{8, 1, 0, "ByAbi"}, TCase{4, 1, 1, "Hager"}, TCase{5, 0, 1, "ByPanel"},
                          TCase{3, 0, 1, "Daitem"}, TCase{8, 0, 1, nullptr}, TCase{13, 1, 0, nullptr}}) {
        Interface(4, c.Function);
        data.SchnittstAllg.FernzuFreigabeAbi = c.Abi;
        data.Geraet.FernzuFreigabe = c.Panel;
        const Lines block = Block("Remote");
        ASSERT_GE(block.size(), 5u);
        EXPECT_EQ(block[4], c.Value != nullptr ? V("By", c.Value) : "") << c.Function;
    }
}

TEST_F(ReportFernzugang, PstnTables) {
    data.Geraet.DevTyp = 6;
    EXPECT_EQ(Tables(), (Lines{"", ""})) << "no row: not even the path's name";
    TCfgFernzugangPstn* row = data.WegPSTN.Fernzugang;
    rtl::ToRecordText(row[1].Nr, "040123");
    row[1].Mode = 2;
    rtl::ToRecordText(row[1].Ansage, "Hello");
    rtl::ToRecordText(row[1].RZiel, "0999");
    row[1].Qev = 1;
    row[4].Mode = 1;
    row[4].Dtmf = 1;
    row[6].Mode = 9; // no acknowledgement the list knows
    row[6].Serial = 1;
    Interface(4, 2); // the serial interface
    const std::string head = C("Number", 25) + C("Ack", 21) + C("Nsl", 5) + C("Dtmf", 5) + C("Back", 5);
    EXPECT_EQ(Tables(),
              (Lines{"PSTN", head + C("Serial", 8),
                     C("040123", 25) + C("Hello", 21) + C("no", 5) + C("no", 5) + C("no", 5) + C("no", 8),
                     C("", 25) + C("Tone", 21) + C("no", 5) + C("yes", 5) + C("no", 5) + C("no", 8),
                     C("", 25) + C("", 21) + C("no", 5) + C("no", 5) + C("no", 5) + C("yes", 8), "", ""}));
    // Released: the second table, without the serial row, with the panel column when a panel is
    // there.
    kunde.FernzuOn = 1;
    Interface(5, 6);
    const Lines tables = Tables();
    ASSERT_EQ(tables.size(), 10u);
    EXPECT_EQ(
        Lines(tables.begin() + 5, tables.end()),
        (Lines{C("Svc", 12) + C("Panel", 10) + C("Target", 30), C("yes", 12) + C("no", 10) + C("0999", 30),
               C("no", 12) + C("no", 10) + C("", 30), "", ""}));
}

TEST_F(ReportFernzugang, IsdnTables) {
    data.Geraet.DevTyp = 2; // with an IP path
    TCfgFernzugangIsdn* row = data.WegISDN.Fernzugang;
    rtl::ToRecordText(row[0].Msn, "22"); // the MSN alone writes the row
    rtl::ToRecordText(row[5].Nr, "0301");
    row[5].Mode = 3;
    row[5].Nsl = row[5].RRuf = 1;
    const std::string cells = C("no", 5) + C("no", 5) + C("no", 5);
    EXPECT_EQ(
        Tables(),
        (Lines{"ISDN",
               C("Msn", 25) + C("Number", 25) + C("Ack", 21) + C("Nsl", 5) + C("Dtmf", 5) + C("Back", 5),
               C("22", 25) + C("", 25) + C("None", 21) + cells,
               C("", 25) + C("0301", 25) + C("NoneFkt", 21) + C("yes", 5) + C("no", 5) + C("yes", 5), "", "",
               ""}));
    // Point to point: the called number is a direct dial. Released: the PPP destination of a row
    // that works over one, "----" for none or one the list does not hold.
    data.WegISDN.Protokoll = 1;
    kunde.FernzuOn = 1;
    rtl::ToRecordText(data.PppZiel[3].Name, "Office");
    row[0].Ppp = 1;
    row[0].PppZiel = 3;
    row[5].PppZiel = 3; // PPP off
    row[7].Ppp = 1;
    row[7].PppZiel = 255;
    const Lines tables = Tables();
    ASSERT_GE(tables.size(), 9u);
    EXPECT_EQ(tables[1].substr(0, 25), C("Ddi", 25));
    EXPECT_EQ(
        Lines(tables.begin() + 4, tables.end() - 2),
        (Lines{"", C("Svc", 12) + C("Ppp", 21) + C("Target", 30), C("no", 12) + C("Office", 21) + C("", 30),
               C("no", 12) + C("----", 21) + C("", 30), C("no", 12) + C("----", 21) + C("", 30)}));
    // Without an IP path no PPP column.
    data.Geraet.DevTyp = 0;
    EXPECT_TRUE(Has(C("Svc", 12) + C("Target", 30)));
}

TEST_F(ReportFernzugang, GsmTableColumns) {
    data.Geraet.DevTyp = 10;
    TCfgFernzugangGsm& row = data.WegGSM.Fernzugang[2];
    rtl::ToRecordText(row.Nr, "0170");
    row.Mode = 1;
    row.Serial = row.Gma = 1;
    Interface(3, 2);
    EXPECT_EQ(
        Tables(),
        (Lines{"", "GSM",
               C("Number", 25) + C("Ack", 21) + C("Nsl", 5) + C("Dtmf", 5) + C("Back", 5) + C("Serial", 8),
               C("0170", 25) + C("Tone", 21) + C("no", 5) + C("no", 5) + C("no", 5) + C("yes", 5), ""}));
    // The special variant has no acknowledgement, DTMF and callback; released with the Daitem
    // panel the panel column stays away in it, and shows with the ABI panel.
    soAktiv = true;
    kunde.FernzuOn = 1;
    Interface(4, 3);
    EXPECT_EQ(Tables()[2], C("Number", 25) + C("Nsl", 5) + C("Svc", 8) + C("Serial", 8));
    Interface(4, 8);
    EXPECT_EQ(Tables()[3], C("0170", 25) + C("no", 5) + C("no", 8) + C("yes", 7) + C("yes", 5));
}

TEST_F(ReportFernzugang, IpTableAndEmptyLinesByDeviceType) {
    data.Geraet.DevTyp = 3;
    data.WegIP.Fernzugang[4].Qev = 1; // at 0.0.0.0
    Ip(data.WegIP.Fernzugang[1].IpAdr, 10, 0, 0, 7);
    EXPECT_EQ(Tables(), (Lines{"", ""})) << "not released: no IP table";
    kunde.FernzuOn = 1;
    const Lines tables = Tables();
    ASSERT_GE(tables.size(), 4u);
    EXPECT_EQ(Lines(tables.end() - 3, tables.end()),
              (Lines{"IP", C("Address", 25) + C("Svc", 10) + C("Target", 30),
                     C("0.0.0.0", 25) + C("yes", 10) + C("", 30)}));
    // ISDN and GSM: the ISDN tables, then the GSM table between two empty lines; ISDN alone
    // has the two empty lines without a GSM table.
    data.Geraet.DevTyp = 1;
    rtl::ToRecordText(data.WegISDN.Fernzugang[0].Nr, "1");
    rtl::ToRecordText(data.WegGSM.Fernzugang[0].Nr, "2");
    const Lines both = Tables();
    ASSERT_GE(both.size(), 10u);
    EXPECT_EQ(both[both.size() - 5], "");
    EXPECT_EQ(both[both.size() - 4], "GSM");
    EXPECT_EQ(both.back(), "");
    data.Geraet.DevTyp = 0;
    const Lines isdn = Tables();
    ASSERT_GE(isdn.size(), 3u);
    EXPECT_EQ(Lines(isdn.end() - 2, isdn.end()), (Lines{"", ""}));
    EXPECT_NE(isdn[isdn.size() - 3], "");
    EXPECT_EQ(std::count(isdn.begin(), isdn.end(), "GSM"), 0);
}

} // namespace
} // namespace reporttest
