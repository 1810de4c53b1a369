// Menus through Qt: the form's menu bar with the items' captions and marks, actions chosen as
// a user does, the bar built anew when items change and kept when only their marks do, and
// popup menus at their position.
#include "vcl/Form.h"
#include "vcl/Menus.h"
#include "vcl/qt/QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a main menu out of TMenuItem objects and checks what Qt shows for it, both by reading the
// actions and by clicking them as a user would. The items' handlers write captions into the shared
// clicks list, which tells a test what ran. A new item or caption gives the form another QMenuBar,
// so pointers taken from the old one must be fetched again, while enabling and checking leave the
// bar in place. Show comes before Bar and OpenMenu, which look for the bar in the form's widget.
class QtMenuTest : public ::testing::Test {
protected:
    QtMenuTest() {
        form->SetBounds(100, 100, 400, 300);
        menu = new TMainMenu(form.get());
        file = Item(menu->Items(), "&File");
        open = Item(file, "&Open...");
        open->SetShortCut(ShortCut('O', ssCtrl));
        Item(file, "-");
        Item(file, "E&xit");
        view = Item(menu->Items(), "&View");
        for (const char* caption : {"&Small", "&Large"}) {
            TMenuItem* size = Item(view, caption);
            // Both sizes are radio items of the same menu, so checking one takes the mark off the
            // other.
            size->SetRadioItem(true);
            sizes.push_back(size);
        }
        sizes[0]->SetChecked(true);
        // As pages do: the handler checks the item the user chose.
        for (TMenuItem* size : sizes)
            size->OnClick = [this, size](TObject*) {
                // This handler replaces the one that Item has set, so it has to log the caption
                // itself.
                clicks.push_back(size->Caption());
                size->SetChecked(true);
            };
        form->Menu = menu;
    }
    TMenuItem* Item(TMenuItem* parent, const char* caption) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        // The item is captured by value because the handler outlives this call. Its caption is
        // read at the click, so a caption changed later is the one that gets logged.
        item->OnClick = [this, item](TObject*) { clicks.push_back(item->Caption()); };
        parent->Add(item);
        return item;
    }
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
    // Null unless there is exactly one bar, so an old bar left beside its successor fails a test
    // just as a missing one does.
    QMenuBar* Bar() const {
        const auto bars = vclqt::WidgetOf(*form)->findChildren<QMenuBar*>();
        return bars.size() == 1 ? bars[0] : nullptr;
    }
    // The texts keep their ampersands, and a separator reads as "-", the caption that makes one in
    // the control.
    static std::vector<std::string> Captions(const QList<QAction*>& actions) {
        std::vector<std::string> out;
        for (QAction* a : actions)
            out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return out;
    }
    // Compares the whole text including the ampersand, so "&File" is found and "File" is not. Null
    // when there is no match.
    static QAction* Find(const QList<QAction*>& actions, const char* text) {
        for (QAction* a : actions)
            if (a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    }
    /// Opens a top-level menu of the bar by a click on its title.
    QMenu* OpenMenu(const char* title) {
        QMenuBar* bar = Bar();
        QAction* action = Find(bar->actions(), title);
        // Null for an unknown title. Otherwise the click lands where the bar has laid the title
        // out, and the events are processed so that the menu is open on return.
        if (!action) return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        QApplication::processEvents();
        return action->menu();
    }
    // The menu must be open, since the click goes to the place of the entry in it. A failed
    // ASSERT_NE leaves only this function, and the calling test goes on.
    void Choose(QMenu* opened, const char* text) {
        QAction* action = Find(opened->actions(), text);
        ASSERT_NE(action, nullptr) << text;
        QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(action).center());
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMainMenu* menu = nullptr;
    TMenuItem *file = nullptr, *open = nullptr, *view = nullptr;
    std::vector<TMenuItem*> sizes;
    std::vector<std::string> clicks;
};

TEST_F(QtMenuTest, ShownFormHasAMenuBarWithTheItemsCaptions) {
    Show();
    QMenuBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Captions(bar->actions()), (std::vector<std::string>{"&File", "&View"}));
    QMenu* fileMenu = Find(bar->actions(), "&File")->menu();
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(Captions(fileMenu->actions()), (std::vector<std::string>{"&Open...", "-", "E&xit"}));
    // The shortcut set on the control with ShortCut('O', ssCtrl) has to reach Qt's action as well.
    EXPECT_EQ(Find(fileMenu->actions(), "&Open...")->shortcut(), QKeySequence("Ctrl+O"));
    QMenu* viewMenu = Find(bar->actions(), "&View")->menu();
    EXPECT_TRUE(Find(viewMenu->actions(), "&Small")->isChecked());
    EXPECT_FALSE(Find(viewMenu->actions(), "&Large")->isChecked());
    EXPECT_GE(bar->geometry().bottom(), 0);
    // The form's height is its outer height: caption, borders and the menu bar come off it.
    EXPECT_EQ(form->ClientHeight(), 300 - 19 - 8 - TCustomForm::kMenuBarHeight);
    EXPECT_EQ(vclqt::WidgetOf(*form)->height(), form->ClientHeight() + bar->sizeHint().height())
        << "the window shows the client area and the menu bar";
}

TEST_F(QtMenuTest, ChoosingAnItemRunsItsOnClick) {
    Show();
    QMenu* fileMenu = OpenMenu("&File");
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_TRUE(fileMenu->isVisible());
    // The entry is clicked in the open menu, so this covers the whole way from the mouse to the
    // item's OnClick.
    Choose(fileMenu, "E&xit");
    EXPECT_EQ(clicks, std::vector<std::string>{"E&xit"});
}

