// Spin edits: an edit whose text holds a number within limits.
#include "vcl/SpinEdit.h"
#include "support/TestLoop.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"

#include <memory>
#include <vector>

namespace {

using testing_support::LoopTest;

// The limits of 1 to 20 are set before OnChange is hooked, so the set-up leaves nothing in seen.
// From then on each firing records the text as it stands at that moment.
class SpinEditTest : public LoopTest {
protected:
    SpinEditTest() {
        spin->SetParent(form.get());
        spin->SetMinValue(1);
        spin->SetMaxValue(20);
        spin->OnChange = [this](TObject*) { seen.push_back(spin->Text()); };
    }
    // Members are built in the order they are declared: the form has to come before the spin edit,
    // whose initialiser takes it as owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TSpinEdit* spin = new TSpinEdit(form.get());
    std::vector<std::string> seen;
};

TEST_F(SpinEditTest, SetValueFromCodeFiresOnChangeWhenTheTextDiffersAndKeepsTheLimits) {
    spin->SetValue(5);
    spin->SetValue(5);
    // 99 is cut to 20 before it becomes text, so seen gets "20"; the repeated 5 above changes no
    // text and adds nothing.
    spin->SetValue(99);
    EXPECT_EQ(spin->Value(), 20);
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "20"}));

    // The value reads the text, within the limits; no number reads as MinValue.
    spin->SetText("33");
    EXPECT_EQ(spin->Value(), 20);
    spin->SetText("abc");
    EXPECT_EQ(spin->Value(), 1);
    spin->SetMinValue(0);
    spin->SetMaxValue(0); // equal limits: none
    spin->SetValue(-12345);
    EXPECT_EQ(spin->Value(), -12345);
}

TEST_F(SpinEditTest, TheUserTypesDigitsAndStepsWithKeysAndButtons) {
    spin->SetText("");
    seen.clear();
    std::vector<char> pressed;
    spin->OnKeyPress = [&](TObject*, char& key) { pressed.push_back(key); };
    spin->UserType("1x2");
    EXPECT_EQ(spin->Text(), "12");
    EXPECT_EQ(pressed, (std::vector<char>{'1', 'x', '2'})); // OnKeyPress sees what the edit drops
    spin->Increment = 5;
    spin->UserKeyDown(VK_UP);
    // One step adds Increment: 12 + 5 = 17. The next would be 22 and ends at 20, and two steps
    // down then give 15 and 10.
    EXPECT_EQ(spin->Value(), 17);
    spin->UserStepUp();
    EXPECT_EQ(spin->Value(), 20); // stops at MaxValue
    spin->UserStepDown();
    spin->UserKeyDown(VK_DOWN);
    EXPECT_EQ(spin->Value(), 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12", "17", "20", "15", "10"}));

    spin->SetReadOnly(true);
    spin->UserStepUp();
    spin->UserType("3");
    EXPECT_EQ(spin->Value(), 10);
    // Read-only is lifted first, so that only the disabled state can hold back the next step.
    spin->SetReadOnly(false);
    spin->SetEnabled(false);
    spin->UserStepUp();
    EXPECT_EQ(spin->Value(), 10);
}

TEST_F(SpinEditTest, AValueTypedOutsideTheLimitsIsPutBackWhenTheFocusLeaves) {
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    spin->SetFocus();
    // The selection makes the typed digits replace the old text instead of joining it. Typing may
    // pass the limit; the cut to 20 waits until the focus moves.
    spin->SelectAll();
    spin->UserType("50");
    EXPECT_EQ(spin->Text(), "50");
    other->SetFocus();
    EXPECT_EQ(spin->Text(), "20");
    // An empty text is left alone.
    spin->SetFocus();
    spin->SetText("");
    other->SetFocus();
    EXPECT_EQ(spin->Text(), "");
}

} // namespace
