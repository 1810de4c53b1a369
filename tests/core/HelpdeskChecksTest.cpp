// The check pages' and commands' rules: result reports and their statuses, the commissioning
// events' steps, the destination series and its path filter, the run's summary, the prompts
// that may go unasked, the fault simulation's question, the console's page text.
#include "core/HelpdeskChecks.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskCommands.h"
#include "core/HelpdeskPages.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace hdcheck;

// Feeds hand-built device reports and configuration records to the check, command and page rules
// and compares the results, without a connection or a window. Ziel builds a destination report as
// raw bytes, which DecodeKonfigZiele reads and ZielSeries then collects. The step and series tests
// are sequences: each call takes up the phase or count the one before left. Configuration tests
// start from a fresh TCfgData and set just the fields a rule looks at.
std::vector<std::uint8_t> Ziel(std::uint8_t index, bool second, const char* name,
                               std::initializer_list<const char*> numbers) {
    std::vector<std::uint8_t> r(kKonfigZieleSize, 0);
    r[0] = 5;
    r[1] = second ? 0x80 : 0x01; // bits 0-6 are not the path
    r[2] = index;
    // The terminator is not copied; the zero fill supplies it. The name field is the 21 bytes from
    // 3 to 23.
    std::memcpy(r.data() + 3, name, std::strlen(name));
    std::size_t k = 0;
    // Number k starts at 24 + 21 * k, so the third one is at byte 66. An empty string copies
    // nothing but still uses up its place.
    for (const char* n : numbers)
        std::memcpy(r.data() + 24 + 21 * k++, n, std::strlen(n));
    return r;
}

TEST(HelpdeskChecks, ResultReportsAreReadWithinTheirBytes) {
    // The ping time is the last two bytes, low byte first: 0xDC, 0x05 is 0x05DC, 1500 ms. The
    // first byte tells the kind of report, 6 here and 7 for the shorter report below.
    const std::uint8_t sys[] = {6, 23, 3, 0xDC, 0x05};
    const auto r = DecodeSysChkResp(sys, sizeof sys);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->item, 23);
    EXPECT_EQ(r->status, 3);
    EXPECT_EQ(r->pingMs, 1500);
    EXPECT_FALSE(DecodeSysChkResp(sys, 4)) << "one byte short";
    EXPECT_FALSE(DecodeInbChkResp(sys, sizeof sys)) << "another kind";
    const std::uint8_t inb[] = {7, 17, 4};
    ASSERT_TRUE(DecodeInbChkResp(inb, 3));
    EXPECT_EQ(DecodeInbChkResp(inb, 3)->status, 4);
    EXPECT_FALSE(DecodeInbChkResp(inb, 2));
    // A null pointer is refused even though the length given with it would be enough.
    EXPECT_FALSE(DecodeInbChkResp(nullptr, 3));
}

TEST(HelpdeskChecks, StatusesPictureTextAndPingTimes) {
    struct Case {
        std::uint8_t status;
        int led;
        bool closes;
        const char* log;
    } cases[] = {
        {0, 5, true, "Sts: SYSCHK_STS_NAVAIL"}, {1, 4, false, "Sts: SYSCHK_STS_ACTIV"}, {2, 1, true, ""},
        {3, 2, true, "Sts: SYSCHK_STS_OK"},     {4, 3, true, "Sts: SYSCHK_STS_ERROR"},  {9, 1, true, ""}};
    // Status 9 has no meaning of its own and must behave like status 2: picture 1, closing, no log
    // text. Only status 1 keeps a check open.
    for (const Case& c : cases) {
        EXPECT_EQ(StatusLed(c.status), c.led) << int(c.status);
        EXPECT_EQ(Closes(c.status), c.closes) << int(c.status);
        EXPECT_EQ(StatusLogName(true, c.status), c.log) << int(c.status);
    }
    EXPECT_EQ(StatusLogName(false, 3), "Sts: INBCHK_STS_OK");
    // Only -1 reads as a timeout. Zero and other negative values give an empty text, so no false
    // time is shown.
    EXPECT_EQ(PingText(-1), "Timeout");
    EXPECT_EQ(PingText(0), "");
    EXPECT_EQ(PingText(-2), "");
    EXPECT_EQ(PingText(1500), "1500");
    EXPECT_EQ(PingText(32767), "32767");
    // A length above 1472 is cut to 1472, and a text that is no number falls back to 32.
    for (auto [in, out] : std::vector<std::pair<const char*, const char*>>{
             {"2000", "1472"}, {"", "32"}, {"x", "32"}, {"64", "64"}, {"1472", "1472"}})
        EXPECT_EQ(PingLengthText(in), out) << in;
    EXPECT_TRUE(SpecialAddress("0.0.0.0"));
    EXPECT_TRUE(SpecialAddress("255.255.255.255"));
    EXPECT_FALSE(SpecialAddress("10.0.0.1"));
    // An empty part keeps its dot, so a half-filled address stays recognisable as incomplete.
    EXPECT_EQ(JoinedAddress({"10", "", "0", "1"}), "10..0.1");
}

