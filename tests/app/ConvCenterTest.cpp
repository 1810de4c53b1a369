// The conversion center as the service-centre mode opens it on the main window: the reduced
// toolbar, the device table in the grid (sorting, editing under the duplicate rule, the way
// and update-file pop-ups, the search), the customer data scan, the CSV import and export, a
// damaged table, and the end through the window's own close.
#include "AppFixture.h"

#include "convcenter/DbfCodec.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/SpeedButton.h"
#include "vcl/StyledControls.h"

#include <cstring>

namespace {

using namespace convcenter;

TDeviceRow RowOf(std::initializer_list<std::pair<int, const char*>> fields) {
    TDeviceRow row;
    for (const auto& [field, text] : fields)
        row[static_cast<std::size_t>(field)] = text;
    return row;
}

class ConvCenterTest : public apptest::AppTest {
protected:
    ConvCenterTest() { user = UseRegistryFolder(); }

    /// Writes the device table before the window opens.
    void Table(const std::vector<TDeviceRow>& rows) {
        tmp.Write("user/dbf/ConvCfg.dbf", WriteDeviceTable(rows));
    }
    std::vector<TDeviceRow> StoredRows() {
        std::string bytes;
        rtl::ReadFileBytes(user + "dbf/ConvCfg.dbf", bytes);
        return ReadDeviceTable(bytes).Rows;
    }
    TFormConversion_Center& Open() {
        Start({}, true);
        form->MenuServiceCenteraktivieren->Click();
        EXPECT_NE(form->ConvCenter, nullptr);
        return *form->ConvCenter;
    }
    /// The grid row of the record whose site is `site`.
    int RowOfSite(const std::string& site) {
        TFormConversion_Center& cc = *form->ConvCenter;
        for (int p = 0; p < cc.Table().ViewCount(); ++p)
            if (cc.Table().Row(cc.Table().ViewRecord(p))[fStandort] == site) return p;
        return -1;
    }
    std::string Cell(int col, int row) { return form->ConvCenter->DBGrid1->Data()->CellText(col, row); }

