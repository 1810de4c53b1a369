// Cases for the conversion center's device table, its CSV files, the customer data scan and
// the grid's key filter, written from the description of the conversion center, not from the
// code.
#include "convcenter/DataScan.h"
#include "convcenter/DeviceCsv.h"
#include "convcenter/DeviceFields.h"
#include "convcenter/DeviceTable.h"
#include "convcenter/GridKeyFilter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace conv_center_cases {
namespace {

using namespace convcenter;

// Sets the named fields by number and leaves the others as a new row has them; the cases rely on
// those reading as empty text. A field given twice keeps its last value. The texts must not be
// null.
TDeviceRow MakeRow(std::initializer_list<std::pair<int, const char*>> fields) {
    TDeviceRow r;
    for (const auto& [f, v] : fields)
        r[static_cast<std::size_t>(f)] = v;
    return r;
}

// Loads the rows in one SetRows call, so a row's place in the list is its record number, which the
// cases use directly. No index or filter is set here; tests start from the table's defaults.
TDeviceTable Table(std::initializer_list<TDeviceRow> rows) {
    TDeviceTable t;
    t.SetRows(std::vector<TDeviceRow>(rows));
    return t;
}

// Goes from view position to record number to row, so the result shows the active order and the
// filter together. Reading t.Row(p) directly would give the record order instead.
std::vector<std::string> ViewSites(const TDeviceTable& t, int field = fStandort) {
    std::vector<std::string> s;
    for (int p = 0; p < t.ViewCount(); ++p)
        s.push_back(t.Row(t.ViewRecord(p))[static_cast<std::size_t>(field)]);
    return s;
}

// ---- Fields -------------------------------------------------------------------------------

TEST(ConvCenterCases, FieldsOfTheTableAndTheOlderLayout) {
    // The position in this list is the field number, so a field inserted in the middle shifts the
    // expectations after it.
    const std::pair<const char*, int> fields[kFieldCount] = {
        {"Standort", 20}, {"Dateiname", 100}, {"Rufnummer", 25},  {"Weg", 10},      {"Rufnummer2", 25},
        {"Weg2", 10},     {"Passwort", 20},   {"JQTyp", 10},      {"JQHw", 20},     {"IPDongel", 10},
        {"Update", 20},   {"LW_Vers", 10},    {"Orvl_Vers", 10},  {"GSMQuall", 20}, {"SerienNr", 10},
        {"SimNr1", 70},   {"SimNr2", 70},     {"Bearbeiter", 20}, {"Date", 30},
    };
    for (int f = 0; f < kFieldCount; ++f) {
        // Compares the characters; a plain equality on two char pointers would compare addresses.
        EXPECT_STREQ(FieldName(f), fields[f].first) << f;
        EXPECT_EQ(FieldWidth(f), fields[f].second) << f;
        EXPECT_EQ(FieldOfName(fields[f].first), f) << f;
    }
    // dBASE keeps names in capitals.
    EXPECT_EQ(FieldOfName("STANDORT"), fStandort);
    EXPECT_EQ(FieldOfName("simnr2"), fSimNr2);
    // An unknown name gives -1. "Nummer" is the tail of "Rufnummer", so a match on part of a name
    // would fail here, and the empty name must not fall back to field 0.
    EXPECT_EQ(FieldOfName("Nummer"), -1);
    EXPECT_EQ(FieldOfName(""), -1);

    // The older layout: fields 0 to 7 stay, 8 to 13 move one on, the last two go to the end.
    const int newOf[kOldFieldCount] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 17, 18};
    // Old field 8 lands on 9 and old 14 and 15 land on 17 and 18, so the new places 8, 15 and 16
    // (JQHw, SimNr1, SimNr2) have no source in the older layout.
    for (int f = 0; f < kOldFieldCount; ++f)
        EXPECT_EQ(int(kOldLayout[static_cast<std::size_t>(f)]), newOf[f]) << f;
}

// ---- Device table -------------------------------------------------------------------------

