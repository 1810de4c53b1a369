/*
 * Makes labels bold through a copy of each one's font, keeping its other attributes.
 */
#include "ui/iface/DialogLook.h"

#include "vcl/Label.h"

namespace iface {

void Headings(std::initializer_list<TLabel*> labels) {
    for (TLabel* label : labels) {
        TFont font = label->Font();
        font.Bold = true;
        label->SetFont(font);
    }
}

} // namespace iface
