// The conversion center on the real X server: the service-centre mode opens it over the main
// window; its grid scrolls under the wheel, sorts on a click on a column title, takes a typed
// site into a cell and offers the way pop-up on a right click; its close box ends the mode. A
// read-mode run over simulated devices shows its progress and writes the rows it read.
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
#include "ui/main/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <cstring>
#include <memory>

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
    /// The device table of `rows` written and the service centre activated from its menu: the
    /// conversion center on the screen, nullptr when it did not come.
    TFormConversion_Center* OpenCenter(User& u, const std::vector<TDeviceRow>& rows) {
        u.Ask([this, &rows] {
            rtl::ForceDirectories(form->UserPath + "dbf");
            return rtl::WriteFileAtomic(form->UserPath + "dbf\\ConvCfg.dbf", WriteDeviceTable(rows));
        });
        u.Later([this] { form->MenuServiceCenteraktivierenClick(nullptr); });
        if (!u.WaitFor([this] { return Center(*form) != nullptr && Shows(*Center(*form)); },
                       "the conversion center"))
            return nullptr;
        TFormConversion_Center* cc = u.Ask([this] { return Center(*form); });
        const XWindow window = u.WindowOf(*cc);
        if (!u.WaitUntil([&] { return u.Viewable(window); }, "the conversion center on the screen"))
            return nullptr;
        return cc;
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
    StartProgram();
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
            rtl::ReadFileBytes(form->UserPath + "dbf\\ConvCfg.dbf", bytes);
            return ReadDeviceTable(bytes).Rows.at(0)[fStandort];
        }),
                  "a1");
        Shot(u, "conversion-center-edited");

        // The new site sorts after the capitals: its row went to the end, and the grid with it.
        EXPECT_EQ(u.Ask([grid] { return grid->Row(); }), kRows - 1);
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
        ASSERT_TRUE(u.WaitFor([this] { return Center(*form) == nullptr && form->ServiceCenterMode == 0; },
                              "the service-centre mode ended"));
    });
}

TEST_F(ConvCenterWindow, AReadModeRunShowsWhichRowAndStepAndWritesTheRowsItRead) {
    StartProgram();
    std::vector<std::unique_ptr<sim::SimDevice>> devices;
    std::vector<std::unique_ptr<sim::TcpAttachment>> links;
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // Each device serves a configuration of the program's writer.
        const std::vector<std::uint8_t> image = u.Ask([this] {
            std::strcpy(form->CfgData.Kopf.CfgName, "XDev");
            form->CfgData.Geraet.DevTyp = 9;
            form->CfgKunde.DevKind = 2;
            const std::string file = form->UserPath + "xdev.bin";
            Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file);
            form->GlobalFkt->ClearCfgModified();
            std::vector<std::uint8_t> bytes;
            rtl::ReadFileBytes(rtl::ToFsPath(file), bytes);
            return bytes;
        });
        ASSERT_FALSE(image.empty());
        std::vector<TDeviceRow> rows;
        for (int i = 0; i < 3; ++i) {
            sim::SimSettings s;
            s.identity.serial = "XSER000" + std::to_string(i);
            devices.push_back(std::make_unique<sim::SimDevice>(s));
            devices.back()->SetStoredImage(image);
            links.push_back(std::make_unique<sim::TcpAttachment>(*devices.back()));
            ASSERT_TRUE(links.back()->Listen());
            TDeviceRow row;
            row[fStandort] = "Site " + std::to_string(i + 1);
            row[fWeg] = "IP";
            // The middle row's first way reaches nobody; its second way is the device.
            row[fRufnummer] = i == 1 ? "127.0.0.1:1" : "127.0.0.1:" + std::to_string(links.back()->Port());
            if (i == 1) {
                row[fWeg2] = "IP";
                row[fRufnummer2] = "127.0.0.1:" + std::to_string(links.back()->Port());
            }
            rows.push_back(row);
        }
        TFormConversion_Center* cc = OpenCenter(u, rows);
        ASSERT_NE(cc, nullptr);

        // The operator's password and name, read mode, the three rows, and Dial.
        ASSERT_TRUE(SignIn(u, *cc));
        u.Click(*u.Ask([cc] { return cc->ChBoxReadModus; }));
        ASSERT_TRUE(u.WaitFor([cc] { return cc->ChBoxReadModus->Checked(); }, "read mode on"));
        TDBGrid* grid = u.Ask([cc] { return cc->DBGrid1; });
        // The first row clicked, the other two taken with Shift and the arrow key.
        const QPoint first = u.Ask([grid] { return CellPoint(*grid, fStandort, 0); });
        u.ClickAt(first.x(), first.y());
        ASSERT_TRUE(
            u.WaitFor([grid] { return grid->SelectedRows().count(0) == 1; }, "the first row selected"));
        u.Key("Down", {"Shift_L"});
        u.Key("Down", {"Shift_L"});
        ASSERT_TRUE(u.WaitFor([grid] { return grid->SelectedRows().size() == 3; }, "three rows selected"));
        Shot(u, "conversion-center-selected");
        u.Click(*u.Ask([cc] { return cc->ButtonAnwahl; }));
        // The progress names the row, its step and how many are left while the run goes.
        ASSERT_TRUE(u.WaitFor(
            [cc] { return cc->ProgressText().find(" of 3") != std::string::npos || cc->SelCount == 0; },
            "the progress of the run"));
        Shot(u, "conversion-center-running");
        ASSERT_TRUE(u.WaitFor([cc] { return cc->SelCount == 0 && !cc->ChBoxReadModus->Checked(); },
                              "the run's end", std::chrono::seconds(120)));
        Shot(u, "conversion-center-run-done");
        const std::vector<TDeviceRow> got = u.Ask([cc] { return cc->Table().Rows(); });
        for (const TDeviceRow& row : got) {
            EXPECT_EQ(row[fDateiname], "XDev") << row[fStandort];
            EXPECT_EQ(row[fSerienNr].substr(0, 4), "XSER") << row[fStandort];
        }
        EXPECT_EQ(u.Ask([cc] { return cc->LabelRunState->Caption(); }),
                  u.Ask([cc] { return cc->ProgressText(); }));
        u.CloseBox(*cc);
        ASSERT_TRUE(u.WaitFor([this] { return Center(*form) == nullptr; }, "the service-centre mode ended"));
    });
}

TEST_F(ConvCenterWindow, TheHelpdeskActionChosenWithTheMouseShowsTheViewUntilTheDisconnect) {
    StartProgram();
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
            std::strcpy(form->CfgData.Kopf.CfgName, "XHd");
            std::strcpy(form->CfgKunde.KndName, "Site HD");
            form->CfgData.Geraet.DevTyp = 9;
            form->CfgKunde.DevKind = 2;
            rtl::ForceDirectories(rtl::ToFsPath(form->DataPath));
            const std::string file = form->DataPath + "XHd." + form->Ctx().TypText[9];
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
        ASSERT_TRUE(SignIn(u, *cc));
        // The window stands on its only row, whose configuration the main window opened.
        ASSERT_TRUE(u.WaitFor([this] { return std::string(form->CfgData.Kopf.CfgName) == "XHd"; },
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
