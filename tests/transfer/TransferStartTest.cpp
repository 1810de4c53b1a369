// The start button's checks and address building, and the field filters and limits.
#include "TransferFixture.h"

#include "PtyAttachment.h"
#include "ui/transfer/TransferAddress.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

TEST(TransferAddress, CallNumbersPortsAndAddresses) {
    EXPECT_TRUE(transfer::CheckCallNumber("*#31#123"));
    EXPECT_FALSE(transfer::CheckCallNumber("123A"));
    EXPECT_FALSE(transfer::CheckCallNumber(""));
    struct Case {
        const char* host;
        const char* port;
        const char* address; // "" when refused
        const char* key;
    };
    const Case cases[] = {
        {"010.001.002.003", "0080", "10.1.2.3:80", ""},
        {"192.168.001.020", "02101", "192.168.1.20:2101", ""},
        {"device.example", "2101", "device.example:2101", ""},
        {"256.1.1.1", "80", "", "MsgIpErrorDatF"},
        {"", "80", "", "MsgIpErrorDatF"},
        {"10.0.0.1", "0", "", "MsgIPPortError"},
        {"10.0.0.1", "", "", "MsgIPPortError"},
        {"10.0.0.1", "70000", "", "MsgIPPortError"},
        {"10.0.0.1", "65535", "10.0.0.1:65535", ""},
    };
    for (const Case& c : cases) {
        std::string key;
        EXPECT_EQ(transfer::TcpAddress(c.host, c.port, key), c.address) << c.host << ":" << c.port;
        EXPECT_EQ(key, c.key) << c.host << ":" << c.port;
    }
    EXPECT_EQ(transfer::SerialPortName("COM3     (USB serial)"), "COM3");
    EXPECT_EQ(transfer::SerialPortName("/dev/ttyS0"), "/dev/ttyS0");
}

TEST_F(TransferTest, RefusedStartsCreateNothingAndLeaveTheDialogUsable) {
    TFormDatTransfer& d = Open();
    // Sending with an empty user name.
    d.RadioButtonUSB->UserClick();
    d.RadioButtonSenden->UserClick();
    d.EditUser->SetText("");
    dialogs.ExpectBox(Text("FormDatTrans", "MsgUserError"));
    d.ButtonDatTransOK->UserClick();
    // A remote way without password.
    d.RadioButtonTCP->UserClick();
    d.RadioButtonEmpf->UserClick();
    dialogs.ExpectBox(Text("FormDatTrans", "MsgRemoteOhnePWD"));
    d.ButtonDatTransOK->UserClick();
    // A port out of range.
    d.EditRufNr->UserType("10.0.0.1");
    d.EditIp5->UserType("70000");
    d.EditPassw->UserType("1234");
    dialogs.ExpectBox(Text("Allg", "MsgIPPortError"));
    d.ButtonDatTransOK->UserClick();
    EXPECT_EQ(d.CfgClass, nullptr);
    EXPECT_TRUE(d.ButtonDatTransOK->Enabled());
    EXPECT_TRUE(d.GroupBoxWeg->Enabled());
    // An image that cannot be written: the writer's message only, no connection.
    form->CfgImageWriter = [](int, const std::string&) { return false; };
    d.RadioButtonUSB->UserClick();
    StartAction(d, d.RadioButtonSenden);
    EXPECT_EQ(d.CfgClass, nullptr);
    // The factory reset wants "OK" in any case.
    form->Doc().CfgKunde.DevKind = 2;
    d.RadioButtonSeriell->UserClick();
    d.RadioButtonCfgDel->SetVisible(true);
    d.UpdateWegControls();
    d.RadioButtonCfgDel->UserClick();
    d.EditOK->UserType("0K");
    dialogs.ExpectBox(Text("FormDatTrans", "MsgDelKonfig"));
    d.ButtonDatTransOK->UserClick();
    EXPECT_EQ(d.CfgClass, nullptr);
}

TEST_F(TransferTest, FieldsFilterAndLimitWhatIsTyped) {
    form->Ctx().KZVVisible = 1;
    TFormDatTransfer& d = Open();
    d.RadioButtonISDNISDN->UserClick();
    d.EditRufNr->UserType("0123-abc*#4567890123456789");
    EXPECT_EQ(d.EditRufNr->Text(), "0123*#4567890123456"); // dial digits only, 19 at most
    d.RadioButtonTCP->UserClick();
    d.EditRufNr->SetText("");
    d.EditRufNr->UserType("host-1.example:x");
    EXPECT_EQ(d.EditRufNr->Text(), "host-1.examplex"); // no colon in the address field
    d.EditIp5->SetText("");
    d.EditIp5->UserType("12a345678");
    EXPECT_EQ(d.EditIp5->Text(), "12345");
    d.RadioButtonKZV->UserClick();
    d.EditKey->UserType("0123456789abcdefXYZ0123456789ABCDEF0123");
    EXPECT_EQ(d.EditKey->Text(), "0123456789abcdef0123456789ABCDEF");
    d.EditHistAnz->UserType("12x345");
    EXPECT_EQ(d.EditHistAnz->Text(), "1234");
    d.EditPassw->UserType(std::string(30, 'p'));
    EXPECT_EQ(d.EditPassw->Text().size(), 19u);
    // A stored user name longer than the central server's field is cut to it, by characters:
    // a name with umlauts keeps as many letters as the field counts.
    rtl::TIniFile(form->SettingsFileName())
        .WriteString("System", "Dat_Bearbeiter", "Jürgen Müller-Lüdenscheid");
    d.ExchangeEditorName(1);
    EXPECT_EQ(d.EditUser->Text(), "Jürgen Mülle");
    d.RadioButtonTCP->UserClick();
    d.RadioButtonSenden->UserClick();
    EXPECT_EQ(d.EditUser->Text(), "Jürgen Müller-Lüdens");
}

TEST_F(TransferTest, StartModeZeroLocksSendingAndTheWayIsRemembered) {
    form->Connection().LastWeg = "";
    TFormDatTransfer& d = Open("0");
    EXPECT_FALSE(d.RadioButtonSenden->Enabled());
    EXPECT_TRUE(d.RadioButtonUSB->Checked()); // no way used yet
    form->Connection().LastWeg = d.RadioButtonTCP->Caption();
    TFormDatTransfer& again = Open("1");
    EXPECT_TRUE(again.RadioButtonSenden->Enabled());
    EXPECT_TRUE(again.RadioButtonTCP->Checked());
    EXPECT_EQ(again.CoboBoxHist->Items().Count(), 12);
}

TEST_F(TransferTest, ARememberedSerialWayGivesANewDialogTheUsbWayAndHoldsInAShownOne) {
    // The dialog chooses its way while it is made, before it shows: a remembered serial way
    // becomes the USB way there.
    TFormDatTransfer& first = Open();
    form->Connection().LastWeg = first.RadioButtonSeriell->Caption();
    TFormDatTransfer& d = Open();
    EXPECT_TRUE(d.RadioButtonUSB->Checked());
    EXPECT_FALSE(d.RadioButtonSeriell->Checked());
    // A serial connection ending in the shown dialog keeps its way for the next start.
    sim::SimDevice device;
    sim::PtyAttachment pty(device);
    ASSERT_TRUE(pty.Open());
    ChooseSerial(d, pty.SlavePath());
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(device.StoredImage(), image);
    EXPECT_TRUE(d.RadioButtonSeriell->Checked());
    EXPECT_FALSE(d.RadioButtonUSB->Checked());
}

} // namespace
} // namespace transfertest
