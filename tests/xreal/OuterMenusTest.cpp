// The main window's outer menus on the real X server: the about box and the language choice
// opened from the menu bar and closed with their own buttons, the announcement test's file
// dialog, and the player's play button on a machine without sound.
#include "Steps.h"

#include "app/QtAnsagePlayer.h"
#include "core/Globalfkt.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/customer/FrameKunde.h"
#include "ui/main/FormAbout.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormSystem.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace xreal {

namespace {
// Null when no dialog is open or a different one is, so it serves both to wait for the box and to
// reach it.
TCustomForm* AboutBox() {
    return dynamic_cast<TAboutBox*>(Screen->ModalForm());
}
// Returns the dialog's own type so that the steps can reach its buttons. It is null as soon as the
// dialog has closed, so a condition that is polled has to test it first.
TFormSystem* SettingsDialog() {
    return dynamic_cast<TFormSystem*>(Screen->ModalForm());
}
} // namespace

class OuterMenus_ : public Steps {};

// Closes the box in both ways a user has, by a click on its button and by Enter, and expects the
// main window back each time.
TEST_F(OuterMenus_, TheAboutBoxOpensFromTheHelpMenuAndItsOkButtonClosesIt) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        ChooseMenu(u, "&Help", "&About...");
        ASSERT_TRUE(WaitForModal(u, AboutBox, "the about box"));
        Shot(u, "about-box");
        EXPECT_EQ(u.Ask([] { return static_cast<TAboutBox*>(AboutBox())->Memo->Lines()[0]; }),
                  "Version 7.62");
        u.Click(*u.Ask([] { return static_cast<TAboutBox*>(AboutBox())->OKButton; }));
        ExpectBackAtTheMainWindow(u, nullptr);
        // Enter is the default button.
        ChooseMenu(u, "&Help", "&About...");
        ASSERT_TRUE(WaitForModal(u, AboutBox, "the about box again"));
        u.Key("Return");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

// Makes the same change twice, first discarded and then confirmed, and compares both the running
// program's value and the settings file after each.
TEST_F(OuterMenus_, TheProgramSettingsOpenFromTheFileMenuAndCloseWithTheirOwnButtons) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        const std::string settings = u.Ask([this] { return form->SettingsFileName(); });
        // Opens the file anew on each call, so it tells what is on disk and not what the program
        // holds. The default "-" keeps a missing key apart from a stored "0".
        auto stored = [&u, &settings] {
            return u.Ask([&settings] {
                return rtl::TIniFile(rtl::ToFsPath(settings)).ReadString("System", "KZVVisible", "-");
            });
        };
        const std::string before = stored();
        ChooseMenu(u, "&File", "Se&ttings...");
        ASSERT_TRUE(WaitForModal(
            u, [] { return SettingsDialog(); }, "the program settings"));
        Shot(u, "program-settings");
        u.Click(*u.Ask([] { return static_cast<TControl*>(SettingsDialog()->ChBoxKzv); }));
        // The click is only trusted once the box shows its tick; closing the dialog earlier could
        // discard nothing and prove nothing.
        ASSERT_TRUE(u.WaitFor([] { return SettingsDialog() && SettingsDialog()->ChBoxKzv->Checked(); },
                              "the central-server switch on"));
        // This button drops the change: the value in memory stays 0 and the file keeps what it
        // held before, even if that was no entry at all.
        u.Click(*u.Ask([] { return static_cast<TControl*>(SettingsDialog()->ButtonSystemAbb); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([this] { return form->Ctx().KZVVisible; }), 0);
        EXPECT_EQ(stored(), before);

        ChooseMenu(u, "&File", "Se&ttings...");
        ASSERT_TRUE(WaitForModal(
            u, [] { return SettingsDialog(); }, "the program settings again"));
        // The discarded tick must not have survived in the dialog. If the box opened ticked, this
        // click would clear it and the wait below would fail.
        u.Click(*u.Ask([] { return static_cast<TControl*>(SettingsDialog()->ChBoxKzv); }));
        ASSERT_TRUE(u.WaitFor([] { return SettingsDialog() && SettingsDialog()->ChBoxKzv->Checked(); },
                              "the central-server switch on"));
        u.Click(*u.Ask([] { return static_cast<TControl*>(SettingsDialog()->ButtonSystemOK); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([this] { return form->Ctx().KZVVisible; }), 1);
        // Confirming writes the file at once, without the program having to end.
        EXPECT_EQ(stored(), "1");
        EXPECT_EQ(u.Ask([this] { return form->HelpContext; }), 1);
    });
}

TEST_F(OuterMenus_, TheLanguageChoiceOpensFromTheExtrasMenuAndCancelLeavesTheLanguage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // Prepares the menu item and the folder, and in the same step takes the language file's
        // bytes for the comparison at the end.
        const std::string before = u.Ask([this] {
            // The settings switch that shows the item.
            form->Ctx().Sprachumschaltung = 1;
            form->MenuItem(TMenuId::MenuExtraSprache)->SetVisible(true);
            // The choice starts with the language folder in place, although no language file is
            // put into it here.
            rtl::ForceDirectories(form->Ctx().UserPath + "Sprachen");
            std::string bytes;
            rtl::ReadFileBytes(form->LanguageFileName(), bytes);
            return bytes;
        });
        ChooseMenu(u, "E&xtras", "&Language...");
        ASSERT_NE(WaitForQtDialog(u, "the language choice", "QFileDialog"), 0u);
        Shot(u, "language-choice");
        ClickDialogButton(u, "Cancel");
        ExpectBackAtTheMainWindow(u, nullptr);
        // Compared byte for byte, so even a rewrite with other formatting would count as a change.
        EXPECT_EQ(u.Ask([this] {
            std::string bytes;
            rtl::ReadFileBytes(form->LanguageFileName(), bytes);
            return bytes;
        }),
                  before);
    });
}

