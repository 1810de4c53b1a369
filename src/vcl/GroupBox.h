#pragma once
// Group boxes: a captioned frame around related controls. Children lie at their Left/Top
// from the box's own top-left corner, frame and caption included, as on the platform.
#include "vcl/Control.h"

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    const char* ClassName() const override { return "TGroupBox"; }

    /// A box without frame and caption only holds its children together (the address entry's
    /// box, which lies under its label too).
    bool Frameless() const { return frameless_; }
    void SetFrameless(bool frameless);

private:
    bool frameless_ = false;
};
