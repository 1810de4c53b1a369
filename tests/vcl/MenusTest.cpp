// Menus: OnClick from code and from the user, radio groups, shortcuts, the main menu telling
// its form, and popup menus that stay open until a choice.
#include "vcl/Menus.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A peer that records what the form was told.
class RecordingPeer : public TControlPeer {
public:
    // The peer keeps a reference to the widgetset's log, not a copy, so the widgetset must outlive
    // its peers.
    explicit RecordingPeer(std::vector<Prop>& log) : log_(log) {}
    void Changed(Prop what) override { log_.push_back(what); }

private:
    std::vector<Prop>& log_;
};

// A widgetset that gives a peer to forms and nullptr to other controls, so the log holds nothing
// but what a form was told. The peers share one log, which a test may clear or count directly.
class RecordingWidgetset : public Widgetset {
public:
    std::unique_ptr<TControlPeer> CreatePeer(TControl& control) override {
        if (!dynamic_cast<TCustomForm*>(&control)) return nullptr;
        return std::make_unique<RecordingPeer>(log);
    }
    bool Print(const PrintJob&) override { return false; }
    // Its peers draw nothing: there is no placement to hold.
    void HoldPlacement() override {}
    void ReleasePlacement() override {}
    void ScrollToOrigin(TCustomForm&) override {}
    std::vector<Prop> log;
};

// Builds a main menu with File (Open, a separator, Exit) and View (three radio items in group 1),
// and logs the caption of an item whose OnClick runs. The items are created with the form as
// owner, so the raw pointers here last until the form, or the item itself, is deleted.
class MenusTest : public testing_support::LoopTest {
protected:
    MenusTest() {
        menu = new TMainMenu(form.get());
        file = Item(menu->Items(), "&File");
        open = Item(file, "&Open...");
        Item(file, "-");
        exit = Item(file, "E&xit");
        view = Item(menu->Items(), "&View");
        for (const char* name : {"&Small", "&Medium", "&Large"}) {
            TMenuItem* size = Item(view, name);
            size->SetRadioItem(true);
            size->SetGroupIndex(1);
            sizes.push_back(size);
        }
        // The link through which later changes in the menu reach the form's peer.
        form->Menu = menu;
    }
    TMenuItem* Item(TMenuItem* parent, const char* caption) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        // Reads the caption at the moment of the click, ampersand included, so expected logs must
        // say "&Open..." and not "Open...". The cast holds because this handler is set on menu
        // items alone.
        item->OnClick = [this](TObject* sender) {
            clicks.push_back(static_cast<TMenuItem*>(sender)->Caption());
        };
        // Comes after the caption is set, so adding an item to a shown menu tells the form once,
        // not twice.
        parent->Add(item);
        return item;
    }
    // Initialised before the constructor body runs, which already passes form.get() as owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMainMenu* menu = nullptr;
    TMenuItem *file = nullptr, *open = nullptr, *exit = nullptr, *view = nullptr;
    std::vector<TMenuItem*> sizes;
    std::vector<std::string> clicks;
};

TEST_F(MenusTest, ClickFromCodeAndFromTheUserRunOnClick) {
    open->Click();
    exit->UserClick();
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Open...", "E&xit"}));
}

TEST_F(MenusTest, DisabledOrUnreachableItemsDoNotRun) {
    open->SetEnabled(false);
    // A disabled item refuses both routes, the click from code and the user's.
    open->Click();
    open->UserClick();
    file->SetEnabled(false);
    // Exit itself is still enabled here. UserClick also asks whether the parent can be opened,
    // while Click further down looks at the item alone.
    exit->UserClick();
    EXPECT_EQ(clicks, std::vector<std::string>{}) << "a disabled item and the items of a disabled parent";
    exit->Click();
    EXPECT_EQ(clicks, std::vector<std::string>{"E&xit"}) << "code may click an item under a disabled parent";

    clicks.clear();
    // File is enabled again so that nothing but being a separator can stop the next click; the
    // separator has a logging OnClick like the other items.
    file->SetEnabled(true);
    file->Items(1)->UserClick();
    EXPECT_TRUE(clicks.empty()) << "separators are no choice";

    TMenuItem loose(nullptr);
    int looseClicks = 0;
    loose.OnClick = [&](TObject*) { ++looseClicks; };
    loose.UserClick();
    EXPECT_EQ(looseClicks, 0) << "an item in no menu cannot be reached";
}

