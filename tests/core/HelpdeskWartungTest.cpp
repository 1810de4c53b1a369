// The maintenance test page's rules: how many line rows a group gets, which system-message and
// routine rows are built and in which order, what each row shows, the destination lists of a
// row, the path check before a test, the group of a tree node and the event test's words.
#include "core/HelpdeskWartung.h"
#include "core/CoreFixture.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace core_tests {
namespace {

using namespace hdwart;

const char* kWartLang = "[MainForm]\r\nJQTYP_ISDN=ISDN\r\nJQTYP_GSM=GSM\r\nJQTYP_IP=IP\r\nJQTYP_X31=X.31\r\n"
                        "JQTYP_PSTN=Analog\r\nJQTYP_GPRS=GPRS\r\nJQTYP_UMTS=UMTS\r\n"
                        "[SysMeld]\r\nWeg1=Fault %1\r\nLan2=LAN 2\r\nReset=Reset\r\nSabotage=Tamper\r\n"
                        "[FrameHlpDskWart]\r\nLabelRoutine=Routine call\r\n";

class HelpdeskWartung : public CoreTest {
protected:
    HelpdeskWartung() {
        WriteFile(LanguageFile(), kWartLang);
        ctx.ReloadTexts();
        g = std::make_unique<Global_Fkt>(doc, ctx);
        // Every line starts unrouted to a receiving centre.
        for (int n = 0; n < 256; ++n) {
            doc.CfgData.LinieNsl[n].Code = 255;
            doc.CfgData.LinieNsl[n].CodeRuhe = 255;
        }
    }
    TCfgData& d = doc.CfgData;
    void RouteNsl(int line, std::uint32_t code = 0x2A) {
        d.LinieNsl[line].Code = code;
        d.LinieNsl[line].Ziel[0] = 1;
    }
    void Name(char (&field)[21], const char* text) { rtl::ToRecordText(field, text); }
    std::unique_ptr<Global_Fkt> g;
    std::uint32_t lines[19] = {0, 8, 16, 4, 32, 2, 0, 12, 16, 0, 0, 6, 10, 24, 4, 0, 0, 0, 0};
};

TEST_F(HelpdeskWartung, LineRowsOfAGroupByNodeKind) {
    struct Case {
        int kind;
        std::uint32_t grpTyp;
        int expected;
    };
    const Case cases[] = {
        {25, 0, 8},  // lines of type 1
        {29, 0, 16}, // type 8
        {47, 0, 16}, // the JEQ-EM shares it
        {39, 0, 2},  // type 5
        {45, 0, 4},  // type 14
        {48, 0, 8},  // fixed
        {49, 0, 16}, // 32 lines, but the page has 16 slots
        {50, 0, 0},  // nothing to test
        {50, 2, 16}, // the line/port layout: every group 16
        {99, 0, 8},  // outside the kinds: type 1
        {44, 0, 8},  // a port node: type 1
        {28, 0, 16}, // 32 lines of type 4 cut to 16
    };
    for (const Case& c : cases) {
        d.Geraet.GrpTyp = c.grpTyp;
        EXPECT_EQ(LineRowCount(c.kind, d, lines, *g), c.expected)
            << "kind " << c.kind << " group " << c.grpTyp;
    }
}

TEST_F(HelpdeskWartung, SystemRowsComeByEventThenBySetAndOnlyForSetsWithDestinations) {
    // Sets 0 and 2 report path 1 and have destinations; set 1 reports it too but has none.
    for (int c : {0, 1, 2})
        d.SysMeldNsl[c].Ein[0] = 1;
    d.SysMeldNsl[0].Ziel[3] = 2;
    d.SysMeldNsl[2].Ziel[0] = 1;
    d.SysMeldNsl[0].Ein[6] = 1;   // tamper, set 0
    d.SysMeldNsl[2].EinS1Dev = 1; // the S1 device (offset 44), only while reported apart
    d.SchnittstAllg.S1GerSeparat = 0;
    std::vector<SysRowPlan> rows = PlanSysRows(d, kNsl);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((std::vector<int>{rows[0].event, rows[0].set, rows[1].event, rows[1].set, rows[2].event,
                                rows[2].set}),
              (std::vector<int>{0, 0, 0, 2, 6, 0}));
    EXPECT_EQ(rows[2].ledKind, 8);
    d.SchnittstAllg.S1GerSeparat = 1;
    rows = PlanSysRows(d, kNsl);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].event, kEventS1Dev);
    EXPECT_EQ(rows[3].ledKind, 11);
    // Other channels read their own sets: SMS set 3 with its event 9 word at offset 36.
    d.SysMeldSms[3].Ein[9] = 1;
    d.SysMeldSms[3].Ziel[11] = 5;
    rows = PlanSysRows(d, kSms);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].set, 3);
    // The table holds at most 18 rows.
    for (int c = 0; c < 4; ++c) {
        d.SysMeldVoice[c].Ziel[0] = 1;
        for (int e = 0; e < 10; ++e)
            d.SysMeldVoice[c].Ein[e] = 1;
    }
    EXPECT_EQ(PlanSysRows(d, kVoice).size(), 18u);
    d.RoutineEMail[1].Ziel[2] = 3;
    d.RoutineEMail[3].Ziel[0] = 1;
    EXPECT_EQ(PlanRoutineRows(d, kEMail), (std::vector<int>{1, 3}));
    EXPECT_TRUE(PlanRoutineRows(d, kNsl).empty());
}

