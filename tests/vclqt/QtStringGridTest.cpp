// String grids on the real QTableWidget: clicks move the current cell through the control,
// fixed cells stay out of reach, and the cell editor's text comes back as the user's edit.
#include "vcl/Form.h"
#include "vcl/StringGrid.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks a string grid against the real QTableWidget behind it. The constructor builds a form with
// one grid, fills three cells, hooks handlers that write each event to a shared log, and then
// shows the form, so that a widget exists when a test asks for it. Tests drive the widget with
// mouse and keys, then compare the grid's state, the widget's state and the log. The order of the
// log entries is part of what is checked.
class QtStringGridTest : public ::testing::Test {
protected:
    QtStringGridTest() {
        form->SetBounds(0, 0, 400, 200);
        grid->SetParent(form.get());
        grid->SetBounds(10, 10, 360, 150);
        grid->SetCell(1, 0, "Name");
        grid->SetCell(0, 1, "1");
        grid->SetCell(1, 1, "Zentrale");
        // Column 4 is the one column refused, so a click there logs a select but moves nothing.
        grid->OnSelectCell = [this](TObject*, int col, int row, bool& can) {
            log.push_back("select " + std::to_string(col) + "," + std::to_string(row));
            can = col != 4;
        };
        grid->OnClick = [this](TObject*) { log.push_back("click"); };
        grid->OnSetEditText = [this](TObject*, int col, int row, const std::string& text) {
            log.push_back("edit " + std::to_string(col) + "," + std::to_string(row) + "=" + text);
        };
        form->Show();
        QApplication::processEvents();
    }
    QTableWidget* View() const { return dynamic_cast<QTableWidget*>(vclqt::WidgetOf(*grid)); }
    // The grid names a cell by column then row, while QTableWidget::item takes the row first; the
    // swap happens here.
    QPoint Cell(int col, int row) const { return View()->visualItemRect(View()->item(row, col)).center(); }

    // Members are built in the order they are declared, so the form has to stand above the grid
    // that takes it as a constructor argument.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TStringGrid* grid = new TStringGrid(form.get());
    std::vector<std::string> log;
};

TEST_F(QtStringGridTest, TheGridShowsItsCellsAndClicksMoveTheCurrentCell) {
    QTableWidget* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rowCount(), 5);
    EXPECT_EQ(view->item(0, 1)->text().toStdString(), "Name");
    EXPECT_EQ(view->columnWidth(2), grid->ColWidths(2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell(0, 2)); // a fixed cell
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell(4, 2)); // refused
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell(2, 3));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(view->currentRow(), 3);
    EXPECT_EQ(view->currentColumn(), 2);
    EXPECT_TRUE(view->item(3, 2)->isSelected());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell(3, 4));
    // The rectangle is left, top, right, bottom: the anchor stays at column 2, row 3, and the
    // shift-click stretches it to column 3, row 4.
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 3, 4}));
    EXPECT_TRUE(view->item(4, 2)->isSelected());
    // The click on the fixed cell leaves no entry at all, and the refused one leaves its select
    // without a click.
    EXPECT_EQ(log, (std::vector<std::string>{"select 4,2", "select 2,3", "click", "select 3,4", "click"}));
    grid->SetCell(2, 3, "neu");
    EXPECT_EQ(view->item(3, 2)->text().toStdString(), "neu");
}

TEST_F(QtStringGridTest, TheEditorsTextComesBackAsTheUsersEdit) {
    grid->SetOptions(grid->Options() | goEditing);
    QTableWidget* view = View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell(1, 1));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2); // the control opens the editor
    ASSERT_TRUE(grid->EditorMode());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // With the old text selected, the typed keys replace "Zentrale" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "Melder");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // Qt commits the editor's text from its queue
    EXPECT_EQ(grid->Cells(1, 1), "Melder");
    EXPECT_FALSE(grid->EditorMode());
    // There is no select entry, since cell 1,1 is already the current one, and the six typed
    // letters give a single edit entry.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "edit 1,1=Melder"}));
}

} // namespace
