// List boxes on the real QListWidget: clicks with Shift and Ctrl select through the control,
// a double click, and dragging an entry with the mouse onto a tree view.
#include "vcl/Form.h"
#include "vcl/ListBox.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Sends real mouse events to a list box and a tree view and checks that control and Qt widget
// agree on the selection, the row heights and the nodes. The fixture fills both controls before
// the form is shown. Show has to run before View, RowCenter or ShownSelection are of use, because
// these read the list's widget. Clicks and drag events go into one shared log, so a test can
// compare their order across both controls.
class QtListBoxTest : public ::testing::Test {
protected:
    QtListBoxTest() {
        form->SetBounds(0, 0, 400, 240);
        list->SetParent(form.get());
        list->SetBounds(10, 10, 150, 200);
        list->Items().Assign(std::vector<std::string>{"Bewegung", "Rauch", "Glasbruch", "Sabotage"});
        list->OnClick = [this](TObject*) { log.push_back("click"); };
        list->OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
        tree->SetParent(form.get());
        tree->SetBounds(200, 10, 180, 200);
        // The tab puts "Leitung 1" under "Zentrale", so there are three nodes, but only two at the
        // top level: "Zentrale" at 0 and "Melder" at 1.
        tree->LoadFromText("Zentrale\n\tLeitung 1\nMelder");
    }
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
    // Null when the control has no widget or one of another class.
    QListWidget* View() const { return dynamic_cast<QListWidget*>(vclqt::WidgetOf(*list)); }
    QTreeWidget* TreeView() const { return dynamic_cast<QTreeWidget*>(vclqt::WidgetOf(*tree)); }
    // The point is in the coordinates of the list's viewport, so mouse events that use it must go
    // to the viewport and not to the list widget.
    QPoint RowCenter(int row) const { return View()->visualItemRect(View()->item(row)).center(); }
    // Read from the widget's items and not from the control, in ascending order of rows, so it can
    // be held against what the control says.
    std::vector<int> ShownSelection() const {
        std::vector<int> rows;
        for (int i = 0; i < View()->count(); ++i)
            if (View()->item(i)->isSelected()) rows.push_back(i);
        return rows;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TListBox* list = new TListBox(form.get());
    TTreeView* tree = new TTreeView(form.get());
    std::vector<std::string> log;
};

TEST_F(QtListBoxTest, ClicksWithShiftAndCtrlSelectThroughTheControl) {
    list->SetMultiSelect(true);
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    Show();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(ShownSelection(), (std::vector<int>{1, 3})); // set before the widget existed
    QWidget* viewport = View()->viewport();
    // The plain click leaves only row 0 selected, Shift extends that to rows 0 to 2, and Ctrl
    // takes row 1 out again, so 0 and 2 remain.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCenter(0));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowCenter(2));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowCenter(1));
    EXPECT_TRUE(list->Selected(0));
    EXPECT_FALSE(list->Selected(1));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(ShownSelection(), (std::vector<int>{0, 2}));
    // The Ctrl click moves the item index to its row although it has just deselected that row.
    EXPECT_EQ(list->ItemIndex(), 1);
    // A double click: the first click selects, the second comes as Qt's double-click event.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCenter(3));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, RowCenter(3));
    // Four single clicks and the double click, which does not log another click of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "click", "click", "click", "dblclick"}));
    EXPECT_EQ(ShownSelection(), (std::vector<int>{3}));
}

TEST_F(QtListBoxTest, SelectionFromCodeShowsAndTheRowsAreAsHighAsTheControlSays) {
    Show();
    // Selecting from code must not fire OnClick; the empty log at the end of the test checks this.
    list->SetItemIndex(2);
    EXPECT_EQ(ShownSelection(), (std::vector<int>{2}));
    EXPECT_EQ(View()->visualItemRect(View()->item(1)).height(), list->ItemHeight());
    // So that the control's ItemAtPos finds what the user sees at a point.
    EXPECT_EQ(list->ItemAtPos(5, RowCenter(3).y()), 3);
    // With row 0 gone, the selected "Glasbruch" moves from row 2 to row 1 and the widget's
    // selection has to move with it.
    list->Items().Delete(0);
    EXPECT_EQ(View()->count(), 3);
    EXPECT_EQ(ShownSelection(), (std::vector<int>{1}));
    EXPECT_TRUE(log.empty());
}

TEST_F(QtListBoxTest, DraggingAnEntryWithTheMouseDropsItOnTheTreeNodeUnderThePointer) {
    list->DragMode = TDragMode::dmAutomatic;
    tree->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
        // Only the entering is logged, since the number of drag-over calls depends on how the
        // mouse moves. The drop is accepted from this list alone and only with a node under the
        // pointer.
        if (state == TDragState::dsDragEnter) log.push_back("enter");
        accept = source == list && tree->GetNodeAt(x, y);
    };
    tree->OnDragDrop = [this](TObject*, TObject*, int x, int y) {
        log.push_back("drop");
        // The dragged entry is found through the item index, which the press on row 1 has set to
        // "Rauch" by now.
        tree->Items().AddChild(tree->GetNodeAt(x, y), list->Items()[list->ItemIndex()]);
    };
    list->OnEndDrag = [this](TObject*, TObject* target, int, int) {
        log.push_back(target == tree ? "end on tree" : "end on nil");
    };
    Show();
    QWidget* from = View()->viewport();
    QTreeWidget* treeWidget = TreeView();
    ASSERT_NE(treeWidget, nullptr);
    QWidget* to = treeWidget->viewport();
    const QPoint melder = treeWidget->visualItemRect(treeWidget->topLevelItem(1)).center();

