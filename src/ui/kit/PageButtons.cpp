/*
 * Shows a paging button's mark in its font, and reads it back only when both styles are set.
 */
#include "ui/kit/PageButtons.h"

#include "vcl/Button.h"

namespace kit {

void MarkButton(TButton* button, bool marked) {
    TFont f = button->Font();
    f.Bold = marked;
    f.Underline = marked;
    button->SetFont(f);
}

bool ButtonMarked(const TButton* button) {
    return button->Font().Bold && button->Font().Underline;
}

} // namespace kit
