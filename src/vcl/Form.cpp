/*
 * Takes forms from creation through showing, activation, focus and modal runs to closing and
 * deletion. The Screen object holds the shared lists of forms and modal runs and the active form.
 * Each modal run raises a block count on the other forms and has to lower it again, whether the
 * run ends normally or its form is deleted. Handlers can re-enter most of these steps, so state is
 * usually set before they are called.
 */
#include "vcl/Form.h"

#include "rtl/EventLoop.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Widgetset.h"

#include <algorithm>

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 640, 480);
    // The base setter is named outright to pass by the form's own show and hide steps.
    TControl::SetVisible(false);
    Screen->forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
    // Points at a local of the running ShowModal, which then returns without touching this form.
    if (deletedFlag_) *deletedFlag_ = true;
    auto& forms = Screen->forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    auto& modal = Screen->modal_;
    // ShowModal skips its own unblocking once the form is deleted, so the counts are lowered here.
    // A form created during the run was not raised and may stand at 0.
    if (std::find(modal.begin(), modal.end(), this) != modal.end()) {
        modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
        for (TCustomForm* f : forms)
            if (f->blockedByModal_ > 0) --f->blockedByModal_;
    }
    if (Screen->active_ == this) Screen->active_ = nullptr;
    if (Application->MainForm == this) Application->MainForm = nullptr;
    // The controls go while the form is still whole (they tell it they leave).
    DestroyPeers();
    // Ends only because each deleted control leaves the list.
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
    DestroyComponents();
}

TCustomForm::TNonClient TCustomForm::NonClient() const {
    switch (BorderStyle) {
    case TFormBorderStyle::bsNone:
        return {0, 0};
    case TFormBorderStyle::bsSizeable:
        return {4, 19};
    case TFormBorderStyle::bsToolWindow:
        return {3, 16};
    default:
        return {3, 19};
    }
}

int TCustomForm::ClientWidth() const {
    return std::max(0, Width() - 2 * NonClient().border);
}

int TCustomForm::ClientHeight() const {
    const TNonClient nc = NonClient();
    return std::max(0, Height() - nc.caption - 2 * nc.border - (Menu ? kMenuBarHeight : 0));
}

// The inverse of ClientWidth and ClientHeight: a sizeable form with a 300 x 200 client area
// becomes 308 wide (300 + 2 * 4) and 227 high (200 + 19 + 2 * 4), or 246 with a menu.
void TCustomForm::SetClientSize(int width, int height) {
    const TNonClient nc = NonClient();
    SetBounds(Left(), Top(), width + 2 * nc.border,
              height + nc.caption + 2 * nc.border + (Menu ? kMenuBarHeight : 0));
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

// May be called again: the form's own peer is made once, while the children are asked each time.
void TCustomForm::CreatePeers() {
    if (!Peer()) TControl::CreatePeers();
    if (!Peer()) return;
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->CreatePeers();
    if (Peer()) Peer()->ChildrenCreated();
}

void TCustomForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    if (visible) {
        CreatePeers();
        // OnShow finds the peers made but Visible() still false; activation comes last.
        if (OnShow) OnShow(this);
        TControl::SetVisible(true);
        UserActivate();
        return;
    }
    if (OnHide) OnHide(this);
    TControl::SetVisible(false);
    if (Screen->active_ == this) {
        Screen->active_ = nullptr;
        if (OnDeactivate) OnDeactivate(this);
    }
}

void TCustomForm::UserActivate() {
    if (Screen->active_ == this) return;
    TCustomForm* previous = Screen->active_;
    // Switched before the handlers, so that a nested UserActivate of this form returns at once.
    Screen->active_ = this;
    if (previous && previous->OnDeactivate) previous->OnDeactivate(previous);
    if (OnActivate) OnActivate(this);
}

void TCustomForm::SetStyleIndex(int index) {
    if (index == styleIndex_) return;
    styleIndex_ = index;
    Changed(Prop::Style);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    if (modal_ && result != mrNone) rtl::EventLoop::Get().Post([] {}); // the modal loop looks again
}