TEST(ConvCenterCases, OrderNearestAndLocate) {
    // Sorted by site, the records come as 1, 4, 0, 3, 2. Record numbers and view positions differ
    // throughout except for record 3, so a mix-up of the two shows.
    TDeviceTable t = Table({
        MakeRow({{fStandort, "Nord"}, {fDateiname, "b"}, {fWeg, "GSM"}}),
        MakeRow({{fStandort, "Alt"}, {fDateiname, "a"}, {fWeg, "IP"}}),
        MakeRow({{fStandort, "alpha"}, {fDateiname, "c"}, {fWeg, "GSM"}}),
        MakeRow({{fStandort, "Nord"}, {fDateiname, "d"}, {fWeg, "ISDN"}}),
        MakeRow({{fStandort, "Berg"}, {fDateiname, "e"}, {fWeg, "GSM"}}),
    });
    // No index has been chosen yet: a new table sorts by site, and the positions expected below
    // depend on it.
    EXPECT_EQ(t.ActiveIndex(), fStandort);
    // Byte order: capitals before small letters; equal sites in record order.
    EXPECT_EQ(ViewSites(t), (std::vector<std::string>{"Alt", "Berg", "Nord", "Nord", "alpha"}));
    // The file names tell the two "Nord" rows apart: "b" is record 0 and "d" is record 3, which
    // the list of sites alone could not show.
    EXPECT_EQ(ViewSites(t, fDateiname), (std::vector<std::string>{"a", "e", "b", "d", "c"}));

    // Nearest gives the first position whose key is not below the one asked for, or the last
    // position if there is none. "M" passes "Alt" and "Berg" and stops at "Nord", position 2;
    // "Nordost" passes both "Nord" rows and stops at "alpha", position 4; "zzz" is above them all
    // and also gives 4.
    struct Near {
        const char* key;
        int position;
    } nears[] = {{"Nord", 2}, {"M", 2}, {"", 0}, {"Alt", 0}, {"Am", 1}, {"zzz", 4}, {"Nordost", 4}};
    for (const Near& n : nears)
        EXPECT_EQ(t.Nearest(n.key), n.position) << n.key;

    // Locate wants every prefix to match in the same row and gives the first such view position,
    // else -1. "No" with "IS" skips position 2, whose way is GSM, and takes 3. An empty prefix
    // sets no condition beside a filled one, but a search made of empty prefixes alone finds
    // nothing.
    struct Loc {
        std::vector<TFieldValue> prefixes;
        int position;
    } locs[] = {
        {{{fStandort, "No"}}, 2},
        {{{fStandort, "No"}, {fWeg, "IS"}}, 3},
        {{{fStandort, "no"}}, -1}, // case counts
        {{{fStandort, ""}, {fDateiname, "e"}}, 1},
        {{{fStandort, ""}, {fWeg, ""}}, -1},
        {{{fDateiname, "x"}}, -1},
        {{{fWeg, "GSM"}}, 1},
    };
    // The message reads prefixes[0], so a case needs at least one prefix.
    for (const Loc& l : locs)
        EXPECT_EQ(t.Locate(l.prefixes), l.position) << l.prefixes.size() << " " << l.prefixes[0].second;

    // By file name the records come as 1, 0, 2, 3, 4, and both searches now answer with positions
    // in this order: "c" is record 2 at position 2.
    t.SetActiveIndex(fDateiname);
    EXPECT_EQ(t.Nearest("c"), 2);
    EXPECT_EQ(t.Locate({{fWeg, "GSM"}}), 1); // "b" comes before "c" and "e" in this order

    // The filter keeps records 0, 2 and 4 and leaves the active index alone, so the view still
    // runs by file name.
    t.SetFilter({{fWeg, "GSM"}});
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(ViewSites(t, fDateiname), (std::vector<std::string>{"b", "c", "e"}));
    // ViewPosition is the way back from record to view: record 1 has the way IP and is hidden,
    // hence -1, while record 4 is the third row shown, hence 2.
    EXPECT_EQ(t.ViewPosition(1), -1);
    EXPECT_EQ(t.ViewPosition(4), 2);
    t.ClearFilter();
    // Clearing the filter brings the hidden rows back, as filtering changes the view and not the
    // records.
    EXPECT_EQ(t.ViewCount(), 5);

    TDeviceTable empty;
    // With no rows there is no last position to fall back on, so Nearest gives -1 here although a
    // filled table answers any key in the list above.
    EXPECT_EQ(empty.Nearest("A"), -1);
    EXPECT_EQ(empty.Locate({{fStandort, "A"}}), -1);
}

