#pragma once
// Number edits with up and down buttons. As on the platform the spin edit is an edit: its
// text is what it holds, the value is read from the text, and OnChange follows the text.
#include "vcl/Edit.h"

class TSpinEdit : public TCustomEdit {
public:
    explicit TSpinEdit(TComponent* owner);
    const char* ClassName() const override { return "TSpinEdit"; }

    /// The text as a number, kept within MinValue..MaxValue; MinValue when the text is no
    /// number.
    int Value() const;
    /// Shows the value (kept within the limits) as text; OnChange fires when the text differs.
    void SetValue(int value);
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    /// Equal limits (the default 0 and 0) mean no limits.
    void SetMinValue(int value);
    void SetMaxValue(int value);
    /// What the buttons and the up and down keys add or take away.
    int Increment = 1;

    // The buttons. Read-only refuses them.
    void UserStepUp();
    void UserStepDown();

protected:
    /// Digits and signs only; other characters are dropped after OnKeyPress.
    void CharAction(char cp1252Char) override;
    void KeyAction(WORD key, TShiftState shift) override;
    /// A value outside the limits is put back within them when the focus leaves.
    void DoExit() override;

private:
    int Limited(long long value) const;
    int minValue_ = 0;
    int maxValue_ = 0;
};