TEST_F(HelpdeskWartung, LineRowsShowTextCodeAndNumberByChannelAndOptions) {
    rtl::ToRecordText(d.Linie[4].Txt, "Door");
    RouteNsl(4);
    d.Linie[4].LiNr = 4;
    RowLook look = LineRowLook(doc, *g, kNsl, 1, 4, false);
    EXPECT_EQ(look.nr, "5");
    EXPECT_EQ(look.text, "Door");
    EXPECT_EQ(look.code, "2A");
    EXPECT_EQ(look.liNr, "---");
    EXPECT_FALSE(look.liNrVisible);
    EXPECT_EQ(look.codeLeft, 290);
    EXPECT_TRUE(look.ledVisible && look.nrEnabled && look.switchAllowed);
    // Line numbers shown, and the SIA form: both codes and the column further left.
    doc.CfgKunde.OptLiNr1 = 1;
    doc.CfgKunde.OptFlags |= kCfgOptSia;
    d.LinieNsl[4].SiaCode = ('B' << 8) | 'A';
    d.LinieNsl[4].SiaCodeRuhe = ('B' << 8) | 'R';
    look = LineRowLook(doc, *g, kNsl, 1, 4, false);
    EXPECT_EQ(look.code, "BA;BR");
    EXPECT_EQ(look.liNr, "5");
    EXPECT_TRUE(look.liNrVisible);
    EXPECT_EQ(look.codeLeft, 283);
    // The extension bus: the virtual line's number.
    d.SchnittstAllg.LiBuendel = 1;
    d.Linie[4].VirtLiNr = 7;
    EXPECT_EQ(LineRowLook(doc, *g, kNsl, 1, 4, false).liNr, "7");
    // An SMS row of a line without SMS routing: empty, greyed, no lamp, no switch.
    look = LineRowLook(doc, *g, kSms, 1, 4, false);
    EXPECT_TRUE(look.text.empty());
    EXPECT_FALSE(look.nrEnabled || look.ledVisible || look.switchAllowed || look.codeVisible ||
                 look.liNrVisible);
    d.LinieSms[4].Ausl = 3;
    EXPECT_EQ(LineRowLook(doc, *g, kSms, 1, 4, false).text, "Door");
    // Past the last line there is nothing to show.
    EXPECT_TRUE(LineRowLook(doc, *g, kNsl, 250, 10, false).text.empty());
}

