// The windows around a running connection on the main window's command front end, against the
// simulated device on either way: keys typed in the terminal reach the device and its echo
// shows, closing the terminal ends the connection, a readout takes no keys, and the remote-debug
// dialog's choice goes out as the debug request.
#include "TransferWayFixture.h"

#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Keys.h"
#include "vcl/Panel.h"

#include <gtest/gtest.h>

#include <mutex>

namespace transfertest {
namespace {

class TerminalLinkTest : public TransferWayTest {
protected:
    bool TermShows(const std::string& part) const {
        const TFormTerm* t = form->FormTerm;
        if (t == nullptr) return false;
        for (int i = 0; i < t->RichEditTerm->Lines().Count(); ++i)
            if (t->RichEditTerm->Lines()[i].find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_P(TerminalLinkTest, KeysReachTheDeviceItsEchoShowsAndClosingEndsTheConnection) {
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d);
    StartAction(d, d.RadioButtonTerminal);
    ASSERT_NE(d.CfgClass, nullptr);
    ASSERT_NE(form->FormTerm, nullptr);
    TFormTerm& t = *form->FormTerm;
    EXPECT_TRUE(t.Visible());
    EXPECT_EQ(t.NoInput, 0);
    // Logged in, the console is woken with a carriage return.
    ASSERT_TRUE(RunUntilVirtual(
        [&] { return device.LoggedIn() && device.TerminalInput().find('\r') != std::string::npos; },
        std::chrono::seconds(30)));

    t.RichEditTerm->UserType("ver");
    t.RichEditTerm->UserKeyDown(VK_RETURN);
    t.RichEditTerm->UserKeyPress('\r');
    ASSERT_TRUE(RunUntilVirtual([&] { return device.TerminalInput().find("ver\r") != std::string::npos; },
                                std::chrono::seconds(10)));
    // Only the device's echo puts the text into the window.
    ASSERT_TRUE(RunUntilVirtual([&] { return TermShows("ver"); }, std::chrono::seconds(10)));

    // The transfer panel stands while the connection runs: closing ends the console first.
    form->PanelDaten->SetVisible(true);
    const std::size_t before = device.TerminalInput().size();
    t.ButtonAbb->UserClick();
    EXPECT_FALSE(t.Visible());
    ASSERT_TRUE(RunToIdle(d));
    // The engine goes once its last step has run.
    ASSERT_TRUE(RunUntilVirtual([&] { return d.CfgClass == nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(device.TerminalInput().substr(before), "\x03l");
    EXPECT_EQ(d.CfgClass, nullptr) << "the connection ended with the terminal";
    EXPECT_FALSE(form->PanelDaten->Visible());
    EXPECT_TRUE(d.ButtonDatTransOK->Enabled());
}

// Over TCP, where the logout has the link to itself (on the serial line the port closes with
// the terminal).
TEST_F(TransferTest, ATerminalClosedOnADeviceInStateFourLogsItOut) {
    sim::SimSettings settings;
    settings.identity.fwKind = 4;
    sim::SimDevice device(settings);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    StartAction(d, d.RadioButtonTerminal);
    ASSERT_TRUE(RunUntilVirtual([&] { return device.TerminalInput().find('\r') != std::string::npos; },
                                std::chrono::seconds(30)));
    form->FormTerm->ButtonAbb->UserClick();
    ASSERT_TRUE(RunToIdle(d));
    const std::vector<sim::TakenCommand> taken = device.Commands();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), (sim::TakenCommand{'1', 'H', -1}));
    EXPECT_EQ(d.CfgClass, nullptr);
}

TEST_P(TerminalLinkTest, AHistoryReadoutShowsTheDevicesTextAndTakesNoKeys) {
    sim::SimSettings settings;
    settings.helpdesk.historyText = "Alarm 0815\r\n";
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d, settings);
    StartAction(d, d.RadioButtonHistory);
    ASSERT_TRUE(RunUntilVirtual([&] { return TermShows("Alarm 0815"); }, std::chrono::seconds(30)));
    TFormTerm& t = *form->FormTerm;
    EXPECT_EQ(t.NoInput, 1);
    const std::size_t before = device.TerminalInput().size();
    t.RichEditTerm->UserType("x");
    loop.Advance(100);
    loop.RunUntilIdle();
    EXPECT_EQ(device.TerminalInput().size(), before);
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(RunToIdle(d));
}

TEST_P(TerminalLinkTest, TheRemoteDebugChoiceGoesOutAsTheDebugRequest) {
    std::mutex mutex;
    std::vector<Bytes> requests;
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d);
    device.SetRequestHook([&](const sim::Frame& f) -> std::optional<std::vector<sim::Frame>> {
        if (f.type == '2' && f.cmd == 'Q' && !f.payload.empty() && f.payload[0] == 9) {
            std::lock_guard lock(mutex);
            requests.push_back(f.payload);
        }
        return std::nullopt;
    });
    StartAction(d, d.RadioButtonTerminal);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return device.LoggedIn() && d.CfgClass != nullptr && d.CfgClass->Connected; },
                        std::chrono::seconds(30)));
    ASSERT_TRUE(rtl::WriteFileAtomic(UserFile("OrvellExtHlpDskDebug.ini"),
                                     std::string("[Debug1]\nName=Modem\nModul=7\nMaske=300\n")));
    TFormHlpdskDbg debug(form.get(), form->TransferArgs(), "0", "ISDN", "GSM");
    debug.CoBoxDebug->UserSelect(1);
    debug.ButtonAktivieren->UserClick();
    auto taken = [&] {
        std::lock_guard lock(mutex);
        return !requests.empty();
    };
    ASSERT_TRUE(RunUntilVirtual(taken, std::chrono::seconds(10)));
    {
        std::lock_guard lock(mutex);
        // Module in byte 2, the mask as a 16-bit number behind it.
        EXPECT_EQ(requests.front(), (Bytes{9, 0, 7, 0x2C, 0x01}));
    }
    EXPECT_NE(Log().find("--> HDREQ_DEBUG"), std::string::npos);
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(RunToIdle(d));
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalLinkTest, ::testing::Values(Way::Tcp, Way::Serial), WayName);

} // namespace
} // namespace transfertest
