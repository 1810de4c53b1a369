// Page controls through the real QTabWidget: clicking a tab is the user's switch, refused
// switches go back, hidden tabs are not in the tab bar, and code switches fire nothing.
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Three sheets stand on one page control of a shown form, and the tests compare the QTabWidget,
// the sheets' own state and the log kept in events. Both handlers hooked up in the constructor
// write to that log. Tests act as the user through ClickTab or as code through SetActivePage and
// SetTabVisible, and an empty log tells the second from the first. QtLateSheetTest reuses the
// setup for controls on sheets not yet shown, while the last test builds a form of its own, since
// its whole tree must exist before the show.
class QtPageControlTest : public ::testing::Test {
protected:
    QtPageControlTest() {
        form->SetBounds(0, 0, 420, 300);
        pc = new TPageControl(form.get());
        pc->SetParent(form.get());
        pc->SetBounds(10, 10, 400, 250);
        for (const char* name : {"General", "Inputs", "Outputs"}) {
            auto* sheet = new TTabSheet(form.get());
            sheet->SetName(name);
            sheet->SetCaption(name);
            sheet->SetPageControl(pc);
            sheets.push_back(sheet);
        }
        // The line is logged before the answer is given, so a refused switch still leaves
        // "changing" behind.
        pc->OnChanging = [this](TObject*, bool& allow) {
            events.push_back("changing");
            allow = allowChange;
        };
        // ActivePage is read while the event runs, so the logged name proves the switch was
        // already made: a click on the third tab logs "change Outputs", not "change General".
        pc->OnChange = [this](TObject*) { events.push_back("change " + pc->ActivePage()->Name()); };
        form->Show();
        QApplication::processEvents();
    }
    QTabWidget* Tabs() const { return dynamic_cast<QTabWidget*>(vclqt::WidgetOf(*pc)); }
    // The index counts the tabs in the bar, not the entries of sheets: with the second sheet's tab
    // hidden, 1 means the third sheet. tabRect is in the bar's coordinates, so the click must go
    // to the bar itself.
    void ClickTab(int index) {
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPageControl* pc = nullptr;
    std::vector<TTabSheet*> sheets;
    std::vector<std::string> events;
    // Read by OnChanging at each call, so it must be set before the click that is to be refused.
    bool allowChange = true;
};

TEST_F(QtPageControlTest, SheetsAreThePagesOfAQTabWidget) {
    ASSERT_NE(Tabs(), nullptr);
    ASSERT_EQ(Tabs()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tabs()->widget(i), vclqt::WidgetOf(*sheets[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Tabs()->tabText(i).toStdString(), sheets[static_cast<std::size_t>(i)]->Caption());
    }
    EXPECT_EQ(Tabs()->currentIndex(), 0);

    // A control on a sheet lies in the page widget at its own place.
    pc->SetActivePage(sheets[1]);
    // The sheet was made active just before, so the edit gets its widget at once; on a sheet never
    // shown WidgetOf would give null.
    auto* edit = new TEdit(form.get());
    edit->SetParent(sheets[1]);
    edit->SetBounds(12, 34, 100, 21);
    QWidget* line = vclqt::WidgetOf(*edit);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->parentWidget(), vclqt::WidgetOf(*sheets[1]));
    EXPECT_EQ(line->pos(), QPoint(12, 34));
}

TEST_F(QtPageControlTest, ClickingATabFiresOnChangingThenOnChange) {
    ClickTab(2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "change Outputs"}));
    EXPECT_TRUE(sheets[2]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());
}

TEST_F(QtPageControlTest, RefusedSwitchPutsTheTabBack) {
    allowChange = false;
    ClickTab(1);
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    // The lone entry also shows that putting the tab back is not taken for another switch, which
    // would have asked a second time.
    EXPECT_EQ(events, std::vector<std::string>{"changing"});
}

TEST_F(QtPageControlTest, CodeSwitchMovesTheTabWidgetAndFiresNothing) {
    pc->SetActivePage(sheets[1]);
    EXPECT_EQ(Tabs()->currentWidget(), vclqt::WidgetOf(*sheets[1]));
    // The tab exists by now, so its text has to follow later changes, not just the caption it was
    // made with.
    sheets[1]->SetCaption("Eingänge");
    EXPECT_EQ(Tabs()->tabText(1).toStdString(), "Eingänge");
    EXPECT_TRUE(events.empty());
}

