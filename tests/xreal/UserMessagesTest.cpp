// What the program tells the user where it would otherwise show nothing or only half the story,
// on a real X server in each shipped language: the start's wait for a USB device, a maintenance
// test with nothing to test, an empty history, F1 without a manual, the system messages and
// routine calls without a destination, and a report printed into a file.
#include "HelpdeskSteps.h"
#include "LanguageCheck.h"

#include "SimDevice.h"
#include "TcpAttachment.h"
#include "core/Globalfkt.h"
#include "core/SysMeldEvents.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/events/FrameRoutine.h"
#include "ui/events/FrameRoutineRecord.h"
#include "ui/events/FrameSysMeldEvent.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <string>

namespace xreal {
namespace {

// Null while no modal form is up or the modal one is of another class, because dynamic_cast passes
// null through and rejects other types. That lets WaitForModal take it as its question. It reads
// Screen, so the test itself calls it only inside Ask.
TFormReport* TheReport() {
    return dynamic_cast<TFormReport*>(Screen->ModalForm());
}

} // namespace

// GoogleTest builds a fresh fixture for every pairing of a test with a language. What the
// constructor lays out and the destructor puts back therefore counts for one run only.
class UserMessages : public HelpdeskSteps, public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    /// The program ships the language of the run as its language file.
    UserMessages() {
        // The language file has to be in place before the program starts, and the constructor runs
        // before the test body that starts it. The target name is the same for every language, so
        // the tests never choose between languages: they compare with what Text reads back from
        // the running program.
        std::string bytes;
        rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + GetParam().file, bytes);
        tmp.Write("prog/data/OrvellExtHlpDsk.txt", bytes);
    }
    // The widgetset's printer lives outside the fixture. Without this reset, a printer that one
    // test had set would still be in force for the next test in the same process.
    ~UserMessages() override { WidgetsetPrinter() = TWidgetsetPrinter{}; }
    /// The text of the language file the program runs with; a missing key fails the test.
    std::string Text(User& u, const char* section, const char* key) {
        // The lookup goes through Ask because the form belongs to the UI thread, so call this from
        // the user's thread. The check below is an EXPECT because ASSERT macros cannot be used in
        // a function that returns a value. The test goes on with "**" and is marked as failed.
        const std::string text = u.Ask([this, section, key] { return form->Ctx().Text(section, key); });
        EXPECT_NE(text, "**") << section << " " << key;
        return text;
    }
    /// The text of the message box that runs, once it shows.
    std::string BoxText(User& u) {
        // Without a box the result is empty, so the caller's comparison with the expected text
        // fails as well.
        if (WaitForQtDialog(u, "the message box", "QMessageBox") == 0) return {};
        return u.Ask([] {
            // The cast gives null when the active modal widget is something other than a message
            // box; that also ends in an empty text.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box != nullptr ? box->text().toStdString() : std::string();
        });
    }
    // Reads the control directly, so it may only run on the UI thread. The tests call it inside
    // WaitFor conditions, which are asked there.
    static std::string Shown(const TRichEdit& edit) { return edit.Lines().Text(); }
    // The language's name at the end keeps the pictures of the runs apart: "usb-wait" becomes
    // "usb-wait-" followed by that name.
    std::string ShotName(const std::string& what) const { return what + "-" + GetParam().name; }
};