TEST(HelpdeskChecks, FaultEventsRepeatAPassedFaultWithTheCurrentState) {
    // Path 1: a red fault phase moves on, a green one is asked again for the current state.
    EventStep s = NextFaultStep(0, EventMode::Fault, kFailed);
    EXPECT_EQ(s.phase, 1);
    EXPECT_EQ(s.mode, EventMode::Fault);
    s = NextFaultStep(1, EventMode::Fault, kPassed);
    EXPECT_EQ(s.phase, 1);
    EXPECT_EQ(s.mode, EventMode::Current);
    EXPECT_FALSE(s.done);
    // Passing with the current state in phase 1 ends the path and puts the phase back to 0, ready
    // for the next run.
    s = NextFaultStep(1, EventMode::Current, kPassed);
    EXPECT_TRUE(s.done);
    EXPECT_EQ(s.phase, 0);
    // A green phase 0 repeats with the current state, whose result moves to phase 1.
    s = NextFaultStep(0, EventMode::Fault, kNotPossible);
    // kNotPossible is treated here like a pass: the phase stays at 0 and the mode changes to the
    // current state.
    EXPECT_EQ(s.mode, EventMode::Current);
    EXPECT_EQ(s.phase, 0);
    s = NextFaultStep(0, EventMode::Current, kFailed);
    EXPECT_EQ(s.mode, EventMode::Fault);
    EXPECT_EQ(s.phase, 1);
    // Running changes nothing.
    s = NextFaultStep(1, EventMode::Current, kRunning);
    EXPECT_EQ(s.phase, 1);
    EXPECT_FALSE(s.done);
    // The routine call: four closing results.
    int phase = 0, results = 0;
    // Each round first reports kRunning, which must leave the phase alone, and then a closing
    // result. The loop ends only when a step says done, and the count afterwards proves that this
    // took four results.
    for (bool done = false; !done; ++results) {
        EXPECT_EQ(NextRoutineStep(phase, kRunning).phase, phase);
        const EventStep r = NextRoutineStep(phase, kPassed);
        phase = r.phase;
        done = r.done;
    }
    EXPECT_EQ(results, 4);
    EXPECT_EQ(phase, 0);
}

TEST(HelpdeskChecks, DestinationListsFilterByDeviceAndPath) {
    struct Case {
        int dev;
        bool inb, second;
        ListPath path;
    } cases[] = {
        {2, false, false, ListPath::None}, {2, false, true, ListPath::Ip},
        {2, true, false, ListPath::Isdn},  {2, true, true, ListPath::Ip},
        {3, false, false, ListPath::Ip},   {7, false, true, ListPath::Gsm},
        {8, false, true, ListPath::Gsm},   {11, true, false, ListPath::Umts},
        {6, true, true, ListPath::None},   {13, true, false, ListPath::None},
        {-1, true, false, ListPath::None},
    };
    // Device 2 shows that both flags matter: its first path gives ISDN only with inb set, while
    // its second path gives IP either way. Devices without a path, and the index -1, must give
    // None.
    for (const Case& c : cases)
        EXPECT_EQ(ListPathOf(c.dev, c.inb, c.second), c.path) << c.dev << c.inb << c.second;
    // Held on the heap and value-initialised, so the first check below runs against a
    // configuration with no IP path set.
    auto cfg = std::make_unique<TCfgData>();
    EXPECT_FALSE(PathConfigured(*cfg, ListPath::Ip));
    cfg->WegIP.WanAktiv = 1;
    cfg->WegISDN.Protokoll = 2;
    EXPECT_TRUE(PathConfigured(*cfg, ListPath::Ip));
    EXPECT_TRUE(PathConfigured(*cfg, ListPath::Isdn));
    EXPECT_FALSE(PathConfigured(*cfg, ListPath::Gsm));
    // None never counts as configured, even when other paths are.
    EXPECT_FALSE(PathConfigured(*cfg, ListPath::None));
}

