// String grids as QTableWidget without Qt's headers: the fixed rows and columns are cells of
// the table drawn in the button colour, as the platform draws them. Clicks go to the control,
// which moves the current cell; the cell editor is Qt's, opened when the control's EditorMode
// says so, and what it commits comes back as the user's edit.
#include "vcl/StringGrid.h"
#include "vcl/qt/QtPeer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include <string>
#include <vector>

namespace vclqt {

namespace {
// Declared ahead because the two helpers below hold a reference to the peer; their bodies that
// call it come after the class is complete.
class StringGridPeer;

// Subclassed for two things QTableWidget keeps protected: its state, which tells whether a cell
// editor is open, and closeEditor, the moment at which one goes.
class Table : public QTableWidget {
public:
    Table(StringGridPeer& peer, QWidget* parent) : QTableWidget(parent), peer_(peer) {}
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    StringGridPeer& peer_;
};

class ViewportFilter : public QObject {
public:
    explicit ViewportFilter(StringGridPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StringGridPeer& peer_;
};

class StringGridPeer : public QtPeer {
public:
    // The wheel scrolls the view's own content.
    WheelUse Wheel() const override { return WheelUse::Own; }
    // The table and the filter get a reference to a peer that is still being built, so their
    // constructors may store it but not call through it.
    explicit StringGridPeer(TStringGrid& grid)
        : QtPeer(grid, new Table(*this, ParentWidget(grid))), grid_(grid), filter_(*this) {
        auto* w = View();
        w->horizontalHeader()->hide();
        w->verticalHeader()->hide();
        // Keys and clicks open no editor by themselves; editItem in PushEditor does so whatever
        // the triggers are.
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // This bars selecting by the user only. PushSelection still highlights cells, since
        // setRangeSelected goes to the selection model directly.
        w->setSelectionMode(QAbstractItemView::NoSelection);
        w->viewport()->installEventFilter(&filter_);
        // itemChanged fires for cells written by code as well as for a committed edit, hence the
        // InUpdate() check. The grid names a cell by column and row, Qt by row and column.
        QObject::connect(w, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
            if (InUpdate()) return;
            grid_.UserEditCell(item->column(), item->row(), item->text().toStdString());
            Changed(Prop::Items);
        });
        PushAll();
    }
    ~StringGridPeer() override {
        if (Widget()) View()->viewport()->removeEventFilter(&filter_);
    }

    // Returns true to keep an event from the table. Moves and releases are swallowed along with
    // the presses, so Qt starts no selection or current cell of its own; painting, resizing and
    // the rest pass through. Presses of other buttons, or beside the cells, end here without
    // effect.
    bool ViewportEvent(QEvent* event) {
        if (InUpdate()) return false;
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        // Both the event's position and indexAt count from the viewport, so no mapping is needed.
        // Fixed cells are cells of the table too, and a click on one reaches the grid with its
        // column and row.
        const QModelIndex index = View()->indexAt(mouse->position().toPoint());
        if (!index.isValid()) return true;
        if (event->type() == QEvent::MouseButtonPress)
            grid_.UserSelectCell(index.column(), index.row(), ShiftStateOf(mouse->modifiers().toInt()));
        else
            grid_.UserDblClickCell(index.column(), index.row());
        // The current cell goes first, then the state, so that the highlight is in place before
        // PushEditor opens an editor there.
        Changed(Prop::ItemIndex);
        Changed(Prop::State);
        return true;
    }
    void EditorClosed() {
        if (InUpdate()) return;
        grid_.UserCloseEditor();
    }

protected:
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Items:
        case Prop::Style:
            // The cells come first because they set the table's row and column counts: PushLayout
            // loops over those, and PushSelection needs its cell to exist.
            PushCells();
            PushLayout();
            PushSelection();
            break;
        case Prop::Layout:
            PushLayout();
            break;
        case Prop::ItemIndex:
            PushSelection();
            break;
        case Prop::State:
            PushEditor();
            break;
        default:
            break;
        }
    }

private:
    QTableWidget* View() const { return static_cast<QTableWidget*>(Widget()); }

    bool Fixed(int col, int row) const { return col < grid_.FixedCols() || row < grid_.FixedRows(); }

