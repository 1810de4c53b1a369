// Cases for two line rules: the area a virtual line may be stored into when its line arms or
// blocks, and the VPN tunnels a VPN-status line lists and stores, written from the description
// of the line page, not from the code.
#include "core/LinieVpn.h"
#include "core/VirtLinieAreas.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace virt_linie_vpn_cases {
namespace {

std::unique_ptr<TCfgData> Blank() {
    auto d = std::make_unique<TCfgData>();
    std::memset(d.get(), 0, sizeof *d);
    return d;
}

// ---- The area of a virtual line -----------------------------------------------------------

TEST(VirtLinieVpnCases, AreaOfAVirtualLineWithArmingOrBlocking) {
    struct Line {
        int record;
        std::uint32_t fkt;
        std::uint32_t virtLi;
        std::uint32_t ownArea = 0;
    };
    struct Case {
        const char* what;
        int virtLine;               // the virtual line being stored
        std::vector<Line> lines;    // line records set up
        std::vector<int> virtAreas; // VirtLinie[i].Bereich for i = 0, 1, ...
        int area;                   // the area chosen on the dialog's row
        bool refused;
    } cases[] = {
        {"another blocking line in the area", 1, {{0, 2}, {40, 4, 3}}, {0, 0, 7}, 7, true},
        {"another arming line in the area", 1, {{0, 4}, {40, 2, 3}}, {0, 0, 7}, 7, true},
        {"another area", 1, {{0, 2}, {40, 4, 3}}, {0, 0, 7}, 6, false},
        {"the stored line neither arms nor blocks", 1, {{0, 3}, {40, 4, 3}}, {0, 0, 7}, 7, false},
        {"no function", 1, {{0, 0}, {40, 2, 3}}, {0, 0, 7}, 7, false},
        {"the other line has another function", 1, {{0, 2}, {40, 5, 3}}, {0, 0, 7}, 7, false},
        {"the other line belongs to no virtual line", 1, {{0, 2}, {40, 4, 0, 7}}, {7, 7, 7}, 7, false},
        // The virtual line's area counts, not the line's own.
        {"the other line's own area does not count", 1, {{0, 2}, {40, 4, 3, 7}}, {0, 0, 2}, 7, false},
        // The line record of the virtual line itself takes no part.
        {"the stored line itself", 5, {{4, 2, 5}}, {0, 0, 0, 0, 9}, 9, false},
        {"another virtual line's record", 5, {{4, 2}, {2, 4, 1}}, {9}, 9, true},
        {"the last line record", 32, {{31, 4}, {255, 2, 32}}, std::vector<int>(32, 15), 15, true},
        {"area 0", 2, {{1, 2}, {100, 2, 10}}, {}, 0, true},
        // Numbers outside 1 to 32 name no virtual line.
        {"a virtual line number past 32", 1, {{0, 2}, {40, 4, 33}}, {}, 0, false},
        {"a wild virtual line number", 1, {{0, 2}, {40, 4, 0xFFFFFFFF}}, {}, 0, false},
    };
    for (const Case& c : cases) {
        auto d = Blank();
        for (const Line& l : c.lines) {
            d->Linie[l.record].LiFkt = l.fkt;
            d->Linie[l.record].VirtLiNr = l.virtLi;
            d->Linie[l.record].Bereich = l.ownArea;
        }
        for (std::size_t i = 0; i < c.virtAreas.size(); ++i) {
            d->VirtLinie[i].Bereich = std::uint32_t(c.virtAreas[i]);
        }
        EXPECT_EQ(lineareas::VirtualAreaTaken(*d, c.virtLine, c.area), c.refused) << c.what;
    }
}

// ---- The VPN tunnels of a VPN-status line ---------------------------------------------

struct Tunnel {
    int k;
    const char* bez;
    std::uint32_t fkt;
    std::uint32_t line, line1;
};

void SetTunnels(TCfgData& d, const std::vector<Tunnel>& tunnels) {
    for (const Tunnel& t : tunnels) {
        std::strcpy(d.Vpn[t.k].VPNBez, t.bez);
        d.Vpn[t.k].Typ = t.fkt;
        d.Vpn[t.k].Line = t.line;
        d.Vpn[t.k].Line1 = t.line1;
    }
}

TEST(VirtLinieVpnCases, ListedTunnels) {
    struct Case {
        const char* what;
        std::vector<Tunnel> tunnels;
        std::vector<int> listed;
    } cases[] = {
        {"none", {}, {}},
        {"named, function 2, activated by a line", {{3, "Office", 2, 1, 0}}, {3}},
        {"the second activation row", {{3, "Office", 2, 0, 1}}, {3}},
        {"both rows", {{3, "Office", 2, 1, 1}}, {3}},
        {"no designation", {{3, "", 2, 1, 0}}, {}},
        {"function 1", {{3, "Office", 1, 1, 0}}, {}},
        {"function 0", {{3, "Office", 0, 1, 0}}, {}},
        {"not activated by a line", {{3, "Office", 2, 0, 0}}, {}},
        {"in tunnel order",
         {{7, "G", 2, 1, 0}, {0, "A", 2, 0, 1}, {2, "C", 2, 1, 0}, {5, "F", 1, 1, 0}, {6, "", 2, 1, 0}},
         {0, 2, 7}},
    };
    for (const Case& c : cases) {
        auto d = Blank();
        SetTunnels(*d, c.tunnels);
        EXPECT_EQ(linievpn::ListedTunnels(*d), c.listed) << c.what;
    }
}

TEST(VirtLinieVpnCases, ItemThatShowsTheStoredTunnel) {
    struct Case {
        std::vector<int> listed;
        std::uint32_t stored;
        int item;
    } cases[] = {
        {{0, 2}, 2, 1},
        {{0, 2}, 1, 0},
        {{0, 2}, 0, 0},
        {{0, 2}, 7, 1},
        {{0, 2}, 8, 1},
        {{3, 5}, 0, -1},
        {{3, 5}, 2, -1},
        {{3, 5}, 3, 0},
        {{3, 5}, 4, 0},
        {{3, 5}, 5, 1},
        {{3, 5}, 8, 1},
        {{}, 0, -1},
        {{}, 8, -1},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 7, 7},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 8, 7},
        {{6}, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linievpn::ItemOfStored(c.listed, c.stored), c.item)
            << c.stored << " among " << c.listed.size() << " listed";
    }
}

TEST(VirtLinieVpnCases, TunnelStoredForTheComboText) {
    auto d = Blank();
    // Tunnel 1 is not listed (function 1) but carries the same designation as listed tunnel 3.
    SetTunnels(*d,
               {{1, "Office", 1, 0, 0}, {3, "Office", 2, 1, 0}, {4, "Depot", 2, 1, 0}, {7, "Last", 2, 0, 1}});
    struct Case {
        const char* text;
        std::uint32_t tunnel;
    } cases[] = {
        {"Office", 1}, {"Depot", 4}, {"Last", 7}, {"office", 8}, {"Depot ", 8}, {"Elsewhere", 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linievpn::TunnelOfText(*d, c.text), c.tunnel) << c.text;
    }
    EXPECT_EQ(linievpn::kNoTunnel, 8u);
}

} // namespace
} // namespace virt_linie_vpn_cases
