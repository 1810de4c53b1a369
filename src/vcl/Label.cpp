/*
 * Gives a new label its starting bounds, 65 by 13.
 */
#include "vcl/Label.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    StoreBounds(0, 0, 65, 13);
}
