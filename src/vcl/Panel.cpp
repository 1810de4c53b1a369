/*
 * Holds a panel's bevel, border, caption alignment and colour settings, and reports a change only
 * when a value really differs. The colour either follows the parent or is the panel's own, with
 * parentColor_ deciding which.
 */
#include "vcl/Panel.h"

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    if (cut == bevelOuter_) return;
    bevelOuter_ = cut;
    Changed(Prop::Style);
}

void TPanel::SetBevelInner(TBevelCut cut) {
    if (cut == bevelInner_) return;
    bevelInner_ = cut;
    Changed(Prop::Style);
}

void TPanel::SetBevelWidth(int width) {
    // Raised before the comparison, so asking for 0 when the width is 1 reports nothing.
    if (width < 1) width = 1;
    if (width == bevelWidth_) return;
    bevelWidth_ = width;
    Changed(Prop::Style);
}

void TPanel::SetBorderWidth(int width) {
    if (width < 0) width = 0;
    if (width == borderWidth_) return;
    borderWidth_ = width;
    Changed(Prop::Style);
}

void TPanel::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    Changed(Prop::Style);
}

void TPanel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(Prop::Layout);
}

void TPanel::SetParentColor(bool parentColor) {
    if (parentColor == parentColor_) return;
    parentColor_ = parentColor;
    if (parentColor_) TakeParentColor();
    Changed(Prop::Color);
}

void TPanel::SetColor(TColor color) {
    parentColor_ = false;
    // TakeParentColor calls this base setter directly, because going through SetColor would clear
    // the flag it serves.
    TControl::SetColor(color);
}

void TPanel::SetParent(TWinControl* parent) {
    // The parent must be in place first, since TakeParentColor reads it through Parent().
    TWinControl::SetParent(parent);
    if (parentColor_) TakeParentColor();
}

void TPanel::TakeParentColor() {
    // Without a parent the present colour stays.
    if (Parent()) TControl::SetColor(Parent()->Color());
}
