// Tree views as QTreeWidget. The control holds the nodes, the selection and which nodes are
// open; the widget's items are brought in step with the nodes after each change (a pass that
// keeps the items that still stand for the same node). Clicks on a row go to the control;
// the open/close buttons are Qt's, and what the control refuses is put back.
#include "vcl/TreeView.h"
#include "vcl/qt/QtDragDrop.h"
#include "vcl/qt/QtPeer.h"

#include <QBrush>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <unordered_map>

namespace vclqt {

namespace {
class TreeViewPeer;

class ViewportFilter : public QObject {
public:
    explicit ViewportFilter(TreeViewPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TreeViewPeer& peer_;
};

TTreeNode* NodeOf(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    return reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>());
}

class TreeViewPeer : public QtPeer {
public:
    // The wheel scrolls the view's own content.
    WheelUse Wheel() const override { return WheelUse::Own; }
    explicit TreeViewPeer(TTreeView& view)
        : QtPeer(view, new QTreeWidget(ParentWidget(view))), view_(view), drag_(view), filter_(*this) {
        auto* w = Tree();
        w->setColumnCount(1);
        w->setHeaderHidden(true);
        w->setUniformRowHeights(true);
        w->setExpandsOnDoubleClick(false);
        w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        w->viewport()->installEventFilter(&filter_);
        QObject::connect(w, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) {
            if (InUpdate()) return;
            view_.UserExpand(Known(NodeOf(item)));
            Changed(Prop::Items);
        });
        QObject::connect(w, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) {
            if (InUpdate()) return;
            view_.UserCollapse(Known(NodeOf(item)));
            Changed(Prop::Items);
        });
        QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
            if (!InUpdate()) view_.UserScroll(value);
        });
        PushAll();
    }
    ~TreeViewPeer() override {
        if (Widget()) Tree()->viewport()->removeEventFilter(&filter_);
    }

    bool ViewportEvent(QEvent* event) {
        if (InUpdate()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint pos = mouse->position().toPoint();
            QTreeWidgetItem* item = Tree()->itemAt(pos);
            pressedOnNode_ = false;
            if (mouse->button() != Qt::LeftButton) return true;
            if (item && OnButton(item, pos)) return false; // Qt opens or closes; the signal reports it
            if (item) {
                pressedOnNode_ = true;
                view_.UserSelect(Known(NodeOf(item)));
                Changed(Prop::ItemIndex);
            }
            drag_.Press(mouse);
            return true;
        }
        case QEvent::MouseMove: {
            // With the button down the move is the drag's or nobody's: Qt would extend its own
            // selection otherwise.
            auto* mouse = static_cast<QMouseEvent*>(event);
            return drag_.Move(mouse) || (mouse->buttons() & Qt::LeftButton);
        }
        case QEvent::MouseButtonRelease: {
            if (drag_.Release(static_cast<QMouseEvent*>(event))) return true;
            if (!pressedOnNode_) return false;
            pressedOnNode_ = false;
            view_.UserClick();
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QTreeWidgetItem* item = Tree()->itemAt(mouse->position().toPoint());
            if (item && OnButton(item, mouse->position().toPoint())) return true;
            view_.UserDblClickNode(Known(NodeOf(item)));
            Changed(Prop::Items);
            return true;
        }
        default:
            return false;
        }
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Tree();
        switch (what) {
        case Prop::Items:
        case Prop::Image:
            itemOf_.clear();
            SyncChildren(w->invisibleRootItem(), view_.Items().GetFirstNode());
            PushSelection();
            break;
        case Prop::ItemIndex:
            PushSelection();
            break;
        case Prop::Style:
            w->setRootIsDecorated(view_.ShowRoot());
            w->setItemsExpandable(view_.ShowButtons());
            break;
        case Prop::Layout:
            itemOf_.clear();
            SyncChildren(w->invisibleRootItem(), view_.Items().GetFirstNode());
            if (QTreeWidgetItem* top = ItemFor(view_.TopItem()))
                w->scrollToItem(top, QAbstractItemView::PositionAtTop);
            break;
        default:
            break;
        }
    }

