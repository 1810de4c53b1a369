// The run of the plausibility check: which sources the path-redundancy rule lists and how
// it words them, the no-path rule standing in for it, and a run without an open
// configuration.
#include "CheckFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using datachecktest::Finding;

constexpr std::uint32_t kUnrouted = 255;

class RunTest : public datachecktest::CheckTest {
protected:
    RunTest() {
        SetAllgText("MsgNoWayOnlyOneDest", "[%1|%2]");
        first = form->GlobalFkt->InsertWegTypNames("%1");
        second = form->GlobalFkt->InsertWegTypNames("%2");
    }
    /// Device type 1: ISDN first, GSM second.
    void TwoPaths(bool firstOn, bool secondOn) {
        D().Geraet.DevTyp = 1;
        D().WegISDN.Protokoll = firstOn ? 1 : 0;
        D().WegGSM.Aktiv = secondOn ? 1 : 0;
        Names();
    }
    void Names() {
        first = form->GlobalFkt->InsertWegTypNames("%1");
        second = form->GlobalFkt->InsertWegTypNames("%2");
    }
    void NslDest(int number, std::uint32_t weg, const char* name = "Centre") {
        TCfgZielNsl& z = D().ZielNsl[number - 1];
        std::strncpy(z.Name, name, sizeof z.Name - 1);
        z.Weg = weg;
    }
    void RouteNsl(int line, std::initializer_list<std::uint32_t> slots) {
        TCfgLinieNsl& l = D().LinieNsl[line - 1];
        l.Code = 0x10;
        int i = 0;
        for (const std::uint32_t s : slots)
            l.Ziel[i++] = s;
    }
    /// The message of a list that names the first path (lists 1 and 3) or the second (list 2).
    std::string OnFirst(const std::string& area, const std::string& list) const {
        return "[" + first + "|] " + area + ": " + list;
    }
    std::string OnSecond(const std::string& area, const std::string& list) const {
        return "[|" + second + "] " + area + ": " + list;
    }
    std::vector<Finding> Redundancy() {
        Run();
        std::vector<std::string> headings;
        for (const char* area : {"Linie", "System", "Routine"})
            for (const char* channel : {"NSL", "SMS", "Voice"})
                headings.push_back(std::string(area) + " " + channel);
        return Under(headings);
    }

    std::string first, second;
};

