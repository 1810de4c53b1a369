// The line writers: heading and label/value lines cut to their columns, the empty lines, the
// cells of the tables, yes/no and index texts; and what the program's own texts become in the
// report's code page 1252.
#include "ReportFixture.h"

#include "report/ReportLines.h"
#include "rtl/Cp1252.h"

namespace reporttest {
namespace {

using report::TReportLines;

TEST(ReportLines, LineFormsCutToTheirColumns) {
    struct Case {
        std::string label;
        std::string value;
        int flag;
        int widthAdd;
        std::string line;
    };
    const std::string dashes40(40, '-');
    const Case cases[] = {
        // The value starts in column 29 after a label filled to 25.
        {"Name", "x", 1, 0, "Name" + std::string(21, ' ') + " : x"},
        {"Ortsnetz", "y", 1, 0, "Ortsnetz" + std::string(17, ' ') + " : y"},
        // Any flag but 0 is a label/value line.
        {"Name", "x", 2, 0, "Name" + std::string(21, ' ') + " : x"},
        {"Name", "x", 37, 0, "Name" + std::string(21, ' ') + " : x"},
        // Separator in columns 36 to 38 with 10 more; 20 and 45 characters with -5 and 20.
        {"Name", "x", 1, 10, "Name" + std::string(31, ' ') + " : x"},
        {"Name", "x", 1, -5, "Name" + std::string(16, ' ') + " : x"},
        {"Name", "x", 1, 20, "Name" + std::string(41, ' ') + " : x"},
        // A longer label loses its end; the value is never cut.
        {"abcdefghijklmnopqrstuvwxyz1234", std::string(140, 'v'), 1, 0,
         "abcdefghijklmnopqrstuvwxy : " + std::string(140, 'v')},
        // Headings: 40 dashes, the texts, dashes to 102.
        {"Title", "", 0, 0, dashes40 + "Title" + std::string(57, '-')},
        {"Path ", "ISDN", 0, 0, dashes40 + "Path ISDN" + std::string(53, '-')},
        {std::string(35, 'a'), std::string(35, 'b'), 0, 0,
         dashes40 + std::string(35, 'a') + std::string(27, 'b')},
        // The label width plays no part in a heading.
        {"Title", "", 0, 20, dashes40 + "Title" + std::string(57, '-')},
    };
    for (const Case& c : cases) {
        TReportLines out;
        out.LabelWidthAdd = c.widthAdd;
        out.AddLine(c.label, c.value, c.flag);
        ASSERT_EQ(out.Lines().size(), 1u) << c.label;
        EXPECT_EQ(out.Lines()[0], c.line) << c.label << " flag " << c.flag << " width " << c.widthAdd;
        if (c.flag == 0) {
            EXPECT_EQ(out.Lines()[0].size(), 102u);
        }
    }
}

TEST(ReportLines, EmptyLinesCellsAndLineBreaks) {
    TReportLines out;
    out.AddEmptyLines(0);
    out.AddEmptyLines(-1);
    EXPECT_TRUE(out.Lines().empty());
    out.AddEmptyLines(3);
    EXPECT_EQ(out.Lines(), (Lines{"", "", ""}));

    EXPECT_EQ(report::Cell("abc", 6), "abc   ");
    EXPECT_EQ(report::Cell("abcdefgh", 6), "abcdef");
    EXPECT_EQ(report::Cell("abc", 0), "");
    EXPECT_EQ(report::StringOfChar('-', 3), "---");
    EXPECT_EQ(report::StringOfChar('-', -2), "");
    EXPECT_EQ(report::ULongToStr(0xFFFFFFFFu), "4294967295");
    EXPECT_EQ(report::IntToStr(0xFFFFFFFFu), "-1");

    // A memo's line breaks start lines of their own, as the text box, the file and the
    // printout show them.
    TReportLines memo;
    memo.AddLine("Memo", "first\r\nsecond\nthird", 1);
    memo.AddDirect("a\rb");
    EXPECT_EQ(memo.Lines(), (Lines{"Memo" + std::string(21, ' ') + " : first", "second", "third", "a", "b"}));
}

TEST(ReportLines, YesNoAndIndexTexts) {
    TReportLines out;
    out.JaText = "ja";
    out.NeinText = "nein";
    for (const long long v : {0LL, 2LL, 255LL, -1LL})
        EXPECT_EQ(out.JaNeinText(v), "nein") << v;
    EXPECT_EQ(out.JaNeinText(1), "ja");
    const struct {
        int i;
        const char* text;
    } indexes[] = {{0, "01"}, {8, "09"}, {9, "10"}, {99, "100"}, {-1, "00"}};
    for (const auto& c : indexes)
        EXPECT_EQ(TReportLines::IndexText(c.i), c.text) << c.i;
}

// The language file's texts are the program's UTF-8 strings; the report cuts them in
// characters of code page 1252, never inside a character of more than one byte.
TEST_F(ReportTest, TextsAreCutInCharactersNeverInsideOne) {
    texts.Merge(
        "[Report]\nStrJa=Ja\nAllgemeines=Übergeordnete Einstellungen für Größe und Maß €uro ÄÖÜäöüß"
        "éèêàâç und noch länger als zweiundsechzig Zeichen\nKndName=Größenänderung der Übertragungsweg"
        "e\n");
    const Lines lines = Report();
    // The heading: 40 dashes and the first 62 characters of the text.
    const std::string heading = rtl::Cp1252ToUtf8(lines[1]);
    EXPECT_EQ(lines[1].size(), 102u);
    EXPECT_EQ(heading,
              std::string(40, '-') + "Übergeordnete Einstellungen für Größe und Maß €uro ÄÖÜäöüßéèêà");
    // The label: its first 25 characters.
    EXPECT_EQ(rtl::Cp1252ToUtf8(lines[2]), "Größenänderung der Übertr : ");
    EXPECT_EQ(lines[2].size(), 28u);
}

} // namespace
} // namespace reporttest
