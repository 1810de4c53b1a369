/*
 * Follows a left-button drag from press to release and reports it to the control, with the widget
 * under the pointer translated back into a control and client coordinates. Press notes the
 * starting point, Move waits for the start distance and then reports each target, and Release ends
 * in a drop or a cancel. The override cursor is application-wide, so cursorSet_ keeps its setting
 * and restoring paired.
 */
#include "vcl/qt/QtDragDrop.h"

#include "vcl/DragDrop.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPeer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace vclqt {

namespace {
/// The deepest control under `start` whose widget holds `hit`.
TControl* DeepestHolding(TControl& start, const QWidget* hit) {
    QtPeer* peer = QtPeer::Of(start);
    if (!peer || !peer->Widget()) return nullptr;
    // A widget outside this control's own rules out its whole subtree, so the search follows only
    // branches that hold the hit.
    if (hit != peer->Widget() && !peer->Widget()->isAncestorOf(hit)) return nullptr;
    if (start.IsWinControl()) {
        auto& parent = static_cast<TWinControl&>(start);
        for (int i = parent.ControlCount() - 1; i >= 0; --i) // the topmost child first
            if (TControl* inner = DeepestHolding(*parent.Controls(i), hit)) return inner;
    }
    return &start;
}

// Needs a control with a peer, which DeepestHolding has checked for whatever it returns. A scroll
// area's coordinates are taken from its viewport, without frame and scroll bars.
QWidget* ClientWidget(const TControl& control) {
    QtPeer* peer = QtPeer::Of(control);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(peer->Widget())) return area->viewport();
    return peer->ChildContainer();
}
} // namespace

// On nullptr, x and y are left as the caller set them.
TControl* ControlAt(const TControl& near, const QPoint& global, int& x, int& y) {
    TControl* top = near.ParentForm();
    if (!top) {
        top = const_cast<TControl*>(&near);
        while (top->Parent())
            top = top->Parent();
    }
    const QWidget* hit = QApplication::widgetAt(global);
    if (!hit) return nullptr;
    TControl* found = DeepestHolding(*top, hit);
    if (!found) return nullptr;
    const QPoint local = ClientWidget(*found)->mapFromGlobal(global);
    x = local.x();
    y = local.y();
    return found;
}

DragTracker::~DragTracker() {
    RestoreCursor();
}

bool DragTracker::Press(const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    pressed_ = true;
    moving_ = false;
    pressX_ = event->position().toPoint().x();
    pressY_ = event->position().toPoint().y();
    return false;
}

bool DragTracker::Move(const QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return false;
    if (moving_ && !control_.Dragging()) return true; // ended meanwhile (Escape): wait for the release
    if (!moving_) {
        const bool mayStart = control_.Dragging() || control_.DragMode == TDragMode::dmAutomatic;
        const QPoint pos = event->position().toPoint();
        const int distance = std::abs(pos.x() - pressX_) + std::abs(pos.y() - pressY_);
        // Below the distance the move is still swallowed if a drag may start, so the view doesn't
        // act on it. With a start distance of 10, a press at (10, 10) moved to (14, 13) gives 4 +
        // 3 = 7 and waits.
        if (!mayStart || distance < QApplication::startDragDistance()) return mayStart;
    }
    int x = 0, y = 0;
    TControl* target = ControlAt(control_.DragControl(), event->globalPosition().toPoint(), x, y);
    moving_ = true;
    control_.UserDragOver(target, x, y);
    // Asked again because the control may have no drag running after the call.
    if (control_.Dragging())
        ShowCursor(control_.DragAccepted());
    else
        RestoreCursor();
    return true;
}

bool DragTracker::Release(const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return false;
    // The state and cursor are reset before the control is told, so code run by the drop finds the
    // tracker idle.
    pressed_ = false;
    const bool wasMoving = moving_;
    moving_ = false;
    RestoreCursor();
    if (!control_.Dragging()) return wasMoving;
    if (wasMoving)
        control_.UserDrop();
    else
        control_.UserCancelDrag(); // a drag waiting for the pointer to move was only a click
    return wasMoving;
}

void DragTracker::ShowCursor(bool accepted) {
    const QCursor cursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    // Qt stacks override cursors: a second set would need a second restore, so a later shape
    // replaces the top one.
    if (cursorSet_) {
        QApplication::changeOverrideCursor(cursor);
        return;
    }
    QApplication::setOverrideCursor(cursor);
    cursorSet_ = true;
}

void DragTracker::RestoreCursor() {
    if (!cursorSet_) return;
    QApplication::restoreOverrideCursor();
    cursorSet_ = false;
}

} // namespace vclqt