    // Through the window, as the platform delivers the mouse: the list keeps it while the
    // button is down, wherever the pointer goes.
    QWindow* window = from->window()->windowHandle();
    auto at = [](QWidget* w, QPoint p) { return w->mapTo(w->window(), p); };
    QTest::mousePress(window, Qt::LeftButton, {}, at(from, RowCenter(1)));
    // Qt's start distance separates a drag from a shaky click; the move goes four pixels beyond
    // it.
    QTest::mouseMove(window, at(from, RowCenter(1) + QPoint(QApplication::startDragDistance() + 4, 0)));
    QTest::mouseMove(window, at(to, melder));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(to, melder));
    // The press already counts as the click, and the drop runs before the list hears that the drag
    // has ended.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "enter", "drop", "end on tree"}));
    // The three nodes and the dropped one, which comes last at index 3, right behind its parent
    // "Melder".
    ASSERT_EQ(tree->Items().Count(), 4);
    EXPECT_EQ(tree->Items().Item(3)->Text(), "Rauch");
    EXPECT_EQ(tree->Items().Item(3)->Parent()->Text(), "Melder");
    // The tree's widget follows the new node.
    ASSERT_EQ(treeWidget->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(treeWidget->topLevelItem(1)->child(0)->text(0).toStdString(), "Rauch");
}

TEST_F(QtListBoxTest, ADragByCodeShowsInTheTreesWidget) {
    list->DragMode = TDragMode::dmAutomatic;
    tree->OnDragDrop = [this](TObject*, TObject*, int, int) { tree->Items().Add(nullptr, "Sabotage"); };
    // Leaves accept as it comes in. The drop expected below therefore relies on it being true
    // before the handler runs.
    tree->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool&) {};
    Show();
    // No mouse event is sent here: the control carries out the drag itself, and the tree's widget
    // must show the added node all the same.
    list->UserDragTo(*tree, 5, 5);
    ASSERT_EQ(TreeView()->topLevelItemCount(), 3);
    EXPECT_EQ(TreeView()->topLevelItem(2)->text(0).toStdString(), "Sabotage");
}

} // namespace
