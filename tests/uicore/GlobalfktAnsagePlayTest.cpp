// The announcement player as the pages drive it, through a player that records its calls.
#include "core/AnsagePlayer.h"
#include "core/Globalfkt.h"
#include "rtl/Files.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uicore_tests {
namespace {

// Stands in for a real player and appends to calls in the order the calls arrive. Setting or
// reading the file name leaves no entry there, so a test can tell "a recording was chosen" from
// "the device was touched".
class RecordingPlayer : public ansage::AnsagePlayer {
public:
    void SetFileName(const std::string& file) override { file_ = file; }
    std::string FileName() const override { return file_; }
    ansage::PlayerMode Mode() const override { return mode; }
    bool Open(std::string&) override {
        calls.push_back("open");
        return true;
    }
    void Play() override { calls.push_back("play"); }
    void Stop() override { calls.push_back("stop"); }
    void Close() override { calls.push_back("close"); }

    // Set by the test and left unchanged by Stop and Close, so the code under test sees the same
    // mode throughout one call.
    ansage::PlayerMode mode = ansage::PlayerMode::NotReady;
    std::vector<std::string> calls;

private:
    std::string file_;
};

class GlobalfktAnsagePlay : public UiCoreTest {
protected:
    GlobalfktAnsagePlay() {
        // The member player is already built when this body runs, and the destructor body clears
        // the global pointer before the member goes, so the pointer does not outlive it.
        ansage::SetPlayer(&player);
        // The path already ends in a backslash. The expected file name has two in a row, which
        // pins that a separator is added without looking at the end of the path.
        MainForm->Ctx().AnsagePath = "/daten/Ansagen\\";
    }
    ~GlobalfktAnsagePlay() override { ansage::SetPlayer(nullptr); }
    RecordingPlayer player;
};

TEST_F(GlobalfktAnsagePlay, LoadsTheRecordingAndShowsTheGroupButNeverInReadOnlyModeOrForNone) {
    MainForm->GlobalFkt->ShowAnsagePlayer("Alarm");
    EXPECT_EQ(MainForm->LabelAns->Caption(), "Alarm");
    EXPECT_TRUE(MainForm->PVoiceRec->Visible());
    EXPECT_EQ(player.FileName(), "/daten/Ansagen\\\\Alarm.wav");
    EXPECT_TRUE(player.calls.empty()); // neither opened nor played here

    // None of the next three calls may take effect: the dashes mean no recording, the second name
    // holds path parts, and the third comes after ViewOnly is set. Label and file name must
    // therefore still be those of "Alarm".
    MainForm->GlobalFkt->ShowAnsagePlayer("-----");
    MainForm->GlobalFkt->ShowAnsagePlayer("../../etc/passwd");
    MainForm->Doc().CfgKunde.ViewOnly = 1;
    MainForm->GlobalFkt->ShowAnsagePlayer("Feuer");
    EXPECT_EQ(MainForm->LabelAns->Caption(), "Alarm");
    EXPECT_EQ(player.FileName(), "/daten/Ansagen\\\\Alarm.wav");
}

TEST_F(GlobalfktAnsagePlay, StopActsByTheModeAndAlwaysLogsIt) {
    using M = ansage::PlayerMode;
    const struct {
        M mode;
        std::vector<std::string> calls;
    } cases[] = {{M::NotReady, {"close"}},
                 {M::Stopped, {"stop", "close"}},
                 {M::Playing, {"stop", "close"}},
                 {M::Open, {"stop", "close"}},
                 {M::Recording, {}},
                 {M::Seeking, {}},
                 {M::Paused, {}}};
    MainForm->Ctx().TraceLevel = 1;
    for (const auto& c : cases) {
        player.calls.clear();
        player.mode = c.mode;
        MainForm->GlobalFkt->StopAnsagePlayer();
        EXPECT_EQ(player.calls, c.calls) << static_cast<int>(c.mode);
    }
    std::string log;
    rtl::ReadFileBytes(rtl::ToFsPath(MainForm->Ctx().UserPath + "OrvellExtHlpDsk.log"), log);
    // The three modes without player calls must be in the log as well, so logging does not depend
    // on what was done.
    for (int m = 0; m <= 6; ++m)
        EXPECT_NE(log.find("MediaMode" + std::to_string(m)), std::string::npos) << m;
}

TEST_F(GlobalfktAnsagePlay, TheStandInSaysThereIsNoPlayer) {
    ansage::NoAnsagePlayer standIn;
    std::string why;
    EXPECT_FALSE(standIn.Open(why));
    EXPECT_EQ(why, "no player");
    EXPECT_EQ(standIn.Mode(), ansage::PlayerMode::NotReady);
}

} // namespace
} // namespace uicore_tests
