// The system block, the system interface block and the extensions block.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <algorithm>

namespace reporttest {
namespace {

class ReportSystem : public ReportTest {
protected:
    void SetUp() override { UseShippedTexts(); }
    Lines System() const { return Block("General system settings"); }
    static std::string Wide(const std::string& label, const std::string& value) {
        return Value(label, value, 45);
    }
    /// The lines of the report between the one that begins with `from` and the one before
    /// `until`.
    Lines Between(const std::string& from, const std::string& until) const {
        const Lines all = Report();
        auto begin =
            std::find_if(all.begin(), all.end(), [&](const std::string& l) { return l.rfind(from, 0) == 0; });
        auto end =
            std::find_if(begin, all.end(), [&](const std::string& l) { return l.rfind(until, 0) == 0; });
        return Lines(begin, end);
    }
};

TEST_F(ReportSystem, ChannelRowsFollowDeviceTypeAndKind) {
    data.Geraet.DevTyp = 9;
    kunde.UseNsl = 1;
    data.Geraet.AnwahlNsl = 3;
    data.SysAllg.TrennenPPP = 1;
    const Lines first{Heading("General system settings"),
                      "Channel",
                      Wide("Receiving centre", "yes  Dial attempts  3"),
                      Wide("SMS", "no"),
                      Wide("Voice", "no"),
                      Wide("E-mail", "no"),
                      Wide("PPP data path", "yes"),
                      ""};
    Lines lines = System();
    ASSERT_GE(lines.size(), first.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8), first);

    // Device kind 2: only the receiving-centre row and no disconnection rows.
    data.Geraet.DevTyp = 0;
    kunde.DevKind = 2;
    lines = System();
    EXPECT_EQ(lines[2], Wide("Receiving centre", "yes  Dial attempts  3"));
    EXPECT_EQ(lines[3], Wide("PPP data path", "yes"));
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], Value("Transmission", "Per device", 45));

    // Type 0 of another kind: the disconnection rows after an empty line; no e-mail, and the
    // PPP row (type 2 only drops it without an IP path).
    kunde.DevKind = 0;
    lines = System();
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Disconnect after");
    EXPECT_EQ(lines[7], Wide("L: receiving centre", "no"));
    EXPECT_EQ(lines[15], Wide("R: voice", "no"));
    EXPECT_EQ(lines[16], Wide("PPP data path", "yes"));
    data.Geraet.DevTyp = 2;
    data.Geraet.DevSubTyp = 5;
    EXPECT_FALSE(Has("PPP data path"));
    data.Geraet.DevSubTyp = 0;
    EXPECT_TRUE(Has("PPP data path"));
}

TEST_F(ReportSystem, VoiceCountersDelaysAndTheRest) {
    data.Geraet.DevTyp = 4;
    EXPECT_FALSE(Has("Call attempts")) << "voice channel off";
    kunde.UseVoice = 1;
    data.SysAllg.RetryCnt = 0;
    data.SysAllg.ZielWWCnt = 9;
    data.SysAllg.DtmfWaitIn = 42;
    data.SysAllg.UseGsm = 1;
    data.SchnittstAllg.VdsCode = 10;
    data.Geraet.FctNslEvtAnwahlen = 0;
    data.SchnittstAllg.WLokal = 1;
    const struct {
        std::uint32_t stored;
        const char* shown;
    } tenths[] = {{0, "00,0"}, {5, "00,5"}, {12, "01,2"}, {123, "12,3"}, {1234, "123,4"}};
    for (const auto& c : tenths) {
        data.SysAllg.DelayRetry = c.stored;
        EXPECT_EQ(Between("Destination repetitions", "Input pause"),
                  (Lines{Value("Destination repetitions", "10", 45), Value("Call attempts", "1", 45),
                         Value("Start delay", "00,0", 45), Value("Delay between attempts", c.shown, 45),
                         Value("Single delay", "00,0", 45)}));
    }
    EXPECT_EQ(Between("Wait (in)", "----"),
              (Lines{Value("Wait (in)", "42", 45), Value("Use the PSTN/GSM path", "yes", 45),
                     Value("Transmission", "Per device", 45), Value("Tamper message", "Message type 10", 45),
                     Value("Without destination priority", "no", 45), Value("Passes", "0", 45), "",
                     Value("Automatic functions", "", 45), Value("Maintenance, local", "yes", 45),
                     Value("Maintenance, remote", "no", 45)}));
    data.Geraet.DevTyp = 1;
    EXPECT_TRUE(Has(Value("Use the GSM path", "yes", 45)));
    // The tamper type is the last entry of its code; no entry of the code gives entry 99.
    texts.Merge("[VDS_TYP]\nVDSTyp50=0A Second name\n");
    EXPECT_TRUE(Has(Value("Tamper message", "Second name", 45)));
    data.SchnittstAllg.VdsCode = 0xC8;
    EXPECT_TRUE(Has(Value("Tamper message", "63 Message type 99", 45)));
}

