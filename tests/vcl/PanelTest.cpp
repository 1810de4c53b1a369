// Panels take their parent's colour with ParentColor, until a colour of their own is set.
#include "vcl/Panel.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>

namespace {

// Checks where a panel's colour comes from as it changes parents, and what a fresh panel looks
// like. A panel starts with its own default colour, follows its parent once ParentColor is set,
// and stops following when it is given a colour.
class PanelTest : public testing_support::LoopTest {};

TEST_F(PanelTest, ParentColorFollowsTheParentUntilAColourIsSet) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetColor(clNavy);
    auto* other = new TPanel(form.get());
    other->SetParent(form.get());
    other->SetColor(clYellow);

    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    EXPECT_EQ(panel->Color(), clBtnFace);
    panel->SetParentColor(true);
    EXPECT_EQ(panel->Color(), clNavy);
    // ParentColor is still on, so the move alone changes navy to yellow.
    panel->SetParent(other);
    EXPECT_EQ(panel->Color(), clYellow) << "a new parent brings its colour";
    // Setting a colour switches ParentColor off, so moving back to the navy form keeps red.
    panel->SetColor(clRed);
    EXPECT_FALSE(panel->ParentColor());
    panel->SetParent(form.get());
    EXPECT_EQ(panel->Color(), clRed);
}

TEST_F(PanelTest, DefaultsAreThePlatformsRaisedCentredPanel) {
    TPanel panel(nullptr);
    EXPECT_EQ(panel.BevelOuter(), TBevelCut::bvRaised);
    EXPECT_EQ(panel.BevelInner(), TBevelCut::bvNone);
    EXPECT_EQ(panel.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(panel.BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(panel.Width(), 185);
    EXPECT_EQ(panel.Height(), 41);
}

} // namespace
