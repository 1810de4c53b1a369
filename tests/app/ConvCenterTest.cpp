// The conversion center as the service-centre mode opens it on the main window: the reduced
// toolbar, the device table in the grid (sorting, editing under the duplicate rule, the way
// and update-file pop-ups, the search), the customer data scan, the CSV import and export, a
// damaged table, and the end through the window's own close.
#include "AppFixture.h"

#include "convcenter/DbfCodec.h"
#include "record/CfgData.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/SpeedButton.h"
#include "vcl/StyledControls.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace convcenter;

// Fields that are not named keep the value a fresh TDeviceRow gives them, and a field named twice
// keeps the last text. The same field constants serve as grid column numbers further down, as in
// Cell(fStandort, 0).
TDeviceRow RowOf(std::initializer_list<std::pair<int, const char*>> fields) {
    TDeviceRow row;
    for (const auto& [field, text] : fields)
        row[static_cast<std::size_t>(field)] = text;
    return row;
}

// A test first writes its table with Table(), then opens the window, and then compares two views:
// StoredRows() for what reached the disk and Cell() for what the grid shows. The two number their
// rows differently, so an index from one does not fit the other.
class ConvCenterTest : public apptest::AppTest {
protected:
    ConvCenterTest() { user = UseRegistryFolder(); }

    /// Writes the device table before the window opens.
    void Table(const std::vector<TDeviceRow>& rows) {
        // The path below tmp must name the same file that StoredRows() reads through `user`.
        tmp.Write("user/dbf/ConvCfg.dbf", WriteDeviceTable(rows));
    }
    // Decodes the file anew on each call, so an expectation on it proves that a change was written
    // and not just shown. The rows come in record order: a row added later stands last here,
    // wherever the grid lists it.
    std::vector<TDeviceRow> StoredRows() {
        std::string bytes;
        rtl::ReadFileBytes(user + "dbf/ConvCfg.dbf", bytes);
        return ReadDeviceTable(bytes).Rows;
    }
    // The reference holds only until the mode ends, because ConvCenter is null from then on; a
    // test that opens the window again has to fetch it again. Tests that expect a message box
    // during opening do these steps themselves, since the box must be queued between Start() and
    // the click.
    TFormConversion_Center& Open() {
        Start({}, true);
        form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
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
    // `row` counts from 0 in the order the grid is sorted by at that moment, so the same record
    // can answer under another number after a title click.
    std::string Cell(int col, int row) { return form->ConvCenter->DBGrid1->Data()->CellText(col, row); }

    // Ends with a path separator, since file names are appended to it directly.
    std::string user;
};

TEST_F(ConvCenterTest, TheServiceCentreModeOpensTheWindowAndReducesTheToolbarUntilItEnds) {
    Start({}, true);
    // Taken before the mode starts, as the button moves up while the mode is on; the end of the
    // test compares with it.
    const int saveTop = form->AdvSmoothButtonSave->Top();
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    ASSERT_NE(form->ConvCenter, nullptr);
    EXPECT_TRUE(form->ConvCenter->Visible());
    EXPECT_EQ(form->ConvCenter->FormStyle, TFormStyle::fsStayOnTop);
    EXPECT_EQ(form->ConvCenter->ClientWidth(), 984);
    for (TControl* hidden : std::initializer_list<TControl*>{
             form->AdvSmoothButtonOpen, form->AdvSmoothButtonHlpDsk, form->AdvSmoothButtonDatTrans})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    for (TMenuItem* item : {form->MenuItem(TMenuId::MenuDateiNeu), form->MenuItem(TMenuId::MenuDateiOeffnen),
                            form->MenuItem(TMenuId::MenuBearbeitenDatentransfer)})
        EXPECT_FALSE(item->Visible()) << item->Name();
    // The distance from New to Save is the unit for the others. With New at 10 and Save at 50 the
    // step is 40, so Back must be at 90 and the exit button at 170, which leaves the place at 130
    // between them.
    const int step = form->AdvSmoothButtonSave->Top() - form->AdvSmoothButtonNeu->Top();
    // Without this check, buttons lying on top of each other would give a step of 0 and pass both
    // comparisons below.
    EXPECT_GT(step, 0);
    EXPECT_EQ(form->AdvSmoothButtonBack->Top() - form->AdvSmoothButtonNeu->Top(), 2 * step);
    EXPECT_EQ(form->BitBtnBeenden->Top() - form->AdvSmoothButtonNeu->Top(), 4 * step);
    // A fresh user folder: the table was made there, empty.
    EXPECT_TRUE(rtl::FileExists(user + "dbf/ConvCfg.dbf"));
    EXPECT_TRUE(rtl::DirectoryExists(user + "Update"));
    EXPECT_EQ(form->ConvCenter->DBGrid1->Data()->RowCount(), 0);

    // Ending the mode from the menu takes effect within the click, so no run of the event loop is
    // needed before the checks, unlike the window's own close.
    form->MenuItem(TMenuId::MenuServiceCenterdeaktivieren)->Click();
    EXPECT_EQ(form->ConvCenter, nullptr);
    EXPECT_EQ(form->AdvSmoothButtonSave->Top(), saveTop);
    EXPECT_TRUE(form->AdvSmoothButtonOpen->Visible());
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiOeffnen)->Visible());
}

