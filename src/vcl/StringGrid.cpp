/*
 * Stores a grid of text cells with a current cell, an anchor and an editor flag. Clicks and keys
 * end in MoveCurrent, which asks SelectCell before it changes state and fires OnClick after; edits
 * end in ApplyEdit, which stores the text and then reports it. Size changes go through Resize,
 * which brings the cell store, the sizes and the current cell back into agreement before it
 * notifies. The code relies on fixed counts staying below the total counts, so that a selectable
 * cell exists.
 */
#include "vcl/StringGrid.h"

#include "rtl/Cp1252.h"
#include "vcl/Application.h"
#include "rtl/Utf8.h"

#include <algorithm>

TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 320, 120);
    SetColor(clWindow);
    Resize();
}

TStringGrid::~TStringGrid() {
    DestroyPeers(); // the peer reads the cells while it goes
}

// Surviving cells keep their text and sizes; new columns and rows start empty with the default
// size. The current cell is moved inside before the notifications, so whoever reacts to them finds
// valid indexes.
void TStringGrid::Resize() {
    cells_.resize(static_cast<std::size_t>(rowCount_));
    for (auto& row : cells_)
        row.resize(static_cast<std::size_t>(colCount_));
    colWidths_.resize(static_cast<std::size_t>(colCount_), defaultColWidth_);
    rowHeights_.resize(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
    KeepCurrentInside();
    Changed(Prop::Items);
    Changed(Prop::Layout);
    Changed(Prop::ItemIndex);
}

void TStringGrid::KeepCurrentInside() {
    // The grid moves its current cell out of the way quietly, as the platform's does.
    auto inside = [this](Cell c) {
        // Clamp needs its low bound at or below its high one, which the setters ensure. With one
        // fixed column, shrinking from 5 columns to 3 moves a current column 4 to 2.
        return Cell{std::clamp(c.col, fixedCols_, colCount_ - 1),
                    std::clamp(c.row, fixedRows_, rowCount_ - 1)};
    };
    const Cell current = inside({col_, row_});
    col_ = current.col;
    row_ = current.row;
    anchor_ = inside(anchor_);
    if (editorMode_) editorMode_ = false;
}

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) return;
    colCount_ = count;
    // Must come before Resize, whose clamping needs a free column: a count of 1 leaves no fixed
    // column.
    fixedCols_ = std::min(fixedCols_, colCount_ - 1);
    Resize();
}

void TStringGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) return;
    rowCount_ = count;
    fixedRows_ = std::min(fixedRows_, rowCount_ - 1);
    Resize();
}

void TStringGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, colCount_ - 1);
    if (count == fixedCols_) return;
    fixedCols_ = count;
    Resize();
}

void TStringGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, rowCount_ - 1);
    if (count == fixedRows_) return;
    fixedRows_ = count;
    Resize();
}

std::string TStringGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
    std::string& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (cell == text) return;
    cell = text;
    Changed(Prop::Items);
}

void TStringGrid::SetDefaultColWidth(int width) {
    width = std::max(width, 0);
    defaultColWidth_ = width;
    // Runs even when the default stays the same, since single columns may have been given other
    // widths.
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    Changed(Prop::Layout);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    height = std::max(height, 0);
    defaultRowHeight_ = height;
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    Changed(Prop::Layout);
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || col >= colCount_) return defaultColWidth_;
    return colWidths_[static_cast<std::size_t>(col)];
}

void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
    Changed(Prop::Layout);
}

int TStringGrid::RowHeights(int row) const {
    if (row < 0 || row >= rowCount_) return defaultRowHeight_;
    return rowHeights_[static_cast<std::size_t>(row)];
}

void TStringGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount_) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(height, 0);
    Changed(Prop::Layout);
}

bool TStringGrid::Selectable(int col, int row) const {
    return col >= fixedCols_ && row >= fixedRows_ && col < colCount_ && row < rowCount_;
}

// Without a handler the answer is yes; a handler refuses by clearing canSelect.
bool TStringGrid::SelectCell(int col, int row) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

bool TStringGrid::MoveCurrent(int col, int row, bool moveAnchor) {
    // Asked before anything changes, so a refusal leaves cell, anchor and editor as they were.
    if (!SelectCell(col, row)) return false;
    col_ = col;
    row_ = row;
    // When extending, the anchor stays and the selection spans from it to the new cell.
    if (moveAnchor) anchor_ = {col, row};
    if (!HasOption(goAlwaysShowEditor)) editorMode_ = false;
    Changed(Prop::ItemIndex);
    Changed(Prop::State);
    // Fired last, so the handler already reads the new Col and Row.
    if (OnClick) OnClick(this);
    return true;
}

void TStringGrid::SetCol(int col) {
    if (col == col_ || !Selectable(col, row_)) return;
    MoveCurrent(col, row_, true);
}

void TStringGrid::SetRow(int row) {
    if (row == row_ || !Selectable(col_, row)) return;
    MoveCurrent(col_, row, true);
}

TGridRect TStringGrid::Selection() const {
    // The current cell may lie on either side of the anchor: anchor column 3, row 4 and current
    // column 1, row 2 give Left 1, Top 2, Right 3, Bottom 4.
    TGridRect r{std::min(anchor_.col, col_), std::min(anchor_.row, row_), std::max(anchor_.col, col_),
                std::max(anchor_.row, row_)};
    if (HasOption(goRowSelect)) {
        r.Left = fixedCols_;
        r.Right = colCount_ - 1;
    }
    return r;
}

