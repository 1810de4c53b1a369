/*
 * Sets a group box's starting size and reports frame changes that really differ.
 */
#include "vcl/GroupBox.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 185, 105);
}

void TGroupBox::SetFrameless(bool frameless) {
    if (frameless_ == frameless) return;
    frameless_ = frameless;
    Changed(Prop::Style);
}