TEST_F(ConvCenterTest, TheWindowsOwnCloseEndsTheServiceCentreModeAfterTheSaveQuestion) {
    TFormConversion_Center& cc = Open();
    // A modified configuration is what makes the close ask its question.
    form->Doc().CfgModified = 1;
    dialogs.ExpectBox("", rtl::IDCANCEL);
    // The close itself is refused in both cases. The mode ends later, from the event loop, so the
    // loop has to run before ConvCenter is looked at.
    EXPECT_FALSE(cc.UserClose());
    loop.RunUntilIdle();
    ASSERT_NE(form->ConvCenter, nullptr) << "Cancel keeps it open";
    // With nothing modified the second close asks nothing, which is why no box is queued for it.
    form->Doc().CfgModified = 0;
    EXPECT_FALSE(cc.UserClose()) << "the close box never closes it by itself";
    loop.RunUntilIdle();
    EXPECT_EQ(form->ConvCenter, nullptr);
    EXPECT_EQ(form->Ctx().ServiceCenterMode, 0);
}

TEST_F(ConvCenterTest, ATitleClickSortsByItsColumnAndOnlyTheSiteKeepsTheSearch) {
    // Stored as b, c, a so that record order, site order (a, b, c) and the order by second way
    // (GSM, ISDN, PSTN, that is c, b, a) all differ.
    Table({RowOf({{fStandort, "b"}, {fWeg2, "ISDN"}}), RowOf({{fStandort, "c"}, {fWeg2, "GSM"}}),
           RowOf({{fStandort, "a"}, {fWeg2, "PSTN"}})});
    TFormConversion_Center& cc = Open();
    TDBGrid& grid = *cc.DBGrid1;
    EXPECT_EQ(Cell(fStandort, 0), "a") << "listed by site when it opens";
    grid.UserClickCell(fStandort, 2); // on "c"
    grid.UserClickTitle(fWeg2);
    // The active index is the number of the column the table is sorted by.
    EXPECT_EQ(cc.Table().ActiveIndex(), fWeg2);
    EXPECT_EQ(Cell(fWeg2, 0), "GSM");
    // "c" moved from row 2 to row 0 with the new order, and the cursor went with the record
    // instead of staying at row 2.
    EXPECT_EQ(Cell(fStandort, grid.Row()), "c") << "the cursor stays on its row";
    EXPECT_FALSE(cc.EditSurch->Enabled());
    EXPECT_FALSE(cc.Image1->Enabled());
    grid.UserClickTitle(fStandort);
    EXPECT_TRUE(cc.EditSurch->Enabled());
    // No site is called "bb"; it sorts behind "b" and before "c", so "c" is the first site not
    // before it.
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
    // The first click only makes the cell current; the second, on the cell that is already
    // current, opens the editor.
    grid.UserClickCell(fRufnummer, 1);
    ASSERT_TRUE(grid.EditorMode());
    grid.UserType("3x3"); // the number column takes digits only
    grid.UserKeyDown(VK_RETURN);
    // The typed text replaced the old "222" as a whole, and the "x" was dropped on the way.
    EXPECT_EQ(StoredRows()[1][fRufnummer], "33");

    // Another row's way and number: told, and the file keeps what it had.
    grid.UserClickCell(fRufnummer, 1);
    // Queued before the keys, because the message comes up while Return is being handled.
    dialogs.ExpectBox("Another row has this way and number");
    // This key opens the editor with "1" in it, and the next two complete "111". With the way ISDN
    // that is the pair row "a" already has; the same number under another way would not be this
    // case.
    grid.UserKeyPress('1');
    grid.UserType("11");
    grid.UserKeyDown(VK_RETURN);
    EXPECT_EQ(StoredRows()[1][fRufnummer], "33");
    EXPECT_EQ(Cell(fRufnummer, 1), "33");

    // The file name is never typed.
    grid.UserClickCell(fDateiname, 0);
    // Clicked twice as above, so that a closed editor shows the column refuses it and not that a
    // click was missing.
    grid.UserClickCell(fDateiname, 0);
    EXPECT_FALSE(grid.EditorMode());
    // A new site moves its row in the order once the row is left; the grid stays on the row
    // it went to.
    grid.UserClickCell(fStandort, 0);
    grid.UserType("z");
    grid.UserKeyDown(VK_RETURN);
    EXPECT_EQ(StoredRows()[0][fStandort], "z");
    EXPECT_EQ(Cell(fStandort, 0), "z") << "the edited row stays under the cursor";
    // Leaving the row sorts it: "z" goes behind "b", so "b" is now row 0 and "z" row 1. The cursor
    // was on its way to "b", and so a Down key ends on row 0.
    grid.UserKeyDown(VK_DOWN);
    EXPECT_EQ(Cell(fStandort, 1), "z");
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(Cell(fStandort, grid.Row()), "b");
}

