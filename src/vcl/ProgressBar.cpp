/*
 * Holds a progress bar's range, position and colours and reports real changes through Changed. The
 * setters keep Min <= Position <= Max, and both step methods end in SetPosition. The level bar
 * adds thresholds from which BarColor is worked out at each call.
 */
#include "vcl/ProgressBar.h"

#include <algorithm>

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 150, 17);
    TabStop = false;
}

void TProgressBar::SetMin(int value) {
    if (value == min_) return;
    min_ = value;
    // A minimum above the maximum drags the maximum along: SetMin(120) on 0..100 leaves 120..120
    // with the position at 120.
    max_ = std::max(max_, min_);
    position_ = std::clamp(position_, min_, max_);
    Changed(Prop::State);
}

void TProgressBar::SetMax(int value) {
    if (value == max_) return;
    max_ = value;
    min_ = std::min(min_, max_);
    position_ = std::clamp(position_, min_, max_);
    Changed(Prop::State);
}

void TProgressBar::SetPosition(int value) {
    value = std::clamp(value, min_, max_);
    if (value == position_) return;
    position_ = value;
    Changed(Prop::State);
}

void TProgressBar::StepIt() {
    long long next = static_cast<long long>(position_) + Step;
    const long long range = static_cast<long long>(max_) - min_;
    // On 0..100, 95 plus 10 gives 105 and wraps to 5, while exactly 100 stays at Max. An empty
    // range skips the wrap, as % 0 is undefined.
    if (range > 0 && next > max_) next = min_ + (next - min_) % range;
    // A negative Step wraps down from Max: -5 becomes 100 - 105 % 100 = 95.
    if (range > 0 && next < min_) next = max_ - (max_ - next) % range;
    SetPosition(static_cast<int>(std::clamp<long long>(next, min_, max_)));
}

void TProgressBar::StepBy(int delta) {
    SetPosition(
        static_cast<int>(std::clamp<long long>(static_cast<long long>(position_) + delta, min_, max_)));
}

void TProgressBar::SetOrientation(TProgressBarOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    Changed(Prop::Style);
}

void TProgressBar::SetBarColor(TColor color) {
    if (color == barColor_) return;
    barColor_ = color;
    Changed(Prop::State);
}

void TLevelProgressBar::SetLevels(std::vector<TProgressLevel> levels) {
    // Levels of equal value keep the order given, so the later one wins in BarColor's loop, which
    // relies on ascending values.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const TProgressLevel& a, const TProgressLevel& b) { return a.Value < b.Value; });
    if (levels == levels_) return;
    levels_ = std::move(levels);
    Changed(Prop::State);
}

TColor TLevelProgressBar::BarColor() const {
    TColor color = TProgressBar::BarColor();
    for (const TProgressLevel& level : levels_)
        if (Position() >= level.Value) color = level.Color;
    return color;
}
