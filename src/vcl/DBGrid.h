#pragma once
// A data grid: rows of a data set shown in columns with titles, asked for their texts as they
// are drawn (so a table of many thousand rows shows at once), with the current row and
// column, whole-row and multiple selection, cell editing, title clicks and a pop-up menu per
// column. The grid keeps its state; the data set keeps the rows.
#include "vcl/Control.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

/// The rows a data grid shows. Texts are UTF-8.
class TGridData {
public:
    virtual ~TGridData() = default;
    virtual int RowCount() const = 0;
    /// The text of a cell, by the index of its column among the grid's columns.
    virtual std::string CellText(int column, int row) const = 0;
    /// The user's edit of a cell; false refuses it and the cell keeps its text.
    virtual bool SetCellText(int column, int row, const std::string& utf8) = 0;
};

/// One column: its title, width in pixels, visibility and whether its cells may be edited.
class TColumn {
public:
    std::string FieldName;
    std::string Title;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    int Index = 0; ///< its place among the grid's columns
};

enum TDBGridOption : unsigned {
    dgEditing = 1u << 0,
    dgTitles = 1u << 1,
    dgIndicator = 1u << 2,
    dgColLines = 1u << 3,
    dgRowLines = 1u << 4,
    dgTabs = 1u << 5,
    dgRowSelect = 1u << 6,
    dgConfirmDelete = 1u << 7,
    dgCancelOnExit = 1u << 8,
    dgMultiSelect = 1u << 9,
};
using TDBGridOptions = unsigned;

using TColumnEvent = std::function<void(TColumn* Column)>;

class TDBGrid : public TWinControl {
public:
    explicit TDBGrid(TComponent* owner);
    ~TDBGrid() override;
    const char* ClassName() const override { return "TDBGrid"; }

    /// The rows; null shows none. The grid does not own them.
    void SetData(TGridData* data);
    TGridData* Data() const { return data_; }
    /// The data set's rows changed (count, order or texts): the grid shows them anew and keeps
    /// its current row inside.
    void DataChanged();

    TColumn* AddColumn(const std::string& fieldName);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TColumn* Columns(int index) const { return columns_.at(static_cast<std::size_t>(index)).get(); }
    /// Title, width or visibility of a column changed.
    void ColumnsChanged();

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool HasOption(TDBGridOption option) const { return (options_ & option) != 0; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    int DefaultRowHeight() const { return 18; }

    /// The current row (-1 while there are none) and column (an index into the columns).
    int Row() const { return row_; }
    /// Fires nothing, as moving the data set's cursor from code does not click the grid.
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    /// The first row in view; the widgetset reports the user's scrolling.
    int TopRow() const { return topRow_; }
    /// Rows selected as a set (multiple selection); empty otherwise. Switching multiple
    /// selection on makes the current row the selection.
    const std::set<int>& SelectedRows() const { return selected_; }
    void ClearSelection();

    /// A cell editor is open on the current cell, holding EditText.
    bool EditorMode() const { return editorMode_; }
    const std::string& EditText() const { return editText_; }
    /// The editor's whole text is selected (opened by a click): the next key replaces it.
    bool EditSelected() const { return editSelected_; }
    /// Whether the current cell may be edited now.
    bool CanEditCell() const;
    /// Closes the editor; with `commit` its text goes to the data set first.
    void CloseEditor(bool commit);

    TColumnEvent OnTitleClick;
    TColumnEvent OnCellClick;
    /// Before the current column changes.
    TNotifyEvent OnColExit;
    /// The current row changed by the user.
    TNotifyEvent OnRowChange;

    // User entry points.
    void UserClickTitle(int col);
    /// A left click on a cell. With multiple selection: a plain click selects its row alone,
    /// Ctrl adds or removes the row, Shift selects the rows from the last plain or Ctrl click's
    /// to this one (Ctrl+A selects every row, Shift with the arrow keys extends the same way).
    void UserClickCell(int col, int row, TShiftState shift = 0);
    /// The second press of a double click: with multiple selection it chooses as a click does
    /// (with its Shift and Ctrl), then the editor opens where cells are edited.
    void UserDblClickCell(int col, int row, TShiftState shift = 0);
    /// A right click: the grid's pop-up menu opens at the screen position when it pops up by
    /// itself. The current cell stays.
    void UserContextClick(int col, int row, int screenX, int screenY);
    /// The user scrolled: `top` is the first row in view.
    void UserScroll(int top);
    /// The user typed a whole cell text (the widgetset's own editor, tests).
    void UserEditCell(int col, int row, const std::string& utf8);

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;
    bool WantsKey(WORD key) const override { return key == VK_RETURN || (key == VK_ESCAPE && editorMode_); }

private:
    int RowCount() const { return data_ ? data_->RowCount() : 0; }
    /// Moves the current cell as the user does: commits an open editor, OnColExit before the
    /// column changes, OnRowChange after the row did.
    void MoveTo(int col, int row, TShiftState shift);
    void OpenEditor(std::string text, bool selected);
    int NextVisibleColumn(int from, int step) const;

    TGridData* data_ = nullptr;
    std::vector<std::unique_ptr<TColumn>> columns_;
    TDBGridOptions options_ =
        dgEditing | dgTitles | dgIndicator | dgColLines | dgRowLines | dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    int row_ = -1;
    int col_ = 0;
    int topRow_ = 0;
    int anchor_ = -1;
    std::set<int> selected_;
    bool editorMode_ = false;
    std::string editText_;
    bool editSelected_ = false;
};