// A row filled in from "+" on, as a user does it: the site typed and Tab, the way from the
// pop-up, the address typed with its dots and colon; the row stays where it was added until
// the user leaves it.
TEST_F(ConvCenterTest, ANewRowIsFilledInWhereItWasAddedAndSortsWhenLeft) {
    Table({RowOf({{fStandort, "a"}}), RowOf({{fStandort, "m"}}), RowOf({{fStandort, "x"}})});
    TFormConversion_Center& cc = Open();
    TDBGrid& grid = *cc.DBGrid1;
    grid.UserClickCell(fStandort, 1);
    // The new record is appended to the file as record 3, while the grid shows it at row 1, above
    // "m". The checks below therefore use StoredRows()[3] and Cell(..., 1) for the same record.
    cc.NavButton[4]->UserClick();
    ASSERT_EQ(cc.Table().RecordCount(), 4);
    EXPECT_EQ(grid.Row(), 1) << "above the row that was current";
    EXPECT_EQ(Cell(fStandort, 1), "");
    EXPECT_EQ(Cell(fStandort, 2), "m");

    grid.UserType("zz");
    grid.UserKeyDown(VK_TAB);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(StoredRows()[3][fStandort], "zz") << "Tab keeps what was typed";
    EXPECT_EQ(Cell(fStandort, 1), "zz");
    EXPECT_EQ(grid.Row(), 1);

    // Making the way cell current is what attaches the pop-up to the grid, so it has to come
    // before the context click.
    grid.UserClickCell(fWeg, 1);
    ASSERT_EQ(grid.PopupMenu, cc.PopupMenuWeg);
    grid.UserContextClick(fWeg, 1, 10, 10);
    cc.PopupMenuWeg->UserChoose(cc.WegItem[2]);
    EXPECT_EQ(StoredRows()[3][fWeg], "IP");
    grid.UserClickCell(fRufnummer, 1);
    // The way was set to IP first, and with it the number column accepts dots and a colon, which
    // it does not for a dialled number.
    grid.UserType("127.0.0.1:2103");
    grid.UserKeyDown(VK_RETURN);
    EXPECT_EQ(StoredRows()[3][fRufnummer], "127.0.0.1:2103");
    EXPECT_EQ(Cell(fStandort, 1), "zz");

    // Left upwards: the new row goes to its place behind "x", the grid stays on "a".
    grid.UserKeyDown(VK_UP);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(Cell(fStandort, 0), "a");
    EXPECT_EQ(Cell(fStandort, 3), "zz");
    // A double click on a cell opens its editor.
    grid.UserDblClickCell(fStandort, 2);
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.EditText(), "x");
}