private:
    QTreeWidget* Tree() const { return static_cast<QTreeWidget*>(Widget()); }

    /// The node an item stands for, when it is still one of the view's (items may lag a
    /// change by one pass).
    TTreeNode* Known(TTreeNode* node) const { return itemOf_.count(node) ? node : nullptr; }
    QTreeWidgetItem* ItemFor(const TTreeNode* node) const {
        const auto it = itemOf_.find(node);
        return it == itemOf_.end() ? nullptr : it->second;
    }

    /// Whether a point on the item's row lies on its open/close button.
    bool OnButton(QTreeWidgetItem* item, const QPoint& pos) const {
        const QRect row = Tree()->visualItemRect(item);
        const bool hasButton =
            item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        return hasButton && pos.x() < row.left() && pos.x() >= row.left() - Tree()->indentation();
    }

    /// Whether the node is still one of the view's.
    bool Alive(const TTreeNode* node) const {
        if (node == nullptr) return false;
        const TTreeNodes& nodes = view_.Items();
        for (int i = 0; i < nodes.Count(); ++i)
            if (nodes.Item(i) == node) return true;
        return false;
    }

    QIcon IconOf(const TTreeNode* node) const {
        const int index = node == view_.Selected() ? node->SelectedIndex() : node->ImageIndex();
        return IconFor(view_.Images(), index);
    }

    void Fill(QTreeWidgetItem* item, TTreeNode* node) {
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
        const QString text = QString::fromStdString(node->Text());
        if (item->text(0) != text) item->setText(0, text);
        item->setIcon(0, IconOf(node));
        const TColor ink = view_.CanvasFontColor();
        if (ink == clDefault)
            item->setData(0, Qt::ForegroundRole, QVariant());
        else
            item->setForeground(0, QBrush(ToQColor(ink)));
        item->setSizeHint(0, QSize(0, view_.ItemHeight()));
        item->setChildIndicatorPolicy(node->HasChildren() ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        itemOf_[node] = item;
    }

    /// Brings the children of `parent` in step with the siblings from `first` on.
    void SyncChildren(QTreeWidgetItem* parent, TTreeNode* first) {
        int i = 0;
        for (TTreeNode* node = first; node; node = node->getNextSibling(), ++i) {
            QTreeWidgetItem* item = parent->child(i);
            if (!item || NodeOf(item) != node) {
                while (parent->childCount() > i)
                    delete parent->takeChild(i);
                item = new QTreeWidgetItem();
                parent->addChild(item);
            }
            Fill(item, node);
            SyncChildren(item, node->GetFirstChild());
            if (item->isExpanded() != node->Expanded()) item->setExpanded(node->Expanded());
        }
        while (parent->childCount() > i)
            delete parent->takeChild(parent->childCount() - 1);
    }

    void PushSelection() {
        auto* w = Tree();
        // The node shown selected may have gone with a rebuild whose items have not been
        // brought in step yet (the view was updating): its item is left as it is.
        if (Alive(shownSelected_))
            if (QTreeWidgetItem* old = ItemFor(shownSelected_)) old->setIcon(0, IconOf(shownSelected_));
        shownSelected_ = view_.Selected();
        QTreeWidgetItem* item = ItemFor(shownSelected_);
        if (!item) {
            w->clearSelection();
            w->setCurrentItem(nullptr);
            return;
        }
        item->setIcon(0, IconOf(shownSelected_));
        w->setCurrentItem(item);
        // Scrolling to a node Qt would open its parents for; the control says what is open.
        if (view_.Selected()->IsVisible()) w->scrollToItem(item);
    }

    TTreeView& view_;
    DragTracker drag_;
    ViewportFilter filter_;
    std::unordered_map<const TTreeNode*, QTreeWidgetItem*> itemOf_;
    const TTreeNode* shownSelected_ = nullptr;
    bool pressedOnNode_ = false;
};

bool ViewportFilter::eventFilter(QObject*, QEvent* event) {
    return peer_.ViewportEvent(event);
}
} // namespace

std::unique_ptr<TControlPeer> MakeTreeViewPeer(TControl& control) {
    auto* view = dynamic_cast<TTreeView*>(&control);
    if (!view) return nullptr;
    return std::make_unique<TreeViewPeer>(*view);
}

} // namespace vclqt