TEST_F(ReportSystem, TheAlarmBoxFunctionLeavesOutTheFirstPart) {
    alarmBox = true;
    kunde.UseVoice = 1;
    const Lines all = Report();
    EXPECT_TRUE(System().empty()) << "no heading";
    const auto first = std::find(all.begin(), all.end(), Value("Destination repetitions", "1"));
    ASSERT_NE(first, all.end()) << "the voice lines in the 25-character column";
    EXPECT_EQ(*(first - 1), "") << "after the general block";
    EXPECT_FALSE(Has("Transmission"));
    EXPECT_FALSE(Has("Receiving centre"));
    const auto end = std::find(first, all.end(), End());
    ASSERT_NE(end, all.end());
    EXPECT_EQ(*(end - 1), Value("Maintenance, remote", "no"));
    // Nor are the interfaces and the extensions written.
    EXPECT_TRUE(Block("Interfaces").empty());
    EXPECT_TRUE(Block("Extended configuration").empty());
}

TEST_F(ReportSystem, InterfaceSlotsModulesAndPanelStatus) {
    data.Geraet.DevTyp = 5;
    // X3-X5 present with the bus: no bit rate; X2 present without a function: its bit rate;
    // X1 not present: none whatever it holds.
    data.SchnittstPort[3] = {1, 0, 1, 9600, 0, 0, 0, 0, {}};
    data.SchnittstPort[4] = {1, 0, 0, 1200, 0, 0, 0, 0, {}};
    data.SchnittstPort[5] = {0, 0, 7, 19200, 0, 0, 0, 0, {}};
    // A module of type 3 in slot 4 on X3-X5; type 7 in slot 5 and anything in slot 0 unlisted.
    data.Modul[4] = {0, 1, 0, 3, 0, 0, 3, 0, 0, 0};
    data.Modul[5] = {0, 1, 0, 7, 0, 0, 3, 0, 0, 0};
    data.Modul[0] = {0, 1, 0, 2, 0, 0, 3, 0, 0, 0};
    const Lines block{Heading("Interfaces"),
                      Value("Mains fault", "Mains fault off", 45),
                      Value("Mains connection", "Second connection", 45),
                      "",
                      Value("X3/X5", "Extension bus", 45),
                      "",
                      Value("X1", "ESPA interface", 45),
                      "",
                      Value("X2", "No function", 45),
                      Value("Bit rate", "1200", 45),
                      "",
                      Value("X6", "No function", 45),
                      "",
                      Value("X7 LED output", "Off", 45),
                      Value("Signal delay", "0", 45),
                      "",
                      Value("Module slot 4", "JUV      Active:no  (X3-X5)", 45),
                      "",
                      ""};
    const Lines all = Report();
    const auto at = std::find(all.begin(), all.end(), block[0]);
    ASSERT_NE(at, all.end());
    EXPECT_EQ(Lines(at, at + static_cast<std::ptrdiff_t>(block.size())), block);
    // No block end: the extensions follow at once.
    EXPECT_EQ(*(at + static_cast<std::ptrdiff_t>(block.size())), Heading("Extended configuration"));

    // Types 3 and 7 show the IP group; group type 2 drops the module list and its empty line;
    // a panel on X2 adds its type and the status reports that are on.
    data.Geraet.DevTyp = 3;
    data.Geraet.GrpTyp = 2;
    data.SchnittstPort[4].Funktion = 5;
    data.GmaStatus.Nak = 1;
    data.GmaStatus.Akku = 2;
    const Lines panel =
        Between(Value("Mains connection", "Second connection", 45), Heading("Extended configuration"));
    EXPECT_EQ(Lines(panel.begin() + 1, panel.begin() + 5),
              (Lines{"", Value("IP group", "External IP connection", 45), Value("Group type", "", 45), ""}));
    EXPECT_TRUE(std::find(panel.begin(), panel.end(), Value("Panel type", "Securiton type 1", 45)) !=
                panel.end());
    EXPECT_EQ(Lines(panel.end() - 5, panel.end()),
              (Lines{Value("Signal delay", "0", 45), "", Value("No acknowl.", "Panel status: 241", 45),
                     Value("Battery fault", "Panel status: 246", 45), ""}));
}

TEST_F(ReportSystem, ExtensionRowsAreYesOnlyForTheirSetBitsOrOne) {
    const auto rows = [this] {
        Lines block = Block("Extended configuration");
        return block.size() < 3 ? Lines{} : Lines(block.begin() + 1, block.end() - 2);
    };
    EXPECT_EQ(rows().size(), 23u) << "type 0 has the X.31 row";
    data.Geraet.DevTyp = 9;
    EXPECT_EQ(rows().size(), 22u);
    // Block-all is either of its two bits; a word of 2 is no.
    kunde.OptLiBlocken = 0x8;
    kunde.OptBereich = 2;
    const Lines now = rows();
    EXPECT_EQ(now[15], Value("Block lines", "no", 45));
    EXPECT_EQ(now[16], Value("Block all", "yes", 45));
    EXPECT_EQ(now[13], Value("Areas", "no", 45));
    EXPECT_EQ(now[6], Value("Line numbers (Routine/System)", "no", 45));
    EXPECT_EQ(now[10], Value("Line numbers (Line)", "no", 45));
    // A missing label is one blank; a long one loses its suffix to the column.
    texts.Merge("[FormErwCfg]\nChBoxLiNr=A label that is thirty characters\n");
    texts.Set("FormErwCfg", "ChBoxPrimAlter", " ");
    EXPECT_EQ(rows()[0], Value(" ", "no", 45));
    EXPECT_EQ(rows()[6], Value("A label that is thirty characters (Routine/System)", "no", 45));
}

} // namespace
} // namespace reporttest