TEST_P(UserMessages, TheStartsUsbWaitSaysWhatItWaitsForAndWhatTheUserCanDo) {
    StartProgram();
    RunUser([&](User& u) {
        // A failing ASSERT returns from this lambda only; control then goes back to RunUser. The
        // same holds for the other tests' lambdas.
        ASSERT_NE(WaitForTheStartsHelpdesk(u), nullptr);
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        const std::string said = Global_Fkt::ReplacePlaceholder(Text(u, "FormDatTrans", "MsgUsbWarten"), "%1", "18");
        // Looks for the sentence anywhere in the box instead of comparing the whole text, since
        // the box may hold other lines too.
        ASSERT_TRUE(u.WaitFor([d, &said] { return Shown(*d->RichEditVerbInfos).find(said) != std::string::npos; },
                              "the wait told in the connection box"));
        Shot(u, ShotName("usb-wait"));
        // What it says holds: the ways are locked, and Disconnect ends the wait and frees them.
        if (u.Ask([d] { return d->TimerConnect->Enabled(); })) {
            EXPECT_FALSE(u.Ask([d] { return d->GroupBoxWeg->Enabled(); }));
            u.Click(*d->ButtonVerbTrennen);
        }
        // Checked on both paths: after Disconnect was clicked, and when the timer was already off
        // and the block above was skipped.
        EXPECT_TRUE(u.WaitFor([d] { return d->GroupBoxWeg->Enabled() && d->ButtonDatTransOK->Enabled(); },
                              "the ways free again"));
    });
}

TEST_P(UserMessages, TheMaintenanceTestSaysWhyTheGroupHasNothingToTestAndWhatToDo) {
    sim::SimSettings settings;
    settings.identity.devType = 2;
    // A new configuration routes nothing to any destination; it reports to centres and by SMS.
    const auto bySms = [](TMainForm& m) { m.Doc().CfgKunde.UseSms = 1; };
    // bySms turns on the second kind of report, which the check on RButtonSms further down depends
    // on.
    WithHelpdeskOverTcp(settings, bySms, -1, [&](User& u, TFrame_HlpDsk* v, sim::SimDevice&) {
        // The main board's lines: the node of module 0.
        const std::string moduleNode = u.Ask([this] {
            // rfind with position 0 tests only the start of the text: "(0) Board" matches, while
            // "(10) Board" and "Board (0)" do not. The first match wins. If there is none, the
            // empty text stops the test below.
            for (int i = 0; i < form->TreeViewHlpdsk->Items().Count(); ++i)
                if (form->TreeViewHlpdsk->Items()[i]->Text().rfind("(0)", 0) == 0)
                    return form->TreeViewHlpdsk->Items()[i]->Text();
            return std::string();
        });
        ASSERT_FALSE(moduleNode.empty());
        ASSERT_TRUE(ClickNode(u, *form->TreeViewHlpdsk, moduleNode));
        ASSERT_TRUE(u.WaitFor(
            [this, &moduleNode] {
                // Selected can be null while the tree has no choice yet, hence the test before
                // Text is read. The test button is pressed only after this node is the chosen one.
                const TTreeNode* n = form->TreeViewHlpdsk->Selected();
                return n != nullptr && n->Text() == moduleNode;
            },
            "the module's node chosen"));
        u.Click(*v->ButtonWartTest);
        // Click works through the X server and does not wait for a modal run to end, so the user's
        // thread is free to answer the question that the button brings up.
        AnswerBox(u, QMessageBox::Yes);
        // WartFrame is null while the page is not open, so the pointer is tested before Showing is
        // asked.
        ASSERT_TRUE(u.WaitFor([v] { return v->WartFrame != nullptr && v->WartFrame->Showing(); },
                              "the maintenance test page"));
        TFrameHlpDskWart* w = u.Ask([v] { return v->WartFrame; });
        ASSERT_TRUE(u.WaitFor([w] { return w->LabelNoCfg->Showing(); }, "nothing to test"));
        Shot(u, ShotName("maintenance-nothing-to-test"));
        // The centre is the kind chosen, and other kinds are offered beside it.
        ASSERT_TRUE(u.Ask([w] { return w->RButtonNsl->Checked() && w->RButtonSms->Visible(); }));
        // The caption is read from the button itself, so the expected text names the centre just
        // as the page does.
        const std::string centre = u.Ask([w] { return w->RButtonNsl->Caption(); });
        // With the three texts "A", "B %1" and "C" and the caption "X", the label must read "A", a
        // line break, then "B X C".
        const std::string expected =
            Text(u, "FrameHlpDskWart", "LabelNoCfg") + "\n" +
            Global_Fkt::ReplacePlaceholder(Text(u, "FrameHlpDskWart", "LabelNoCfgAlles"), "%1", centre) + " " +
            Text(u, "FrameHlpDskWart", "LabelNoCfgTunArt");
        EXPECT_EQ(u.Ask([w] { return w->LabelNoCfg->Caption(); }), expected);
        // The whole text shows: the label is as tall as its wrapped lines.
        EXPECT_TRUE(u.Ask([w] {
            // heightForWidth gives the height the wrapped text needs at the label's present width.
            // If it needs 48 pixels and the label is 32 high, the last lines are cut off and the
            // check fails.
            const QWidget* label = vclqt::WidgetOf(*w->LabelNoCfg);
            return label != nullptr && label->heightForWidth(label->width()) <= label->height();
        }));
        u.Click(*u.Ask([w] { return w->ButtonAbb; }));
        // The close is seen through the owner's pointer becoming null. From here on w must not be
        // used.
        EXPECT_TRUE(u.WaitFor([v] { return v->WartFrame == nullptr; }, "the page closed"));
    });
}