// CountDuplicates counts the other records that hold the candidate's number on the same way. The
// first pair is compared with first pairs and the second with second pairs, and a pair lacking its
// number or its way is not compared.
TEST(ConvCenterCases, OneNumberPerWay) {
    const TDeviceTable t = Table({
        MakeRow({{fStandort, "A"},
                 {fRufnummer, "0301"},
                 {fWeg, "GSM"},
                 {fRufnummer2, "10.0.0.1:23"},
                 {fWeg2, "IP"}}),
        MakeRow({{fStandort, "B"}, {fRufnummer, "0302"}, {fWeg, "ISDN"}}),
        MakeRow({{fStandort, "C"}, {fRufnummer, "0302"}, {fWeg, "ISDN"}}),
        MakeRow({{fStandort, "D"}, {fRufnummer, "12\"3"}, {fWeg, "PSTN"}}),
    });
    // The record is the one being edited, which must not count as its own duplicate; -1 stands for
    // a candidate not yet in the table.
    struct Case {
        const char* what;
        int record;
        TDeviceRow candidate;
        int count;
    } cases[] = {
        {"a new number", -1, MakeRow({{fRufnummer, "0399"}, {fWeg, "GSM"}}), 0},
        {"a number of another record", -1, MakeRow({{fRufnummer, "0301"}, {fWeg, "GSM"}}), 1},
        {"the same number on another way", -1, MakeRow({{fRufnummer, "0301"}, {fWeg, "ISDN"}}), 0},
        {"the record itself", 0, MakeRow({{fRufnummer, "0301"}, {fWeg, "GSM"}}), 0},
        // Every other record counts, also where the edited record would come first.
        {"the record and another", 1, MakeRow({{fRufnummer, "0302"}, {fWeg, "ISDN"}}), 1},
        {"two others", -1, MakeRow({{fRufnummer, "0302"}, {fWeg, "ISDN"}}), 2},
        {"no way: not checked", -1, MakeRow({{fRufnummer, "0301"}}), 0},
        {"no number: not checked", -1, MakeRow({{fWeg, "GSM"}}), 0},
        {"the second way", -1, MakeRow({{fRufnummer2, "10.0.0.1:23"}, {fWeg2, "IP"}}), 1},
        {"the second way against the first", -1, MakeRow({{fRufnummer2, "0301"}, {fWeg2, "GSM"}}), 0},
        {"first pair unique, second not", -1,
         MakeRow({{fRufnummer, "0399"}, {fWeg, "GSM"}, {fRufnummer2, "10.0.0.1:23"}, {fWeg2, "IP"}}), 1},
        {"a quote in the number", -1, MakeRow({{fRufnummer, "12\"3"}, {fWeg, "PSTN"}}), 1},
    };
    // Number 0302 on ISDN is in records 1 and 2: with record 1 being edited the count is 1, with
    // -1 it is 2.
    for (const Case& c : cases)
        EXPECT_EQ(t.CountDuplicates(c.record, c.candidate), c.count) << c.what;
}

TEST(ConvCenterCases, TextsCutToTheirFields) {
    // The site field is 20 wide, so 25 characters lose their last five; a text that fits comes
    // back unchanged.
    EXPECT_EQ(FitField(fStandort, std::string(25, 'x')), std::string(20, 'x'));
    EXPECT_EQ(FitField(fWeg, "PSTN"), "PSTN");
    EXPECT_EQ(FitField(fSimNr1, std::string(71, 's')).size(), 70u);
    TDeviceTable t;
    // Append cuts by itself, so callers need not call FitField first: 120 characters become 100.
    // The temporary string behind c_str() lives until the end of this statement, long enough for
    // MakeRow to copy from it.
    const int r = t.Append(MakeRow({{fDateiname, std::string(120, 'd').c_str()}}));
    EXPECT_EQ(t.Row(r)[fDateiname].size(), 100u);
    // SetField cuts in the same way, here 11 characters to 10.
    t.SetField(r, fJQTyp, "12345678901");
    EXPECT_EQ(t.Row(r)[fJQTyp], "1234567890");
}

// ---- CSV import and export ----------------------------------------------------------------

