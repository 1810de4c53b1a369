/*
 * Keeps the grid's current cell, row selection and in-place editor, and turns clicks, keys and
 * typed characters into changes to them. User moves go through MoveTo, which commits an open
 * editor, updates column, selection and row, then fires the row event. The editor is plain state:
 * OpenEditor fills it, CharAction changes its text, and CloseEditor writes the text to the data
 * set at col_ and row_, so a commit has to come before either of them moves.
 */
#include "vcl/DBGrid.h"

#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"
#include "vcl/Menus.h"

#include <algorithm>

TDBGrid::TDBGrid(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 320, 120);
    SetColor(clWindow);
}

TDBGrid::~TDBGrid() {
    DestroyPeers(); // the peer asks the data set while it goes
}

void TDBGrid::SetData(TGridData* data) {
    data_ = data;
    DataChanged();
}

void TDBGrid::DataChanged() {
    const int count = RowCount();
    // Without rows the current row is -1; once rows arrive the clamp lifts it to 0. Row 9 of a set
    // cut to 5 rows becomes row 4.
    row_ = count == 0 ? -1 : std::clamp(row_, 0, count - 1);
    topRow_ = std::clamp(topRow_, 0, std::max(count - 1, 0));
    for (auto it = selected_.begin(); it != selected_.end();)
        it = *it >= count ? selected_.erase(it) : std::next(it);
    if (editorMode_ && row_ < 0) editorMode_ = false;
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
}

TColumn* TDBGrid::AddColumn(const std::string& fieldName) {
    auto column = std::make_unique<TColumn>();
    column->FieldName = fieldName;
    column->Title = fieldName;
    column->Index = ColumnCount();
    columns_.push_back(std::move(column));
    ColumnsChanged();
    // The column lives on the heap behind its unique_ptr, so the returned pointer stays good when
    // later additions make the vector grow.
    return columns_.back().get();
}

void TDBGrid::ColumnsChanged() {
    // When the current column is hidden, the next visible one to its right takes over; with none
    // there, col_ stays.
    if (!columns_.empty() && !columns_[static_cast<std::size_t>(col_)]->Visible)
        col_ = NextVisibleColumn(col_, 1);
    Changed(Prop::Layout);
}

void TDBGrid::SetOptions(TDBGridOptions options) {
    if (options == options_) return;
    const bool multiBefore = HasOption(dgMultiSelect);
    // Text typed into a cell that can no longer be edited is kept, not dropped.
    if (editorMode_) {
        // CanEditCell reads options_, so the new options go in just for the question, and the old
        // ones are back while the editor commits.
        const TDBGridOptions before = options_;
        options_ = options;
        const bool stillEditable = CanEditCell();
        options_ = before;
        if (!stillEditable) CloseEditor(true);
    }
    options_ = options;
    if (!HasOption(dgMultiSelect)) selected_.clear();
    if (HasOption(dgMultiSelect) && !multiBefore && row_ >= 0) {
        // Nothing is chosen yet, but a Shift click extends from where the grid stands.
        anchor_ = row_;
    }
    if (!CanEditCell()) editorMode_ = false;
    Changed(Prop::Style);
    Changed(Prop::ItemIndex);
    Changed(Prop::State);
}

void TDBGrid::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    if (readOnly) CloseEditor(true);
    readOnly_ = readOnly;
    Changed(Prop::ReadOnly);
    Changed(Prop::State);
}

// A move from code drops an open editor's text instead of committing it, and leaves the selected
// rows and the Shift anchor alone.
void TDBGrid::SetRow(int row) {
    const int count = RowCount();
    row = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    if (row == row_) return;
    editorMode_ = false;
    row_ = row;
    Changed(Prop::ItemIndex);
    Changed(Prop::State);
}

void TDBGrid::SetCol(int col) {
    if (col < 0 || col >= ColumnCount() || col == col_) return;
    editorMode_ = false;
    col_ = col;
    Changed(Prop::ItemIndex);
    Changed(Prop::State);
}

void TDBGrid::ClearSelection() {
    if (selected_.empty()) return;
    selected_.clear();
    Changed(Prop::ItemIndex);
}

bool TDBGrid::CanEditCell() const {
    if (readOnly_ || !HasOption(dgEditing) || HasOption(dgRowSelect) || row_ < 0 || columns_.empty())
        return false;
    // col_ is a valid index whenever there are columns: it starts at 0 and is only ever set to a
    // checked index.
    return !columns_[static_cast<std::size_t>(col_)]->ReadOnly;
}