TEST_F(HelpdeskWartung, SystemAndRoutineRows) {
    d.Geraet.DevTyp = 1;
    d.SysMeldNsl[1].Kwz[9] = 0x33; // tamper's code word is in slot 9
    d.SysMeldNsl[1].LiNr[6] = 12;
    RowLook look = SysRowLook(doc, *g, ctx, kNsl, 1, 6);
    EXPECT_EQ(look.text, "Tamper");
    EXPECT_EQ(look.nr, "2");
    EXPECT_EQ(look.code, "33");
    EXPECT_EQ(look.liNr, "12");
    EXPECT_TRUE(look.ledVisible && look.switchAllowed);
    EXPECT_EQ(SysRowLook(doc, *g, ctx, kNsl, 0, 0).text, "Fault ISDN");
    look = SysRowLook(doc, *g, ctx, kNsl, 0, kEventLan2);
    EXPECT_FALSE(look.labelsEnabled || look.ledVisible || look.switchAllowed);
    look = SysRowLook(doc, *g, ctx, kVoice, 0, kEventReset);
    EXPECT_TRUE(look.labelsEnabled);
    EXPECT_FALSE(look.ledVisible || look.codeVisible || look.liNrVisible);
    d.RoutineNsl[2].LiNr = 99;
    doc.CfgKunde.OptLiNr = 1;
    look = RoutineRowLook(doc, ctx, kNsl, 2);
    EXPECT_EQ(look.text, "Routine call");
    EXPECT_EQ(look.nr, "3");
    EXPECT_EQ(look.liNr, "99");
    EXPECT_TRUE(look.liNrVisible);
    EXPECT_FALSE(look.ledVisible || look.switchAllowed || look.codeVisible);
}

class DestListsTest : public HelpdeskWartung {
protected:
    const std::string way[2] = {"ISDN", "GSM"};
};

TEST_F(DestListsTest, ReceivingCentresListEachNumberAndNameOnce) {
    // Line 3 (group from 1, position 2) routes to destinations 1 and 3.
    d.LinieNsl[2].Ziel[0] = 1;
    d.LinieNsl[2].Ziel[1] = 3;
    Name(d.ZielNsl[0].Name, "North");
    rtl::ToRecordText(d.ZielNsl[0].RufNr[0], "0301");
    rtl::ToRecordText(d.ZielNsl[0].RufNr[1], "0302");
    Name(d.ZielNsl[2].Name, "South");
    rtl::ToRecordText(d.ZielNsl[2].RufNr[3], "0404");
    d.ZielNsl[2].Weg = 1;
    const DestLists l = BuildDestLists(d, kNsl, kRowLine, 1, 2, way, true);
    EXPECT_EQ(l.ziele, (std::vector<std::string>{"North", " ", "South"}));
    EXPECT_EQ(l.way, (std::vector<std::string>{"ISDN", " ", "GSM"}));
    EXPECT_EQ(l.nrAdr, (std::vector<std::string>{"Nr1: 0301", "Nr2: 0302", "Nr4: 0404"}));
    ASSERT_EQ(l.info.size(), 3u);
    EXPECT_EQ((std::vector<std::uint32_t>{l.info[2].zielIdx, l.info[2].zielSub, l.info[2].wegIdx}),
              (std::vector<std::uint32_t>{2, 4, 1}));
    EXPECT_EQ(l.info[1].zielSub, 2u);
}

