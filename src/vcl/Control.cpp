/*
 * Implements the control tree and the paths that changes and input take through it. Setters store
 * a value, return early when nothing changed, and pass the change to the peer if there is one;
 * changes that affect layout also make the parent realign. Peers are made from parent to child and
 * destroyed from child to parent. User input is checked against the whole parent chain, then
 * offered to handlers before the control's own reaction. Parents delete their children, whoever
 * owns them.
 */
#include "vcl/Control.h"

#include "rtl/Cp1252.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

#include <algorithm>

namespace {
// While this is null, controls get no peers and text measures 0 wide.
Widgetset* attachedWidgetset = nullptr;
}

Widgetset* CurrentWidgetset() {
    return attachedWidgetset;
}
void SetWidgetset(Widgetset* widgetset) {
    attachedWidgetset = widgetset;
}
int ShownTextWidth(const TControl& control, const std::string& text) {
    return attachedWidgetset != nullptr ? attachedWidgetset->ShownTextWidth(control, text) : 0;
}

TPlacementHold::TPlacementHold() : widgetset_(attachedWidgetset) {
    if (widgetset_ != nullptr) widgetset_->HoldPlacement();
}

TPlacementHold::~TPlacementHold() {
    // The widgetset that held releases, whatever is attached now.
    if (widgetset_ != nullptr) widgetset_->ReleasePlacement();
}

// ---- TControl ---------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    // In a destructor this call reaches TControl's own version; a TWinControl has released its
    // children's peers by then.
    DestroyPeers();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (TCustomForm* form = parent_->ParentForm()) form->ControlRemoved(this);
        parent_ = nullptr;
    }
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    for (TWinControl* p = parent; p; p = p->Parent())
        if (p == this) return; // a control cannot sit inside itself
    // The peers are dropped while the old parent is still linked and made anew under the next one.
    DestroyPeers();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (TCustomForm* form = parent_->ParentForm()) form->ControlRemoved(this);
        // This control has already left children_, so its former siblings can take up the space.
        parent_->Realign();
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // If the parent has no peer yet, its own CreatePeers makes this one later.
        if (parent_->Peer()) CreatePeers();
        parent_->Realign();
    }
    DoResize();
}

void TControl::StoreBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // This return also ends the recursion between SetBounds and Realign: a child already in its
    // place triggers nothing further.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    StoreBounds(left, top, width, height);
    Changed(Prop::Bounds);
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
    DoResize();
}

void TControl::DoResize() {
    if (OnResize) OnResize(this);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // A control that was hidden when its parent got a peer may have none yet, so it is made before
    // the change is reported.
    if (visible_ && !peer_ && parent_ && parent_->Peer()) CreatePeers();
    Changed(Prop::Visible);
    // Realign skips hidden children, so hiding an aligned control frees its space and showing it
    // claims the space back.
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(Prop::Enabled);
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

bool TControl::EnabledInTree() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

bool TControl::AcceptsInput() const {
    if (const TCustomForm* form = ParentForm(); form && form->BlockedByModal()) return false;
    for (const TControl* c = this; c; c = c->parent_) {
        if (!c->enabled_) return false;
        // The top of the chain may be hidden: a button on a form not yet shown accepts input, but
        // one on a hidden panel of that form does not.
        if (!c->visible_ && c->parent_) return false;
    }
    return true;
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed(Prop::Text);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    // Also needed when the new value is alNone, so that the siblings still aligned fill the space
    // given up.
    if (parent_) parent_->Realign();
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed(Prop::Color);
}

void TControl::SetFont(const TFont& font) {
    if (font == font_) return;
    font_ = font;
    Changed(Prop::Font);
}

void TControl::SetHint(const std::string& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    Changed(Prop::Hint);
}

TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    TCustomForm* found = nullptr;
    // The walk goes on to the top and keeps the last match, so a form placed inside another yields
    // the outer one.
    for (; c; c = c->parent_)
        if (auto* form = dynamic_cast<TCustomForm*>(const_cast<TControl*>(c))) found = form;
    return found;
}

void TControl::UserClick() {
    if (!AcceptsInput()) return;
    if (OnClick) OnClick(this);
}

void TControl::UserDblClick() {
    if (!AcceptsInput()) return;
    if (OnDblClick) OnDblClick(this);
}

