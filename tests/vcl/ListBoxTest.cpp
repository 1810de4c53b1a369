// List boxes: selection from code fires nothing, the user's clicks select as the platform's
// list does (with Shift and Ctrl under MultiSelect) and fire OnClick.
#include "vcl/ListBox.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// Checks which entries a list box holds as selected after calls from code, clicks and keys, and
// counts OnClick beside it to tell the user's actions from the program's. The fixture shows seven
// entries in a box five rows high, so the last ones can only be reached by scrolling. The
// selection is read back entry by entry as a list of indexes, which works the same with and
// without MultiSelect.
class ListBoxTest : public LoopTest {
protected:
    ListBoxTest() {
        list->SetParent(form.get());
        list->SetBounds(0, 0, 120, 5 * list->ItemHeight());
        list->Items().Assign(std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"});
        list->OnClick = [this](TObject*) { ++clicks; };
    }
    std::vector<int> SelectedIndexes() const {
        std::vector<int> out;
        for (int i = 0; i < list->Items().Count(); ++i)
            if (list->Selected(i)) out.push_back(i);
        return out;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TListBox* list = new TListBox(form.get());
    int clicks = 0;
};

TEST_F(ListBoxTest, SelectionFromCodeFiresNothing) {
    list->SetItemIndex(2);
    list->SetSelected(4, true);
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(list->SelCount(), -1); // as the platform answers without MultiSelect
    // Without MultiSelect the one selected entry is also the ItemIndex, so taking the selection
    // away leaves -1.
    list->SetSelected(4, false);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetMultiSelect(true);
    list->SetItemIndex(1);
    list->SetSelected(3, true);
    list->SelectAll();
    list->ClearSelection();
    list->SetSelected(5, true);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{5}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxTest, UserClickSelectsOneEntryAndFiresOnClickEachTime) {
    list->UserSelect(3);
    // A click on the entry already selected changes nothing in the selection but still counts as a
    // click.
    list->UserSelect(3);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3}));
    EXPECT_EQ(clicks, 2);
    list->SetEnabled(false);
    list->UserSelect(1);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ListBoxTest, MultiSelectClicksFollowShiftAndCtrl) {
    list->SetMultiSelect(true);
    struct Step {
        int index;
        TShiftState shift;
        std::vector<int> selected;
    };
    // The steps run on one list and build on each other, so their order matters. Shift replaces
    // the earlier range: from anchor 1, a click on 4 gives 1 to 4 and one on 2 cuts that to 1 and
    // 2. Ctrl on 1 deselects it but makes it the anchor, so Ctrl+Shift on 0 adds 0 and 1 to the
    // remaining 2 and 5.
    const Step steps[] = {
        {1, 0, {1}},                         // a plain click selects only it
        {4, ssShift, {1, 2, 3, 4}},          // Shift: from the anchor
        {2, ssShift, {1, 2}},                // the anchor stays
        {5, ssCtrl, {1, 2, 5}},              // Ctrl toggles and moves the anchor
        {1, ssCtrl, {2, 5}},                 //
        {0, ssShift | ssCtrl, {0, 1, 2, 5}}, // Ctrl+Shift adds the range to the rest
        {6, 0, {6}},                         //
    };
    for (const Step& step : steps) {
        list->UserSelect(step.index, step.shift);
        EXPECT_EQ(SelectedIndexes(), step.selected) << "click on " << step.index;
        // Holds even for the Ctrl click that deselects entry 1: ItemIndex follows the click, not
        // the selection.
        EXPECT_EQ(list->ItemIndex(), step.index);
    }
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(clicks, 7);
}

TEST_F(ListBoxTest, MultiSelectWithoutExtendedSelectTogglesEachClick) {
    list->SetMultiSelect(true);
    list->ExtendedSelect = false;
    list->UserSelect(1);
    // Shift has no effect in this mode. Entry 3 is toggled alone, and 2 stays out.
    list->UserSelect(3, ssShift);
    list->UserSelect(1);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3}));
    // The focus is on 1 from the last click, though that click deselected it, so Down moves it to
    // 2.
    list->UserKeyDown(VK_DOWN); // the focus moves alone; Space toggles
    list->UserKeyDown(VK_SPACE);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2, 3}));
}

TEST_F(ListBoxTest, ArrowKeysSelectLikeClicksAndShiftExtends) {
    list->SetMultiSelect(true);
    // Nothing has the focus yet, so the first Down lands on entry 0 and the second on 1, where
    // Shift then extends to 2.
    list->UserKeyDown(VK_DOWN);
    list->UserKeyDown(VK_DOWN);
    list->UserKeyDown(VK_DOWN, ssShift);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 2}));
    list->UserKeyDown(VK_END);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{6}));
    // Entry 6 in the last of five rows puts entry 2 at the top.
    EXPECT_EQ(list->TopIndex(), 2); // scrolled so that the focused entry shows
    EXPECT_EQ(clicks, 4);
}

TEST_F(ListBoxTest, SelectionsFollowTheirEntriesThroughChangesAndSorting) {
    list->SetMultiSelect(true);
    list->SetSelected(2, true); // c
    list->SetSelected(5, true); // f
    list->Items().Insert(0, "z");
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3, 6}));
    list->Items().Delete(3); // c goes
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{5}));
    // The list is now z, a, b, d, e, f, g. Sorting moves "z" to the end and "f" from 5 to 4, and
    // the selection goes with it.
    list->SetSorted(true);
    EXPECT_EQ(list->Items()[6], "z");
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{4}));
    EXPECT_EQ(list->Items()[4], "f");
    list->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxTest, ItemAtPosCountsRowsFromTheTopIndex) {
    const int row = list->ItemHeight();
    EXPECT_EQ(list->ItemAtPos(10, 0), 0);
    EXPECT_EQ(list->ItemAtPos(10, 2 * row + 1), 2);
    list->SetTopIndex(4);
    // Row 2 below top index 4 is entry 4 + 2 = 6, the last one.
    EXPECT_EQ(list->ItemAtPos(10, 2 * row + 1), 6);
    EXPECT_EQ(list->ItemAtPos(10, 3 * row + 1), -1); // below the last entry
    // With false, the space below the entries answers with their count, which is the position for
    // appending.
    EXPECT_EQ(list->ItemAtPos(10, 3 * row + 1, false), 7);
    EXPECT_EQ(list->ItemAtPos(500, 0), -1); // outside the client area
}

} // namespace