TEST_F(DestListsTest, StandInsSameNamesAndOutOfRangeNumbers) {
    d.SysMeldNsl[1].Ziel[0] = 2;
    d.SysMeldNsl[1].Ziel[1] = 40; // names no destination
    for (int z : {1, 4, 5}) {
        Name(d.ZielNsl[z].Name, "Centre");
        rtl::ToRecordText(d.ZielNsl[z].RufNr[0], "1");
    }
    d.ZielNsl[4].Ersatz = 2; // stands in for destination 2 (record 1)
    d.ZielNsl[5].Ersatz = 5; // and 6 for 5, in turn
    const DestLists l = BuildDestLists(d, kNsl, kRowSys, 1, 0, way, true);
    ASSERT_EQ(l.info.size(), 3u);
    EXPECT_EQ((std::vector<std::uint32_t>{l.info[0].zielIdx, l.info[1].zielIdx, l.info[2].zielIdx}),
              (std::vector<std::uint32_t>{1, 4, 5}));
    // The same name again shows blank.
    EXPECT_EQ(l.ziele, (std::vector<std::string>{"Centre", " ", " "}));
}

TEST_F(DestListsTest, VoiceSmsAndEMailTakeTheirRecordsAndPaths) {
    d.RoutineVoice[0].Ziel[0] = 1;
    d.RoutineVoice[0].Ziel[1] = 2;
    Name(d.ZielVoice[0].Name, "Guard");
    rtl::ToRecordText(d.ZielVoice[0].RufNr, "110");
    d.ZielVoice[0].Weg = 1;
    Name(d.ZielVoice[1].Name, "NoNumber");
    DestLists l = BuildDestLists(d, kVoice, kRowRoutine, 0, 0, way, true);
    EXPECT_EQ(l.ziele, (std::vector<std::string>{"Guard"}));
    EXPECT_EQ(l.nrAdr, (std::vector<std::string>{"Nr: 110"}));
    EXPECT_EQ(l.way, (std::vector<std::string>{"GSM"}));
    EXPECT_EQ(l.info[0].zielSub, 0u);
    // SMS through the own modem goes over path 2 only where the page shows one.
    d.LinieSms[9].Ziel[0] = 3;
    Name(d.ZielSms[2].Name, "Phone");
    rtl::ToRecordText(d.ZielSms[2].RufNr, "0171");
    d.ZielSms[2].ServerCode = 1;
    EXPECT_EQ(BuildDestLists(d, kSms, kRowLine, 1, 9, way, true).info.at(0).wegIdx, 1u);
    EXPECT_EQ(BuildDestLists(d, kSms, kRowLine, 1, 9, way, false).info.at(0).wegIdx, 0u);
    // E-mail: the path by device type; without one the path list stays empty.
    d.LinieEMail[0].Ziel[0] = 1;
    Name(d.ZielEMail[0].Name, "Office");
    rtl::ToRecordText(d.ZielEMail[0].Adresse, "a@b.example");
    struct Case {
        std::uint32_t devTyp, recordWeg, expected;
        bool withWay;
    };
    for (const Case& c :
         {Case{3, 1, 0, true}, Case{5, 0, 1, true}, Case{12, 1, 1, true}, Case{0, 1, 0, false}}) {
        d.Geraet.DevTyp = c.devTyp;
        d.ZielEMail[0].Weg = c.recordWeg;
        l = BuildDestLists(d, kEMail, kRowLine, 1, 0, way, true);
        EXPECT_EQ(l.info.at(0).wegIdx, c.expected) << c.devTyp;
        EXPECT_EQ(l.way.size(), c.withWay ? 1u : 0u) << c.devTyp;
        EXPECT_EQ(l.nrAdr.at(0), "Nr: a@b.example");
    }
}

TEST_F(DestListsTest, NothingRoutedShowsTheEmptyMark) {
    const DestLists l = BuildDestLists(d, kNsl, kRowLine, 1, 0, way, true);
    EXPECT_TRUE(l.info.empty());
    for (const auto* list : {&l.way, &l.ziele, &l.nrAdr})
        EXPECT_EQ(*list, (std::vector<std::string>{"----------"}));
    // A row type or record outside the tables lists nothing either.
    EXPECT_TRUE(BuildDestLists(d, kNsl, kRowSys, 4, 0, way, true).info.empty());
    EXPECT_TRUE(BuildDestLists(d, kNsl, kRowLine, 256, 1, way, true).info.empty());
}

