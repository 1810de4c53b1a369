/*
 * Passes a styler's style index to the nearest form found up its owner chain.
 */
#include "vcl/StyledControls.h"

#include "vcl/Form.h"

void TAdvFormStyler::SetStyle(int style) {
    style_ = style;
    for (TComponent* c = Owner(); c; c = c->Owner()) {
        if (auto* form = dynamic_cast<TCustomForm*>(c)) {
            form->SetStyleIndex(style);
            return;
        }
    }
}
