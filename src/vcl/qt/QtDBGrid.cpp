// Data grids as a QTableView over a model that asks the control's data set for each cell as
// it is drawn, so that a table of many rows shows at once. Clicks, title clicks, right clicks
// and scrolling go to the control, which keeps the current cell, the selection and the cell
// editor; the view draws the editor's text in its cell.
#include "vcl/DBGrid.h"
#include "vcl/qt/QtPeer.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace vclqt {

// A named namespace: the widgetset compiles as one unit, beside other peers' file-local names.
namespace dbgrid {

// Two numberings meet here: the control counts all its columns, the view only the visible ones.
// columns_ maps between them and is a snapshot, so a column shown or hidden later reaches the view
// only through Reset().
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TDBGrid& grid) : grid_(grid) { Columns(); }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !grid_.Data() ? 0 : grid_.Data()->RowCount();
    }
    // A valid parent means a child of a cell; a flat table has none, so both counts answer 0 for
    // it.
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    // Only the display role is answered, so colours, fonts and alignment stay the view's defaults.
    // The text is fetched anew on each call and nothing is cached here.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !grid_.Data()) return {};
        const int col = ColumnOf(index.column());
        return QString::fromStdString(grid_.Data()->CellText(col, index.row()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal)
            return section < columnCount({}) ? QString::fromStdString(grid_.Columns(ColumnOf(section))->Title)
                                             : QString();
        // The vertical header serves as the indicator column: the current row gets the triangle
        // and the others an empty string, which keeps row numbers from showing.
        return section == grid_.Row() ? QString::fromUtf8("\u25B6") : QString();
    }

    /// The grid's columns that show, by view column.
    int ColumnOf(int viewColumn) const { return columns_.at(static_cast<std::size_t>(viewColumn)); }
    // Inverse of ColumnOf(). With columns 0, 1, 2 and 1 hidden, columns_ is {0, 2}: column 2 gives
    // view column 1, and the hidden column 1 gives -1. ColumnOf() instead throws on a view column
    // out of range, so callers check first.
    int ViewColumnOf(int column) const {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i] == column) return static_cast<int>(i);
        return -1;
    }
    // The column list is rebuilt between begin and end, so the view never reads a half-made list.
    // A model reset also clears the view's selection model, so the selection has to be pushed
    // again afterwards.
    void Reset() {
        beginResetModel();
        Columns();
        shownRows_ = rowCount({});
        endResetModel();
    }
    // A changed row count needs a full reset, since the view has to lay out its rows again. With
    // the same count the cells are only announced as changed.
    void RowsChanged() {
        if (rowCount({}) != shownRows_) {
            Reset();
            return;
        }
        if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount({}) - 1));
    }
    // Announces all rows, because the model does not keep which row had the triangle before and
    // that one must lose it.
    void IndicatorMoved() {
        if (shownRows_ > 0) emit headerDataChanged(Qt::Vertical, 0, shownRows_ - 1);
    }

private:
    void Columns() {
        columns_.clear();
        for (int c = 0; c < grid_.ColumnCount(); ++c)
            if (grid_.Columns(c)->Visible) columns_.push_back(c);
    }
    TDBGrid& grid_;
    std::vector<int> columns_;
    // The row count at the last Reset(), against which RowsChanged() compares. It starts at 0, so
    // the first call that finds rows resets.
    int shownRows_ = 0;
};

/// Draws the open cell editor: its text on the window colour, framed, with a caret after it.
class EditorDelegate : public QStyledItemDelegate {
public:
    EditorDelegate(TDBGrid& grid, GridModel& model) : grid_(grid), model_(model) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is open only if the control is in editor mode and both row and column match its
        // current cell; the view column is translated first, as Col() counts hidden columns too.
        const bool editing = grid_.EditorMode() && index.row() == grid_.Row() &&
                             model_.ColumnOf(index.column()) == grid_.Col();
        if (!editing) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The painter is shared with the cells drawn next; without save and restore the clip and
        // pen set here would carry over to them.
        painter->save();
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size each
        // way. For a cell of 100 by 20, r is 99 by 19 and the frame fills the cell exactly.
        const QRect r = option.rect.adjusted(0, 0, -1, -1);
        // A text longer than its cell stays inside it.
        painter->setClipRect(option.rect);
        painter->fillRect(r, option.palette.base());
        painter->setPen(option.palette.text().color());
        painter->drawRect(r);
        const QString text = QString::fromStdString(grid_.EditText());
        const QRect textRect = r.adjusted(3, 0, -2, 0);
        if (grid_.EditSelected()) {
            const QRect marked(textRect.left(), r.top() + 2, option.fontMetrics.horizontalAdvance(text),
                               r.height() - 3);
            painter->fillRect(marked, option.palette.highlight());
            painter->setPen(option.palette.highlightedText().color());
        }
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
        // The selected text may have left the highlight's pen in place; the caret is drawn in the
        // normal text colour.
        painter->setPen(option.palette.text().color());
        // One pixel past the text's end: a text 40 pixels wide in a cell starting at 0 begins at 3
        // and has its caret at 44.
        const int caret = textRect.left() + option.fontMetrics.horizontalAdvance(text) + 1;
        painter->drawLine(caret, r.top() + 3, caret, r.bottom() - 3);
        painter->restore();
    }