TEST(HelpdeskChecks, ADestinationSeriesTakesEightReportsAndStartsAfreshWhenCut) {
    // The empty second number shows that positions are kept: the third address must come out as
    // nr[2] and not move up.
    const auto a = Ziel(0, true, "Leitstelle", {"10.0.0.5", "", "10.0.0.6"});
    const auto z = DecodeKonfigZiele(a.data(), a.size());
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->secondPath);
    EXPECT_EQ(z->name, "Leitstelle");
    EXPECT_EQ(z->nr[2], "10.0.0.6");
    EXPECT_FALSE(DecodeKonfigZiele(a.data(), a.size() - 1));
    // A name without its terminator stays inside its field.
    auto full = a;
    std::memset(full.data() + 3, 'N', 21);
    EXPECT_EQ(DecodeKonfigZiele(full.data(), full.size())->name, std::string(21, 'N'));

    ZielSeries s;
    s.Begin();
    // NextIndex is the index to ask the device for next, so a new series asks for 0.
    EXPECT_EQ(s.NextIndex(), 0);
    ASSERT_TRUE(s.Take(*z, true));
    const auto none = Ziel(255, false, "", {});
    EXPECT_FALSE(s.Take(*DecodeKonfigZiele(none.data(), none.size()), true)) << "255 counts, adds nothing";
    EXPECT_FALSE(s.Take(*z, false)) << "filtered out";
    // Three reports were taken but only one became an entry. The next index follows the reports,
    // so a skipped destination is not asked for again.
    EXPECT_EQ(s.NextIndex(), 3);
    EXPECT_EQ(s.Entries(), 1);
    EXPECT_EQ(s.table[0].zielIdx, "0");
    // The connection ends here; the next page's series starts at index 0 with an empty table.
    s.Begin();
    EXPECT_EQ(s.NextIndex(), 0);
    EXPECT_TRUE(s.table[0].name.empty());
    // The same report is accepted eight times: the series does not look for duplicates, and the
    // count alone limits it.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(s.Take(*z, true)) << i;
    // After the eighth report -1 says that there is nothing more to ask for.
    EXPECT_EQ(s.NextIndex(), -1);
    EXPECT_FALSE(s.Take(*z, true)) << "a ninth report overflows nothing";
    EXPECT_EQ(s.Entries(), 8);
    s.Finish();
    EXPECT_EQ(s.Reports(), 0);
}