void TDBGrid::OpenEditor(std::string text, bool selected) {
    if (!CanEditCell()) return;
    editorMode_ = true;
    editText_ = std::move(text);
    editSelected_ = selected;
    Changed(Prop::State);
}

void TDBGrid::CloseEditor(bool commit) {
    if (!editorMode_) return;
    // Cleared first, so a nested call during the notification or the write returns at once instead
    // of committing twice.
    editorMode_ = false;
    const std::string text = editText_;
    Changed(Prop::State);
    // Unchanged text is not written. The result of SetCellText can be ignored because the grid
    // holds no copy of the cell: after a refusal the data set still gives the old text.
    if (commit && data_ && text != data_->CellText(col_, row_)) {
        data_->SetCellText(col_, row_, text);
        Changed(Prop::Items);
    }
}

// The column `from` is not tested itself, and comes back when no visible column lies that way.
// With column 1 hidden, a step of 1 from column 0 returns 2.
int TDBGrid::NextVisibleColumn(int from, int step) const {
    for (int c = from + step; c >= 0 && c < ColumnCount(); c += step)
        if (columns_[static_cast<std::size_t>(c)]->Visible) return c;
    return from;
}

void TDBGrid::MoveTo(int col, int row, TShiftState shift) {
    CloseEditor(true);
    // Counted after the commit, since writing a cell may change the rows. The clamp below lets
    // KeyAction pass rows beyond either end.
    const int count = RowCount();
    if (count == 0) return;
    row = std::clamp(row, 0, count - 1);
    if (col != col_ && col >= 0 && col < ColumnCount()) {
        if (OnColExit) OnColExit(this);
        col_ = col;
    }
    const bool rowChanged = row != row_;
    if (HasOption(dgMultiSelect)) {
        if (shift & ssShift) {
            // The anchor stays put, so each further Shift move rebuilds the range from the same
            // row: anchor 5 with row 2 selects 2 to 5, then row 7 selects 5 to 7. Without an
            // anchor the row is selected alone.
            const int from = anchor_ < 0 ? row : anchor_;
            selected_.clear();
            for (int r = std::min(from, row); r <= std::max(from, row); ++r)
                selected_.insert(r);
        } else if (shift & ssCtrl) {
            // erase returns 0 when the row was not selected, and only then is it added.
            if (!selected_.erase(row)) selected_.insert(row);
            anchor_ = row;
        } else {
            selected_ = {row};
            anchor_ = row;
        }
    }
    row_ = row;
    Changed(Prop::ItemIndex);
    Changed(Prop::State);
    // Fired last, so the handler sees the new row, column and selection.
    if (rowChanged && OnRowChange) OnRowChange(this);
}

void TDBGrid::UserClickTitle(int col) {
    if (!AcceptsInput() || !HasOption(dgTitles) || col < 0 || col >= ColumnCount()) return;
    CloseEditor(true);
    if (OnTitleClick) OnTitleClick(Columns(col));
}

void TDBGrid::UserClickCell(int col, int row, TShiftState shift) {
    if (!AcceptsInput() || col < 0 || col >= ColumnCount() || row < 0 || row >= RowCount()) return;
    // Worked out before MoveTo, which makes the clicked cell current and would turn every plain
    // click into a repeated one.
    const bool again = col == col_ && row == row_ && !(shift & (ssShift | ssCtrl));
    MoveTo(col, row, shift);
    if (OnCellClick) OnCellClick(Columns(col));
    // A click on the current cell opens its editor, as the platform's grid does.
    if (again && !editorMode_ && data_) OpenEditor(data_->CellText(col_, row_), true);
}

void TDBGrid::UserDblClickCell(int col, int row, TShiftState shift) {
    if (!AcceptsInput() || col < 0 || col >= ColumnCount() || row < 0 || row >= RowCount()) return;
    // With multiple selection MoveTo commits an editor left open by the first click, and the last
    // line opens it again. Otherwise a double click on the current cell leaves that editor and its
    // text as they are.
    if (HasOption(dgMultiSelect))
        MoveTo(col, row, shift);
    else if (col != col_ || row != row_)
        MoveTo(col, row, 0);
    if (OnDblClick) OnDblClick(this);
    if (!editorMode_ && data_) OpenEditor(data_->CellText(col_, row_), true);
}

