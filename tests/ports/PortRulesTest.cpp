// The window-free rules of the output ports: which functions a row offers, the module type a
// node kind stores, what a function change resets, the time corrections, when a port counts as
// in use, and the maintenance times. The tables were written from the description of the
// ports, not from the code.
#include "core/PortRules.h"
#include "core/CfgDocument.h"
#include "core/WartungRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ports::TFunctionConditions;

std::vector<std::uint32_t> Codes(const TFunctionConditions& c) {
    std::vector<std::uint32_t> codes;
    for (const ports::TFunctionEntry& e : ports::FunctionList(c))
        codes.push_back(e.Code);
    return codes;
}

TFunctionConditions Base(std::uint32_t devTyp) {
    TFunctionConditions c;
    c.NodeKind = 28;
    c.DevTyp = devTyp;
    return c;
}

TEST(PortRules, FunctionListFollowsTheConditionsInTableOrder) {
    struct Case {
        const char* what;
        TFunctionConditions c;
        std::vector<std::uint32_t> codes;
    };
    TFunctionConditions all = Base(2);
    all.NodeKind = 25;
    all.LiFkt = true;
    all.DevKind = 3;
    all.AlarmBox = true;
    all.WartHlpdsk = true;
    TFunctionConditions internal = Base(1);
    internal.StoredFkt = 1;
    TFunctionConditions dev6 = Base(6);
    const std::vector<Case> cases = {
        // Device type 1: the call function, neither the modem power-down nor the VPN status.
        {"ISDN GSM", Base(1), {0, 2, 3, 4, 5, 14}},
        {"IP only", Base(9), {0, 2, 3, 4, 5, 8, 13}},
        {"UMTS GPRS", Base(12), {0, 2, 3, 4, 5, 8}},
        {"UMTS GSM", Base(11), {0, 2, 3, 4, 5, 8, 14}},
        {"PSTN only", dev6, {0, 2, 3, 4, 5, 14}},
        // Every condition at once: the most a list can hold, internal aside.
        {"everything", all, {0, 2, 3, 4, 5, 6, 11, 12, 10, 8, 13, 14, 9}},
        // The internal function only for a port that stores it, last.
        {"internal", internal, {0, 2, 3, 4, 5, 14, 1}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Codes(k.c), k.codes) << k.what;
    // Code 7 is never offered, and no list is longer than 14.
    all.StoredFkt = 1;
    const std::vector<std::uint32_t> most = Codes(all);
    EXPECT_EQ(most.size(), 14u);
    for (std::uint32_t code : most)
        EXPECT_NE(code, 7u);
}

TEST(PortRules, NodeKindsStoreTheirModuleTypes) {
    struct Case {
        int node;
        std::uint32_t grpTyp;
        std::uint32_t typ;
    };
    const Case cases[] = {
        {30, 0, 11}, {31, 2, 12}, {35, 0, 9},  {38, 0, 10}, {49, 0, 10}, {39, 2, 5},  {43, 0, 13},
        {45, 0, 14}, {46, 0, 15}, {47, 0, 16}, {25, 0, 1},  {27, 0, 3},  {37, 0, 6},  {26, 0, 2},
        {28, 0, 4},  {29, 0, 8},  {33, 0, 0},  {25, 2, 10}, {37, 2, 10}, {28, 2, 10},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ports::ModulTypOfNode(k.node, k.grpTyp), k.typ)
            << "node " << k.node << " group " << k.grpTyp;
}

TEST(PortRules, FunctionChangeResetsTimeFlagsAndAreas) {
    struct Case {
        std::uint32_t code;
        bool timeShown;
        bool timeEnabled;
        bool inversHidden;
        const char* time;
        bool timeEnabledAfter;
        bool inversAfter;
    };
    const Case cases[] = {
        {8, true, true, false, "20", true, true},
        {14, true, false, false, "5", false, true},
        // Other codes: shown but disabled edits are enabled again, and read 0.
        {0, true, false, false, "0", true, true},
        {11, false, false, false, "0", false, true},
        // A hidden invert box is cleared, a shown one kept.
        {3, true, true, true, "0", true, false},
    };
    for (const Case& k : cases) {
        ports::TRowState s;
        s.Time = "123";
        s.TimeShown = k.timeShown;
        s.TimeEnabled = k.timeEnabled;
        s.InversShown = !k.inversHidden;
        s.Nsl = s.Dtmf = s.HlpDsk = s.Sms = s.Invers = true;
        for (bool& a : s.Areas)
            a = true;
        ports::ResetOnFunctionChange(k.code, s);
        SCOPED_TRACE("code " + std::to_string(k.code));
        EXPECT_EQ(s.Time, k.time);
        EXPECT_EQ(s.TimeEnabled, k.timeEnabledAfter);
        EXPECT_FALSE(s.Nsl || s.Dtmf || s.HlpDsk || s.Sms);
        EXPECT_EQ(s.Invers, k.inversAfter);
        for (bool a : s.Areas)
            EXPECT_FALSE(a);
    }
}

TEST(PortRules, SwitchingTimeCorrections) {
    struct Case {
        const char* text;
        std::uint32_t code;
        bool jezFirstRow;
        const char* want;
    };
    const Case cases[] = {
        {"", 0, true, "2"},     {"", 14, false, "5"},    {"0", 14, false, "5"},     {"3", 14, false, "3"},
        {"", 11, false, "180"}, {"0", 11, false, "180"}, {"000", 11, false, "180"}, {"", 0, false, "0"},
        {"0", 0, false, "0"},   {"77", 8, false, "77"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ports::CorrectSwitchingTime(k.text, k.code, k.jezFirstRow), k.want)
            << "'" << k.text << "' code " << k.code;
    // The acknowledge port: 1 to 1023, what the image holds; its time to fault only not empty.
    EXPECT_EQ(ports::CorrectAckSwitchingTime(""), "1");
    EXPECT_EQ(ports::CorrectAckSwitchingTime("0"), "1");
    EXPECT_EQ(ports::CorrectAckSwitchingTime("5000"), "1023");
    EXPECT_EQ(ports::CorrectAckSwitchingTime("1024"), "1023");
    EXPECT_EQ(ports::CorrectAckSwitchingTime("1023"), "1023");
    EXPECT_EQ(ports::CorrectTimeToFault(""), "0");
    EXPECT_EQ(ports::CorrectTimeToFault("9999"), "9999");
    // Summary-fault delays: empty is 0, above 65535 only once the page is filled.
    EXPECT_EQ(ports::CorrectSumDelay("", true), "0");
    EXPECT_EQ(ports::CorrectSumDelay("70000", true), "65535");
    EXPECT_EQ(ports::CorrectSumDelay("70000", false), "70000");
}

TEST(PortRules, RowCountHeightsAndHeading) {
    TModulRange r;
    r.FirstPort = 9;
    r.LastPort = 16;
    EXPECT_EQ(ports::RowCount(r, 28, true), 8);
    EXPECT_EQ(ports::RowCount(r, 26, false), 8);
    EXPECT_EQ(ports::RowCount(r, 26, true), 6);
    r.FirstPort = 0;
    r.LastPort = 0;
    EXPECT_EQ(ports::RowCount(r, 28, false), 0);
    r.FirstPort = 5;
    r.LastPort = 4;
    EXPECT_EQ(ports::RowCount(r, 28, false), 0);

    EXPECT_EQ(ports::RowHeight(6, false), 290);
    EXPECT_EQ(ports::RowHeight(10, true), 80);
    EXPECT_EQ(ports::RowHeight(11, false), 80);
    EXPECT_EQ(ports::RowHeight(0, false), 50);
    EXPECT_EQ(ports::RowHeight(0, true), 70);

    EXPECT_EQ(ports::Heading("Ports", "JUV", 9, 11), "Ports   JUV   9 - 11");
    // "%1" and the character after it go.
    EXPECT_EQ(ports::Heading("Ports", "Module %1x", 1, 2), "Ports   Module    1 - 2");
}

TEST(PortRules, UseAndThePathOfThePowerDown) {
    ports::TUse u;
    EXPECT_FALSE(ports::InUse(u, 28));
    u.Invers = true;
    EXPECT_TRUE(ports::InUse(u, 28));
    u = {};
    u.FirstFunctionSelected = false; // no entry, or another than the first
    EXPECT_TRUE(ports::InUse(u, 28));
    u = {};
    u.TriggerAfterFirst = true;
    EXPECT_TRUE(ports::InUse(u, 28));
    for (int node : {27, 30, 31, 37, 39, 45})
        EXPECT_TRUE(ports::InUse({}, node)) << node;

    // The first path on 3, 7, 9, 11, 12; the second on 2 and 5.
    EXPECT_EQ(ports::PowerDownPath(3), 0);
    EXPECT_EQ(ports::PowerDownPath(12), 0);
    EXPECT_EQ(ports::PowerDownPath(2), 1);
    EXPECT_EQ(ports::PowerDownPath(5), 1);
    // A disabled combo: 0 on 9 and 10, 1 on 1, 2, 4, 5, 8, unchanged otherwise.
    EXPECT_EQ(ports::StoredWeg(true, false, 0, 9, 1), 0u);
    EXPECT_EQ(ports::StoredWeg(true, false, 0, 2, 0), 1u);
    EXPECT_EQ(ports::StoredWeg(true, false, 0, 3, 7), 7u);
    EXPECT_EQ(ports::StoredWeg(true, true, 1, 3, 0), 1u);
    EXPECT_EQ(ports::StoredWeg(false, false, 0, 2, 5), 0u);
}

TEST(WartungRules, ShownTextsAndTheTwoChecks) {
    struct Case {
        std::uint32_t max, lead, enlarge;
        wartung::TVerdict verdict;
    };
    const Case cases[] = {
        {60, 60, 100, wartung::TVerdict::MaxNotAboveLead},
        {60, 70, 100, wartung::TVerdict::MaxNotAboveLead},
        {60, 10, 10, wartung::TVerdict::EnlargeNotAboveLead},
        {60, 0, 0, wartung::TVerdict::Ok},
        {60, 10, 15, wartung::TVerdict::Ok},
        {0, 0, 0, wartung::TVerdict::Ok},
        // The first failing rule is the one reported.
        {5, 10, 3, wartung::TVerdict::MaxNotAboveLead},
        // With a maximum of 0 the extension is still checked against a set lead time.
        {0, 10, 5, wartung::TVerdict::EnlargeNotAboveLead},
    };
    for (const Case& k : cases)
        EXPECT_EQ(wartung::Check(k.max, k.lead, k.enlarge), k.verdict)
            << k.max << " " << k.lead << " " << k.enlarge;

    TCfgWartung w{0, 5, 9};
    EXPECT_EQ(wartung::Shown(w), (std::array<std::string, 3>{"0", "0", "0"}));
    w = {60, 10, 15};
    EXPECT_EQ(wartung::Shown(w), (std::array<std::string, 3>{"60", "10", "15"}));
    EXPECT_EQ(wartung::Value(""), 0u);
    EXPECT_EQ(wartung::Value("007"), 7u);
    EXPECT_EQ(wartung::Value("x1"), 0u);
    EXPECT_EQ(wartung::MaxText("0012"), "12");
    EXPECT_EQ(wartung::MaxText(""), "0");
}

} // namespace
