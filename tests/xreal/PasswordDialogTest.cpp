// The new-password dialog of the passwords page: opened by typing into an empty row, closed
// with OK, Enter and Escape, and after its own message box.
#include "Steps.h"

#include "ui/crypto/FormPwdTest.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>

namespace xreal {

namespace {
TFormPwd_Test* PasswordDialog() {
    return dynamic_cast<TFormPwd_Test*>(Screen->ModalForm());
}
TCustomForm* PasswordDialogForm() {
    return PasswordDialog();
}
} // namespace

class PasswordDialog_ : public Steps {
protected:
    TFrame_Passwort* Page() const {
        return dynamic_cast<TFrame_Passwort*>(form->PageFrame[static_cast<int>(TPageSlot::Passwort)]);
    }
    /// The passwords page of a new configuration.
    void OpenPasswordsPage(User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ChooseNode(u, "Passwords");
        ASSERT_TRUE(u.WaitFor([this] { return Page() != nullptr && Page()->ButtonPwd->Visible(); },
                              "the passwords page"));
    }
    /// A new row with "Add password"; returns its field, which has the focus.
    TEdit* AddRow(User& u) {
        const int before = u.Ask([this] { return Page()->LastRow; });
        u.Click(*Page()->ButtonPwd);
        u.WaitFor([this, before] { return Page()->LastRow == before + 1; }, "a new row");
        TEdit* field = u.Ask([this] { return Page()->EditPassw[Page()->LastRow]; });
        u.Click(*field);
        u.WaitFor([field] { return HasFocus(*field); }, "the focus on the new row");
        return field;
    }
    /// The dialog opened from the new row by its first key, then two entries that differ and
    /// Enter: its message box comes. Returns the dialog's window (0 when it did not come).
    XWindow EntriesThatDiffer(User& u) {
        u.Type("a");
        if (!WaitForModal(u, PasswordDialogForm, "the password dialog")) return 0;
        const XWindow dialog = u.WindowOf(*u.Ask(PasswordDialogForm));
        u.Type("bc");
        u.Key("Tab");
        u.Type("xy");
        u.Key("Return");
        return dialog;
    }
};

TEST_F(PasswordDialog_, TypingIntoANewRowOpensTheDialogWhichOkAndEnterClose) {
    StartProgram();
    RunUser([&](User& u) {
        OpenPasswordsPage(u);
        Shot(u, "passwords-page");

        // The first key starts the dialog, which goes on with it; OK takes the password.
        TEdit* field = AddRow(u);
        u.Type("a");
        ASSERT_TRUE(WaitForModal(u, PasswordDialogForm, "the password dialog"));
        u.Type("bcd");
        u.Key("Tab");
        u.Type("abcd");
        Shot(u, "password-dialog");
        u.Click(*u.Ask([] { return PasswordDialog()->ButtonOk; }));
        ExpectBackAtTheMainWindow(u, field);
        EXPECT_EQ(u.Ask([field] { return field->Text(); }), "abcd");

        // Enter is OK too.
        field = AddRow(u);
        u.Type("x");
        ASSERT_TRUE(WaitForModal(u, PasswordDialogForm, "the second password dialog"));
        u.Type("yz");
        u.Key("Tab");
        u.Type("xyz");
        u.Key("Return");
        ExpectBackAtTheMainWindow(u, field);
        EXPECT_EQ(u.Ask([field] { return field->Text(); }), "xyz");
    });
}

TEST_F(PasswordDialog_, KeysTypedWhileTheDialogOpensReachItInOrder) {
    StartProgram();
    RunUser([&](User& u) {
        OpenPasswordsPage(u);
        // Typed at once: the first key opens the dialog, the others come while it opens.
        TEdit* field = AddRow(u);
        u.Type("4321");
        ASSERT_TRUE(WaitForModal(u, PasswordDialogForm, "the password dialog"));
        EXPECT_TRUE(u.WaitFor([] { return PasswordDialog()->EditPwd->Text() == "4321"; }, "all four keys"))
            << "arrived: " << u.Ask([] { return PasswordDialog()->EditPwd->Text(); });
        // Keys typed right after the dialog came still follow the held ones.
        u.Key("Tab");
        u.Type("4321");
        u.Key("Return");
        ExpectBackAtTheMainWindow(u, field);
        EXPECT_EQ(u.Ask([field] { return field->Text(); }), "4321");
    });
}

// A click beside the box, on the main window the box and the dialog block, leaves the keys and
// the top on the box: the window manager may hand the focus to the clicked window, and the
// program takes it back for the box, not for the dialog the box blocks as well (where the keys
// would be lost).
TEST_F(PasswordDialog_, AClickBesideItsMessageBoxLeavesTheKeysOnTheBox) {
    StartProgram();
    RunUser([&](User& u) {
        OpenPasswordsPage(u);
        AddRow(u);
        const XWindow dialog = EntriesThatDiffer(u);
        ASSERT_NE(dialog, 0u);
        const XWindow box = WaitForQtDialog(u, "the message box", "QMessageBox");
        ASSERT_NE(box, 0u);
        const XWindow main = u.WindowOf(*form);
        const auto [x, y] = u.Ask([this] {
            QWidget* w = vclqt::WidgetOf(*form);
            return std::pair<int, int>(w->width() - 40, w->height() - 20);
        });
        u.WatchFocus({main, dialog, box});
        u.ClickOn([this] { return vclqt::WidgetOf(*form); }, x, y);
        EXPECT_TRUE(u.SettleWindowManager());
        EXPECT_TRUE(u.FocusSettlesOn(box));
        EXPECT_TRUE(u.IsAbove(box, dialog));
        EXPECT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == box; }, "the keys still on the box"));
        EXPECT_TRUE(WaitUntilTheProgramSeesActive(
            u, [] { return static_cast<QWidget*>(QtDialog()); }, "the program sees the box active"));
        // The keys reach the box: Enter answers it.
        u.Key("Return");
        EXPECT_TRUE(u.WaitFor([] { return QtDialog() == nullptr; }, "the box gone"));
        EXPECT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == dialog; }, "the keys back on the dialog"));
        EXPECT_TRUE(WaitUntilTheProgramSeesActive(
            u, [] { return PasswordDialog() ? vclqt::WidgetOf(*PasswordDialog()) : nullptr; },
            "the program sees the dialog active again"));
        u.Key("Escape");
        EXPECT_TRUE(u.WaitFor([] { return PasswordDialog() == nullptr; }, "the dialog gone"));
    });
}

