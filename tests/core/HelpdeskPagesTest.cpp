// The helpdesk tree's page rules: the module nodes and their counts, where a group's lines and
// ports start, the node texts, the rows a page shows and the area lamps.
#include "core/HelpdeskPages.h"

#include <gtest/gtest.h>

namespace {

// Standard and alternative counts by module type (types 0-18).
constexpr std::uint32_t kLinesStd[19] = {0, 8, 15, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0};
constexpr std::uint32_t kPortsStd[19] = {0, 2, 8, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0};
// The alternative tables differ from the standard ones only at type 2, with 16 lines for 15 and 10
// ports for 8.
constexpr std::uint32_t kLinesAlt[19] = {0, 8, 16, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0};
constexpr std::uint32_t kPortsAlt[19] = {0, 2, 10, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0};
// The order is standard lines, standard ports, alternative lines, alternative ports. All four
// arrays have the same type, so a swap would compile unnoticed.
const hdpage::ModuleCounts kCounts{kLinesStd, kPortsStd, kLinesAlt, kPortsAlt};

// The returned function keeps its own copy of the numbers and stays valid after the list is gone.
hdpage::HasFunction Functions(std::initializer_list<int> fs) {
    std::vector<int> v(fs);
    return [v](int f) { return std::find(v.begin(), v.end(), f) != v.end(); };
}

TEST(HelpdeskPages, ModuleNodesAndCountsFollowTheSlots) {
    // Slot 0 type 3 has its node; type 3 in slot 5 none and no count; type 17 no node but a
    // count entry, so the later module's counts are one ahead of its node.
    std::uint32_t types[16] = {3, 2, 0, 0, 0, 3, 17, 4};
    const hdpage::ModuleTree t = hdpage::BuildModuleTree(types, 0, 0, Functions({}), 0, kCounts);
    ASSERT_EQ(t.nodeCount, 3);
    EXPECT_EQ(t.nodes[0].slot, 0);
    EXPECT_EQ(t.nodes[0].entry, 27);
    EXPECT_EQ(t.nodes[1].slot, 1);
    EXPECT_EQ(t.nodes[1].entry, 26);
    EXPECT_EQ(t.nodes[2].slot, 7);
    EXPECT_EQ(t.nodes[2].entry, 28);
    // Entry 0 stays 0 and the modules count from entry 1: slot 0 gives 2, slot 1 gives 15, the
    // type 17 in slot 6 gives 0, and slot 7 gives 8. Slot 5 takes no entry at all.
    const std::uint32_t lines[5] = {0, 2, 15, 0, 8};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(t.lines[j], lines[j]) << j;
    // Entry 2 belongs to the type 2 module in slot 1, whose alternative port count is 10 instead
    // of 8.
    EXPECT_EQ(t.portsAlt[2], 10u);

    // A panel interface with its own counts; the line/port layout has 16 lines a group.
    std::uint32_t panel[16] = {2, 7};
    // Function 3 with variant 42 sets the counts itself: entry 1 becomes 16 lines, although the
    // type 2 module in slot 0 would give 15.
    const hdpage::ModuleTree p = hdpage::BuildModuleTree(panel, 0, 42, Functions({3}), 0, kCounts);
    EXPECT_EQ(p.lines[1], 16u);
    EXPECT_EQ(p.lines[3], 8u);
    EXPECT_EQ(p.ports[1], 4u);
    EXPECT_EQ(p.types[2], 7) << "slot 2 takes slot 1's module";
    // Group type 2 is the line/port layout: the same slots now give no nodes, and the fixed counts
    // reach up to entry 18.
    const hdpage::ModuleTree g = hdpage::BuildModuleTree(panel, 0, 0, Functions({}), 2, kCounts);
    EXPECT_EQ(g.nodeCount, 0);
    EXPECT_EQ(g.lines[18], 16u);
    EXPECT_EQ(g.ports[1], 8u);
}

TEST(HelpdeskPages, GroupsStartWhereTheirInterfaceRulesSay) {
    // Entry 0 is an unused zero, as in the tree's count arrays, so sums over the entries can start
    // there.
    const std::uint32_t lines[19] = {0, 16, 8, 8, 16};
    const std::uint32_t ports[19] = {0, 8, 2, 2};
    struct Case {
        const char* what;
        std::vector<int> functions;
        int variant, g;
        bool paged;
        int groupIndex, firstLine, firstPort;
    };
    // Without an interface a group starts after the sum of the entries up to its own index: group
    // 1 gives 0 + 16 lines and 0 + 8 ports. The paged layout ignores the group and uses the page,
    // so page 5 starts at 5 * 16 = 80 and 5 * 8 = 40. A group of -1 must give 0 and read nothing
    // before the arrays.
    const Case cases[] = {
        {"no interface: the modules' sums", {}, 0, 1, false, 0, 16, 8},
        {"no interface, first group", {}, 0, 0, false, 0, 0, 0},
        {"function 8, variant 12, group 0", {8}, 12, 0, false, 0, 16, 0},
        {"function 8, variant 12, group 3", {8}, 12, 3, false, 0, 32, 2},
        {"function 3, variant 42, group 0", {3}, 42, 0, false, 0, 32, 4},
        {"function 6, variant 21, group 0", {6}, 21, 0, false, 0, 16, 8},
        {"function 6, variant 21, group 2", {6}, 21, 2, false, 0, 16, 0},
        {"paged layout, page 5", {}, 0, 1, true, 5, 80, 40},
        {"before the first module", {}, 0, -1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> fs = c.functions;
        const hdpage::HasFunction has = [fs](int f) {
            return std::find(fs.begin(), fs.end(), f) != fs.end();
        };
        EXPECT_EQ(hdpage::FirstLine(c.g, lines, c.variant, has, c.paged, c.groupIndex), c.firstLine);
        EXPECT_EQ(hdpage::FirstPort(c.g, ports, c.variant, has, c.paged, c.groupIndex), c.firstPort);
    }
    EXPECT_EQ(hdpage::GerAdrText(lines, 19), "(Ger:1 Adr:3)");
    EXPECT_EQ(hdpage::GerAdrText(lines, 1), "(Ger:0 Adr:1)");
    EXPECT_EQ(hdpage::GerAdrText(lines, 49), "");
}

TEST(HelpdeskPages, NodeTextsPagesAndAreas) {
    std::string texts[51];
    // Each entry gets a text of its own, so a result such as T32 shows which entry was chosen.
    for (int k = 0; k < 51; ++k)
        texts[k] = "T" + std::to_string(k);
    EXPECT_EQ(hdpage::SlotOfNode("(12) Module"), 12);
    EXPECT_EQ(hdpage::SlotOfNode("1-16 (1-8)"), -1);
    EXPECT_EQ(hdpage::PageTextOf("(3) T26", texts).text, "T26");
    const hdpage::NodeText group = hdpage::PageTextOf("17-32", texts);
    // A line range has no entry of its own; it leads to the common line-group entry 32, and the
    // index tells which range it was.
    EXPECT_EQ(group.text, "T32");
    EXPECT_EQ(group.groupIndex, 1);
    // The last of the 32 names. From index 16 on the ranges are 8 wide: (31 - 16) * 8 + 1 = 121.
    EXPECT_EQ(hdpage::LineGroupText(31), "121-128");

    const hdpage::PageLook juv = hdpage::PageLookOf("T27", texts, 0, false, false);
    EXPECT_EQ(juv.kind, 27);
    EXPECT_EQ(juv.panels, 0x04);
    EXPECT_EQ(juv.portButtons, 7);
    EXPECT_EQ(juv.simLineLimit, 2);
    EXPECT_TRUE(juv.simButton);
    EXPECT_TRUE(hdpage::PageLookOf("T26", texts, 0, true, true).line16)
        << "module present, alternative counts";
    EXPECT_FALSE(hdpage::PageLookOf("T26", texts, 0, false, true).line16);
    // Entry 36 exists but sets no kind, so a matching text alone does not prove that kindSet is
    // true.
    EXPECT_FALSE(hdpage::PageLookOf("T36", texts, 0, false, false).kindSet);
    const hdpage::PageLook unknown = hdpage::PageLookOf("nothing", texts, 0, false, false);
    // A text that matches no entry keeps the start values: no panels, but the full set of port
    // buttons.
    EXPECT_EQ(unknown.panels, 0);
    EXPECT_EQ(unknown.portButtons, 15);
    // The second number is padded to two digits, which keeps 1.05 and 1.15 apart from shorter
    // forms.
    EXPECT_EQ(hdpage::ModuleVersionText(1, 5), "1.05");
    EXPECT_EQ(hdpage::ModuleVersionText(1, 15), "1.15");

    struct Area {
        bool armed, ready, used, active;
        int led;
        bool arm;
    };
    // An armed area gives 2 and cannot be armed again. Otherwise an inactive area gives 1 and no
    // arming. An active one can be armed if it is ready (5) or used (3); with neither it falls
    // back to 1.
    for (const Area a :
         {Area{true, true, true, true, 2, false}, Area{false, true, false, true, 5, true},
          Area{false, true, true, false, 1, false}, Area{false, false, false, true, 1, false},
          Area{false, false, true, true, 3, true}, Area{false, false, true, false, 1, false}}) {
        const hdpage::AreaLook look = hdpage::AreaLookOf(a.armed, a.ready, a.used, a.active);
        EXPECT_EQ(look.led, a.led);
        EXPECT_EQ(look.armEnabled, a.arm);
    }
}

} // namespace
