// Scroll boxes as QScrollArea whose viewport holds the children. The control scrolls by
// moving its children, as the platform does, so the viewport has no scrolled widget: the
// scroll bars only show the control's ranges and positions and report the user's moves. The
// wheel over the box or its children goes to the control (QtPeer::RouteWheel).
#include "vcl/ScrollBox.h"
#include "vcl/qt/QtPeer.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace vclqt {

namespace {
class ScrollBoxPeer;

/// The children's extent sets the ranges: their moves and resizes refresh the bars.
class ChildWatcher : public QObject {
public:
    explicit ChildWatcher(ScrollBoxPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScrollBoxPeer& peer_;
};

class ScrollBoxPeer : public QtPeer {
public:
    explicit ScrollBoxPeer(TScrollBox& box) : QtPeer(box, new QScrollArea(ParentWidget(box))), box_(box) {
        QScrollArea* area = Area();
        area->setWidgetResizable(false);
        watcher_ = std::make_unique<ChildWatcher>(*this);
        area->viewport()->installEventFilter(watcher_.get());
        QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
            if (InUpdate()) return;
            box_.UserScroll(TScrollBarKind::sbHorizontal, value);
            Changed(Prop::State);
        });
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
            if (InUpdate()) return;
            box_.UserScroll(TScrollBarKind::sbVertical, value);
            Changed(Prop::State);
        });
        PushAll();
    }
    ~ScrollBoxPeer() override {
        if (Widget()) Area()->viewport()->removeEventFilter(watcher_.get());
    }

    QWidget* ChildContainer() const override { return Area()->viewport(); }

    void SyncBars() {
        if (!Widget()) return;
        UpdateGuard guard(*this);
        Sync(Area()->horizontalScrollBar(), box_.HorzScrollBar(), true);
        Sync(Area()->verticalScrollBar(), box_.VertScrollBar(), false);
    }

protected:
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Style:
            if (box_.BorderStyle() == TBorderStyle::bsNone)
                Area()->setFrameStyle(QFrame::NoFrame);
            else
                Area()->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            SyncBars();
            break;
        case Prop::State:
        case Prop::Bounds:
        case Prop::Layout:
            SyncBars();
            break;
        default:
            break;
        }
    }

private:
    QScrollArea* Area() const { return static_cast<QScrollArea*>(Widget()); }
    void Sync(QScrollBar* qbar, const TControlScrollBar& bar, bool horizontal) {
        const Qt::ScrollBarPolicy policy =
            bar.IsScrollBarVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (horizontal)
            Area()->setHorizontalScrollBarPolicy(policy);
        else
            Area()->setVerticalScrollBarPolicy(policy);
        qbar->setRange(0, bar.MaxPosition());
        qbar->setPageStep(std::max(bar.ClientExtent(), 1));
        qbar->setSingleStep(std::max(bar.Increment, 1));
        qbar->setValue(bar.Position());
    }
    TScrollBox& box_;
    std::unique_ptr<ChildWatcher> watcher_;
};

bool ChildWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
        break;
    case QEvent::ChildRemoved:
        if (QObject* child = static_cast<QChildEvent*>(event)->child()) child->removeEventFilter(this);
        peer_.SyncBars();
        break;
    case QEvent::Wheel:
        // Over the box's own background: the box, or one around it, takes the turn; the
        // children's wheel comes through their own peers.
        if (watched == peer_.ChildContainer()) return peer_.RouteWheel(*static_cast<QWheelEvent*>(event));
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != peer_.ChildContainer()) peer_.SyncBars();
        break;
    default:
        break;
    }
    return false;
}
} // namespace

std::unique_ptr<TControlPeer> MakeScrollBoxPeer(TControl& control) {
    auto* box = dynamic_cast<TScrollBox*>(&control);
    if (!box) return nullptr;
    return std::make_unique<ScrollBoxPeer>(*box);
}

} // namespace vclqt
