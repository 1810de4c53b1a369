// Cases for the window-free rules of the destination page (who still uses a destination, the
// number limits of encrypted destinations, the SMS blocking lines and gateway providers, the
// address and connection-time texts), written from the description of the page, not from the
// code.
#include "core/CoreFixture.h"
#include "core/ZielPaths.h"
#include "core/ZielSms.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielTexts.h"
#include "core/ZielUsers.h"
#include "record/CfgData.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ziel_rules_cases {
namespace {

using ziele::TChannel;
using ziele::TUse;

class ZielRulesCases : public core_tests::CoreTest {
protected:
    ZielRulesCases() {
        // The record starts as zero bytes, which these rules read as unused: a destination number
        // of 0 names nobody and a text starting with 0 is empty.
        std::memset(&d, 0, sizeof d);
        // Short tokens stand in for the real wording, so the expected messages can be written out
        // in full. %1 and %2 are places the code under test fills, as in "AUTOS 17" or "PATHS
        // 1/0".
        WriteFile(LanguageFile(), "[Version]\r\nVers=2.3\r\n"
                                  "[Ziele]\r\n"
                                  "MsgZiel=DEST\r\n"
                                  "MsgWirdVerwendet=USEDBYLINE\r\n"
                                  "MsgGPRSZielWirdVerwendet=SUBSTITUTE\r\n"
                                  "Msg2Weg=PATHS %1/%2\r\n"
                                  "MsgNoGateway=NOGATEWAY\r\n"
                                  "MsgTooManyAutoS=AUTOS %1\r\n"
                                  "MsgTooManyEncrypted=ENCRYPTED %1\r\n"
                                  "[Allg]\r\n"
                                  "MsgSysMeld=BYSYSMELD\r\n"
                                  "MsgRoutineMld=BYROUTINE\r\n"
                                  "MsgStoerKOZD=BYFAULTCALL\r\n"
                                  "MsgDeviceID=NOID\r\n"
                                  "MsgTelimID6st=ID6\r\n"
                                  "MsgRufNr=NONUMBER\r\n"
                                  "MsgIPNr=NOIPNUMBER\r\n"
                                  "MsgIpError=BADIP\r\n"
                                  "MsgHostPortError=BADHOST\r\n"
                                  "MsgTC_Error=KEYNUMBERS\r\n"
                                  "MsgPollTimeFehler=POLL\r\n"
                                  "MsgDoppelteNamen=TWICE\r\n"
                                  "MsgQIJErrorr=BANK\r\n");
        // The texts have to be read after the file is written, or the messages would lack the
        // tokens the tests look for.
        ctx.ReadTexts();
    }
    // This is a reference into the document, not a copy. CheckBeforeStore gets gf instead of d, so
    // edits made through d have to land in the document itself to reach it.
    TCfgData& d = doc.CfgData;
};

// ---- Who uses a destination -------------------------------------------------------------

TEST_F(ZielRulesCases, FirstUserOfADestination) {
    // Destinations count from 1 and records from 0: ziel 3 is the third destination, while record
    // 16 is the seventeenth line. The edits are lambdas without captures, because the field is a
    // plain function pointer.
    struct Case {
        const char* what;
        TChannel channel;
        int ziel;
        void (*edit)(TCfgData&);
        TUse use;
        int record; // checked for lines only
    } cases[] = {
        {"unused", TChannel::Nsl, 3, [](TCfgData&) {}, TUse::None, -1},
        {"a line", TChannel::Nsl, 3, [](TCfgData& d) { d.LinieNsl[16].Ziel[5] = 3; }, TUse::Line, 16},
        {"a line in a slot the page does not show", TChannel::Nsl, 3,
         [](TCfgData& d) { d.LinieNsl[255].Ziel[11] = 3; }, TUse::Line, 255},
        {"lines before system messages", TChannel::Nsl, 3,
         [](TCfgData& d) {
             // Both users name destination 3, and the system message is written first. The line
             // still wins, so the order of the search decides and not the order of the edits.
             d.SysMeldNsl[0].Ziel[0] = 3;
             d.LinieNsl[16].Ziel[0] = 3;
         },
         TUse::Line, 16},
        {"the first line", TChannel::Nsl, 3,
         [](TCfgData& d) {
             // Record 7 is found before record 40 although its slot 9 lies behind slot 0. The
             // record number decides first, then the slot.
             d.LinieNsl[40].Ziel[0] = 3;
             d.LinieNsl[7].Ziel[9] = 3;
         },
         TUse::Line, 7},
        {"a system message set", TChannel::Nsl, 3, [](TCfgData& d) { d.SysMeldNsl[3].Ziel[11] = 3; },
         TUse::SysMeld, -1},
        {"system messages before routines", TChannel::Nsl, 3,
         [](TCfgData& d) {
             d.RoutineNsl[0].Ziel[0] = 3;
             d.SysMeldNsl[2].Ziel[4] = 3;
         },
         TUse::SysMeld, -1},
        {"a routine call", TChannel::Nsl, 3, [](TCfgData& d) { d.RoutineNsl[2].Ziel[1] = 3; }, TUse::Routine,
         -1},
        {"routines before the second path", TChannel::Nsl, 3,
         [](TCfgData& d) {
             // The second path is written first and would be found first if its table were
             // searched before the routines.
             d.Stoerruf2Weg.Ziel[0] = 3;
             d.RoutineNsl[3].Ziel[7] = 3;
         },
         TUse::Routine, -1},
        {"the second path's fault routine", TChannel::Nsl, 3, [](TCfgData& d) { d.Stoerruf2Weg.Ziel[6] = 3; },
         TUse::FaultPath2, -1},
        {"second path before the fault calls", TChannel::Nsl, 3,
         [](TCfgData& d) {
             // The second path's routine is told even though the first fault call names the same
             // centre in its first slot.
             d.Stoerruf[0].Ziel[0] = 3;
             d.Stoerruf2Weg.Ziel[0] = 3;
         },
         TUse::FaultPath2, -1},
        {"a fault call", TChannel::Nsl, 3, [](TCfgData& d) { d.Stoerruf[7].Ziel[2] = 3; }, TUse::FaultCall,
         -1},
        // The KOZD destination of a fault call names the centre as well.
        {"a fault call's KOZD destination", TChannel::Nsl, 3, [](TCfgData& d) { d.Stoerruf[4].KozdZiel = 3; },
         TUse::FaultCall, -1},
        {"another destination", TChannel::Nsl, 3,
         [](TCfgData& d) {
             // One kind of user after another names a centre other than 3, so a search that merely
             // looks for a filled slot would fail here.
             d.LinieNsl[0].Ziel[0] = 2;
             d.SysMeldNsl[0].Ziel[0] = 4;
             d.RoutineNsl[0].Ziel[0] = 1;
             d.Stoerruf[0].Ziel[0] = 8;
         },
         TUse::None, -1},
        {"an SMS line", TChannel::Sms, 30, [](TCfgData& d) { d.LinieSms[100].Ziel[0] = 30; }, TUse::Line,
         100},
        {"SMS system messages", TChannel::Sms, 3, [](TCfgData& d) { d.SysMeldSms[1].Ziel[2] = 3; },
         TUse::SysMeld, -1},
        {"SMS routine", TChannel::Sms, 3, [](TCfgData& d) { d.RoutineSms[1].Ziel[2] = 3; }, TUse::Routine,
         -1},
        {"fault calls report to centres only", TChannel::Sms, 3,
         [](TCfgData& d) {
             // Number 3 exists once per channel. These entries mean centre 3, so SMS destination 3
             // stays free despite a line, a fault call and the second path naming that number.
             d.Stoerruf[0].Ziel[0] = 3;
             d.Stoerruf2Weg.Ziel[0] = 3;
             d.LinieNsl[0].Ziel[0] = 3;
         },
         TUse::None, -1},
        {"a voice line", TChannel::Voice, 32, [](TCfgData& d) { d.LinieVoice[3].Ziel[11] = 32; }, TUse::Line,
         3},
        {"voice routine", TChannel::Voice, 5, [](TCfgData& d) { d.RoutineVoice[0].Ziel[0] = 5; },
         TUse::Routine, -1},
        {"an e-mail line", TChannel::EMail, 1, [](TCfgData& d) { d.LinieEMail[9].Ziel[3] = 1; }, TUse::Line,
         9},
        {"e-mail system messages", TChannel::EMail, 1, [](TCfgData& d) { d.SysMeldEMail[0].Ziel[0] = 1; },
         TUse::SysMeld, -1},
        {"number 0 is no destination", TChannel::Nsl, 0, [](TCfgData& d) { d.LinieNsl[0].Ziel[0] = 0; },
         TUse::None, -1},
        {"a centre beyond the eighth", TChannel::Nsl, 9, [](TCfgData& d) { d.LinieNsl[0].Ziel[0] = 9; },
         TUse::None, -1},
    };
    for (const Case& c : cases) {
        // The cases share one record, so it is cleared before each edit. A user left by the
        // previous case could otherwise be found first.
        std::memset(&d, 0, sizeof d);
        c.edit(d);
        const ziele::TZielUse u = ziele::FindUse(d, c.channel, c.ziel);
        // The enum values are compared as int so that a failure prints readable numbers.
        EXPECT_EQ(int(u.Kind), int(c.use)) << c.what;
        EXPECT_EQ(u.Found(), c.use != TUse::None) << c.what;
        // The record number is compared for lines alone, since the line message is the one that
        // shows it.
        if (c.use == TUse::Line) {
            EXPECT_EQ(u.Record, c.record) << c.what;
        }
    }
}

TEST_F(ZielRulesCases, InUseMessagesNameTheUser) {
    // The line message counts from 1, so record 16 becomes 17. The other users show no record
    // number, and the second path's fault routine shares its text with the routine calls.
    struct Case {
        ziele::TZielUse use;
        std::vector<std::string> parts; // in this order
    } cases[] = {
        {{TUse::Line, 16}, {"DEST", "3", "USEDBYLINE", "17"}},
        {{TUse::SysMeld, 0}, {"DEST", "3", "BYSYSMELD"}},
        {{TUse::Routine, 1}, {"DEST", "3", "BYROUTINE"}},
        {{TUse::FaultPath2, 0}, {"DEST", "3", "BYROUTINE"}},
        {{TUse::FaultCall, 4}, {"DEST", "3", "BYFAULTCALL"}},
    };
    for (const Case& c : cases) {
        const std::string m = ziele::InUseMessage(ctx.Texts(), 3, c.use);
        // The search goes on behind the part just found, so the parts have to appear in order and
        // may not overlap. In " DEST3 USEDBYLINE17", DEST ends at 5, "3" at 6 and USEDBYLINE at
        // 17, where "17" is then found.
        std::size_t at = 0;
        for (const std::string& p : c.parts) {
            const std::size_t found = m.find(p, at);
            // This has to be an ASSERT: after a failed find the sum below would wrap around and
            // the search would start again near the front.
            ASSERT_NE(found, std::string::npos) << m << " lacks " << p;
            at = found + p.size();
        }
    }
    // PageMessage puts a blank before the text, which the exact messages further down also begin
    // with.
    EXPECT_EQ(ziele::PageMessage(ctx.Texts(), "MsgZiel"), " DEST");
}

// ---- Number limits and key management -----------------------------------------------------

TEST_F(ZielRulesCases, NumberLimitsOfKeyManagementAndEncryptedDestinations) {
    const std::string tooManyAuto17 = "AUTOS 17";
    // The limit is 16 for both counts: 16 passes and 17 or 20 does not. AES numbers count on
    // variants 0 and 1, while VOQ and KIJ numbers do not count on variant 1. TELIM and unencrypted
    // numbers stay out of the count.
    struct Case {
        const char* what;
        int autoNumbers;      // key-management numbers, spread over the records four by four
        std::uint32_t typ;    // protocol type of the records with call numbers
        int encryptedRecords; // records with four call numbers each
        std::uint32_t variant;
        bool autoTooMany, encryptedTooMany;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, false, false},
        {"16 key-management numbers", 16, 0, 0, 0, false, false},
        {"17 key-management numbers", 17, 0, 0, 0, true, false},
        {"16 AES numbers", 0, 4, 4, 0, false, false},
        {"20 AES numbers", 0, 4, 5, 0, false, true},
        {"20 AES numbers on variant 1", 0, 4, 5, 1, false, true},
        {"20 VOQ numbers", 0, 2, 5, 0, false, true},
        {"20 VOQ numbers on variant 1", 0, 2, 5, 1, false, false},
        {"20 KIJ numbers on variant 3", 0, 3, 5, 3, false, true},
        {"20 KIJ numbers on variant 1", 0, 3, 5, 1, false, false},
        {"20 numbers unencrypted", 0, 0, 5, 0, false, false},
        {"20 TELIM numbers", 0, 1, 5, 0, false, false},
        {"both limits", 17, 4, 5, 0, true, true},
    };
    for (const Case& c : cases) {
        std::memset(&d, 0, sizeof d);
        // Four rows in each of eight records are filled in turn. The seventeenth number has i = 16
        // and lands in record 4, row 0, so the count has to run across the records.
        for (int i = 0; i < c.autoNumbers; ++i)
            std::strcpy(d.ZielNsl[i / 4 % 8].AutoS[i % 4].RufNr, "0301234");
        // One record adds four numbers of the same protocol type, so four records give exactly 16
        // and five give 20.
        for (int r = 0; r < c.encryptedRecords; ++r) {
            d.ZielNsl[r].Typ = c.typ;
            for (auto& n : d.ZielNsl[r].RufNr)
                std::strcpy(n, "1.2.3.4:5");
        }
        const std::vector<std::string> m = ziele::CheckNumberCounts(d, c.variant, ctx.Texts());
        // The flags add up to the number of messages expected, so an extra one fails as well.
        // Stopping here also protects the access to the first and last message below.
        ASSERT_EQ(m.size(), std::size_t(c.autoTooMany) + std::size_t(c.encryptedTooMany)) << c.what;
        if (c.autoTooMany) {
            EXPECT_EQ(m[0], tooManyAuto17) << c.what;
        }
        // With both limits broken the key-management message comes first and this one last, so
        // back() finds it whether or not the other is there.
        if (c.encryptedTooMany) {
            const std::string& e = m.back();
            EXPECT_EQ(e, "ENCRYPTED " + std::to_string(c.encryptedRecords * 4)) << e;
        }
    }
}

