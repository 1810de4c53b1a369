// Page controls: the user's switch asks OnChanging and fires OnChange, code fires neither,
// and hidden tabs keep their page.
#include "vcl/PageControl.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how a page control picks its active page when the user, the code or a change to its
// sheets asks for it. The fixture fills one control with four sheets and logs both events together
// with the page that is active while they run. Tests then compare that log with the active page.
// Two numberings matter throughout: the page index counts the sheets of the control, the tab index
// counts just those whose tab is visible.
class PageControlTest : public testing_support::LoopTest {
protected:
    PageControlTest() {
        pc = new TPageControl(form.get());
        pc->SetParent(form.get());
        for (const char* name : {"General", "Inputs", "Outputs", "Extra"}) {
            auto* sheet = new TTabSheet(form.get());
            sheet->SetName(name);
            sheet->SetCaption(name);
            // Adds the sheet at the end, so sheets[i] starts out with page index i.
            sheet->SetPageControl(pc);
            sheets.push_back(sheet);
        }
        // The handlers are set after the sheets are added, so the log starts empty whatever
        // filling the control may raise.
        pc->OnChanging = [this](TObject* sender, bool& allow) {
            // The active page is still the old one here and already the new one in OnChange. A
            // switch from General to Outputs thus logs "changing General", then "change Outputs".
            events.push_back("changing " + Active());
            EXPECT_EQ(sender, pc);
            // Setting allow to false refuses the switch: the page stays and OnChange does not
            // follow.
            allow = allowChange;
        };
        pc->OnChange = [this](TObject*) { events.push_back("change " + Active()); };
    }
    std::string Active() const { return pc->ActivePage() ? pc->ActivePage()->Name() : "none"; }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPageControl* pc = nullptr;
    std::vector<TTabSheet*> sheets;
    std::vector<std::string> events;
    bool allowChange = true;
};

TEST_F(PageControlTest, FirstSheetBecomesActiveAndOnlyTheActiveSheetIsVisible) {
    EXPECT_EQ(pc->PageCount(), 4);
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    EXPECT_EQ(pc->ActivePageIndex(), 0);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i]->PageIndex(), static_cast<int>(i));
        EXPECT_EQ(sheets[i]->Visible(), i == 0) << sheets[i]->Name();
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, SettingTheActivePageFromCodeFiresNeitherEvent) {
    pc->SetActivePage(sheets[2]);
    pc->SetActivePageIndex(1);
    // While all tabs show, tab index 3 and page index 3 mean the same sheet.
    pc->SetTabIndex(3);
    EXPECT_EQ(pc->ActivePage(), sheets[3]);
    EXPECT_TRUE(sheets[3]->Visible());
    EXPECT_FALSE(sheets[1]->Visible());
    EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, UserSwitchFiresOnChangingBeforeAndOnChangeAfter) {
    // The result tells whether the page changed: it is false for the active tab, a refused change,
    // a hidden tab and a disabled control.
    EXPECT_TRUE(pc->UserSelectTab(2));
    EXPECT_EQ(events, (std::vector<std::string>{"changing General", "change Outputs"}));
    events.clear();
    EXPECT_FALSE(pc->UserSelectTab(sheets[2])) << "the active tab again is no switch";
    EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, RefusedOnChangingKeepsThePage) {
    allowChange = false;
    EXPECT_FALSE(pc->UserSelectTab(1));
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"changing General"}));
}

