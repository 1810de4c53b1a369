// The one exit routine and the way the unattended run reaches it.
#include "AppFixture.h"

#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

namespace {

// These tests end the program by its exit button, its close box, its menu item and an unattended
// run, then check the exit flags, the emptied record and the log. The constructor has the program
// running before a test body starts; a test that needs another command line drops the form and
// starts again.
class ExitTest : public apptest::AppTest {
protected:
    ExitTest() {
        UseRegistryFolder();
        Start({}, true);
    }
    // The log files are closed before the file is read, so a test calls this last, once the exit
    // it checks has run.
    std::string Log() {
        form->CloseLogFiles();
        return tmp.Read("user/OrvellExtHlpDsk.log");
    }
};

TEST_F(ExitTest, ExitButtonLogsExitZero) {
    form->Ctx().TraceLevel = 1;
    form->BitBtnBeenden->UserClick();
    EXPECT_TRUE(form->Exited);
    EXPECT_EQ(form->ExitCode, 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_NE(Log().find("EXIT_0"), std::string::npos);
    EXPECT_NE(form->AdvSmoothPanelMain, nullptr);
}

TEST_F(ExitTest, CloseBoxRunsTheExitRoutineAndLogsExitSuccess) {
    form->Ctx().TraceLevel = 1;
    EXPECT_FALSE(form->UserClose()); // the window never closes by itself
    EXPECT_TRUE(form->Exited);
    // The two ways out leave different state: after the close box the panel and tree pointers are
    // null, while the button's exit leaves the panel in place.
    EXPECT_EQ(form->AdvSmoothPanelMain, nullptr);
    EXPECT_EQ(form->TreeView, nullptr);
    EXPECT_NE(Log().find("EXIT_SUCCESS"), std::string::npos);
}

TEST_F(ExitTest, MenuItemEndsTheProgram) {
    form->MenuItem(TMenuId::MenuDateiBeenden)->Click();
    EXPECT_TRUE(form->Exited);
}

TEST_F(ExitTest, CancelAtTheFirstQuestionChangesNothing) {
    // The modified mark is what brings up the question; the exits on an unmodified record expect
    // no box.
    form->Doc().CfgModified = 1;
    form->Doc().CfgData.Geraet.DevTyp = 3;
    dialogs.ExpectBox(form->Ctx().MsgAllg[0], rtl::IDCANCEL);
    form->BitBtnBeendenClick(form->BitBtnBeenden);
    EXPECT_FALSE(form->Exited);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, 3u);
    EXPECT_NE(form->AdvSmoothPanelMain, nullptr);
}

TEST_F(ExitTest, ExitClosesTheConfigurationAndTheLogs) {
    // Values other than zero go in first, so that the zeros read afterwards prove the exit cleared
    // them.
    form->Doc().CfgData.Geraet.DevTyp = 3;
    form->Doc().CfgKunde.UseSms = 1;
    form->Ctx().ServiceCenterMode = 1;
    form->Ctx().WriteDirect = 0;
    form->WriteLog("open");
    form->BitBtnBeendenClick(form->BitBtnBeenden);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.UseSms}, 0u);
    EXPECT_EQ(form->Ctx().ServiceCenterMode, 0);
}

TEST_F(ExitTest, ExitStopsThePlayerAndRemovesTheConvertedAnnouncements) {
    form->Ctx().TraceLevel = 1;
    const std::string folder = rtl::ToFsPath(form->Ctx().AnsagePath);
    rtl::ForceDirectories(folder);
    // The upper-case extension of the third file checks that the removal ignores case; the wav
    // file has to survive.
    for (const char* f : {"Hallo.wav", "Hallo.pcm", "Alt.PCM"})
        rtl::WriteFileAtomic(folder + f, std::string("x"));
    form->BitBtnBeenden->UserClick();
    EXPECT_TRUE(form->Exited);
    EXPECT_EQ(rtl::FindFiles(folder, "*.*"), (std::vector<std::string>{"Hallo.wav"}));
    EXPECT_NE(Log().find("MediaMode"), std::string::npos); // the player was asked to stop
}

TEST_F(ExitTest, UnattendedRunEndsThroughTheExitRoutine) {
    // A command line's helpdesk run (USB, waiting for a device) ends with its view.
    form.reset();
    Start("0;;;;;;;;;", true);
    form->Ctx().TraceLevel = 1;
    LeaveTheStartsHelpdesk();
    // Reaching step 5 does not end the program yet: the exit comes only while the loop is advanced
    // below.
    EXPECT_EQ(form->AutoHlpDskStep, 5u);
    EXPECT_FALSE(form->Exited);
    EXPECT_TRUE(loop.AdvanceUntil([&] { return form->Exited; }, 5000));
    const std::string log = Log();
    EXPECT_NE(log.find("Prg Beenden"), std::string::npos);
    EXPECT_NE(log.find("Fkt Close"), std::string::npos);
    EXPECT_NE(log.find("EXIT_SUCCESS"), std::string::npos);
}

} // namespace