TEST_F(ZielRulesCases, KeyManagementRowsReset) {
    // The page picks the destinations whose type uses no key management; their rows are emptied
    // whole and get the default tries and pause.
    TCfgZielNsl z;
    // The structure is cleared first so that the fields this test does not set hold known values.
    std::memset(&z, 0, sizeof z);
    z.Typ = 0;
    std::strcpy(z.Name, "Centre");
    for (auto& row : z.AutoS) {
        std::strcpy(row.RufNr, "0301234");
        // The tries, the pause and the path differ from the defaults 10, 15 and 0, so a row the
        // reset skips is noticed.
        row.TryTime = 3;
        row.TryDelay = 4;
        row.Weg = 1;
    }
    ziele::ResetKeyManagement(z);
    for (const auto& row : z.AutoS) {
        EXPECT_EQ(std::string(row.RufNr), "");
        // The braces copy the field into a plain value before EXPECT_EQ takes it by reference, and
        // they refuse a narrowing conversion.
        EXPECT_EQ(std::uint32_t{row.TryTime}, 10u);
        EXPECT_EQ(std::uint32_t{row.TryDelay}, 15u);
        EXPECT_EQ(std::uint32_t{row.Weg}, 0u);
    }
    // The reset touches the key-management rows and must leave the rest of the destination, such
    // as its name, as it was.
    EXPECT_EQ(std::string(z.Name), "Centre");
}