private:
    TDBGrid& grid_;
    GridModel& model_;
};

class DBGridPeer;

// Hands the viewport's events to the peer. Its eventFilter() is defined after DBGridPeer, because
// the call needs that class complete.
class ViewportFilter : public QObject {
public:
    explicit ViewportFilter(DBGridPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBGridPeer& peer_;
};

class DBGridPeer : public QtPeer {
    /// The header's margins and its section line on both sides of a title.
    static constexpr int kTitlePadding = 12;

public:
    // The wheel scrolls the view's own content.
    WheelUse Wheel() const override { return WheelUse::Own; }
    explicit DBGridPeer(TDBGrid& grid)
        : QtPeer(grid, new QTableView(ParentWidget(grid))), grid_(grid), model_(grid),
          delegate_(grid, model_), filter_(*this) {
        auto* w = View();
        // This also creates the view's selection model, which PushSelection() uses, so it must
        // come before any push.
        w->setModel(&model_);
        w->setItemDelegate(&delegate_);
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Stops the user's input from selecting through Qt; PushSelection() still sets the
        // highlight through the selection model directly.
        w->setSelectionMode(QAbstractItemView::NoSelection);
        w->setWordWrap(false);
        w->setTextElideMode(Qt::ElideRight);
        QHeaderView* rows = w->verticalHeader();
        rows->setSectionResizeMode(QHeaderView::Fixed);
        // Lifts the style's own minimum, which could otherwise make rows taller than
        // DefaultRowHeight().
        rows->setMinimumSectionSize(1);
        rows->setDefaultSectionSize(grid.DefaultRowHeight());
        rows->setFixedWidth(14);
        QHeaderView* titles = w->horizontalHeader();
        titles->setSectionsClickable(true);
        titles->setHighlightSections(false);
        titles->setMinimumSectionSize(1);
        titles->setFixedHeight(grid.DefaultRowHeight() + 2);
        QObject::connect(titles, &QHeaderView::sectionClicked, [this](int section) {
            // The range check keeps ColumnOf() from throwing.
            if (InUpdate() || section < 0 || section >= model_.columnCount({})) return;
            grid_.UserClickTitle(model_.ColumnOf(section));
        });
        QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged,
                         [this](int value) { grid_.UserScroll(value); });
        // An item view receives its mouse events on the viewport, so a filter on the view itself
        // would miss the clicks.
        w->viewport()->installEventFilter(&filter_);
        PushAll();
    }
    // The model and filter are members and are destroyed before the QtPeer base, while the view
    // only points at them. They are detached here so that a view still alive cannot call into
    // them.
    ~DBGridPeer() override {
        if (Widget()) {
            View()->viewport()->removeEventFilter(&filter_);
            View()->setModel(nullptr);
        }
    }

    // Ctrl+A selects the rows: the control's selection, not Qt's.
    bool TakesCtrlKey(int qtKey) const override { return qtKey == Qt::Key_A; }

    // With dgTabs, Tab and Backtab are answered here without asking the base class; without it
    // they follow the base's rule like other keys.
    bool RoutesKey(int qtKey, bool hasText) const override {
        if ((qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) && grid_.HasOption(dgTabs)) return true;
        return QtPeer::RoutesKey(qtKey, hasText);
    }

    // Returning true ends the event here, false lets the view handle it. Presses, double clicks,
    // moves and releases are kept from the view, so it starts no selection or drag of its own;
    // painting, wheel and the rest pass through.
    bool ViewportEvent(QEvent* event) {
        if (InUpdate()) return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) return true;
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The focus moves before the control hears of the click, and also for a click on the empty
        // area beside the cells.
        if (!View()->hasFocus()) View()->setFocus(Qt::MouseFocusReason);
        const QModelIndex index = View()->indexAt(mouse->position().toPoint());
        if (!index.isValid()) return true;
        const int col = model_.ColumnOf(index.column());
        if (mouse->button() == Qt::RightButton) {
            // The second press of a quick right double click arrives as a double click and is
            // swallowed, so the control gets one context click. The position passed on is in
            // screen coordinates.
            if (type == QEvent::MouseButtonPress) {
                const QPoint at = mouse->globalPosition().toPoint();
                grid_.UserContextClick(col, index.row(), at.x(), at.y());
            }
            return true;
        }
        if (mouse->button() != Qt::LeftButton) return true;
        // Qt sends a press before the double click, so the control gets UserClickCell() first and
        // then UserDblClickCell() for the same cell.
        if (type == QEvent::MouseButtonPress)
            grid_.UserClickCell(col, index.row(), ShiftStateOf(mouse->modifiers().toInt()));
        else
            grid_.UserDblClickCell(col, index.row(), ShiftStateOf(mouse->modifiers().toInt()));
        return true;
    }

