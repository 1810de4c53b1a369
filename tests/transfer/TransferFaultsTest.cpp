// The transfer dialog when things go wrong on the way: a link that drops in the middle of a
// transfer, a firmware file that goes away, a device that never logs in; and the keep-alive of
// a quiet connection. Each ends in a dialog that takes the next connection.
#include "TransferWayFixture.h"

#include "link/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace transfertest {
namespace {

class TransferFaultsTest : public TransferWayTest {
protected:
    static int Taken(const sim::SimDevice& device, std::uint8_t cmd, int sub) {
        int n = 0;
        for (const sim::TakenCommand& c : device.Commands())
            n += c.cmd == cmd && c.sub == sub ? 1 : 0;
        return n;
    }
    bool FileIs(const std::string& name, const Bytes& want) const {
        Bytes got;
        return rtl::ReadFileBytes(UserFile(name), got) && got == want;
    }
};

TEST_P(TransferFaultsTest, ALinkThatDropsDuringASendNeverEndsInSuccess) {
    image = enginetest::ImageWithSum(20000, 3);
    const Bytes before = enginetest::ImageWithSum(3000, 5);
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d);
    device.SetStoredImage(before);
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    // A few blocks of the configuration are in when the link goes.
    ASSERT_TRUE(RunUntilVirtual([&] { return Taken(device, 'D', 7) >= 5; }, std::chrono::seconds(60)));
    DropLink();
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_TRUE(GetParam() == Way::Serial || InfoHas(d, Text("CfgDatenFkt", "MsgDisconnect")))
        << "a lost link says so (a serial line cannot tell; its silence ends the connection)";
    EXPECT_FALSE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")));
    // The user is told that it did not arrive, and what the device kept: what it had.
    const std::string cutOff = Text("CfgDatenFkt", "MsgKonfUnvollstaendig");
    EXPECT_TRUE(InfoHas(d, cutOff));
    EXPECT_EQ(device.StoredImage(), before);

    // The next connection sends the whole configuration, and says nothing of a cut.
    sim::SimDevice& next = Attach(d);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(next.StoredImage(), image);
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")));
    EXPECT_FALSE(InfoHas(d, cutOff));
}

TEST_P(TransferFaultsTest, ALinkThatDropsDuringAReceiveLeavesNoFile) {
    const Bytes deviceImage = enginetest::ImageWithSum(20000, 8);
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d);
    device.SetStoredImage(deviceImage);
    rtl::DeleteFile(UserFile("Konfig.bin"));
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonEmpfoAns);
    ASSERT_NE(d.CfgClass, nullptr);
    ASSERT_TRUE(RunUntilVirtual([&] { return device.Stats().framesOut >= 12; }, std::chrono::seconds(60)));
    DropLink();
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_TRUE(GetParam() == Way::Serial || InfoHas(d, Text("CfgDatenFkt", "MsgDisconnect")))
        << "a lost link says so (a serial line cannot tell; its silence ends the connection)";
    // Nothing of the cut transfer stands as the device's configuration.
    EXPECT_FALSE(rtl::FileExists(UserFile("Konfig.bin")));

    sim::SimDevice& next = Attach(d);
    next.SetStoredImage(deviceImage);
    StartAction(d, d.RadioButtonEmpfoAns);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_TRUE(FileIs("Konfig.bin", deviceImage));
}

TEST_P(TransferFaultsTest, AReceiveFromADeviceWithoutConfigurationSaysSo) {
    sim::SimSettings empty;
    empty.identity.noCfg = true; // a new device: its user string tells it holds nothing
    TFormDatTransfer& d = Open();
    Attach(d, empty);
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    const std::string why = Text("CfgDatenFkt", "MsgKeineCfg");
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgDeviceError") + " --> " + why));
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_NE(dialogs.Shown().back().text.find(why), std::string::npos) << dialogs.Shown().back().text;
}

INSTANTIATE_TEST_SUITE_P(Ways, TransferFaultsTest, ::testing::Values(Way::Tcp, Way::Serial, Way::Usb), WayName);

Bytes Firmware() {
    Bytes fw(5000);
    for (std::size_t i = 0; i < fw.size(); ++i)
        fw[i] = static_cast<std::uint8_t>(i * 11 + 3);
    std::fill(fw.begin() + 16, fw.begin() + 35, 0);
    const std::string text = "JQL V7.20";
    std::copy(text.begin(), text.end(), fw.begin() + 16);
    fw[34] = 0xB0;
    return fw;
}

