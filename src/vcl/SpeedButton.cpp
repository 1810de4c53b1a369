/*
 * Keeps the state of a small glyph button that can act alone or as part of a group. Buttons with
 * the same parent and the same non-zero group index form a group, found by walking the parent's
 * children each time. Pressing one lifts the others through LiftOthers, and the AllowAllUp setting
 * decides whether the pressed one may be lifted again. A user click settles the down state first
 * and then fires OnClick.
 */
#include "vcl/SpeedButton.h"

#include <algorithm>

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {
    StoreBounds(0, 0, 23, 22);
    glyph_.OnChange = [this] {
        // Reads the glyph count from a strip of square pictures: 32 by 16 gives 2, and 96 by 16
        // gives 6, limited to 4. Other shapes, a single square among them, leave the count as it
        // was.
        if (glyph_.Height() > 0 && glyph_.Width() > glyph_.Height() && glyph_.Width() % glyph_.Height() == 0)
            numGlyphs_ = std::clamp(glyph_.Width() / glyph_.Height(), 1, 4);
        Changed(Prop::Image);
    };
}

void TSpeedButton::SetGroupIndex(int groupIndex) {
    if (groupIndex == groupIndex_) return;
    groupIndex_ = groupIndex;
    // down_ is written directly because SetDown would refuse to lift the button while AllowAllUp
    // is off.
    if (groupIndex_ == 0 && down_) {
        down_ = false;
        Changed(Prop::State);
    } else if (down_) {
        // A pressed button that joins another group becomes the pressed one there.
        LiftOthers();
    }
}

void TSpeedButton::LiftOthers() {
    TWinControl* parent = Parent();
    if (!parent || groupIndex_ == 0) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
        if (!other || other == this || other->groupIndex_ != groupIndex_ || !other->down_) continue;
        // Bypasses SetDown, whose rule of keeping one button down would block the lift when
        // AllowAllUp is off.
        other->down_ = false;
        other->Changed(Prop::State);
    }
}

void TSpeedButton::SetDown(bool down) {
    // A button outside a group cannot stay down.
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    if (!down && !allowAllUp_) return; // the group keeps one button down
    down_ = down;
    if (down_) LiftOthers();
    Changed(Prop::State);
}

void TSpeedButton::SetAllowAllUp(bool allowAllUp) {
    if (allowAllUp == allowAllUp_) return;
    allowAllUp_ = allowAllUp;
    // The platform shares the setting within the group.
    if (TWinControl* parent = Parent(); parent && groupIndex_ != 0)
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
                other && other->groupIndex_ == groupIndex_)
                other->allowAllUp_ = allowAllUp;
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    Changed(Prop::Style);
}

void TSpeedButton::SetNumGlyphs(int count) {
    count = std::clamp(count, 1, 4);
    if (count == numGlyphs_) return;
    numGlyphs_ = count;
    Changed(Prop::Image);
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Changed(Prop::Layout);
}

void TSpeedButton::SetSpacing(int spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Changed(Prop::Layout);
}

void TSpeedButton::Click() {
    if (OnClick) OnClick(this);
}

void TSpeedButton::UserClick() {
    if (!AcceptsInput()) return;
    if (groupIndex_ != 0) {
        // Clicking the pressed button without AllowAllUp leaves it down, yet OnClick still fires
        // below.
        if (!down_)
            SetDown(true);
        else if (allowAllUp_)
            SetDown(false);
    }
    Click();
}