TEST(HelpdeskChecks, SummaryAndFaultCallTable) {
    const SummaryTexts t{"stopped", "none", "errors", "destination"};
    // A stopped run outranks everything else: neither the three errors nor the failed number
    // appear.
    EXPECT_EQ(SummaryLines(t, true, 3, {"x"}), std::vector<std::string>{"stopped"});
    EXPECT_EQ(SummaryLines(t, false, 0, {}), std::vector<std::string>{"none"});
    EXPECT_EQ(SummaryLines(t, false, 2, {}), (std::vector<std::string>{"errors", ""}));
    // The empty entry in the middle is dropped, and the heading becomes the errors text and the
    // destination text joined by a blank. Without failed numbers, as in the check above, only the
    // errors text and an empty line remain.
    EXPECT_EQ(SummaryLines(t, false, 2, {"A --> Nr:1", "", "B --> Nr:4"}),
              (std::vector<std::string>{"errors destination", "", "A --> Nr:1", "B --> Nr:4"}));
    // The number index counts from 0 and is shown from 1, so 3 reads as Nr:4.
    EXPECT_EQ(FailedNumberText("A", 3), "A --> Nr:4");

    auto cfg = std::make_unique<TCfgData>();
    std::strcpy(cfg->ZielNsl[0].Name, "Eins");
    cfg->ZielNsl[0].Kozd = 1;
    cfg->ZielNsl[0].Weg = 1;
    std::strcpy(cfg->ZielNsl[1].Name, "Zwei");
    cfg->ZielNsl[1].Kozd = 1;
    cfg->ZielNsl[1].Ersatz = 1; // a substitute makes no fault calls of its own
    cfg->ZielNsl[2].Kozd = 1;   // no name
    const auto k = KozdTable(*cfg);
    // Record 1 differs from the accepted record 0 by its substitute mark, and record 2 lacks the
    // name; either is enough to leave an entry unused.
    EXPECT_EQ(k[0].used, 1u);
    EXPECT_EQ(k[0].weg, 1u);
    EXPECT_EQ(k[1].used, 0u);
    EXPECT_EQ(k[2].used, 0u);
}

TEST(HelpdeskCommands, PromptsAndQuestions) {
    auto cfg = std::make_unique<TCfgData>();
    // Four consecutive right numbers share one element of Sp, hence the division by four. The 1
    // sets the lowest bit of that element.
    cfg->Passwort[0].Sp[hdcmd::kRightService / 4] = 1;
    cfg->Passwort[3].Sp[hdcmd::kRightMaintenance / 4] = 1;
    EXPECT_TRUE(hdcmd::PromptSkipped(*cfg, true, hdcmd::kRightService));
    EXPECT_FALSE(hdcmd::PromptSkipped(*cfg, false, hdcmd::kRightService)) << "over TCP always asked";
    EXPECT_FALSE(hdcmd::PromptSkipped(*cfg, true, hdcmd::kRightMaintenance)) << "only record 0 counts";
    // Unlike PromptSkipped, this search goes past record 0 and finds the right in record 3.
    EXPECT_TRUE(hdcmd::AnyRecordGrants(*cfg, hdcmd::kRightMaintenance));
    EXPECT_FALSE(hdcmd::AnyRecordGrants(*cfg, hdcmd::kRightConsole));
    EXPECT_EQ(hdcmd::RightWord(cfg->Passwort[0], 60), 0u) << "past the rights";

    struct Sim {
        int way, type, path, kzv, version;
        bool asks;
    } sims[] = {{1, 1, 1, 0, 700, true},  {1, 4, 2, 0, 700, false}, {9, 4, 2, 2, 740, true},
                {9, 4, 2, 2, 739, false}, {9, 4, 2, 1, 760, false}, {4, 4, 1, 0, 0, true}};
    // The rows with kzv 2 fix the version limit: 740 asks, 739 does not. With kzv 1 even version
    // 760 does not ask.
    for (const Sim& s : sims)
        EXPECT_EQ(hdcmd::SimulationCutsOwnPath(s.way, s.type, s.path, s.kzv, s.version), s.asks)
            << s.way << " " << s.type << " " << s.version;

    cfg->Wartung.TimeLead = 10;
    cfg->Wartung.TimeEnlarge = 15;
    // The lead time itself is included: with TimeLead 10 the offer comes at 10 but not at 11.
    EXPECT_TRUE(hdcmd::OfferExtension(*cfg, 10, false, true));
    EXPECT_FALSE(hdcmd::OfferExtension(*cfg, 11, false, true)) << "not yet within the lead time";
    EXPECT_FALSE(hdcmd::OfferExtension(*cfg, 5, true, true)) << "asked once per countdown";
    EXPECT_FALSE(hdcmd::OfferExtension(*cfg, 5, false, false));
    cfg->Wartung.TimeEnlarge = 0;
    EXPECT_FALSE(hdcmd::OfferExtension(*cfg, 5, false, true)) << "no extension configured";

    std::strcpy(cfg->Vpn[2].VPNBez, "Zentrale");
    EXPECT_EQ(hdcmd::VpnTunnel(*cfg, "Zentrale"), 2);
    // A name that matches no tunnel gives 8, not a negative number.
    EXPECT_EQ(hdcmd::VpnTunnel(*cfg, "Andere"), 8);
    EXPECT_EQ(hdcmd::NodeNumber("(12) JOQ1"), 12);
    // An unreadable number and a text without brackets both give 0, where SlotOfNode in the page
    // rules gives -1.
    EXPECT_EQ(hdcmd::NodeNumber("(x) JOQ1"), 0);
    EXPECT_EQ(hdcmd::NodeNumber("Device"), 0);
}

