#pragma once
// Speed buttons: flat tool buttons without focus that can stay down, alone or as one of a
// group where one is down at a time.
#include "vcl/BitBtn.h"
#include "vcl/Control.h"
#include "vcl/Picture.h"

class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* owner);
    const char* ClassName() const override { return "TSpeedButton"; }

    /// Buttons of the same parent and GroupIndex (not 0) are down one at a time.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex);
    bool Down() const { return down_; }
    /// Putting a grouped button down lifts the others of its group; fires no OnClick. A button
    /// without a group cannot stay down.
    void SetDown(bool down);
    /// Lets a click lift the group's down button so that none is down.
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allowAllUp);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    TPicture& Glyph() { return glyph_; }
    const TPicture& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    /// Runs OnClick only, as the platform's Click does.
    virtual void Click();
    /// A grouped button goes down first (or up, with AllowAllUp, when it was down).
    void UserClick() override;

private:
    void LiftOthers();
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    TPicture glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int spacing_ = 4;
};
