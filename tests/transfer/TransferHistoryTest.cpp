// The call-number and address history of the transfer dialog and its serial port names: what
// the files and settings hold after real starts, and what the fields show.
#include "TransferFixture.h"

#include "TcpAttachment.h"
#include "rtl/EventLoop.h"
#include "rtl/IniFile.h"
#include "ui/transfer/FormIniEdit.h"
#include "ui/transfer/TransferAddress.h"
#include "ui/transfer/TransferHistory.h"
#include "vcl/Application.h"
#include "vcl/ListBox.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

using Lines = std::vector<std::string>;

TEST(TransferHistoryList, NewestFirstWithoutCopiesAtMostFive) {
    struct Case {
        Lines before;
        std::string entry;
        Lines after;
    };
    const Case cases[] = {
        {{}, "123", {"123"}},
        {{"1", "2", "3"}, "2", {"2", "1", "3"}},
        {{"1", "2", "3", "4", "5"}, "6", {"6", "1", "2", "3", "4"}},
        {{"1", "2"}, "", {"1", "2"}},
    };
    for (const Case& c : cases) {
        Lines l = c.before;
        transfer::PushHistoryEntry(l, c.entry);
        EXPECT_EQ(l, c.after) << c.entry;
    }
}

TEST(TransferHistoryList, PortNamesStandBesideThePortWhichStaysWhole) {
    EXPECT_EQ(transfer::PortEntryText("COM3", "Adapter"), "COM3     (Adapter)");
    EXPECT_EQ(transfer::PortEntryText("COM12", "Adapter"), "COM12   (Adapter)");
    EXPECT_EQ(transfer::PortEntryText("COM100", "A"), "COM100 (A)");
    EXPECT_EQ(transfer::PortEntryText("/dev/ttyUSB0", "A"), "/dev/ttyUSB0 (A)");
    EXPECT_EQ(transfer::PortEntryText("COM3", "**"), "COM3");
    EXPECT_EQ(transfer::PortEntryText("COM3", ""), "COM3");
    EXPECT_EQ(transfer::SerialPortName(transfer::PortEntryText("/dev/ttyUSB0", "A")), "/dev/ttyUSB0");
}

class TransferHistoryTest : public TransferTest {
protected:
    /// A history file of the user folder.
    Lines File(const std::string& name) const {
        return transfer::ReadHistoryFile(form->Ctx().UserPath + name);
    }
    void WriteFile(const std::string& name, const Lines& lines) {
        ASSERT_TRUE(transfer::WriteHistoryFile(form->Ctx().UserPath + name, lines));
    }
    /// A receive over TCP to the simulated device, started as the user does.
    void ReceiveOverTcp(TFormDatTransfer& d) {
        dialogs.AnswerAllBoxes(rtl::IDOK);
        StartAction(d, d.RadioButtonEmpf);
        ASSERT_TRUE(RunToIdle(d));
    }
};

TEST_F(TransferHistoryTest, TcpStartsEnterTheAddressListOnceEach) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    WriteFile("TCPIPLISTE.ini", {"10.0.0.1:2101", "gate.example"});
    // A configuration opened from another folder moves the data folder, not the history.
    form->Ctx().DataPath = tmp / "elsewhere/";
    TFormDatTransfer& d = Open();
    d.RadioButtonTCP->UserClick();
    // The newest entry is offered at once; an entry without a port leaves the port empty.
    EXPECT_EQ(d.EditRufNr->Text(), "10.0.0.1");
    EXPECT_EQ(d.EditIp5->Text(), "2101");
    d.EditRufNr->UserClick(); // shows the list
    ASSERT_TRUE(d.AuswListe->Visible());
    d.AuswListe->UserSelect(1);
    EXPECT_FALSE(d.AuswListe->Visible());
    EXPECT_EQ(d.EditRufNr->Text(), "gate.example");
    EXPECT_EQ(d.EditIp5->Text(), "");

    const std::uint16_t port = tcp.Port();
    const std::string mine = "127.0.0.1:" + std::to_string(port);
    ChooseTcp(d, port);
    ReceiveOverTcp(d);
    EXPECT_EQ(File("TCPIPLISTE.ini"), (Lines{mine, "10.0.0.1:2101", "gate.example"}));
    // The same address again: the file stays as it is.
    ReceiveOverTcp(d);
    EXPECT_EQ(File("TCPIPLISTE.ini"), (Lines{mine, "10.0.0.1:2101", "gate.example"}));
    std::string raw;
    rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + "TCPIPLISTE.ini"), raw);
    EXPECT_EQ(raw.substr(0, mine.size() + 2), mine + "\r\n");
}

TEST_F(TransferHistoryTest, TheConfigurationsOwnNumbersComeFirstAndAreNeverStored) {
    rtl::TIniFile(form->SettingsFileName()).WriteString("System", "RufNrCfg", "1");
    std::strcpy(form->Doc().CfgKunde.Fernzu, "0301234");
    std::strcpy(form->Doc().CfgKunde.Fernzu2, "0305678");
    WriteFile("ISDNListe.ini", {"0409999", std::string(30, '7')});
    TFormDatTransfer& d = Open();
    d.RadioButtonISDNISDN->UserClick();
    EXPECT_EQ(
        (std::vector<std::string>{d.AuswListe->Items()[0], d.AuswListe->Items()[1], d.AuswListe->Items()[2]}),
        (Lines{"0301234", "0305678", "0409999"}));
    EXPECT_EQ(d.EditRufNr->Text(), "0301234");
    d.StoreNumberHistory(); // what the start stores for the customer's own number
    EXPECT_EQ(File("ISDNListe.ini"), (Lines{"0409999", std::string(30, '7')}));
    // A file entry longer than the number field is cut to it when taken over.
    d.EditRufNr->UserClick();
    d.AuswListe->UserSelect(3);
    EXPECT_EQ(d.EditRufNr->Text(), std::string(19, '7'));
}

TEST_F(TransferHistoryTest, PortsOfTheSettingsAndTheirNames) {
    {
        rtl::TIniFile ini(form->SettingsFileName());
        ini.WriteString("COM", "ComAnz", "3");
        ini.WriteString("COM", "Com2", "1");
        ini.WriteString("COM", "Com3", "0");
        ini.WriteString("COM", "ComPort", "COM2");
        ini.WriteString("COM Bezeichner", "BezCOM2", "Adapter");
    }
    TFormDatTransfer& d = Open();
    const TStrings& items = d.ComboBoxSerielle->Items();
    ASSERT_GE(items.IndexOf("COM2     (Adapter)"), 0);
    EXPECT_LT(items.IndexOf("COM3"), 0);
    EXPECT_EQ(d.ComboBoxSerielle->Text(), "COM2     (Adapter)");

    // The name is edited through the settings-key editor and shows at once on the same port.
    Application->OnModalBegin = [](TCustomForm& f) {
        auto* e = dynamic_cast<TFormIni_Edit*>(&f);
        ASSERT_NE(e, nullptr);
        rtl::EventLoop::Get().Post([e] {
            e->EditIniSchluessel->SetText("");
            e->EditIniSchluessel->UserType("Desk");
            e->ButtonOK->UserClick();
        });
    };
    d.RadioButtonSeriell->UserClick();
    d.ButtonEditIni->UserClick();
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(d.ComboBoxSerielle->Text(), "COM2     (Desk)");
    d.ComboBoxSerielle->UserSelect(items.IndexOf("COM2     (Desk)"));
    EXPECT_EQ(rtl::TIniFile(form->SettingsFileName()).ReadString("COM", "ComPort", ""), "COM2");
}

} // namespace
} // namespace transfertest