TEST_F(ConvCenterTest, TheWayPopupFillsTheWayOfTheClickedColumnAndOnePathDevicesHaveNoSecondWay) {
    // Row "a" is a device with two paths, row "b" one with a single path; the rest of the test
    // compares how the same columns behave on each.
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
    // ReadOnly belongs to the whole grid, so it is set anew as the cursor moves: the same column
    // was writable one row higher.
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
    // Eleven files, one more than the menu has room for. The leading zero makes the order by name
    // the same as the order by number.
    for (int i = 1; i <= 11; ++i)
        tmp.Write("user/Update/upd" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ini", "");
    Start({}, true);
    // The folder is read while the window opens, so the box must be queued before the menu click.
    dialogs.ExpectBox("more than 10 files");
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    TFormConversion_Center& cc = *form->ConvCenter;
    EXPECT_EQ(cc.UpdateFiles.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(cc.Datei[i]->Visible());
    cc.DBGrid1->UserClickCell(fUpdate, 0);
    ASSERT_EQ(cc.DBGrid1->PopupMenu, cc.PopupMenuUpdate);
    // The menu item and the file name belong together by index: item 2 stands for UpdateFiles[2].
    cc.Datei1Click(cc.Datei[2]);
    EXPECT_EQ(StoredRows()[0][fUpdate], cc.UpdateFiles[2]);
    cc.Datei1Click(cc.None);
    // Read from the table in memory, not from the file: a dBase character field is padded with
    // blanks, so blanks alone cannot be told from an empty field there.
    EXPECT_EQ(cc.Table().Row(0)[fUpdate], "   ") << "three blanks name no file";
}

TEST_F(ConvCenterTest, TheScanAddsARowForEachConfigurationFileWithoutOneOnce) {
    Start({}, true);
    auto rec = std::make_unique<TCfgCopy>();
    std::strcpy(rec->Kunde.Fernzu, "0301");
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // others are converted to it. Klein.gsm differs from the others by its lower-case extension.
    for (const auto& [file, devTyp] : {std::pair{"Nord.ISDNGSM", 1}, {"Sued.GSM", 10}, {"Klein.gsm", 10}}) {
        const std::string name(file);
        rec->Data.Geraet.DevTyp = static_cast<std::uint32_t>(devTyp);
        // The customer name is the file name up to its first dot: for "Nord.ISDNGSM" the dot is at
        // 4, which gives "Nord".
        rtl::ToRecordText(rec->Kunde.KndName, name.substr(0, name.find('.')));
        WriteCfgFile(user + "Daten/" + name, rec->Data, rec->Kunde);
    }
    tmp.Write("user/Daten/Notiz.txt", "x");
    // Has the extension of a configuration but not the content, so the scan reports it and adds no
    // row.
    tmp.Write("user/Daten/Kaputt.IP", "x");
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    SetUpStandardAnnouncements();
    TFormConversion_Center& cc = *form->ConvCenter;
    dialogs.ExpectBox("Add a row for every configuration file");
    dialogs.ExpectBox("damaged"); // Kaputt.IP
    // Nord and Sued: the scan's reader finds no standard announcements it accepts.
    dialogs.ExpectBox("announcement index").ExpectBox("announcement index");
    cc.ButtonDatenScan->Click();
    std::vector<TDeviceRow> rows = StoredRows();
    // Five files were put in the folder, and two become rows. Klein.gsm is passed over for its
    // lower-case extension, Notiz.txt is no configuration, and Kaputt.IP cannot be read.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cc.Table().ActiveIndex(), fDateiname) << "the scan leaves the grid sorted by file name";
    // The file name is stored without its extension.
    EXPECT_EQ(Cell(fDateiname, 0), "Nord");
    EXPECT_EQ(cc.DBGrid1->Row(), 0);
    const TDeviceRow& nord = cc.Table().Row(cc.Table().ViewRecord(0));
    EXPECT_EQ(nord[fStandort], "Nord");
    EXPECT_EQ(nord[fJQTyp], "ISDNGSM");
    EXPECT_EQ(nord[fWeg], "ISDN");
    EXPECT_EQ(nord[fWeg2], "GSM");
    EXPECT_EQ(nord[fRufnummer], "0301");
    EXPECT_EQ(nord[fOrvl_Vers], "7.57"); // the version this program writes
    // The row the scan leaves the grid on offers what a row with a customer file offers.
    EXPECT_TRUE(cc.RadioButtonSenden->Enabled());
    EXPECT_TRUE(cc.RadioButtonHelpdesk->Enabled());

    dialogs.ExpectBox("Add a row for every configuration file");
    // The damaged file never got a row, so each scan tries it again. Nord and Sued have theirs and
    // are not read a second time, which is why no announcement boxes are queued here.
    dialogs.ExpectBox("damaged");
    cc.ButtonDatenScan->Click();
    EXPECT_EQ(StoredRows().size(), 2u) << "a second scan adds nothing";
}

TEST_F(ConvCenterTest, TheImportKeepsAHistoryCopyAndTheExportAppendsToItsFile) {
    Table({RowOf({{fStandort, "Alt"}, {fPasswort, "secret"}})});
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "d" would be one. The last line has a quoted site with the separator inside and an
    // empty address.
    tmp.Write("user/list.csv", "Object;IP;GSM\r\nA;10.0.0.5;0301234\r\nAlt;1;2\r\n\"S\xFC"
                               "d;Ost\";;0172\r\n");
    TFormConversion_Center& cc = Open();
    // Taken after opening and before the import, as the history copy must hold exactly the bytes
    // the import replaces.
    const std::string before = tmp.Read("user/dbf/ConvCfg.dbf");
    dialogs.ExpectOpen({user + "list.csv"});
    dialogs.ExpectBox("Import the device list?");
    cc.ButtonLoadFile->Click();
    // The import goes on in the event loop after the click, so its results are complete only once
    // the loop is idle.
    loop.RunUntilIdle();
    EXPECT_EQ(tmp.Read("user/dbf/History/ConvCfg.dbf.~1"), before);
    const std::vector<TDeviceRow> rows = StoredRows();
    // One row was there and two are new: the list's line for "Alt" names a site the table already
    // has and adds none.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][fStandort], "A");
    // An address given without a port is stored with ":23" added.
    EXPECT_EQ(rows[1][fRufnummer], "10.0.0.5:23");
    EXPECT_EQ(rows[2][fStandort], "S\xFC"
                                  "d;Ost");
    EXPECT_EQ(rows[2][fWeg2], "GSM");
    EXPECT_EQ(cc.DBGrid1->Data()->RowCount(), 3);
    EXPECT_EQ(cc.Table().ActiveIndex(), fStandort) << "the import lists by site";

    dialogs.ExpectBox("Append the device table");
    cc.ButtonExpFile->Click();
    loop.RunUntilIdle();
    dialogs.ExpectBox("Append the device table");
    cc.ButtonExpFile->Click();
    loop.RunUntilIdle();
    const std::string exported = tmp.Read("user/ExpFile.csv");
    std::size_t headers = 0;
    for (std::size_t at = exported.find("Standort ; "); at != std::string::npos;
         at = exported.find("Standort ; ", at + 1))
        ++headers;
    // Each export writes a header of its own, so the second one stands in the middle of the file,
    // and the import below has to get past it.
    EXPECT_EQ(headers, 2u);
    EXPECT_NE(exported.find("\"S\xFC"
                            "d;Ost\""),
              std::string::npos)
        << "a field with the separator is quoted";
    EXPECT_EQ(exported.find("secret"), std::string::npos);

    // The exported file imports into another table, both exports' rows once each.
    form->MenuItem(TMenuId::MenuServiceCenterdeaktivieren)->Click();
    loop.RunUntilIdle();
    Table({});
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    ASSERT_NE(form->ConvCenter, nullptr);
    TFormConversion_Center& fresh = *form->ConvCenter;
    tmp.Write("user/ExpFile2.csv", exported);
    dialogs.ExpectOpen({user + "ExpFile2.csv"});
    dialogs.ExpectBox("Import the device list?");
    fresh.ButtonLoadFile->Click();
    loop.RunUntilIdle();
    std::vector<TDeviceRow> again = StoredRows();
    // Both exports hold the same three sites, so six data lines and a repeated header come down to
    // three rows.
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0][fStandort], "A");
    // The address already has its port here and gets no second one.
    EXPECT_EQ(again[0][fRufnummer], "10.0.0.5:23");
    EXPECT_EQ(again[1][fStandort], "Alt");
    EXPECT_EQ(again[1][fPasswort], "") << "the password never left the first table";
    EXPECT_EQ(again[2][fStandort], "S\xFC"
                                   "d;Ost");

    // A file in neither layout says which header the import wants and changes nothing.
    tmp.Write("user/other.csv", "Name;Number\r\nA;1\r\n");
    dialogs.ExpectOpen({user + "other.csv"});
    dialogs.ExpectBox("Import the device list?");
    dialogs.ExpectBox("other.csv is no device list to import.\nThe import takes a first line \"Object;");
    fresh.ButtonLoadFile->Click();
    loop.RunUntilIdle();
    EXPECT_EQ(StoredRows().size(), 3u);
    EXPECT_TRUE(fresh.Visible());
}

