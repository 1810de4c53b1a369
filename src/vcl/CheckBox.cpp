/*
 * Holds the state of check boxes and radio buttons and turns clicks into state changes. Check box
 * changes all pass through SetState, which stops at an unchanged state, so a handler that sets the
 * same state again starts no loop. Radio buttons form a group through their common parent.
 */
#include "vcl/CheckBox.h"

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool checked) {
    SetState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    Changed(Prop::State);
    if (OnClick) OnClick(this);
}

void TCheckBox::UserClick() {
    if (!AcceptsInput()) return;
    switch (state_) {
    case TCheckBoxState::cbUnchecked:
        SetState(TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked:
        // With AllowGrayed, clicks cycle through unchecked, checked and grayed; without it they
        // only toggle.
        SetState(AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
        break;
    case TCheckBoxState::cbGrayed:
        SetState(TCheckBoxState::cbUnchecked);
        break;
    }
}

void TCheckBox::KeyAction(WORD key, TShiftState) {
    if (key == VK_SPACE) UserClick();
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed(Prop::State);
    if (!checked) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (!sibling || sibling == this || !sibling->checked_) continue;
            sibling->checked_ = false;
            sibling->Changed(Prop::State);
        }
    }
    // Runs after the siblings are cleared, so a handler already sees the group settled.
    if (OnClick) OnClick(this);
}

void TRadioButton::UserClick() {
    if (!AcceptsInput()) return;
    SetChecked(true);
}
