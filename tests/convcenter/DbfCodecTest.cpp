// The device table's file against python3-dbf, an independent dBASE reader and writer: what we
// write reads back there field for field, and what it writes (both layouts) opens here; files
// that are not a device table are refused with their reason.
#include "convcenter/DbfCodec.h"
#include "convcenter/TableFixture.h"
#include "rtl/Cp1252.h"

#include <fstream>

namespace convcenter_tests {
namespace {

using namespace convcenter;

/// Awkward texts: full width, umlauts and the euro sign in code page 1252, quotes,
/// separators, empty fields.
std::vector<TDeviceRow> AwkwardRows() {
    std::vector<TDeviceRow> rows;
    TDeviceRow full;
    for (int f = 0; f < kFieldCount; ++f)
        full[static_cast<std::size_t>(f)] =
            std::string(static_cast<std::size_t>(FieldWidth(f)), static_cast<char>('A' + f));
    rows.push_back(full);
    rows.push_back(Row({{fStandort, "M\xFCnchen \x80 \"S\xFC"
                                    "d\""},
                        {fDateiname, "Kunde; mit Semikolon"},
                        {fRufnummer, "0301234"},
                        {fWeg, "ISDN"},
                        {fBearbeiter, "J\xF6rg \xDF"},
                        {fDate, "01.02.2024 10:11:12"}}));
    rows.push_back(Row({}));
    rows.push_back(Row({{fSimNr2, "last field only"}}));
    return rows;
}

void Save(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(TableTest, TablesWeWriteReadBackInPythonDbfFieldForField) {
    const std::vector<TDeviceRow> rows = AwkwardRows();
    const std::string path = Dir() + "ConvCfg.dbf";
    Save(path, WriteDeviceTable(rows));
    const TOracleTable read = OracleRead(path);
    ASSERT_EQ(read.Fields.size(), static_cast<std::size_t>(kFieldCount));
    for (int f = 0; f < kFieldCount; ++f)
        // python3-dbf gives the names in small letters.
        EXPECT_EQ(rtl::UpperCase(read.Fields[static_cast<std::size_t>(f)]),
                  rtl::UpperCase(std::string(FieldName(f)) + ":C:" + std::to_string(FieldWidth(f))))
            << "field " << f;
    EXPECT_EQ(read.CodePage, "cp1252");
    ASSERT_EQ(read.Rows.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int f = 0; f < kFieldCount; ++f)
            EXPECT_EQ(read.Rows[r][static_cast<std::size_t>(f)], rows[r][static_cast<std::size_t>(f)])
                << "row " << r << " field " << FieldName(f);
}

// A run patches the record of its row in the file it made before: the bytes are those of a
// file made whole from the changed rows; a file it did not make, or a record it does not
// hold, is left as it is.
TEST_F(TableTest, APatchedRecordGivesTheFileOfTheChangedRows) {
    std::vector<TDeviceRow> rows = AwkwardRows();
    std::string file = WriteDeviceTable(rows);
    TDeviceRow changed = rows[1];
    changed[fSerienNr] = "SER12345";
    changed[fStandort] = std::string(30, 'x'); // longer than its field: cut
    changed[fDate] = "";
    ASSERT_TRUE(PatchDeviceRecord(file, 1, changed));
    rows[1] = changed;
    EXPECT_EQ(file, WriteDeviceTable(rows));
    EXPECT_EQ(ReadDeviceTable(file).Rows[1][fStandort], std::string(20, 'x'));

    const std::string before = file;
    EXPECT_FALSE(PatchDeviceRecord(file, rows.size(), changed));
    std::string notOurs = "not a table";
    EXPECT_FALSE(PatchDeviceRecord(notOurs, 0, changed));
    std::string cut = file.substr(0, file.size() - 100);
    EXPECT_FALSE(PatchDeviceRecord(cut, 3, changed));
    EXPECT_EQ(file, before);
    EXPECT_EQ(notOurs, "not a table");
}

TEST_F(TableTest, TheHeaderNamesItsProductionIndexAndTheAnsiCodePage) {
    const std::string bytes = WriteDeviceTable(AwkwardRows());
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);
    EXPECT_EQ(bytes[28], 1) << "dBASE tools open ConvCfg.mdx with the table";
    EXPECT_EQ(static_cast<unsigned char>(bytes[29]), 0x57);
    EXPECT_EQ(bytes.back(), '\x1A');
    // Our own round trip keeps what python3-dbf cannot: leading blanks.
    const TDbfRead back = ReadDeviceTable(WriteDeviceTable({Row({{fUpdate, "   "}, {fStandort, "  zwei"}})}));
    ASSERT_TRUE(back.Ok());
    ASSERT_EQ(back.Rows.size(), 1u);
    EXPECT_EQ(back.Rows[0][fStandort], "  zwei");
    EXPECT_EQ(back.Rows[0][fUpdate], "") << "an all-blank field is dBASE's empty field";
}

TEST_F(TableTest, TablesPythonDbfWritesOpenHereInBothLayouts) {
    const std::vector<std::vector<std::string>> current = {
        {"Ort \xE4", "Datei", "0301", "ISDN", "0172", "GSM", "pw", "ISDNGSM", "JQA", "NO", "upd.ini", "2.09",
         "7.57", "-71 dBm", "12345678", "sim one", "sim two", "Editor", "01.01.2024"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    };
    OracleWrite(Dir() + "cur.dbf", "current", current);
    std::string bytes = ReadFile("cur.dbf");
    TDbfRead read = ReadDeviceTable(bytes);
    ASSERT_TRUE(read.Ok()) << static_cast<int>(read.Refusal);
    EXPECT_EQ(read.Layout, TDbfLayout::Current);
    ASSERT_EQ(read.Rows.size(), 2u);
    for (int f = 0; f < kFieldCount; ++f)
        EXPECT_EQ(read.Rows[0][static_cast<std::size_t>(f)], current[0][static_cast<std::size_t>(f)])
            << FieldName(f);

    // The older layout: every field carried to its new place, the three newer ones empty.
    const std::vector<std::string> old = {"Ort", "Datei",   "0301",   "ISDN",      "0172", "GSM",
                                          "pw",  "ISDNGSM", "NO",     "u.ini",     "2.09", "7.57",
                                          "-71", "1234",    "Editor", "01.01.2024"};
    OracleWrite(Dir() + "old.dbf", "old", {old});
    read = ReadDeviceTable(ReadFile("old.dbf"));
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Layout, TDbfLayout::Old);
    ASSERT_EQ(read.Rows.size(), 1u);
    for (int i = 0; i < kOldFieldCount; ++i)
        EXPECT_EQ(read.Rows[0][static_cast<std::size_t>(kOldLayout[static_cast<std::size_t>(i)])],
                  old[static_cast<std::size_t>(i)])
            << "old field " << i;
    for (int f : {fJQHw, fSimNr1, fSimNr2})
        EXPECT_EQ(read.Rows[0][static_cast<std::size_t>(f)], "") << FieldName(f);
}

TEST_F(TableTest, DeletedRecordsAreNotShown) {
    std::string bytes = WriteDeviceTable({Row({{fStandort, "a"}}), Row({{fStandort, "b"}})});
    const unsigned header = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    bytes[header] = '*';
    const TDbfRead read = ReadDeviceTable(bytes);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0][fStandort], "b");
}

