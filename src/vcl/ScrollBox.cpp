/*
 * Scrolls a box by moving its children, with each bar's position_ recording how far they have been
 * moved. Wheel turns, bar movements and ScrollInView all end in TControlScrollBar::SetPosition,
 * which limits the position and shifts the children by the difference. The range is either a set
 * value or, with AutoScroll, worked out from where the children now stand plus the distance
 * already scrolled. Children with an alignment take no part in the range or the movement.
 */
#include "vcl/ScrollBox.h"

#include <algorithm>

// ---- TControlScrollBar ------------------------------------------------------------------

int TControlScrollBar::Range() const {
    return box_.autoScroll_ ? box_.ChildExtent(kind_) : range_;
}

void TControlScrollBar::SetRange(int range) {
    range = std::max(range, 0);
    if (range == range_) return;
    range_ = range;
    box_.Changed(Prop::State);
    SetPosition(position_); // a shorter range may pull the position back
}

void TControlScrollBar::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    box_.Changed(Prop::State);
}

int TControlScrollBar::ClientExtent() const {
    const bool horizontal = kind_ == TScrollBarKind::sbHorizontal;
    int extent = horizontal ? box_.Width() : box_.Height();
    if (box_.borderStyle_ == TBorderStyle::bsSingle) extent -= 2 * TScrollBox::kBorderSize;
    // The other bar takes room from this direction when it shows.
    const TControlScrollBar& other = horizontal ? box_.vert_ : box_.horz_;
    // Measured without allowing for this bar's own thickness. Asking the other bar for its
    // ClientExtent would call back here without end. A bordered box of 185 by 41 has 181 by 37
    // inside; if the vertical range is above 37, the horizontal extent is 181 - 17 = 164.
    const int otherExtent = (horizontal ? box_.Height() : box_.Width()) -
                            (box_.borderStyle_ == TBorderStyle::bsSingle ? 2 * TScrollBox::kBorderSize : 0);
    if (other.visible_ && other.Range() > otherExtent) extent -= TScrollBox::kScrollBarSize;
    return std::max(extent, 0);
}

bool TControlScrollBar::IsScrollBarVisible() const {
    return visible_ && Range() > ClientExtent();
}

int TControlScrollBar::MaxPosition() const {
    // A bar switched off allows position 0 alone, so the next SetPosition brings the children back
    // to the origin.
    if (!visible_) return 0;
    return std::max(Range() - ClientExtent(), 0);
}

void TControlScrollBar::SetPosition(int position) {
    position = std::clamp(position, 0, MaxPosition());
    if (position == position_) return;
    // Children move against the scroll: going from 20 to 50 shifts them by -30.
    const int delta = position - position_;
    position_ = position;
    if (kind_ == TScrollBarKind::sbHorizontal)
        box_.ScrollBy(-delta, 0);
    else
        box_.ScrollBy(0, -delta);
    box_.Changed(Prop::State);
}

// ---- TScrollBox -------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 185, 41);
}

void TScrollBox::SetAutoScroll(bool autoScroll) {
    if (autoScroll == autoScroll_) return;
    autoScroll_ = autoScroll;
    Changed(Prop::State);
    // The range has just changed its source, so setting the same position again pulls it within
    // the new limit.
    horz_.SetPosition(horz_.Position());
    vert_.SetPosition(vert_.Position());
}

void TScrollBox::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    Changed(Prop::Style);
}

int TScrollBox::ChildExtent(TScrollBarKind kind) const {
    const bool horizontal = kind == TScrollBarKind::sbHorizontal;
    const int scrolled = horizontal ? horz_.Position() : vert_.Position();
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible() || c->Align() != TAlign::alNone) continue;
        extent = std::max(extent, horizontal ? c->Left() + c->Width() : c->Top() + c->Height());
    }
    // Adding the scrolled distance keeps the range steady: a child ending at 300 stands at 250
    // after scrolling 50, and 250 + 50 is 300 again.
    return extent > 0 ? extent + scrolled : 0;
}

void TScrollBox::ScrollBy(int dx, int dy) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Hidden children are moved too, although they do not count in the range, so they keep
        // their place among the others when shown again.
        if (c->Align() != TAlign::alNone) continue;
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
}

void TScrollBox::ScrollInView(const TControl* control) {
    if (!control) return;
    int left = 0, top = 0;
    const TControl* c = control;
    // Adds up the offsets of the parents on the way, which gives the control's place relative to
    // this box.
    for (; c && c->Parent() != this; c = c->Parent()) {
        left += c->Left();
        top += c->Top();
    }
    if (!c) return; // not inside this box
    left += c->Left();
    top += c->Top();
    auto bringIn = [](TControlScrollBar& bar, int from, int size) {
        const int extent = bar.ClientExtent();
        // A control starting at -30 scrolls back by 30. With an extent of 100, one of size 20 at
        // 130 scrolls on by 50 until its end shows, and one of size 150 at 130 scrolls on by 130
        // until its start is at 0.
        if (from < 0) {
            bar.SetPosition(bar.Position() + from);
        } else if (from + size > extent) {
            // A control larger than the box shows its start.
            const int to = size > extent ? from + extent : from + size;
            bar.SetPosition(bar.Position() + to - extent);
        }
    };
    bringIn(horz_, left, control->Width());
    bringIn(vert_, top, control->Height());
}

void TScrollBox::UserScroll(TScrollBarKind kind, int position) {
    if (!AcceptsInput()) return;
    (kind == TScrollBarKind::sbHorizontal ? horz_ : vert_).SetPosition(position);
}

bool TScrollBox::ScrollsByWheel(bool horizontal) const {
    return (horizontal ? horz_ : vert_).IsScrollBarVisible();
}

void TScrollBox::UserMouseWheel(int wheelDelta, bool horizontal) {
    if (!AcceptsInput()) return;
    int& rest = wheelRest_[horizontal ? 0 : 1];
    rest += wheelDelta;
    // Three turns of 50 add up to 150: one notch is handled and 30 stays for the next call. A
    // single turn of -240 runs the loop twice.
    while (rest >= kWheelDelta || rest <= -kWheelDelta) {
        const bool up = rest > 0;
        // The notch is taken off before the handler runs, so a handler that turns the wheel again
        // does not meet the same notch.
        rest += up ? -kWheelDelta : kWheelDelta;
        bool handled = false;
        if (!horizontal) {
            const TMouseWheelUpDownEvent& handler = up ? OnMouseWheelUp : OnMouseWheelDown;
            if (handler) handler(this, handled);
        }
        if (handled) continue;
        TControlScrollBar& bar = horizontal ? horz_ : vert_;
        // An Increment below 1 counts as 1; the default of 8 scrolls 24 pixels a notch.
        const int step = kWheelLines * std::max(bar.Increment, 1);
        bar.SetPosition(bar.Position() + (up ? -step : step));
    }
}
