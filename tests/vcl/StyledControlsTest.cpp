// The styled controls are the plain ones under their own class names; the form styler sets
// its form's style index.
#include "vcl/StyledControls.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <utility>

namespace {

// Controls here are owned by a form but never given a parent, as class names, base classes and the
// form's style index need no placement.
class StyledControlsTest : public testing_support::LoopTest {};

TEST_F(StyledControlsTest, EachStyledControlIsItsPlainKindUnderItsOwnName) {
    TForm form(nullptr);
    // The pointers are held as TComponent, so ClassName has to answer for the real object and not
    // for the pointer's type. The form owns the components and outlives the array.
    const std::pair<TComponent*, const char*> made[] = {
        {new TAdvSmoothPanel(&form), "TAdvSmoothPanel"},
        {new TAdvGroupBox(&form), "TAdvGroupBox"},
        {new TAdvGlowButton(&form), "TAdvGlowButton"},
        {new TAdvOfficeCheckBox(&form), "TAdvOfficeCheckBox"},
        {new TAdvOfficeRadioButton(&form), "TAdvOfficeRadioButton"},
        {new TAdvReflectionImage(&form), "TAdvReflectionImage"},
        {new TAdvFormStyler(&form), "TAdvFormStyler"},
        {new TAdvMenuStyler(&form), "TAdvMenuStyler"},
    };
    for (const auto& [component, name] : made)
        EXPECT_STREQ(component->ClassName(), name);
    // The casts go by position in the array above, so a new entry belongs at its end or the
    // numbers here must move. The two stylers, 6 and 7, are checked by name alone.
    EXPECT_NE(dynamic_cast<TPanel*>(made[0].first), nullptr);
    EXPECT_NE(dynamic_cast<TGroupBox*>(made[1].first), nullptr);
    EXPECT_NE(dynamic_cast<TBitBtn*>(made[2].first), nullptr);
    EXPECT_NE(dynamic_cast<TCheckBox*>(made[3].first), nullptr);
    EXPECT_NE(dynamic_cast<TRadioButton*>(made[4].first), nullptr);
    EXPECT_NE(dynamic_cast<TImage*>(made[5].first), nullptr);
}

TEST_F(StyledControlsTest, FormStylerSetsTheOwnerFormsStyleIndex) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* styler = new TAdvFormStyler(form.get());
    // The styler finds its form through the owner passed to its constructor; the style must reach
    // the form and still be readable from the styler.
    styler->SetStyle(2);
    EXPECT_EQ(form->StyleIndex(), 2);
    EXPECT_EQ(styler->Style(), 2);
}

} // namespace
