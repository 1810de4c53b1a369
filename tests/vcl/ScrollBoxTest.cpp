// Scroll boxes scroll by moving their children, keep the position inside the range and bring
// a control into view.
#include "vcl/ScrollBox.h"
#include "support/TestLoop.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Panel.h"

#include <memory>

namespace {

// Checks the arithmetic of a box that scrolls by shifting its children. The fixture makes a box of
// 200 by 100 with one edit near the top and one ending at y 400, so the vertical position can run
// from 0 to 300. Tests move the position from code, by the bar, by the wheel or by asking for a
// control to be shown, then compare it with where the children ended up. A child's Top is its
// place in the content minus the position.
class ScrollBoxTest : public testing_support::LoopTest {
protected:
    ScrollBoxTest() {
        box = new TScrollBox(form.get());
        box->SetParent(form.get());
        // Without a border the box shows its full 100 pixels of height, which the numbers in the
        // tests count on.
        box->SetBorderStyle(TBorderStyle::bsNone);
        box->SetBounds(0, 0, 200, 100);
        top = Add(10, 10);
        bottom = Add(10, 380); // the children reach to y 400
    }
    TEdit* Add(int left, int y) {
        auto* e = new TEdit(form.get());
        e->SetParent(box);
        e->SetBounds(left, y, 100, 20);
        return e;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TScrollBox* box = nullptr;
    TEdit* top = nullptr;
    TEdit* bottom = nullptr;
};

TEST_F(ScrollBoxTest, RangeFollowsTheChildrenWithAutoScroll) {
    EXPECT_EQ(box->VertScrollBar().Range(), 400);
    EXPECT_TRUE(box->VertScrollBar().IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar().IsScrollBarVisible()) << "110 pixels fit the width";
    // The range of 400 less the 100 pixels shown.
    EXPECT_EQ(box->VertScrollBar().MaxPosition(), 300);
}

TEST_F(ScrollBoxTest, ScrollingMovesTheChildrenAndKeepsTheRange) {
    // Moves the children up by 120: 10 becomes -110 and 380 becomes 260. The range must count the
    // position back in, 260 + 20 + 120, or it would shrink while scrolling.
    box->VertScrollBar().SetPosition(120);
    EXPECT_EQ(box->VertScrollBar().Position(), 120);
    EXPECT_EQ(top->Top(), -110);
    EXPECT_EQ(bottom->Top(), 260);
    EXPECT_EQ(box->VertScrollBar().Range(), 400) << "the scrolled area stays the same";
    box->VertScrollBar().SetPosition(0);
    EXPECT_EQ(top->Top(), 10);
}

TEST_F(ScrollBoxTest, PositionStaysWithinTheRange) {
    box->VertScrollBar().SetPosition(1000);
    EXPECT_EQ(box->VertScrollBar().Position(), 300);
    box->VertScrollBar().SetPosition(-5);
    EXPECT_EQ(box->VertScrollBar().Position(), 0);
    box->HorzScrollBar().SetPosition(50);
    EXPECT_EQ(box->HorzScrollBar().Position(), 0) << "nothing to scroll sideways";
}

TEST_F(ScrollBoxTest, FixedRangeWithoutAutoScroll) {
    // From here on the range is the one set by hand and no longer follows the children: 150 - 100
    // leaves 50 to scroll.
    box->SetAutoScroll(false);
    box->VertScrollBar().SetRange(150);
    EXPECT_EQ(box->VertScrollBar().MaxPosition(), 50);
    box->VertScrollBar().SetPosition(80);
    EXPECT_EQ(box->VertScrollBar().Position(), 50);
    // The maximum falls to 120 - 100 = 20, and the children move with the position, so top lands
    // at 10 - 20 = -10.
    box->VertScrollBar().SetRange(120);
    EXPECT_EQ(box->VertScrollBar().Position(), 20) << "a shorter range pulls the position back";
    EXPECT_EQ(top->Top(), -10);
}

TEST_F(ScrollBoxTest, ScrollInViewScrollsAsLittleAsNeeded) {
    // The control lies below the view, so its bottom edge decides: 400 - 100 = 300.
    box->ScrollInView(bottom);
    EXPECT_EQ(box->VertScrollBar().Position(), 300);
    EXPECT_EQ(bottom->Top() + bottom->Height(), 100) << "the bottom edge just shows";
    // Now the control lies above the view and its top edge decides, which gives 10 and not 0.
    box->ScrollInView(top);
    EXPECT_EQ(box->VertScrollBar().Position(), 10);
    EXPECT_EQ(top->Top(), 0) << "the top edge just shows";
    box->ScrollInView(top);
    EXPECT_EQ(box->VertScrollBar().Position(), 10) << "a visible control needs no scrolling";
    // Back to 0 so that the bounds set below equal places in the content.
    box->VertScrollBar().SetPosition(0);

    // A control inside a child: its place is counted from the box.
    auto* panel = new TPanel(form.get());
    panel->SetParent(box);
    panel->SetBounds(0, 200, 150, 60);
    auto* inner = new TEdit(form.get());
    inner->SetParent(panel);
    inner->SetBounds(5, 30, 50, 20);
    // The edit's bottom edge is at 200 + 30 + 20 = 250 counted from the box, so 250 - 100 = 150
    // brings it just into view.
    box->ScrollInView(inner);
    EXPECT_EQ(box->VertScrollBar().Position(), 150);

    TEdit outside(nullptr);
    box->ScrollInView(&outside);
    EXPECT_EQ(box->VertScrollBar().Position(), 150) << "a control elsewhere is ignored";
}

TEST_F(ScrollBoxTest, UserScrollOnlyWhenTheBoxTakesInput) {
    // The number is the position to go to, not a distance. A disabled box ignores it, while
    // SetPosition is the way for code.
    box->UserScroll(TScrollBarKind::sbVertical, 40);
    EXPECT_EQ(box->VertScrollBar().Position(), 40);
    box->SetEnabled(false);
    box->UserScroll(TScrollBarKind::sbVertical, 80);
    EXPECT_EQ(box->VertScrollBar().Position(), 40);
}

TEST_F(ScrollBoxTest, BorderAndTheOtherBarTakeRoom) {
    box->SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(box->VertScrollBar().ClientExtent(), 100 - 2 * TScrollBox::kBorderSize);
    // The width loses the border on both sides and also the vertical bar, which shows because the
    // children are taller than the box.
    EXPECT_EQ(box->HorzScrollBar().ClientExtent(),
              200 - 2 * TScrollBox::kBorderSize - TScrollBox::kScrollBarSize);
}

TEST_F(ScrollBoxTest, TheWheelScrollsByNotchesUnlessAHandlerTakesIt) {
    // What one full notch scrolls.
    const int step = TScrollBox::kWheelLines * box->VertScrollBar().Increment;
    box->UserMouseWheel(-TScrollBox::kWheelDelta); // one notch towards the user: down
    EXPECT_EQ(box->VertScrollBar().Position(), step);
    EXPECT_EQ(top->Top(), 10 - step);
    // A touchpad's parts of a notch add up to one.
    box->UserMouseWheel(-TScrollBox::kWheelDelta / 2);
    // Half a notch scrolls nothing yet but is remembered; the second half completes the notch.
    EXPECT_EQ(box->VertScrollBar().Position(), step);
    box->UserMouseWheel(-TScrollBox::kWheelDelta / 2);
    EXPECT_EQ(box->VertScrollBar().Position(), 2 * step);
    box->UserMouseWheel(10 * TScrollBox::kWheelDelta); // far up: the range holds it
    EXPECT_EQ(box->VertScrollBar().Position(), 0);

    int downs = 0;
    // Runs once for each notch, so a turn of two notches calls it twice. Setting handled keeps the
    // box from scrolling for that notch.
    box->OnMouseWheelDown = [&downs](TObject*, bool& handled) {
        ++downs;
        handled = true;
    };
    box->UserMouseWheel(-2 * TScrollBox::kWheelDelta);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(box->VertScrollBar().Position(), 0) << "the handler took both notches";

    // Sideways only where the box is wider than it shows.
    EXPECT_FALSE(box->ScrollsByWheel(true));
    EXPECT_TRUE(box->ScrollsByWheel(false));
    // The edit now reaches to x 500 in a box 200 wide, so there is something to scroll sideways.
    bottom->SetLeft(400);
    // The second argument makes it the sideways wheel, which moves the horizontal bar without
    // asking OnMouseWheelDown.
    box->UserMouseWheel(-TScrollBox::kWheelDelta, true);
    EXPECT_EQ(box->HorzScrollBar().Position(), step);
    EXPECT_EQ(downs, 2) << "the handlers are the vertical wheel's";
    box->SetEnabled(false);
    box->UserMouseWheel(TScrollBox::kWheelDelta, true);
    EXPECT_EQ(box->HorzScrollBar().Position(), step) << "a disabled box does not scroll";
}

} // namespace
