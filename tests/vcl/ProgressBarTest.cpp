// Progress bars: the position within its range, stepping, and the level colours.
#include "vcl/ProgressBar.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>

namespace {

using testing_support::LoopTest;

// Checks that a progress bar keeps its position inside its range through setting, stepping and
// changes of the range, and that the level bar derives its colour from the position. The form owns
// the bars the tests create.
class ProgressBarTest : public LoopTest {
protected:
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(ProgressBarTest, PositionStaysInTheRangeAndStepItStartsOverPastMax) {
    auto* bar = new TProgressBar(form.get());
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(-5);
    EXPECT_EQ(bar->Position(), 0);

    bar->SetPosition(90);
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 100);
    // Another step of 10 would give 110, past the maximum, so the position comes out as 10. StepBy
    // below does not start over: 10 + 200 stops at 100.
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 10);
    bar->StepBy(200);
    EXPECT_EQ(bar->Position(), 100);
    bar->StepBy(-30);
    EXPECT_EQ(bar->Position(), 70);

    bar->SetMax(50); // the position follows a range that shrinks
    EXPECT_EQ(bar->Position(), 50);
    // A minimum above the maximum of 50 lifts the maximum to 60, and the position with it.
    bar->SetMin(60);
    EXPECT_EQ(bar->Min(), 60);
    EXPECT_EQ(bar->Max(), 60);
    EXPECT_EQ(bar->Position(), 60);
}

TEST_F(ProgressBarTest, TheLevelBarTakesTheColourOfTheHighestLevelReached) {
    auto* bar = new TLevelProgressBar(form.get());
    bar->SetMax(31);
    bar->SetBarColor(clGray);
    // Levels are kept sorted by value, so the one for 5 comes first.
    bar->SetLevels({{20, clGreen}, {5, clRed}, {10, clYellow}}); // any order
    ASSERT_EQ(bar->Levels().size(), 3u);
    EXPECT_EQ(bar->Levels().front().Value, 5);

    const struct {
        int position;
        TColor color;
    } rows[] = {{0, clGray},    {4, clGray},   {5, clRed},   {9, clRed},
                {10, clYellow}, {20, clGreen}, {31, clGreen}};
    // Below the lowest level the bar's own colour shows: 4 is grey, 5 is red. A level holds until
    // the next one is reached, so 9 is still red and 10 is yellow.
    for (const auto& row : rows) {
        bar->SetPosition(row.position);
        EXPECT_EQ(bar->BarColor(), row.color) << "position " << row.position;
    }
}

} // namespace
