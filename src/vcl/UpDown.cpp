/*
 * Steps a number between two bounds and mirrors it as text in an associated edit. The edit's text
 * wins while it reads as a whole number, so a press steps on from what the user typed; position_
 * is the fallback. Presses and SetPosition both end in Display, which stores the number and writes
 * the text, while SetMin and SetMax clamp only the stored number.
 */
#include "vcl/UpDown.h"

#include "vcl/Edit.h"

#include <algorithm>
#include <charconv>

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 17, 21);
    TabStop = false;
}

int TUpDown::Position() const {
    if (associate_) {
        const std::string text = associate_->Text();
        int value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must parse: "12a" stops the parser early and falls back to position_.
        if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty())
            return std::clamp(value, min_, std::max(min_, max_));
    }
    return position_;
}

void TUpDown::Display(int position) {
    position_ = position;
    Changed(Prop::State);
    if (associate_) associate_->SetText(std::to_string(position_));
}

void TUpDown::SetPosition(int position) {
    // The upper bound is never below min_, as std::clamp requires: Min 10 with Max 5 gives 10.
    position = std::clamp(position, min_, std::max(min_, max_));
    // The text counts too: a typed "007" is rewritten as "7" though the position stays 7.
    if (position == position_ && (!associate_ || associate_->Text() == std::to_string(position))) return;
    Display(position);
}

void TUpDown::SetMin(int value) {
    if (value == min_) return;
    min_ = value;
    position_ = std::clamp(position_, min_, std::max(min_, max_));
    Changed(Prop::State);
}

void TUpDown::SetMax(int value) {
    if (value == max_) return;
    max_ = value;
    position_ = std::clamp(position_, min_, std::max(min_, max_));
    Changed(Prop::State);
}

void TUpDown::SetOrientation(TUDOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    Changed(Prop::Style);
}

void TUpDown::SetAssociate(TCustomEdit* edit) {
    if (edit == associate_) return;
    associate_ = edit;
    if (associate_) associate_->SetText(std::to_string(position_));
}

void TUpDown::UserClick(TUDBtnType button) {
    if (!AcceptsInput()) return;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    const int top = std::max(min_, max_);
    // In long long, neither the negation nor the sum below can overflow an int.
    const long long step = button == TUDBtnType::btNext ? Increment : -static_cast<long long>(Increment);
    long long next = static_cast<long long>(Position()) + step;
    // With 0..100, 98 + 5 = 103 goes to 0, not to 2; without Wrap the clamp below stops at 100.
    if (Wrap && next > top) next = min_;
    if (Wrap && next < min_) next = top;
    Display(static_cast<int>(std::clamp<long long>(next, min_, top)));
    if (OnClick) OnClick(this, button);
}