// ---- SMS tab ------------------------------------------------------------------------------

TEST_F(ZielRulesCases, SmsBlockingLinesAgreeAndGatewayProviders) {
    // The records start out agreeing: 4 is the common line in column 1, and 255 in SperrLinie
    // means that no record blocks by a line of its own.
    for (auto& s : d.ZielSms) {
        s.SperrLinieAll[1] = 4;
        for (int k = 0; k < 4; ++k)
            s.SperrLinie[k] = 255;
    }
    // In column 0 the scan meets 5, then 7, then 0. As 0 is no number it does not replace the 7,
    // which becomes the common value of the 32 records.
    d.ZielSms[3].SperrLinie[0] = 5;
    d.ZielSms[20].SperrLinie[0] = 7; // the last one wins
    d.ZielSms[30].SperrLinie[0] = 0; // no number
    d.ZielSms[31].SperrLinie[2] = 200;
    ziele::UnifySmsBlockLines(d);
    // A record that named no line itself has to get the common value too, so the whole table is
    // compared and not just the four edited records.
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(std::uint32_t{d.ZielSms[r].SperrLinieAll[0]}, 7u) << r;
        EXPECT_EQ(std::uint32_t{d.ZielSms[r].SperrLinieAll[1]}, 4u) << r; // nobody blocked by line 2: kept
        EXPECT_EQ(std::uint32_t{d.ZielSms[r].SperrLinieAll[2]}, 200u) << r;
        // No record named a line in column 3 and its common value was 0, so it stays 0 and is not
        // overwritten with 255.
        EXPECT_EQ(std::uint32_t{d.ZielSms[r].SperrLinieAll[3]}, 0u) << r;
    }

    // Position 0 is the entry for no provider and doubles as the answer for an unknown number. B
    // and C share a number, and the first of them is told. The whole number has to match, so
    // "1234" and "123456" both give 0.
    const std::vector<ziele::TGatewayProvider> providers = {
        {"----", ""}, {"A", "+4917"}, {"B", "12345"}, {"C", "12345"}};
    struct Case {
        const char* number;
        int position;
    } cases[] = {{"12345", 2}, {"+4917", 1}, {"0", 0}, {"", 0}, {"1234", 0}, {"123456", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ziele::ProviderOfGateway(providers, c.number), c.position) << c.number;
}

// ---- Address and time texts ---------------------------------------------------------------

