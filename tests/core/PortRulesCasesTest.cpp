// Cases for the output ports' window-free rules (which functions a row offers and when, the
// module type a node kind stores, the node kinds with a layout of their own, the JEZ functions
// and the summary-fault delay correction) and for the maintenance times' checks, written from
// the description of the pages, not from the code.
#include "core/CfgDocument.h"
#include "core/PortRules.h"
#include "core/WartungRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace port_rules_cases {
namespace {

// Reduces a list to its codes in list order. Comparing the result with an expected vector
// therefore checks presence, count and position together: a missing, doubled or moved entry fails.
// The text key of an entry is dropped here, so a wrong key passes this comparison and has to be
// checked through the entries themselves.
std::vector<std::uint32_t> Codes(const std::vector<ports::TFunctionEntry>& list) {
    std::vector<std::uint32_t> codes;
    for (const ports::TFunctionEntry& e : list) {
        codes.push_back(e.Code);
    }
    return codes;
}

// ---- The function list of a row ------------------------------------------------------------

TEST(PortRulesCases, FunctionListByCondition) {
    using C = ports::TFunctionConditions;
    // The designated initializers leave unnamed fields at their defaults, so a row that names one
    // field shows the effect of that condition alone. Expected codes stand in offer order, not
    // numeric order: with everything set on device type 2 the tail runs 6, 11, 12, 10, 8, 13, 14,
    // 9, 1. A new function needs its right place in these vectors, not just its code.
    struct Case {
        const char* what;
        C cond;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        // Device type 0 offers the call (14) but neither the power-down (8) nor the VPN status (13).
        {"plain row, device type 0", C{}, {0, 2, 3, 4, 5, 14}},
        {"summary fault on the JVY node", C{.NodeKind = 25}, {0, 2, 3, 4, 5, 6, 14}},
        {"summary fault nowhere else", C{.NodeKind = 24}, {0, 2, 3, 4, 5, 14}},
        {"siren with line functions", C{.LiFkt = true}, {0, 2, 3, 4, 5, 11, 14}},
        {"negative acknowledgement on device kind 3", C{.DevKind = 3}, {0, 2, 3, 4, 5, 12, 14}},
        {"no negative acknowledgement on device kind 2", C{.DevKind = 2}, {0, 2, 3, 4, 5, 14}},
        {"alarm box switch", C{.AlarmBox = true}, {0, 2, 3, 4, 5, 10, 14}},
        {"maintenance over the helpdesk", C{.WartHlpdsk = true}, {0, 2, 3, 4, 5, 14, 9}},
        {"internal function only for a port that has it", C{.StoredFkt = 1}, {0, 2, 3, 4, 5, 14, 1}},
        {"the acknowledge output is never offered", C{.StoredFkt = 7}, {0, 2, 3, 4, 5, 14}},
        {"a stored function changes nothing else", C{.StoredFkt = 8}, {0, 2, 3, 4, 5, 14}},
        {"every condition, device type 2",
         C{.NodeKind = 25,
           .LiFkt = true,
           .DevKind = 3,
           .AlarmBox = true,
           .DevTyp = 2,
           .WartHlpdsk = true,
           .StoredFkt = 1},
         {0, 2, 3, 4, 5, 6, 11, 12, 10, 8, 13, 14, 9, 1}},
        {"every condition, device type 12",
         C{.NodeKind = 25, .LiFkt = true, .DevKind = 3, .AlarmBox = true, .DevTyp = 12, .WartHlpdsk = true},
         {0, 2, 3, 4, 5, 6, 11, 12, 10, 8, 9}},
    };
    // The stored function adds an entry only for code 1, which goes last. With 7 or 8 stored the
    // list equals the plain one, so a stored 8 does not bring in the power-down that device type 0
    // lacks.
    for (const Case& c : cases) {
        EXPECT_EQ(Codes(ports::FunctionList(c.cond)), c.codes) << c.what;
    }
}

// The three flags are independent columns because no single one follows from the others: type 7
// has power-down and VPN status without the call, type 11 has power-down and call without VPN
// status, and type 12 has power-down alone.
TEST(PortRulesCases, PathFunctionsByDeviceType) {
    // Per device type whether the power-down (8), the VPN status (13) and the call (14) are listed.
    struct Case {
        std::uint32_t devTyp;
        bool powerDown, vpn, call;
    } cases[] = {
        {0, false, false, true},  {1, false, false, true}, {2, true, true, true},    {3, true, true, true},
        {4, false, false, true},  {5, true, true, true},   {6, false, false, true},  {7, true, true, false},
        {8, false, false, true},  {9, true, true, false},  {10, false, false, true}, {11, true, false, true},
        {12, true, false, false},
    };
    for (const Case& c : cases) {
        // The expected list starts with the five codes present for each device type, and the
        // blocks below append in offer order 8, 13, 14. Type 11, for example, builds 0, 2, 3, 4,
        // 5, 8, 14. Swapping the blocks would break the comparison for the types that have more
        // than one of them.
        std::vector<std::uint32_t> want = {0, 2, 3, 4, 5};
        if (c.powerDown) {
            want.push_back(8);
        }
        if (c.vpn) {
            want.push_back(13);
        }
        if (c.call) {
            want.push_back(14);
        }
        // A fresh default object per row keeps the other conditions off, so a difference between
        // rows can come only from the device type.
        ports::TFunctionConditions cond;
        cond.DevTyp = c.devTyp;
        EXPECT_EQ(Codes(ports::FunctionList(cond)), want) << "device type " << c.devTyp;
    }
}

TEST(PortRulesCases, FunctionTextKeys) {
    // Device type 2 is needed here because it lists 8, 13 and 14 together. With the other
    // conditions set as well, the list reaches its full 14 entries and each key gets checked. Type
    // 9, for instance, would drop the call and leave the list one short.
    ports::TFunctionConditions all{.NodeKind = 25,
                                   .LiFkt = true,
                                   .DevKind = 3,
                                   .AlarmBox = true,
                                   .DevTyp = 2,
                                   .WartHlpdsk = true,
                                   .StoredFkt = 1};
    const std::vector<ports::TFunctionEntry> list = ports::FunctionList(all);
    const std::vector<std::string> keys = {
        "StrPortFktDefault",  "StrPortFktFreiRem",   "StrPortFktScharf",  "StrPortFktScharfbereit",
        "StrPortFktSabo",     "StrPortFktSum",       "StrPortFktSirene",  "StrPortFkt_Nak",
        "StrPortFktAlarmBox", "StrPortFktMdmPowerD", "StrPortFkt_VPNSTS", "StrPortFkt_Anruf",
        "StrPortFkt_Wartung", "StrPortFktIntern"};
    // This has to be an ASSERT, which leaves the test on failure: the loop below indexes the list
    // by the number of keys and would read past the end of a shorter list.
    ASSERT_EQ(list.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys are matched by position, not by code. Index 5 is code 6 with StrPortFktSum, and
        // index 13 is code 1 with StrPortFktIntern, so reordering the function list means
        // reordering the keys too.
        EXPECT_EQ(std::string(list[i].Key), keys[i]) << "entry " << i;
    }

    // The acknowledge port's JEZ functions: entry order 3, 1, 2, 4.
    const std::uint32_t jezCodes[4] = {3, 1, 2, 4};
    const char* jezKeys[4] = {"StrJEZ_PFKT3", "StrJEZ_PFKT1", "StrJEZ_PFKT2", "StrJEZ_PFKT4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ports::kJezFunctions[i].Code, jezCodes[i]) << i;
        // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(ports::kJezFunctions[i].Key, jezKeys[i]) << i;
    }
}

TEST(PortRulesCases, ConditionsComeFromTheRecord) {
    auto doc = std::make_unique<TCfgDocument>();
    // Both records are zeroed so that the first call below reads known values. The later steps
    // change the same document in place, so their order matters.
    std::memset(&doc->CfgData, 0, sizeof doc->CfgData);
    std::memset(&doc->CfgKunde, 0, sizeof doc->CfgKunde);

    // The alarm box flag, the node kind and the stored function come from the arguments; the other
    // four conditions are read from the document's records.
    ports::TFunctionConditions none = ports::ConditionsOf(*doc, false, 24, 0);
    EXPECT_EQ(none.NodeKind, 24);
    EXPECT_FALSE(none.LiFkt);
    EXPECT_EQ(none.DevKind, 0u);
    EXPECT_FALSE(none.AlarmBox);
    EXPECT_EQ(none.DevTyp, 0u);
    EXPECT_FALSE(none.WartHlpdsk);
    EXPECT_EQ(none.StoredFkt, 0u);

    doc->CfgKunde.OptLiFkt = 1;
    doc->CfgKunde.DevKind = 3;
    doc->CfgKunde.OptWartHlpdsk = 1;
    doc->CfgData.Geraet.DevTyp = 9;
    ports::TFunctionConditions set = ports::ConditionsOf(*doc, true, 25, 1);
    EXPECT_EQ(set.NodeKind, 25);
    EXPECT_TRUE(set.LiFkt);
    EXPECT_EQ(set.DevKind, 3u);
    EXPECT_TRUE(set.AlarmBox);
    EXPECT_EQ(set.DevTyp, 9u);
    EXPECT_TRUE(set.WartHlpdsk);
    EXPECT_EQ(set.StoredFkt, 1u);
    // Runs the gathered conditions through the list as a cross-check of both functions. Device
    // type 9 has power-down and VPN status but no call, so 14 is absent between 13 and 9 although
    // every other entry is there.
    EXPECT_EQ(Codes(ports::FunctionList(set)),
              (std::vector<std::uint32_t>{0, 2, 3, 4, 5, 6, 11, 12, 10, 8, 13, 9, 1}));

    // Any value other than 0 in an option word counts as set.
    doc->CfgKunde.OptLiFkt = 7;
    doc->CfgKunde.OptWartHlpdsk = 2;
    set = ports::ConditionsOf(*doc, false, 24, 0);
    EXPECT_TRUE(set.LiFkt);
    EXPECT_TRUE(set.WartHlpdsk);
}

// ---- Node kinds --------------------------------------------------------------------------

TEST(PortRulesCases, ModuleTypeOfANodeKind) {
    // The rows fix a precedence: a kind with its own code wins, then group type 2 gives 10, then
    // the table applies. Kind 45 stays 14 under group type 2, while kind 44 is 14 with group type
    // 0 but turns into 10 with group type 2. Group types 1 and 3 change nothing for kind 25, and
    // kinds such as 32 give 0.
    struct Case {
        int nodeKind;
        std::uint32_t grpTyp;
        std::uint32_t modulTyp;
    } cases[] = {
        // Kinds with a code of their own, whatever the group type.
        {30, 0, 11},
        {30, 2, 11},
        {31, 0, 12},
        {31, 2, 12},
        {35, 0, 9},
        {35, 2, 9},
        {38, 0, 10},
        {49, 0, 10},
        {39, 0, 5},
        {39, 2, 5},
        {43, 0, 13},
        {43, 2, 13},
        {45, 0, 14},
        {45, 2, 14},
        {46, 0, 15},
        {46, 2, 15},
        {47, 0, 16},
        {47, 2, 16},
        // Every other kind: the main window's table, or 10 with group type 2.
        {24, 0, 0},
        {25, 0, 1},
        {26, 0, 2},
        {27, 0, 3},
        {28, 0, 4},
        {29, 0, 8},
        {32, 0, 0},
        {33, 0, 0},
        {34, 0, 0},
        {36, 0, 0},
        {37, 0, 6},
        {40, 0, 0},
        {41, 0, 0},
        {42, 0, 0},
        {44, 0, 14},
        {25, 1, 1},
        {25, 3, 1},
        {24, 2, 10},
        {25, 2, 10},
        {27, 2, 10},
        {37, 2, 10},
        {44, 2, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ports::ModulTypOfNode(c.nodeKind, c.grpTyp), c.modulTyp)
            << "node kind " << c.nodeKind << ", group type " << c.grpTyp;
    }
}

TEST(PortRulesCases, NodeKindsWithALayoutOfTheirOwn) {
    // The three answers overlap in part. Kinds 39 and 45 have fixed names and the JEZ layout, kind
    // 27 has fixed names without JEZ, and kinds 30 and 31 are acknowledge nodes alone. Kind 44 has
    // none of them although it shares module type 14 with kind 45.
    struct Case {
        int nodeKind;
        bool fixedNames, acknowledge, jez;
    } cases[] = {
        {24, false, false, false}, {25, false, false, false}, {27, true, false, false},
        {30, false, true, false},  {31, false, true, false},  {37, false, false, false},
        {39, true, false, true},   {44, false, false, false}, {45, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ports::FixedNames(c.nodeKind), c.fixedNames) << c.nodeKind;
        EXPECT_EQ(ports::AcknowledgeNode(c.nodeKind), c.acknowledge) << c.nodeKind;
        EXPECT_EQ(ports::JezNode(c.nodeKind), c.jez) << c.nodeKind;
    }
}

// ---- Summary-fault delays ----------------------------------------------------------------

TEST(PortRulesCases, SummaryFaultDelayCorrection) {
    // The upper limit is 65535, the largest unsigned 16-bit value, and it is inclusive: 65535
    // stays, 65536 becomes 65535. The limit applies only once the page is filled, whereas an empty
    // text becomes "0" in both states.
    struct Case {
        const char* text;
        bool filled;
        const char* shown;
    } cases[] = {
        {"", true, "0"},
        {"", false, "0"},
        {"0", true, "0"},
        {"120", true, "120"},
        {"9999", true, "9999"},
        {"65535", true, "65535"},
        {"65536", true, "65535"},
        {"70000", true, "65535"},
        // While the page is still being filled a loaded value stays as it is.
        {"70000", false, "70000"},
        {"65536", false, "65536"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ports::CorrectSumDelay(c.text, c.filled), c.shown)
            << "\"" << c.text << "\" filled " << c.filled;
    }
}

// ---- Maintenance times -------------------------------------------------------------------

TEST(PortRulesCases, MaintenanceTimeChecks) {
    using V = wartung::TVerdict;
    // Both comparisons are strict, so equal values fail: 60/60/90 breaks the first and 60/10/10
    // the second. The first applies only to a maximum other than 0, the second only to a lead time
    // other than 0. For 0/5/5 the first is skipped and the second still fails, since 5 is not
    // above 5.
    struct Case {
        std::uint32_t max, lead, enlarge;
        V verdict;
    } cases[] = {
        {0, 0, 0, V::Ok},
        {60, 0, 0, V::Ok},
        {60, 10, 15, V::Ok},
        {60, 59, 60, V::Ok},
        {9999, 9998, 9999, V::Ok},
        {60, 60, 90, V::MaxNotAboveLead},
        {60, 61, 90, V::MaxNotAboveLead},
        {1, 9999, 0, V::MaxNotAboveLead},
        {60, 10, 10, V::EnlargeNotAboveLead},
        {60, 10, 9, V::EnlargeNotAboveLead},
        {60, 10, 0, V::EnlargeNotAboveLead},
        // Both broken: the maximum is checked first.
        {10, 10, 5, V::MaxNotAboveLead},
        // A maximum of 0 skips the first check, not the second.
        {0, 5, 5, V::EnlargeNotAboveLead},
        {0, 5, 6, V::Ok},
        // A lead time of 0 allows any extension.
        {60, 0, 9999, V::Ok},
    };
    for (const Case& c : cases) {
        // The casts to int let a failed comparison print the verdicts as plain numbers.
        EXPECT_EQ(int(wartung::Check(c.max, c.lead, c.enlarge)), int(c.verdict))
            << c.max << "/" << c.lead << "/" << c.enlarge;
    }
}

TEST(PortRulesCases, MaintenanceTimeTexts) {
    // A maximum of 0 blanks the whole set: 0/5/7 is shown as three zeros, whatever the other two
    // fields hold. Showing does not validate, as 9999/9999/9999 appears unchanged although the
    // check would answer MaxNotAboveLead for it. The record is filled by position, so the field
    // order maximum, lead, extension matters here.
    struct ShownCase {
        TCfgWartung w;
        std::array<std::string, 3> shown;
    } shownCases[] = {
        {{0, 0, 0}, {"0", "0", "0"}},
        {{0, 5, 7}, {"0", "0", "0"}},
        {{60, 10, 15}, {"60", "10", "15"}},
        {{60, 0, 0}, {"60", "0", "0"}},
        {{9999, 9999, 9999}, {"9999", "9999", "9999"}},
    };
    for (const ShownCase& c : shownCases) {
        EXPECT_EQ(wartung::Shown(c.w), c.shown)
            << c.w.TimeMax << "/" << c.w.TimeLead << "/" << c.w.TimeEnlarge;
    }

    // A text counts only if it is a number as a whole: "12a" gives 0, not 12. Leading zeros are
    // accepted but not kept, so "0007" gives the value 7 and the text "7".
    struct TextCase {
        const char* text;
        std::uint32_t value;
        const char* maxText;
    } textCases[] = {
        {"", 0, "0"},           {"0", 0, "0"},   {"7", 7, "7"},   {"0007", 7, "7"},
        {"9999", 9999, "9999"}, {"abc", 0, "0"}, {"12a", 0, "0"}, {"00", 0, "0"},
    };
    // Both functions get the same raw text and must agree: in each row the corrected text is the
    // decimal form of the value, with "0" for empty or non-numeric input.
    for (const TextCase& c : textCases) {
        EXPECT_EQ(wartung::Value(c.text), c.value) << "\"" << c.text << "\"";
        EXPECT_EQ(wartung::MaxText(c.text), c.maxText) << "\"" << c.text << "\"";
    }
}

} // namespace
} // namespace port_rules_cases
