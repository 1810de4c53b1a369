// The configuration report on the real X server: opened from the Extras menu after the save
// question, the printer set up in Qt's print dialog (printing into a PDF file), printed, saved
// through the file dialog under the customer's name, and closed with its own button; from the
// Edit menu it tells the customer name just typed and goes with Escape; a full
// configuration's report read with the keys, copied and left as it was.
#include "Steps.h"

#include "core/Globalfkt.h"
#include "report/fixtures/FullConfig.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/Utf8.h"
#include "ui/customer/FrameKunde.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTextEdit>

#include <algorithm>

namespace xreal {

namespace {
TFormReport* ReportWindow() {
    return dynamic_cast<TFormReport*>(Screen->ModalForm());
}
} // namespace

class ReportWindow_ : public Steps {
protected:
    ~ReportWindow_() override { WidgetsetPrinter() = TWidgetsetPrinter{}; }
    /// A new configuration with every part filled in, its tree shown: the report runs long.
    void NewFullConfiguration(User& u) {
        NewConfiguration(u);
        u.Ask([this] {
            reportfx::FillFullConfig(form->Doc(), 3);
            return form->GlobalFkt->ComposePageTree();
        });
    }
};

TEST_F(ReportWindow_, PrinterSetUpPrintSaveAndClose) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // The print dialog starts from the printer set before: a PDF file.
        const std::string pdf = u.Ask([this] { return PrintIntoAFile(); });
        ChooseMenu(u, "E&xtras", "&Report...");
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window"));
        Shot(u, "report");
        EXPECT_EQ(u.Ask([] { return ReportWindow()->Width(); }), 900);

        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonPrntSetup); }));
        ASSERT_NE(WaitForQtDialog(u, "the printer set-up", "QPrintDialog"), 0u);
        Shot(u, "report-printer-setup");
        ClickDialogButton(u, "OK");
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window again"));
        EXPECT_EQ(u.Ask([] { return WidgetsetPrinter().OutputFile; }), pdf);
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonPrnt); }));
        EXPECT_TRUE(u.WaitFor([&pdf] { return rtl::FileExists(pdf); }, "the printed PDF file"));
        AnswerBox(u, QMessageBox::Ok); // where the file went
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window after printing"));

        // Save proposes the customer's name in the data folder; the file holds the lines.
        const std::string expected = u.Ask([] {
            std::string bytes;
            for (const std::string& line : ReportWindow()->ReportLines())
                bytes += line + "\r\n";
            return bytes;
        });
        const std::string file =
            u.Ask([this] { return rtl::ToFsPath(form->Ctx().DataPath + "Unknown customer.txt"); });
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonSave); }));
        ASSERT_NE(WaitForQtDialog(u, "the save dialog", "QFileDialog"), 0u);
        Shot(u, "report-save");
        ClickDialogButton(u, "Save");
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window after saving"));
        std::string saved;
        EXPECT_TRUE(u.WaitFor([&] { return rtl::ReadFileBytes(file, saved) && saved == expected; },
                              "the saved report"));

        u.Ask([this] { return form->HelpContext = 9; });
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonAbb); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([this] { return form->HelpContext; }), 1);

        // The Edit menu's report, with a customer name typed into the open page and not left:
        // the report names that customer; Escape closes it.
        auto* customer = u.Ask([this] { return dynamic_cast<TFrame_Kunde*>(form->OpenPage()); });
        ASSERT_NE(customer, nullptr) << "the customer page after New";
        ASSERT_TRUE(TypeInto(u, *customer->EditKndName, "trial"));
        ChooseMenu(u, "&Edit", "&Report...");
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the Edit menu's report"));
        const std::vector<std::string> lines = u.Ask([] { return ReportWindow()->ReportLines(); });
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Customer name") != std::string::npos && line.find(": trial") != std::string::npos;
        })) << "the report lacks the typed customer";
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

TEST_F(ReportWindow_, TheTextHasTheKeysWhenTheWindowOpens) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewFullConfiguration(u);
        // From either menu the user reads on with the keys at once, without a click into the text.
        for (const bool extras : {true, false}) {
            SCOPED_TRACE(extras ? "Extras menu" : "Edit menu");
            if (extras) {
                ChooseMenu(u, "E&xtras", "&Report...");
                AnswerBox(u, QMessageBox::No);
            } else {
                ChooseMenu(u, "&Edit", "&Report...");
            }
            ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window"));
            ASSERT_TRUE(WaitUntilTheProgramSeesActive(
                u, [] { return ReportWindow() ? vclqt::WidgetOf(*ReportWindow()) : nullptr; },
                "the program sees the report window active"));
            const TRichEdit& box = *u.Ask([] { return ReportWindow()->RichEdit1; });
            EXPECT_TRUE(u.WaitFor([&box] { return box.Focused(); }, "the report text has the keys"));
            u.Key("End", {"Control_L"});
            EXPECT_TRUE(
                u.WaitFor([&box] { return box.SelStart() == static_cast<int>(rtl::Utf8Length(box.Text())); },
                          "Ctrl+End puts the caret at the end of the text"));
            u.Key("Home", {"Control_L"});
            EXPECT_TRUE(u.WaitFor([&box] { return box.SelStart() == 0; }, "Ctrl+Home puts the caret at the top"));
            u.Key("Next");
            EXPECT_TRUE(u.WaitFor([&box] { return box.CaretLine() > 10; }, "Page Down moves a page"));
            Shot(u, extras ? "report-keys-extras" : "report-keys-edit");
            u.Key("Escape");
            ExpectBackAtTheMainWindow(u, nullptr);
        }
    });
}