TEST_F(ZielRulesCases, AddressBlocksSplitAndJoined) {
    using Blocks = std::array<std::string, 5>;
    struct Split {
        const char* text;
        Blocks blocks;
    } splits[] = {
        {"192.168.1.10:4000", {"192", "168", "1", "10", "4000"}},
        {"4711", {"", "", "", "", "4711"}},
        {"", {"", "", "", "", ""}},
        {"1.2.3:5", {"1", "2", "", "3", "5"}},
        {"1.2.3.4", {"1", "2", "3", "", "4"}},
        {"10.0.0.1:80:90", {"10", "0", "0", "1", "80:90"}},
    };
    for (const Split& s : splits)
        EXPECT_EQ(ziele::SplitIpText(s.text), s.blocks) << s.text;

    // A text is formed just when the four octets are numbers from 0 to 255 and the port is from 1
    // to 65535. One empty block is enough to get nullopt, and so is a port of 0.
    struct Join {
        Blocks blocks;
        std::optional<std::string> text;
    } joins[] = {
        {{"192", "168", "1", "10", "4000"}, "192.168.1.10:4000"},
        {{"0", "0", "0", "0", "65535"}, "0.0.0.0:65535"},
        {{"192", "168", "1", "10", "0"}, std::nullopt},
        {{"192", "168", "1", "10", "65536"}, std::nullopt},
        {{"192", "168", "1", "10", ""}, std::nullopt},
        {{"192", "168", "", "10", "80"}, std::nullopt},
        {{"256", "168", "1", "10", "80"}, std::nullopt},
        {{"a", "168", "1", "10", "80"}, std::nullopt},
        {{"", "", "", "", ""}, std::nullopt},
    };
    for (const Join& j : joins)
        EXPECT_EQ(ziele::JoinIpBlocks(j.blocks), j.text) << j.blocks[0] << "." << j.blocks[4];
    // JoinIpBlocks answers nullopt for an untouched row as well as for a bad one. AllEmpty tells
    // the two apart, and a port alone already counts as filled.
    EXPECT_TRUE(ziele::AllEmpty(Blocks{}));
    EXPECT_FALSE(ziele::AllEmpty(Blocks{"", "", "", "", "1"}));

    // A stored address splits and joins back to itself.
    EXPECT_EQ(ziele::JoinIpBlocks(ziele::SplitIpText("10.20.30.40:5000")), "10.20.30.40:5000");
}

TEST_F(ZielRulesCases, MaximumConnectionTimeText) {
    // The text holds days and hours. 64800 minutes are 45 days of 1440, and 1500 are one day and
    // one hour. Whole hours are used because the text has no place for single minutes, so both
    // directions can be compared.
    struct Minutes {
        std::uint32_t minutes;
        const char* text;
    } texts[] = {{64800, "45,00"}, {1500, "01,01"}, {0, "00,00"}, {12 * 1440 + 23 * 60, "12,23"}};
    for (const Minutes& m : texts) {
        EXPECT_EQ(ziele::MaxVbTimeText(m.minutes), m.text) << m.minutes;
        EXPECT_EQ(ziele::MaxVbTimeMinutes(m.text), m.minutes) << m.text;
    }

    // Blanks count as missing digits and a blank between the numbers as the comma. More than 45
    // days is cut to "45,00", dropping the hours as well. Hours from 24 on are not corrected: the
    // text stays as typed and the flag is raised.
    struct Leave {
        const char* typed;
        const char* shown;
        bool hoursTooLarge;
    } leaves[] = {
        {" 5, 3", "05,03", false}, {"  ,  ", "00,00", false}, {"12 10", "12,10", false},
        {"50,10", "45,00", false}, {"45,00", "45,00", false}, {"44,23", "44,23", false},
        {"12,30", "12,30", true},  {"12,24", "12,24", true},
    };
    for (const Leave& l : leaves) {
        // The flag starts as the opposite of the expected value, so a call that leaves it
        // unwritten fails in both directions.
        bool tooLarge = !l.hoursTooLarge;
        EXPECT_EQ(ziele::NormalizeMaxVbTime(l.typed, &tooLarge), l.shown) << "'" << l.typed << "'";
        EXPECT_EQ(tooLarge, l.hoursTooLarge) << "'" << l.typed << "'";
    }

    // With a colon the text means hours and minutes, unlike the comma form above: 12 * 60 + 30 is
    // 750.
    EXPECT_EQ(ziele::MinutesToText(750), "12:30");
    EXPECT_EQ(ziele::MinutesToText(0), "00:00");
    EXPECT_EQ(ziele::TextToMinutes("12:30"), 750u);
}

// ---- The page's last check ----------------------------------------------------------------

void Centre(TCfgData& d, int record, const char* name, std::uint32_t weg = 0) {
    std::strcpy(d.ZielNsl[record].Name, name);
    // Path 1 gets an address with a port and path 0 a call number, so the number suits the path on
    // a device where path 1 carries data.
    std::strcpy(d.ZielNsl[record].RufNr[0], weg == 1 ? "10.0.0.1:80" : "0301234");
    d.ZielNsl[record].Weg = weg;
    // The poll interval has to stay below the tolerance. 8 against 20 passes, while the case that
    // raises it to 20 is refused although the two are merely equal.
    d.ZielNsl[record].Pollfre = 8;
    d.ZielNsl[record].Toleranz = 20;
}

