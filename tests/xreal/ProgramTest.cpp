// The first minutes of a new user: the main window, the new-customer dialog closed every way,
// the save question's answers and the exit, on a real X server.
#include "Steps.h"

#include "rtl/Timer.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace xreal {

namespace {
/// The new-customer dialog while it runs, or nullptr.
TFormKundeNeu* NewDialog() {
    return dynamic_cast<TFormKundeNeu*>(Screen->ModalForm());
}
bool NothingModal() {
    return Screen->ModalForm() == nullptr && QApplication::activeModalWidget() == nullptr;
}
} // namespace

class Program : public Steps {
protected:
    /// Opens the new-customer dialog with the New button; it shows, stays above the main
    /// window and has the keys at once.
    void OpenNewDialog(User& u) {
        u.Click(*form->AdvSmoothButtonNeu);
        WaitForNewDialog(u);
    }
    void WaitForNewDialog(User& u) {
        ASSERT_TRUE(WaitForModal(u, NewDialogForm, "the new-customer dialog"));
        const XWindow dialog = u.WindowOf(*u.Ask(NewDialog));
        const XWindow main = u.WindowOf(*form);
        EXPECT_TRUE(u.TransientFor(dialog, main)) << "the dialog belongs to the main window";
        EXPECT_TRUE(u.IsAbove(dialog, main));
        EXPECT_FALSE(u.Ask([this] { return Usable(*form); })) << "the main window waits for the dialog";
    }
    static TCustomForm* NewDialogForm() { return NewDialog(); }
    void ExpectBack(User& u, int line = __builtin_LINE()) {
        ExpectBackAtTheMainWindow(u, form->AdvSmoothButtonNeu, line);
    }
    bool ConfigurationOpen(User& u) {
        return u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
    }
};

TEST_F(Program, TheMainWindowComesUpWithTheKeys) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        Shot(u, "main-window");
    });
}

TEST_F(Program, NewThenCancelClosesTheDialogAndLeavesNoConfiguration) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        OpenNewDialog(u);
        Shot(u, "new-dialog");
        u.Click(*u.Ask([] { return NewDialog()->ButtonKndAbb; }));
        ExpectBack(u);
        EXPECT_FALSE(ConfigurationOpen(u));
    });
}

TEST_F(Program, NewThenOkCreatesTheConfigurationAndClosesTheDialog) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        OpenNewDialog(u);
        u.Click(*u.Ask([] { return NewDialog()->ButtonKndOK; }));
        ExpectBack(u);
        EXPECT_TRUE(ConfigurationOpen(u));
    });
}

TEST_F(Program, TheNewDialogGoesWithEnterEscapeAndItsCloseBox) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        OpenNewDialog(u);
        u.Key("Escape");
        ExpectBack(u);
        EXPECT_FALSE(ConfigurationOpen(u));

        OpenNewDialog(u);
        u.CloseBox(*u.Ask(NewDialog));
        ExpectBack(u);
        EXPECT_FALSE(ConfigurationOpen(u));

        OpenNewDialog(u);
        u.Key("Return");
        ExpectBack(u);
        EXPECT_TRUE(ConfigurationOpen(u));
    });
}

TEST_F(Program, ClickingTheMainWindowLeavesTheDialogOnTopWithTheKeys) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        OpenNewDialog(u);
        const XWindow dialog = u.WindowOf(*u.Ask(NewDialog));
        const XWindow main = u.WindowOf(*form);
        // A click on the main window's empty area, well away from the dialog.
        const auto [x, y] = u.Ask([this] {
            QWidget* w = vclqt::WidgetOf(*form);
            return std::pair<int, int>(w->width() - 40, w->height() - 20);
        });
        u.WatchFocus({main, dialog});
        u.ClickOn([this] { return vclqt::WidgetOf(*form); }, x, y);
        // Focus and activation name the dialog before the click as after it, so only the
        // window manager's own answer shows it is done with the click. It may have handed the
        // focus to the blocked main window meanwhile: then the focus event that brings it back
        // shows the program has undone that.
        EXPECT_TRUE(u.SettleWindowManager());
        EXPECT_TRUE(u.FocusSettlesOn(dialog));
        EXPECT_TRUE(u.IsAbove(dialog, main));
        EXPECT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == dialog; }, "the keys still on the dialog"));
        EXPECT_TRUE(WaitUntilTheProgramSeesActive(
            u,
            [] {
                TFormKundeNeu* d = NewDialog();
                return d ? vclqt::WidgetOf(*d) : nullptr;
            },
            "the program sees the dialog active again"));
        u.Key("Escape");
        EXPECT_TRUE(u.WaitFor(NothingModal, "the dialog gone through its own key"));
    });
}

TEST_F(Program, TheSaveQuestionTakesEachOfItsThreeAnswers) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        OpenNewDialog(u);
        u.Key("Return");
        ExpectBack(u);
        ASSERT_TRUE(ConfigurationOpen(u));
        // A new configuration is modified: New asks first. Cancel keeps it and opens nothing.
        ASSERT_TRUE(u.Ask([this] { return form->Doc().CfgModified != 0; }))
            << "a new configuration counts as changed";
        u.Click(*form->AdvSmoothButtonNeu);
        AnswerBox(u, QMessageBox::Cancel);
        ExpectBack(u);
        EXPECT_TRUE(ConfigurationOpen(u));

        // No: the changes go and the new-customer dialog opens.
        u.Click(*form->AdvSmoothButtonNeu);
        AnswerBox(u, QMessageBox::No);
        WaitForNewDialog(u);
        u.Key("Escape");
        ExpectBack(u);

        // Yes: the file dialog proposes a name; Enter saves, then the new dialog opens.
        u.Click(*form->AdvSmoothButtonNeu);
        AnswerBox(u, QMessageBox::Yes);
        ASSERT_NE(WaitForQtDialog(u, "the file dialog", "QFileDialog"), 0u);
        ClickDialogButton(u, "Save");
        WaitForNewDialog(u);
        EXPECT_TRUE(u.Ask([this] { return form->Doc().CfgModified == 0; })) << "the configuration was saved";
        u.Key("Escape");
        ExpectBack(u);
    });
}

TEST_F(Program, TheExitButtonEndsTheProgram) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        const XWindow main = u.WindowOf(*form);
        u.Click(*form->BitBtnBeenden);
        EXPECT_TRUE(u.WaitFor([] { return Application->Terminated(); }, "the program's end"));
        EXPECT_TRUE(u.Ask([this] { return form->Exited; }));
        // The entry deletes the main window when the loop has ended.
        u.Ask([this] {
            Application->MainForm = nullptr;
            form.reset();
            return true;
        });
        EXPECT_TRUE(u.WaitUntil([&] { return !u.Viewable(main); }, "the main window gone"));
    });
}

} // namespace xreal