TEST_F(QtPageControlTest, HiddenTabLeavesTheTabBarAndComesBackInItsPlace) {
    // From here Qt's indices and sheets differ: Qt's page 1 is sheets[2], while sheets[1] keeps
    // its widget, only hidden.
    sheets[1]->SetTabVisible(false);
    ASSERT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Tabs()->widget(1), vclqt::WidgetOf(*sheets[2]));
    EXPECT_FALSE(vclqt::WidgetOf(*sheets[1])->isVisible());
    ClickTab(1);
    EXPECT_EQ(pc->ActivePage(), sheets[2]) << "the second visible tab is the third page";
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "change Outputs"}));

    events.clear();
    // The tab goes in before the current one, whose Qt index moves from 1 to 2. That change of
    // index must not pass for a switch.
    sheets[1]->SetTabVisible(true);
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->widget(1), vclqt::WidgetOf(*sheets[1]));
    EXPECT_EQ(Tabs()->currentWidget(), vclqt::WidgetOf(*sheets[2]));
    EXPECT_TRUE(events.empty()) << "a tab coming back is no user's switch";
}

TEST_F(QtPageControlTest, HidingOrDeletingTheActiveSheetFiresNothing) {
    pc->SetActivePage(sheets[1]);
    // The next sheet with a tab takes over, here the third. Once that is deleted nothing follows
    // it and the second still has no tab, so the first becomes active and one tab is left.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(Tabs()->currentWidget(), vclqt::WidgetOf(*sheets[2]));
    delete sheets[2];
    QApplication::processEvents();
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    EXPECT_EQ(Tabs()->count(), 1);
    EXPECT_EQ(Tabs()->currentWidget(), vclqt::WidgetOf(*sheets[0]));
    EXPECT_TRUE(events.empty());
}

TEST_F(QtPageControlTest, ActivePageWithoutATabShowsOverThePageArea) {
    sheets[2]->SetTabVisible(false);
    pc->SetActivePage(sheets[2]);
    QWidget* page = vclqt::WidgetOf(*sheets[2]);
    EXPECT_TRUE(page->isVisible());
    // QTabWidget keeps its pages in an inner QStackedWidget, whose geometry is the page area
    // without the tab bar.
    EXPECT_EQ(page->geometry(), Tabs()->findChild<QStackedWidget*>()->geometry());
    pc->SetActivePage(sheets[0]);
    EXPECT_FALSE(page->isVisible());
}

// The widgets of a sheet behind the active one are made as it first shows; the controls keep
// what was set on them meanwhile, and their widgets take their places in the focus chain.
class QtLateSheetTest : public QtPageControlTest {
protected:
    template <class C> C* Add(TWinControl* parent, const char* name, int top) {
        auto* c = new C(form.get());
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(10, top, 120, 21);
        return c;
    }
};

