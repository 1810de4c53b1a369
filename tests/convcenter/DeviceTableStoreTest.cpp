// The device table on disk: the base folder, a missing table created, a table of the older
// layout upgraded with its files kept in "dbf\Bak\", a damaged table refused and never written,
// and the numbered history copies.
#include "convcenter/DeviceTableStore.h"
#include "convcenter/ProductionIndex.h"
#include "convcenter/DeviceTable.h"
#include "convcenter/TableFixture.h"
#include "rtl/Files.h"

#include <algorithm>

namespace convcenter_tests {
namespace {

using namespace convcenter;

TEST_F(TableTest, TheProgramFolderWinsWhenItHoldsADbfFolder) {
    const std::string program = Base() + "prog\\", user = Base() + "user\\";
    rtl::ForceDirectories(program);
    rtl::ForceDirectories(user + "dbf");
    EXPECT_EQ(ChooseBasePath(program, user), user);
    EXPECT_TRUE(rtl::DirectoryExists(user + "Update"));
    rtl::ForceDirectories(program + "dbf");
    EXPECT_EQ(ChooseBasePath(program, user), program);
    EXPECT_TRUE(rtl::DirectoryExists(program + "Update"));
    // The user folder of a first start gets its "dbf" folder.
    const std::string fresh = Base() + "fresh\\";
    EXPECT_EQ(ChooseBasePath(program + "none\\", fresh), fresh);
    EXPECT_TRUE(rtl::DirectoryExists(fresh + "dbf"));
}

TEST_F(TableTest, AMissingTableIsCreatedEmptyAndOpensInPythonDbf) {
    rtl::ForceDirectories(Base() + "dbf");
    TDeviceTableStore store(Base());
    TDeviceTable table;
    EXPECT_EQ(store.Open(table), TTableOpen::Created);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.ActiveIndex(), fStandort);
    const TOracleTable read = OracleRead(Dir() + "dbf/ConvCfg.dbf");
    EXPECT_EQ(read.Fields.size(), static_cast<std::size_t>(kFieldCount));
    EXPECT_TRUE(read.Rows.empty());
    EXPECT_TRUE(IndexInStep(ReadFile("dbf/ConvCfg.mdx"), {})) << "the empty table's index";
    // Opened again it is the table it was.
    table.Append(Row({{fStandort, "b"}}));
    table.Append(Row({{fStandort, "a"}}));
    ASSERT_TRUE(store.Save(table));
    TDeviceTable again;
    EXPECT_EQ(TDeviceTableStore(Base()).Open(again), TTableOpen::Opened);
    EXPECT_EQ(again.Rows(), table.Rows());
    EXPECT_EQ(again.Row(again.ViewRecord(0))[fStandort], "a") << "listed by site";
}

TEST_F(TableTest, AnOldLayoutTableIsUpgradedWithEveryFieldCarriedAndItsFilesKept) {
    std::vector<std::vector<std::string>> old;
    // The older table's record order is not its site order.
    for (const char* site : {"Ost",
                             "S\xFC"
                             "d",
                             "Nord"}) {
        std::vector<std::string> row;
        for (int i = 0; i < kOldFieldCount; ++i)
            row.push_back(std::string(site).substr(0, 1) + std::to_string(i));
        row[0] = site;
        old.push_back(row);
    }
    rtl::ForceDirectories(Base() + "dbf");
    OracleWrite(Dir() + "dbf/ConvCfg.dbf", "old", old);
    WriteFile("dbf/ConvCfg.mdx", "an index of the old table");
    const std::string oldBytes = ReadFile("dbf/ConvCfg.dbf");

    TDeviceTableStore store(Base());
    TDeviceTable table;
    ASSERT_EQ(store.Open(table), TTableOpen::Upgraded);
    EXPECT_EQ(ReadFile("dbf/Bak/ConvCfg.dbf"), oldBytes);
    EXPECT_EQ(ReadFile("dbf/Bak/ConvCfg.mdx"), "an index of the old table");
    EXPECT_TRUE(IndexInStep(ReadFile("dbf/ConvCfg.mdx"), table.Rows())) << "the new table's index";

    const TOracleTable read = OracleRead(Dir() + "dbf/ConvCfg.dbf");
    ASSERT_EQ(read.Fields.size(), static_cast<std::size_t>(kFieldCount));
    ASSERT_EQ(read.Rows.size(), 3u);
    // The rows come over in the order of the old table's site index.
    std::rotate(old.begin(), old.begin() + 2, old.end());
    for (std::size_t r = 0; r < 3; ++r) {
        for (int i = 0; i < kOldFieldCount; ++i)
            EXPECT_EQ(read.Rows[r][static_cast<std::size_t>(kOldLayout[static_cast<std::size_t>(i)])],
                      old[r][static_cast<std::size_t>(i)])
                << "row " << r << " old field " << i;
        for (int f : {fJQHw, fSimNr1, fSimNr2})
            EXPECT_EQ(read.Rows[r][static_cast<std::size_t>(f)], "");
    }
    EXPECT_EQ(table.RecordCount(), 3);
    // Opened again there is nothing more to upgrade.
    TDeviceTable again;
    EXPECT_EQ(TDeviceTableStore(Base()).Open(again), TTableOpen::Opened);
}

TEST_F(TableTest, ADamagedTableIsRefusedAndNeverOverwritten) {
    rtl::ForceDirectories(Base() + "dbf");
    const std::string good = WriteDeviceTable({Row({{fStandort, "a"}})});
    for (const std::string& damaged : {good.substr(0, good.size() - 5), std::string("not a table at all")}) {
        WriteFile("dbf/ConvCfg.dbf", damaged);
        TDeviceTableStore store(Base());
        TDeviceTable table;
        EXPECT_EQ(store.Open(table), TTableOpen::Refused);
        EXPECT_NE(store.Refusal(), TDbfRefusal::None);
        EXPECT_FALSE(store.Writable());
        table.Append(Row({{fStandort, "new"}}));
        EXPECT_FALSE(store.Save(table));
        EXPECT_EQ(ReadFile("dbf/ConvCfg.dbf"), damaged);
    }
}

TEST_F(TableTest, HistoryCopiesTakeTheNumberAboveTheHighestAndReplaceNone) {
    rtl::ForceDirectories(Base() + "dbf");
    TDeviceTableStore store(Base());
    TDeviceTable table;
    store.Open(table);
    WriteFile("dbf/ConvCfg.mdx", "index");
    ASSERT_TRUE(store.SaveHistory());
    EXPECT_EQ(ReadFile("dbf/History/ConvCfg.dbf.~1"), ReadFile("dbf/ConvCfg.dbf"));
    EXPECT_EQ(ReadFile("dbf/History/ConvCfg.mdx.~1"), "index");
    // Copies 1 and 3 exist (2 was removed by hand): the next is 4, whatever the listing's order.
    WriteFile("dbf/History/ConvCfg.dbf.~3", "third");
    ASSERT_TRUE(store.SaveHistory());
    EXPECT_TRUE(rtl::FileExists(Base() + "dbf\\History\\ConvCfg.dbf.~4"));
    EXPECT_EQ(ReadFile("dbf/History/ConvCfg.dbf.~3"), "third");
    EXPECT_FALSE(rtl::FileExists(Base() + "dbf\\History\\ConvCfg.dbf.~2"));
}

} // namespace
} // namespace convcenter_tests
