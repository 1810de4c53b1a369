#pragma once
// Progress bars, and bars whose colour follows the level they show (signal strength).
#include "vcl/Control.h"

#include <vector>

enum class TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    const char* ClassName() const override { return "TProgressBar"; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    /// Kept within Min..Max; fires nothing (the bar has no events of its own).
    int Position() const { return position_; }
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    /// What StepIt adds.
    int Step = 10;
    /// Adds Step; past Max the bar starts over from Min, as the platform's does.
    void StepIt();
    /// Adds `delta`, kept within Min..Max.
    void StepBy(int delta);

    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation orientation);
    /// The bar's colour; clDefault leaves it to the style.
    virtual TColor BarColor() const { return barColor_; }
    void SetBarColor(TColor color);

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    TProgressBarOrientation orientation_ = TProgressBarOrientation::pbHorizontal;
    TColor barColor_ = clDefault;
};

/// From Value on (up to the next level) the bar shows Color.
struct TProgressLevel {
    int Value = 0;
    TColor Color = clDefault;
    bool operator==(const TProgressLevel&) const = default;
};

class TLevelProgressBar : public TProgressBar {
public:
    explicit TLevelProgressBar(TComponent* owner) : TProgressBar(owner) {}
    const char* ClassName() const override { return "TLevelProgressBar"; }

    /// Sorted by value.
    const std::vector<TProgressLevel>& Levels() const { return levels_; }
    void SetLevels(std::vector<TProgressLevel> levels);
    /// The colour of the highest level the position has reached; below every level, the
    /// colour SetBarColor gave.
    TColor BarColor() const override;

private:
    std::vector<TProgressLevel> levels_;
};
