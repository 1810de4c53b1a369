// Device lists as CSV: the RFC 4180 reader and writer with ";", the import's rules and the
// export, and round trips with awkward texts.
#include "convcenter/DeviceCsv.h"
#include "convcenter/DeviceTable.h"
#include "convcenter/TableFixture.h"

namespace convcenter_tests {
namespace {

using namespace convcenter;
using Records = std::vector<std::vector<std::string>>;

// ParseCsv accepts CR, LF and CR LF alike, skips empty lines and closes the last record at the end
// of the text. A quote opens a quoted cell at the start of the cell; further in, it is ordinary
// text.
TEST(DeviceCsv, TheReaderTakesQuotedFieldsLineEndsOfEveryKindAndALastLineWithoutOne) {
    struct Case {
        const char* what;
        std::string text;
        Records records;
    };
    // The number of cells is one more than the separators outside quotes: ";x;;" has three and
    // gives four cells, the empty ones included.
    const Case cases[] = {
        {"CR", "a;b\rc;d\r", {{"a", "b"}, {"c", "d"}}},
        {"CR LF", "a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF alone", "a;b\nc;d\n", {{"a", "b"}, {"c", "d"}}},
        {"no line end at the end", "a;b\r\nc;d", {{"a", "b"}, {"c", "d"}}},
        {"empty lines", "a\r\n\r\n\rb", {{"a"}, {"b"}}},
        {"empty cells keep their place", ";x;;", {{"", "x", "", ""}}},
        {"a separator in quotes", "\"a;b\";c", {{"a;b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\";x", {{"say \"hi\"", "x"}}},
        {"a line break in quotes", "\"one\r\ntwo\";x\r\ny", {{"one\r\ntwo", "x"}, {"y"}}},
        {"a quote inside a field is text", "ab\"c;d", {{"ab\"c", "d"}}},
        {"an empty quoted field", "\"\";x", {{"", "x"}}},
        {"code page 1252 bytes", "M\xFCnchen;\x80", {{"M\xFCnchen", "\x80"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCsv(c.text), c.records) << c.what;
}

TEST(DeviceCsv, TheWriterQuotesWhatNeedsItAndReadsBackTheSame) {
    // A blank inside a cell needs no quotes, and an empty cell is written as nothing between its
    // separators.
    EXPECT_EQ(CsvLine({"a", "", "b c"}), "a;;b c\r\n");
    EXPECT_EQ(CsvLine({"a;b", "say \"hi\"", "x\ry", "p\nq"}),
              "\"a;b\";\"say \"\"hi\"\"\";\"x\ry\";\"p\nq\"\r\n");
    // The outer blanks in the last cell must survive, so neither writer nor reader may trim.
    // Writing the line twice also shows that the break inside a cell does not end the record,
    // while the real line end does.
    const std::vector<std::string> awkward = {"a;b",           "\"",     "", "\xE4\xF6\xFC\xDF\x80",
                                              "line\r\nbreak", " blank "};
    EXPECT_EQ(ParseCsv(CsvLine(awkward) + CsvLine(awkward)), (Records{awkward, awkward}));
}

TEST(DeviceCsv, TheImportAddsNewSitesWithTheirWaysAndChangesNoExistingRow) {
    TDeviceTable table;
    table.SetRows({Row({{fStandort, "Alt"}, {fRufnummer, "111"}, {fWeg, "ISDN"}})});
    // The literal is split before the "d" because a hex escape takes all hex digits that follow;
    // "\xFCd" would be read as one escape.
    const std::string text = "Object;IP;GSM\r\n"
                             "A;10.0.0.5;0301234\r\n"
                             "B;;0301234\r\n"
                             "C;10.0.0.5:4000;\r\n"
                             "Alt;999;999\r\n"
                             ";10.0.0.9;1\r\n"
                             "\r\n"
                             "A;10.0.0.6;5\r\n"
                             "\"M\xFCnchen; S\xFC"
                             "d\";1.2.3.4;\r\n"
                             "TooLongSiteTooLongSite;1;2\r\n"
                             "Last;1.1.1.1;7"; // no line end
    const TCsvImport result = ImportCsv(text, table);
    EXPECT_TRUE(result.HeaderOk);
    // Header and empty line are not counted. The nine lines are five added, two existing, one
    // without a site and one too long.
    EXPECT_EQ(result.Lines, 9);
    EXPECT_EQ(result.Added, 5);
    EXPECT_EQ(result.Existing, 2);
    // Records are numbered from the header as 1, with the empty line skipped, which puts the
    // 22-character site at 9. The site field holds 20.
    EXPECT_EQ(result.TooLong, std::vector<int>{9});
    // Gives a copy of the first row with this site, or an empty row if there is none, so a missing
    // site fails the comparison below instead of ending the test.
    auto bySite = [&table](const std::string& site) {
        for (const TDeviceRow& row : table.Rows())
            if (row[fStandort] == site) return row;
        return TDeviceRow{};
    };
    struct Expected {
        const char* site;
        const char *nr1, *way1, *nr2, *way2;
    };
    for (const Expected& e :
         {Expected{"A", "10.0.0.5:23", "IP", "0301234", "GSM"}, Expected{"B", "", "", "0301234", "GSM"},
          Expected{"C", "10.0.0.5:4000", "IP", "", ""}, Expected{"Alt", "111", "ISDN", "", ""},
          Expected{"M\xFCnchen; S\xFC"
                   "d",
                   "1.2.3.4:23", "IP", "", ""},
          Expected{"Last", "1.1.1.1:23", "IP", "7", "GSM"}}) {
        const TDeviceRow row = bySite(e.site);
        EXPECT_EQ(row[fStandort], e.site);
        EXPECT_EQ(row[fRufnummer], e.nr1) << e.site;
        EXPECT_EQ(row[fWeg], e.way1) << e.site;
        EXPECT_EQ(row[fRufnummer2], e.nr2) << e.site;
        EXPECT_EQ(row[fWeg2], e.way2) << e.site;
    }
    EXPECT_EQ(table.RecordCount(), 6);
}

TEST(DeviceCsv, AFileWithoutTheObjectHeaderImportsNothing) {
    TDeviceTable table;
    // The table is shared by the cases, so a row added by one would show in those after it. In the
    // second text the empty line is skipped and the data line stands where the header should be.
    for (const char* text :
         {"Standort ; Dateiname\r\nA;1;2\r\n", "\r\nA;1;2\r\n", "", "object;IP\r\nA;1\r\n"}) {
        const TCsvImport result = ImportCsv(text, table);
        EXPECT_FALSE(result.HeaderOk) << text;
        EXPECT_EQ(table.RecordCount(), 0) << text;
    }
}

// The row to be listed first is stored second, so the test covers the order together with the
// cells.
TEST(DeviceCsv, TheExportListsEveryRowButThePasswordAndReadsBackFieldForField) {
    TDeviceTable table;
    TDeviceRow awkward;
    for (int f = 0; f < kFieldCount; ++f)
        awkward[static_cast<std::size_t>(f)] = std::string(FieldName(f)).substr(0, 3) + ";\"\xE4";
    // One empty cell among quoted ones checks that the cells after it do not move up.
    awkward[fSimNr1] = "";
    table.SetRows({Row({{fStandort, "z"}, {fPasswort, "secret"}}), awkward});
    const std::string text = ExportCsv(table);
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Standort ; Dateiname ; NrWeg1 ; TypWeg1 ; NrWeg2 ; TypWeg2 ; JQTyp ; JQHw ; Dongel ; Update ; "
              "Lw ; Orvl ; "
              "GSMQual ; SerienNr ; SimNr1 ; SimNr2 ; Bearbeiter ; KonfigZeit ");
    // Searches the whole text, so the password may not turn up in any column.
    EXPECT_EQ(text.find("secret"), std::string::npos);
    const Records records = ParseCsv(text);
    ASSERT_EQ(records.size(), 3u);
    // In the active order ("Standort"): the awkward row first.
    std::vector<std::string> expected;
    // The cells follow the field numbers with the password skipped, which leaves 18 of 19.
    for (int f = 0; f < kFieldCount; ++f)
        if (f != fPasswort) expected.push_back(awkward[static_cast<std::size_t>(f)]);
    EXPECT_EQ(records[1], expected);
    EXPECT_EQ(records[2][0], "z");
    EXPECT_EQ(records[2].size(), 18u);
}

TEST(DeviceCsv, TheProgramsOwnExportImportsBackFieldForFieldButThePassword) {
    TDeviceTable table;
    TDeviceRow full;
    for (int f = 0; f < kFieldCount; ++f)
        full[static_cast<std::size_t>(f)] = std::string(FieldName(f)).substr(0, 4) + ";\"x";
    full[fStandort] = "Full";
    full[fRufnummer] = "10.0.0.5"; // an address without a port stays so
    full[fWeg] = "IP";
    table.SetRows({full, Row({{fStandort, "Bare"}})});
    // Two exports appended to one file, as the export file grows.
    const std::string text = ExportCsv(table) + ExportCsv(table);

    TDeviceTable back;
    back.SetRows({Row({{fStandort, "Bare"}, {fDateiname, "kept"}})});
    // Sorted by site, the text holds header, Bare, Full, and the same again. The first Full is
    // added; both Bare lines and the second Full are existing, which makes three. The repeated
    // header counts as neither and must not become a site.
    const TCsvImport result = ImportCsv(text, back);
    EXPECT_EQ(result.Layout, TCsvLayout::Export);
    EXPECT_EQ(result.Added, 1);
    EXPECT_EQ(result.Existing, 3);
    ASSERT_EQ(back.RecordCount(), 2);
    // The export has no password column, so that field comes back empty and the rest must equal
    // the source row.
    TDeviceRow expected = full;
    expected[fPasswort] = "";
    EXPECT_EQ(back.Row(1), expected);
    // The export's Bare line has an empty file name; the row already in the table must not take it
    // over.
    EXPECT_EQ(back.Row(0)[fDateiname], "kept");
}

} // namespace
} // namespace convcenter_tests
