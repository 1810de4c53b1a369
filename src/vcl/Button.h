#pragma once
#include "vcl/Control.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }
    /// Return presses the default button, Escape the cancel button of the form.
    bool Default = false;
    bool Cancel = false;
    /// Clicking sets the form's ModalResult to this.
    int ModalResult = 0;
    /// Runs OnClick as the platform's Click does (code may press a button).
    virtual void Click();
    void UserClick() override;

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    bool WantsKey(WORD key) const override { return key == VK_RETURN; }
};
