// Every action of the transfer dialog end to end against the simulated device over TCP and a
// serial line (pseudo-terminal), driven through the dialog's controls: announcements ahead of
// the configuration, the clock, firmware, the key check, the history and the factory reset.
#include "TransferWayFixture.h"

#include "ui/transfer/FormTerm.h"
#include "vcl/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace transfertest {
namespace {

// Runs whole transfers from the dialog's controls to a simulated device, then compares what the
// device took with what the test prepared. A test sets up the main window's data and the device's
// settings, opens the dialog, attaches the device, starts the action and lets the event loop run
// until the dialog is idle. The connection mode is checked straight after the start, while the
// engine still exists. Scripted dialog answers must be in place before the step that raises the
// box. The fixture adds a firmware image builder to the shared way fixture.
class TransferActionsTest : public TransferWayTest {
protected:
    Bytes Firmware(std::uint8_t hwCode) const {
        // The filler climbs by 13 modulo 256, so neighbouring bytes differ (5, 18, 31, ...) and a
        // dropped or shifted byte shows up when the whole image is compared.
        Bytes fw(9000);
        for (std::size_t i = 0; i < fw.size(); ++i)
            fw[i] = static_cast<std::uint8_t>(i * 13 + 5);
        // Clears bytes 16 to 34 before anything is put there: the nine characters of the text take
        // 16 to 24, the zeros behind them end it, and the hardware code goes into byte 34.
        // Clearing later would wipe both.
        std::fill(fw.begin() + 16, fw.begin() + 35, 0);
        const std::string text = "JQL V7.20";
        std::copy(text.begin(), text.end(), fw.begin() + 16);
        fw[34] = hwCode;
        return fw;
    }
};

TEST_P(TransferActionsTest, SendTakesTheAnnouncementsAndTheClockAlong) {
    // The image writer lists one announcement the configuration uses, as it does on a save.
    const Bytes pcm(700, 0x5A);
    rtl::ForceDirectories(form->Ctx().AnsagePath);
    ASSERT_TRUE(rtl::WriteFileAtomic(rtl::ToFsPath(form->Ctx().AnsagePath) + "Feuer.pcm", pcm));
    // The writer holds pcm by reference, so pcm has to outlive every transfer of this test. It
    // fills the directory in the main window's document and also writes the image file, whose
    // success is its result.
    form->CfgImageWriter = [this, &pcm](int, const std::string&) {
        ++imagesWritten;
        TAnsageDir& dir = form->Doc().AnsageDir;
        // With everything zeroed first, the copied name is followed by zeros and the unused
        // entries stay empty.
        std::memset(&dir, 0, sizeof dir);
        std::strcpy(dir.Entry[0].Name, "Feuer");
        dir.Entry[0].Size = static_cast<std::uint32_t>(pcm.size());
        // The size is rounded down to a multiple of four, then 68 is added: 700 stays 700 and
        // gives 768. The total further down is 700 + 64 = 764.
        dir.Entry[0].End = (dir.Entry[0].Size & ~3u) + 68;
        dir.Entry[0].Number = 1;
        // The product is formed before the mask: 700 bytes of 90 add up to 63000, which still fits
        // into 16 bits.
        dir.Entry[0].Checksum = 700u * 0x5A & 0xFFFF;
        dir.Count = 1;
        dir.TotalSize = dir.Entry[0].Size + 64;
        return rtl::WriteFileAtomic(UserFile("Konfig.bin"), image);
    };
    TFormDatTransfer& d = Open();
    EXPECT_FALSE(form->Enabled()); // the dialog owns the connection
    sim::SimDevice& device = Attach(d);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    EXPECT_EQ(d.CfgClass->ConnMode, Cfg_Daten_Fkt::VOICE_SENDEN);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(device.StoredImage(), image);
    const auto stored = device.Announcements();
    // Stops here when the count is wrong, as the next lines index the first entry.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Feuer");
    EXPECT_EQ(stored[0].data, pcm);
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")));
    // Every send sets the device clock.
    EXPECT_TRUE(device.Clock().has_value());
    d.ButtonDatTransAbb->UserClick();
    EXPECT_TRUE(form->Enabled());
}

TEST_P(TransferActionsTest, FirmwareGoesUpWholeFromTheChosenFile) {
    const Bytes fw = Firmware(0xB0);
    const std::string file = rtl::ToFsPath(form->Ctx().UserPath) + "fw.bin";
    ASSERT_TRUE(rtl::WriteFileAtomic(file, fw));
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d);
    // The file choice and the answer to the question are laid out before the start, because the
    // action itself asks for them.
    dialogs.ExpectOpen({form->Ctx().UserPath + "fw.bin"});
    dialogs.AnswerAllBoxes(rtl::IDYES); // the question whether to replace the running firmware
    StartAction(d, d.RadioButtonUpdate);
    ASSERT_NE(d.CfgClass, nullptr);
    EXPECT_EQ(d.CfgClass->ConnMode, Cfg_Daten_Fkt::PRG_UPLOAD);
    ASSERT_TRUE(RunToIdle(d));
    const sim::FirmwareRecord rec = device.Firmware();
    EXPECT_TRUE(rec.complete);
    EXPECT_FALSE(rec.aborted);
    EXPECT_EQ(rec.bytes, fw);
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgPrgUpGesendet")));
    EXPECT_EQ(form->LabelDataSize->Caption(), "0") << "the main window counted the bytes down";
}

