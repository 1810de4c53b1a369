// The transfer dialog end to end against the simulated device over TCP and a serial line
// (pseudo-terminal), driven through its controls.
#include "TransferFixture.h"

#include "PtyAttachment.h"
#include "TcpAttachment.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

TEST_F(TransferTest, SendsAndReceivesOverTcpAndTakesTheNextStart) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    // A user name with umlauts, as long as the field.
    d.RadioButtonSenden->UserClick();
    d.EditUser->UserType("Jürgen Müller-Lüdenscheid");
    ASSERT_EQ(d.EditUser->Text(), "Jürgen Müller-Lüdens");

    StartAction(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    EXPECT_FALSE(d.ButtonDatTransOK->Enabled());
    EXPECT_TRUE(d.ButtonVerbTrennen->Enabled());
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(imagesWritten, 1);
    EXPECT_EQ(device.StoredImage(), image);
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")));
    EXPECT_EQ(form->Connection().DeviceSerial, "12345678");
    EXPECT_EQ(form->Connection().LastWeg, d.RadioButtonTCP->Caption());
    // The password field is emptied at the start, the user name kept for the next run whole.
    EXPECT_EQ(d.EditPassw->Text(), "");
    EXPECT_EQ(rtl::TIniFile(form->SettingsFileName()).ReadString("System", "Dat_Bearbeiter", ""),
              "Jürgen Müller-Lüdens");

    // The receive of the same device brings the image back into the user folder.
    rtl::DeleteFile(UserFile("Konfig.bin"));
    dialogs.AnswerAllBoxes(rtl::IDOK); // the bytes are no configuration of this program
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    Bytes got;
    rtl::ReadFileBytes(UserFile("Konfig.bin"), got);
    EXPECT_EQ(got, image);

    // After a restart, which reads the settings file again, the next send offers the name whole.
    Restart({});
    TFormDatTransfer& again = Open();
    again.RadioButtonSenden->UserClick();
    EXPECT_EQ(again.EditUser->Text(), "Jürgen Müller-Lüdens");
}

TEST_F(TransferTest, SendsAndReceivesOverTheSerialLine) {
    sim::SimDevice device;
    sim::PtyAttachment pty(device);
    ASSERT_TRUE(pty.Open());
    image = enginetest::ImageWithSum(1200, 9);
    TFormDatTransfer& d = Open();
    ChooseSerial(d, pty.SlavePath());
    StartAction(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(device.StoredImage(), image);

    rtl::DeleteFile(UserFile("Konfig.bin"));
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonEmpfoAns);
    ASSERT_TRUE(RunToIdle(d));
    Bytes got;
    rtl::ReadFileBytes(UserFile("Konfig.bin"), got);
    EXPECT_EQ(got, image);
}

TEST_F(TransferTest, ASilentSerialDeviceGetsThreeResendsThenNoAnswer) {
    sim::SimSettings settings;
    settings.silentAfterFrames = 4; // answers the login, then nothing
    sim::SimDevice device(settings);
    sim::PtyAttachment pty(device);
    ASSERT_TRUE(pty.Open());
    TFormDatTransfer& d = Open();
    ChooseSerial(d, pty.SlavePath());
    dialogs.ExpectBox(Text("FormDatTrans", "MsgKeineAntwort"));
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgKeineAntwort")));
    const std::string log = Log();
    EXPECT_EQ(Count(log, "Timer: Gerät antwortet nicht Cnt:"), 3);
    EXPECT_EQ(Count(log, "IP Verbindung das CMD wird nicht wiederholt"), 0);

    // The next connection works.
    sim::SimDevice good;
    sim::PtyAttachment goodPty(good);
    ASSERT_TRUE(goodPty.Open());
    ChooseSerial(d, goodPty.SlavePath());
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(good.StoredImage(), image);
}

TEST_F(TransferTest, ASilentTcpDeviceIsNotResentTo) {
    sim::SimSettings settings;
    settings.silentAfterFrames = 4;
    sim::SimDevice device(settings);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    dialogs.ExpectBox(Text("FormDatTrans", "MsgKeineAntwort"));
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    const std::string log = Log();
    EXPECT_EQ(Count(log, "IP Verbindung das CMD wird nicht wiederholt"), 3);
}

TEST_F(TransferTest, FaultsNeverEndInSuccessWithDifferentData) {
    for (double pct : {1.0, 5.0, 20.0}) {
        SCOPED_TRACE(pct);
        sim::SimSettings settings;
        settings.seed = static_cast<std::uint64_t>(pct * 7);
        settings.outFrames.dropPct = pct / 2;
        settings.outFrames.corruptPct = pct / 2;
        settings.inFrames.dropPct = pct / 2;
        settings.inFrames.corruptPct = pct / 2;
        sim::SimDevice device(settings);
        sim::PtyAttachment pty(device);
        ASSERT_TRUE(pty.Open());
        TFormDatTransfer& d = Open();
        ChooseSerial(d, pty.SlavePath());
        dialogs.AnswerAllBoxes(rtl::IDOK);
        StartAction(d, d.RadioButtonSenden);
        ASSERT_TRUE(RunToIdle(d, std::chrono::seconds(600)));
        if (InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK"))) {
            EXPECT_EQ(device.StoredImage(), image);
        }
    }
}

} // namespace
} // namespace transfertest
