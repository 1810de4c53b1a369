/*
 * Collects the report as a growing vector of text lines, fed by free functions that shape cells
 * and number texts. Heading, label/value and direct lines all go through Append, which splits them
 * at line breaks, while empty and inserted lines enter the vector directly.
 */
#include "report/ReportLines.h"

#include <algorithm>
#include <cstring>

namespace report {

std::string StringOfChar(char c, int n) {
    return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string();
}

std::string ULongToStr(std::uint32_t v) {
    return std::to_string(v);
}

std::string IntToStr(std::uint32_t v) {
    // The cast reads the word as signed, so 4294967295 gives "-1".
    return std::to_string(static_cast<std::int32_t>(v));
}

std::string Cell(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string cell(text.substr(0, static_cast<std::size_t>(width)));
    cell.resize(static_cast<std::size_t>(width), ' ');
    return cell;
}

std::string RecordChars(const char* field, std::size_t capacity) {
    const void* end = std::memchr(field, '\0', capacity);
    return std::string(field, end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field)
                                             : capacity);
}

TReportLines::TReportLines()
    : BlankFill(StringOfChar(' ', 40)), DashFill(StringOfChar('-', 40)), DashFillLong(StringOfChar('-', 67)) {
}

void TReportLines::AddLine(std::string_view label, std::string_view value, int flag) {
    if (flag == 0) {
        std::string line = DashFill;
        line.append(label).append(value).append(DashFillLong);
        // The two dash fills alone make 107 characters, so this resize only ever cuts and a
        // heading needs no padding.
        line.resize(kHeadingWidth);
        Append(line);
        return;
    }
    std::string line = Cell(label, kLabelWidth + LabelWidthAdd);
    line.append(" : ").append(value);
    Append(line);
}

void TReportLines::AddEmptyLines(int count) {
    for (int i = 0; i < count; ++i)
        lines_.emplace_back();
}

void TReportLines::AddDirect(std::string_view line) {
    Append(line);
}

void TReportLines::InsertDirect(std::size_t at, std::string_view line) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(std::min(at, lines_.size())),
                  std::string(line));
}

void TReportLines::Append(std::string_view text) {
    // The text box takes a line break inside a line as the start of a new one; so do the
    // saved file and the printout.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines_.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break; without the skip "a\r\nb" would give an empty line between
        // "a" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Runs for an empty text too, so each call adds at least one line; a text ending in a break
    // leaves an empty last line.
    lines_.emplace_back(text.substr(start));
}

std::string TReportLines::JaNeinText(long long v) const {
    return v == 1 ? JaText : NeinText;
}

std::string TReportLines::IndexText(int i) {
    // The index is widened before the addition so that the largest int does not overflow; 8 gives
    // "09" and 9 gives "10".
    return (i < 9 ? "0" : "") + std::to_string(static_cast<long long>(i) + 1);
}

} // namespace report
