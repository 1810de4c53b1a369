// The dial program from the main window: its settings dialog, opened from the Extras menu and
// driven through its controls; its start, told whether to show its window, and its close by
// process id where the desktop lists no windows (the real desktop's are in the real-window
// suite).
#include "AppFixture.h"

#include "rtl/EventLoop.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"
#include "ui/main/DialProgram.h"
#include "ui/main/FormParaRudo.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

namespace {

class DialProgramTest : public apptest::AppTest {
protected:
    DialProgramTest() {
        UseRegistryFolder();
        Start({}, true);
    }
    ~DialProgramTest() override { Application->OnModalBegin = nullptr; }

    /// Opens the settings dialog from the menu; `user` acts on it inside its modal run, and
    /// must end it with one of its buttons.
    void WithDialog(const std::function<void(TFormParaRudo&)>& user) {
        bool shown = false;
        Application->OnModalBegin = [&](TCustomForm& form) {
            auto* d = dynamic_cast<TFormParaRudo*>(&form);
            ASSERT_NE(d, nullptr);
            shown = true;
            rtl::EventLoop::Get().Post([d, &user] { user(*d); });
        };
        form->MenuItem(TMenuId::MenuExtraRudo)->Click();
        Application->OnModalBegin = nullptr;
        EXPECT_TRUE(shown);
    }
    rtl::TIniFile Settings() const { return rtl::TIniFile(form->SettingsFileName()); }
    std::string SettingsBytes() const {
        std::string b;
        rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), b);
        return b;
    }
};

TEST_F(DialProgramTest, TheSettingsDialogOpensEmptyAndTickedAndOkWritesAllFourKeys) {
    Settings().EraseSection("Rudo");
    Settings().WriteString("Modem", "ModemPath", "Modem\\fast56k.ini");
    WithDialog([](TFormParaRudo& d) {
        EXPECT_EQ(d.Caption(), "Dial program");
        EXPECT_EQ(d.LabelHost->Caption(), "Host of the dial program");
        EXPECT_EQ(d.EditRudoHost->Text(), "");
        EXPECT_EQ(d.EditAmt->Text(), "");
        EXPECT_EQ(d.EditMsn->Text(), "");
        EXPECT_TRUE(d.ChBoxAuto->Checked());
        EXPECT_EQ(d.LModemTyp->Caption(), "fast56k");
        EXPECT_TRUE(d.ButtonOK->Default);
        d.EditRudoHost->UserType("dial.local");
        // The prefix takes dial digits and commas, six at most; the MSN digits only.
        d.EditAmt->UserType("0a*#,9x12");
        d.EditMsn->UserType("12-34 5");
        d.ChBoxAuto->UserClick();
        d.ButtonOK->UserClick();
    });
    EXPECT_EQ(form->FormDatTransfer, nullptr);
    rtl::TIniFile ini = Settings();
    EXPECT_EQ(ini.ReadString("Rudo", "RudoHost", "-"), "dial.local");
    EXPECT_EQ(ini.ReadString("Rudo", "Amt", "-"), "0*#,91");
    EXPECT_EQ(ini.ReadString("Rudo", "MSN", "-"), "12345");
    EXPECT_EQ(ini.ReadString("Rudo", "AutoStart", "-"), "0");

    // OK with nothing changed writes the keys again; the stored 0 opens unticked.
    ini.EraseSection("Rudo");
    ini.WriteString("Rudo", "AutoStart", "0");
    WithDialog([](TFormParaRudo& d) {
        EXPECT_FALSE(d.ChBoxAuto->Checked());
        d.ButtonOK->UserClick();
    });
    EXPECT_EQ(ini.ReadSection("Rudo"), (std::vector<std::string>{"AutoStart", "RudoHost", "Amt", "MSN"}));
}

TEST_F(DialProgramTest, CancelLeavesTheSettingsFileByteForByte) {
    for (const char* stored : {"7", "x", ""}) {
        SCOPED_TRACE(stored);
        Settings().WriteString("Rudo", "AutoStart", stored);
        const std::string before = SettingsBytes();
        WithDialog([](TFormParaRudo& d) {
            // Any number but 0, and a text that is no number, count as ticked.
            EXPECT_TRUE(d.ChBoxAuto->Checked());
            d.EditRudoHost->UserType("other");
            d.ChBoxAuto->UserClick();
            d.ButtonAbb->UserClick();
        });
        EXPECT_EQ(SettingsBytes(), before);
    }
}

TEST_F(DialProgramTest, AFailedWriteIsToldAndKeepsTheDialogWithWhatWasEntered) {
    Settings().WriteString("Rudo", "RudoHost", "old.host");
    const std::string path = rtl::ToFsPath(form->SettingsFileName());
    const std::string before = SettingsBytes();
    dialogs.ExpectBox("The settings could not be saved");
    WithDialog([&](TFormParaRudo& d) {
        // The settings file cannot be replaced while a folder stands in its place.
        std::filesystem::rename(path, path + ".away");
        std::filesystem::create_directories(path + "/x");
        d.EditRudoHost->SetText("new.host");
        d.ButtonOK->UserClick();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.EditRudoHost->Text(), "new.host");
        std::filesystem::remove_all(path);
        std::filesystem::rename(path + ".away", path);
        d.ButtonAbb->UserClick();
    });
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(SettingsBytes(), before);
}

TEST(ParaRudoModemName, IsTheFileNameUpToItsFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"Modem\\fast56k.ini", "fast56k"},
        {"fast56k.ini", "fast56k"},
        {"fast56k", ""},
        {"", ""},
        {"C:\\a\\b\\slow.v2.ini", "slow"},
        {"/home/u/.local/Modem/gsm.ini", "gsm"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(TFormParaRudo::ModemName(path), shown) << path;
}