void TDBGrid::UserContextClick(int col, int row, int screenX, int screenY) {
    if (!AcceptsInput() || col < 0 || col >= ColumnCount() || row < 0 || row >= RowCount()) return;
    if (PopupMenu == nullptr || !PopupMenu->AutoPopup) return;
    PopupMenu->PopupComponent = this;
    PopupMenu->Popup(screenX, screenY);
}

void TDBGrid::UserScroll(int top) {
    topRow_ = std::clamp(top, 0, std::max(RowCount() - 1, 0));
}

void TDBGrid::UserEditCell(int col, int row, const std::string& utf8) {
    if (!AcceptsInput() || col < 0 || col >= ColumnCount() || row < 0 || row >= RowCount()) return;
    if (col != col_ || row != row_) MoveTo(col, row, 0);
    // Asked after the move because it judges the current cell; the move stands even when the cell
    // cannot be edited.
    if (!CanEditCell()) return;
    editorMode_ = true;
    editText_ = utf8;
    editSelected_ = false;
    CloseEditor(true);
}

void TDBGrid::KeyAction(WORD key, TShiftState shift) {
    // At least one row, so the page keys still move in a very low grid: height 120 gives 120 / 18
    // - 2 = 4 rows, height 40 gives 1.
    const int page = std::max(Height() / DefaultRowHeight() - 2, 1);
    switch (key) {
    case VK_UP:
        MoveTo(col_, row_ - 1, shift);
        return;
    case VK_DOWN:
        MoveTo(col_, row_ + 1, shift);
        return;
    case VK_PRIOR:
        MoveTo(col_, row_ - page, shift);
        return;
    case VK_NEXT:
        MoveTo(col_, row_ + page, shift);
        return;
    case VK_LEFT:
        // Sideways moves pass no shift state, so under multiple selection they reduce the
        // selection to the current row.
        if (!editorMode_) MoveTo(NextVisibleColumn(col_, -1), row_, 0);
        return;
    case VK_RIGHT:
        if (!editorMode_) MoveTo(NextVisibleColumn(col_, 1), row_, 0);
        return;
    case VK_TAB:
        // Unlike the arrows, Tab also acts while the editor is open and commits it, even in the
        // last visible column, where the cell stays the same.
        if (HasOption(dgTabs)) MoveTo(NextVisibleColumn(col_, (shift & ssShift) ? -1 : 1), row_, 0);
        return;
    case VK_HOME:
        if (!editorMode_) MoveTo(col_, (shift & ssCtrl) ? 0 : row_, 0);
        return;
    case VK_END:
        if (!editorMode_) MoveTo(col_, (shift & ssCtrl) ? RowCount() - 1 : row_, 0);
        return;
    case 'A':
        // row_ and anchor_ stay, so a later Shift click still extends from the earlier anchor.
        if ((shift & ssCtrl) && HasOption(dgMultiSelect) && RowCount() > 0) {
            for (int r = 0; r < RowCount(); ++r)
                selected_.insert(r);
            Changed(Prop::ItemIndex);
        }
        return;
    case VK_F2:
        if (!editorMode_ && data_ && row_ >= 0) OpenEditor(data_->CellText(col_, row_), false);
        return;
    case VK_RETURN:
        if (editorMode_)
            CloseEditor(true);
        else if (data_ && row_ >= 0)
            OpenEditor(data_->CellText(col_, row_), false);
        return;
    case VK_ESCAPE:
        CloseEditor(false);
        return;
    default:
        return;
    }
}

void TDBGrid::CharAction(char c) {
    // char may be signed: without the cast, characters from 0x80 up would be negative and dropped
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\b') return;
    if (!editorMode_) {
        // Typing on a cell opens its editor; the first character replaces the text.
        if (c == '\b' || !CanEditCell()) return;
        OpenEditor(rtl::Cp1252ToUtf8(std::string(1, c)), false);
        return;
    }
    if (editSelected_) {
        // The selected text goes: a character replaces it, Backspace empties the cell.
        editSelected_ = false;
        editText_ = c == '\b' ? std::string() : rtl::Cp1252ToUtf8(std::string(1, c));
    } else if (c == '\b') {
        // Counted in characters rather than bytes, so Backspace removes a multi-byte character
        // whole.
        const std::size_t length = rtl::Utf8Length(editText_);
        if (length > 0) editText_ = rtl::Utf8Mid(editText_, 0, length - 1);
    } else {
        editText_ += rtl::Cp1252ToUtf8(std::string(1, c));
    }
    Changed(Prop::State);
}