TEST_F(MenusTest, CheckingARadioItemUnchecksItsGroupOnly) {
    TMenuItem* other = Item(view, "&Toolbar");
    other->SetRadioItem(true);
    // A sibling under the same parent with another group index, to show that the parent alone does
    // not make a group.
    other->SetGroupIndex(2);
    other->SetChecked(true);
    sizes[0]->SetChecked(true);
    // Unchecks sizes[0], which shares group index 1, and leaves the item of group 2 checked.
    sizes[2]->SetChecked(true);
    EXPECT_FALSE(sizes[0]->Checked());
    EXPECT_TRUE(sizes[2]->Checked());
    EXPECT_TRUE(other->Checked()) << "another group index";
    EXPECT_TRUE(clicks.empty()) << "Checked fires no OnClick";

    TMenuItem* plain = Item(view, "Status bar");
    plain->SetChecked(true);
    EXPECT_TRUE(sizes[2]->Checked()) << "a check item is no radio item";
}

TEST_F(MenusTest, AutoCheckTogglesBeforeOnClick) {
    TMenuItem* grid = Item(view, "&Grid");
    grid->SetAutoCheck(true);
    bool checkedInHandler = false;
    grid->OnClick = [&](TObject*) { checkedInHandler = grid->Checked(); };
    // The first click turns the check from false to true before OnClick, so the handler already
    // sees true. The second click, from code, turns it back to false.
    grid->UserClick();
    EXPECT_TRUE(checkedInHandler);
    grid->Click();
    EXPECT_FALSE(grid->Checked());

    // On a radio item the automatic check works through the group: clicking sizes[1] checks it and
    // unchecks sizes[0].
    sizes[1]->SetAutoCheck(true);
    sizes[0]->SetChecked(true);
    sizes[1]->UserClick();
    EXPECT_TRUE(sizes[1]->Checked());
    EXPECT_FALSE(sizes[0]->Checked());
}

TEST_F(MenusTest, ShortCutsChooseTheirItem) {
    open->SetShortCut(ShortCut('O', ssCtrl));
    EXPECT_EQ(menu->FindItem(ShortCut('O', ssCtrl)), open);
    // A match also clicks the item: the one entry in the log at the end comes from this call.
    // FindItem above merely looks the item up, and neither the call without Ctrl nor the one on
    // the disabled item adds an entry.
    EXPECT_TRUE(menu->IsShortCut('O', ssCtrl));
    EXPECT_FALSE(menu->IsShortCut('O', 0));
    open->SetEnabled(false);
    EXPECT_FALSE(menu->IsShortCut('O', ssCtrl));
    EXPECT_EQ(clicks, std::vector<std::string>{"&Open..."});
}

TEST_F(MenusTest, ItemsAddInsertDeleteAndFind) {
    EXPECT_EQ(file->Count(), 3);
    EXPECT_TRUE(file->Items(1)->IsLine());
    auto* save = new TMenuItem(form.get());
    save->SetCaption("&Save");
    // The order is now Open, Save, separator, Exit.
    file->Insert(1, save);
    EXPECT_EQ(save->MenuIndex(), 1);
    EXPECT_EQ(save->Parent(), file);
    EXPECT_EQ(save->GetParentMenu(), menu);
    // Find ignores the ampersand and the case, so "save" matches "&Save".
    EXPECT_EQ(file->Find("save"), save);
    EXPECT_EQ(menu->Items()->Find("VIEW"), view);

    view->Add(save); // moves it
    EXPECT_EQ(file->Count(), 3);
    EXPECT_EQ(save->Parent(), view);

    const int components = form->ComponentCount();
    // Deletes the item as well as removing it, which is why the form loses a component. The member
    // open must not be used after this.
    file->Delete(0);
    EXPECT_EQ(file->Count(), 2);
    EXPECT_EQ(form->ComponentCount(), components - 1);
    // Five components go: view itself, its three sizes and save, which was moved there above.
    delete view; // takes its items along
    EXPECT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(form->ComponentCount(), components - 1 - 5);
}