protected:
    // The order within a case matters: the model goes first, since its reset clears the selection
    // and decides which view columns exist, then the widths, then the selection.
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Items:
            model_.RowsChanged();
            PushSelection();
            break;
        case Prop::Layout:
        case Prop::Style:
            model_.Reset();
            PushLayout();
            PushSelection();
            break;
        case Prop::ItemIndex:
            PushSelection();
            break;
        case Prop::State:
            // A repaint is enough, as the delegate reads the editor's text and state from the
            // control whenever it paints.
            View()->viewport()->update();
            break;
        default:
            break;
        }
    }

private:
    QTableView* View() const { return static_cast<QTableView*>(Widget()); }

    void PushLayout() {
        auto* w = View();
        // A column is never narrower than its title: the title names what the cells hold.
        const QFontMetrics titleFont = w->horizontalHeader()->fontMetrics();
        for (int v = 0; v < model_.columnCount({}); ++v) {
            const TColumn* column = grid_.Columns(model_.ColumnOf(v));
            // A title 60 pixels wide needs 72 with the padding: a column of Width 50 is shown at
            // 72, one of Width 100 stays at 100.
            const int titleWidth = titleFont.horizontalAdvance(QString::fromStdString(column->Title)) + kTitlePadding;
            w->setColumnWidth(v, std::max(column->Width, titleWidth));
        }
        w->horizontalHeader()->setVisible(grid_.HasOption(dgTitles));
        w->verticalHeader()->setVisible(grid_.HasOption(dgIndicator));
        // Qt has a single switch for the lines in both directions, so either option shows both.
        w->setShowGrid(grid_.HasOption(dgColLines) || grid_.HasOption(dgRowLines));
        w->setSelectionBehavior(grid_.HasOption(dgRowSelect) ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
    }

    // Copies the control's current cell and selection into the view, never the other way round.
    void PushSelection() {
        auto* w = View();
        QItemSelectionModel* selection = w->selectionModel();
        const int row = grid_.Row();
        const int column = model_.ViewColumnOf(grid_.Col());
        // Comes before the early return, so the triangle is also redrawn when there is no current
        // cell to show.
        model_.IndicatorMoved();
        // The column is -1 when the control's current column is hidden. Forgetting shownRow_ makes
        // the next valid cell scroll into view, even if it is the same one as before.
        if (row < 0 || column < 0) {
            selection->clearSelection();
            shownRow_ = -1;
            return;
        }
        const QModelIndex current = model_.index(row, column);
        QItemSelection selected;
        const int lastColumn = model_.columnCount({}) - 1;
        auto addRow = [&](int r) { selected.select(model_.index(r, 0), model_.index(r, lastColumn)); };
        // dgMultiSelect takes precedence over dgRowSelect; with no rows chosen, nothing is
        // highlighted.
        if (grid_.HasOption(dgMultiSelect)) {
            // Only the chosen rows look chosen; the current one has its indicator.
            for (int r : grid_.SelectedRows())
                addRow(r);
        } else if (grid_.HasOption(dgRowSelect)) {
            addRow(row);
        } else {
            selected.select(current, current);
        }
        // NoUpdate moves the current cell without touching the selection, which the next call then
        // replaces as a whole.
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        selection->select(selected, QItemSelectionModel::ClearAndSelect);
        // Only a move of the current cell scrolls; the user's own scrolling stays.
        if (row != shownRow_ || column != shownColumn_) w->scrollTo(current);
        shownRow_ = row;
        shownColumn_ = column;
    }

    TDBGrid& grid_;
    // Declared after grid_ and before delegate_: members are built in this order, the model reads
    // the grid in its constructor and the delegate is given the model.
    GridModel model_;
    EditorDelegate delegate_;
    ViewportFilter filter_;
    // The cell last pushed to the view, kept to tell a move of the current cell from a mere
    // refresh; -1 means none.
    int shownRow_ = -1;
    int shownColumn_ = -1;
};

bool ViewportFilter::eventFilter(QObject*, QEvent* event) {
    return peer_.ViewportEvent(event);
}

} // namespace dbgrid

// Returns null for a control that is not a TDBGrid.
std::unique_ptr<TControlPeer> MakeDBGridPeer(TControl& control) {
    auto* grid = dynamic_cast<TDBGrid*>(&control);
    if (!grid) return nullptr;
    return std::make_unique<dbgrid::DBGridPeer>(*grid);
}

} // namespace vclqt
