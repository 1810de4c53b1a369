// The interface editors' dialogs on the real X server: the line parameters opened by the main
// window's command and closed with its own Cancel and OK, and the DSL modem dialog's question
// on closing with a change.
#include "Steps.h"

#include "record/CfgData.h"
#include "ui/iface/FormDSLModem.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <QMessageBox>

#include <atomic>

namespace xreal {

namespace {
// Null while no modal form is up or while another kind of form is on top, since dynamic_cast gives
// null in both cases. The steps below use that for both directions: non-null means the dialog is
// open, null means it has closed.
TFormLtgPara* LineParameters() {
    return dynamic_cast<TFormLtgPara*>(Screen->ModalForm());
}
TCustomForm* LineParametersForm() {
    return LineParameters();
}
} // namespace

class IfaceDialogs : public Steps {
protected:
    // Reads the stored level out of the document, not the text in the dialog's field, so a test
    // can tell typing from storing. The braces make a plain copy of the value and compile only if
    // nothing is narrowed.
    std::uint32_t PegelOffen(User& u) {
        return u.Ask([this] { return std::uint32_t{form->Doc().CfgData.WegPSTN.PegelOffen}; });
    }
    /// Opens the dialog as the Extra menu's command does and types a level into its field.
    void OpenAndType(User& u, const std::string& level) {
        // Handed over with Later because the steps that follow have to run while the dialog is
        // open; they do not wait for the command to finish.
        u.Later([this] { form->RunMenuCommand(TMenuId::MenuExtraLtgPara, nullptr); });
        ASSERT_TRUE(WaitForModal(u, LineParametersForm, "the line parameters"));
        TEdit* field = u.Ask([] { return LineParameters()->EditPegelOffen; });
        u.Click(*field);
        ASSERT_TRUE(u.WaitFor([field] { return HasFocus(*field); }, "the focus on the level"));
        // End before each BackSpace puts the caret behind the last digit wherever the click left
        // it. Five rounds empty a text of up to five characters, and further presses on an empty
        // field change nothing. A longer text would keep its front, and the wait below would fail.
        for (int i = 0; i < 5; ++i) {
            u.Key("End");
            u.Key("BackSpace");
        }
        ASSERT_TRUE(u.WaitFor([field] { return field->Text().empty(); }, "the level deleted"));
        u.Type(level);
        ASSERT_TRUE(u.WaitFor([field, level] { return field->Text() == level; }, "the typed level"));
    }
};

TEST_F(IfaceDialogs, LineParametersCloseWithCancelAndWithOk) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // Taken before any typing, so the checks after Cancel and after the refused OK compare
        // with what the new configuration really holds, not with a fixed number.
        const std::uint32_t before = PegelOffen(u);

