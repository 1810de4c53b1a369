#pragma once
// Dragging between controls as the platform runs it. A source starts the drag (from code with
// BeginDrag, or by the mouse when its DragMode is automatic); each control the pointer passes
// is asked through OnDragOver whether it accepts (a control without the handler never does);
// on release the target under the pointer is asked once more (dsDragLeave) and, accepting,
// gets OnDragDrop; the source hears in OnEndDrag how it ended (Target nullptr when nobody
// took it). One drag runs at a time.
//
// List boxes and tree views mix this in next to TWinControl. The X and Y the handlers get are
// in the client coordinates of the control the event is for.
#include "vcl/Control.h"

#include <functional>

enum class TDragMode { dmManual, dmAutomatic };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

/// A handler may set DragObject; OnDragOver and OnDragDrop then get it as Source in place of
/// the source control (the handler keeps it and deletes it in OnEndDrag).
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
/// Accept comes in true; a handler clears it to refuse.
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

class TDragDropControl {
public:
    explicit TDragDropControl(TControl& self) : self_(self) {}
    /// A drag this control takes part in ends quietly.
    virtual ~TDragDropControl();
    TDragDropControl(const TDragDropControl&) = delete;
    TDragDropControl& operator=(const TDragDropControl&) = delete;

    TDragMode DragMode = TDragMode::dmManual;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    /// Makes this control the source of a drag (ending any other drag first). Immediate runs
    /// OnStartDrag now; otherwise the drag starts when the pointer moves, and a release
    /// before that was only a click.
    void BeginDrag(bool immediate = true);
    /// Drops on the target under the pointer (`drop`) or cancels.
    void EndDrag(bool drop);
    /// Whether this control is the source of the running (or waiting) drag.
    bool Dragging() const;
    /// Whether the target under the pointer accepted the last move (the drag cursor shows it).
    bool DragAccepted() const;

    // User entry points, called on the source. They do nothing while no drag of this control
    // runs, except that a move starts one when DragMode is automatic.
    /// The pointer moved, dragging, over `target` (nullptr: over no control) to X, Y in the
    /// target's client coordinates. Leaving a target asks it with dsDragLeave; entering one
    /// asks with dsDragEnter and then dsDragMove, whose answer counts.
    void UserDragOver(TControl* target, int x, int y);
    /// The button went up: drop where the pointer is.
    void UserDrop();
    /// Escape: the target under the pointer is left and nobody gets the drop.
    void UserCancelDrag();
    /// A whole drag by the user: starts it (automatic mode) or goes on with it, moves over
    /// the target and drops there.
    void UserDragTo(TControl& target, int x, int y);

    TControl& DragControl() const { return self_; }

private:
    /// OnDragOver's answer; false without a handler.
    bool AskDragOver(TObject* source, int x, int y, TDragState state);
    void Start();
    void Finish(bool drop);
    TControl& self_;
};