TEST_F(PageControlTest, HiddenTabsAreSkippedByTheUserAndKeepTheirPageIndex) {
    // Hiding a tab leaves the page list alone but renumbers the tabs after it: the sheets now have
    // the tab indexes 0, -1, 1 and 2.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(sheets[1]->PageIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(pc->TabCount(), 3);
    EXPECT_EQ(pc->PageCount(), 4);

    EXPECT_TRUE(pc->UserSelectTab(1)) << "visible tab 1 is the third page";
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_FALSE(pc->UserSelectTab(sheets[1])) << "a hidden tab cannot be clicked";
    EXPECT_EQ(pc->ActivePage(), sheets[2]);

    events.clear();
    // False goes backwards. From page 2 it skips hidden page 1 and lands on page 0, raising both
    // events as a user's switch does.
    pc->SelectNextPage(false);
    EXPECT_EQ(pc->ActivePage(), sheets[0]) << "Ctrl+Shift+Tab passes over the hidden tab";
    EXPECT_EQ(events, (std::vector<std::string>{"changing Outputs", "change General"}));

    sheets[1]->SetTabVisible(true);
    EXPECT_EQ(sheets[1]->TabIndex(), 1);
    EXPECT_EQ(sheets[2]->TabIndex(), 2);
}

TEST_F(PageControlTest, HidingTheActiveTabActivatesTheTabThatTakesItsPlace) {
    // As the platform's tab control: the next tab moves into the place; the last tab's
    // neighbour on the left takes over; without tabs there is no active page. Fires nothing.
    pc->SetActivePage(sheets[1]);
    // The next visible tab, that of sheets[2], takes the place.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    pc->SetActivePage(sheets[3]);
    // Nothing is left on the right, so the neighbour on the left, sheets[2], takes over.
    sheets[3]->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    // Sheets[0] is not active, so hiding it changes nothing; hiding sheets[2] then removes the
    // last visible tab.
    sheets[0]->SetTabVisible(false);
    sheets[2]->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    EXPECT_EQ(pc->TabIndex(), -1);
    sheets[3]->SetTabVisible(true);
    EXPECT_EQ(pc->ActivePage(), sheets[3]) << "the first tab to show again becomes active";
    EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, CodeMayShowAPageWhoseTabIsHidden) {
    sheets[2]->SetTabVisible(false);
    // The page is shown although no tab stands for it, hence a tab index of -1. The user can still
    // leave it by choosing a visible tab.
    pc->SetActivePage(sheets[2]);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(pc->TabIndex(), -1);
    EXPECT_TRUE(pc->UserSelectTab(0));
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
}

TEST_F(PageControlTest, NoUserSwitchWhileThePageControlIsDisabled) {
    pc->SetEnabled(false);
    EXPECT_FALSE(pc->UserSelectTab(1));
    // The keyboard route is blocked by a disabled control just like the click on a tab.
    pc->SelectNextPage(true);
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, DeletingOrMovingSheetsKeepsTheListAndActivePageRight) {
    pc->SetActivePage(sheets[1]);
    // The sheet takes itself off the control's list, and sheets[3] moves from page index 3 to 2.
    // The pointer in sheets[1] must not be used after this.
    delete sheets[1];
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ActivePage(), sheets[2]) << "the next page takes over";
    EXPECT_EQ(sheets[3]->PageIndex(), 2);

    // Turns the order 0, 2, 3 into 3, 0, 2.
    sheets[3]->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), sheets[3]);
    EXPECT_EQ(sheets[0]->PageIndex(), 1);

    auto* other = new TPageControl(form.get());
    other->SetParent(form.get());
    // A change of parent is enough to move a sheet between page controls. It was the active page,
    // so the old control has to choose another, and the new one makes its first sheet active.
    sheets[2]->SetParent(other);
    EXPECT_EQ(sheets[2]->PageControl(), other);
    EXPECT_EQ(other->ActivePage(), sheets[2]);
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_NE(pc->ActivePage(), sheets[2]);
    EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, SheetsFillThePageAreaAndFollowItsSize) {
    pc->SetBounds(0, 0, 400, 300);
    // Covers the invisible sheets too: 8 pixels of the width and 28 of the height are not page
    // area.
    for (TTabSheet* sheet : sheets) {
        EXPECT_EQ(sheet->Width(), 392);
        EXPECT_EQ(sheet->Height(), 272);
    }
}

TEST_F(PageControlTest, DeletingThePageControlTakesItsSheets) {
    // The sheets were created with the form as owner, yet they go with the page control; looking
    // one up by name shows that the form no longer lists it.
    delete pc;
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(form->FindComponent("General"), nullptr);
}

} // namespace
