// String grids: moving the current cell asks OnSelectCell (from code and from the user) and
// fires OnClick, fixed cells cannot be selected, and editing reports OnSetEditText.
#include "vcl/StringGrid.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// The handlers write selection questions, clicks and edits into one log, so a test can check their
// order across events as well as their number. A test picks the one cell to refuse through
// refuseCol and refuseRow, and clears the log when earlier steps should not count.
class StringGridTest : public LoopTest {
protected:
    StringGridTest() {
        grid->SetParent(form.get());
        grid->OnSelectCell = [this](TObject*, int col, int row, bool& can) {
            log.push_back("select " + std::to_string(col) + "," + std::to_string(row));
            // Both numbers must match for a refusal. With 1 and 3 set, cell 1,3 is refused while
            // 1,2 passes; the starting -1,-1 matches no cell of the grid.
            can = !(col == refuseCol && row == refuseRow);
        };
        grid->OnClick = [this](TObject*) { log.push_back("click"); };
        grid->OnSetEditText = [this](TObject*, int col, int row, const std::string& value) {
            log.push_back("edit " + std::to_string(col) + "," + std::to_string(row) + "=" + value);
        };
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TStringGrid* grid = new TStringGrid(form.get());
    std::vector<std::string> log;
    int refuseCol = -1, refuseRow = -1;
};

TEST_F(StringGridTest, MovingTheCurrentCellFromCodeAsksOnSelectCellAndFiresOnClick) {
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    refuseCol = 1;
    refuseRow = 3;
    // The refused move still logs its question but no click, and the row stays 1.
    grid->SetRow(3);
    EXPECT_EQ(grid->Row(), 1);
    grid->SetRow(2);
    // Row 2 is already current, so neither a question nor a click follows. The fixed column below
    // is turned down without asking OnSelectCell, which is why the log ends at the one click.
    grid->SetRow(2);
    grid->SetCol(0); // a fixed column
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"select 1,3", "select 1,2", "click"}));
    log.clear();
    grid->SetSelection({2, 1, 3, 4}); // fires nothing; the current cell is the bottom right
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 1, 3, 4}));
    EXPECT_TRUE(log.empty());
}

TEST_F(StringGridTest, UserClicksSelectCellsButNotFixedOnes) {
    grid->UserSelectCell(0, 2); // a heading
    grid->UserSelectCell(2, 0);
    EXPECT_TRUE(log.empty());
    grid->UserSelectCell(3, 2);
    grid->UserSelectCell(3, 2); // the current cell again: a click only
    refuseCol = 4;
    refuseRow = 4;
    // The handler refuses 4,4, so the question is logged without a click and 3,2 stays current.
    grid->UserSelectCell(4, 4);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"select 3,2", "click", "click", "select 4,4"}));
    // Disabling the form is enough to block clicks on the grid inside it.
    form->SetEnabled(false);
    grid->UserSelectCell(1, 1);
    EXPECT_EQ(grid->Col(), 3);
}

