// Page controls through the real QTabWidget: clicking a tab is the user's switch, refused
// switches go back, hidden tabs are not in the tab bar, and code switches fire nothing.
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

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
        pc->OnChanging = [this](TObject*, bool& allow) {
            events.push_back("changing");
            allow = allowChange;
        };
        pc->OnChange = [this](TObject*) { events.push_back("change " + pc->ActivePage()->Name()); };
        form->Show();
        QApplication::processEvents();
    }
    QTabWidget* Tabs() const { return dynamic_cast<QTabWidget*>(vclqt::WidgetOf(*pc)); }
    void ClickTab(int index) {
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPageControl* pc = nullptr;
    std::vector<TTabSheet*> sheets;
    std::vector<std::string> events;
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
    EXPECT_EQ(events, std::vector<std::string>{"changing"});
}

TEST_F(QtPageControlTest, CodeSwitchMovesTheTabWidgetAndFiresNothing) {
    pc->SetActivePage(sheets[1]);
    EXPECT_EQ(Tabs()->currentWidget(), vclqt::WidgetOf(*sheets[1]));
    sheets[1]->SetCaption("Eingänge");
    EXPECT_EQ(Tabs()->tabText(1).toStdString(), "Eingänge");
    EXPECT_TRUE(events.empty());
}

TEST_F(QtPageControlTest, HiddenTabLeavesTheTabBarAndComesBackInItsPlace) {
    sheets[1]->SetTabVisible(false);
    ASSERT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Tabs()->widget(1), vclqt::WidgetOf(*sheets[2]));
    EXPECT_FALSE(vclqt::WidgetOf(*sheets[1])->isVisible());
    ClickTab(1);
    EXPECT_EQ(pc->ActivePage(), sheets[2]) << "the second visible tab is the third page";
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "change Outputs"}));

    events.clear();
    sheets[1]->SetTabVisible(true);
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->widget(1), vclqt::WidgetOf(*sheets[1]));
    EXPECT_EQ(Tabs()->currentWidget(), vclqt::WidgetOf(*sheets[2]));
    EXPECT_TRUE(events.empty()) << "a tab coming back is no user's switch";
}

TEST_F(QtPageControlTest, HidingOrDeletingTheActiveSheetFiresNothing) {
    pc->SetActivePage(sheets[1]);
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
    EXPECT_EQ(page->geometry(), Tabs()->findChild<QStackedWidget*>()->geometry());
    pc->SetActivePage(sheets[0]);
    EXPECT_FALSE(page->isVisible());
}

} // namespace
