#pragma once
// The report's line writers: heading lines, label/value lines, empty lines and the lines a block
// builds itself, with the fills and yes/no texts every block uses. Report text is code page 1252,
// one byte a character, so that every cut to a column falls between two characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

/// A heading line is this long.
inline constexpr int kHeadingWidth = 102;
/// The label column of a label/value line is this wide plus `LabelWidthAdd`.
inline constexpr int kLabelWidth = 25;

/// n copies of c; empty for n below 1.
std::string StringOfChar(char c, int n);
/// The unsigned decimal text of a word ("%lu").
std::string ULongToStr(std::uint32_t v);
/// The signed decimal text of a word ("%i").
std::string IntToStr(std::uint32_t v);
/// A column of `width` characters: the text followed by blanks, cut to the width.
std::string Cell(std::string_view text, int width);
/// A zero-terminated text of the record as it holds it; a field without its terminator is taken
/// whole and never read past.
std::string RecordChars(const char* field, std::size_t capacity);
template <std::size_t N> std::string RecordChars(const char (&field)[N]) {
    return RecordChars(field, N);
}

class TReportLines {
public:
    TReportLines();

    /// 40 blanks, 40 and 67 dashes.
    const std::string BlankFill;
    const std::string DashFill;
    const std::string DashFillLong;
    /// The yes and no texts of the language file.
    std::string JaText;
    std::string NeinText;
    /// Extra width of the label column; blocks that need another width set it and put it back.
    std::int32_t LabelWidthAdd = 0;
    /// The names of the device type's first and second transmission path.
    std::string WegTypName[2];

    /// Flag 0: a heading line, `DashFill`, label, value and `DashFillLong` cut to 102
    /// characters. Any other flag: a label/value line, the label filled or cut to the label
    /// column, " : " and the value whole.
    void AddLine(std::string_view label, std::string_view value, int flag);
    /// `count` empty lines; none for a count below 1.
    void AddEmptyLines(int count);
    /// A line a block built itself, as it is.
    void AddDirect(std::string_view line);
    /// A line a block built itself, put before the line of index `at` (at the end past the last).
    void InsertDirect(std::size_t at, std::string_view line);
    /// The number of lines so far.
    std::size_t Count() const { return lines_.size(); }

    /// The yes text for exactly 1, the no text for every other value.
    std::string JaNeinText(long long v) const;
    /// i + 1 in decimal with at least two digits ("01", "10", "100").
    static std::string IndexText(int i);

    /// The lines so far; a text with line breaks stands as the lines it makes.
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<std::string> TakeLines() { return std::move(lines_); }

private:
    void Append(std::string_view text);
    std::vector<std::string> lines_;
};

} // namespace report