TEST_F(StringGridTest, ShiftClickExtendsTheSelectionAndRowSelectTakesWholeRows) {
    grid->UserSelectCell(1, 1);
    // The cell clicked before, 1,1, stays as the fixed corner, and the clicked cell becomes both
    // the opposite corner and the current cell.
    grid->UserSelectCell(3, 4, ssShift);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 4}));
    EXPECT_EQ(grid->Col(), 3);
    // Without goRangeSelect the Shift click acts like a plain one: the selection shrinks to the
    // single cell 2,2.
    grid->SetOptions(grid->Options() & ~goRangeSelect);
    grid->UserSelectCell(2, 2, ssShift);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 2}));
    // Turning the option on widens the present selection at once, from the first column that is
    // not fixed to the last: 1 to 4 in row 2.
    grid->SetOptions(grid->Options() | goRowSelect);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 2}));
    grid->UserKeyDown(VK_DOWN);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(StringGridTest, UserEditReportsOnSetEditTextOnlyWithGoEditingAndOnlyWhenChanged) {
    grid->SetCell(2, 3, "alt");
    // goEditing is not set yet, so the text stays and the cell does not even become current.
    grid->UserEditCell(2, 3, "neu");
    EXPECT_EQ(grid->Cells(2, 3), "alt");
    EXPECT_TRUE(log.empty());

    grid->SetOptions(grid->Options() | goEditing);
    grid->UserEditCell(2, 3, "neu"); // another cell: it becomes current first
    // The same text again is no change, so the log holds one edit entry, not two.
    grid->UserEditCell(2, 3, "neu");
    EXPECT_EQ(grid->Cells(2, 3), "neu");
    EXPECT_EQ(log, (std::vector<std::string>{"select 2,3", "click", "edit 2,3=neu"}));

    log.clear();
    refuseCol = 4;
    refuseRow = 4;
    grid->UserEditCell(4, 4, "x"); // the cell cannot become current: no edit
    grid->UserEditCell(0, 3, "x"); // nor a fixed one
    EXPECT_EQ(grid->Cells(4, 4), "");
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->UserEditCell(2, 3, "y"); // whole-row selection does not edit
    // Only the attempt on 4,4 got as far as OnSelectCell; the fixed cell and the edit under
    // goRowSelect leave no trace.
    EXPECT_EQ(log, (std::vector<std::string>{"select 4,4"}));
}

TEST_F(StringGridTest, TypingOpensTheEditorReplacesTheTextAndEscapeRestoresIt) {
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCell(1, 1, "12");
    grid->UserType("3");
    EXPECT_TRUE(grid->EditorMode());
    // The first key opened the editor and replaced "12" with "3"; with the editor open, this one
    // is added behind it, giving "34".
    grid->UserType("4");
    EXPECT_EQ(grid->Cells(1, 1), "34");
    // Escape puts back the text from before the editor opened, and that counts as an edit too: the
    // log ends with "edit 1,1=12".
    grid->UserKeyDown(VK_ESCAPE);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), "12");
    EXPECT_EQ(log, (std::vector<std::string>{"edit 1,1=3", "edit 1,1=34", "edit 1,1=12"}));

    log.clear();
    grid->OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
    grid->UserDblClickCell(2, 2); // the cell becomes current, then the editor opens
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(log, (std::vector<std::string>{"select 2,2", "click", "dblclick"}));
}

TEST_F(StringGridTest, ResizingDropsCellsAndKeepsFixedAndCurrentCellsInside) {
    grid->SetCell(4, 4, "corner");
    grid->UserSelectCell(4, 4);
    log.clear();
    // With three rows left, the current row 4 moves to 2, the last one. Growing back to five rows
    // brings an empty cell, not the old "corner".
    grid->SetRowCount(3);
    grid->SetRowCount(5);
    EXPECT_EQ(grid->Cells(4, 4), "");
    EXPECT_EQ(grid->Row(), 2);
    // One column must stay free of the fixed ones, so a single column leaves FixedCols at 0 and
    // the current column moves to 0.
    grid->SetColCount(1);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_EQ(grid->Col(), 0);
    // The same rule for rows: of five, at most four can be fixed, so 9 becomes 4 and the current
    // row is pushed from 2 to 4. None of these forced moves fires an event.
    grid->SetFixedRows(9);
    EXPECT_EQ(grid->FixedRows(), 4);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_TRUE(log.empty());

    grid->SetColCount(3);
    grid->SetColWidth(1, 120);
    grid->SetDefaultColWidth(40); // every column takes the new width
    EXPECT_EQ(grid->ColWidths(1), 40);
    grid->SetRowHeight(0, 30);
    EXPECT_EQ(grid->RowHeights(0), 30);
    EXPECT_EQ(grid->RowHeights(1), 24);
    // Reading a cell outside the grid gives an empty text.
    EXPECT_EQ(grid->Cells(9, 9), "");
}

} // namespace
