// The production index beside every table the program writes, read by an independent reader
// (libdbd-xbase-perl): all 19 tags, each listing every row once in its field's order; an index
// that is missing, damaged or out of step with its table is made again when the table opens.
#include "convcenter/DeviceTable.h"
#include "convcenter/DeviceTableStore.h"
#include "convcenter/ProductionIndex.h"
#include "convcenter/TableFixture.h"
#include "rtl/Files.h"

#include <algorithm>

namespace convcenter_tests {
namespace {

using namespace convcenter;

/// Rows whose fields repeat (equal keys), run empty, hold code page 1252 letters and reach
/// their field's width, so that every tag has ties, blanks and full keys to order.
std::vector<TDeviceRow> VariedRows(int count) {
    std::vector<TDeviceRow> rows;
    for (int i = 0; i < count; ++i) {
        TDeviceRow row;
        for (int f = 0; f < kFieldCount; ++f) {
            const int v = (i * (f + 7) + f * 13) % (f + 5);
            std::string text;
            if (v == 1) text.clear();
            else if (v == 2) text = "\xC4rger \xFC" + std::to_string(i % 3);
            else if (v == 3) text = std::string(static_cast<std::size_t>(FieldWidth(f)), static_cast<char>('a' + f));
            else text = std::string(FieldName(f)).substr(0, 3) + std::to_string((i * 7919 + f) % 97);
            row[static_cast<std::size_t>(f)] = FitField(f, text);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (int f = 0; f < kFieldCount; ++f)
        names.emplace_back(FieldName(f));
    std::sort(names.begin(), names.end());
    return names;
}

class ProductionIndexTest : public TableTest {
protected:
    /// The table and its index as the program stores them.
    void Store(const std::vector<TDeviceRow>& rows) {
        rtl::ForceDirectories(Base() + "dbf");
        TDeviceTableStore store(Base());
        TDeviceTable table;
        store.Open(table);
        table.SetRows(rows);
        ASSERT_TRUE(store.Save(table));
    }
    void ExpectEveryTagListsEveryRowInOrder(std::size_t rows) {
        const TOracleIndex index = OracleReadIndex(Dir() + "dbf/ConvCfg.dbf", Dir() + "dbf/ConvCfg.mdx");
        EXPECT_EQ(index.Tags, FieldNames());
        ASSERT_EQ(index.Verdicts.size(), static_cast<std::size_t>(kFieldCount));
        for (const std::string& verdict : index.Verdicts) {
            const std::string tag = verdict.substr(verdict.find(' ') + 1, verdict.rfind(' ') - verdict.find(' ') - 1);
            EXPECT_EQ(verdict, "OK " + tag + " " + std::to_string(rows));
        }
    }
};

TEST_F(ProductionIndexTest, EveryTagListsEveryRowInItsOrderForTablesOfEverySize) {
    for (const int count : {0, 1, 500, 10000}) {
        SCOPED_TRACE(std::to_string(count) + " rows");
        Store(VariedRows(count));
        ExpectEveryTagListsEveryRowInOrder(static_cast<std::size_t>(count));
    }
}

TEST_F(ProductionIndexTest, AnIndexThatIsNotTheTablesIsMadeAgainWhenTheTableOpens) {
    const std::vector<TDeviceRow> rows = VariedRows(40);
    Store(rows);
    const std::string good = ReadFile("dbf/ConvCfg.mdx");
    ASSERT_TRUE(IndexInStep(good, rows));
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    const std::string others = WriteProductionIndex(VariedRows(41));
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
    };
    for (const Case& c : {Case{"missing", false, ""}, Case{"cut short", true, good.substr(0, good.size() - 700)},
                          Case{"a byte changed", true, flipped}, Case{"empty", true, ""},
                          Case{"another table's", true, others}}) {
        if (c.present)
            WriteFile("dbf/ConvCfg.mdx", c.bytes);
        else
            rtl::DeleteFile(Base() + "dbf\\ConvCfg.mdx");
        TDeviceTableStore store(Base());
        TDeviceTable table;
        EXPECT_EQ(store.Open(table), TTableOpen::Opened) << c.what;
        EXPECT_TRUE(store.IndexRebuilt()) << c.what;
        EXPECT_EQ(table.Rows(), rows) << c.what;
        EXPECT_TRUE(IndexInStep(ReadFile("dbf/ConvCfg.mdx"), rows)) << c.what;
    }
    // An index in step is left as it is.
    const std::string before = ReadFile("dbf/ConvCfg.mdx");
    TDeviceTableStore store(Base());
    TDeviceTable table;
    store.Open(table);
    EXPECT_FALSE(store.IndexRebuilt());
    EXPECT_EQ(ReadFile("dbf/ConvCfg.mdx"), before);
    ExpectEveryTagListsEveryRowInOrder(rows.size());
}

TEST_F(ProductionIndexTest, AnUpgradedTableIsOrderedBySiteAndIndexedAndTheOldIndexKept) {
    std::vector<std::vector<std::string>> old;
    for (const char* site : {"Zeta", "Alpha", "Mitte", "Alpha"}) {
        std::vector<std::string> row(kOldFieldCount);
        row[0] = site;
        row[1] = std::string(site) + std::to_string(old.size());
        old.push_back(row);
    }
    rtl::ForceDirectories(Base() + "dbf");
    OracleWrite(Dir() + "dbf/ConvCfg.dbf", "old", old);
    WriteFile("dbf/ConvCfg.mdx", "the old table's index");
    TDeviceTableStore store(Base());
    TDeviceTable table;
    ASSERT_EQ(store.Open(table), TTableOpen::Upgraded);
    EXPECT_EQ(ReadFile("dbf/Bak/ConvCfg.mdx"), "the old table's index");
    // In record order: by site, equal sites as they stood.
    const TOracleTable read = OracleRead(Dir() + "dbf/ConvCfg.dbf");
    std::vector<std::string> names;
    for (const auto& row : read.Rows)
        names.push_back(row[fDateiname]);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha1", "Alpha3", "Mitte2", "Zeta0"}));
    ExpectEveryTagListsEveryRowInOrder(4);
}

} // namespace
} // namespace convcenter_tests
