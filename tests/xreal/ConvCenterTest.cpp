// The conversion center on the real X server: the service-centre menu, turned on in the user's
// settings file, opens it over the main window; its grid scrolls under the wheel, sorts on a
// click on a column title, takes a typed site into a cell and offers the way pop-up on a right
// click; its close box ends the mode. A read-mode run over rows chosen with the mouse shows its
// progress and writes what each simulated device answered. The central server's part shows
// whole or not at all, as the settings offer that server. The main window's dialogs open above
// it and take the keys. In German the center with its row and the helpdesk view it opens show
// whole.
#include "FileDialogCheck.h"
#include "LanguageCheck.h"
#include "LayoutCheck.h"
#include "Steps.h"

#include "SimDevice.h"
#include "TcpAttachment.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "convcenter/DbfCodec.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

namespace xreal {

namespace {

using namespace convcenter;

constexpr int kRows = 60;

TFormConversion_Center* Center(TMainForm& m) {
    return m.ConvCenter;
}

QTableView* ViewOf(const TDBGrid& grid) {
    return static_cast<QTableView*>(vclqt::WidgetOf(grid));
}

/// The screen point in the middle of a grid cell (the column as the grid counts it).
QPoint CellPoint(const TDBGrid& grid, int column, int row) {
    QTableView* view = ViewOf(grid);
    int shown = 0;
    for (int c = 0; c < column; ++c)
        shown += grid.Columns(c)->Visible ? 1 : 0;
    const QRect r = view->visualRect(view->model()->index(row, shown));
    return view->viewport()->mapToGlobal(r.center());
}

QPoint TitlePoint(const TDBGrid& grid, int column) {
    QTableView* view = ViewOf(grid);
    int shown = 0;
    for (int c = 0; c < column; ++c)
        shown += grid.Columns(c)->Visible ? 1 : 0;
    QHeaderView* header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(shown) + header->sectionSize(shown) / 2;
    return header->viewport()->mapToGlobal(QPoint(x, header->height() / 2));
}

} // namespace

class ConvCenterWindow : public Steps {
protected:
    /// The program started as a service centre starts it: the user's settings file, the one a
    /// first start makes, turns the service-centre menu on, as the README tells; with
    /// `offerServer` it offers the central server's functions too.
    void StartServiceCentre(bool offerServer = false) {
        std::string settings;
        ASSERT_TRUE(rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini", settings));
        const std::size_t section = settings.find("[ServiceCenter]");
        const std::size_t off = settings.find("Aktiv=0", section);
        ASSERT_NE(section, std::string::npos);
        ASSERT_NE(off, std::string::npos);
        settings.replace(off, 7, "Aktiv=1");
        if (offerServer) {
            const std::string hidden = "KZVVisible=0";
            const std::size_t at = settings.find(hidden);
            ASSERT_NE(at, std::string::npos);
            settings.replace(at, hidden.size(), "KZVVisible=1");
        }
        const std::string folder = tmp.Path() + "/xdgdata/OrvellExtHlpDsk";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(rtl::WriteFileAtomic(folder + "/OrvellExtHlpDsk.ini", settings));
        StartProgram();
    }
    /// The device table of `rows` written and the service centre activated from its menu with
    /// the mouse: the conversion center on the screen, nullptr when it did not come.
    TFormConversion_Center* OpenCenter(User& u, const std::vector<TDeviceRow>& rows) {
        u.Ask([this, &rows] {
            rtl::ForceDirectories(form->Ctx().UserPath + "dbf");
            return rtl::WriteFileAtomic(form->Ctx().UserPath + "dbf\\ConvCfg.dbf", WriteDeviceTable(rows));
        });
        // The menu's captions in the program's language.
        const auto [menu, item] = u.Ask([this] {
            return std::pair(form->MenuItem(TMenuId::MenuServiceCenter)->Caption(),
                             form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Caption());
        });
        ChooseMenu(u, menu, item);
        if (HasFatalFailure()) return nullptr;
        if (!u.WaitFor([this] { return Center(*form) != nullptr && Shows(*Center(*form)); },
                       "the conversion center"))
            return nullptr;
        TFormConversion_Center* cc = u.Ask([this] { return Center(*form); });
        const XWindow window = u.WindowOf(*cc);
        if (!u.WaitUntil([&] { return u.Viewable(window); }, "the conversion center on the screen"))
            return nullptr;
        return cc;
    }
    /// Once the main window shows, the center opened over a table of one ISDN site.
    TFormConversion_Center* OpenCenterWithOneSite(User& u) {
        WaitForMainWindow(u);
        if (HasFatalFailure()) return nullptr;
        TDeviceRow row;
        row[fStandort] = "Site 1";
        row[fWeg] = "ISDN";
        return OpenCenter(u, {row});
    }
    /// The operator's password and name typed into their fields.
    bool SignIn(User& u, TFormConversion_Center& cc) {
        u.Click(*u.Ask([&cc] { return cc.DBEditPwd; }));
        u.Type("1234");
        u.Click(*u.Ask([&cc] { return cc.DBEditUser; }));
        u.Type("tech");
        return u.WaitFor([&cc] { return cc.DBEditUser->Text() == "tech"; }, "the user typed");
    }
};

TEST_F(ConvCenterWindow, TheGridScrollsSortsEditsAndOffersTheWayPopup) {
    StartServiceCentre();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        std::vector<TDeviceRow> rows;
        for (int i = 0; i < kRows; ++i) {
            TDeviceRow row;
            row[fStandort] = "Site " + std::to_string(100 + i);
            row[fWeg2] = i % 2 ? "GSM" : "ISDN";
            row[fRufnummer] = std::to_string(3000 + i);
            row[fWeg] = "ISDN";
            rows.push_back(row);
        }
        TFormConversion_Center* cc = OpenCenter(u, rows);
        ASSERT_NE(cc, nullptr);
        const std::vector<std::string> findings = u.Ask([cc] { return CheckLayout(*cc); });
        EXPECT_TRUE(findings.empty()) << findings.front();
        Shot(u, "conversion-center");
        TDBGrid* grid = u.Ask([cc] { return cc->DBGrid1; });

        // The wheel scrolls the rows.
        const QPoint middle = u.Ask([grid] { return CellPoint(*grid, fStandort, 2); });
        for (int i = 0; i < 3; ++i)
            u.ButtonAt(middle.x(), middle.y(), 5);
        ASSERT_TRUE(u.WaitFor([grid] { return grid->TopRow() > 0; }, "the grid scrolled"));
        Shot(u, "conversion-center-scrolled");

        // A click on a title sorts by its column: the rows of GSM first.
        const QPoint title = u.Ask([grid] { return TitlePoint(*grid, fWeg2); });
        u.ClickAt(title.x(), title.y());
        ASSERT_TRUE(
            u.WaitFor([cc] { return cc->Table().ActiveIndex() == fWeg2; }, "sorted by the second way"));
        EXPECT_EQ(u.Ask([grid] { return grid->Data()->CellText(fWeg2, 0); }), "GSM");
        Shot(u, "conversion-center-sorted");

        // The site of the top row, typed into its cell, stays in the table file.
        const QPoint titleSite = u.Ask([grid] { return TitlePoint(*grid, fStandort); });
        u.ClickAt(titleSite.x(), titleSite.y());
        ASSERT_TRUE(u.WaitFor([cc] { return cc->Table().ActiveIndex() == fStandort; }, "sorted by site"));
        u.Ask([grid] {
            ViewOf(*grid)->scrollToTop();
            return true;
        });
        // Each click is waited for by what it changes: the top cell is the current one already,
        // and a window manager may hold a click back while the keys after it go through.
        const QPoint below = u.Ask([grid] { return CellPoint(*grid, fStandort, 1); });
        u.ClickAt(below.x(), below.y());
        ASSERT_TRUE(u.WaitFor([grid] { return grid->Row() == 1; }, "the second row chosen"));
        const QPoint cell = u.Ask([grid] { return CellPoint(*grid, fStandort, 0); });
        u.ClickAt(cell.x(), cell.y());
        ASSERT_TRUE(
            u.WaitFor([grid] { return grid->Row() == 0 && grid->Col() == fStandort && !grid->EditorMode(); },
                      "the cell chosen"));
        u.ClickAt(cell.x(), cell.y());
        ASSERT_TRUE(u.WaitFor([grid] { return grid->EditorMode(); }, "the cell's editor"));
        u.Type("a1");
        u.Key("Return");
        ASSERT_TRUE(u.WaitFor(
            [cc] { return cc->Table().RecordCount() == kRows && cc->Table().Row(0)[fStandort] == "a1"; },
            "the typed site"));
        EXPECT_EQ(u.Ask([this] {
            std::string bytes;
            rtl::ReadFileBytes(form->Ctx().UserPath + "dbf\\ConvCfg.dbf", bytes);
            return ReadDeviceTable(bytes).Rows.at(0)[fStandort];
        }),
                  "a1");
        Shot(u, "conversion-center-edited");

        // The new site sorts after the capitals, but the row being edited stays under the
        // cursor until it is left.
        EXPECT_EQ(u.Ask([grid] { return grid->Row(); }), 0);
        EXPECT_EQ(u.Ask([grid] { return grid->Data()->CellText(fStandort, 0); }), "a1");
        // A right click on the way column opens its pop-up; Escape closes it.
        const QPoint way = u.Ask([grid] { return CellPoint(*grid, fWeg, grid->Row()); });
        u.ClickAt(way.x(), way.y());
        ASSERT_TRUE(
            u.WaitFor([grid, cc] { return grid->PopupMenu == cc->PopupMenuWeg; }, "the way pop-up attached"));
        u.ButtonAt(way.x(), way.y(), 3);
        ASSERT_TRUE(u.WaitFor([cc] { return cc->PopupMenuWeg->PoppedUp(); }, "the way pop-up"));
        Shot(u, "conversion-center-way-popup");
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor([cc] { return !cc->PopupMenuWeg->PoppedUp(); }, "the pop-up closed"));