TEST_P(UserMessages, AHistoryWithoutEntriesSaysSoInTheTerminal) {
    sim::SimSettings settings;
    settings.identity.devType = 2;
    // A device that has recorded nothing answers the history with nothing.
    settings.helpdesk.historyText.clear();
    WithHelpdeskOverTcp(settings, {}, -1, [&](User& u, TFrame_HlpDsk* v, sim::SimDevice&) {
        u.Click(*v->ButtonHistorie);
        ASSERT_TRUE(u.WaitFor([v] { return v->PanelHistButton->Showing(); }, "the history kinds"));
        u.Click(*v->ButtonHistAll);
        TFormTerm* t = nullptr;
        // The condition stores the form in t on the UI thread, and WaitFor returns only after the
        // answer is in. Once this assertion has passed, t is not null and the lines below may use
        // it.
        ASSERT_TRUE(u.WaitFor(
            [this, &t] {
                t = form->FormTerm;
                return t != nullptr && t->Visible();
            },
            "the terminal window"));
        const std::string said = Text(u, "FormTerm", "MsgKeineEintraege");
        ASSERT_TRUE(u.WaitFor([t, &said] { return Shown(*t->RichEditTerm).find(said) != std::string::npos; },
                              "no entries told"));
        Shot(u, ShotName("history-without-entries"));
        u.Click(*t->ButtonAbb);
        // This still reads t after the close, so it relies on the terminal form being hidden and
        // not destroyed. The maintenance page is watched differently, through its owner's pointer.
        EXPECT_TRUE(u.WaitFor([t] { return !t->Visible(); }, "the terminal closed"));
    });
}

TEST_P(UserMessages, F1WithoutAManualNamesWhatItLookedForAndWhatToDo) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // The path ends in its separator, so a file name can be appended directly, as the second
        // half of the test does.
        const std::string folder = u.Ask([this] { return rtl::ToFsPath(form->Ctx().UserPath + "Dokumentation\\"); });
        const std::string settingsFile = u.Ask([this] { return rtl::ToFsPath(form->SettingsFileName()); });
        // The key starts with the language's prefix, so each language has its own entry for the
        // manual in the settings file.
        const std::string key = u.Ask([this] { return form->GlobalFkt->GetLanguagePrefix() + "HandBuch"; });
        const std::string notFound = u.Ask([this] { return form->MsgAllgText("MsgNoHelpFile"); });
        // Fills %1 with the key first and then %2 with the settings file's path. Call it from the
        // user's thread, because Text asks the UI thread itself.
        auto hint = [&](const char* which) {
            return Global_Fkt::ReplacePlaceholder(
                Global_Fkt::ReplacePlaceholder(Text(u, "MainForm", which), "%1", key), "%2", settingsFile);
        };
        // Settings that name no manual: the box names the key it looked under.
        u.Ask([&] { return rtl::TIniFile(form->SettingsFileName()).DeleteKey("Doku", key); });
        u.Key("F1");
        // With no name under the key, the path in the box stops at the folder and the colon
        // follows it at once. In the second case "Manual.pdf" stands between the two.
        EXPECT_EQ(BoxText(u), folder + ":  " + notFound + "\n\n" + hint("MsgNoHelpFileKey"));
        // Taken before the box is answered, while it is still on the screen.
        Shot(u, ShotName("f1-no-manual-named"));
        AnswerBox(u, QMessageBox::Ok);
        // A manual named but not there: the box names the whole path it looked for.
        u.Ask([&] {
            rtl::TIniFile(form->SettingsFileName()).WriteString("Doku", key, "Manual.pdf");
            return true;
        });
        // The first box has to be gone before F1 is pressed again, or the key could go to the box
        // instead of the main window.
        ExpectBackAtTheMainWindow(u, nullptr);
        u.Key("F1");
        EXPECT_EQ(BoxText(u), folder + "Manual.pdf:  " + notFound + "\n\n" + hint("MsgNoHelpFileCopy"));
        Shot(u, ShotName("f1-manual-missing"));
        AnswerBox(u, QMessageBox::Ok);
    });
}