// The key record is filled before the transfer is opened from it. With the action group hidden
// there is no action to choose, so the test types the password and presses OK itself.
TEST_P(TransferActionsTest, KeyCheckStoresTheKeyOfTheKeyCommand) {
    form->Doc().KeyRecord.KeyNo = 7;
    for (int i = 0; i < 5; ++i)
        form->Doc().KeyRecord.Key[i] = 0x11111111u * static_cast<std::uint32_t>(i + 1);
    form->OpenKeyTransfer(12, false);
    TFormDatTransfer& d = *form->FormDatTransfer;
    EXPECT_FALSE(d.RadioButtonSenden->Enabled()); // the command's check found errors
    EXPECT_FALSE(d.GroupBoxAktion->Visible());
    sim::SimDevice& device = Attach(d);
    dialogs.AnswerAllBoxes(rtl::IDYES);
    d.EditPassw->UserType("1234");
    d.ButtonDatTransOK->UserClick();
    ASSERT_NE(d.CfgClass, nullptr);
    EXPECT_EQ(d.CfgClass->ConnMode, Cfg_Daten_Fkt::KEY_CHECK);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKeyOk")));
    // The main window's key record, as it holds it, behind the kind and two zeros.
    Bytes want{0, 0, 0, 0, 0, 7, 0};
    // Appends the five key words in order, each low byte first: word 0 gives four bytes of 0x11,
    // word 1 four of 0x22. With the seven bytes in front the record is 27 bytes long.
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b)
            want.push_back(
                static_cast<std::uint8_t>((0x11111111u * static_cast<std::uint32_t>(i + 1)) >> (8 * b)));
    EXPECT_EQ(device.StoredKey(), std::optional<Bytes>(want));
}

TEST_P(TransferActionsTest, HistoryOfTheChosenKindShowsAsTerminalText) {
    sim::SimSettings settings;
    settings.helpdesk.historyText = "Alarm history 0001\r\n";
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d, settings);
    d.CoboBoxHist->SetItemIndex(1);
    d.CoboBoxHist->UserSelect(1); // errors, code 1
    // Picking a kind in the list is enough to select the history action.
    EXPECT_TRUE(d.RadioButtonHistory->Checked());
    d.EditHistAnz->UserType("25");
    StartAction(d, d.RadioButtonHistory);
    ASSERT_NE(d.CfgClass, nullptr);
    // The device's text shows in the terminal window.
    auto shown = [&] {
        // The poll may run before the terminal window exists. Once it does, ShowText is called on
        // each pass so that the search does not depend on the window's refresh timer.
        if (form->FormTerm == nullptr) return false;
        form->FormTerm->ShowText();
        const TStrings& lines = form->FormTerm->RichEditTerm->Lines();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines[i].find("Alarm history 0001") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(RunUntilVirtual(shown, std::chrono::seconds(30)));
    // Searches all commands taken, since the history request need not be the first or the last
    // one.
    bool asked = false;
    for (const auto& c : device.Commands())
        asked = asked || (c.cmd == 'Q' && c.sub == 1); // HDREQ_HISTORY
    EXPECT_TRUE(asked);
    EXPECT_NE(Log().find("--> HDREQ_HISTORY"), std::string::npos);
    // The text arriving does not end the connection, so the test disconnects before it waits for
    // idle.
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(RunToIdle(d));
}

// The delete option is switched on before the dialog opens. On the local ways a wrong confirmation
// must start no engine, and the right one must lead to exactly one delete on the device.
TEST_P(TransferActionsTest, FactoryResetNeedsOkAndIsOfferedOnTheLocalWaysOnly) {
    form->Ctx().DelKonfig = 1;
    sim::SimSettings settings;
    settings.confirmDelete = true;
    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d, settings);
    if (GetParam() == Way::Tcp) {
        // Over the network the device's configuration is never deleted from here.
        EXPECT_FALSE(d.RadioButtonCfgDel->Enabled());
        return;
    }
    ASSERT_TRUE(d.RadioButtonCfgDel->Enabled());
    d.RadioButtonCfgDel->UserClick();
    dialogs.ExpectBox(Text("FormDatTrans", "MsgDelKonfig"));
    d.EditPassw->UserType("1234");
    // A digit zero in place of the letter O: the dialog answers with its message box and nothing
    // is started.
    d.EditOK->UserType("0K");
    d.ButtonDatTransOK->UserClick();
    EXPECT_EQ(d.CfgClass, nullptr);
    // Emptied first so that the field holds just the new word. Lower case is accepted, and the
    // password typed before is still in place.
    d.EditOK->SetText("");
    d.EditOK->UserType("ok");
    d.ButtonDatTransOK->UserClick();
    ASSERT_NE(d.CfgClass, nullptr);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(device.ConfigDeletes(), 1);
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgCFGDelete")));
}

// Needs no device and no choice of way, so it runs once on the plain fixture.
TEST_F(TransferTest, APortThatDoesNotOpenIsToldInItsOwnWords) {
    TFormDatTransfer& d = Open();
    ChooseSerial(d, "/dev/orvell-no-such-port");
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    ASSERT_FALSE(dialogs.Shown().empty());
    // With the port and why it would not open: it is not there.
    EXPECT_EQ(dialogs.Shown().front().text, Text("CfgDatenFkt", "MsgKeineCom") + " /dev/orvell-no-such-port: " +
                                                  Text("SystemError", "ENOENT"));
}

// Each parameterised test above runs once per way, USB included: five tests on three ways make 15
// runs.
INSTANTIATE_TEST_SUITE_P(Ways, TransferActionsTest, ::testing::Values(Way::Tcp, Way::Serial, Way::Usb), WayName);

} // namespace
} // namespace transfertest