TEST_F(QtLateSheetTest, WhatWasSetBeforeTheSheetShowedReachesItsWidgets) {
    // The first sheet is active, so the other two wait. The combo sits one level deeper, in a
    // panel, to show that the wait covers a sheet's whole tree.
    auto* edit = Add<TEdit>(sheets[1], "EditName", 10);
    auto* check = Add<TCheckBox>(sheets[1], "CheckOn", 40);
    auto* panel = Add<TPanel>(sheets[2], "PanelRow", 10);
    auto* combo = Add<TComboBox>(panel, "ComboKind", 0);
    EXPECT_EQ(vclqt::WidgetOf(*edit), nullptr) << "a sheet never shown has no widgets yet";
    EXPECT_EQ(vclqt::WidgetOf(*combo), nullptr);
    // Changed while the widgets do not exist.
    edit->SetText("North");
    check->SetChecked(true);
    check->SetEnabled(false);
    combo->Items().Add("Burglary");
    combo->Items().Add("Fire");
    combo->SetItemIndex(1);
    // Only the left changes, from Add's 10 to 30; the top stays 10, which gives the (30, 10)
    // expected below.
    panel->SetLeft(30);

    ClickTab(1); // the user's click
    auto* line = dynamic_cast<QLineEdit*>(vclqt::WidgetOf(*edit));
    auto* box = dynamic_cast<QCheckBox*>(vclqt::WidgetOf(*check));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text().toStdString(), "North");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(vclqt::WidgetOf(*combo), nullptr) << "only the sheet shown makes its widgets";

    pc->SetActivePage(sheets[2]); // a switch in code
    auto* list = dynamic_cast<QComboBox*>(vclqt::WidgetOf(*combo));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText().toStdString(), "Fire");
    EXPECT_EQ(vclqt::WidgetOf(*panel)->pos(), QPoint(30, 10));
    // Once made, the widgets follow their controls as everywhere.
    edit->SetText("South");
    EXPECT_EQ(line->text().toStdString(), "South");
    // A control put on a sheet still waiting waits too; one on a made sheet gets its widget.
    auto* later = Add<TEdit>(sheets[0], "EditLater", 70);
    // The first sheet is not active any more, but it was shown at the start, and that is what
    // counts.
    EXPECT_NE(vclqt::WidgetOf(*later), nullptr);
}

TEST(QtLateSheet, TabGoesThroughLateSheetsInControlOrder) {
    // A page as pages are made: its whole tree first, then shown.
    TForm own(nullptr);
    own.SetBounds(0, 0, 420, 320);
    // The Tab order expected at the end. The page control and the panel are left out, so their
    // places in the chain are not checked.
    std::vector<TControl*> order;
    auto add = [&](auto* c, TWinControl* parent, const char* name, int top) {
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(10, top, 120, 21);
        return c;
    };
    order.push_back(add(new TEdit(&own), &own, "EditFirst", 5));
    auto* pc = add(new TPageControl(&own), &own, "Pages", 40);
    // The helper's 120 by 21 is too small for pages, so the bounds are set again.
    pc->SetBounds(10, 40, 400, 200);
    std::vector<TTabSheet*> sheets;
    for (int i = 0; i < 3; ++i) {
        sheets.push_back(new TTabSheet(&own));
        sheets.back()->SetPageControl(pc);
    }
    pc->SetActivePage(sheets[0]);
    order.push_back(add(new TEdit(&own), sheets[0], "EditA", 10));
    order.push_back(add(new TEdit(&own), sheets[1], "EditB1", 10));
    order.push_back(add(new TEdit(&own), sheets[1], "EditB2", 40));
    auto* panel = add(new TPanel(&own), sheets[2], "PanelC", 10);
    order.push_back(add(new TComboBox(&own), panel, "ComboC", 0));
    order.push_back(add(new TEdit(&own), sheets[2], "EditC", 40));
    order.push_back(add(new TEdit(&own), &own, "EditLast", 260));
    own.Show();
    QApplication::processEvents();
    // Index 2 is EditB1, after EditFirst and EditA.
    ASSERT_EQ(vclqt::WidgetOf(*order[2]), nullptr) << "the second sheet waits to be shown";
    // Opened in the reverse order of their tabs.
    pc->SetActivePage(sheets[2]);
    // The widgets of EditB1 and EditB2 are thus made after those of ComboC and EditC; a chain in
    // order of making would put them last.
    pc->SetActivePage(sheets[1]);

    std::map<QWidget*, TControl*> controlOf;
    for (TControl* c : order) {
        ASSERT_NE(vclqt::WidgetOf(*c), nullptr) << c->Name();
        controlOf[vclqt::WidgetOf(*c)] = c;
    }
    QWidget* window = vclqt::WidgetOf(own);
    std::vector<std::string> chain;
    // The focus chain is a ring, so the walk ends on coming back to the window. It also passes
    // widgets that belong to no control in order, and the lookup skips those.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (auto it = controlOf.find(w); it != controlOf.end()) chain.push_back(it->second->Name());
    std::vector<std::string> expected;
    for (TControl* c : order)
        expected.push_back(c->Name());
    EXPECT_EQ(chain, expected);
}

} // namespace