TEST_P(UserMessages, TheSystemMessagesSayWhyTheirRowsAreGreyedUntilADestinationIsSetUp) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        const std::string node = Text(u, "TreeView", "18_SysMeld");
        // Chooses the node and returns its page. The wait inside is an EXPECT because the lambda
        // returns a value; after a timeout the result can be null, which is why the callers assert
        // on it.
        auto open = [&] {
            ChooseNode(u, node);
            TCfgPage* page = nullptr;
            EXPECT_TRUE(u.WaitFor(
                [this, &page] {
                    // Read anew at each poll, since the slot can be empty until the page has been
                    // made. The later cast to TFrame_SysMeldg rests on this slot holding that
                    // class.
                    page = form->PageFrame[static_cast<int>(TPageSlot::SysMeldg)];
                    return page != nullptr && page->AdvGroupBox1->Visible();
                },
                "the system messages page"));
            return static_cast<TFrame_SysMeldg*>(page);
        };
        TFrame_SysMeldg* page = open();
        ASSERT_NE(page, nullptr);
        const std::string note = Text(u, "SysMeld", "LabelKeineZiele");
        TFrame_SysMeldEvent* mains = u.Ask([page] { return page->Rows[sysmeld::kNsl][sysmeld::kNetzStoeAL]; });
        ASSERT_TRUE(u.WaitFor([page] { return page->LabelKeineZiele->Showing(); }, "the note on the page"));
        EXPECT_EQ(u.Ask([page] { return page->LabelKeineZiele->Caption(); }), note);
        EXPECT_FALSE(u.Ask([mains] { return mains->ChBoxEvent->Enabled(); }));
        // The greyed tick box carries the same note as its tooltip, so the reason is also found at
        // the row itself.
        EXPECT_EQ(u.Ask([mains] { return vclqt::WidgetOf(*mains->ChBoxEvent)->toolTip().toStdString(); }), note);
        // The destinations' box says it where they are chosen.
        TFrameZieleRec* selector = u.Ask([page] { return page->Selector[sysmeld::kNsl]; });
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(u.Ask([selector] { return selector->LabelZiele->Caption(); }),
                  Text(u, "FrameZieleRec", "LabelKeineZiele"));
        Shot(u, ShotName("sysmeld-no-destination"));

        // A receiving centre named: the rows take ticks and the note goes.
        ChooseNode(u, Text(u, "TreeView", "16_Ziele"));
        // Written straight into the configuration record, on the UI thread, while another node is
        // chosen. Opening the system messages afterwards has to pick the name up from the record.
        u.Ask([this] {
            rtl::ToRecordText(form->Doc().CfgData.ZielNsl[0].Name, "Centre North");
            return true;
        });
        // The page, its row and its selector are all fetched again after the change of node; the
        // earlier pointers are not used any more.
        page = open();
        ASSERT_NE(page, nullptr);
        mains = u.Ask([page] { return page->Rows[sysmeld::kNsl][sysmeld::kNetzStoeAL]; });
        ASSERT_TRUE(u.WaitFor([mains] { return mains->ChBoxEvent->Enabled(); }, "the rows on"));
        EXPECT_FALSE(u.Ask([page] { return page->LabelKeineZiele->Visible(); }));
        EXPECT_TRUE(u.Ask([mains] { return vclqt::WidgetOf(*mains->ChBoxEvent)->toolTip().isEmpty(); }));
        selector = u.Ask([page] { return page->Selector[sysmeld::kNsl]; });
        EXPECT_EQ(u.Ask([selector] { return selector->LabelZiele->Caption(); }),
                  Text(u, "FrameZieleRec", "LabelZiele"));
    });
}

