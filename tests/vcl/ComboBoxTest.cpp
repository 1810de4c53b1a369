// Combo boxes: ItemIndex and Text from code fire nothing, the user's choice fires OnClick then
// OnChange, and each style keeps its text rule, also when the style changes at run time.
#include "vcl/ComboBox.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// Drives a combo box with three entries and records its events as strings in a log, so one
// comparison checks which events came, in what order and with which text. An empty log proves that
// a change made from code stayed quiet. The parameterized fixture adds a style on top of the same
// setup and runs the shared rules once per style; the plain tests set a style themselves where
// they need one. Indexes count from 0, and -1 means no selection.
class ComboBoxTest : public LoopTest {
protected:
    ComboBoxTest() {
        combo->SetParent(form.get());
        combo->Items().Assign(std::vector<std::string>{"Berlin", "Hamburg", "München"});
        combo->OnClick = [this](TObject*) { log.push_back("click"); };
        // Logs the text as the handler sees it, so the new text must be in place before OnChange
        // fires.
        combo->OnChange = [this](TObject*) { log.push_back("change:" + combo->Text()); };
        combo->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
        combo->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
    }
    // Must stay declared before the combo, whose initializer takes this form as owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TComboBox* combo = new TComboBox(form.get());
    std::vector<std::string> log;
};

/// The rules of rule 3 that hold for every style.
class ComboBoxStyleTest : public ComboBoxTest, public ::testing::WithParamInterface<TComboBoxStyle> {
protected:
    // Runs after the base constructor, so the style changes with entries and handlers already in
    // place; the tests that expect an empty log also cover this switch.
    ComboBoxStyleTest() { combo->SetStyle(GetParam()); }
};

// Gives each style's tests a readable suffix. GoogleTest wants these names non-empty and unique,
// so a new style in the list needs its own case here; the fallback is an empty name.
std::string StyleName(const ::testing::TestParamInfo<TComboBoxStyle>& style) {
    switch (style.param) {
    case TComboBoxStyle::csDropDown:
        return "csDropDown";
    case TComboBoxStyle::csSimple:
        return "csSimple";
    case TComboBoxStyle::csDropDownList:
        return "csDropDownList";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, ComboBoxStyleTest,
                         ::testing::Values(TComboBoxStyle::csDropDown, TComboBoxStyle::csSimple,
                                           TComboBoxStyle::csDropDownList),
                         StyleName);

TEST_P(ComboBoxStyleTest, SetItemIndexFromCodeFiresNothingAndShowsTheEntry) {
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Hamburg");
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(7); // out of range selects nothing
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_P(ComboBoxStyleTest, UserChoiceFiresClickThenChangeEvenForTheSameEntry) {
    combo->UserSelect(2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "change:München"}));
    // Emptied so that the second comparison sees just the repeated choice.
    log.clear();
    combo->UserSelect(2);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "change:München"}));
}

TEST_P(ComboBoxStyleTest, OnSelectTakesThePlaceOfOnChangeForTheUsersChoice) {
    combo->OnSelect = [this](TObject*) { log.push_back("select"); };
    combo->UserSelect(0);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "select"}));
}

TEST_P(ComboBoxStyleTest, ClearingTheItemsResetsTheSelectionQuietly) {
    combo->SetItemIndex(1);
    combo->Items().Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(log.empty());
}

TEST_P(ComboBoxStyleTest, SelectionFollowsItsEntryWhenOthersComeAndGo) {
    combo->SetItemIndex(1); // Hamburg
    // Hamburg moves from 1 to 2 with the insert, back to 1 with the delete, and stays there when
    // Zwickau is added at the end. An index that was merely kept would point to Berlin after the
    // insert.
    combo->Items().Insert(0, "Aachen");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->Items().Delete(0);
    combo->Items().Add("Zwickau");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->Items().Delete(1); // the selected entry itself
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_P(ComboBoxStyleTest, DisabledComboIgnoresTheUser) {
    combo->SetEnabled(false);
    combo->UserSelect(1);
    combo->UserDropDown();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_P(ComboBoxStyleTest, ArrowKeysChooseLikeTheUser) {
    // From no selection the first Down reaches Berlin at 0, the second Hamburg at 1. Four key
    // presses give three event pairs, since the last Up has nowhere to go.
    combo->UserKeyDown(VK_DOWN);
    combo->UserKeyDown(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->UserKeyDown(VK_UP);
    combo->UserKeyDown(VK_UP); // at the first entry already: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"click", "change:Berlin", "click", "change:Hamburg", "click",
                                             "change:Berlin"}));
}

