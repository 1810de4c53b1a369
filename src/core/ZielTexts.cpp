/*
 * Converts destination fields between numbers and their text forms, keeping no state between
 * calls. Reading rests on one strict number parser whose caller picks the fallback, so a malformed
 * part yields a defined value instead of an error. Reading a connection time back does not clamp
 * it: the limit of 45 days holds only for text that went through the normalisation first.
 */
#include "core/ZielTexts.h"

#include "core/Globalfkt.h"

#include <charconv>

namespace ziele {

namespace {

std::string TwoDigits(std::uint32_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

long long NumberOr(std::string_view text, long long fallback) {
    long long value = 0;
    if (text.empty()) return fallback;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" falls back, as does a number too large for long
    // long. from_chars accepts a minus, hence the extra test, which also refuses "-0".
    return ec == std::errc() && end == text.data() + text.size() && text[0] != '-' ? value : fallback;
}

std::array<std::string, 5> SplitIpText(std::string_view text) {
    std::array<std::string, 5> blocks;
    auto take = [&text](char separator) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) return std::string();
        std::string block(text.substr(0, at));
        text.remove_prefix(at + 1);
        return block;
    };
    // "1.2:80" gives "1", "", "", "2", "80": the missing dots leave the text untouched for the
    // next cut.
    for (int i = 0; i < 3; ++i)
        blocks[static_cast<std::size_t>(i)] = take('.');
    blocks[3] = take(':');
    blocks[4] = std::string(text);
    return blocks;
}

bool AllEmpty(const std::array<std::string, 5>& blocks) {
    for (const std::string& b : blocks)
        if (!b.empty()) return false;
    return true;
}

std::optional<std::string> JoinIpBlocks(const std::array<std::string, 5>& b) {
    const std::string text = b[0] + "." + b[1] + "." + b[2] + "." + b[3] + ":" + b[4];
    if (!Global_Fkt::CheckIpPortText(text, false)) return std::nullopt;
    return text;
}

std::string MaxVbTimeText(std::uint32_t minutes) {
    const std::uint32_t days = minutes / 1440;
    // Minutes short of a full hour are dropped: 1499 becomes "01,00".
    const std::uint32_t hours = (minutes - 1440 * days) / 60;
    return TwoDigits(days) + "," + TwoDigits(hours);
}

std::uint32_t MaxVbTimeMinutes(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::string_view dayText = text.substr(0, comma);
    const std::string_view hourText =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1, 2);
    const long long days = NumberOr(dayText, 45);
    const long long hours = NumberOr(hourText, 0);
    // Hours above 23 simply add up: "01,30" gives 3240, which is written back as "02,06".
    return static_cast<std::uint32_t>(days * 1440 + hours * 60);
}

std::string NormalizeMaxVbTime(std::string_view text, bool* hoursTooLarge) {
    std::string out(text.substr(0, 5));
    out.resize(5, ' ');
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == ' ') out[i] = i == 2 ? ',' : '0';
    const std::size_t comma = out.find(',');
    // Clamping comes before the hours are read, so "45,30" becomes "45,00" and raises no hours
    // warning.
    if (NumberOr(std::string_view(out).substr(0, comma), 0) >= 45) out = "45,00";
    const std::string hours = comma == std::string::npos ? std::string() : out.substr(comma + 1, 2);
    // Comparing as text matches the numeric order because both sides have two digits.
    if (hoursTooLarge != nullptr) *hoursTooLarge = hours > "23";
    return out;
}

std::string MinutesToText(std::uint32_t minutes) {
    const std::uint32_t h = minutes / 60;
    return TwoDigits(h) + ":" + TwoDigits(minutes - 60 * h);
}

std::uint32_t TextToMinutes(std::string_view text, std::string* corrected) {
    const std::size_t colon = text.find(':');
    std::string h(text.substr(0, colon));
    std::string m(colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1));
    bool replaced = false;
    auto fix = [&replaced](std::string& part, long long max, const char* maxText) {
        if (part.empty() || part.find(' ') != std::string::npos) {
            part = "00";
            replaced = true;
        } else if (NumberOr(part, 0) > max) {
            part = maxText;
            replaced = true;
        }
    };
    fix(h, 23, "23");
    fix(m, 59, "59");
    // Parts that pass keep their form: "25:7" is corrected to "23:7" and returns 1387.
    if (replaced && corrected != nullptr) *corrected = h + ":" + m;
    return static_cast<std::uint32_t>(NumberOr(h, 0) * 60 + NumberOr(m, 0));
}

} // namespace ziele