bool TCustomForm::CloseModal() {
    // Starting from caNone lets a refusal by OnCloseQuery and one by OnClose take the same path.
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) {
        action = TCloseAction::caHide;
        if (OnClose) OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        // With the result left set, the modal loop would stop again at once instead of going on.
        modalResult_ = mrNone;
        return false;
    }
    if (action == TCloseAction::caFree) Release();
    return true;
}

TModalResult TCustomForm::ShowModal() {
    if (modal_ || Visible()) return mrNone; // the platform refuses a visible form too
    modalResult_ = mrNone;
    closeDecided_ = false;
    // The focus goes back where it was when the run ends.
    TCustomForm* previous = Screen->active_;
    for (TCustomForm* f : Screen->forms_) {
        if (f == this) continue;
        // A count rather than a flag, for nested runs: a form under two of them stands at 2 and is
        // free only when both have ended.
        ++f->blockedByModal_;
        f->Changed(Prop::Enabled);
    }
    Screen->modal_.push_back(this);
    modal_ = true;
    bool deleted = false;
    deletedFlag_ = &deleted;
    Show();
    Changed(Prop::Modal);
    if (Application->OnModalBegin) Application->OnModalBegin(*this);
    // The loop only watches; OnCloseQuery and OnClose run between its rounds, so that a
    // backend may look at the condition at any time (Qt's loop looks before it sleeps).
    for (;;) {
        // `deleted` is tested first, because modalResult_ may not be read once the form is gone.
        rtl::EventLoop::Get().RunModal(
            [&] { return deleted || Application->Terminated() || modalResult_ != mrNone; });
        if (deleted) return mrCancel;
        if (Application->Terminated() && modalResult_ == mrNone) modalResult_ = mrCancel;
        // An ending program ends the run even where OnClose refuses.
        if (closeDecided_ || CloseModal() || Application->Terminated()) break;
    }
    deletedFlag_ = nullptr;
    auto& modal = Screen->modal_;
    modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    for (TCustomForm* f : Screen->forms_) {
        if (f == this || f->blockedByModal_ == 0) continue;
        --f->blockedByModal_;
        f->Changed(Prop::Enabled);
    }
    // Cleared before Hide, so that whatever hiding sets off finds the run over and the other
    // forms' counts lowered.
    modal_ = false;
    Hide();
    Changed(Prop::Modal);
    // HasForm has to come before any use of the pointer, as that form may have been deleted during
    // the run.
    if (previous && previous != this && Screen->HasForm(previous) && previous->Visible())
        previous->Activate();
    return modalResult_;
}