        OpenAndType(u, "612");
        Shot(u, "line-parameters");
        u.Click(*u.Ask([] { return LineParameters()->ButtonAbb; }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(PegelOffen(u), before) << "Cancel stores nothing";

        // A new ISDN configuration holds no line parameters: OK refuses the empty words with
        // its message and keeps the dialog open; Defaults fills them.
        OpenAndType(u, "613");
        u.Click(*u.Ask([] { return LineParameters()->ButtonOK; }));
        AnswerBox(u, QMessageBox::Ok);
        // Both halves matter: the message has to be gone before the next click can reach the
        // dialog, and the dialog has to have survived the refusal.
        ASSERT_TRUE(u.WaitFor([] { return LineParameters() != nullptr && QtDialog() == nullptr; },
                              "the dialog open after the refusal"));
        EXPECT_EQ(PegelOffen(u), before);
        u.Click(*u.Ask([] { return LineParameters()->ButtonDefault; }));
        ASSERT_TRUE(
            u.WaitFor([] { return LineParameters()->EditPegelOffen->Text() == "500"; }, "the defaults"));
        TEdit* field = u.Ask([] { return LineParameters()->EditPegelOffen; });
        u.Click(*field);
        ASSERT_TRUE(u.WaitFor([field] { return HasFocus(*field); }, "the focus on the level again"));
        // One digit is changed so that the result differs from the default: "500" loses its last
        // digit, "50" gets a "3" and becomes "503". Finding 503 in the document later therefore
        // proves that the typed level was stored and not the default.
        u.Key("End");
        u.Key("BackSpace");
        ASSERT_TRUE(u.WaitFor([field] { return field->Text() == "50"; }, "the last digit deleted"));
        u.Type("3");
        ASSERT_TRUE(u.WaitFor([field] { return field->Text() == "503"; }, "the typed level"));
        u.Click(*u.Ask([] { return LineParameters()->ButtonOK; }));
        // OK runs the window's save, which asks for the file name of the new configuration.
        for (int box = 0; box < 3; ++box) {
            ASSERT_TRUE(u.WaitFor([] { return LineParameters() == nullptr || QtDialog() != nullptr; },
                                  "the dialog closed by OK or a message of the save"));
            if (!u.Ask([] { return QtDialog() != nullptr; })) break;
            Shot(u, "line-parameters-save-" + std::to_string(box));
            u.Key("Return");
            u.WaitFor([] { return QtDialog() == nullptr; }, "the message answered");
        }
        ASSERT_TRUE(u.WaitFor([] { return LineParameters() == nullptr; }, "the dialog closed by OK"));
        EXPECT_TRUE(
            u.WaitFor([this] { return form->Doc().CfgData.WegPSTN.PegelOffen == 503; }, "the stored level"));
        // No step typed this value, so 600 shows that the words filled in by Defaults were stored
        // along with the typed level.
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.WegPSTN.HTonBusyTime}; }), 600u);
    });
}

TEST_F(IfaceDialogs, DslModemAsksBeforeItClosesWithAChange) {
    StartProgram();
    // Declared outside the user's steps because the closure given to Later keeps a reference to it
    // and writes it when the modal run returns.
    std::atomic<bool> ended{false};
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // Created apart from ShowModal so that the steps hold the pointer before the modal run
        // starts. The test also deletes the dialog itself at the end.
        TFormDSLModem* dlg = u.Ask(
            [this] { return new TFormDSLModem(form.get(), form->Doc(), form->Ctx(), *form->GlobalFkt); });
        // The flag is set after ShowModal returns, so true means that the modal run is over, not
        // merely that the window has vanished.
        u.Later([dlg, &ended] {
            dlg->ShowModal();
            ended = true;
        });
        ASSERT_TRUE(WaitForModal(
            u, [dlg] { return Screen->ModalForm() == dlg ? dlg : nullptr; }, "the DSL modem dialog"));
        Shot(u, "dsl-modem");
        u.Click(*dlg->CBoxDslTyp);
        u.Key("Down");
        u.Key("Return");
        // Down moves the list one entry on. Waiting for Store makes sure the dialog has noticed
        // the change before OK is clicked, as the question depends on it.
        ASSERT_TRUE(u.WaitFor([dlg] { return dlg->ButtonStore->Enabled(); }, "Store enabled by the change"));
        u.Click(*dlg->ButtonOK);
        WaitForQtDialog(u, "the store question");
        AnswerBox(u, QMessageBox::Cancel);
        EXPECT_TRUE(u.WaitFor([dlg] { return Screen->ModalForm() == dlg; }, "the dialog still open"));
        EXPECT_FALSE(ended);
        u.Click(*dlg->ButtonOK);
        WaitForQtDialog(u, "the store question again");
        AnswerBox(u, QMessageBox::Yes);
        EXPECT_TRUE(u.WaitUntil([&] { return ended.load(); }, "the dialog closed"));
        // One step down from the first entry gives type 1, now found in the document because the
        // second question was answered with Yes.
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.DslModem.Typ}; }), 1u);
        // Comes after the wait for the flag: deleting the dialog earlier would pull the object
        // away from under its own ShowModal.
        u.Ask([dlg] {
            delete dlg;
            return true;
        });
    });
}

} // namespace xreal
