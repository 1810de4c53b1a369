/*
 * Holds a label's layout and focus settings as plain public fields, so assigning one runs no
 * setter and by itself announces nothing.
 */
#pragma once
#include "vcl/Control.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    const char* ClassName() const override { return "TLabel"; }
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    /// The control that the label's accelerator focuses.
    TWinControl* FocusControl = nullptr;
};