TEST_F(ConvCenterTest, AnImportHidesTheWindowAndCountsItsLinesOnTheMainWindowUntilItEnds) {
    std::string csv = "Object;ISDN\r\n";
    // Starting at 1000 keeps all site names equally long, and each line has a site and a number of
    // its own, so none of the 600 is dropped as a duplicate.
    for (int i = 0; i < 600; ++i)
        csv += "Site" + std::to_string(1000 + i) + ";0301" + std::to_string(i) + "\r\n";
    tmp.Write("user/many.csv", csv);
    TFormConversion_Center& cc = Open();
    dialogs.ExpectOpen({user + "many.csv"});
    dialogs.ExpectBox("Import the device list?");
    cc.ButtonLoadFile->Click();
    EXPECT_FALSE(cc.Visible());
    EXPECT_FALSE(cc.DBGrid1->Visible());
    EXPECT_TRUE(form->PanelDaten->Visible());
    // Read before the event loop runs again, so it is the count after the first part of the work.
    const int first = std::stoi(form->LabelDataSize->Caption());
    EXPECT_GT(first, 0);
    // The file has 601 lines with its header, so a smaller count means that lines are still to
    // come.
    EXPECT_LT(first, 601) << "the count shows before the file is through";
    loop.RunUntilIdle();
    EXPECT_TRUE(cc.Visible());
    EXPECT_TRUE(cc.DBGrid1->Visible());
    EXPECT_FALSE(form->PanelDaten->Visible());
    EXPECT_EQ(StoredRows().size(), 600u);
}