TEST_F(ZielRulesCases, DestinationsCheckedBeforeTheStore) {
    using ziele::TZielTab;
    // An edit prepares the configuration and the state of the page. An empty message means that
    // the store may go on.
    struct Case {
        const char* what;
        void (*edit)(TCfgData&, ziele::TStoreCheckState&);
        std::string message; // "~x": ends with x
    } cases[] = {
        {"a plain centre", [](TCfgData& d, ziele::TStoreCheckState&) { Centre(d, 0, "A"); }, ""},
        {"an address row that formed no address",
         [](TCfgData& d, ziele::TStoreCheckState& s) {
             Centre(d, 0, "A");
             // The index counts from 0 and the message from 1, so 2 is told as "3 BADIP".
             s.IpInvalidIndex = 2;
         },
         "3 BADIP"},
        {"TELIM without identifier",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A");
             // Type 1 is TELIM, which needs an identifier. Centre() sets none, so the change of
             // type alone is enough for the refusal.
             d.ZielNsl[0].Typ = 1;
         },
         "1NOID"},
        {"TELIM identifier of five characters",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A");
             d.ZielNsl[0].Typ = 1;
             // The identifier stands in the third place, so the length check has to look past the
             // empty first one.
             std::strcpy(d.ZielNsl[0].ID[2], "12345");
         },
         "1ID6"},
        {"TELIM identifier of six characters",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A");
             d.ZielNsl[0].Typ = 1;
             // One identifier of six characters is enough, and the empty ones beside it are no
             // fault.
             std::strcpy(d.ZielNsl[0].ID[0], "123456");
         },
         ""},
        {"no number on a fixed line",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 2, "C");
             // A zero as first character empties the text. Record 2 is told as centre 3.
             d.ZielNsl[2].RufNr[0][0] = 0;
         },
         "3NONUMBER"},
        {"no address on the IP path",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             // On device type 2 path 1 carries data, so a missing number is told as a missing IP
             // number and not as a missing call number.
             d.Geraet.DevTyp = 2;
             Centre(d, 0, "A", 1);
             d.ZielNsl[0].RufNr[0][0] = 0;
         },
         "1NOIPNUMBER"},
        {"an address with an octet above 255",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             d.Geraet.DevTyp = 2;
             Centre(d, 0, "A", 1);
             // The first figure of "1.1" is the centre and the second the place of the number
             // within it, both counted from 1.
             std::strcpy(d.ZielNsl[0].RufNr[0], "192.168.1.256:80");
         },
         "1.1: BADIP"},
        {"a host name with a port too big",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             d.Geraet.DevTyp = 2;
             Centre(d, 0, "A", 1);
             // The first address stays valid, so the message names place 2. A text with a name
             // before the colon is judged as a host name, and 99999 is beyond the largest port,
             // 65535.
             std::strcpy(d.ZielNsl[0].RufNr[1], "alarm.example:99999");
         },
         "1.2: BADHOST"},
        {"a host name with its port",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             d.Geraet.DevTyp = 2;
             Centre(d, 0, "A", 1);
             std::strcpy(d.ZielNsl[0].RufNr[1], "alarm.example:4000");
         },
         ""},
        {"key-management numbers without call numbers",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             d.Geraet.DevTyp = 2;
             Centre(d, 0, "A", 1);
             d.ZielNsl[0].Typ = 4;
             // Key-management rows are paired with the call numbers of the same place. Row 2 has
             // no call number and is told as "1.2". Row 3 is covered by the address set below, and
             // row 4 is empty and asks for nothing.
             std::strcpy(d.ZielNsl[0].AutoS[1].RufNr, "0301");
             std::strcpy(d.ZielNsl[0].AutoS[2].RufNr, "0302");
             std::strcpy(d.ZielNsl[0].RufNr[2], "10.0.0.2:80");
             std::strcpy(d.ZielNsl[0].AutoS[3].RufNr, "");
         },
         "KEYNUMBERS1.2"},
        {"poll interval as long as the time to fault",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A");
             d.ZielNsl[0].Pollfre = 20;
         },
         "POLL 1"},
        {"a centre of the second page",
         [](TCfgData& d, ziele::TStoreCheckState& s) {
             // With the first shown record at 4, record 0 is off the page. Its TELIM type without
             // an identifier would give "1NOID" if it were checked, but the poll fault of record 5
             // is told instead.
             s.FirstNsl = 4;
             Centre(d, 0, "A");
             d.ZielNsl[0].Typ = 1; // not shown: not checked
             Centre(d, 5, "F");
             d.ZielNsl[5].Pollfre = 30;
         },
         "POLL 6"},
        {"two shown centres alike",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A");
             Centre(d, 1, "A");
         },
         "1TWICE"},
        {"a name of the other page",
         [](TCfgData& d, ziele::TStoreCheckState& s) {
             // Names are compared with the centres that are not shown too. The message names the
             // shown one, record 5 as 6, because that is the one the user can change here.
             s.FirstNsl = 4;
             Centre(d, 1, "B");
             Centre(d, 5, "B");
         },
         "6TWICE"},
        {"the bank variant with one of the first two",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             // With this subtype the first two centres are needed together, so one alone is
             // refused and the pair passes.
             d.Geraet.DevSubTyp = 3;
             Centre(d, 0, "A");
         },
         "BANK"},
        {"the bank variant with both",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             d.Geraet.DevSubTyp = 3;
             Centre(d, 0, "A");
             Centre(d, 1, "B");
         },
         ""},
        {"one X.31 centre with fault calls beside another",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             // The device type stays 0 here, where path 1 is no data path. Centre() has put in
             // addresses, so they are replaced by call numbers below.
             Centre(d, 0, "A", 1);
             Centre(d, 1, "B", 1);
             d.ZielNsl[0].Kozd = 1;
             std::strcpy(d.ZielNsl[0].RufNr[0], "0301");
             std::strcpy(d.ZielNsl[1].RufNr[0], "0302");
         },
         "~ PATHS 1/0"},
        {"two X.31 centres without fault calls",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A", 1);
             Centre(d, 1, "B", 1);
             std::strcpy(d.ZielNsl[0].RufNr[0], "0301");
             std::strcpy(d.ZielNsl[1].RufNr[0], "0302");
         },
         ""},
        {"two X.31 centres with fault calls",
         [](TCfgData& d, ziele::TStoreCheckState&) {
             Centre(d, 0, "A", 1);
             Centre(d, 1, "B", 1);
             // Two centres on path 1 pass while neither has the fault-call flag. One flag is
             // enough for the message, and a second one does not lift it.
             d.ZielNsl[0].Kozd = d.ZielNsl[1].Kozd = 1;
             std::strcpy(d.ZielNsl[0].RufNr[0], "0301");
             std::strcpy(d.ZielNsl[1].RufNr[0], "0302");
         },
         "~ PATHS 1/0"},
        {"a gateway needed and none given",
         [](TCfgData&, ziele::TStoreCheckState& s) {
             // The gateway is asked for when the SMS tab is open and some destination uses it. An
             // empty number is then refused, and any filled one shown here passes.
             s.Tab = TZielTab::Sms;
             s.GatewayUsed = true;
         },
         " NOGATEWAY"},
        {"a gateway given",
         [](TCfgData&, ziele::TStoreCheckState& s) {
             s.Tab = TZielTab::Sms;
             s.GatewayUsed = true;
             s.Gateway = "+49171";
         },
         ""},
        {"centres not checked from another tab",
         [](TCfgData& d, ziele::TStoreCheckState& s) {
             s.Tab = TZielTab::Voice;
             Centre(d, 0, "A");
             // This centre would be refused as TELIM without an identifier on its own tab. From
             // the voice tab the centres are left alone.
             d.ZielNsl[0].Typ = 1;
         },
         ""},
    };
    for (const Case& c : cases) {
        std::memset(&d, 0, sizeof d);
        // The state is new for each case. Cases that do not touch it rely on its defaults, which
        // have to mean the tab of the centres with record 0 shown first.
        ziele::TStoreCheckState s;
        c.edit(d, s);
        const std::string m = ziele::CheckBeforeStore(gf, s);
        // A leading ~ compares just the end of the message, which leaves the text before the path
        // counts open. substr drops the mark itself.
        if (c.message.starts_with('~')) {
            EXPECT_TRUE(m.ends_with(c.message.substr(1))) << c.what << ": " << m;
        } else {
            EXPECT_EQ(m, c.message) << c.what;
        }
    }
}

// ---- Paths of the receiving centres ---------------------------------------------------------