        // The close box ends the service-centre mode.
        u.CloseBox(*cc);
        ASSERT_TRUE(
            u.WaitFor([this] { return Center(*form) == nullptr && form->Ctx().ServiceCenterMode == 0; },
                      "the service-centre mode ended"));
    });
}

// The central server's part of the center (its lamp and caption, the password, address, port
// and key with their captions, the buttons to register and to leave) shows whole when the
// settings offer the central server and not at all when they do not: no lamp stands alone.
class ConvCenterServerPart : public ConvCenterWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(ConvCenterServerPart, ShowsWholeOrNotAtAll) {
    const bool offered = GetParam();
    StartServiceCentre(offered);
    RunUser([&](User& u) {
        TFormConversion_Center* cc = OpenCenterWithOneSite(u);
        ASSERT_NE(cc, nullptr);
        const std::vector<std::string> wrong = u.Ask([cc, offered] {
            std::vector<std::string> out;
            for (const TControl* c : std::initializer_list<const TControl*>{
                     cc->ImageLedKzv, cc->LabelKZVSts, cc->LabelKZVPwd, cc->EditKZVPwd, cc->LabelKZVAdr,
                     cc->EditKZVAdr, cc->LabelKZVPort, cc->EditKZVPort, cc->LabelKZVKey, cc->EditKZVKey,
                     cc->ButtonKZVConnect, cc->ButtonKZVDisconnect}) {
                const QWidget* w = vclqt::WidgetOf(*c);
                if ((w != nullptr && w->isVisible()) != offered)
                    out.push_back(c->Name() + (offered ? " missing" : " shown"));
            }
            return out;
        });
        EXPECT_TRUE(wrong.empty()) << "the central server's part:" << FindingLines(wrong);
        const std::vector<std::string> findings = u.Ask([cc] { return CheckLayout(*cc); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        Shot(u, offered ? "conversion-center-server-offered" : "conversion-center-server-not-offered");
        u.CloseBox(*cc);
        ASSERT_TRUE(u.WaitFor([this] { return Center(*form) == nullptr; }, "the service-centre mode ended"));
    });
}

INSTANTIATE_TEST_SUITE_P(BySettings, ConvCenterServerPart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& run) {
                             return std::string(run.param ? "Offered" : "NotOffered");
                         });

// The CSV import's file dialog over the center, in its folder of CSV files: its columns show
// the file's name, size, type and date whole, in the program's language.
TEST_F(ConvCenterWindow, TheCsvImportsFileDialogShowsItsColumnsWhole) {
    StartServiceCentre();
    RunUser([&](User& u) {
        TFormConversion_Center* cc = OpenCenterWithOneSite(u);
        ASSERT_NE(cc, nullptr);
        const std::string csv = u.Ask([cc] { return rtl::ToFsPath(cc->BasePath + "Csv"); });
        std::filesystem::create_directories(csv);
        ASSERT_TRUE(rtl::WriteFileAtomic(csv + "/Service centre sites North 2026.CSV", "Site 2;ISDN\r\n"));
        u.Click(*u.Ask([cc] { return cc->ButtonLoadFile; }));
        const std::string what = "the CSV import's file dialog";
        ASSERT_NE(WaitForQtDialog(u, what, "QFileDialog"), 0u);
        ASSERT_TRUE(WaitForFileList(u, 1, what));
        Shot(u, "conversion-center-csv-import");
        const std::vector<std::string> findings = u.Ask([] { return FileDialogColumnFindings(); });
        EXPECT_TRUE(findings.empty()) << what << ":" << FindingLines(findings);
        const std::vector<std::string> foreign = u.Ask([&what] { return FileDialogForeignTexts(ShippedWords(), what); });
        EXPECT_TRUE(foreign.empty()) << "words not in the language file:" << FindingLines(foreign);
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor([] { return QtDialog() == nullptr; }, what + " closed"));
    });
}

