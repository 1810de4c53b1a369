/*
 * Gives a press its effect: the form receives the modal result first, so OnClick already runs with
 * it handed over.
 */
#include "vcl/Button.h"

#include "vcl/Form.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 75, 25);
}

void TButton::Click() {
    if (ModalResult != 0)
        if (TCustomForm* form = ParentForm()) form->SetModalResult(ModalResult);
    if (OnClick) OnClick(this);
}

void TButton::UserClick() {
    if (!AcceptsInput()) return;
    Click();
}

void TButton::KeyAction(WORD key, TShiftState) {
    if (key == VK_SPACE || key == VK_RETURN) Click();
}
