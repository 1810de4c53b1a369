// Cases for the area rules of the line functions (one arming or blocking line per area, the free
// areas, areas in use, the switchable and release boxes, the area boxes of a security
// function), written from the description of the line page, not from the code.
#include "core/CoreFixture.h"
#include "core/LinieAreas.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace linie_areas_cases {
namespace {

using lineareas::TShownRow;

constexpr std::uint32_t kStandard = 0, kRelease = 1, kArming = 2, kSwitchPoint = 3, kBlocking = 4,
                        kKeySwitch = 9;
// The page shows lines 100 to 103 as rows 0 to 3.
constexpr int kFirst = 100;

struct StoredLine {
    int line;
    std::uint32_t fkt, area;
};
struct ShownRow {
    int row;
    std::uint32_t code;
    int area;
};

class LinieAreasCases : public core_tests::CoreTest {
protected:
    LinieAreasCases() {
        std::memset(&d, 0, sizeof d);
        for (int r = 0; r < 4; ++r)
            rows[r] = {kFirst + r, kStandard, 0};
    }
    void Stored(int line, std::uint32_t fkt, std::uint32_t area) {
        d.Linie[line].LiFkt = fkt;
        d.Linie[line].Bereich = area;
    }
    /// The lines as stored and the rows as the page shows them; every other line and row is a
    /// standard line in area 0.
    void Lay(const std::vector<StoredLine>& stored, const std::vector<ShownRow>& shown) {
        std::memset(d.Linie, 0, sizeof d.Linie);
        for (int r = 0; r < 4; ++r)
            rows[r] = {kFirst + r, kStandard, 0};
        for (const StoredLine& s : stored)
            Stored(s.line, s.fkt, s.area);
        for (const ShownRow& s : shown) {
            rows[s.row].Code = s.code;
            rows[s.row].Area = s.area;
        }
    }
    TCfgData& d = doc.CfgData;
    std::array<TShownRow, 4> rows;
};

TEST_F(LinieAreasCases, OneArmingOrBlockingLinePerArea) {
    struct Case {
        const char* what;
        std::vector<StoredLine> stored;
        std::vector<ShownRow> shown; // row 0 arms area 3 unless a case says otherwise
        int count, last;
    } cases[] = {
        {"area free", {}, {}, 0, -1},
        {"an arming line of another module", {{5, kArming, 3}}, {}, 1, 5},
        {"a blocking line of another module", {{5, kBlocking, 3}}, {}, 1, 5},
        {"two of them, the last told", {{5, kBlocking, 3}, {200, kArming, 3}}, {}, 2, 200},
        {"a key switch does not count", {{5, kKeySwitch, 3}}, {}, 0, -1},
        {"other function in the area", {{5, kRelease, 3}, {6, kSwitchPoint, 3}}, {}, 0, -1},
        {"arming line in another area", {{5, kArming, 4}}, {}, 0, -1},
        {"a shown row blocking", {}, {{2, kBlocking, 3}}, 1, kFirst + 2},
        {"a shown row in another area", {}, {{2, kBlocking, 7}}, 0, -1},
        {"stored line and shown row", {{5, kArming, 3}}, {{1, kArming, 3}}, 2, kFirst + 1},
        // A shown row counts as its combos show it, not as its record holds it.
        {"shown row changed away", {{kFirst + 1, kArming, 3}}, {{1, kStandard, 3}}, 0, -1},
        {"shown row moved into the area", {{kFirst + 1, kArming, 9}}, {{1, kArming, 3}}, 1, kFirst + 1},
        {"the row's own record", {{kFirst, kArming, 3}}, {}, 0, -1},
        {"blocking row against an arming line", {{250, kArming, 3}}, {{0, kBlocking, 3}}, 1, 250},
    };
    for (const Case& c : cases) {
        std::vector<ShownRow> shown = {{0, kArming, 3}};
        shown.insert(shown.end(), c.shown.begin(), c.shown.end());
        Lay(c.stored, shown);
        const lineareas::TConflicts k = lineareas::AreaConflicts(d, rows, 0);
        EXPECT_EQ(k.Count, c.count) << c.what;
        EXPECT_EQ(k.LastLine, c.last) << c.what;
    }
}

TEST_F(LinieAreasCases, AreasAnArmingOrBlockingLineHolds) {
    struct Case {
        const char* what;
        std::vector<StoredLine> stored;
        std::vector<ShownRow> shown;
        std::vector<int> held;
    } cases[] = {
        {"none", {}, {}, {}},
        {"other modules and a shown row",
         {{5, kArming, 0}, {40, kArming, 3}},
         {{2, kBlocking, 5}},
         {0, 3, 5}},
        {"a shown row without an area", {}, {{1, kArming, -1}}, {}},
        {"a key switch holds none", {{5, kKeySwitch, 2}}, {{1, kKeySwitch, 4}}, {}},
        {"areas outside 0 to 15 mark nothing",
         {{5, kArming, 16}, {6, kBlocking, 200}},
         {{3, kArming, 16}},
         {}},
        {"last line and last area", {{255, kBlocking, 15}}, {}, {15}},
    };
    for (const Case& c : cases) {
        Lay(c.stored, c.shown);
        std::array<bool, lineareas::kAreas> expect{};
        for (int a : c.held)
            expect[a] = true;
        EXPECT_EQ(lineareas::HeldAreas(d, rows), expect) << c.what;
    }
}

TEST_F(LinieAreasCases, AreasInUseAndTheSwitchableFlag) {
    struct Case {
        const char* what;
        std::vector<StoredLine> stored;
        std::vector<ShownRow> shown;
        bool inUse;
    } cases[] = {
        {"no line function", {}, {}, false},
        {"a stored arming line", {{7, kArming, 0}}, {}, true},
        {"a stored blocking line", {{7, kBlocking, 0}}, {}, true},
        {"a stored key switch", {{255, kKeySwitch, 0}}, {}, true},
        {"a shown blocking row", {}, {{3, kBlocking, 0}}, true},
        {"a shown key switch", {}, {{0, kKeySwitch, 0}}, true},
        {"other functions",
         {{7, kRelease, 0}, {8, kSwitchPoint, 0}, {9, 5, 0}, {10, 7, 0}},
         {{1, 11, 0}},
         false},
        // The last line that arms loses it on the page: no area is in use any more.
        {"shown row no longer arms", {{kFirst + 2, kArming, 0}}, {{2, kStandard, 0}}, false},
    };
    for (const Case& c : cases) {
        Lay(c.stored, c.shown);
        EXPECT_EQ(lineareas::AreasInUse(d, rows), c.inUse) << c.what;
    }

    for (int line : {0, 17, 128, 255})
        d.Linie[line].Abschaltbar = 1;
    lineareas::ClearSwitchable(d);
    for (int line = 0; line < 256; ++line)
        ASSERT_EQ(std::uint32_t{d.Linie[line].Abschaltbar}, 0u) << line;
}

TEST_F(LinieAreasCases, SwitchableAndReleaseBoxesFollowTheFunction) {
    using lineareas::TRowBoxes;
    // Every box enabled and ticked, area 5 chosen, when the function is fitted.
    const TRowBoxes start{true, true, true, true, true, 5};
    struct Case {
        std::uint32_t code, stored;
        bool inUse;
        TRowBoxes start, after;
    } cases[] = {
        // Arming, blocking: neither box may be changed; release unticked when newly chosen.
        {2, 2, true, start, {false, false, false, true, true, 5}},
        {2, 0, true, start, {false, false, false, false, true, 5}},
        {4, 4, true, start, {false, false, false, true, true, 5}},
        {4, 2, true, start, {false, false, false, false, true, 5}},
        // Function 5 and 6: release free, unticked when newly chosen.
        {5, 5, true, start, {false, false, true, true, true, 5}},
        {6, 0, true, start, {false, false, true, false, true, 5}},
        // Key switch and sabotage: release ticked and fixed.
        {9, 0, true, start, {false, false, false, true, true, 5}},
        {7, 7, true, {true, true, true, false, true, 5}, {false, false, false, true, true, 5}},
        // Sabotage reset: no area, no release.
        {8, 0, true, start, {false, false, false, false, false, 0}},
        // Maintenance, VPN status, ESPA blocking: no area; release untouched.
        {10, 10, true, start, {false, false, true, true, false, 0}},
        {11, 0, true, start, {false, false, true, true, false, 0}},
        {12, 12, true, start, {false, false, true, true, false, 0}},
        // Standard, release, switching point: switchable only while areas are in use.
        {0, 0, true, start, {true, true, true, true, true, 5}},
        {1, 2, true, start, {true, false, true, false, true, 5}},
        {3, 3, true, start, {true, true, true, true, true, 5}},
        {0, 0, false, {false, false, true, true, true, 5}, {false, false, true, true, true, 5}},
    };
    for (const Case& c : cases) {
        TRowBoxes b = c.start;
        lineareas::FitRowBoxes(b, c.code, c.stored, c.inUse);
        const std::string what = "code " + std::to_string(c.code) + " stored " + std::to_string(c.stored) +
                                 (c.inUse ? " in use" : "");
        EXPECT_EQ(b.AbsEnabled, c.after.AbsEnabled) << what;
        EXPECT_EQ(b.AbsChecked, c.after.AbsChecked) << what;
        EXPECT_EQ(b.ScharfEnabled, c.after.ScharfEnabled) << what;
        EXPECT_EQ(b.ScharfChecked, c.after.ScharfChecked) << what;
        EXPECT_EQ(b.AreaEnabled, c.after.AreaEnabled) << what;
        EXPECT_EQ(b.AreaItem, c.after.AreaItem) << what;
    }

    for (int kind : {25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 37, 38, 39, 45, 49})
        EXPECT_TRUE(lineareas::FunctionFitsBoxes(kind)) << kind;
    for (int kind : {34, 43, 46, 47})
        EXPECT_FALSE(lineareas::FunctionFitsBoxes(kind)) << kind;
}

TEST_F(LinieAreasCases, AreaBoxesOfAnArmingFunction) {
    // Row 0 arms area 1; row 1 blocks area 6 on the page.
    rows[0] = {kFirst, kArming, 1};
    rows[1] = {kFirst + 1, kBlocking, 6};
    Stored(5, kBlocking, 3); // arming line of another module
    Stored(6, kArming, 4);   // ... on a key-switch input
    d.Linie[6].ModulArt = 6;
    Stored(7, kStandard, 5); // an area in use, but nobody arms it
    Stored(8, kArming, 9);   // key-switch input on virtual line 3, which lies in area 3
    d.Linie[8].ModulArt = 6;
    d.Linie[8].VirtLiNr = 3;
    d.VirtLinie[2].Bereich = 3;
    for (int a : {1, 3, 4, 9})
        d.Linie[kFirst].SecBereich[a] = 1;

    struct Case {
        bool virtualLines;
        std::vector<int> enabled, checked;
    } cases[] = {
        // Area 0 is occupied (every unused line lies there) but nobody arms it; area 1 is the
        // row's own; areas 4 and 9 are key switches'.
        {false, {3, 6}, {3}},
        // With virtual lines only a line on a virtual line is a key switch, in its virtual
        // line's area: area 3 now, no longer 4 and 9.
        {true, {4, 6, 9}, {4, 9}},
    };
    for (const Case& c : cases) {
        const auto boxes = lineareas::SecFktAreaBoxes(d, rows, 0, c.virtualLines);
        for (int a = 0; a < lineareas::kAreas; ++a) {
            const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), a) != c.enabled.end();
            const bool checked = std::find(c.checked.begin(), c.checked.end(), a) != c.checked.end();
            EXPECT_EQ(boxes[a].Enabled, enabled) << "area " << a << (c.virtualLines ? " virtual" : "");
            EXPECT_EQ(boxes[a].Checked, checked) << "area " << a << (c.virtualLines ? " virtual" : "");
        }
    }

    // A shown row's area counts as chosen on the page: the blocking row moved to area 3 leaves 6.
    rows[1].Area = 3;
    const auto boxes = lineareas::SecFktAreaBoxes(d, rows, 0, false);
    EXPECT_FALSE(boxes[6].Enabled);
    EXPECT_TRUE(boxes[3].Enabled);
}

} // namespace
} // namespace linie_areas_cases
