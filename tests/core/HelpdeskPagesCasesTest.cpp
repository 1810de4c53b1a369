// Cases for the helpdesk tree and its pages: the module nodes and line and port counts the
// system information builds from the configuration's module slots, the page a node's text
// selects, and the texts a node carries, written from the description of the view, not from
// the code.
#include "core/HelpdeskPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace helpdesk_pages_cases {
namespace {

using namespace hdpage;

// The count tables by module type code 0 to 18.
const std::uint32_t kLinesStd[19] = {0, 8, 15, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0};
const std::uint32_t kPortsStd[19] = {0, 2, 8, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0};
const std::uint32_t kLinesAlt[19] = {0, 8, 16, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0};
const std::uint32_t kPortsAlt[19] = {0, 2, 10, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0};
const ModuleCounts kCounts{kLinesStd, kPortsStd, kLinesAlt, kPortsAlt};

HasFunction Functions(std::set<int> present) {
    return [present](int f) { return present.count(f) > 0; };
}

struct Tree {
    std::uint32_t types[16] = {};
    std::uint32_t slot1Variant = 0;
    int gmaVariant = 0;
    std::set<int> functions;
    std::uint32_t groupType = 0;

    ModuleTree Build() const {
        return BuildModuleTree(types, slot1Variant, gmaVariant, Functions(functions), groupType, kCounts);
    }
};

/// The base device in slot 0 and a panel interface module (type 9) in slot 1.
Tree PanelTree(std::set<int> functions, int gmaVariant, std::uint32_t slot1Variant = 0) {
    Tree tree;
    tree.types[0] = 2;
    tree.types[1] = 9;
    tree.functions = std::move(functions);
    tree.gmaVariant = gmaVariant;
    tree.slot1Variant = slot1Variant;
    return tree;
}

std::vector<std::pair<int, int>> Nodes(const ModuleTree& t) {
    std::vector<std::pair<int, int>> nodes;
    for (int i = 0; i < t.nodeCount; ++i) {
        nodes.emplace_back(t.nodes[i].slot, t.nodes[i].entry);
    }
    return nodes;
}
std::vector<std::uint32_t> First(const std::uint32_t (&a)[19], int n) {
    return std::vector<std::uint32_t>(a, a + n);
}

// ---- The module nodes ----------------------------------------------------------------------

TEST(HelpdeskPagesCases, ModuleNodesAndCounts) {
    // Only the base device: one node, its counts in entry 1.
    Tree base;
    base.types[0] = 2;
    ModuleTree t = base.Build();
    EXPECT_EQ(Nodes(t), (std::vector<std::pair<int, int>>{{0, 26}}));
    EXPECT_EQ(First(t.lines, 3), (std::vector<std::uint32_t>{0, 15, 0}));
    EXPECT_EQ(First(t.ports, 3), (std::vector<std::uint32_t>{0, 8, 0}));
    EXPECT_EQ(First(t.linesStd, 2), (std::vector<std::uint32_t>{0, 15}));
    EXPECT_EQ(First(t.portsStd, 2), (std::vector<std::uint32_t>{0, 8}));
    EXPECT_EQ(First(t.linesAlt, 2), (std::vector<std::uint32_t>{0, 16}));
    EXPECT_EQ(First(t.portsAlt, 2), (std::vector<std::uint32_t>{0, 10}));

    // Types 1 and 3 have a node only in slot 0; empty slots none.
    Tree juv;
    juv.types[0] = 3;
    juv.types[3] = 4;
    juv.types[4] = 1;
    juv.types[5] = 3;
    juv.types[7] = 12;
    t = juv.Build();
    EXPECT_EQ(Nodes(t), (std::vector<std::pair<int, int>>{{0, 27}, {3, 28}, {7, 31}}));
    EXPECT_EQ(First(t.lines, 5), (std::vector<std::uint32_t>{0, 2, 8, 9, 0}));
    EXPECT_EQ(First(t.ports, 5), (std::vector<std::uint32_t>{0, 3, 2, 3, 0}));

    // A type-17 module has no node but takes a count entry, so later entries run one ahead.
    Tree espa;
    espa.types[0] = 2;
    espa.types[2] = 17;
    espa.types[4] = 8;
    t = espa.Build();
    EXPECT_EQ(Nodes(t), (std::vector<std::pair<int, int>>{{0, 26}, {4, 29}}));
    EXPECT_EQ(First(t.lines, 4), (std::vector<std::uint32_t>{0, 15, 0, 8}));

    // Only the low byte of a slot's type word counts.
    Tree word;
    word.types[0] = 0x0102;
    EXPECT_EQ(word.Build().types[0], 2);
    EXPECT_EQ(Nodes(word.Build()), (std::vector<std::pair<int, int>>{{0, 26}}));
}

TEST(HelpdeskPagesCases, NodeEntryOfEveryType) {
    // The tree-text entry that names each module type, in a slot of its own.
    const int entry[17] = {24, 25, 26, 27, 28, 39, 37, 33, 29, 35, 38, 30, 31, 43, 45, 46, 47};
    for (std::uint32_t type = 0; type <= 16; ++type) {
        Tree tree;
        tree.types[0] = type;
        const ModuleTree t = tree.Build();
        ASSERT_EQ(t.nodeCount, 1) << type;
        EXPECT_EQ(t.nodes[0].entry, entry[type]) << type;
        EXPECT_EQ(t.lines[1], kLinesStd[type]) << type;
        EXPECT_EQ(t.ports[1], kPortsStd[type]) << type;
    }
}

TEST(HelpdeskPagesCases, NodeTextsOfThePanelInterfaces) {
    // Slots 1 and 2 with the CM2031 panel (function 6): entry 49.
    Tree cm = PanelTree({6}, 0);
    cm.types[3] = 4;
    EXPECT_EQ(Nodes(cm.Build()), (std::vector<std::pair<int, int>>{{0, 26}, {1, 49}, {2, 49}, {3, 28}}));

    // Slot 1 with function 13, and type 18 on group types 1, 3 and 4: the panel label's caption.
    EXPECT_EQ(Nodes(PanelTree({13}, 0).Build()), (std::vector<std::pair<int, int>>{{0, 26}, {1, -1}}));
    for (std::uint32_t group : {1u, 3u, 4u}) {
        Tree julk5;
        julk5.types[0] = 2;
        julk5.types[6] = 18;
        julk5.groupType = group;
        EXPECT_EQ(Nodes(julk5.Build()), (std::vector<std::pair<int, int>>{{0, 26}, {6, -1}})) << group;
    }
}

TEST(HelpdeskPagesCases, PanelTypeTakenOverBySlotTwo) {
    struct Case {
        const char* what;
        std::set<int> functions;
        int gmaVariant;
        std::uint32_t slot1Variant;
        std::vector<std::uint32_t> types; // slots 1 to 4 after
    } cases[] = {
        {"no panel", {}, 0, 0, {9, 0, 0, 0}},
        {"function 3", {3}, 0, 0, {9, 9, 0, 0}},
        {"function 6", {6}, 0, 0, {9, 9, 0, 0}},
        {"function 5 with variant word 22", {5}, 0, 22, {9, 9, 0, 0}},
        {"function 5 with another variant word", {5}, 0, 21, {9, 0, 0, 0}},
        {"function 8, variant 13", {8}, 13, 0, {9, 9, 9, 9}},
        // With function 8 nothing else takes the type over.
        {"function 8, another variant", {8, 3}, 11, 0, {9, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ModuleTree t = PanelTree(c.functions, c.gmaVariant, c.slot1Variant).Build();
        EXPECT_EQ((std::vector<std::uint32_t>{t.types[1], t.types[2], t.types[3], t.types[4]}), c.types)
            << c.what;
    }
}

TEST(HelpdeskPagesCases, CountOverrides) {
    struct Case {
        const char* what;
        std::set<int> functions;
        int gmaVariant;
        std::vector<std::uint32_t> lines, ports; // entries 1 to 5
    } cases[] = {
        {"function 8, variant 13", {8}, 13, {16, 16, 16, 16, 8}, {0, 0, 0, 0, 2}},
        {"function 8, variant 11", {8}, 11, {8, 8, 0, 0, 0}, {0, 2, 0, 0, 0}},
        {"function 8, variant 12", {8}, 12, {16, 8, 0, 0, 0}, {0, 2, 0, 0, 0}},
        {"function 3, variant 41", {3}, 41, {8, 8, 0, 0, 0}, {4, 2, 0, 0, 0}},
        {"function 4, variant 42", {4}, 42, {16, 16, 8, 0, 0}, {4, 0, 2, 0, 0}},
        {"function 6, variant 21", {6}, 21, {16, 8, 0, 0, 0}, {8, 2, 0, 0, 0}},
        {"function 5, variant 22", {5}, 22, {16, 16, 8, 0, 0}, {8, 0, 2, 0, 0}},
        {"function 13, variant 23", {13}, 23, {16, 16, 8, 0, 0}, {8, 0, 2, 0, 0}},
        {"function 6, variant 26", {6}, 26, {0, 8, 0, 0, 0}, {0, 2, 0, 0, 0}},
        // A variant outside 0, 1 and 3 takes no counts from the modules.
        {"variant 11 without function 8", {}, 11, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ModuleTree t = PanelTree(c.functions, c.gmaVariant).Build();
        EXPECT_EQ(std::vector<std::uint32_t>(t.lines + 1, t.lines + 6), c.lines) << c.what;
        EXPECT_EQ(std::vector<std::uint32_t>(t.ports + 1, t.ports + 6), c.ports) << c.what;
    }

    // Variant 1 keeps the modules' counts and adds no override.
    Tree one = PanelTree({}, 1);
    one.types[2] = 4;
    const ModuleTree t = one.Build();
    EXPECT_EQ(std::vector<std::uint32_t>(t.lines, t.lines + 4), (std::vector<std::uint32_t>{0, 15, 0, 8}));
}

TEST(HelpdeskPagesCases, LinePortLayoutHasNoModuleNodes) {
    Tree tree;
    tree.types[0] = 2;
    tree.types[1] = 4;
    tree.groupType = 2;
    const ModuleTree t = tree.Build();
    EXPECT_EQ(t.nodeCount, 0);
    EXPECT_EQ(t.lines[0], 0u);
    EXPECT_EQ(t.ports[0], 0u);
    for (int j = 1; j <= 18; ++j) {
        EXPECT_EQ(t.lines[j], 16u) << j;
        EXPECT_EQ(t.ports[j], 8u) << j;
    }
}

// ---- Node texts -------------------------------------------------------------------------------

std::string (&TreeTexts())[51] {
    static std::string texts[51];
    for (int k = 0; k < 51; ++k) {
        texts[k] = "T" + std::to_string(k);
    }
    return texts;
}

TEST(HelpdeskPagesCases, NodeTextsAndSlots) {
    EXPECT_EQ(SlotOfNode("(0) Basis"), 0);
    EXPECT_EQ(SlotOfNode("(12) Modul"), 12);
    EXPECT_EQ(SlotOfNode("1-16 (1-8)"), -1);
    EXPECT_EQ(SlotOfNode("Basis"), -1);

    const char* groups[32] = {"1-16",    "17-32",   "33-48",   "49-64",   "65-80",   "81-96",   "97-112",
                              "113-128", "129-144", "145-160", "161-176", "177-192", "193-208", "209-224",
                              "225-240", "241-256", "1-8",     "9-16",    "17-24",   "25-32",   "33-40",
                              "41-48",   "49-56",   "57-64",   "65-72",   "73-80",   "81-88",   "89-96",
                              "97-104",  "105-112", "113-120", "121-128"};
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(LineGroupText(i), groups[i]) << i;
    }

    const std::string(&texts)[51] = TreeTexts();
    struct Case {
        const char* node;
        const char* text;
        int groupIndex;
    } cases[] = {
        {"(3) T28", "T28", 0},
        {"(12) T31", "T31", 0},
        {" T26 ", "T26", 0},
        // A line-group node of the line/port layout is the line-group kind with its index.
        {"1-16 (1-8)", "T32", 0},
        {"17-32 (9-16)", "T32", 1},
        {"65-80", "T32", 4},
        {"1-8", "T32", 16},
        {"T32", "T32", 0},
    };
    for (const Case& c : cases) {
        const NodeText n = PageTextOf(c.node, texts);
        EXPECT_EQ(n.text, c.text) << c.node;
        EXPECT_EQ(n.groupIndex, c.groupIndex) << c.node;
    }

    EXPECT_EQ(ModuleVersionText(1, 5), "1.05");
    EXPECT_EQ(ModuleVersionText(1, 15), "1.15");
    EXPECT_EQ(ModuleVersionText(3, 7), "3.07");
    EXPECT_EQ(ModuleVersionText(2, 0), "2.00");
}

// From the first "(" as many characters go as the first ")" stands at (counted from 1) plus
// one, then one blank at each end: "(3)  T28" gives "T28".
TEST(HelpdeskPagesCases, NodeTextWithTwoBlanksAfterTheSlot) {
    EXPECT_EQ(PageTextOf("(3)  T28", TreeTexts()).text, "T28");
}

// ---- The page of a node -------------------------------------------------------------------

TEST(HelpdeskPagesCases, PageOfEachKind) {
    const std::string(&texts)[51] = TreeTexts();
    struct Case {
        int k;
        int panels, portButtons, portLeds;
        int simLineLimit;
        bool simButton, line16;
    } cases[] = {
        {0, 0, 15, 3, -1, false, false},     {24, 0, 15, 3, -1, false, false},
        {25, 0xD6, 3, 3, -1, false, false},  {27, 0x04, 7, 3, 2, true, false},
        {28, 0xD0, 3, 3, -1, false, false},  {29, 0xD0, 3, 3, -1, false, false},
        {30, 0xD0, 0, 1, 3, true, false},    {31, 0xFC, 0, 3, 9, true, false},
        {32, 0xFF, 15, 3, -1, false, true},  {34, 0x18, 0, 0, -1, false, true},
        {37, 0xFF, 15, 3, -1, false, false}, {38, 0xFF, 15, 3, -1, false, true},
        {39, 0x06, 15, 3, 2, true, false},   {40, 0, 15, 3, -1, false, false},
        {43, 0x07, 15, 3, -1, false, false}, {44, 0, 15, 3, -1, false, false},
        {45, 0x06, 15, 3, 2, true, false},   {46, 0xD0, 3, 3, -1, false, false},
        {47, 0xD0, 3, 3, -1, false, false},  {48, 0x16, 15, 3, -1, false, false},
        {49, 0xFF, 15, 3, -1, false, true},
    };
    for (const Case& c : cases) {
        const PageLook p = PageLookOf(texts[c.k], texts, 0, false, false);
        EXPECT_TRUE(p.kindSet) << c.k;
        EXPECT_EQ(p.kind, c.k) << c.k;
        EXPECT_EQ(p.panels, c.panels) << c.k;
        EXPECT_EQ(p.portButtons, c.portButtons) << c.k;
        EXPECT_EQ(p.portLeds, c.portLeds) << c.k;
        EXPECT_EQ(p.simLineLimit, c.simLineLimit) << c.k;
        EXPECT_EQ(p.simButton, c.simButton) << c.k;
        EXPECT_EQ(p.line16, c.line16) << c.k;
    }

    // The rows' further settings.
    PageLook p = PageLookOf("T30", texts, 0, false, false);
    EXPECT_EQ(p.lineLed2_8Height, 20);
    EXPECT_TRUE(p.hidePortText2);
    EXPECT_EQ(p.simTop, 120);
    p = PageLookOf("T31", texts, 0, false, false);
    EXPECT_EQ(p.lineLed9_15Height, 20);
    EXPECT_EQ(p.simTop, 230);
    p = PageLookOf("T34", texts, 0, false, false);
    EXPECT_TRUE(p.hideBlockCaption);
    EXPECT_TRUE(p.virtButtons);
    p = PageLookOf("T43", texts, 0, false, false);
    EXPECT_TRUE(p.hideLines1And2);
    EXPECT_EQ(p.firmwareKind, 43);
    EXPECT_EQ(p.firmwareState, 24);
    EXPECT_FALSE(p.firmwareLower);
    p = PageLookOf("T39", texts, 0, false, false);
    EXPECT_EQ(p.firmwareKind, 39);
    EXPECT_EQ(p.firmwareState, 16);
    p = PageLookOf("T47", texts, 0, false, false);
    EXPECT_EQ(p.firmwareKind, 47);
    EXPECT_EQ(p.firmwareState, 20);
    EXPECT_EQ(p.firmwareState2, 21);
    EXPECT_TRUE(p.firmwareLower);
    p = PageLookOf("T25", texts, 0, false, false);
    EXPECT_EQ(p.firmwareKind, 0);
    EXPECT_EQ(p.lineLed2_8Height, 122);
}

TEST(HelpdeskPagesCases, PageRulesThatDependOnTheDevice) {
    const std::string(&texts)[51] = TreeTexts();
    // The JIV page shows line 16 and ports 9-10 only for a present module with the option.
    struct JivCase {
        bool present, alt;
        bool shown;
    } jiv[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const JivCase& c : jiv) {
        const PageLook p = PageLookOf("T26", texts, 0, c.present, c.alt);
        EXPECT_EQ(p.panels, 0xFF);
        EXPECT_EQ(p.line16, c.shown) << c.present << c.alt;
        EXPECT_EQ(p.port9_10, c.shown) << c.present << c.alt;
    }
    // The ABI page by the panel variant.
    PageLook p = PageLookOf("T33", texts, 11, false, false);
    EXPECT_EQ(p.panels, 0xD0);
    EXPECT_FALSE(p.line16);
    EXPECT_EQ(p.portButtons, 0);
    EXPECT_EQ(p.portLeds, 0);
    p = PageLookOf("T33", texts, 12, false, false);
    EXPECT_EQ(p.panels, 0xF8);
    EXPECT_TRUE(p.line16);
    // The 3216 page: two variants change it, any other leaves the start values.
    EXPECT_EQ(PageLookOf("T35", texts, 41, false, false).panels, 0x16);
    p = PageLookOf("T35", texts, 42, false, false);
    EXPECT_EQ(p.panels, 0xFE);
    EXPECT_TRUE(p.line16);
    p = PageLookOf("T35", texts, 0, false, false);
    EXPECT_EQ(p.panels, 0);
    EXPECT_EQ(p.kind, 35);

    // Two pages that set no kind, and a text of no entry.
    for (const char* text : {"T36", "T50", "nothing"}) {
        p = PageLookOf(text, texts, 0, false, false);
        EXPECT_FALSE(p.kindSet) << text;
        EXPECT_EQ(p.panels, 0) << text;
        EXPECT_EQ(p.portButtons, 15) << text;
        EXPECT_EQ(p.portLeds, 3) << text;
    }

    // Entries of one text all run, the last deciding what they share.
    std::string twice[51];
    for (int k = 0; k < 51; ++k) {
        twice[k] = texts[k];
    }
    twice[25] = "**";
    twice[27] = "**";
    p = PageLookOf("**", twice, 0, false, false);
    EXPECT_EQ(p.kind, 27);
    EXPECT_EQ(p.panels, 0x04);
    EXPECT_EQ(p.portButtons, 7);
    EXPECT_EQ(p.simLineLimit, 2);
}

} // namespace
} // namespace helpdesk_pages_cases
