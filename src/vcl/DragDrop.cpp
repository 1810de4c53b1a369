/*
 * Runs a drag through one session record that all controls in this file share. BeginDrag fills it,
 * UserDragOver moves it from target to target, and EndDrag hands it to Finish, which empties it.
 * Handlers run between these steps and may end the drag or destroy a control, so the session is
 * compared again after they return.
 */
#include "vcl/DragDrop.h"

namespace {
// A null source means no drag; assigning {} is how a drag is dropped.
struct Session {
    TDragDropControl* source = nullptr;
    TObject* dragObject = nullptr; // what the targets get as Source
    bool started = false;
    TDragDropControl* target = nullptr;
    bool accepted = false;
    int x = 0;
    int y = 0;
};
Session session;

// Null, a control without the mix-in and one that takes no input all count as no target.
TDragDropControl* AsTarget(TControl* control) {
    auto* target = dynamic_cast<TDragDropControl*>(control);
    return target && control->AcceptsInput() ? target : nullptr;
}
} // namespace

TDragDropControl::~TDragDropControl() {
    if (session.source == this) session = {};
    // The source keeps dragging, now over nothing.
    if (session.target == this) {
        session.target = nullptr;
        session.accepted = false;
    }
}

bool TDragDropControl::Dragging() const {
    return session.source == this;
}

bool TDragDropControl::DragAccepted() const {
    return session.source == this && session.accepted;
}

bool TDragDropControl::AskDragOver(TObject* source, int x, int y, TDragState state) {
    if (!OnDragOver) return false;
    bool accept = true;
    OnDragOver(&self_, source, x, y, state, accept);
    return accept;
}

void TDragDropControl::BeginDrag(bool immediate) {
    if (session.source == this) return;
    if (session.source) session.source->EndDrag(false);
    session = {};
    session.source = this;
    session.dragObject = &self_;
    if (immediate) Start();
}

void TDragDropControl::Start() {
    // Set before the handler, so that a drag ended inside OnStartDrag still reaches OnEndDrag.
    session.started = true;
    TObject* dragObject = nullptr;
    if (OnStartDrag) OnStartDrag(&self_, dragObject);
    if (session.source == this && dragObject) session.dragObject = dragObject;
}

void TDragDropControl::UserDragOver(TControl* target, int x, int y) {
    if (session.source != this) {
        if (DragMode != TDragMode::dmAutomatic || !self_.AcceptsInput()) return;
        BeginDrag(true);
    } else if (!session.started) {
        Start();
    }
    if (session.source != this) return; // a handler ended the drag
    TDragDropControl* over = AsTarget(target);
    if (over != session.target) {
        if (TDragDropControl* old = session.target) {
            // Going from A to B, A is detached first and then asked at the last point stored for
            // it, since x and y are already in B's coordinates.
            session.target = nullptr;
            session.accepted = false;
            old->AskDragOver(session.dragObject, session.x, session.y, TDragState::dsDragLeave);
            if (session.source != this) return;
        }
        session.target = over;
        session.x = x;
        session.y = y;
        if (over) over->AskDragOver(session.dragObject, x, y, TDragState::dsDragEnter);
        if (session.source != this) return;
    }
    session.x = x;
    session.y = y;
    session.accepted = false;
    if (TDragDropControl* now = session.target) {
        const bool accepted = now->AskDragOver(session.dragObject, x, y, TDragState::dsDragMove);
        // An answer counts only if its handler left both the drag and the target in place.
        if (session.source == this && session.target == now) session.accepted = accepted;
    }
}

void TDragDropControl::Finish(bool drop) {
    // Works on a copy: handlers find no drag running, so a nested EndDrag does nothing and a new
    // BeginDrag is not wiped afterwards.
    const Session ended = session;
    session = {};
    if (!ended.started) return; // it never began: a click, not a drag
    bool accepted = false;
    if (ended.target) {
        // Asked on a cancel too, so that the target always hears the leave; only then does `drop`
        // decide.
        accepted = ended.target->AskDragOver(ended.dragObject, ended.x, ended.y, TDragState::dsDragLeave);
        accepted = accepted && drop;
    }
    if (accepted && ended.target->OnDragDrop)
        ended.target->OnDragDrop(&ended.target->self_, ended.dragObject, ended.x, ended.y);
    TObject* endTarget = accepted ? &ended.target->self_ : nullptr;
    // A drop taken at 12, 7 reports the target with 12, 7; a refused or cancelled one reports
    // nullptr with 0, 0.
    if (OnEndDrag) OnEndDrag(&self_, endTarget, accepted ? ended.x : 0, accepted ? ended.y : 0);
}

void TDragDropControl::EndDrag(bool drop) {
    if (session.source != this) return;
    Finish(drop);
}

void TDragDropControl::UserDrop() {
    EndDrag(true);
}

void TDragDropControl::UserCancelDrag() {
    EndDrag(false);
}

void TDragDropControl::UserDragTo(TControl& target, int x, int y) {
    UserDragOver(&target, x, y);
    if (session.source == this) UserDrop();
}