void TCustomForm::Close() {
    if (modal_) {
        // The modal loop runs OnCloseQuery and OnClose when it sees the result.
        if (modalResult_ == mrNone) SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    // What happens if OnClose leaves the action alone: the main form hides and ends the program,
    // any other form just hides.
    TCloseAction action = (Application->MainForm == this) ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    switch (action) {
    case TCloseAction::caNone:
        return;
    case TCloseAction::caHide:
        Hide();
        break;
    case TCloseAction::caMinimize:
        break;
    case TCloseAction::caFree:
        if (Application->MainForm == this) {
            Hide();
            Application->Terminate();
        } else {
            Release();
        }
        break;
    }
}

bool TCustomForm::UserClose() {
    if (BlockedByModal()) return false;
    if (modal_) {
        // Decided now, so that the window knows at once whether it may go.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        if (!CloseModal()) return false;
        closeDecided_ = true;
        rtl::EventLoop::Get().Post([] {}); // lets the modal loop see the result
        return true;
    }
    Close();
    // Still visible means refused; caMinimize counts as that too, since it leaves the form
    // showing.
    return !Visible();
}

void TCustomForm::Activate() {
    UserActivate();
    Changed(Prop::Focus);
}

void TCustomForm::Release() {
    Hide();
    TCustomForm* self = this;
    // Only this form's handle proves it still lives when the posted deletion runs.
    const HWND handle = Handle();
    rtl::EventLoop::Get().Post([self, handle] {
        // After two calls of Release the first posted task deletes the form, and the second finds
        // the handle dead and leaves `self` alone.
        if (rtl::IsWindow(handle)) delete self;
    });
}

void TCustomForm::UserHelp() {
    if (!OnHelp) return;
    std::intptr_t context = HelpContext;
    // A context of 0 means none: with 100 on the form, a focused control with 25 gives 25 and one
    // with 0 gives 100.
    if (active_ && active_->HelpContext) context = active_->HelpContext;
    bool callHelp = true;
    OnHelp(1, context, callHelp);
}

// Walks up from the focused control, because removing a panel also takes away the control focused
// inside it. The parent links must still stand when this is called.
void TCustomForm::ControlRemoved(TControl* control) {
    for (TWinControl* c = active_; c; c = c->Parent()) {
        if (c == control) {
            active_ = nullptr;
            return;
        }
    }
}

// A call made during OnExit only changes pendingFocus_, and the outer call then acts on it. Moving
// from A to B, an OnExit that focuses A again keeps A active without DoEnter; one that focuses C
// sends the focus there, and B is not entered.
void TCustomForm::FocusControl(TWinControl* control) {
    if (inFocusChange_) {
        pendingFocus_ = control; // OnExit moved the focus elsewhere (or kept it)
        return;
    }
    if (control == active_) return;
    TWinControl* old = active_;
    inFocusChange_ = true;
    pendingFocus_ = control;
    if (old) old->DoExit();
    TWinControl* target = pendingFocus_;
    // Lowered before DoEnter, so that a focus move made while entering is a full change of its
    // own.
    inFocusChange_ = false;
    active_ = target;
    Changed(Prop::Focus);
    if (target && target != old) target->DoEnter();
}

namespace {
// Searches depth first in control order and takes the first match. A hidden or disabled container
// rules out all the buttons inside it.
TButton* FindDialogButton(TWinControl& parent, WORD key) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (auto* b = dynamic_cast<TButton*>(c);
            b && ((key == VK_RETURN && b->Default) || (key == VK_ESCAPE && b->Cancel)))
            return b;
        if (c->IsWinControl())
            if (TButton* found = FindDialogButton(*static_cast<TWinControl*>(c), key)) return found;
    }
    return nullptr;
}
} // namespace

void TCustomForm::DialogKey(WORD key) {
    if (TButton* button = FindDialogButton(*this, key)) {
        button->Click();
        return;
    }
    // A dialog without a cancel button still goes with Escape, as dialogs do.
    if (key == VK_ESCAPE && modal_) Close();
}

TModalBlock::TModalBlock() {
    for (TCustomForm* f : Screen->forms_) {
        ++f->blockedByModal_;
        // Remembered so that only forms raised here are lowered again; one created while the block
        // lives is not in the list.
        blocked_.push_back(f);
        f->Changed(Prop::Enabled);
    }
}

TModalBlock::~TModalBlock() {
    for (TCustomForm* f : blocked_) {
        if (!Screen->HasForm(f) || f->blockedByModal_ == 0) continue; // deleted meanwhile
        --f->blockedByModal_;
        f->Changed(Prop::Enabled);
    }
}

void TCustomForm::ScrollToOrigin() {
    if (Widgetset* ws = CurrentWidgetset()) ws->ScrollToOrigin(*this);
}

int TCustomForm::TitleBarWidth() const {
    const Widgetset* ws = CurrentWidgetset();
    const int own = ws != nullptr ? ws->TitleBarWidth(Caption()) : 0;
    // A caption needing 120 on a form with a border of 3 gives 126; a 0 stays 0, without the
    // borders added.
    return own > 0 ? own + 2 * NonClient().border : 0;
}