// The main window's dialogs while the conversion center (which stays on top) shows: each opens
// above it, where the user can see it and type into it.
TEST_F(ConvCenterWindow, TheMainWindowsDialogsOpenAboveItAndTakeTheKeys) {
    StartServiceCentre();
    RunUser([&](User& u) {
        TFormConversion_Center* cc = OpenCenterWithOneSite(u);
        ASSERT_NE(cc, nullptr);
        const XWindow center = u.WindowOf(*cc);

        // Extras > Update: the file dialog over the conversion center.
        ChooseMenu(u, "E&xtras", "&Update...");
        const XWindow files = WaitForQtDialog(u, "the file dialog", "QFileDialog");
        ASSERT_NE(files, 0u);
        EXPECT_TRUE(u.IsAbove(files, center)) << "the file dialog under the conversion center";
        Shot(u, "conversion-center-file-dialog");
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor([] { return QtDialog() == nullptr || !QtDialog()->isVisible(); },
                              "the file dialog closed"));

        // New (the file menu's New stays out of sight in this mode): the new-customer dialog
        // over the conversion center, its controls usable, the keys on it.
        u.Click(*form->AdvSmoothButtonNeu);
        ASSERT_TRUE(WaitForModal(
            u, [] { return dynamic_cast<TFormKundeNeu*>(Screen->ModalForm()); }, "the new-customer dialog"));
        TFormKundeNeu* dialog = u.Ask([] { return dynamic_cast<TFormKundeNeu*>(Screen->ModalForm()); });
        const XWindow window = u.WindowOf(*dialog);
        EXPECT_TRUE(u.IsAbove(window, center)) << "the new-customer dialog under the conversion center";
        EXPECT_TRUE(u.Ask([dialog] { return Usable(*dialog) && dialog->CBoxType->Enabled(); }));
        Shot(u, "conversion-center-new-dialog");
        u.Key("Return");
        ASSERT_TRUE(u.WaitFor([] { return Screen->ModalForm() == nullptr; }, "the dialog closed"));
        ASSERT_TRUE(u.WaitFor([this] { return form->TreeView != nullptr && form->TreeView->Visible(); },
                              "the new configuration's tree"));
    });
}