TEST(ConvCenterCases, CsvImportOfNewSites) {
    struct Case {
        const char* what;
        std::string text;
        bool header;
        int added, existing;
        std::vector<std::array<std::string, 5>> rows; // site, number, way, number 2, way 2 of new rows
    } cases[] = {
        {"an address gets its port",
         "Object;IP;GSM\rA;10.0.0.5;0301234\r",
         true,
         1,
         0,
         {{"A", "10.0.0.5:23", "IP", "0301234", "GSM"}}},
        {"a given port stays",
         "Object;IP;GSM\rA;10.0.0.5:4000;0301234\r",
         true,
         1,
         0,
         {{"A", "10.0.0.5:4000", "IP", "0301234", "GSM"}}},
        {"no first number, no first way",
         "Object;IP;GSM\rB;;0301234\r",
         true,
         1,
         0,
         {{"B", "", "", "0301234", "GSM"}}},
        {"the second way IP",
         "Object;ISDN;IP\rC;0301;192.168.1.1\r",
         true,
         1,
         0,
         {{"C", "0301", "ISDN", "192.168.1.1:23", "IP"}}},
        {"the central server takes no port",
         "Object;KZV;PSTN\rD;4711;0302\r",
         true,
         1,
         0,
         {{"D", "4711", "KZV", "0302", "PSTN"}}},
        {"an existing site is kept", "Object;GSM;ISDN\rOld;0999;0888\r", true, 0, 1, {}},
        {"a site twice",
         "Object;GSM;ISDN\rE;01;02\rE;03;04\r",
         true,
         1,
         1,
         {{"E", "01", "GSM", "02", "ISDN"}}},
        {"no site", "Object;GSM;ISDN\r;01;02\r", true, 0, 0, {}},
        {"CR LF and empty lines",
         "Object;GSM;ISDN\r\n\r\nF;01;02\r\n\r\n",
         true,
         1,
         0,
         {{"F", "01", "GSM", "02", "ISDN"}}},
        {"cells after the third are ignored",
         "Object;GSM;ISDN;X\rG;01;02;03;04\r",
         true,
         1,
         0,
         {{"G", "01", "GSM", "02", "ISDN"}}},
        // The program's own export: each line names its ways; the ports stay as they were.
        {"the export's layout",
         "Standort ; Dateiname ; NrWeg1 ; TypWeg1 ; NrWeg2 ; TypWeg2 ; JQTyp ; JQHw ; Dongel ; Update ; Lw ; "
         "Orvl ; "
         "GSMQual ; SerienNr ; SimNr1 ; SimNr2 ; Bearbeiter ; KonfigZeit \rH;DevH;10.0.0.7;IP;0302;GSM\r"
         "Old;x;1;ISDN\r",
         true,
         1,
         1,
         {{"H", "10.0.0.7", "IP", "0302", "GSM"}}},
        {"neither header", "Site;Number\rH;01\r", false, 0, 0, {}},
        {"an export header cut short", "Standort ; Dateiname ; NrWeg1\rH;DevH;01\r", false, 0, 0, {}},
        {"empty file", "", false, 0, 0, {}},
        // Lines may end with LF alone, and the last one without an end: the file is read whole.
        {"LF line ends", "Object;GSM;ISDN\nI;01;02\n", true, 1, 0, {{"I", "01", "GSM", "02", "ISDN"}}},
        {"a last line without its end",
         "Object;GSM;ISDN\rJ;01;02",
         true,
         1,
         0,
         {{"J", "01", "GSM", "02", "ISDN"}}},
    };
    // Each case gets a fresh table with the site "Old" as record 0, so no case sees rows of the
    // one before.
    for (const Case& c : cases) {
        TDeviceTable t = Table({MakeRow({{fStandort, "Old"}, {fRufnummer, "0100"}, {fWeg, "ISDN"}})});
        const TCsvImport r = ImportCsv(c.text, t);
        EXPECT_EQ(r.HeaderOk, c.header) << c.what;
        EXPECT_EQ(r.Added, c.added) << c.what;
        EXPECT_EQ(r.Existing, c.existing) << c.what;
        // This must stop the test on failure, because the loop below reads the rows by number. It
        // also shows that lines without a site or with a known one added no row.
        ASSERT_EQ(t.RecordCount(), 1 + int(c.rows.size())) << c.what;
        // The existing row is never changed.
        EXPECT_EQ(t.Row(0)[fRufnummer], "0100") << c.what;
        EXPECT_EQ(t.Row(0)[fWeg], "ISDN") << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // New rows follow the existing one in the order of the file, hence the offset of 1.
            const TDeviceRow& row = t.Row(1 + int(i));
            EXPECT_EQ(row[fStandort], c.rows[i][0]) << c.what;
            EXPECT_EQ(row[fRufnummer], c.rows[i][1]) << c.what;
            EXPECT_EQ(row[fWeg], c.rows[i][2]) << c.what;
            EXPECT_EQ(row[fRufnummer2], c.rows[i][3]) << c.what;
            EXPECT_EQ(row[fWeg2], c.rows[i][4]) << c.what;
        }
    }

    // A value longer than its field is left out, named by its record (the header is 1).
    TDeviceTable t;
    // Record 2 fits. Record 3 has a site of 21 characters for a field of 20, and record 4 a number
    // of 26 for a field of 25. The import drops such a line whole, where Append would cut the
    // text.
    const TCsvImport r = ImportCsv("Object;GSM;ISDN\rK;01;02\r" + std::string(21, 'L') + ";01;02\rM;" +
                                       std::string(26, '9') + ";02\r",
                                   t);
    EXPECT_EQ(r.Added, 1);
    EXPECT_EQ(r.TooLong, (std::vector<int>{3, 4}));
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.Row(0)[fStandort], "K");
}