TEST_F(PasswordDialog_, AfterItsMessageBoxTheDialogKeepsTheKeysAndEscapeCancelsIt) {
    StartProgram();
    RunUser([&](User& u) {
        OpenPasswordsPage(u);
        TEdit* field = AddRow(u);
        const XWindow dialog = EntriesThatDiffer(u);
        ASSERT_NE(dialog, 0u);
        // The entries differ: the dialog says so and stays.
        AnswerBox(u, QMessageBox::Ok);
        EXPECT_TRUE(u.WaitFor([] { return QtDialog() == nullptr; }, "the box gone"));
        EXPECT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == dialog; }, "the keys back on the dialog"));
        EXPECT_TRUE(u.Ask([] { return PasswordDialog() != nullptr && Shows(*PasswordDialog()); }));
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, field);
        EXPECT_EQ(u.Ask([field] { return field->Text(); }), "");
    });
}

TEST_F(PasswordDialog_, TheRightButtonsMenuPastesThroughTheDialogNeverIntoTheRow) {
    StartProgram();
    RunUser([&](User& u) {
        OpenPasswordsPage(u);
        TEdit* field = AddRow(u);
        const int row = u.Ask([this] { return Page()->LastRow; });
        u.Ask([] {
            QApplication::clipboard()->setText("pasted");
            return true;
        });
        u.ClickOn([field] { return vclqt::WidgetOf(*field); }, -1, -1, 3);
        EXPECT_TRUE(u.WaitFor([this, row] { return Page()->LastMouseButton(row) == 1; }, "the right button"));
        ASSERT_TRUE(
            u.WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                      "the field's menu"));
        u.Key("p"); // Paste
        ASSERT_TRUE(WaitForModal(u, PasswordDialogForm, "the password dialog"));
        EXPECT_EQ(u.Ask([field] { return field->Text(); }), "") << "the row keeps its text meanwhile";
        EXPECT_EQ(u.Ask([] { return PasswordDialog()->EditPwd->Text(); }), "pasted");
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, field);
        EXPECT_EQ(u.Ask([field] { return field->Text(); }), "");
        // The left button is noted as well.
        u.Click(*field);
        EXPECT_TRUE(u.WaitFor([this, row] { return Page()->LastMouseButton(row) == 0; }, "the left button"));
    });
}

} // namespace xreal