TEST_F(ZielRulesCases, PathsOfTheReceivingCentresByDeviceType) {
    // One row per device type tells which of the two paths carries data. Having no data path does
    // not imply a fixed line: type 10 has neither. A fault entry of -1 means that there is none to
    // preselect.
    struct Case {
        std::uint32_t devTyp;
        bool firstIsData, secondIsData, fixedLine;
        int faultEntry;
        std::uint32_t fallbackNsl, fallbackOther;
    } cases[] = {
        {0, false, false, true, 0, 0, 0},   {1, false, false, true, -1, 0, 0},
        {2, false, true, true, 0, 0, 0},    {3, true, false, false, 1, 1, 1},
        {4, false, false, true, -1, 0, 0},  {5, false, true, true, 0, 0, 0},
        {6, false, false, true, -1, 0, 0},  {7, true, true, false, 1, 0, 0},
        {8, false, true, true, 0, 0, 0},    {9, true, true, false, 0, 0, 0},
        {10, false, false, false, 0, 0, 0}, {11, true, false, false, 0, 0, 1},
        {12, true, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ziele::IsDataPath(c.devTyp, 0), c.firstIsData) << c.devTyp;
        EXPECT_EQ(ziele::IsDataPath(c.devTyp, 1), c.secondIsData) << c.devTyp;
        EXPECT_EQ(ziele::HasFixedLinePath(c.devTyp), c.fixedLine) << c.devTyp;
        EXPECT_EQ(ziele::FaultPathEntry(c.devTyp), c.faultEntry) << c.devTyp;
        // The flag asks for the receiving centres or for the other channels. The answers differ
        // for type 11, where centres fall back to path 0 and the others to path 1.
        EXPECT_EQ(ziele::DefaultPathKind(c.devTyp, true), c.fallbackNsl) << c.devTyp;
        EXPECT_EQ(ziele::DefaultPathKind(c.devTyp, false), c.fallbackOther) << c.devTyp;
    }
}

TEST_F(ZielRulesCases, ProtocolTypesOfferedByPath) {
    using namespace ziele;
    using K = TKozdBox;
    // The lists are compared as vectors, so the order of the entries counts as well as their
    // choice.
    const std::vector<int> std_ = {TypVdsStd}, stdTelim = {TypVdsStd, TypTelim}, sia = {TypSiaDc03};
    const std::vector<int> ipAesKij = {TypVdsIp, TypAes, TypKij}, ipKij = {TypVdsIp, TypKij};
    // The variant matters differently by device type: 5 adds AES to type 3 but not to type 5. The
    // record matters too: on type 2, variant 3, record 1 is offered VOQ and record 0 is not.
    struct Case {
        std::uint32_t devTyp, variant, kind;
        bool sia;
        int record;
        std::vector<int> entries;
        TKozdBox kozd;
    } cases[] = {
        {0, 0, 0, false, 0, stdTelim, K::Hidden},
        {0, 0, 1, false, 0, std_, K::Shown},
        {1, 0, 0, false, 0, stdTelim, K::Hidden},
        {1, 0, 1, false, 0, std_, K::Hidden},
        {4, 0, 0, false, 0, stdTelim, K::Hidden},
        {6, 0, 0, false, 0, stdTelim, K::Hidden},
        {2, 0, 0, false, 1, stdTelim, K::Hidden},
        {2, 3, 0, false, 1, {TypVdsStd, TypTelim, TypVoq}, K::Hidden},
        {2, 3, 0, false, 0, stdTelim, K::Hidden},
        {5, 3, 0, false, 2, stdTelim, K::Hidden},
        {2, 0, 1, false, 0, ipKij, K::Shown},
        {2, 1, 1, false, 0, ipAesKij, K::Shown},
        {5, 2, 1, false, 0, ipAesKij, K::Shown},
        {5, 5, 1, false, 0, ipKij, K::Shown},
        {3, 0, 0, false, 0, ipKij, K::Shown},
        {3, 5, 0, false, 0, ipAesKij, K::Shown},
        {3, 0, 1, false, 0, std_, K::Hidden},
        {9, 1, 0, false, 0, ipAesKij, K::Shown},
        {7, 0, 0, false, 0, ipKij, K::ByDevKind},
        {7, 2, 1, false, 0, ipAesKij, K::ByDevKind},
        {8, 0, 0, false, 0, stdTelim, K::Hidden},
        {8, 0, 1, false, 0, ipAesKij, K::Shown},
        {10, 0, 0, false, 0, std_, K::Hidden},
        {11, 0, 0, false, 0, ipAesKij, K::Shown},
        {11, 0, 1, false, 0, std_, K::Hidden},
        {12, 0, 1, false, 0, ipAesKij, K::ByDevKind},
        // With the SIA option a dial path that offers TELIM offers SIA DC-03 alone.
        {1, 0, 0, true, 0, sia, K::Hidden},
        {0, 0, 0, true, 0, sia, K::Hidden},
        {2, 3, 0, true, 1, sia, K::Hidden},
        {8, 0, 0, true, 0, sia, K::Hidden},
        {0, 0, 1, true, 0, std_, K::Shown},
        {3, 0, 1, true, 0, std_, K::Hidden},
        {2, 1, 1, true, 0, ipAesKij, K::Shown},
    };
    for (const Case& c : cases) {
        const TTypOffer o = OfferedTypes(c.devTyp, c.variant, c.kind, c.sia, c.record);
        // The text names the row when it fails, for example "type 2/3 path 0 SIA record 1".
        const std::string what = "type " + std::to_string(c.devTyp) + "/" + std::to_string(c.variant) +
                                 " path " + std::to_string(c.kind) + (c.sia ? " SIA" : "") + " record " +
                                 std::to_string(c.record);
        EXPECT_EQ(o.Entries, c.entries) << what;
        EXPECT_EQ(int(o.Kozd), int(c.kozd)) << what;
    }
    // List entry and stored code agree from 0 to 5, but entry 6 stores 0 again. A stored 0
    // therefore does not say by itself which entry was chosen.
    const int codes[kTypEntries] = {0, 1, 2, 3, 4, 5, 0};
    for (int e = 0; e < kTypEntries; ++e)
        EXPECT_EQ(TypCode(e), codes[e]) << e;
}