TEST(ConvCenterCases, CsvRecordsAndExport) {
    // Line ends without text between them give no record at all, not a record with one empty cell,
    // so the last case yields an empty list.
    struct Parse {
        const char* text;
        std::vector<std::vector<std::string>> records;
    } parses[] = {
        {"a;b;c\r\nd\r\n", {{"a", "b", "c"}, {"d"}}},
        {"a;;c", {{"a", "", "c"}}},
        {"\"x;y\";\"say \"\"hi\"\"\";\"two\r\nlines\"\r\n", {{"x;y", "say \"hi\"", "two\r\nlines"}}},
        {"\r\n\n\r", {}},
    };
    for (const Parse& p : parses)
        EXPECT_EQ(ParseCsv(p.text), p.records) << p.text;
    // Quotes go around cells holding a separator, a quote or a line break, and an inner quote is
    // doubled. The empty last cell shows as the separator before the line end.
    EXPECT_EQ(CsvLine({"a", "b;c", "d\"e", ""}), "a;\"b;c\";\"d\"\"e\";\r\n");
    // A lone CR inside a cell must be quoted too, or the reader would end the record there.
    EXPECT_EQ(ParseCsv(CsvLine({"a", "b;c", "d\"e", "f\rg"})),
              (std::vector<std::vector<std::string>>{{"a", "b;c", "d\"e", "f\rg"}}));

    // "Z" is record 0 and "A" record 1, so an export in record order would come out the wrong way
    // round.
    TDeviceTable t = Table({
        MakeRow({{fStandort, "Z"}, {fDateiname, "z"}, {fPasswort, "secret"}, {fDate, "1.1.2020"}}),
        MakeRow({{fStandort, "A"},
                 {fDateiname, "a"},
                 {fRufnummer, "01"},
                 {fWeg, "GSM"},
                 {fRufnummer2, "02"},
                 {fWeg2, "ISDN"},
                 {fPasswort, "pw"},
                 {fJQTyp, "T"},
                 {fJQHw, "H"},
                 {fIPDongel, "D"},
                 {fUpdate, "U"},
                 {fLW_Vers, "L"},
                 {fOrvl_Vers, "O"},
                 {fGSMQuall, "Q"},
                 {fSerienNr, "S"},
                 {fSimNr1, "S1"},
                 {fSimNr2, "S2"},
                 {fBearbeiter, "B"},
                 {fDate, "X"}}),
    });
    // The blanks around the separators, also the one after the last name, are part of the header.
    // It has 18 names for 19 fields, as the password has no column.
    const std::string header =
        "Standort ; Dateiname ; NrWeg1 ; TypWeg1 ; NrWeg2 ; TypWeg2 ; JQTyp ; JQHw ; Dongel ; "
        "Update ; Lw ; Orvl ; GSMQual ; SerienNr ; SimNr1 ; SimNr2 ; Bearbeiter ; KonfigZeit ";
    // Lines end with CR LF, like every line this module writes; the rows in the active order and
    // without the password.
    EXPECT_EQ(ExportCsv(t), header + "\r\n" + "A;a;01;GSM;02;ISDN;T;H;D;U;L;O;Q;S;S1;S2;B;X\r\n" +
                                "Z;z;;;;;;;;;;;;;;;;1.1.2020\r\n");
    // A value holding the separator is quoted, so the export reads back as it was.
    t.SetField(0, fBearbeiter, "Meier;Schmidt");
    const std::vector<std::vector<std::string>> back = ParseCsv(ExportCsv(t));
    ASSERT_EQ(back.size(), 3u);
    // Record 0 is "Z", which sorts second, so with the header it is parsed record 2. Bearbeiter is
    // field 17 but cell 16, because the password before it is left out.
    EXPECT_EQ(back[2][16], "Meier;Schmidt");
    EXPECT_EQ(back[2].size(), 18u);
}