TEST_F(QtMenuTest, RadioItemsShowWhatTheControlChecked) {
    Show();
    Choose(OpenMenu("&View"), "&Large");
    EXPECT_EQ(clicks, std::vector<std::string>{"&Large"});
    EXPECT_TRUE(sizes[1]->Checked());
    EXPECT_FALSE(sizes[0]->Checked());
    QMenu* viewMenu = Find(Bar()->actions(), "&View")->menu();
    EXPECT_TRUE(Find(viewMenu->actions(), "&Large")->isChecked());
    EXPECT_FALSE(Find(viewMenu->actions(), "&Small")->isChecked());

    // A handler that refuses keeps the old mark, whatever Qt toggled.
    sizes[0]->OnClick = [this](TObject*) { clicks.push_back("refused"); };
    Choose(OpenMenu("&View"), "&Small");
    viewMenu = Find(Bar()->actions(), "&View")->menu();
    // The new handler logs but does not call SetChecked, so "&Large" is still the checked item,
    // and both of Qt's actions have to agree with that.
    EXPECT_TRUE(sizes[1]->Checked());
    EXPECT_TRUE(Find(viewMenu->actions(), "&Large")->isChecked());
    EXPECT_FALSE(Find(viewMenu->actions(), "&Small")->isChecked());
}

TEST_F(QtMenuTest, DisabledItemCannotBeChosenAndChangesRebuildTheBar) {
    Show();
    open->SetEnabled(false);
    QMenu* fileMenu = OpenMenu("&File");
    EXPECT_FALSE(Find(fileMenu->actions(), "&Open...")->isEnabled());
    // Goes to the action directly, past the mouse handling of the menu; a disabled item must not
    // run this way either.
    Find(fileMenu->actions(), "&Open...")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(clicks.empty());
    // Closes the open menu before the changes below replace the bar it belongs to.
    fileMenu->hide();

    open->SetCaption("&Open file...");
    Item(menu->Items(), "&Help");
    // Both changes are made before the events run. After that a single bar has to be left, with
    // the new caption and the added title in it.
    QApplication::processEvents();
    ASSERT_NE(Bar(), nullptr) << "one bar, the old one gone";
    EXPECT_EQ(Captions(Bar()->actions()), (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_NE(Find(Find(Bar()->actions(), "&File")->menu()->actions(), "&Open file..."), nullptr);
}

TEST_F(QtMenuTest, ItemsEnabledOrCheckedFromCodeShowItOnTheSameBar) {
    Show();
    QMenuBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    TMenuItem* status = Item(view, "Status &bar");
    // The added item has changed the bar, so the pointer is taken again before the marks are set.
    bar = Bar();
    open->SetEnabled(false);
    view->SetEnabled(false);
    status->SetChecked(true);
    sizes[1]->SetChecked(true);
    ASSERT_EQ(Bar(), bar) << "marks change the bar in place";
    // Fetched once and used to the end of the test, which works only because the bar and its menus
    // stay the same objects.
    QMenu* fileMenu = Find(bar->actions(), "&File")->menu();
    QMenu* viewMenu = Find(bar->actions(), "&View")->menu();
    EXPECT_FALSE(Find(fileMenu->actions(), "&Open...")->isEnabled());
    // The item has a menu of its own, so its disabled state is read from that menu.
    EXPECT_FALSE(viewMenu->isEnabled());
    EXPECT_TRUE(Find(viewMenu->actions(), "Status &bar")->isChecked());
    EXPECT_TRUE(Find(viewMenu->actions(), "&Large")->isChecked());
    EXPECT_FALSE(Find(viewMenu->actions(), "&Small")->isChecked()) << "its radio sibling turned off";

    open->SetEnabled(true);
    status->SetChecked(false);
    EXPECT_TRUE(Find(fileMenu->actions(), "&Open...")->isEnabled());
    EXPECT_FALSE(Find(viewMenu->actions(), "Status &bar")->isChecked());
    Find(fileMenu->actions(), "&Open...")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(clicks, std::vector<std::string>{"&Open..."}) << "enabled again, it can be chosen";
}

TEST_F(QtMenuTest, PopupMenuShowsAtItsPositionAndAChoiceRunsTheItem) {
    Show();
    auto* popup = new TPopupMenu(form.get());
    Item(popup->Items(), "&Copy");
    Item(popup->Items(), "&Paste");
    // The position is in screen coordinates, not relative to the form, which itself stands at
    // (100, 100).
    popup->Popup(250, 180);
    QApplication::processEvents();
    QMenu* shown = nullptr;
    // An open popup menu is a window of its own and not found through the form's widget. Testing
    // for visibility leaves out closed menus, such as those of the bar.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pos(), QPoint(250, 180));
    EXPECT_EQ(Captions(shown->actions()), (std::vector<std::string>{"&Copy", "&Paste"}));
    Choose(shown, "&Copy");
    EXPECT_EQ(clicks, std::vector<std::string>{"&Copy"});
    // After a choice both sides must know that the menu is closed, the control and the widget.
    EXPECT_FALSE(popup->PoppedUp());
    EXPECT_FALSE(shown->isVisible());

    // Escape closes it without a choice.
    popup->Popup(250, 180);
    QApplication::processEvents();
    // Searched for again, so the test does not depend on the second popup using the same QMenu.
    shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
    ASSERT_NE(shown, nullptr);
    QTest::keyClick(shown, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(popup->PoppedUp());
    // Still the one click on "&Copy" from before; Escape has added none.
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
