#pragma once
// Check boxes and radio buttons: setting Checked from code fires OnClick when it changes.
#include "vcl/Control.h"

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    const char* ClassName() const override { return "TCheckBox"; }
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    void SetChecked(bool checked);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool AllowGrayed = false;
    void UserClick() override;

protected:
    void KeyAction(WORD key, TShiftState shift) override;

private:
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    const char* ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return checked_; }
    /// Checking fires OnClick and unchecks the radio buttons of the same parent (they fire nothing).
    void SetChecked(bool checked);
    void UserClick() override;

private:
    bool checked_ = false;
};