TEST(HelpdeskWartungPath, TheChosenDestinationsPathDecides) {
    struct Case {
        int radio;
        std::uint32_t weg, state;
        NslState nsl;
        PathVerdict expected;
    };
    const Case cases[] = {
        {kNsl, 0, 0, {1, 1}, PathVerdict::SwitchedOff},
        {kSms, 0, 2, {}, PathVerdict::Disturbed},
        {kVoice, 1, 2, {}, PathVerdict::Disturbed},
        {kEMail, 0, 1, {}, PathVerdict::Usable},
        {kNsl, 0, 2, {1, 1}, PathVerdict::Usable},    // set up and reported: goes ahead
        {kNsl, 0, 2, {0, 0}, PathVerdict::Disturbed}, // disturbed and not set up
        {kNsl, 0, 3, {0, 1}, PathVerdict::CentreNotReached}, // set up, not reported: the path is up
        {kNsl, 0, 2, {0, 1}, PathVerdict::CentreNotReached},
        {kNsl, 0, 0, {0, 1}, PathVerdict::SwitchedOff},
        {kNsl, 5, 0, {}, PathVerdict::Usable}, // a path word without a path is not checked
    };
    for (const Case& c : cases) {
        NslState nsl[8] = {};
        nsl[2] = c.nsl;
        const std::uint32_t states[2] = {c.state, c.state};
        EXPECT_EQ(CheckPath(c.radio, {2, 1, c.weg}, states, nsl), c.expected)
            << "radio " << c.radio << " state " << c.state;
    }
}

TEST(HelpdeskWartungGroup, TheNodeTextGivesGroupAndLineOffset) {
    struct Case {
        const char* text;
        std::uint32_t slot1Type;
        std::vector<int> variants;
        int group, offset;
    };
    const Case cases[] = {
        {"(3) JEZ", 7, {12}, 1, 32}, {"(3) JEZ", 7, {}, 1, 0}, {"(3) JEZ", 2, {}, 3, 0},
        {"JEZ (2)", 9, {42}, 1, 16}, {"17-32", 0, {}, 1, 0},   {"1-8", 0, {}, 16, 0},
        {"1-16 (1-8)", 0, {}, 0, 0}, {"Panel", 0, {}, 0, 0},   {"(255) X", 7, {12}, 0, 0},
        {"(10) X", 0, {22}, 1, 144},
    };
    for (const Case& c : cases) {
        const GroupOffset g = GroupOfNode(c.text, c.slot1Type, [&c](int v) {
            return std::find(c.variants.begin(), c.variants.end(), v) != c.variants.end();
        });
        EXPECT_EQ(g.group, c.group) << c.text;
        EXPECT_EQ(g.lineOffset, c.offset) << c.text;
    }
}

TEST(HelpdeskWartungWords, EachKindFillsItsWords) {
    const hdwart::ZielEntry e{2, 3, 1};
    using W = std::array<std::uint32_t, 12>;
    // A line: group, line with offset, line number, code, event value.
    EXPECT_EQ(EventTestWords({1, 4, 1, 0}, kNsl, e, {2, 16}, "17", "2A"),
              (W{1, 0, 2, 3, 2, 20, 17, 0, 0x2A, 1, 0, 0}));
    // A routine call: line number, record, code; no event value.
    EXPECT_EQ(EventTestWords({2, 0, 1, 3}, kSms, e, {}, "", "---"), (W{2, 1, 2, 3, 0, 3, 0, 0, 0, 0, 0, 0}));
    // A system message: the event value in word 7.
    EXPECT_EQ(EventTestWords({8, 5, 1, 2}, kEMail, e, {}, "9", "E1/E2"),
              (W{8, 3, 2, 3, 9, 2, 0xE1, 1, 0, 0, 0, 0}));
}

} // namespace
} // namespace core_tests
