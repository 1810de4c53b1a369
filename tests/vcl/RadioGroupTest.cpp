// Radio groups: ItemIndex from code clicks through the button as the platform's does, the
// user's click on a button, and the buttons kept in step with the entries.
#include "vcl/RadioGroup.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// Checks that a radio group's ItemIndex, its buttons and its entries stay in step whichever of
// them changes. The fixture fills a group with five entries, each of which gets a button, and logs
// the index on every OnClick. Tests change the index from code, click as the user would, or edit
// the entries, then compare the index, the checked buttons and the log. Editing the entries fires
// no OnClick even when the index moves.
class RadioGroupTest : public LoopTest {
protected:
    RadioGroupTest() {
        group->SetParent(form.get());
        group->SetBounds(0, 0, 200, 116);
        group->SetCaption("Wählverfahren");
        group->Items().Assign(std::vector<std::string>{"ISDN", "GSM", "Analog", "IP", "Funk"});
        group->OnClick = [this](TObject*) { clicks.push_back(group->ItemIndex()); };
    }
    // Asks the buttons themselves and not ItemIndex, so a button out of step with the index is
    // noticed. A correct group gives one entry, or none at index -1.
    std::vector<int> Checked() const {
        std::vector<int> out;
        for (int i = 0; i < group->Items().Count(); ++i)
            if (group->Buttons(i)->Checked()) out.push_back(i);
        return out;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    // Must be declared after form, which its initialiser uses as owner.
    TRadioGroup* group = new TRadioGroup(form.get());
    std::vector<int> clicks;
};

TEST_F(RadioGroupTest, SetItemIndexFromCodeFiresOnClickOnlyWhenItChangesToAButton) {
    group->SetItemIndex(1);
    // The index is already 1, so this fires nothing.
    group->SetItemIndex(1);
    EXPECT_EQ(Checked(), (std::vector<int>{1}));
    group->SetItemIndex(3);
    EXPECT_EQ(Checked(), (std::vector<int>{3}));
    // Unchecks the button without an OnClick, since no button was chosen; the log stays at 1 and
    // 3.
    group->SetItemIndex(-1);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_TRUE(Checked().empty());
    EXPECT_EQ(clicks, (std::vector<int>{1, 3}));
}

TEST_F(RadioGroupTest, UserClickOnAButtonChecksItAndFiresOnClickOnce) {
    group->UserSelect(2);
    group->UserSelect(2); // already checked
    EXPECT_EQ(group->ItemIndex(), 2);
    // A click that starts at the button still reaches the group: its index, the other buttons and
    // OnClick follow.
    group->Buttons(0)->UserClick(); // the button itself, as the widgetset reports it
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(Checked(), (std::vector<int>{0}));
    // The group stays enabled, yet choosing its disabled button changes nothing.
    group->Controls(4)->SetEnabled(false); // a page may disable one button
    group->UserSelect(4);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
}

TEST_F(RadioGroupTest, ChangingTheEntriesKeepsTheButtonsInStepQuietly) {
    group->SetItemIndex(4);
    // Drops the entry logged by setting the index from code, so that the last check sees just what
    // editing the entries fires.
    clicks.clear();
    group->Items().SetString(4, "LAN");
    EXPECT_EQ(group->Buttons(4)->Caption(), "LAN");
    EXPECT_EQ(group->ItemIndex(), 4);
    // Takes away the checked last entry: the index falls from 4 to 3, and with the next deletion
    // from 3 to 2. The check moves to the button at the new index.
    group->Items().Delete(4);
    group->Items().Delete(3);
    EXPECT_EQ(group->ControlCount(), 3);
    EXPECT_EQ(group->ItemIndex(), 2); // kept inside the entries
    EXPECT_EQ(Checked(), (std::vector<int>{2}));
    // No entry is left to hold the index, so it becomes -1.
    group->Items().Clear();
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->ControlCount(), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RadioGroupTest, ButtonsFillTheColumnsTopToBottom) {
    // Five entries in two columns give three rows: buttons 0 to 2 on the left, 3 and 4 on the
    // right.
    group->SetColumns(2);
    const TRadioButton* first = group->Buttons(0);
    const TRadioButton* fourth = group->Buttons(3);
    EXPECT_EQ(group->Buttons(1)->Left(), first->Left());
    EXPECT_GT(group->Buttons(1)->Top(), first->Top());
    EXPECT_GT(fourth->Left(), first->Left()); // 3 per column: the fourth opens the second
    EXPECT_EQ(fourth->Top(), first->Top());
    // The second column must end inside the group's width, and the lowest button of the first
    // inside its height.
    EXPECT_LE(fourth->Left() + fourth->Width(), group->Width());
    EXPECT_LE(group->Buttons(2)->Top() + group->Buttons(2)->Height(), group->Height());
    group->SetWidth(300);
    EXPECT_GT(group->Buttons(3)->Left(), fourth->Left() - 1);
}

} // namespace