// The batch as the operator runs it: read mode, three of four rows chosen with the mouse
// (a click, Shift+click for the range, Ctrl+click to take one out), Dial. Of the three devices
// one answers, one refuses the password and one is not running: each row shows what its device
// reported, the row left out is not dialled, and the table on disk is the window's.
TEST_F(ConvCenterWindow, ThreeRowsChosenWithTheMouseAreReadAndEachShowsItsDevicesAnswer) {
    StartServiceCentre();
    std::vector<std::unique_ptr<sim::SimDevice>> devices;
    std::vector<std::unique_ptr<sim::TcpAttachment>> links;
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // Each device serves a configuration of the program's writer.
        const std::vector<std::uint8_t> image = u.Ask([this] {
            std::strcpy(form->Doc().CfgData.Kopf.CfgName, "XDev");
            form->Doc().CfgData.Geraet.DevTyp = 9;
            form->Doc().CfgKunde.DevKind = 2;
            const std::string file = form->Ctx().UserPath + "xdev.bin";
            Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file);
            form->GlobalFkt->ClearCfgModified();
            std::vector<std::uint8_t> bytes;
            rtl::ReadFileBytes(rtl::ToFsPath(file), bytes);
            return bytes;
        });
        ASSERT_FALSE(image.empty());
        // Site 1 answers, Site 2 would answer but is left out, Site 3 wants another password,
        // nothing listens for Site 4.
        std::vector<TDeviceRow> rows;
        for (int i = 0; i < 3; ++i) {
            sim::SimSettings s;
            s.identity.serial = "XSER000" + std::to_string(i + 1);
            if (i == 2) s.password = "9999";
            devices.push_back(std::make_unique<sim::SimDevice>(s));
            devices.back()->SetStoredImage(image);
            links.push_back(std::make_unique<sim::TcpAttachment>(*devices.back()));
            ASSERT_TRUE(links.back()->Listen());
        }
        for (int i = 0; i < 4; ++i) {
            TDeviceRow row;
            row[fStandort] = "Site " + std::to_string(i + 1);
            row[fWeg] = "IP";
            row[fRufnummer] = i < 3 ? "127.0.0.1:" + std::to_string(links[static_cast<std::size_t>(i)]->Port())
                                    : std::string("127.0.0.1:1");
            rows.push_back(row);
        }
        TFormConversion_Center* cc = OpenCenter(u, rows);
        ASSERT_NE(cc, nullptr);
        ASSERT_TRUE(SignIn(u, *cc));
        u.Click(*u.Ask([cc] { return cc->ChBoxReadModus; }));
        ASSERT_TRUE(u.WaitFor([cc] { return cc->ChBoxReadModus->Checked(); }, "read mode on"));
        TDBGrid* grid = u.Ask([cc] { return cc->DBGrid1; });
        auto cell = [&u, grid](int row) { return u.Ask([grid, row] { return CellPoint(*grid, fStandort, row); }); };
        auto chosen = [&u, grid](const std::set<int>& want, const std::string& what) {
            return u.WaitFor([grid, want] { return grid->SelectedRows() == want; }, what);
        };

        // Dial with no row chosen says so and dials nothing.
        u.Click(*u.Ask([cc] { return cc->ButtonAnwahl; }));
        ASSERT_NE(WaitForQtDialog(u, "the box", "QMessageBox"), 0u);
        EXPECT_EQ(u.Ask([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box ? box->text().toStdString() : std::string();
        }),
                  u.Ask([this] { return form->Ctx().Text("FormConversionCenter", "MsgNoRowChosen"); }));
        Shot(u, "conversion-center-no-row-chosen");
        AnswerBox(u, QMessageBox::Ok);

        // Ctrl+A takes every row; a click takes one; Shift+click the range to it; Ctrl+click
        // takes one out again.
        const QPoint first = cell(0);
        u.ClickAt(first.x(), first.y());
        ASSERT_TRUE(chosen({0}, "the first row chosen"));
        u.Key("a", {"Control_L"});
        ASSERT_TRUE(chosen({0, 1, 2, 3}, "every row chosen"));
        u.ClickAt(first.x(), first.y());
        ASSERT_TRUE(chosen({0}, "the first row alone"));
        const QPoint last = cell(3);
        u.ClickAt(last.x(), last.y(), {"Shift_L"});
        ASSERT_TRUE(chosen({0, 1, 2, 3}, "the range to the fourth row"));
        const QPoint second = cell(1);
        u.ClickAt(second.x(), second.y(), {"Control_L"});
        ASSERT_TRUE(chosen({0, 2, 3}, "the second row taken out"));
        Shot(u, "conversion-center-selected");

        u.Click(*u.Ask([cc] { return cc->ButtonAnwahl; }));
        // The progress names the row, its step and how many are left while the run goes.
        std::vector<std::string> seen;
        auto ended = [cc, &seen] {
            const std::string text = cc->LabelRunState->Caption();
            if (seen.empty() || seen.back() != text) seen.push_back(text);
            return cc->SelCount == 0 && !cc->ChBoxReadModus->Checked();
        };
        ASSERT_TRUE(u.WaitFor([&] { return ended() || seen.back().find(" left") != std::string::npos; },
                              "the run's progress", std::chrono::seconds(180)));
        Shot(u, "conversion-center-running");
        ASSERT_TRUE(u.WaitFor(ended, "the run's end", std::chrono::seconds(180)));
        Shot(u, "conversion-center-run-done");
        const std::string step = u.Ask([cc] { return cc->ProgressText(); });
        bool named = false;
        for (const std::string& text : seen)
            named = named || (text.find("of 3: Site") != std::string::npos && text.find(" left") != std::string::npos);
        EXPECT_TRUE(named) << "no progress named row, step and rows left; last: " << step;

        // Each row as its device answered; the row left out as it was, its device never dialled.
        const std::vector<TDeviceRow> got = u.Ask([cc] { return cc->Table().Rows(); });
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0][fDateiname], "XDev");
        EXPECT_EQ(got[0][fSerienNr], "XSER0001");
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(got[i], rows[i]) << rows[i][fStandort];
        EXPECT_EQ(links[1]->Connections(), 0) << "the row left out was dialled";
        const std::string info = u.Ask([cc] {
            std::string text;
            for (int i = 0; i < cc->RichEditVerbInfos->Lines().Count(); ++i)
                text += cc->RichEditVerbInfos->Lines()[i] + "\n";
            return text;
        });
        const std::string read = u.Ask([this] { return form->Ctx().Text("FormConversionCenter", "TxtRowRead"); });
        const std::string notRead =
            u.Ask([this] { return form->Ctx().Text("FormConversionCenter", "TxtRowNotRead"); });
        EXPECT_NE(info.find("Site 1: " + read), std::string::npos) << info;
        EXPECT_NE(info.find("Site 3: " + notRead), std::string::npos) << info;
        EXPECT_NE(info.find("Site 4: "), std::string::npos) << info;
        EXPECT_EQ(info.find("Site 2: "), std::string::npos) << info;
        // The table on disk is the window's once the files written behind the run are out.
        EXPECT_TRUE(u.WaitFor(
            [this, cc] {
                std::string bytes;
                rtl::ReadFileBytes(form->Ctx().UserPath + "dbf\\ConvCfg.dbf", bytes);
                return ReadDeviceTable(bytes).Rows == cc->Table().Rows();
            },
            "the table on disk as the window shows it"));
        u.CloseBox(*cc);
        ASSERT_TRUE(u.WaitFor([this] { return Center(*form) == nullptr; }, "the service-centre mode ended"));
    });
}