TEST(HelpdeskCommands, TheConsolePageTextCarriesTheFirstConsolePassword) {
    auto cfg = std::make_unique<TCfgData>();
    // Without a password the L and its carriage return are still sent, so the text keeps its three
    // parts: L with the password, s with the digit, and l.
    EXPECT_EQ(hdcmd::ConsolePageText(hdcmd::ConsolePassword(*cfg), '0'), "L\rs0\rl") << "no password";
    // The record holds the password scrambled, and ConsolePassword must return it in plain form.
    // Only the text's own bytes are copied into the field, without a terminator.
    const std::string stored = Global_Fkt::ScrambleText("geheim");
    std::memcpy(cfg->Passwort[1].Pwd, stored.data(), stored.size());
    // Record 0 has no rights, so the search has to move on to this record.
    cfg->Passwort[1].Sp[0] = 1;
    std::memcpy(cfg->Passwort[4].Pwd, stored.data(), stored.size());
    EXPECT_EQ(hdcmd::ConsolePassword(*cfg), "geheim");
    EXPECT_EQ(hdcmd::ConsolePageText("geheim", '9'), "Lgeheim\rs9\rl");
    // Uncut, a password of 40 characters would make a text of 46; the result has to stay within
    // kConsoleTextMax.
    EXPECT_LE(hdcmd::ConsolePageText(std::string(40, 'p'), '5').size(), hdcmd::kConsoleTextMax);
}

TEST(HelpdeskPages, PanelInterfacesShiftTheLineGroupsNodes) {
    // The list is copied into a vector that the returned function owns, because the array behind
    // an initializer_list is gone once the call ends.
    auto has = [](std::initializer_list<int> fs) {
        std::vector<int> v(fs);
        return hdpage::HasFunction([v](int f) { return std::find(v.begin(), v.end(), f) != v.end(); });
    };
    struct Case {
        int j, v, variant;
        std::vector<int> functions;
        int offset;
    } cases[] = {
        {0, 1, 0, {8}, 1},   {3, 0, 0, {}, 0},     {4, 0, 13, {8}, -4}, {2, 0, 13, {8}, 1},
        {1, 0, 11, {8}, -1}, {2, 0, 11, {8}, 1},   {1, 0, 41, {3}, -1}, {1, 0, 42, {4}, 1},
        {1, 0, 21, {6}, -1}, {1, 0, 26, {13}, -1}, {1, 0, 22, {5}, 1},  {0, 1, 22, {5}, 1},
    };
    // The shift depends on the position as well as on the variant: with function 8 and variant 13,
    // position 4 goes back by four while position 2 goes one ahead.
    for (const Case& c : cases) {
        const std::vector<int>& f = c.functions;
        const hdpage::HasFunction h = [&f](int x) { return std::find(f.begin(), f.end(), x) != f.end(); };
        EXPECT_EQ(hdpage::GroupNodeOffset(c.j, c.v, c.variant, h), c.offset) << c.j << " " << c.variant;
    }
    // Of the three calls only this one may follow the panel flag: the same variant at position 1,
    // or with function 8 in place of 6, must not.
    EXPECT_TRUE(hdpage::GroupFollowsPanelFlag(0, 26, has({6})));
    EXPECT_FALSE(hdpage::GroupFollowsPanelFlag(1, 26, has({6})));
    EXPECT_FALSE(hdpage::GroupFollowsPanelFlag(0, 26, has({8})));
}

} // namespace
