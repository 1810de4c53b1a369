#pragma once
// Scroll boxes: children in an area larger than the box. As on the platform, scrolling moves
// the children: their Left and Top change by the distance scrolled, so they always tell where
// they show inside the box.
#include "vcl/BorderStyle.h"
#include "vcl/Control.h"

#include <functional>

class TScrollBox;

/// A turn of the mouse wheel; a handler that sets `Handled` keeps the box from scrolling.
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, bool& Handled)>;

enum class TScrollBarKind { sbHorizontal, sbVertical };

/// One of a scroll box's two scroll bars.
class TControlScrollBar {
public:
    TControlScrollBar(TScrollBox& box, TScrollBarKind kind) : box_(box), kind_(kind) {}
    TControlScrollBar(const TControlScrollBar&) = delete;
    TControlScrollBar& operator=(const TControlScrollBar&) = delete;

    TScrollBarKind Kind() const { return kind_; }
    /// Pixels scrolled, from 0 to Range less the visible extent.
    int Position() const { return position_; }
    /// Scrolls the children to the position (kept within the range).
    void SetPosition(int position);
    /// The extent of the scrolled area. With the box's AutoScroll it follows the children;
    /// otherwise it is the value set.
    int Range() const;
    void SetRange(int range);
    /// Pixels of one step of the arrows.
    int Increment = 8;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    /// Whether the bar shows: visible and the range larger than the box.
    bool IsScrollBarVisible() const;
    /// The largest position the range allows.
    int MaxPosition() const;
    /// Pixels of the box the scrolled area shows in this direction.
    int ClientExtent() const;

private:
    TScrollBox& box_;
    TScrollBarKind kind_;
    int position_ = 0;
    int range_ = 0;
    bool visible_ = true;
};

class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner);
    const char* ClassName() const override { return "TScrollBox"; }

    TControlScrollBar& HorzScrollBar() { return horz_; }
    TControlScrollBar& VertScrollBar() { return vert_; }
    const TControlScrollBar& HorzScrollBar() const { return horz_; }
    const TControlScrollBar& VertScrollBar() const { return vert_; }
    /// The ranges follow the children's extent (the default).
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool autoScroll);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    /// Scrolls as little as needed to bring `control` (a child, or a child's child) into view.
    void ScrollInView(const TControl* control);

    /// The user moved a scroll bar.
    void UserScroll(TScrollBarKind kind, int position);
    /// The user turned the wheel over the box or over a child that leaves the wheel to it:
    /// `wheelDelta` in the platform's units (kWheelDelta a notch, positive away from the user),
    /// `horizontal` for a tilt or a turn with Shift. Each whole notch of the vertical wheel
    /// fires OnMouseWheelUp or OnMouseWheelDown; unless a handler took it, the box scrolls
    /// kWheelLines steps of the bar's Increment. Parts of a notch (a touchpad) add up.
    void UserMouseWheel(int wheelDelta, bool horizontal = false);
    /// Whether a turn in that direction would move the box: its bar shows.
    bool ScrollsByWheel(bool horizontal) const;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

    /// Pixels of a scroll bar's thickness and of the single border, at 96 dpi.
    static constexpr int kScrollBarSize = 17;
    static constexpr int kBorderSize = 2;
    /// The wheel's units of one notch, and the bar steps one notch scrolls.
    static constexpr int kWheelDelta = 120;
    static constexpr int kWheelLines = 3;

private:
    friend class TControlScrollBar;
    /// Moves every child by the distance scrolled.
    void ScrollBy(int dx, int dy);
    /// The extent the children need in one direction, measured from the unscrolled origin.
    int ChildExtent(TScrollBarKind kind) const;
    TControlScrollBar horz_{*this, TScrollBarKind::sbHorizontal};
    TControlScrollBar vert_{*this, TScrollBarKind::sbVertical};
    bool autoScroll_ = true;
    int wheelRest_[2] = {}; // the parts of a notch turned so far, horizontal and vertical
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};