TEST_F(ZielRulesCases, UsersOfACentreWithASubstitute) {
    struct Case {
        const char* what;
        void (*edit)(TCfgData&);
        TUse use;
        std::string message;
    } cases[] = {
        {"unused", [](TCfgData&) {}, TUse::None, ""},
        {"line 12", [](TCfgData& d) { d.LinieNsl[11].Ziel[2] = 3; }, TUse::Line,
         " DEST3 SUBSTITUTE  USEDBYLINE12"},
        {"a system message set", [](TCfgData& d) { d.SysMeldNsl[1].Ziel[0] = 3; }, TUse::SysMeld,
         " DEST3 SUBSTITUTE BYSYSMELD"},
        {"a routine call", [](TCfgData& d) { d.RoutineNsl[3].Ziel[11] = 3; }, TUse::Routine,
         " DEST3 SUBSTITUTE BYROUTINE"},
        {"the second path's fault routine", [](TCfgData& d) { d.Stoerruf2Weg.Ziel[0] = 3; }, TUse::FaultPath2,
         " DEST3 SUBSTITUTE BYROUTINE"},
        // The fault calls may keep a centre that has a substitute.
        {"a fault call", [](TCfgData& d) { d.Stoerruf[0].Ziel[0] = 3; }, TUse::None, ""},
        {"lines first",
         [](TCfgData& d) {
             // The second path is written first, yet the line is told, so the search keeps the
             // same order as FindUse. Record 200 appears as 201.
             d.Stoerruf2Weg.Ziel[0] = 3;
             d.LinieNsl[200].Ziel[0] = 3;
         },
         TUse::Line, " DEST3 SUBSTITUTE  USEDBYLINE201"},
    };
    for (const Case& c : cases) {
        std::memset(&d, 0, sizeof d);
        c.edit(d);
        const ziele::TZielUse u = ziele::FindSubstituteUse(d, 3);
        EXPECT_EQ(int(u.Kind), int(c.use)) << c.what;
        // A message is asked for just when there is a user. The empty texts of the two unused
        // cases are therefore not compared.
        if (u.Found()) {
            EXPECT_EQ(ziele::SubstituteInUseMessage(ctx.Texts(), 3, u), c.message) << c.what;
        }
    }
    // Without a substitute the message names the user right after the number.
    EXPECT_EQ(ziele::InUseMessage(ctx.Texts(), 3, {TUse::Line, 16}), " DEST3 USEDBYLINE17");
    // The system-message text follows the number without a blank, whereas the line text above
    // brings one along.
    EXPECT_EQ(ziele::InUseMessage(ctx.Texts(), 3, {TUse::SysMeld, 0}), " DEST3BYSYSMELD");
}

TEST_F(ZielRulesCases, GatewayProvidersOfTheSettings) {
    // The name is five characters longer than the list keeps, and the expected entry has it cut to
    // 40.
    const std::string name45(45, 'n');
    // Just the section of the e-mail gateways counts, so the entry under [Other] is passed over.
    // The missing key 2, the empty key 4 and the ** of key 7 give no entry and do not end the
    // reading. Key 99 is still read and key 100 is not.
    WriteFile("providers.ini", "[Other]\r\nProvider1=Wrong;0\r\n"
                               "[EMailGateway Provider]\r\n"
                               "Provider1=A;111\r\n"
                               "Provider3=B;222;x\r\n"
                               "Provider4=\r\n"
                               "Provider5=333\r\n"
                               "Provider6=" +
                                   name45 +
                                   ";444\r\n"
                                   "Provider7=**\r\n"
                                   "Provider99=Z;999\r\n"
                                   "Provider100=Q;1\r\n");
    const std::vector<ziele::TGatewayProvider> p =
        ziele::ReadGatewayProviders(rtl::TIniFile(dir + "providers.ini"));
    // The value is cut at its first semicolon, so "B;222;x" keeps "222;x" as its number. Without a
    // semicolon the whole value is the number and the name stays empty, as with 333. The entry for
    // no provider is put in front.
    const std::vector<std::pair<std::string, std::string>> expect = {
        {"----", ""}, {"A", "111"}, {"B", "222;x"}, {"", "333"}, {std::string(40, 'n'), "444"}, {"Z", "999"}};
    // The sizes have to agree before the loop, which uses one index for both lists.
    ASSERT_EQ(p.size(), expect.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].Name, expect[i].first) << i;
        EXPECT_EQ(p[i].Number, expect[i].second) << i;
    }
    // The position is the place in the list and not the number of the key: Provider99 stands at 5
    // and Provider5 at 3, because skipped keys leave no gap.
    EXPECT_EQ(ziele::ProviderOfGateway(p, "999"), 5);
    EXPECT_EQ(ziele::ProviderOfGateway(p, "333"), 3);
}

TEST_F(ZielRulesCases, SmsServerWordsByWayAndDeviceType) {
    // 77 is a value no row expects to be written, so finding it afterwards shows that the word was
    // not touched.
    constexpr std::uint32_t U = 77;              // a word the way leaves as it was
    using Words = std::array<std::uint32_t, 13>; // GSM flag, server flag, A, B, C, line kind, ISDN, PSTN 1-6
    // Code 1 sets the line kind to 255 and leaves the ISDN and PSTN words alone, with the GSM flag
    // set on type 3 and not on type 10. Code 0 leaves the server words as they were. In the other
    // rows the line kind is 1 for types 4, 5 and 6. The 1200 needs code 6 together with type 6:
    // either one without the other gives 0.
    struct Case {
        std::uint32_t code, devTyp;
        Words words;
    } cases[] = {
        {1, 3, {1, U, 1, 0, 0, 255, U, U, U, U, U, U, U}},
        {1, 10, {0, U, 1, 0, 0, 255, U, U, U, U, U, U, U}},
        {2, 1, {0, 0, 0, 2, 3, 0, 0, 0, 8, 1, 110, 0, 0}},
        {2, 4, {0, 0, 0, 2, 3, 1, 0, 0, 8, 1, 110, 0, 0}},
        {3, 5, {0, 0, 0, 1, 1, 1, 0, 0, 8, 1, 110, 0, 0}},
        {4, 0, {0, 0, 1, 1, 0, 0, 1, 0, 8, 1, 110, 0, 0}},
        {5, 6, {0, 1, 0, 2, 0, 1, 1, 0, 8, 1, 110, 0, 0}},
        {6, 2, {0, 0, 1, 1, 1, 0, 0, 0, 8, 1, 110, 0, 0}},
        {6, 6, {0, 0, 1, 1, 1, 1, 0, 1200, 8, 1, 110, 0, 1}},
        {0, 8, {0, U, U, U, U, 0, U, 0, 8, 1, 110, 0, 0}},
        {0, 4, {0, U, U, U, U, 1, U, 0, 8, 1, 110, 0, 0}},
    };
    for (const Case& c : cases) {
        TCfgZielSms z;
        std::memset(&z, 0, sizeof z);
        // The zeros from memset could not be told from a written 0, so the words under test are
        // filled with the marker before the call.
        z.GsmFlag = z.ServerFlag = z.ServerParamA = z.ServerParamB = z.ServerParamC = z.LineKind =
            z.IsdnParam = U;
        z.PstnParam1 = z.PstnParam2 = z.PstnParam3 = z.PstnParam4 = z.PstnParam5 = z.PstnParam6 = U;
        ziele::WriteServerWords(z, c.code, c.devTyp);
        // The order has to match the rows of the table, since the two arrays are compared place by
        // place.
        const Words got = {z.GsmFlag,    z.ServerFlag, z.ServerParamA, z.ServerParamB, z.ServerParamC,
                           z.LineKind,   z.IsdnParam,  z.PstnParam1,   z.PstnParam2,   z.PstnParam3,
                           z.PstnParam4, z.PstnParam5, z.PstnParam6};
        EXPECT_EQ(got, c.words) << "code " << c.code << " type " << c.devTyp;
    }
}

