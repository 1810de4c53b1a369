#include "vcl/GroupBox.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 185, 105);
}