void TStringGrid::SetSelection(const TGridRect& rect) {
    // Both corners must be selectable, otherwise the old selection stays whole.
    if (!Selectable(rect.Left, rect.Top) || !Selectable(rect.Right, rect.Bottom)) return;
    anchor_ = {rect.Left, rect.Top};
    col_ = rect.Right;
    row_ = rect.Bottom;
    Changed(Prop::ItemIndex);
}

void TStringGrid::SetOptions(TGridOptions options) {
    if (options == options_) return;
    options_ = options;
    if (!CanEdit()) editorMode_ = false;
    Changed(Prop::Style);
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
}

void TStringGrid::SetEditorMode(bool editing) {
    if (editing && !CanEdit()) return;
    // Opening an open editor stops here, so the text kept for Escape is not overwritten by a
    // half-edited one.
    if (editing == editorMode_) return;
    editorMode_ = editing;
    if (editing) editOriginal_ = Cells(col_, row_);
    Changed(Prop::State);
}

void TStringGrid::UserSelectCell(int col, int row, TShiftState shift) {
    if (!AcceptsInput() || !Selectable(col, row)) return;
    const bool extend = (shift & ssShift) && HasOption(goRangeSelect);
    // Only a plain click on the current cell counts as a repeat. An extending one goes on to
    // MoveCurrent, which asks OnSelectCell again.
    if (col == col_ && row == row_ && !extend) {
        if (OnClick) OnClick(this);
        if (CanEdit()) SetEditorMode(true);
        return;
    }
    MoveCurrent(col, row, !extend);
}

void TStringGrid::ApplyEdit(const std::string& text) {
    // Unchanged text raises no OnSetEditText; changed text is stored first, so the handler finds
    // it in the cell.
    if (text == Cells(col_, row_)) return;
    SetCell(col_, row_, text);
    if (OnSetEditText) OnSetEditText(this, col_, row_, text);
}

void TStringGrid::UserEditCell(int col, int row, const std::string& utf8) {
    if (!AcceptsInput() || !CanEdit() || !Selectable(col, row) || !Application->KeepsText(utf8)) return;
    // When OnSelectCell refuses the move, the text is dropped.
    if ((col != col_ || row != row_) && !MoveCurrent(col, row, true)) return;
    ApplyEdit(utf8);
    if (!HasOption(goAlwaysShowEditor)) editorMode_ = false;
    Changed(Prop::State);
}

void TStringGrid::UserDblClickCell(int col, int row) {
    if (!AcceptsInput()) return;
    // A refused move also suppresses OnDblClick. On a fixed cell the event still fires, but
    // nothing moves and no editor opens.
    if (Selectable(col, row) && (col != col_ || row != row_) && !MoveCurrent(col, row, true)) return;
    if (OnDblClick) OnDblClick(this);
    if (Selectable(col, row)) SetEditorMode(true);
}

void TStringGrid::UserCloseEditor() {
    editorMode_ = false;
}

void TStringGrid::KeyAction(WORD key, TShiftState shift) {
    auto go = [&](int col, int row) {
        col = std::clamp(col, fixedCols_, colCount_ - 1);
        row = std::clamp(row, fixedRows_, rowCount_ - 1);
        // At the edge the clamped target is the current cell. Without this check, UserSelectCell
        // would take the key for a click there, firing OnClick and perhaps opening the editor.
        if (col != col_ || row != row_) UserSelectCell(col, row, shift & ssShift);
    };
    switch (key) {
    case VK_UP:
        go(col_, row_ - 1);
        return;
    case VK_DOWN:
        go(col_, row_ + 1);
        return;
    case VK_LEFT:
        // While the editor is open, left, right, Home and End do not change the cell; up and down
        // still do.
        if (!editorMode_) go(col_ - 1, row_);
        return;
    case VK_RIGHT:
        if (!editorMode_) go(col_ + 1, row_);
        return;
    case VK_HOME:
        if (!editorMode_) go(fixedCols_, row_);
        return;
    case VK_END:
        if (!editorMode_) go(colCount_ - 1, row_);
        return;
    case VK_F2:
        SetEditorMode(true);
        return;
    case VK_RETURN:
        SetEditorMode(!editorMode_);
        return;
    case VK_ESCAPE:
        if (!editorMode_) return;
        // Goes through ApplyEdit, so restoring a changed text raises OnSetEditText too.
        ApplyEdit(editOriginal_);
        SetEditorMode(false);
        return;
    default:
        return;
    }
}

void TStringGrid::CharAction(char c) {
    if (!CanEdit()) return;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\b') return;
    // Typing on a cell opens its editor; the first character replaces the text.
    std::string text = (editorMode_ || c == '\b') ? Cells(col_, row_) : std::string();
    // Opened before the text is applied, because SetEditorMode copies the cell's text for Escape.
    SetEditorMode(true);
    if (c == '\b') {
        const std::size_t length = rtl::Utf8Length(text);
        if (length == 0) return;
        // Counts characters, not bytes, so a multibyte UTF-8 character is removed whole.
        text = rtl::Utf8Mid(text, 0, length - 1);
    } else {
        text += rtl::Cp1252ToUtf8(std::string(1, c));
    }
    ApplyEdit(text);
}
