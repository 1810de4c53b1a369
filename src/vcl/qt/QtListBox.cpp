// List boxes as QListWidget. The control decides every selection: clicks on the viewport go to
// the control (Qt's own selection never runs), and its selection comes back into the view.
#include "vcl/ListBox.h"
#include "vcl/qt/QtDragDrop.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include <string>
#include <vector>

namespace vclqt {

namespace {
class ListBoxPeer;

class ViewportFilter : public QObject {
public:
    explicit ViewportFilter(ListBoxPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListBoxPeer& peer_;
};

class ListBoxPeer : public QtPeer {
public:
    // The wheel scrolls the view's own content.
    WheelUse Wheel() const override { return WheelUse::Own; }
    explicit ListBoxPeer(TListBox& list)
        : QtPeer(list, new QListWidget(ParentWidget(list))), list_(list), drag_(list), filter_(*this) {
        auto* w = View();
        w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        w->viewport()->installEventFilter(&filter_);
        QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
            if (!InUpdate()) list_.UserScroll(value);
        });
        PushAll();
    }
    ~ListBoxPeer() override {
        if (Widget()) View()->viewport()->removeEventFilter(&filter_);
    }

    bool ViewportEvent(QEvent* event) {
        if (InUpdate()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                MouseDown(*mouse); // another button selects nothing
                return true;
            }
            const int index = View()->indexAt(mouse->position().toPoint()).row();
            const TShiftState shift = ShiftStateOf(mouse->modifiers().toInt());
            // A press on one of several selected entries may start dragging them all, so the
            // click's selection waits for the release.
            pending_ = -1;
            if (index >= 0 && list_.MultiSelect() && list_.Selected(index) && shift == 0 &&
                list_.DragMode == TDragMode::dmAutomatic)
                pending_ = index;
            else if (index >= 0)
                list_.UserSelect(index, shift);
            Changed(Prop::ItemIndex);
            drag_.Press(mouse);
            // The list's handlers read the selection the press made.
            MouseDown(*mouse);
            return true;
        }
        case QEvent::MouseMove: {
            // With the button down the move is the drag's or nobody's: Qt would extend its own
            // selection otherwise.
            auto* mouse = static_cast<QMouseEvent*>(event);
            return drag_.Move(mouse) || (mouse->buttons() & Qt::LeftButton);
        }
        case QEvent::MouseButtonRelease: {
            const int pending = pending_;
            pending_ = -1;
            if (drag_.Release(static_cast<QMouseEvent*>(event))) return true;
            if (pending >= 0) list_.UserSelect(pending, 0);
            Changed(Prop::ItemIndex);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            list_.UserDblClick();
            return true;
        default:
            return false;
        }
    }

protected:
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Items:
            PushItems();
            PushSelection();
            break;
        case Prop::ItemIndex:
            PushSelection();
            break;
        case Prop::Style:
            View()->setSelectionMode(!list_.MultiSelect()   ? QAbstractItemView::SingleSelection
                                     : list_.ExtendedSelect ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::MultiSelection);
            break;
        case Prop::Layout:
            PushHeights();
            if (QListWidgetItem* top = View()->item(list_.TopIndex()))
                View()->scrollToItem(top, QAbstractItemView::PositionAtTop);
            break;
        default:
            break;
        }
    }

private:
    QListWidget* View() const { return static_cast<QListWidget*>(Widget()); }

    void MouseDown(const QMouseEvent& mouse) {
        TMouseButton button{};
        if (!MouseButtonOf(mouse.button(), button)) return;
        const QPoint at = View()->viewport()->mapTo(View(), mouse.position().toPoint());
        list_.UserMouseDown(button, MouseShiftOf(mouse), at.x(), at.y());
    }

    void PushItems() {
        const std::vector<std::string> items = list_.Items().ToVector();
        if (items == shown_) return;
        auto* w = View();
        std::size_t same = 0; // entries at the start that stay as they are
        while (same < items.size() && same < shown_.size() && items[same] == shown_[same])
            ++same;
        while (static_cast<std::size_t>(w->count()) > same)
            delete w->takeItem(w->count() - 1);
        for (std::size_t i = same; i < items.size(); ++i)
            w->addItem(QString::fromStdString(items[i]));
        shown_ = items;
        PushHeights();
    }

    void PushHeights() {
        auto* w = View();
        const QFontMetrics metrics(w->font());
        for (int i = 0; i < w->count(); ++i) {
            QListWidgetItem* item = w->item(i);
            item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()) + 8, list_.ItemHeight()));
        }
    }

    void PushSelection() {
        auto* w = View();
        // Through the selection model: an item's own setSelected obeys the view's selection
        // mode, which may not have arrived yet.
        QItemSelection selection;
        for (int i = 0; i < w->count(); ++i)
            if (list_.Selected(i)) selection.select(w->model()->index(i, 0), w->model()->index(i, 0));
        w->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        if (list_.ItemIndex() >= 0) w->setCurrentRow(list_.ItemIndex(), QItemSelectionModel::NoUpdate);
    }

    TListBox& list_;
    DragTracker drag_;
    ViewportFilter filter_;
    std::vector<std::string> shown_;
    int pending_ = -1;
};

bool ViewportFilter::eventFilter(QObject*, QEvent* event) {
    return peer_.ViewportEvent(event);
}
} // namespace

std::unique_ptr<TControlPeer> MakeListBoxPeer(TControl& control) {
    auto* list = dynamic_cast<TListBox*>(&control);
    if (!list) return nullptr;
    return std::make_unique<ListBoxPeer>(*list);
}

} // namespace vclqt