TEST_F(TableTest, FilesThatAreNoDeviceTableAreRefusedWithTheirReason) {
    const std::string good = WriteDeviceTable({Row({{fStandort, "a"}})});
    auto patched = [&good](std::size_t at, char value) {
        std::string b = good;
        b[at] = value;
        return b;
    };
    // A field descriptor's name (11 bytes) and width; descriptors start at byte 32.
    auto renamed = [&](int field, const char* name) {
        std::string b = good;
        std::string n(name);
        n.resize(11, '\0');
        b.replace(32 + 32 * static_cast<std::size_t>(field), 11, n);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        TDbfRefusal why;
    };
    const Case cases[] = {
        {"empty", "", TDbfRefusal::Short},
        {"a header cut short", good.substr(0, 20), TDbfRefusal::Short},
        {"the last record cut short", good.substr(0, good.size() - 10), TDbfRefusal::Short},
        {"more records than the file holds", patched(4, 5), TDbfRefusal::Short},
        {"a memo-less FoxPro table", patched(0, '\x30'), TDbfRefusal::Header},
        {"a dBASE level 7 table", patched(0, '\x04'), TDbfRefusal::Level7},
        {"a header length below one field", patched(9, 0).replace(8, 1, 1, '\x21'), TDbfRefusal::Header},
        {"a field renamed", renamed(3, "WAY"), TDbfRefusal::Layout},
        {"a field of another width", patched(32 + 32 * 2 + 16, 24), TDbfRefusal::Layout},
        {"a numeric field", patched(32 + 11, 'N'), TDbfRefusal::Layout},
        {"a text file", std::string(200, 'x'), TDbfRefusal::Header},
    };
    for (const Case& c : cases) {
        const TDbfRead read = ReadDeviceTable(c.bytes);
        EXPECT_EQ(read.Refusal, c.why) << c.what;
        EXPECT_TRUE(read.Rows.empty()) << c.what;
    }
}

TEST_F(TableTest, TablesOfSeventeenOrEighteenFieldsAreRefused) {
    // Neither layout: the current one less its last one or two fields.
    std::string bytes = WriteDeviceTable({});
    for (int drop : {1, 2}) {
        std::string b = bytes;
        const std::size_t fieldsEnd = 32 + 32 * static_cast<std::size_t>(kFieldCount);
        b.erase(fieldsEnd - 32 * static_cast<std::size_t>(drop), 32 * static_cast<std::size_t>(drop));
        const unsigned header = 32 + 32 * static_cast<unsigned>(kFieldCount - drop) + 1;
        b[8] = static_cast<char>(header & 0xFF);
        b[9] = static_cast<char>(header >> 8);
        EXPECT_EQ(ReadDeviceTable(b).Refusal, TDbfRefusal::Layout) << kFieldCount - drop << " fields";
    }
}

} // namespace
} // namespace convcenter_tests
