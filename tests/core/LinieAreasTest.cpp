// The area rules of the line functions: the conflicts of an arming or blocking line, the
// areas still free for one, whether areas are in use, and the boxes a function allows.
#include "core/LinieAreas.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using lineareas::TRowBoxes;
using lineareas::TShownRow;

// Runs the rules against a configuration that make_unique value-initialises, so lines a test does
// not set are taken as function 0 in area 0. The tests put stored lines into it with Line() and
// pass the rows on the page separately. A row on the page replaces the stored record of the same
// line number, and many cases turn on that. gtest builds a new fixture for each test, but changes
// within one test add up, so the order of the calls there matters.
class LinieAreas : public ::testing::Test {
protected:
    std::unique_ptr<TCfgData> data = std::make_unique<TCfgData>();
    TCfgData& d() { return *data; }
    // Sets just these two words and leaves the rest of the record alone. A second call for the
    // same line overwrites the first, which is how a test takes a line back.
    void Line(int i, std::uint32_t fkt, std::uint32_t area) {
        d().Linie[i].LiFkt = fkt;
        d().Linie[i].Bereich = area;
    }
};

TEST_F(LinieAreas, ConflictsCountShownRowsAsShownAndOtherLinesAsStored) {
    struct Case {
        const char* what;
        std::vector<TShownRow> rows; // row 0 is checked
        int count, last;
    };
    Line(40, 2, 3);  // another module arms area 3
    Line(41, 4, 5);  // and blocks area 5
    Line(10, 2, 7);  // a shown line stored arming area 7
    Line(200, 1, 3); // a release line in area 3 counts for nothing
    const Case cases[] = {
        {"arming into a held area", {{8, 2, 3}}, 1, 40},
        {"blocking into a held area", {{8, 4, 5}}, 1, 41},
        {"a free area", {{8, 2, 6}}, 0, -1},
        {"no area chosen", {{8, 2, -1}}, 0, -1},
        {"not area-bound", {{8, 9, 3}}, 0, -1},
        {"another shown row arms the area", {{8, 4, 6}, {9, 2, 6}}, 1, 9},
        {"a shown row that gave up its stored arming", {{8, 2, 7}, {10, 0, 7}}, 0, -1},
        {"a shown row that moved its arming into the area", {{8, 2, 6}, {10, 2, 6}}, 1, 10},
        {"two conflicts, the last kept", {{8, 2, 3}, {9, 2, 3}}, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the index of the checked row, not its line number. That row never
        // conflicts with itself, or the first case would count 2.
        const auto r = lineareas::AreaConflicts(d(), c.rows, 0);
        EXPECT_EQ(r.Count, c.count);
        EXPECT_EQ(r.LastLine, c.last);
    }
}

TEST_F(LinieAreas, HeldAreasOfStoredLinesAndShownRows) {
    Line(100, 2, 0);
    Line(101, 2, 3);
    Line(102, 4, 99); // out of range marks nothing
    // Row 0 has an area but function 0, and row 2 arms but has no area, so of the three rows only
    // row 1 adds an area, 5.
    const std::vector<TShownRow> rows = {{0, 0, 1}, {1, 4, 5}, {2, 2, -1}};
    const auto held = lineareas::HeldAreas(d(), rows);
    for (int a = 0; a < 16; ++a)
        EXPECT_EQ(held[static_cast<std::size_t>(a)], a == 0 || a == 3 || a == 5) << a;
}

TEST_F(LinieAreas, AreasInUseAndTheSwitchableFlagsOfEveryModule) {
    const std::vector<TShownRow> plain = {{0, 1, 0}, {1, 0, 0}};
    EXPECT_FALSE(lineareas::AreasInUse(d(), plain));
    Line(0, 2, 0); // the shown row's stored arming no longer counts
    EXPECT_FALSE(lineareas::AreasInUse(d(), plain));
    Line(150, 9, 0); // a key switch elsewhere
    EXPECT_TRUE(lineareas::AreasInUse(d(), plain));
    // Takes the key switch back, so that the next true result can come only from the shown
    // blocking row.
    Line(150, 0, 0);
    EXPECT_TRUE(lineareas::AreasInUse(d(), std::vector<TShownRow>{{0, 4, 0}}));
    d().Linie[7].Abschaltbar = 1;
    d().Linie[250].Abschaltbar = 1;
    lineareas::ClearSwitchable(d());
    // The unary plus makes a plain value of the record's field for the check to bind to.
    EXPECT_EQ(+d().Linie[7].Abschaltbar, 0u);
    EXPECT_EQ(+d().Linie[250].Abschaltbar, 0u);
}

TEST(LinieAreasBoxes, EachFunctionFitsTheRowsBoxes) {
    struct Case {
        std::uint32_t code, stored;
        bool inUse;
        TRowBoxes in, out;
    };
    // in: all enabled, both ticked, area 4 chosen.
    const TRowBoxes on{true, true, true, true, true, 4};
    // The stored code decides whether a function is newly chosen: code 2 stored as 2 keeps its
    // fourth value, while code 4 stored as 0 loses it. Code 3 with no area in use comes out as it
    // went in, so boxes already disabled stay so. Codes 8, 10, 11 and 12 also set the chosen area
    // back to 0.
    const Case cases[] = {
        {0, 0, true, on, {true, true, true, true, true, 4}},
        {1, 0, true, on, {true, false, true, false, true, 4}},
        {3, 3, false, {false, false, true, true, true, 4}, {false, false, true, true, true, 4}},
        {2, 2, true, on, {false, false, false, true, true, 4}},
        {4, 0, true, on, {false, false, false, false, true, 4}},
        {5, 5, true, on, {false, false, true, true, true, 4}},
        {6, 0, true, on, {false, false, true, false, true, 4}},
        {7, 0, true, {true, true, true, false, true, 4}, {false, false, false, true, true, 4}},
        {9, 9, true, on, {false, false, false, true, true, 4}},
        {8, 8, true, on, {false, false, false, false, false, 0}},
        {10, 10, true, on, {false, false, true, true, false, 0}},
        {11, 11, true, on, {false, false, true, true, false, 0}},
        {12, 12, true, on, {false, false, true, true, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // FitRowBoxes changes the boxes in place, so it works on a copy and the case stays as the
        // input.
        TRowBoxes b = c.in;
        lineareas::FitRowBoxes(b, c.code, c.stored, c.inUse);
        EXPECT_EQ(b.AbsEnabled, c.out.AbsEnabled);
        EXPECT_EQ(b.AbsChecked, c.out.AbsChecked);
        EXPECT_EQ(b.ScharfEnabled, c.out.ScharfEnabled);
        EXPECT_EQ(b.ScharfChecked, c.out.ScharfChecked);
        EXPECT_EQ(b.AreaEnabled, c.out.AreaEnabled);
        EXPECT_EQ(b.AreaItem, c.out.AreaItem);
    }
}

} // namespace