TEST_F(TransferTest, AFirmwareFileThatCannotBeReadEndsTheConnectionWithItsName) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    const Bytes fw = Firmware();
    const std::string file = rtl::ToFsPath(form->Ctx().UserPath) + "fw.bin";
    ASSERT_TRUE(rtl::WriteFileAtomic(file, fw));
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    dialogs.ExpectOpen({form->Ctx().UserPath + "fw.bin"});
    dialogs.AnswerAllBoxes(rtl::IDYES);
    StartAction(d, d.RadioButtonUpdate);
    ASSERT_NE(d.CfgClass, nullptr);
    // Gone before the device tells who it is, when the engine reads the file's header.
    ASSERT_TRUE(rtl::DeleteFile(file));
    ASSERT_TRUE(RunToIdle(d, std::chrono::seconds(60)));
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfBinError")));
    // Named, and why: it is not there.
    bool named = false;
    for (const auto& box : dialogs.Shown())
        named = named || (box.text.find("fw.bin: " + Text("SystemError", "ENOENT")) != std::string::npos);
    EXPECT_TRUE(named);
    EXPECT_TRUE(device.Firmware().bytes.empty());

    // With the file back the next connection loads it.
    ASSERT_TRUE(rtl::WriteFileAtomic(file, fw));
    dialogs.ExpectOpen({form->Ctx().UserPath + "fw.bin"});
    StartAction(d, d.RadioButtonUpdate);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(device.Firmware().bytes, fw);
}

TEST_F(TransferTest, AnAddressWhereNothingListensIsToldWithWhatToCheck) {
    const int port = linktest::LoopbackSocket::FreePort();
    TFormDatTransfer& d = Open();
    ChooseTcp(d, static_cast<std::uint16_t>(port));
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    // The number as before, then what it means and what to check.
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgTcpError") + " Error:" + std::to_string(ECONNREFUSED) + ": " +
                               Text("SystemError", "ECONNREFUSED")));
}

TEST_F(TransferTest, ADeviceThatNeverTellsWhoItIsEndsWithTheLoginTimer) {
    sim::SimSettings settings;
    settings.silentAfterFrames = 1; // the protocol request only
    sim::SimDevice device(settings);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_NE(d.CfgClass, nullptr);
    EXPECT_EQ(d.TimerUserRequest->Interval(), 15000u);
    ASSERT_TRUE(RunToIdle(d, std::chrono::seconds(60)));
    const std::string log = Log();
    EXPECT_NE(log.find("TimerUserRequest"), std::string::npos);
    // The login timer ended it, before the answer timer had used up its tries.
    EXPECT_LT(Count(log, "IP Verbindung das CMD wird nicht wiederholt"), 3);
    bool told = false;
    for (const auto& box : dialogs.Shown())
        told = told || box.text == Text("FormDatTrans", "MsgKeineAntwort") + " " +
                                       Text("CfgDatenFkt", "MsgOnlyBootKernel");
    EXPECT_TRUE(told);
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgKeineAntwort")));

    sim::SimDevice good;
    sim::TcpAttachment goodTcp(good);
    ASSERT_TRUE(goodTcp.Listen());
    ChooseTcp(d, goodTcp.Port());
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(good.StoredImage(), image);
}

TEST_F(TransferTest, TheKeepAliveTicksEveryNineSecondsWhileSwitchedOn) {
    sim::SimSettings settings;
    settings.helpdesk.historyText = "History 0001\r\n";
    sim::SimDevice device(settings);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    d.CoboBoxHist->SetItemIndex(1);
    d.CoboBoxHist->UserSelect(1);
    d.EditHistAnz->UserType("5");
    StartAction(d, d.RadioButtonHistory);
    ASSERT_NE(d.CfgClass, nullptr);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Count(Log(), "--> HDREQ_HISTORY") > 0; }, std::chrono::seconds(30)));
    auto keepAlives = [&] {
        int n = 0;
        for (const sim::TakenCommand& c : device.Commands())
            n += c.type == '2' && c.cmd == 'Z' ? 1 : 0;
        return n;
    };
    // As the engine switches it on when a connection returns to the helpdesk.
    form->HlpDskCommand(9, 1, 0);
    EXPECT_TRUE(d.TimerKeepAlive->Enabled());
    EXPECT_EQ(d.TimerKeepAlive->Interval(), 9000u);
    EXPECT_EQ(d.CfgClass->KeepAliveState, 1u);
    const int before = Count(Log(), "Timer KeepAlive");
    for (int tick = 1; tick <= 2; ++tick) {
        loop.Advance(9000);
        ASSERT_TRUE(loop.AdvanceUntil([&] { return keepAlives() >= tick; }, 0)) << tick;
    }
    EXPECT_EQ(Count(Log(), "Timer KeepAlive") - before, 2);
    form->HlpDskCommand(9, 0, 0);
    EXPECT_FALSE(d.TimerKeepAlive->Enabled());
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(RunToIdle(d));
}

} // namespace
} // namespace transfertest