TEST_P(UserMessages, TheRoutineCallsSayWhyTheirDestinationListsAreGreyed) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ChooseNode(u, Text(u, "TreeView", "19_Routine"));
        TFrame_Routine* page = nullptr;
        ASSERT_TRUE(u.WaitFor(
            [this, &page] {
                // Casting a null slot gives null, so the test on the next line covers a page that
                // does not exist yet.
                page = static_cast<TFrame_Routine*>(form->PageFrame[static_cast<int>(TPageSlot::Routine)]);
                return page != nullptr && page->AdvGroupBox1->Visible();
            },
            "the routine calls page"));
        TFrameZieleRec* selector = u.Ask([page] { return page->Records[sysmeld::kNsl][0]->Selector; });
        const std::string note = Text(u, "FrameZieleRec", "LabelKeineZiele");
        ASSERT_TRUE(u.WaitFor([selector] { return selector->LabelZiele->Showing(); }, "the destinations' box"));
        EXPECT_EQ(u.Ask([selector] { return selector->LabelZiele->Caption(); }), note);
        EXPECT_FALSE(u.Ask([selector] { return selector->CBoxNSLL1Z[0]->Enabled(); }));
        EXPECT_EQ(u.Ask([selector] { return vclqt::WidgetOf(*selector->CBoxNSLL1Z[0])->toolTip().toStdString(); }),
                  note);
        // The whole note shows on its line.
        EXPECT_TRUE(u.Ask([selector] {
            // This label has to fit on one line, so the width counts here and not the wrapped
            // height: a text that wants 240 pixels in a label 200 wide fails.
            const QWidget* label = vclqt::WidgetOf(*selector->LabelZiele);
            return label != nullptr && label->sizeHint().width() <= label->width();
        }));
        Shot(u, ShotName("routine-no-destination"));
    });
}

TEST_P(UserMessages, AReportPrintedIntoAFileSaysWhereTheFileWent) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // Has to come before the print button is clicked. The path it returns is used twice: in
        // the expected message and in the check that the file exists.
        const std::string pdf = u.Ask([this] { return PrintIntoAFile(); });
        ChooseMenu(u, Text(u, "Menu", "MenuExtra"), Text(u, "Menu", "MenuExtraReport"));
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(u, TheReport, "the report window"));
        // The form is looked up on the UI thread, where the wait above has just found it, and only
        // the button's pointer comes back for Click.
        u.Click(*u.Ask([] { return static_cast<TControl*>(TheReport()->ButtonPrnt); }));
        EXPECT_EQ(BoxText(u), Global_Fkt::ReplacePlaceholder(Text(u, "Report", "MsgPrintedToFile"), "%1", pdf));
        Shot(u, ShotName("report-printed-into-file"));
        AnswerBox(u, QMessageBox::Ok);
        EXPECT_TRUE(rtl::FileExists(pdf));
        // Escape is meant for the report window, so the test first waits until the message box has
        // given way and the report is the modal form again.
        ASSERT_TRUE(WaitForModal(u, TheReport, "the report window again"));
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

// Seven tests with two languages make 14 runs. The language's name becomes the last part of each
// run's name, so it has to be unique and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(InEachLanguage, UserMessages, ::testing::Values(kEnglish, kGerman),
                         [](const ::testing::TestParamInfo<ShippedLanguage>& run) { return std::string(run.param.name); });

} // namespace xreal