    void PushCells() {
        auto* w = View();
        const int cols = grid_.ColCount(), rows = grid_.RowCount();
        const bool resized = cols != w->columnCount() || rows != w->rowCount();
        if (resized) {
            w->setColumnCount(cols);
            w->setRowCount(rows);
        }
        const bool editable = grid_.HasOption(goEditing) && !grid_.HasOption(goRowSelect);
        // The text comparison below can't see a change of flags or background, so whatever decides
        // these forces all cells to be written again.
        const bool layoutChanged = resized || editable != shownEditable_ ||
                                   grid_.FixedCols() != shownFixedCols_ ||
                                   grid_.FixedRows() != shownFixedRows_;
        // Entries are found by r * cols + c, so a new column count shifts them: entry 3 is column
        // 0 of row 1 with three columns, but column 3 of row 0 with four. That does no harm, as a
        // resize rewrites every cell.
        shown_.resize(static_cast<std::size_t>(rows * cols));
        const QBrush fixedBrush = w->palette().button();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                std::string text = grid_.Cells(c, r);
                std::string& was = shown_[static_cast<std::size_t>(r * cols + c)];
                QTableWidgetItem* item = w->item(r, c);
                if (item && !layoutChanged && text == was) continue;
                if (!item) {
                    item = new QTableWidgetItem();
                    w->setItem(r, c, item);
                }
                item->setText(QString::fromStdString(text));
                was = std::move(text);
                const bool fixed = Fixed(c, r);
                Qt::ItemFlags flags = Qt::ItemIsEnabled;
                if (!fixed) flags |= Qt::ItemIsSelectable;
                if (!fixed && editable) flags |= Qt::ItemIsEditable;
                item->setFlags(flags);
                item->setBackground(fixed ? fixedBrush : QBrush());
            }
        }
        shownEditable_ = editable;
        shownFixedCols_ = grid_.FixedCols();
        shownFixedRows_ = grid_.FixedRows();
        // Qt has one switch for both directions, so either option shows all the lines.
        w->setShowGrid(grid_.HasOption(goVertLine) || grid_.HasOption(goHorzLine));
    }

    void PushLayout() {
        auto* w = View();
        for (int c = 0; c < w->columnCount(); ++c)
            w->setColumnWidth(c, grid_.ColWidths(c));
        for (int r = 0; r < w->rowCount(); ++r)
            w->setRowHeight(r, grid_.RowHeights(r));
    }

    void PushSelection() {
        auto* w = View();
        w->clearSelection();
        // NoUpdate moves the current cell without selecting it. The range is then added to what is
        // selected, which is why the old selection is cleared first. Its ends are inclusive: Left
        // 1, Right 3, Top and Bottom 2 highlight three cells of one row.
        w->setCurrentCell(grid_.Row(), grid_.Col(), QItemSelectionModel::NoUpdate);
        const TGridRect r = grid_.Selection();
        w->setRangeSelected(QTableWidgetSelectionRange(r.Top, r.Left, r.Bottom, r.Right), true);
    }

    void PushEditor() {
        auto* w = static_cast<Table*>(View());
        // An editor that is already open is left alone, with whatever the user has typed so far.
        if (!grid_.EditorMode() || w->Editing()) return;
        if (QTableWidgetItem* item = w->item(grid_.Row(), grid_.Col())) w->editItem(item);
    }

    TStringGrid& grid_;
    ViewportFilter filter_;
    std::vector<std::string> shown_; // the text each cell shows, row by row
    bool shownEditable_ = false;
    // Starting at -1, which is no count of columns, makes the first push write every cell.
    int shownFixedCols_ = -1;
    int shownFixedRows_ = -1;
};

void Table::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Qt closes the editor and follows the hint before the grid hears of it. A committed edit has
    // come through itemChanged by then; a cancelled one brings only this call.
    QTableWidget::closeEditor(editor, hint);
    peer_.EditorClosed();
}

bool ViewportFilter::eventFilter(QObject*, QEvent* event) {
    return peer_.ViewportEvent(event);
}
} // namespace

std::unique_ptr<TControlPeer> MakeStringGridPeer(TControl& control) {
    auto* grid = dynamic_cast<TStringGrid*>(&control);
    if (!grid) return nullptr;
    return std::make_unique<StringGridPeer>(*grid);
}

} // namespace vclqt
