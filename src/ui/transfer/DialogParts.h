#pragma once
// What the transfer dialog's side dialogs share when they build their controls.
#include "vcl/Control.h"

namespace transferdlg {

/// A control named `name`, owned by `owner`, shown in `parent` at the given bounds.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace transferdlg