// The white cover panel starts below the last row and goes when the rows fill the grid; the
// info box takes the focus on a new line, except while the window is sent to the background.
TEST_F(ConvCenterTest, TheCoverPanelFollowsTheRowsAndTheInfoBoxTakesTheFocusOnNewLines) {
    std::vector<TDeviceRow> rows;
    for (int i = 0; i < 10; ++i) {
        TDeviceRow row;
        row[fStandort] = "Site " + std::to_string(10 + i);
        rows.push_back(row);
    }
    Table(rows);
    TFormConversion_Center& cc = Open();
    const int rowHeight = cc.DBGrid1->DefaultRowHeight();
    const int titleBottom = 1 + rowHeight + 2;
    // Measures the cover's top from the lower edge of the title row: 0 would be an empty grid, and
    // ten rows must give ten row heights.
    auto coverTop = [&] { return cc.Panel1->Top() - cc.DBGrid1->Top() - titleBottom; };
    ASSERT_TRUE(cc.Panel1->Visible());
    EXPECT_EQ(coverTop(), 10 * rowHeight);
    EXPECT_GT(cc.Panel1->Height(), 0);
    cc.NavButton[4]->UserClick();
    EXPECT_FALSE(cc.Panel1->Visible()) << "eleven rows fill the grid";
    dialogs.ExpectBox("", rtl::IDOK);
    // Deletes the current row, which is the one just added, after the question is answered with
    // OK; the cover returns to where it was with ten rows.
    cc.NavButton[5]->UserClick();
    ASSERT_TRUE(cc.Panel1->Visible());
    EXPECT_EQ(coverTop(), 10 * rowHeight);

    cc.EditSurch->UserFocus();
    cc.AddInfoLine("one");
    EXPECT_TRUE(cc.RichEditVerbInfos->Focused());
    // The focus is moved away again first; otherwise the info box would still have it from line
    // "one" and the last check could not tell the difference.
    cc.EditSurch->UserFocus();
    cc.ButtonHintergrund->UserClick();
    cc.AddInfoLine("two");
    EXPECT_FALSE(cc.RichEditVerbInfos->Focused());
}

TEST_F(ConvCenterTest, ADamagedTableIsToldShownEmptyAndNeverWritten) {
    tmp.Write("user/dbf/ConvCfg.dbf", "this is not a table");
    Start({}, true);
    dialogs.ExpectBox("The device table cannot be read");
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    TFormConversion_Center& cc = *form->ConvCenter;
    // The ways of filling the table are all closed: scan, import and typing in the grid.
    EXPECT_FALSE(cc.ButtonDatenScan->Enabled());
    EXPECT_FALSE(cc.ButtonLoadFile->Enabled());
    EXPECT_TRUE(cc.DBGrid1->ReadOnly());
    // A direct store is refused as well, so the protection does not rest on the disabled controls
    // alone.
    EXPECT_FALSE(cc.PostField(0, fStandort, "x"));
    form->MenuItem(TMenuId::MenuServiceCenterdeaktivieren)->Click();
    // Compared after the mode has ended, so it also shows that closing the window writes nothing.
    EXPECT_EQ(tmp.Read("user/dbf/ConvCfg.dbf"), "this is not a table");
}

} // namespace
