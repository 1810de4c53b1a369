// Data grids: the current cell moved by code fires nothing and by the user fires the column's
// exit, the row change and the cell click; a cell's editor takes typed keys through
// OnKeyPress and hands its text to the data set, which may refuse it; whole-row and multiple
// selection; the pop-up menu of a right click.
#include "vcl/DBGrid.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"
#include "vcl/Menus.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

class Rows : public TGridData {
public:
    std::vector<std::vector<std::string>> cells{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    bool refuse = false;
    int RowCount() const override { return static_cast<int>(cells.size()); }
    std::string CellText(int column, int row) const override {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    bool SetCellText(int column, int row, const std::string& utf8) override {
        if (refuse) return false;
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = utf8;
        return true;
    }
};

class DBGridTest : public LoopTest {
protected:
    DBGridTest() {
        grid->SetParent(form.get());
        grid->AddColumn("Name");
        grid->AddColumn("Nr");
        grid->SetData(&rows);
        grid->OnColExit = [this](TObject*) { log.push_back("exit " + std::to_string(grid->Col())); };
        grid->OnRowChange = [this](TObject*) { log.push_back("row " + std::to_string(grid->Row())); };
        grid->OnCellClick = [this](TColumn* c) { log.push_back("cell " + c->FieldName); };
        grid->OnTitleClick = [this](TColumn* c) { log.push_back("title " + c->FieldName); };
    }
    Rows rows;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TDBGrid* grid = new TDBGrid(form.get());
    std::vector<std::string> log;
};

TEST_F(DBGridTest, CodeMovesQuietlyAndTheUserFiresExitRowAndCell) {
    EXPECT_EQ(grid->Row(), 0);
    grid->SetRow(2);
    grid->SetCol(1);
    EXPECT_TRUE(log.empty());
    grid->UserClickCell(0, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit 1", "row 1", "cell Name"}));
    log.clear();
    grid->UserKeyDown(VK_DOWN);
    grid->UserKeyDown(VK_DOWN); // the last row stays the last
    EXPECT_EQ(log, (std::vector<std::string>{"row 2"}));
    grid->UserClickTitle(1);
    EXPECT_EQ(log.back(), "title Nr");
    rows.cells.pop_back();
    grid->DataChanged();
    EXPECT_EQ(grid->Row(), 1) << "the current row stays inside the rows";
}

TEST_F(DBGridTest, TheEditorTakesFilteredKeysAndTheDataSetMayRefuse) {
    grid->OnKeyPress = [](TObject*, char& key) {
        if (key == 'x') key = 0;
    };
    grid->UserClickCell(1, 0);
    grid->UserClickCell(1, 0); // the current cell again: its editor, the text selected
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_TRUE(grid->EditSelected());
    grid->UserType("4x5");
    EXPECT_EQ(grid->EditText(), "45") << "the first key replaced the selection; x was dropped";
    grid->UserKeyPress('\b');
    grid->UserKeyDown(VK_RETURN);
    EXPECT_EQ(rows.cells[0][1], "4");
    // Typing on a cell opens the editor; Escape leaves the row as it was.
    grid->UserType("9");
    grid->UserKeyDown(VK_ESCAPE);
    EXPECT_EQ(rows.cells[0][1], "4");
    // A refused text stays out of the data set; a read-only column opens no editor.
    rows.refuse = true;
    grid->UserEditCell(1, 1, "7");
    EXPECT_EQ(rows.cells[1][1], "2");
    grid->Columns(0)->ReadOnly = true;
    grid->UserClickCell(0, 1);
    grid->UserType("z");
    EXPECT_FALSE(grid->EditorMode());
    grid->SetReadOnly(true);
    grid->UserClickCell(1, 1);
    grid->UserType("z");
    EXPECT_FALSE(grid->EditorMode());
}

// The window may make the cell read-only while its editor is open (a key moving on to a
// read-only column): what was typed reaches the data set first.
TEST_F(DBGridTest, TextTypedIntoACellThatStopsBeingEditableIsKept) {
    grid->UserClickCell(1, 0);
    grid->UserType("7");
    ASSERT_TRUE(grid->EditorMode());
    grid->SetReadOnly(true);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(rows.cells[0][1], "7");
    grid->SetReadOnly(false);
    grid->UserType("8");
    grid->SetOptions(grid->Options() & ~static_cast<unsigned>(dgEditing));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(rows.cells[0][1], "8");
}

TEST_F(DBGridTest, MultipleSelectionTakesRowsWithCtrlAndShiftAndEditsNothing) {
    grid->SetRow(1);
    grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
    EXPECT_TRUE(grid->SelectedRows().empty()) << "switching it on chooses nothing";
    grid->UserClickCell(0, 2, ssShift);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{1, 2})) << "Shift reaches from the current row";
    grid->UserKeyDown('A', ssCtrl);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{0, 1, 2}));
    grid->UserClickCell(0, 1);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{1})) << "a plain click chooses its row alone";
    // A click soon after another one comes as a double click: it chooses too.
    grid->UserKeyDown('A', ssCtrl);
    grid->UserDblClickCell(0, 0);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{0}));
    grid->UserClickCell(0, 2, ssCtrl);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{0, 2}));
    grid->UserClickCell(0, 2, ssCtrl);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{0}));
    // Shift reaches from the row clicked last with Ctrl.
    grid->UserClickCell(0, 0, ssShift);
    EXPECT_EQ(grid->SelectedRows(), (std::set<int>{0, 1, 2}));
    grid->UserType("q");
    EXPECT_FALSE(grid->EditorMode());
    grid->SetOptions(grid->Options() & ~static_cast<unsigned>(dgMultiSelect));
    EXPECT_TRUE(grid->SelectedRows().empty());
}

TEST_F(DBGridTest, ARightClickOpensThePopupOnlyWhenItPopsUpByItself) {
    auto* popup = new TPopupMenu(form.get());
    grid->PopupMenu = popup;
    popup->AutoPopup = false;
    grid->UserContextClick(0, 1, 50, 60);
    EXPECT_FALSE(popup->PoppedUp());
    popup->AutoPopup = true;
    grid->UserContextClick(0, 1, 50, 60);
    EXPECT_TRUE(popup->PoppedUp());
    EXPECT_EQ(popup->PopupComponent, grid);
    EXPECT_EQ(grid->Row(), 0) << "a right click leaves the current cell";
}

} // namespace