TEST_F(MenusTest, MenuChangesTellTheFormThatShowsTheMenu) {
    RecordingWidgetset ws;
    // The widgetset has to be in place before CreatePeers, which asks it for the form's peer. The
    // log is then cleared to drop whatever creating the peer reported.
    SetWidgetset(&ws);
    form->CreatePeers();
    ws.log.clear();
    // The new caption and the added item each report Items once; the check and the disabling each
    // report State once. No size was checked before, so no second item changes its mark.
    open->SetCaption("&Open file...");
    Item(file, "&Recent");
    sizes[1]->SetChecked(true);
    open->SetEnabled(false);
    SetWidgetset(nullptr);
    EXPECT_EQ(std::count(ws.log.begin(), ws.log.end(), Prop::Items), 2);
    EXPECT_EQ(std::count(ws.log.begin(), ws.log.end(), Prop::State), 2) << "marks alone keep the bar's items";
    // The form belongs to the fixture and outlives ws, so its peer must go while the log it refers
    // to still exists.
    form->DestroyPeers();
}

TEST_F(MenusTest, CaptionAndShortCutText) {
    struct Case {
        const char* caption;
        const char* stripped;
        // Upper case whatever the caption holds, or 0 when there is no hotkey.
        char hotkey;
    };
    // A doubled ampersand stands for one shown ampersand and marks no hotkey. In "&& and &more"
    // the pair is passed over and the single one before "more" gives 'M'.
    for (const Case& c :
         {Case{"&File", "File", 'F'}, Case{"E&xit", "Exit", 'X'}, Case{"Save && close", "Save & close", 0},
          Case{"&& and &more", "& and more", 'M'}, Case{"plain", "plain", 0}}) {
        EXPECT_EQ(StripHotkey(c.caption), c.stripped);
        EXPECT_EQ(GetHotkey(c.caption), c.hotkey) << c.caption;
    }
    EXPECT_EQ(ShortCutToText(ShortCut('S', ssCtrl)), "Ctrl+S");
    // The text names Shift before Ctrl.
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F5, ssShift | ssCtrl)), "Shift+Ctrl+F5");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, 0)), "Del");
    EXPECT_EQ(ShortCutToText(scNone), "");
}

class PopupMenuTest : public testing_support::LoopTest {
protected:
    // Both handlers log whether the menu counts as open while they run, which lets a test check
    // the order of opening, closing and clicking. The bool is written as 0 or 1.
    PopupMenuTest() {
        popup = new TPopupMenu(form.get());
        copy = new TMenuItem(form.get());
        copy->SetCaption("&Copy");
        copy->OnClick = [this](TObject*) {
            log.push_back("copy, open=" + std::to_string(popup->PoppedUp()));
        };
        popup->Items()->Add(copy);
        popup->OnPopup = [this](TObject*) {
            log.push_back("popup, open=" + std::to_string(popup->PoppedUp()));
        };
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPopupMenu* popup = nullptr;
    TMenuItem* copy = nullptr;
    std::vector<std::string> log;
};

TEST_F(PopupMenuTest, PopupStaysOpenUntilTheUserChooses) {
    // Returns with the menu still open; the choice arrives later through UserChoose.
    popup->Popup(300, 200);
    EXPECT_TRUE(popup->PoppedUp());
    EXPECT_EQ(popup->PopupX(), 300);
    EXPECT_EQ(popup->PopupY(), 200);
    popup->UserChoose(copy);
    EXPECT_FALSE(popup->PoppedUp());
    EXPECT_EQ(log, (std::vector<std::string>{"popup, open=0", "copy, open=0"}))
        << "OnPopup before it opens; the menu closes before the item runs";
}

TEST_F(PopupMenuTest, ClosedMenuOrForeignItemIsNoChoice) {
    // The menu has not been opened yet, so this choice is ignored and leaves no log entry.
    popup->UserChoose(copy);
    popup->Popup(0, 0);
    TMenuItem stranger(nullptr);
    // An item from outside the menu neither runs nor closes it.
    popup->UserChoose(&stranger);
    EXPECT_TRUE(popup->PoppedUp());
    // Closes without running an item. The choice after it is ignored like the one before opening,
    // so OnPopup remains the single entry.
    popup->UserClose();
    EXPECT_FALSE(popup->PoppedUp());
    popup->UserChoose(copy);
    EXPECT_EQ(log, std::vector<std::string>{"popup, open=0"});
}

} // namespace