// Dial without a password, in German: the box that says so has a title longer than its text,
// and the window manager's frame shows the title whole.
TEST_F(ConvCenterWindow, InGermanTheBoxAskingForThePasswordShowsItsTitleWhole) {
    std::string german;
    ASSERT_TRUE(rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk_German.txt", german));
    tmp.Write("prog/data/OrvellExtHlpDsk.txt", german);
    StartServiceCentre();
    RunUser([&](User& u) {
        TFormConversion_Center* cc = OpenCenterWithOneSite(u);
        ASSERT_NE(cc, nullptr);
        u.Click(*u.Ask([cc] { return cc->ButtonAnwahl; }));
        ASSERT_NE(WaitForQtDialog(u, "the box", "QMessageBox"), 0u);
        ASSERT_TRUE(u.SettleWindowManager());
        const auto [title, text, cut] = u.Ask([] {
            auto* box = qobject_cast<QMessageBox*>(QtDialog());
            return std::tuple(box->windowTitle().toStdString(), box->text().toStdString(), CheckTitle(*box));
        });
        EXPECT_EQ(title, u.Ask([cc] { return cc->Caption(); }));
        EXPECT_EQ(text, u.Ask([this] { return form->Ctx().Text("FormConversionCenter", "MsgRemoteOhnePWD"); }));
        EXPECT_EQ(cut, "");
        Shot(u, "conversion-center-no-password-german");
        AnswerBox(u, QMessageBox::Ok);
        u.CloseBox(*cc);
        ASSERT_TRUE(u.WaitFor([this] { return Center(*form) == nullptr; }, "the service-centre mode ended"));
    });
}

TEST_F(ConvCenterWindow, InGermanTheHelpdeskActionShowsTheViewWholeUntilTheDisconnect) {
    // The program ships the German language file: the center and the view show their longer
    // words.
    std::string german;
    ASSERT_TRUE(rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk_German.txt", german));
    tmp.Write("prog/data/OrvellExtHlpDsk.txt", german);
    std::set<std::string> words = LanguageWords(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk_German.txt");
    // The row's site and file, and the device's type text, are data.
    words.insert({"site", "hd", "xhd"});
    StartServiceCentre();
    sim::SimSettings settings;
    settings.identity.devType = 9;
    settings.identity.devTypeText = "\x01IP V7.11";
    settings.helpdesk.state.lines[1].rest = false;
    sim::SimDevice device(settings);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // The row's customer file lies in the data folder; the device holds the same.
        const std::vector<std::uint8_t> image = u.Ask([this] {
            std::strcpy(form->Doc().CfgData.Kopf.CfgName, "XHd");
            std::strcpy(form->Doc().CfgKunde.KndName, "Site HD");
            form->Doc().CfgData.Geraet.DevTyp = 9;
            form->Doc().CfgKunde.DevKind = 2;
            rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().DataPath));
            const std::string file = form->Ctx().DataPath + "XHd." + form->Ctx().TypText[9];
            Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file);
            form->GlobalFkt->ClearCfgModified();
            std::vector<std::uint8_t> bytes;
            rtl::ReadFileBytes(rtl::ToFsPath(file), bytes);
            return bytes;
        });
        ASSERT_FALSE(image.empty());
        device.SetStoredImage(image);
        TDeviceRow row;
        row[fStandort] = "Site HD";
        row[fDateiname] = "XHd";
        row[fJQTyp] = "IP";
        row[fWeg] = "IP";
        row[fRufnummer] = "127.0.0.1:" + std::to_string(tcp.Port());
        TFormConversion_Center* cc = OpenCenter(u, {row});
        ASSERT_NE(cc, nullptr);
        // The center with its row, whole and in German.
        const auto look = [&u, &words](const TCustomForm& shown, const std::string& what) {
            const std::vector<std::string> findings = u.Ask([&shown] { return CheckLayout(shown); });
            EXPECT_TRUE(findings.empty()) << what << ":" << FindingLines(findings);
            const std::vector<std::string> foreign =
                u.Ask([&shown, &words] { return ForeignTexts(*vclqt::WidgetOf(shown), words); });
            EXPECT_TRUE(foreign.empty()) << what << ": words not in the language file:" << FindingLines(foreign);
            // A button's caption as the style draws it, frame and margins included (a pixel or
            // two of the margin may go): the longer German words must not lose letters.
            const std::vector<std::string> cut = u.Ask([&shown] {
                std::vector<std::string> out;
                for (const QPushButton* b : vclqt::WidgetOf(shown)->findChildren<QPushButton*>())
                    if (b->isVisible() && !b->text().isEmpty() && b->sizeHint().width() > b->width() + 2)
                        out.push_back(b->objectName().toStdString() + ": \"" + b->text().toStdString() +
                                      "\" needs " + std::to_string(b->sizeHint().width()) + " px of " +
                                      std::to_string(b->width()));
                return out;
            });
            EXPECT_TRUE(cut.empty()) << what << ": button captions cut:" << FindingLines(cut);
        };
        look(*cc, "the conversion center");
        ASSERT_TRUE(SignIn(u, *cc));
        // The window stands on its only row, whose configuration the main window opened.
        ASSERT_TRUE(u.WaitFor([this] { return std::string(form->Doc().CfgData.Kopf.CfgName) == "XHd"; },
                              "the row's configuration open"));
        // On its button: a radio button takes a click on its circle and its text only.
        const QPoint helpdesk = u.Ask([cc] {
            const QWidget* w = vclqt::WidgetOf(*cc->RadioButtonHelpdesk);
            return w->mapToGlobal(QPoint(8, w->height() / 2));
        });
        const bool treeBefore = u.Ask([this] { return form->TreeView->Visible(); });
        u.ClickAt(helpdesk.x(), helpdesk.y());
        ASSERT_TRUE(u.WaitFor([cc] { return cc->RadioButtonHelpdesk->Checked(); }, "the helpdesk action"));
        u.Click(*u.Ask([cc] { return cc->ButtonAnwahl; }));

        // The view stands in the main window, filled by the device and live.
        ASSERT_TRUE(u.WaitFor(
            [this] {
                const TFrame_HlpDsk* v = form->HlpDskFrame;
                return v != nullptr && v->Visible() && v->GerStatusSeen != 0 &&
                       v->ButtonTrennen->Caption() == v->TxtTrennen &&
                       form->TreeViewHlpdsk->Items().Count() >= 2;
            },
            "the helpdesk view connected", std::chrono::seconds(60)));
        TFrame_HlpDsk* view = u.Ask([this] { return form->HlpDskFrame; });
        EXPECT_TRUE(u.Ask([view] { return view->LineLed[1]->ImageIndexShown() == 3; }));
        EXPECT_EQ(u.Ask([view] { return view->LabelKundeWert->Caption(); }), "Site HD");
        EXPECT_TRUE(u.Ask([view] {
            const QWidget* w = vclqt::WidgetOf(*view);
            return w != nullptr && w->isVisible();
        })) << "the view on the screen";
        look(*form, "the helpdesk view");
        Shot(u, "conversion-center-helpdesk");

        u.Click(*u.Ask([cc] { return cc->ButtonTrennen; }));
        ASSERT_TRUE(
            u.WaitFor([this, cc] { return form->HlpDskFrame == nullptr && cc->CfgDaten_ISDN1 == nullptr; },
                      "the disconnect", std::chrono::seconds(30)));
        // The main window shows what it showed before the session.
        EXPECT_EQ(u.Ask([this] { return form->TreeView->Visible(); }), treeBefore);
        EXPECT_FALSE(u.Ask([this] { return form->TreeViewHlpdsk->Visible(); }));
        Shot(u, "conversion-center-helpdesk-disconnected");
        u.CloseBox(*cc);
        ASSERT_TRUE(u.WaitFor([this] { return Center(*form) == nullptr; }, "the service-centre mode ended"));
    });
}

} // namespace xreal