void TControl::UserMouseEnter() {
    // The flag pairs each enter with one leave. Input is not checked, so a control disabled under
    // the pointer still gets its leave.
    if (mouseInside_) return;
    mouseInside_ = true;
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::UserMouseLeave() {
    if (!mouseInside_) return;
    mouseInside_ = false;
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::UserMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!AcceptsInput()) return;
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::UserMouseMove(TShiftState shift, int x, int y) {
    // A disabled control's moves go nowhere, as the platform sends them to no handler.
    if (!AcceptsInput()) return;
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::CreatePeers() {
    Widgetset* ws = CurrentWidgetset();
    // An existing peer is kept, which makes repeated calls harmless.
    if (!ws || peer_) return;
    peer_ = ws->CreatePeer(*this);
}

void TControl::DestroyPeers() {
    peer_.reset();
}

void TControl::Changed(Prop what) const {
    // Without a peer nobody needs telling; the new value stays in the control's fields.
    if (peer_) peer_->Changed(what);
}

// ---- TWinControl ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Children first, while this object is still whole; then what else it owns.
    DestroyPeers();
    // As the platform does, children go with their parent whoever owns them; they are
    // detached quietly so that no handler runs on a half-deleted parent.
    while (!children_.empty()) {
        TControl* child = children_.back();
        children_.pop_back();
        // When this object is itself a form, its form part is already destroyed here, so
        // ParentForm does not find it and the dying form gets no report.
        if (TCustomForm* form = ParentForm()) form->ControlRemoved(child);
        // With no parent, the child's destructor skips its own unlinking and does not report the
        // removal a second time.
        child->parent_ = nullptr;
        delete child;
    }
    DestroyComponents();
}

TControl* TWinControl::FindChildControl(const std::string& name) const {
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins.
    for (TControl* child : children_) {
        if (rtl::SameText(child->Name(), name)) return child;
        if (child->IsWinControl())
            if (TControl* found = static_cast<TWinControl*>(child)->FindChildControl(name)) return found;
    }
    return nullptr;
}

bool TWinControl::CanFocus() const {
    return Showing() && EnabledInTree();
}

bool TWinControl::Focused() const {
    TCustomForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = ParentForm()) form->FocusControl(this);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::UserFocus() {
    if (!AcceptsInput()) return;
    SetFocus();
}

void TWinControl::UserKeyDown(WORD key, TShiftState shift) {
    if (!AcceptsInput()) return;
    // The form sees the key first, and only if it is not the target itself, which would get it
    // twice. Handlers share one key by reference: setting it to 0 ends the chain, and changing it
    // makes all later steps act on the new key.
    if (TCustomForm* form = ParentForm(); form && form != this && form->KeyPreview && form->OnKeyDown)
        form->OnKeyDown(form, key, shift);
    if (key && OnKeyDown) OnKeyDown(this, key, shift);
    if (!key) return;
    KeyAction(key, shift);
    // A button claims Return, so its own click is not followed by the default button's; Escape it
    // does not claim, so that still reaches the form.
    if ((key == VK_RETURN || key == VK_ESCAPE) && !WantsKey(key))
        if (TCustomForm* form = ParentForm()) form->DialogKey(key);
}

void TWinControl::UserKeyPress(char c) {
    if (!AcceptsInput()) return;
    if (TCustomForm* form = ParentForm(); form && form != this && form->KeyPreview && form->OnKeyPress)
        form->OnKeyPress(form, c);
    if (c && OnKeyPress) OnKeyPress(this, c);
    if (c) CharAction(c);
}

void TWinControl::UserType(const std::string& utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes the character takes: "é" is C3 A9, and C3 gives 2. A
        // sequence cut off at the end is taken as it is and ends the loop.
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        const std::string one = utf8.substr(i, len);
        i += len;
        // A key of a character the configuration cannot keep types nothing, as on screen.
        if (!Application->KeepsText(one)) continue;
        const std::string cp = rtl::Utf8ToCp1252(one);
        const char c = cp.empty() ? '?' : cp[0];
        // Capital letters arrive with Shift held. A character without a virtual key skips the
        // key-down and gets only the key press.
        if (const WORD vk = VirtualKeyOf(c))
            UserKeyDown(vk, (c >= 'A' && c <= 'Z') ? TShiftState{ssShift} : TShiftState{0});
        UserKeyPress(c);
    }
}

void TWinControl::KeyAction(WORD, TShiftState) {}
void TWinControl::CharAction(char) {}

void TWinControl::DoResize() {
    // Children are laid out first, so an OnResize handler sees their new places.
    Realign();
    TControl::DoResize();
}

void TWinControl::Realign() {
    // Placing an aligned child calls back into this method through SetBounds; the flag keeps such
    // a call from starting a second layout inside the first.
    if (realigning_) return;
    // Most containers align nothing; a page adds its controls one by one.
    if (std::none_of(children_.begin(), children_.end(),
                     [](const TControl* c) { return c->align_ != TAlign::alNone; }))
        return;
    realigning_ = true;
    // These four edges bound the space still free, and each placed child takes its strip off. In a
    // 200 by 100 parent, a top child 20 high gets 0, 0, 200, 20, a left child 50 wide gets 0, 20,
    // 50, 80, and the client child is left with 50, 20, 150, 80.
    int left = 0, top = 0, right = Width(), bottom = Height();
    auto place = [](TControl* c, int l, int t, int w, int h) {
        // When the strips use up more than the parent has, the remaining size would go negative
        // and is held at 0.
        c->SetBounds(l, t, std::max(w, 0), std::max(h, 0));
    };
    // The platform's order: top, bottom, left, right, then client.
    for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        // Within a pass the order of children_ decides: the first alTop child lies topmost, the
        // first alBottom child lowest.
        for (TControl* c : children_) {
            if (c->align_ != pass || !c->Visible()) continue;
            switch (pass) {
            case TAlign::alTop:
                place(c, left, top, right - left, c->Height());
                // Height is read again after placing, because SetBounds is virtual and may settle
                // on another value.
                top += c->Height();
                break;
            case TAlign::alBottom:
                place(c, left, bottom - c->Height(), right - left, c->Height());
                bottom -= c->Height();
                break;
            case TAlign::alLeft:
                place(c, left, top, c->Width(), bottom - top);
                left += c->Width();
                break;
            case TAlign::alRight:
                place(c, right - c->Width(), top, c->Width(), bottom - top);
                right -= c->Width();
                break;
            case TAlign::alClient:
                // Takes nothing off the free space, so several alClient children share the same
                // rectangle.
                place(c, left, top, right - left, bottom - top);
                break;
            case TAlign::alNone:
                break;
            }
        }
    }
    realigning_ = false;
}

void TWinControl::CreatePeers() {
    TControl::CreatePeers();
    // Without a peer here the children get none either.
    if (!Peer()) return;
    for (TControl* child : children_)
        child->CreatePeers();
    if (Peer()) Peer()->ChildrenCreated();
}

void TWinControl::DestroyPeers() {
    // Children go first, so that no child's peer outlives its parent's.
    for (TControl* child : children_)
        child->DestroyPeers();
    TControl::DestroyPeers();
}

void TWinControl::Dispatch(TMessage&) {}
