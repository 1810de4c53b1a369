#pragma once
// Grids of text cells with fixed (heading) rows and columns. Moving the current cell, from
// code or by the user, asks OnSelectCell (which can refuse) and then fires OnClick, as the
// platform's grid does; editing a cell reports OnSetEditText.
#include "vcl/Control.h"

#include <string>
#include <vector>

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
};
using TGridOptions = unsigned;

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;
    const char* ClassName() const override { return "TStringGrid"; }

    int ColCount() const { return colCount_; }
    /// At least 1; fewer columns than fixed ones make fewer fixed ones. Cells beyond go.
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    /// Kept below ColCount.
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);

    /// "" outside the grid; text set outside the grid is dropped.
    std::string Cells(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    int DefaultColWidth() const { return defaultColWidth_; }
    /// Sets every column to the new width, as the platform does.
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidth(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeight(int row, int height);

    /// The current cell, never a fixed one. Moving it asks OnSelectCell, then fires OnClick.
    int Col() const { return col_; }
    void SetCol(int col);
    int Row() const { return row_; }
    void SetRow(int row);
    /// From the anchor to the current cell (whole rows with goRowSelect).
    TGridRect Selection() const;
    /// Fires nothing: the anchor goes to the top left, the current cell to the bottom right.
    void SetSelection(const TGridRect& rect);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    bool HasOption(TGridOption option) const { return (options_ & option) != 0; }
    /// The current cell's editor is open (goEditing without goRowSelect only).
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool editing);

    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;

    // User entry points.
    /// A click on a cell (with Shift extending the selection under goRangeSelect). A click on a
    /// fixed cell selects nothing; a click on the current cell fires OnClick only (and opens
    /// the editor with goEditing).
    void UserSelectCell(int col, int row, TShiftState shift = 0);
    /// The user finished editing a cell with this text: the cell becomes current (through
    /// OnSelectCell) and OnSetEditText reports the text when it changed.
    void UserEditCell(int col, int row, const std::string& utf8);
    /// The cell becomes current, OnDblClick fires, and the editor opens with goEditing.
    void UserDblClickCell(int col, int row);
    /// The widgetset closed the editor.
    void UserCloseEditor();

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;
    /// Return opens and closes the editor instead of pressing the form's default button.
    bool WantsKey(WORD key) const override { return key == VK_RETURN && CanEdit(); }

private:
    struct Cell {
        int col;
        int row;
    };
    bool CanEdit() const { return HasOption(goEditing) && !HasOption(goRowSelect); }
    bool Selectable(int col, int row) const;
    bool SelectCell(int col, int row);
    /// Asks OnSelectCell; moves the current cell (and the anchor unless extending); OnClick.
    bool MoveCurrent(int col, int row, bool moveAnchor);
    void ApplyEdit(const std::string& text);
    void Resize();
    void KeepCurrentInside();

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::vector<std::vector<std::string>> cells_; // [row][col]
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int col_ = 1;
    int row_ = 1;
    Cell anchor_{1, 1};
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool editorMode_ = false;
    std::string editOriginal_; // the cell's text when the editor opened (Escape restores it)
};