    std::string user;
};

TEST_F(ConvCenterTest, TheServiceCentreModeOpensTheWindowAndReducesTheToolbarUntilItEnds) {
    Start({}, true);
    const int saveTop = form->AdvSmoothButtonSave->Top();
    form->MenuServiceCenteraktivieren->Click();
    ASSERT_NE(form->ConvCenter, nullptr);
    EXPECT_TRUE(form->ConvCenter->Visible());
    EXPECT_EQ(form->ConvCenter->FormStyle, TFormStyle::fsStayOnTop);
    EXPECT_EQ(form->ConvCenter->ClientWidth(), 984);
    for (TControl* hidden : std::initializer_list<TControl*>{
             form->AdvSmoothButtonOpen, form->AdvSmoothButtonHlpDsk, form->AdvSmoothButtonDatTrans})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    for (TMenuItem* item : {form->MenuDateiNeu, form->MenuDateiOeffnen, form->MenuBearbeitenDatentransfer})
        EXPECT_FALSE(item->Visible()) << item->Name();
    const int step = form->AdvSmoothButtonSave->Top() - form->AdvSmoothButtonNeu->Top();
    EXPECT_GT(step, 0);
    EXPECT_EQ(form->AdvSmoothButtonBack->Top() - form->AdvSmoothButtonNeu->Top(), 2 * step);
    EXPECT_EQ(form->BitBtnBeenden->Top() - form->AdvSmoothButtonNeu->Top(), 4 * step);
    // A fresh user folder: the table was made there, empty.
    EXPECT_TRUE(rtl::FileExists(user + "dbf/ConvCfg.dbf"));
    EXPECT_TRUE(rtl::DirectoryExists(user + "Update"));
    EXPECT_EQ(form->ConvCenter->DBGrid1->Data()->RowCount(), 0);

    form->MenuServiceCenterdeaktivieren->Click();
    EXPECT_EQ(form->ConvCenter, nullptr);
    EXPECT_EQ(form->AdvSmoothButtonSave->Top(), saveTop);
    EXPECT_TRUE(form->AdvSmoothButtonOpen->Visible());
    EXPECT_TRUE(form->MenuDateiOeffnen->Visible());
}

TEST_F(ConvCenterTest, TheWindowsOwnCloseEndsTheServiceCentreModeAfterTheSaveQuestion) {
    TFormConversion_Center& cc = Open();
    form->CfgModified = 1;
    dialogs.ExpectBox("", rtl::IDCANCEL);
    EXPECT_FALSE(cc.UserClose());
    loop.RunUntilIdle();
    ASSERT_NE(form->ConvCenter, nullptr) << "Cancel keeps it open";
    form->CfgModified = 0;
    EXPECT_FALSE(cc.UserClose()) << "the close box never closes it by itself";
    loop.RunUntilIdle();
    EXPECT_EQ(form->ConvCenter, nullptr);
    EXPECT_EQ(form->ServiceCenterMode, 0);
}

TEST_F(ConvCenterTest, ATitleClickSortsByItsColumnAndOnlyTheSiteKeepsTheSearch) {
    Table({RowOf({{fStandort, "b"}, {fWeg2, "ISDN"}}), RowOf({{fStandort, "c"}, {fWeg2, "GSM"}}),
           RowOf({{fStandort, "a"}, {fWeg2, "PSTN"}})});
    TFormConversion_Center& cc = Open();
    TDBGrid& grid = *cc.DBGrid1;
    EXPECT_EQ(Cell(fStandort, 0), "a") << "listed by site when it opens";
    grid.UserClickCell(fStandort, 2); // on "c"
    grid.UserClickTitle(fWeg2);
    EXPECT_EQ(cc.Table().ActiveIndex(), fWeg2);
    EXPECT_EQ(Cell(fWeg2, 0), "GSM");
    EXPECT_EQ(Cell(fStandort, grid.Row()), "c") << "the cursor stays on its row";
    EXPECT_FALSE(cc.EditSurch->Enabled());
    EXPECT_FALSE(cc.Image1->Enabled());
    grid.UserClickTitle(fStandort);
    EXPECT_TRUE(cc.EditSurch->Enabled());
    cc.EditSurch->SetText("bb");
    cc.Image1->UserClick();
    EXPECT_EQ(Cell(fStandort, grid.Row()), "c") << "the nearest site at or after the text";
}

TEST_F(ConvCenterTest, AnEditedCellIsStoredAndADuplicateWayAndNumberIsRefused) {
    Table({RowOf({{fStandort, "a"}, {fWeg, "ISDN"}, {fRufnummer, "111"}}),
           RowOf({{fStandort, "b"}, {fWeg, "ISDN"}, {fRufnummer, "222"}})});
    TFormConversion_Center& cc = Open();
    TDBGrid& grid = *cc.DBGrid1;
    grid.UserClickCell(fRufnummer, 1);
    grid.UserClickCell(fRufnummer, 1);
    ASSERT_TRUE(grid.EditorMode());
    grid.UserType("3x3"); // the number column takes digits only
    grid.UserKeyDown(VK_RETURN);
    EXPECT_EQ(StoredRows()[1][fRufnummer], "33");

    // Another row's way and number: told, and the file keeps what it had.
    grid.UserClickCell(fRufnummer, 1);
    dialogs.ExpectBox("Another row has this way and number");
    grid.UserKeyPress('1');
    grid.UserType("11");
    grid.UserKeyDown(VK_RETURN);
    EXPECT_EQ(StoredRows()[1][fRufnummer], "33");
    EXPECT_EQ(Cell(fRufnummer, 1), "33");

    // The file name is never typed.
    grid.UserClickCell(fDateiname, 0);
    grid.UserClickCell(fDateiname, 0);
    EXPECT_FALSE(grid.EditorMode());
    // A new site moves its row in the order; the grid goes with it.
    grid.UserClickCell(fStandort, 0);
    grid.UserType("z");
    grid.UserKeyDown(VK_RETURN);
    EXPECT_EQ(Cell(fStandort, grid.Row()), "z");
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(ConvCenterTest, TheWayPopupFillsTheWayOfTheClickedColumnAndOnePathDevicesHaveNoSecondWay) {
    Table({RowOf({{fStandort, "a"}, {fJQTyp, "ISDNGSM"}}), RowOf({{fStandort, "b"}, {fJQTyp, "ISDN"}})});
    TFormConversion_Center& cc = Open();
    TDBGrid& grid = *cc.DBGrid1;
    grid.UserClickCell(fWeg, 0);
    ASSERT_EQ(grid.PopupMenu, cc.PopupMenuWeg);
    grid.UserContextClick(fWeg, 0, 10, 10);
    ASSERT_TRUE(cc.PopupMenuWeg->PoppedUp());
    cc.PopupMenuWeg->UserChoose(cc.WegItem[4]);
    EXPECT_EQ(StoredRows()[0][fWeg], "KZV");
    grid.UserClickCell(fRufnummer2, 0);
    EXPECT_FALSE(grid.ReadOnly());
    cc.WegItemClick(cc.WegItem[0]); // from another column than Weg, it writes Weg2
    EXPECT_EQ(StoredRows()[0][fWeg2], "GSM");
    EXPECT_EQ(StoredRows()[0][fWeg], "KZV");

    // A device of type 0 (ISDN) has one path.
    grid.UserClickCell(fRufnummer2, 1);
    EXPECT_TRUE(grid.ReadOnly());
    grid.UserClickCell(fWeg2, 1);
    EXPECT_EQ(grid.PopupMenu, nullptr);
    // Leaving the way column takes the pop-up away.
    grid.UserClickCell(fWeg, 1);
    EXPECT_EQ(grid.PopupMenu, cc.PopupMenuWeg);
    grid.UserClickCell(fStandort, 1);
    EXPECT_EQ(grid.PopupMenu, nullptr);
}

TEST_F(ConvCenterTest, TheUpdatePopupOffersAtMostTenFilesAndWritesTheChosenName) {
    Table({RowOf({{fStandort, "a"}})});
    for (int i = 1; i <= 11; ++i)
        tmp.Write("user/Update/upd" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ini", "");
    Start({}, true);
    dialogs.ExpectBox("more than 10 files");
    form->MenuServiceCenteraktivieren->Click();
    TFormConversion_Center& cc = *form->ConvCenter;
    EXPECT_EQ(cc.UpdateFiles.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(cc.Datei[i]->Visible());
    cc.DBGrid1->UserClickCell(fUpdate, 0);
    ASSERT_EQ(cc.DBGrid1->PopupMenu, cc.PopupMenuUpdate);
    cc.Datei1Click(cc.Datei[2]);
    EXPECT_EQ(StoredRows()[0][fUpdate], cc.UpdateFiles[2]);
    cc.Datei1Click(cc.None);
    EXPECT_EQ(cc.Table().Row(0)[fUpdate], "   ") << "three blanks name no file";
}

TEST_F(ConvCenterTest, TheScanAddsARowForEachConfigurationFileWithoutOneOnce) {
    tmp.Write("user/Daten/Nord.ISDNGSM", "x");
    tmp.Write("user/Daten/Sued.GSM", "x");
    tmp.Write("user/Daten/Notiz.txt", "x");
    tmp.Write("user/Daten/Klein.gsm", "x");
    tmp.Write("user/Daten/Kaputt.IP", "x");
    Start({}, true);
    form->CfgFileReader = [this](const std::string&, const std::string& file, int) {
        const std::string name = rtl::ExtractFileName(rtl::ToFsPath(file));
        if (name.rfind("Kaputt", 0) == 0) return 0;
        const std::string base = name.substr(0, name.find('.'));
        form->CfgData.Geraet.DevTyp = base == "Nord" ? 1 : 10;
        std::strcpy(form->CfgKunde.KndName, base.c_str());
        std::strcpy(form->CfgKunde.Fernzu, "0301");
        form->CfgData.Kopf.Version = 0x762;
        return 0x762;
    };
    form->MenuServiceCenteraktivieren->Click();
    TFormConversion_Center& cc = *form->ConvCenter;
    dialogs.ExpectBox("Add a row for every configuration file");
    cc.ButtonDatenScan->Click();
    std::vector<TDeviceRow> rows = StoredRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cc.Table().ActiveIndex(), fDateiname) << "the scan leaves the grid sorted by file name";
    EXPECT_EQ(Cell(fDateiname, 0), "Nord");
    EXPECT_EQ(cc.DBGrid1->Row(), 0);
    const TDeviceRow& nord = cc.Table().Row(cc.Table().ViewRecord(0));
    EXPECT_EQ(nord[fStandort], "Nord");
    EXPECT_EQ(nord[fJQTyp], "ISDNGSM");
    EXPECT_EQ(nord[fWeg], "ISDN");
    EXPECT_EQ(nord[fWeg2], "GSM");
    EXPECT_EQ(nord[fRufnummer], "0301");
    EXPECT_EQ(nord[fOrvl_Vers], "7.62");
    // The row the scan leaves the grid on offers what a row with a customer file offers.
    EXPECT_TRUE(cc.RadioButtonSenden->Enabled());
    EXPECT_TRUE(cc.RadioButtonHelpdesk->Enabled());

    dialogs.ExpectBox("Add a row for every configuration file");
    cc.ButtonDatenScan->Click();
    EXPECT_EQ(StoredRows().size(), 2u) << "a second scan adds nothing";
}

TEST_F(ConvCenterTest, TheImportKeepsAHistoryCopyAndTheExportAppendsToItsFile) {
    Table({RowOf({{fStandort, "Alt"}, {fPasswort, "secret"}})});
    tmp.Write("user/list.csv", "Object;IP;GSM\r\nA;10.0.0.5;0301234\r\nAlt;1;2\r\n\"S\xFC"
                               "d;Ost\";;0172\r\n");
    TFormConversion_Center& cc = Open();
    const std::string before = tmp.Read("user/dbf/ConvCfg.dbf");
    dialogs.ExpectOpen({user + "list.csv"});
    dialogs.ExpectBox("Import the device list?");
    cc.ButtonLoadFile->Click();
    EXPECT_EQ(tmp.Read("user/dbf/History/ConvCfg.dbf.~1"), before);
    const std::vector<TDeviceRow> rows = StoredRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][fStandort], "A");
    EXPECT_EQ(rows[1][fRufnummer], "10.0.0.5:23");
    EXPECT_EQ(rows[2][fStandort], "S\xFC"
                                  "d;Ost");
    EXPECT_EQ(rows[2][fWeg2], "GSM");
    EXPECT_EQ(cc.DBGrid1->Data()->RowCount(), 3);
    EXPECT_EQ(cc.Table().ActiveIndex(), fStandort) << "the import lists by site";

    dialogs.ExpectBox("Append the device table");
    cc.ButtonExpFile->Click();
    dialogs.ExpectBox("Append the device table");
    cc.ButtonExpFile->Click();
    const std::string exported = tmp.Read("user/ExpFile.csv");
    std::size_t headers = 0;
    for (std::size_t at = exported.find("Standort ; "); at != std::string::npos;
         at = exported.find("Standort ; ", at + 1))
        ++headers;
    EXPECT_EQ(headers, 2u);
    EXPECT_NE(exported.find("\"S\xFC"
                            "d;Ost\""),
              std::string::npos)
        << "a field with the separator is quoted";
    EXPECT_EQ(exported.find("secret"), std::string::npos);

    // A file exported here does not import: its first cell is not "Object".
    tmp.Write("user/ExpFile2.csv", exported);
    dialogs.ExpectOpen({user + "ExpFile2.csv"});
    dialogs.ExpectBox("Import the device list?");
    dialogs.ExpectBox("ExpFile2.csv is no device list to import: its first line must be Object;WAY1;WAY2");
    cc.ButtonLoadFile->Click();
    EXPECT_EQ(StoredRows().size(), 3u);
}

TEST_F(ConvCenterTest, ADamagedTableIsToldShownEmptyAndNeverWritten) {
    tmp.Write("user/dbf/ConvCfg.dbf", "this is not a table");
    Start({}, true);
    dialogs.ExpectBox("The device table cannot be read");
    form->MenuServiceCenteraktivieren->Click();
    TFormConversion_Center& cc = *form->ConvCenter;
    EXPECT_FALSE(cc.ButtonDatenScan->Enabled());
    EXPECT_FALSE(cc.ButtonLoadFile->Enabled());
    EXPECT_TRUE(cc.DBGrid1->ReadOnly());
    EXPECT_FALSE(cc.PostField(0, fStandort, "x"));
    form->MenuServiceCenterdeaktivieren->Click();
    EXPECT_EQ(tmp.Read("user/dbf/ConvCfg.dbf"), "this is not a table");
}

} // namespace