TEST_F(RunTest, NslLineIsListedOnlyWhenNoActivePathReachesItsDestinations) {
    struct Case {
        const char* what;
        bool firstOn, secondOn;
        std::vector<std::uint32_t> slots; // line 3; empty list = routed with all slots empty
        bool routed;
        int list; // 0 none, 1 or 2
    };
    // Destination 1 is on the first path, 2 on the second, 3 names the second path but has
    // no name (not defined).
    const Case cases[] = {
        {"only over the path that is off", true, false, {2}, true, 2},
        {"over the path that is on", true, false, {1}, true, 0},
        {"over both, one of them on", true, false, {1, 2}, true, 0},
        {"both paths on, one destination", true, true, {2}, true, 0},
        {"both paths on, no destination", true, true, {}, true, 0},
        {"routed with all slots empty", false, true, {}, true, 1},
        {"empty marks and a number above 8", false, true, {0, 255, 9}, true, 1},
        {"an undefined destination", false, true, {3}, true, 1},
        {"a destination on the first path while it is off", false, true, {1}, true, 1},
        {"over the second path that is on", false, true, {2}, true, 0},
        {"not routed to a receiving centre", false, true, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRecord();
        TwoPaths(c.firstOn, c.secondOn);
        NslDest(1, 0);
        NslDest(2, 1);
        NslDest(3, 1, "");
        TCfgLinieNsl& l = D().LinieNsl[2];
        l.Code = c.routed ? 0x10 : kUnrouted;
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            l.Ziel[i] = c.slots[i];

        const std::vector<Finding> found = Redundancy();
        if (c.list == 0) {
            EXPECT_TRUE(found.empty()) << found.front();
            continue;
        }
        const std::string message = c.list == 1 ? OnFirst("Linie", "3,") : OnSecond("Linie", "3,");
        EXPECT_EQ(found, std::vector<Finding>({{"Linie NSL", message}}));
        EXPECT_TRUE(check->WarningFound);
    }
}

TEST_F(RunTest, ListTextCountsFromOneAndKeepsTheLastComma) {
    TwoPaths(false, true);
    for (const int line : {3, 17, 42})
        RouteNsl(line, {});
    EXPECT_EQ(Redundancy(), std::vector<Finding>({{"Linie NSL", OnFirst("Linie", "3,17,42,")}}));
}

TEST_F(RunTest, GroupsAreReportedInTheirOrderOnceEach) {
    TwoPaths(false, true);
    NslDest(1, 1);
    // Receiving centres: line 1 reaches the second path, lines 2 and 4 reach nothing.
    RouteNsl(1, {1});
    RouteNsl(2, {});
    RouteNsl(4, {5});
    // System messages and routine calls: only records naming some slot take part; a slot
    // number beyond the destinations names none.
    D().SysMeldNsl[1].Ziel[3] = 9;
    D().RoutineNsl[0].Ziel[0] = 1; // reaches the second path
    D().RoutineNsl[3].Ziel[11] = 8;
    // Voice: destination 1 on the second path; a line without announcement takes no part.
    std::strcpy(D().ZielVoice[0].Name, "Guard");
    D().ZielVoice[0].Weg = 1;
    std::strcpy(D().LinieVoice[4].Ansage, "Alarm");
    std::strcpy(D().LinieVoice[5].Ansage, "-----");
    std::strcpy(D().LinieVoice[6].Ansage, "Fire");
    D().LinieVoice[6].Ziel[0] = 1;
    D().SysMeldVoice[2].Ziel[0] = 33;
    D().RoutineVoice[1].Ziel[4] = 2;
    // SMS: the own modem (server code 1) sends over the second path, a server over the first.
    std::strcpy(D().ZielSms[0].Name, "Own modem");
    D().ZielSms[0].ServerCode = 1;
    std::strcpy(D().ZielSms[1].Name, "Server");
    D().ZielSms[1].ServerCode = 2;
    std::strcpy(D().LinieSms[0].Txt, "a");
    std::strcpy(D().LinieSms[1].Txt, "b");
    D().LinieSms[1].Ziel[0] = 1;
    std::strcpy(D().LinieSms[2].Txt, "c");
    D().LinieSms[2].Ziel[0] = 2;
    D().SysMeldSms[3].Ziel[7] = 2;
    D().RoutineSms[0].Ziel[0] = 1;
    D().RoutineSms[2].Ziel[1] = 255; // empty: never listed

    const std::vector<Finding> expected = {
        {"Linie NSL", OnFirst("Linie", "2,4,")},   {"System NSL", OnFirst("System", "2,")},
        {"Routine NSL", OnFirst("Routine", "4,")}, {"Linie Voice", OnFirst("Linie", "5,")},
        {"System Voice", OnFirst("System", "3,")}, {"Routine Voice", OnFirst("Routine", "2,")},
        {"Linie SMS", OnFirst("Linie", "1,3,")},   {"System SMS", OnFirst("System", "4,")},
    };
    EXPECT_EQ(Redundancy(), expected);
}

TEST_F(RunTest, VoiceAndSmsDestinationsNameTheirPathByTheirOwnFields) {
    TwoPaths(true, false);
    // Voice: the path word; SMS: the own modem (server code 1) is the second path, any other
    // code the first.
    std::strcpy(D().ZielVoice[0].Name, "Second");
    D().ZielVoice[0].Weg = 1;
    std::strcpy(D().ZielVoice[1].Name, "First");
    std::strcpy(D().ZielSms[0].Name, "Own modem");
    D().ZielSms[0].ServerCode = 1;
    std::strcpy(D().ZielSms[1].Name, "No server");
    std::strcpy(D().ZielSms[2].Name, "Server");
    D().ZielSms[2].ServerCode = 2;
    for (int line = 0; line < 3; ++line) {
        std::strcpy(D().LinieVoice[line].Ansage, "Alarm");
        D().LinieVoice[line].Ziel[0] = line + 1;
        std::strcpy(D().LinieSms[line].Txt, "Alarm");
        D().LinieSms[line].Ziel[5] = line + 1;
    }
    EXPECT_EQ(Redundancy(), std::vector<Finding>({{"Linie Voice", OnSecond("Linie", "1,3,")},
                                                  {"Linie SMS", OnSecond("Linie", "1,")}}));
}

TEST_F(RunTest, DeviceVariantFiveWeighsThreePathWords) {
    struct Case {
        const char* what;
        std::uint32_t wan, gsm, lan;
        std::vector<std::uint32_t> lineSlots[3]; // lines 1 to 3
        std::vector<Finding> expected;
    };
    // Device type 3 (IP first, GSM second): path word 0 is the WAN side, 1 the LAN side,
    // 2 the second path. Destination 1 is on the LAN side, destination 2 on the second path.
    const Case cases[] = {
        {"only the LAN side on", 0, 0, 1, {{1}, {2}, {}}, {{"Linie NSL", "first:2,3,"}}},
        {"LAN side off, the others on", 1, 1, 0, {{1}, {2}, {}}, {{"Linie NSL", "first:1,3,"}}},
        {"second path off", 1, 0, 1, {{1}, {}, {1, 2}}, {{"Linie NSL", "second:2,"}}},
        {"two of three reached", 0, 1, 1, {{1, 2}, {2}, {1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRecord();
        D().Geraet.DevTyp = 3;
        D().Geraet.DevSubTyp = 5;
        D().WegGSM.Aktiv = c.gsm;
        D().WegIP.WanAktiv = c.wan;
        D().WegIP.LanFunction = c.lan;
        Names();
        NslDest(1, 1);
        NslDest(2, 2);
        for (int line = 0; line < 3; ++line) {
            TCfgLinieNsl& l = D().LinieNsl[line];
            l.Code = 0x10;
            for (std::size_t i = 0; i < c.lineSlots[line].size(); ++i)
                l.Ziel[i] = c.lineSlots[line][i];
        }
        std::vector<Finding> expected;
        for (const Finding& f : c.expected) {
            const std::string list = f.message.substr(f.message.find(':') + 1);
            expected.push_back({f.heading, f.message.rfind("first", 0) == 0 ? OnFirst("Linie", list)
                                                                            : OnSecond("Linie", list)});
        }
        EXPECT_EQ(Redundancy(), expected);
    }
}

TEST_F(RunTest, ReportNamesTheFirstNonEmptyListAndDeletesOnePlaceholder) {
    TwoPaths(true, true);
    struct Case {
        const char* l1;
        const char* l2;
        const char* l3;
        std::vector<Finding> expected;
    };
    const Case cases[] = {
        {"", "", "", {}},
        {"1,", "2,", "3,", {{"Routine Voice", "[" + first + "|] Routine: 1,"}}},
        {"", "5,7,", "9,", {{"Routine Voice", "[|" + second + "] Routine: 5,7,"}}},
        {"", "", "9,", {{"Routine Voice", "[" + first + "|] Routine: 9,"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.l1) + "/" + c.l2 + "/" + c.l3);
        check->REditDataCh->Lines().Clear();
        check->WarningFound = false;
        check->ErrorFound = false;
        check->ReportOneWayLists(c.l1, c.l2, c.l3, TData_Check::AreaRoutine, TData_Check::ChannelVoice);
        EXPECT_EQ(Findings(), c.expected);
        EXPECT_EQ(check->WarningFound, !c.expected.empty());
        EXPECT_FALSE(check->ErrorFound);
    }

    // Only the first placeholder of each kind is deleted or filled.
    SetAllgText("MsgNoWayOnlyOneDest", "%2-%2-%1");
    check->REditDataCh->Lines().Clear();
    check->ReportOneWayLists("4,", "", "", TData_Check::AreaLinie, TData_Check::ChannelNsl);
    check->ReportOneWayLists("", "4,", "", TData_Check::AreaLinie, TData_Check::ChannelNsl);
    EXPECT_EQ(Findings(), std::vector<Finding>({{"Linie NSL", "-" + second + "-" + first + " Linie: 4,"},
                                                {"Linie NSL", second + "-%2- Linie: 4,"}}));
}

TEST_F(RunTest, NoActivePathIsReportedInsteadOfRedundancyAndLaterRulesStillRun) {
    TwoPaths(false, false);
    RouteNsl(1, {});
    D().Geraet.GrpTyp = 1; // panel receiver connection without a receiver: a later rule
    const std::vector<Finding> found = Run();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), (Finding{"Wege", Allg("MsgNoWayActiv")}));
    EXPECT_TRUE(check->ErrorFound);
    EXPECT_FALSE(check->AnyWegActive);
    EXPECT_TRUE(Redundancy().empty());
    EXPECT_FALSE(Under({"Schnittst"}).empty());

    // The same line once a path is on: the redundancy rule lists it, the no-path rule is quiet.
    D().WegGSM.Aktiv = 1;
    EXPECT_EQ(Redundancy(), std::vector<Finding>({{"Linie NSL", OnFirst("Linie", "1,")}}));
    EXPECT_TRUE(Under({"Wege"}).empty());
}

TEST_F(RunTest, WithoutAnOpenConfigurationTheListEmptiesAndTheFlagsStay) {
    TwoPaths(false, false);
    check->CheckCfg();
    ASSERT_GT(check->REditDataCh->Lines().Count(), 0);
    check->ErrorFound = true;
    check->WarningFound = true;
    check->Ignored = true;

    form->TreeView->SetVisible(false);
    check->CheckCfg();
    EXPECT_EQ(check->REditDataCh->Lines().Count(), 0);
    EXPECT_TRUE(check->ErrorFound);
    EXPECT_TRUE(check->WarningFound);
    EXPECT_TRUE(check->Ignored);

    // Open again with a faultless configuration: all three flags are cleared.
    form->TreeView->SetVisible(true);
    TwoPaths(true, true);
    std::strcpy(D().WegGSM.Pin, "1234");
    EXPECT_EQ(Run(), std::vector<Finding>());
    EXPECT_FALSE(check->ErrorFound);
    EXPECT_FALSE(check->WarningFound);
    EXPECT_FALSE(check->Ignored);
}

TEST_F(RunTest, PathWordsAndSelectorAreTakenAtTheStartOfEachRun) {
    D().Geraet.DevTyp = 3;
    D().Geraet.DevSubTyp = 5;
    D().WegIP.WanAktiv = 2;
    D().WegIP.LanFunction = 3;
    check->CheckCfg();
    EXPECT_EQ(check->X31Selector, 2u);
    EXPECT_EQ(check->WegWord1, 1u);
    EXPECT_EQ(check->WegWord2, 0u);
    EXPECT_EQ(check->WegWord3, 1u);
    EXPECT_TRUE(check->AnyWegActive);

    D().Geraet.DevTyp = 6; // PSTN only: the missing second path reads as all bits set
    D().Geraet.DevSubTyp = 0;
    D().WegPSTN.Aktiv = 1;
    check->CheckCfg();
    EXPECT_EQ(check->X31Selector, 1u);
    EXPECT_EQ(check->WegWord1, 1u);
    EXPECT_EQ(check->WegWord2, Global_Fkt::WegNone);
}

} // namespace