// Follows the order of the questions: first whether the configuration may be closed, then whether
// its changes are saved, and only then the file choice.
TEST_F(OuterMenus_, TheLanguageChoiceTellsItClosesTheConfigurationAndAsksAboutItsChanges) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        u.Ask([this] {
            form->Ctx().Sprachumschaltung = 1;
            form->MenuItem(TMenuId::MenuExtraSprache)->SetVisible(true);
            return rtl::ForceDirectories(form->Ctx().UserPath + "Sprachen");
        });
        NewConfiguration(u);
        ChooseNode(u, "Customer");
        ASSERT_TRUE(u.WaitFor([this] { return dynamic_cast<TFrame_Kunde*>(form->OpenPage()) != nullptr; },
                              "the customer page"));
        auto* customer = u.Ask([this] { return dynamic_cast<TFrame_Kunde*>(form->OpenPage()); });
        // The new name is the unsaved change that has to bring up the save question later on.
        Retype(u, *customer->EditKndName, "Harbour Works 7");
        // Gives "" when the dialog on top is not a message box, so a wrong dialog shows up as a
        // failed comparison and not as a crash.
        const auto boxText = [&u] {
            return u.Ask([] {
                auto* box = qobject_cast<QMessageBox*>(QtDialog());
                return box ? box->text().toStdString() : std::string();
            });
        };

        ChooseMenu(u, "E&xtras", "&Language...");
        ASSERT_NE(WaitForQtDialog(u, "the language question", "QMessageBox"), 0u);
        // Yes and No answer a question: the box asks whether to close the configuration.
        const std::string asked = boxText();
        // The expected wording comes from the program's own message table, so a reworded message
        // does not break the scenario.
        EXPECT_EQ(asked, u.Ask([this] { return form->MsgAllgText("MsgSprachUmschNotPossible"); }));
        // This check is fatal because back() below must not be called on an empty string.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), '?') << asked;
        Shot(u, "language-question");
        AnswerBox(u, QMessageBox::Yes);
        // The typed name is not dropped without a word.
        ASSERT_NE(WaitForQtDialog(u, "the save question", "QMessageBox"), 0u);
        EXPECT_EQ(boxText(), u.Ask([this] { return form->MsgAllgText("MsgMainFileSpeichern"); }));
        // No goes on without saving; the language choice opens next.
        AnswerBox(u, QMessageBox::No);
        ASSERT_NE(WaitForQtDialog(u, "the language choice", "QFileDialog"), 0u);
        ClickDialogButton(u, "Cancel");
        ExpectBackAtTheMainWindow(u, nullptr);
        // The configuration is closed before the file choice opens, so cancelling that choice does
        // not bring it back.
        EXPECT_FALSE(u.Ask([this] { return form->TreeView->Visible(); })) << "the configuration was closed";
    });
}

