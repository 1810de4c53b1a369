/*
 * Holds the panels and settings of a status bar and reports each real change through the bar's
 * Changed. Panels and their list keep a reference to the bar and no notification path of their
 * own, so a panel must not outlive its bar. Setting a value that is already there reports nothing.
 */
#include "vcl/StatusBar.h"

#include <algorithm>

// ---- TStatusPanel -----------------------------------------------------------------------

void TStatusPanel::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    bar_.Changed(Prop::Items);
}

void TStatusPanel::SetWidth(int width) {
    // Limited before the comparison, so -5 on a panel of width 0 counts as no change.
    width = std::max(width, 0);
    if (width == width_) return;
    width_ = width;
    bar_.Changed(Prop::Items);
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    bar_.Changed(Prop::Items);
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
    if (bevel == bevel_) return;
    bevel_ = bevel;
    bar_.Changed(Prop::Items);
}

// Searches by address, so the result follows inserts and deletes; -1 when the panel is not in the
// list.
int TStatusPanel::Index() const {
    const auto& items = bar_.panels_.items_;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return static_cast<int>(i);
    return -1;
}

// ---- TStatusPanels ----------------------------------------------------------------------

TStatusPanel* TStatusPanels::Add() {
    return Insert(Count());
}

TStatusPanel* TStatusPanels::Insert(int index) {
    // With three panels, index 9 becomes 3 and appends.
    index = std::clamp(index, 0, Count());
    auto it = items_.insert(items_.begin() + index, std::make_unique<TStatusPanel>(bar_));
    bar_.Changed(Prop::Items);
    // The vector holds pointers, so this panel keeps its address when others are added; Delete or
    // Clear ends its life.
    return it->get();
}

void TStatusPanels::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    bar_.Changed(Prop::Items);
}

void TStatusPanels::Clear() {
    if (items_.empty()) return;
    items_.clear();
    bar_.Changed(Prop::Items);
}

// ---- TStatusBar -------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 185, 19);
    SetAlign(TAlign::alBottom);
}

void TStatusBar::SetSimplePanel(bool simple) {
    if (simple == simplePanel_) return;
    simplePanel_ = simple;
    Changed(Prop::Items);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    Changed(Prop::Text);
}

void TStatusBar::SetSizeGrip(bool sizeGrip) {
    if (sizeGrip == sizeGrip_) return;
    sizeGrip_ = sizeGrip;
    Changed(Prop::Style);
}