TEST_F(ReportWindow_, AFullReportIsReadWithTheKeys) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewFullConfiguration(u);
        ChooseMenu(u, "E&xtras", "&Report...");
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window"));
        const TRichEdit& box = *u.Ask([] { return ReportWindow()->RichEdit1; });
        const auto lines = u.Ask([] { return ReportWindow()->ReportLines(); });
        const std::string text = u.Ask([&box] { return box.Text(); });
        for (const char* block : {"System messages receiving centres", "Routine calls receiving centres",
                                  "Fault calls", "Remote access", "Output ports"})
            EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                                   [block](const std::string& l) {
                                       return l.rfind(std::string(40, '-') + block, 0) == 0;
                                   }),
                      lines.end())
                << block;
        Shot(u, "report-full");
        u.Click(box);
        ASSERT_TRUE(u.WaitFor([&box] { return box.Focused(); }, "the report box has the keys"));
        // Conditions are asked on the window's thread.
        auto caretAt = [&box](int line, int column) {
            return [&box, line, column] { return box.CaretLine() == line && box.CaretColumn() == column; };
        };
        auto shown = [&u, &box] {
            return u.Ask([&box] {
                auto* w = static_cast<QTextEdit*>(vclqt::WidgetOf(box));
                return w->viewport()->rect().contains(w->cursorRect());
            });
        };
        auto movesTo = [&](const std::string& key, std::vector<std::string> modifiers, int line, int column) {
            u.Key(key, modifiers);
            EXPECT_TRUE(u.WaitFor(caretAt(line, column), key + " puts the caret at line " +
                                                             std::to_string(line) + ", column " +
                                                             std::to_string(column)));
            EXPECT_TRUE(shown()) << key << ": the caret is in sight";
        };
        // The caret shows in the read-only box.
        EXPECT_TRUE(u.Ask([&box] {
            return (static_cast<QTextEdit*>(vclqt::WidgetOf(box))->textInteractionFlags() &
                    Qt::TextSelectableByKeyboard) != 0;
        }));
        movesTo("Home", {"Control_L"}, 0, 0);
        movesTo("Down", {}, 1, 0);
        movesTo("Down", {}, 2, 0);
        movesTo("End", {}, 2, static_cast<int>(lines[2].size()));
        movesTo("Up", {}, 1, static_cast<int>(std::min(lines[1].size(), lines[2].size())));
        movesTo("Home", {}, 1, 0);
        movesTo("Right", {}, 1, 1);
        movesTo("Left", {}, 1, 0);
        // A page is the lines the box shows, less one.
        u.Key("Next");
        ASSERT_TRUE(u.WaitFor([&box] { return box.CaretLine() > 10; }, "Page Down moves a page"));
        const int page = u.Ask([&box] { return box.CaretLine(); }) - 1;
        EXPECT_TRUE(shown());
        // No line goes by unseen: a page is at most what the box shows.
        EXPECT_LE(page, u.Ask([&box] {
            auto* w = static_cast<QTextEdit*>(vclqt::WidgetOf(box));
            return w->viewport()->height() / w->fontMetrics().lineSpacing();
        }));
        movesTo("Next", {}, 1 + 2 * page, 0);
        movesTo("Prior", {}, 1 + page, 0);
        u.Key("End", {"Control_L"});
        EXPECT_TRUE(
            u.WaitFor([&box] { return box.SelStart() == static_cast<int>(rtl::Utf8Length(box.Text())); },
                      "Ctrl+End puts the caret at the end of the text"));
        EXPECT_TRUE(shown()) << "the end of the report in sight";
        movesTo("Home", {"Control_L"}, 0, 0);
        // Ctrl+A selects the whole report and Ctrl+C copies it; the text stays as it is.
        u.Ask([] {
            QApplication::clipboard()->setText("before");
            return true;
        });
        u.Key("a", {"Control_L"});
        ASSERT_TRUE(u.WaitFor([&box] { return box.SelLength() > 0 && box.SelStart() == 0; }, "all selected"));
        u.Key("c", {"Control_L"});
        std::string whole;
        for (const std::string& l : lines)
            whole += rtl::Cp1252ToUtf8(l) + "\n";
        EXPECT_TRUE(u.WaitFor([&whole] { return QApplication::clipboard()->text().toStdString() == whole; },
                              "the report on the clipboard"));
        EXPECT_EQ(u.Ask([&box] { return box.Text(); }), text) << "the keys changed the report";
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonAbb); }));
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