TEST_F(OuterMenus_, TheGermanFileOfTheLanguageFolderSwitchesMenusAndCaptionsAtOnce) {
    // The user folder is a fresh one.
    OfferTheGermanLanguage();
    // The language has to be on offer before the program starts, hence the order of these two
    // calls.
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        ASSERT_TRUE(SwitchToGerman(u));
        Shot(u, "language-german");
        // German is language number 0.
        EXPECT_EQ(u.Ask([this] { return form->Ctx().Language; }), 0u);
        // A result of 0 means that the title begins with this text; whatever follows it in the
        // title does not matter.
        EXPECT_EQ(u.Ask([this] { return form->Caption().rfind("Orvell Konfiguration JQ III", 0); }), 0u);
        EXPECT_EQ(u.Ask([this] { return form->MenuItem(TMenuId::MenuExtraSprache)->Caption(); }), "&Sprache...");
        // The new-customer dialog, from the German menu with the mouse, in German with its umlauts.
        ChooseMenu(u, "&Datei", "&Neu");
        // The wait accepts whatever dialog opens; the cast below then checks that it is the
        // new-customer one.
        ASSERT_TRUE(WaitForModal(
            u, [] { return Screen->ModalForm(); }, "the new-customer dialog"));
        auto* dialog = dynamic_cast<TFormKundeNeu*>(u.Ask([] { return Screen->ModalForm(); }));
        ASSERT_NE(dialog, nullptr);
        Shot(u, "new-customer-german");
        EXPECT_EQ(u.Ask([dialog] { return dialog->Caption(); }), "Neuer Kunde");
        // The two escaped bytes are the UTF-8 form of the umlaut. The escape ends there because
        // the next letter, t, is not a hexadecimal digit.
        EXPECT_EQ(u.Ask([dialog] { return dialog->LabelTyp->Caption(); }), "Ger\xC3\xA4tetyp");
    });
}

// Runs without a configuration: the menu entry has to open its file choice on the bare main
// window, and Cancel has to lead back there.
TEST_F(OuterMenus_, TheAnnouncementTestOpensItsFileDialogFromTheEditMenu) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        ChooseMenu(u, "&Edit", "WAV --> PCM ISDN");
        ASSERT_NE(WaitForQtDialog(u, "the sound file choice", "QFileDialog"), 0u);
        Shot(u, "wav-test-choice");
        ClickDialogButton(u, "Cancel");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

TEST_F(OuterMenus_, PlayingWithoutAnAudioDeviceTellsSoAndTheWindowGoesOn) {
    // With a sound device the message expected below would not come, so the scenario is skipped
    // there and not failed.
    if (vclqt::QtSoundPlayer::HasAudioOutput(ORVELL_QTSOUND_MODULE))
        GTEST_SKIP() << "this machine has an audio device";
    // The player lives in this function while the program keeps a pointer to it, so it must stay
    // registered no longer than the scenario runs.
    QtAnsagePlayer player(ORVELL_QTSOUND_MODULE);
    ansage::SetPlayer(&player);
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            rtl::ForceDirectories(form->Ctx().AnsagePath);
            // The four bytes are not a playable recording, which does not matter: the message
            // checked below is about the device. The player is then shown by the bare name,
            // without folder or extension.
            rtl::WriteFileAtomic(form->Ctx().AnsagePath + "Probe.wav", std::string("RIFF"));
            form->GlobalFkt->ShowAnsagePlayer("Probe");
            return true;
        });
        ASSERT_TRUE(u.WaitFor([this] { return form->ButtonPlay->Visible() && Shows(*form); }, "the player"));
        u.Click(*u.Ask([this] { return form->ButtonPlay; }));
        ASSERT_NE(WaitForQtDialog(u, "the no-player box", "QMessageBox"), 0u);
        // Only the reason in brackets is looked for, so the rest of the message may change.
        EXPECT_NE(u.Ask([] {
                       return qobject_cast<QMessageBox*>(QtDialog())->text().toStdString();
                   }).find("(no audio device)"),
                  std::string::npos);
        Shot(u, "no-audio-device");
        AnswerBox(u, QMessageBox::Ok);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
    // Takes the pointer back before the player is destroyed. A failed ASSERT above only leaves the
    // lambda, so this line is still reached.
    ansage::SetPlayer(nullptr);
}

} // namespace xreal