TEST_P(ComboBoxStyleTest, ListKeysOnAnEmptyListChooseNothing) {
    combo->Items().Clear();
    // With no entries, neither a step nor a jump to the first or last one may produce an index.
    for (WORD key : {VK_DOWN, VK_UP, VK_HOME, VK_END})
        combo->UserKeyDown(key);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, DropDownListTextIsEmptyWithoutSelectionAndTakesOnlyListedTexts) {
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_EQ(combo->Text(), "");
    combo->SetText("hamburg"); // the list compares without regard to case
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Hamburg");
    // An unlisted text also drops the selection made just before; Hamburg does not stay.
    combo->SetText("Paris");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, EditStylesKeepFreeTextAndSelectTheMatchingEntry) {
    for (TComboBoxStyle style : {TComboBoxStyle::csDropDown, TComboBoxStyle::csSimple}) {
        combo->SetStyle(style);
        combo->SetText("Paris");
        EXPECT_EQ(combo->Text(), "Paris");
        EXPECT_EQ(combo->ItemIndex(), -1);
        // The match ignores case for the umlaut too, not just for plain letters.
        combo->SetText("MÜNCHEN");
        EXPECT_EQ(combo->ItemIndex(), 2);
        EXPECT_EQ(combo->Text(), "MÜNCHEN"); // the text stays as set
        // Clears the text so that the next style does not start with one from this round.
        combo->SetText("");
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, TypingGoesThroughOnKeyPressAndFiresOnChangePerEdit) {
    combo->OnKeyPress = [](TObject*, char& key) {
        // Setting the key to 0 swallows it, and a changed key is what gets typed: "hxam" becomes
        // "Ham" with three changes, none for the x.
        if (key == 'x') key = 0;
        if (key == 'h') key = 'H';
    };
    combo->MaxLength = 7;
    combo->UserType("hxam");
    EXPECT_EQ(combo->Text(), "Ham");
    EXPECT_EQ(log, (std::vector<std::string>{"change:H", "change:Ha", "change:Ham"}));
    // "Ham" has three characters, so "burg" fills the limit of 7 and X and Y are refused. The
    // handler tests for a small x and lets the capital through.
    combo->UserType("burgXY"); // MaxLength stops typing, not code
    EXPECT_EQ(combo->Text(), "Hamburg");
    EXPECT_EQ(combo->ItemIndex(), 1); // the typed text is an entry now
    // Backspace leaves "Hambur", which is no entry, so the selection goes.
    combo->UserKeyPress('\b');
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetText("A much longer text");
    EXPECT_EQ(combo->Text(), "A much longer text");
}

TEST_F(ComboBoxTest, PasteIsCutAtMaxLengthAndFiresOnChangeWithoutKeyPress) {
    int presses = 0;
    combo->OnKeyPress = [&](TObject*, char&) { ++presses; };
    combo->MaxLength = 4;
    combo->UserPaste("Bremen");
    EXPECT_EQ(combo->Text(), "Brem");
    EXPECT_EQ(presses, 0);
    // One event for the whole paste, unlike typing, which fires per character.
    EXPECT_EQ(log, (std::vector<std::string>{"change:Brem"}));
}

TEST_F(ComboBoxTest, StyleSwitchedAtRunTimeKeepsTheRuleOfTheNewStyle) {
    combo->SetText("hamburg");
    // The free text "hamburg" matches an entry, so it becomes the selection and takes the list's
    // spelling.
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Hamburg");

    combo->SetStyle(TComboBoxStyle::csDropDown);
    EXPECT_EQ(combo->Text(), "Hamburg");
    combo->SetText("Paris");
    combo->SetStyle(TComboBoxStyle::csDropDownList); // free text does not survive the switch
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetStyle(TComboBoxStyle::csSimple);
    EXPECT_EQ(combo->Text(), "");
    combo->UserType("Bonn");
    EXPECT_EQ(combo->Text(), "Bonn");
    // Just the four typed letters appear: neither the style switches nor SetText fired anything.
    EXPECT_EQ(log, (std::vector<std::string>{"change:B", "change:Bo", "change:Bon", "change:Bonn"}));
}

TEST_F(ComboBoxTest, DropDownListPicksTheNextEntryByItsFirstLetter) {
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    // Gives B two entries, Berlin at 0 and Bonn at 3. The search goes on from the selection, so
    // the second press moves from one to the other, and the letter's case does not matter.
    combo->Items().Add("Bonn");
    combo->UserKeyPress('b');
    EXPECT_EQ(combo->Text(), "Berlin");
    combo->UserKeyPress('B');
    EXPECT_EQ(combo->Text(), "Bonn");
    combo->UserKeyPress('q'); // no entry starts with it
    EXPECT_EQ(combo->Text(), "Bonn");
    EXPECT_EQ(log, (std::vector<std::string>{"click", "change:Berlin", "click", "change:Bonn"}));
}

TEST_F(ComboBoxTest, SortedKeepsEntriesInOrderAndTheSelectionOnItsEntry) {
    combo->SetItemIndex(2); // München
    // Added at the end as index 3. Sorting puts it first, ahead of Berlin despite the small
    // letter, and München moves from 2 to 3.
    combo->Items().Add("aachen");
    combo->SetSorted(true);
    EXPECT_EQ(combo->Items().ToVector(),
              (std::vector<std::string>{"aachen", "Berlin", "Hamburg", "München"}));
    EXPECT_EQ(combo->Text(), "München");
    EXPECT_EQ(combo->ItemIndex(), 3);
    int tag = 0;
    // Add on a sorted list inserts in order: Dresden lands at 2 and pushes München to 4. The
    // address of tag serves only as a recognizable object.
    combo->Items().Add("Dresden", &tag);
    EXPECT_EQ(combo->Items()[2], "Dresden");
    EXPECT_EQ(combo->Items().Objects(2), &tag); // objects travel with their entry
    EXPECT_EQ(combo->ItemIndex(), 4);
}

TEST_F(ComboBoxTest, DroppingDownAndClosingFireTheirEvents) {
    combo->UserDropDown();
    EXPECT_TRUE(combo->DroppedDown());
    combo->UserSelect(0);
    combo->UserCloseUp();
    combo->UserCloseUp(); // closed already
    combo->SetStyle(TComboBoxStyle::csSimple);
    combo->UserDropDown(); // its list is always shown
    EXPECT_FALSE(combo->DroppedDown());
    // A single closeup for two close calls, and no second dropdown from the csSimple style.
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "click", "change:Berlin", "closeup"}));
}

} // namespace
