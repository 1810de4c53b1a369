#pragma once
// Private to the widgetset: the mouse side of dragging for the peers of controls that mix in
// TDragDropControl. The peer's viewport filter hands it the mouse events; it tells the control
// when a drag starts, which control the pointer is over and where, and when the button goes up.
// Qt's own drag (a nested loop and the clipboard formats) is not used: the drags stay within
// the program and their rules are the control's.
class QMouseEvent;
class QPoint;
class TControl;
class TDragDropControl;

namespace vclqt {

class DragTracker {
public:
    explicit DragTracker(TDragDropControl& control) : control_(control) {}
    ~DragTracker();
    DragTracker(const DragTracker&) = delete;
    DragTracker& operator=(const DragTracker&) = delete;

    // Each returns true when the event was the drag's and the view must not act on it.
    bool Press(const QMouseEvent* event);
    bool Move(const QMouseEvent* event);
    bool Release(const QMouseEvent* event);

private:
    void ShowCursor(bool accepted);
    void RestoreCursor();
    TDragDropControl& control_;
    bool pressed_ = false;
    bool moving_ = false; // the drag has reached the control
    bool cursorSet_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
};

/// The control whose widget lies under a global position, searched among the controls of the
/// form `near` sits on, and the position in that control's client coordinates.
TControl* ControlAt(const TControl& near, const QPoint& global, int& x, int& y);

} // namespace vclqt
