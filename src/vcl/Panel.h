#pragma once
// Panels: a container with raised or lowered bevels and a caption drawn in its middle.
#include "vcl/BorderStyle.h"
#include "vcl/Control.h"
#include "vcl/Label.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    const char* ClassName() const override { return "TPanel"; }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    /// Pixels of each bevel.
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    /// Pixels between the outer and the inner bevel.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    /// Where the caption is drawn; vertically it is always centred.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    /// Takes the parent's colour now and whenever the panel moves to another parent; a colour
    /// set afterwards clears the flag, as the platform's ParentColor does.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    /// Sets the colour and clears ParentColor.
    void SetColor(TColor color);

    void SetParent(TWinControl* parent) override;

private:
    void TakeParentColor();
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
    TAlignment alignment_ = TAlignment::taCenter;
    bool parentColor_ = false;
};
