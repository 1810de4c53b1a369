/*
 * Keeps a number as the text of an edit. Reading the value parses the text and limits the result;
 * stepping, and leaving with a number outside the limits, write limited decimal text back through
 * SetValue. No separate number is stored, so the text alone decides the value.
 */
#include "vcl/SpinEdit.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {
// The whole text must be a number: "12a", "" and a lone "+" give nullopt. The plus is skipped by
// hand because from_chars does not accept one.
std::optional<long long> Parsed(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}
} // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    SetText("0");
}

int TSpinEdit::Limited(long long value) const {
    if (minValue_ != maxValue_) value = std::clamp<long long>(value, minValue_, maxValue_);
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TSpinEdit::Value() const {
    const auto parsed = Parsed(Text());
    return Limited(parsed ? *parsed : minValue_);
}

void TSpinEdit::SetValue(int value) {
    SetText(std::to_string(Limited(value)));
}

void TSpinEdit::SetMinValue(int value) {
    if (value == minValue_) return;
    minValue_ = value;
    Changed(Prop::State);
}

void TSpinEdit::SetMaxValue(int value) {
    if (value == maxValue_) return;
    maxValue_ = value;
    Changed(Prop::State);
}

void TSpinEdit::UserStepUp() {
    if (!AcceptsInput() || ReadOnly()) return;
    // Widened to long long so that a step up from 2147483647 stays there instead of overflowing
    // int.
    SetValue(Limited(static_cast<long long>(Value()) + Increment));
}

void TSpinEdit::UserStepDown() {
    if (!AcceptsInput() || ReadOnly()) return;
    SetValue(Limited(static_cast<long long>(Value()) - Increment));
}

void TSpinEdit::CharAction(char c) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '-' && c != '+' && c != '\b') return;
    TCustomEdit::CharAction(c);
}

void TSpinEdit::KeyAction(WORD key, TShiftState shift) {
    if (key == VK_UP) {
        UserStepUp();
        return;
    }
    if (key == VK_DOWN) {
        UserStepDown();
        return;
    }
    TCustomEdit::KeyAction(key, shift);
}

void TSpinEdit::DoExit() {
    // Text that is no number stays as typed. With limits 1 and 10, "50" becomes "10" before the
    // base class handles the exit.
    if (const auto parsed = Parsed(Text()); parsed && *parsed != Value()) SetValue(Value());
    TCustomEdit::DoExit();
}
