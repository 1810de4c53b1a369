// The device table in memory: the order of every index, the nearest-key search, locate with
// partial keys, the filter and the unique-number rule.
#include "convcenter/DeviceTable.h"
#include "convcenter/TableFixture.h"

#include <algorithm>

namespace convcenter_tests {
namespace {

using namespace convcenter;

// Goes through ViewRecord for each position, so the texts come back in the active order and
// without the rows a filter hides; reading Row(p) directly would give record order instead.
std::vector<std::string> ViewOf(const TDeviceTable& table, int field) {
    std::vector<std::string> texts;
    for (int p = 0; p < table.ViewCount(); ++p)
        texts.push_back(table.Row(table.ViewRecord(p))[static_cast<std::size_t>(field)]);
    return texts;
}

// The sorted texts alone can't tell whether the two "b" kept their order, so the record numbers
// behind them are checked as well.
TEST(DeviceTable, EveryColumnSortsAscendingByteForByteWithEqualKeysInRecordOrder) {
    // Per field the texts b, A, (empty), b, \xE4 (ä), a: capitals before small letters, the
    // letters above 0x7F last, equal texts in record order.
    const std::vector<std::string> texts = {"b", "A", "", "b", "\xE4", "a"};
    // A fresh table for each field leaves the tested column as the only one with these texts. The
    // row number goes into the next field, and the modulo sends the last field's neighbour back to
    // field 0.
    for (int field = 0; field < kFieldCount; ++field) {
        TDeviceTable table;
        std::vector<TDeviceRow> rows;
        for (std::size_t r = 0; r < texts.size(); ++r) {
            TDeviceRow row;
            row[static_cast<std::size_t>(field)] = texts[r];
            // Another field tells the two "b" apart.
            row[static_cast<std::size_t>((field + 1) % kFieldCount)] = std::to_string(r);
            rows.push_back(row);
        }
        table.SetRows(rows);
        table.SetActiveIndex(field);
        // The view runs through records 2, 1, 5, 0, 3, 4. Comparing bytes as signed char would put
        // \xE4 first, since its value is then negative.
        EXPECT_EQ(ViewOf(table, field), (std::vector<std::string>{"", "A", "a", "b", "b", "\xE4"}))
            << FieldName(field);
        EXPECT_EQ(table.ViewRecord(3), 0) << FieldName(field);
        EXPECT_EQ(table.ViewRecord(4), 3) << FieldName(field);
    }
}

// No index is chosen here, so the expected views also rely on a new table being ordered by site.
TEST(DeviceTable, AnEditOrAnAppendKeepsTheActiveOrder) {
    TDeviceTable table;
    table.SetRows({Row({{fStandort, "b"}}), Row({{fStandort, "d"}})});
    table.Append(Row({{fStandort, "c"}}));
    table.Append(Row({{fStandort, "b"}}));
    EXPECT_EQ(ViewOf(table, fStandort), (std::vector<std::string>{"b", "b", "c", "d"}));
    // Records 0 to 3 hold b, d, c, b, so the view is records 0, 3, 2, 1.
    EXPECT_EQ(table.ViewRecord(1), 3) << "a new equal key goes behind the old one";
    // SetField takes a record number, not a view position: record 1 is the "d" listed last, and as
    // "a" it moves to the front.
    table.SetField(1, fStandort, "a");
    EXPECT_EQ(ViewOf(table, fStandort), (std::vector<std::string>{"a", "b", "b", "c"}));
    table.SetField(0, fStandort, std::string(30, 'z'));
    EXPECT_EQ(table.Row(0)[fStandort], std::string(20, 'z')) << "cut to its field";
}

// The result is a view position, not a record number: Berlin is record 0 but stands at position 1,
// behind Aachen. A key beyond the last site gives the last position, and only a table without rows
// gives -1.
TEST(DeviceTable, NearestFindsTheFirstSiteNotBeforeTheKey) {
    TDeviceTable table;
    table.SetRows({Row({{fStandort, "Berlin"}}), Row({{fStandort, "Bonn"}}), Row({{fStandort, "Aachen"}})});
    struct Case {
        const char* key;
        int position;
    };
    for (const Case c : {Case{"A", 0}, Case{"Aachen", 0}, Case{"Ab", 1}, Case{"Bo", 2}, Case{"Bonn", 2},
                         Case{"Z", 2}, Case{"", 0}})
        EXPECT_EQ(table.Nearest(c.key), c.position) << c.key;
    EXPECT_EQ(TDeviceTable().Nearest("A"), -1);
}

// A row matches when each non-empty key is the beginning of its field, and the first such row
// counts. With no non-empty key left the answer is -1, not the first row. The sites are already in
// order, so record numbers and view positions are the same here.
TEST(DeviceTable, LocateMatchesPartialKeysOfTheGivenFieldsOnly) {
    TDeviceTable table;
    table.SetRows({Row({{fStandort, "s1"}, {fDateiname, "Kunde"}, {fRufnummer, "0301"}}),
                   Row({{fStandort, "s2"}, {fDateiname, "Kunde"}, {fRufnummer, "0401"}, {fRufnummer2, "99"}}),
                   Row({{fStandort, "s3"}, {fDateiname, "Kundin"}})});
    struct Case {
        const char* what;
        std::vector<TFieldValue> keys;
        int position;
    };
    const Case cases[] = {
        {"whole name", {{fDateiname, "Kunde"}}, 0},
        {"name and number", {{fDateiname, "Kunde"}, {fRufnummer, "04"}}, 1},
        {"an empty value takes no part", {{fDateiname, "Kundi"}, {fRufnummer, ""}, {fRufnummer2, ""}}, 2},
        {"second number", {{fRufnummer2, "9"}}, 1},
        {"case counts", {{fDateiname, "kunde"}}, -1},
        {"nothing given", {{fDateiname, ""}}, -1},
        {"no row", {{fDateiname, "Kunde"}, {fRufnummer, "05"}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Locate(c.keys), c.position) << c.what;
}

// Unlike Locate, the filter compares whole values, so "A" does not let "A'" through.
TEST(DeviceTable, TheFilterShowsOnlyRowsEqualInEveryGivenField) {
    TDeviceTable table;
    table.SetRows({Row({{fDateiname, "A"}, {fRufnummer, "1"}}), Row({{fDateiname, "A"}, {fRufnummer, "2"}}),
                   Row({{fDateiname, "A'"}, {fRufnummer, "1"}})});
    table.SetFilter({{fDateiname, "A"}});
    EXPECT_EQ(table.ViewCount(), 2);
    // A new filter replaces the one before; had both applied, no row could have been "A" and "A'"
    // at once.
    table.SetFilter({{fDateiname, "A'"}, {fRufnummer, "1"}});
    ASSERT_EQ(table.ViewCount(), 1) << "a quote in a value compares as text";
    EXPECT_EQ(table.ViewRecord(0), 2);
    // Record 0 still exists but is hidden by the filter, so it has no position.
    EXPECT_EQ(table.ViewPosition(0), -1);
    table.ClearFilter();
    EXPECT_EQ(table.ViewCount(), 3);
}

// Way and number must both be equal, each in its own field, and a pair with an empty half is left
// out.
TEST(DeviceTable, ANumberIsUniquePerWayComparedAsTwoFields) {
    TDeviceTable table;
    table.SetRows({
        Row({{fStandort, "a"}, {fWeg, "ISDN"}, {fRufnummer, "0301"}, {fWeg2, "GSM"}, {fRufnummer2, "0172"}}),
        Row({{fStandort, "b"}, {fWeg, "IS"}, {fRufnummer, "DN0301"}}),
        Row({{fStandort, "c"}, {fWeg, "IP"}, {fRufnummer, "10.0.0.1:23"}}),
        Row({{fStandort, "d"}, {fWeg, "IP"}, {fRufnummer, "10.0.0.1:23"}}),
    });
    struct Case {
        const char* what;
        // The record the candidate belongs to, which is left out of the count; -1 stands for a
        // candidate not yet in the table. So the pair shared by records 2 and 3 counts 2 for a new
        // row but 1 for either of them.
        int record;
        TDeviceRow candidate;
        int duplicates;
    };
    // Joined without a separator, "ISD" with "N0301" and "IS" with "DN0301" both read "ISDN0301",
    // the same as record 0's pair; comparing the joined text would report duplicates that don't
    // exist.
    const Case cases[] = {
        {"the same pair on another row", -1, Row({{fWeg, "ISDN"}, {fRufnummer, "0301"}}), 1},
        {"the row itself", 0, table.Row(0), 0},
        {"way and number glued alike are not alike", -1, Row({{fWeg, "ISD"}, {fRufnummer, "N0301"}}), 0},
        {"the same number on another way", -1, Row({{fWeg, "GSM"}, {fRufnummer, "0301"}}), 0},
        {"the second pair", -1, Row({{fWeg2, "GSM"}, {fRufnummer2, "0172"}}), 1},
        {"an empty way is not checked", -1, Row({{fRufnummer, "0301"}}), 0},
        {"an empty number is not checked", -1, Row({{fWeg, "ISDN"}}), 0},
        {"two other rows", -1, Row({{fWeg, "IP"}, {fRufnummer, "10.0.0.1:23"}}), 2},
        // Either of two rows that share a pair is told of the other, the first in order too.
        {"the first of a shared pair", 2, table.Row(2), 1},
        {"the second of a shared pair", 3, table.Row(3), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.CountDuplicates(c.record, c.candidate), c.duplicates) << c.what;
}

} // namespace
} // namespace convcenter_tests