// ---- Start and close --------------------------------------------------------------------

TEST(DialProgramTitle, IsTheStartOfTheFirstNineteenCharacters) {
    const std::pair<const char*, bool> cases[] = {
        {"QEV RUDO", true},       {"QEV RUDO V3.26 ISDN line 1", true}, {"QEV RUD", false},
        {"qev rudo", false},      {" QEV RUDO", false},                  {"", false},
        {"0123456789QEV RUDO", false},
    };
    for (const auto& [title, is] : cases)
        EXPECT_EQ(dialprogram::IsTitle(title), is) << title;
}

TEST(DialProgramArgs, AreTheMsnThePFlagAndTheFurtherWords) {
    using V = std::vector<std::string>;
    EXPECT_EQ(dialprogram::Args("123", "x"), (V{"/n=123", "/p", "x"}));
    EXPECT_EQ(dialprogram::Args("", ""), (V{"/p"}));
    EXPECT_EQ(dialprogram::Args("", "  a  \"b c\" ;rm"), (V{"/p", "a", "b c", ";rm"}));
}

class DialProgramRunTest : public DialProgramTest {
protected:
    DialProgramRunTest() {
        // A stand-in dial program that notes its arguments and folder, then waits to be closed.
        const std::string exe = UserFile("Rudo/WinRudo.exe");
        rtl::ForceDirectories(UserFile("Rudo"));
        rtl::WriteFileAtomic(exe,
                             "#!/bin/sh\necho \"$PWD|$*|$ORVELL_DIAL_WINDOW\" > started.txt\nexec sleep 60\n");
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
        Settings().WriteString("Rudo", "MSN", "4711");
        Settings().WriteString("Rudo", "Para", "x");
        form->Ctx().TraceLevel = 9;
    }
    ~DialProgramRunTest() override {
        if (form->DialProgramPid > 0) rtl::CloseProgram(form->DialProgramPid);
    }
    bool WaitForStart() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ReadUserFile("started.txt").empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !ReadUserFile("started.txt").empty();
    }
};

TEST_F(DialProgramRunTest, StartsOnceStaysForTheNextCallAndTheMenuCommandClosesIt) {
    form->StartStopDialProgram();
    const int pid = form->DialProgramPid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(form->DialProgramStarted, 1);
    ASSERT_TRUE(WaitForStart());
    std::string folder = rtl::ToFsPath(form->Ctx().UserPath);
    folder.pop_back();
    EXPECT_EQ(ReadUserFile("started.txt"), folder + "|/n=4711 /p x|hidden\n");

    // A second call, as the next dial-up connection makes it, leaves it running.
    form->StartStopDialProgram();
    EXPECT_EQ(form->DialProgramPid, pid);
    EXPECT_TRUE(rtl::IsProcessRunning(pid));

    WithDialog([](TFormParaRudo& d) { d.ButtonAbb->UserClick(); });
    EXPECT_FALSE(rtl::IsProcessRunning(pid));
    EXPECT_EQ(form->DialProgramStarted, 0);
    EXPECT_EQ(form->DialProgramPid, 0);
    const std::string log = ReadUserFile("OrvellExtHlpDsk.log");
    EXPECT_NE(log.find("Rudo Parameter einstellen: Starten"), std::string::npos);
    EXPECT_NE(log.find("WM_CLOSE an Rudo senden"), std::string::npos);
}

TEST_F(DialProgramTest, VisiSaysWhetherTheWindowShowsAndTheLogSaysTheDesktopListsNoWindows) {
    form->Ctx().TraceLevel = 9;
    std::vector<bool> shown;
    form->DialProgramStarter = [&shown](const std::string&, const std::vector<std::string>&, const std::string&,
                                        bool show) {
        shown.push_back(show);
        return -1;
    };
    for (const char* visi : {"1", "0", "x", "7"}) {
        Settings().WriteString("Rudo", "Visi", visi);
        form->DialProgramStarted = 0;
        form->StartStopDialProgram();
    }
    Settings().DeleteKey("Rudo", "Visi");
    form->DialProgramStarted = 0;
    form->StartStopDialProgram();
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_NE(ReadUserFile("OrvellExtHlpDsk.log").find("Rudo Fenstersuche nicht möglich: "), std::string::npos);
}

TEST_F(DialProgramRunTest, ClosingCallersNeverStartOneAndAFailedStartIsStillMarked) {
    // Nothing started: the menu command starts nothing.
    WithDialog([](TFormParaRudo& d) { d.ButtonAbb->UserClick(); });
    EXPECT_EQ(form->DialProgramPid, 0);

    // One that ended by itself is not started again by the closing caller.
    form->StartStopDialProgram();
    const int pid = form->DialProgramPid;
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(rtl::CloseProgram(pid));
    rtl::DeleteFile(UserFile("started.txt"));
    form->CloseDialProgram();
    EXPECT_EQ(form->DialProgramStarted, 0);
    EXPECT_EQ(form->DialProgramPid, 0);
    EXPECT_TRUE(ReadUserFile("started.txt").empty());

    // A dial program that is not there is marked as tried all the same.
    rtl::DeleteFile(UserFile("Rudo/WinRudo.exe"));
    form->StartStopDialProgram();
    EXPECT_EQ(form->DialProgramStarted, 1);
    EXPECT_EQ(form->DialProgramPid, 0);
}

} // namespace