// ---- Customer data scan and grid keys -----------------------------------------------------

TEST(ConvCenterCases, ScanTakesUpFilesWithoutARow) {
    // Thirteen texts, T0 to T12, so "Kunde.T12" is the last type ending that matches and
    // "Kunde.T13" is refused.
    std::string typText[13];
    for (int i = 0; i < 13; ++i)
        typText[i] = "T" + std::to_string(i);
    // "KundeX" has a row but "Kunde" has not: a comparison by prefix would wrongly take "Kunde" as
    // known.
    const TDeviceTable t = Table({MakeRow({{fDateiname, "Known"}}), MakeRow({{fDateiname, "KundeX"}})});
    // An empty optional means the file is not offered: its ending is unknown or in other case, its
    // name has a second dot, or a row already has that name. Names are compared with case, so
    // "known" is new beside "Known".
    struct Case {
        const char* file;
        std::optional<std::string> base;
    } cases[] = {
        {"Kunde.GSM", "Kunde"},      {"Kunde.IP", "Kunde"},       {"Kunde.T0", "Kunde"},
        {"Kunde.T12", "Kunde"},      {"Kunde.gsm", std::nullopt}, {"Kunde.Ip", std::nullopt},
        {"Kunde.TXT", std::nullopt}, {"Kunde", std::nullopt},     {"Kunde.B.IP", std::nullopt},
        {"Kunde.T13", std::nullopt}, {"Known.GSM", std::nullopt}, {"known.GSM", "known"},
        {"Kund.IP", "Kund"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanCandidate(c.file, typText, t), c.base) << c.file;
}

TEST(ConvCenterCases, GridKeysByColumnAndWay) {
    const char ctrlC = 3, ctrlV = 22, backspace = 8;
    // The two rows have their ways crossed so that each number column must look at its own way:
    // '.' passes in Rufnummer of the first row, whose way is IP, but not in Rufnummer2, whose way
    // is GSM.
    const TDeviceRow ip = MakeRow({{fWeg, "IP"}, {fWeg2, "GSM"}});
    const TDeviceRow server = MakeRow({{fWeg, "KZV"}, {fWeg2, "IP"}});
    // A row without a way is treated like one without an address: ':' is refused, while the
    // control key still passes.
    const TDeviceRow none;
    struct Case {
        int column;
        const TDeviceRow* row;
        char key;
        bool passes;
    } cases[] = {
        {fRufnummer, &ip, '7', true},       {fRufnummer, &ip, '.', true},
        {fRufnummer, &ip, ':', true},       {fRufnummer, &ip, 'a', false},
        {fRufnummer, &ip, backspace, true}, {fRufnummer, &ip, ctrlV, false},
        {fRufnummer, &server, '.', false},  {fRufnummer, &server, '7', true},
        {fRufnummer, &server, ctrlV, true}, {fRufnummer, &none, ':', false},
        {fRufnummer, &none, ctrlC, true},   {fRufnummer2, &ip, '.', false},
        {fRufnummer2, &server, ':', true},  {fGSMQuall, &none, '%', true},
        {fGSMQuall, &none, '5', true},      {fGSMQuall, &none, 'a', false},
        {fStandort, &none, 'a', true},      {fWeg, &none, ';', true},
        {fSimNr1, &none, 'x', true},
    };
    for (const Case& c : cases) {
        // FilterGridKey changes the key in place, and the case is const, so it works on a copy.
        char key = c.key;
        FilterGridKey(c.column, *c.row, key);
        // A refused key is set to 0, a passed one stays as it was. The message prints the code as
        // a number because control keys have no readable character.
        EXPECT_EQ(key, c.passes ? c.key : 0) << "column " << c.column << " key " << int(c.key);
    }
}

} // namespace
} // namespace conv_center_cases