TEST_F(ZielRulesCases, TransmissionKeysNormalised) {
    using ziele::TKeyFault;
    // The key has 40 digits in mixed case. The case is kept, so the expected texts repeat it
    // letter by letter.
    const std::string hex40 = "0123456789ABCDEF0123456789abcdef01234567";
    struct Case {
        const char* what;
        // The key comes in as an argument because a lambda that captured it could not be stored in
        // a plain function pointer.
        void (*edit)(TCfgData&, const std::string&);
        TKeyFault fault;
        // Record 0's key 1 and its number afterwards.
        const char* key;
        std::uint32_t number;
    } cases[] = {
        {"no keys", [](TCfgData&, const std::string&) {}, TKeyFault::None, "", 5},
        {"a 40-digit key",
         [](TCfgData& d, const std::string& k) { std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str()); },
         TKeyFault::None, "0123456789ABCDEF0123456789abcdef01234567", 5},
        {"an AES key cut to 32 digits",
         [](TCfgData& d, const std::string& k) {
             // Type 4 is AES, whose keys have 32 digits. A longer key is shortened without a
             // fault, while one of 31 digits cannot be completed and is refused.
             d.ZielNsl[0].Typ = 4;
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str());
         },
         TKeyFault::None, "0123456789ABCDEF0123456789abcdef", 5},
        {"an AES key of 31 digits",
         [](TCfgData& d, const std::string& k) {
             d.ZielNsl[0].Typ = 4;
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.substr(0, 31).c_str());
         },
         TKeyFault::Length, nullptr, 5},
        {"key number 0",
         [](TCfgData& d, const std::string& k) {
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str());
             // A key needs a number from 1 to 65534. The two values just outside, 0 and 65535, are
             // refused and left as they are, and 65534 still passes.
             d.ZielNsl[0].SchluesselNr[0] = 0;
         },
         TKeyFault::Number, nullptr, 0},
        {"key number 65535",
         [](TCfgData& d, const std::string& k) {
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str());
             d.ZielNsl[0].SchluesselNr[0] = 65535;
         },
         TKeyFault::Number, nullptr, 65535},
        {"key number 65534",
         [](TCfgData& d, const std::string& k) {
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str());
             d.ZielNsl[0].SchluesselNr[0] = 65534;
         },
         TKeyFault::None, nullptr, 65534},
        {"a letter G",
         [](TCfgData& d, const std::string& k) {
             std::string g = k;
             // One letter beyond F is enough for the digit fault. The length stays at 40, so the
             // length check has nothing to tell.
             g[3] = 'G';
             std::strcpy(d.ZielNsl[0].Schluessel[0], g.c_str());
         },
         TKeyFault::Digits, nullptr, 5},
        {"a key without its call number",
         [](TCfgData& d, const std::string& k) {
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str());
             // A key whose call number is empty belongs to nothing. It is removed together with
             // its number, and this is no fault.
             d.ZielNsl[0].RufNr[0][0] = 0;
         },
         TKeyFault::None, "", 0},
        // The length is judged before a key without its call number is dropped.
        {"a short key without its call number",
         [](TCfgData& d, const std::string& k) {
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.substr(0, 10).c_str());
             // The fault does not keep the key from being dropped: the call reports the length and
             // still leaves an empty key with number 0.
             d.ZielNsl[0].RufNr[0][0] = 0;
         },
         TKeyFault::Length, "", 0},
        {"a destination without a name",
         [](TCfgData& d, const std::string& k) {
             std::strcpy(d.ZielNsl[0].Schluessel[0], k.c_str());
             // Without a name the destination counts as unused, so its key goes although the call
             // number is still there.
             d.ZielNsl[0].Name[0] = 0;
         },
         TKeyFault::None, "", 0},
        {"length told before digits, over all destinations",
         [](TCfgData& d, const std::string& k) {
             std::string g = k;
             // Record 0 has a wrong digit and record 6 a key that is too short. Length is told
             // although its record comes later, so lengths have to be judged across the whole
             // table before any digits.
             g[0] = 'G';
             std::strcpy(d.ZielNsl[0].Schluessel[0], g.c_str());
             std::strcpy(d.ZielNsl[6].Name, "G");
             // Record 6 gets a name, a call number and a key number, so the length of its key is
             // the one thing wrong with it.
             std::strcpy(d.ZielNsl[6].RufNr[3], "0301");
             std::strcpy(d.ZielNsl[6].Schluessel[3], "ABC");
             d.ZielNsl[6].SchluesselNr[3] = 1;
         },
         TKeyFault::Length, nullptr, 5},
    };
    for (const Case& c : cases) {
        std::memset(&d, 0, sizeof d);
        // Name, call number and key number 5 form the valid base. Without the first two the key
        // would be dropped before a case could show its own effect.
        std::strcpy(d.ZielNsl[0].Name, "A");
        std::strcpy(d.ZielNsl[0].RufNr[0], "0301");
        d.ZielNsl[0].SchluesselNr[0] = 5;
        c.edit(d, hex40);
        EXPECT_EQ(int(ziele::NormaliseKeys(d)), int(c.fault)) << c.what;
        // A null key means that the case does not judge the text left behind. The number is
        // compared in every case.
        if (c.key) {
            EXPECT_EQ(std::string(d.ZielNsl[0].Schluessel[0]), c.key) << c.what;
        }
        EXPECT_EQ(std::uint32_t{d.ZielNsl[0].SchluesselNr[0]}, c.number) << c.what;
    }
}

} // namespace
} // namespace ziel_rules_cases
