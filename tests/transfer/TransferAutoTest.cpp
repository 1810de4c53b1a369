// The automatic update against the simulated device over TCP on the virtual clock, and the
// firmware choice of the update.
#include "TransferFixture.h"

#include "TcpAttachment.h"
#include "ui/transfer/FirmwareChoice.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

Bytes FirmwareHead(const std::string& text, std::uint8_t hw) {
    Bytes b(100, 0);
    std::copy(text.begin(), text.end(), b.begin() + 16);
    b[34] = hw;
    return b;
}

TEST(FirmwareChoice, TheDeviceTypeMustBeTheWholeNameOfTheFile) {
    struct Case {
        std::string text;
        std::uint8_t hw;
        int devType;
        int hwCode;
        bool fits;
    };
    const Case cases[] = {
        {"\x01ISDN V7.20", 0xB0, 0, -80, true},
        {"JQII-Isdn V7.11", 0xB0, 0, -80, true},
        {"\x01ISDN V7.10", 0xB0, 0, -80, false},     // older than 7.11
        {"\x01ISDN/GSM V7.20", 0xB0, 0, -80, false}, // "Isdn" is not "Isdn/Gsm"
        {"\x01ISDN/IP V7.20", 0xB0, 9, -80, false},  // "Ip" is not "Isdn/Ip"
        {"\x01IP V7.20", 0xB0, 9, -80, true},
        {"\x01ISDN V7.20", 0xFF, 0, -1, true}, // the hardware byte is signed
        {"\x01ISDN V7.20", 0xFF, 0, 255, false},
        {"\x01ISDN V7.20", 0xB0, 13, -80, false}, // no such device type
    };
    for (const Case& c : cases)
        EXPECT_EQ(transfer::FirmwareFits(transfer::ReadFirmwareInfo(FirmwareHead(c.text, c.hw)), c.devType,
                                         c.hwCode),
                  c.fits)
            << c.text << " " << c.devType;
    // The newest fitting file wins, whatever the order of the folder.
    const std::vector<transfer::FirmwareCandidate> files = {
        {"a", transfer::ReadFirmwareInfo(FirmwareHead("\x01ISDN V7.30", 0xB0))},
        {"b", transfer::ReadFirmwareInfo(FirmwareHead("\x01ISDN/GSM V9.99", 0xB0))},
        {"c", transfer::ReadFirmwareInfo(FirmwareHead("\x01ISDN V7.20", 0xB0))},
    };
    EXPECT_EQ(transfer::ChooseFirmware(files, 0, -80), 0);
    EXPECT_EQ(transfer::ChooseFirmware(files, 9, -80), -1);
}

using TransferAutoTest = TransferTest;

TEST_F(TransferAutoTest, TheUpdateFetchesSendsAndLoadsTheChosenFirmware) {
    sim::SimDevice device;
    const Bytes deviceImage = enginetest::ImageWithSum(1500, 4);
    device.SetStoredImage(deviceImage);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    // Two firmware files in the data folder; only one is made for the device.
    Bytes fw(6000);
    for (std::size_t i = 0; i < fw.size(); ++i)
        fw[i] = static_cast<std::uint8_t>(i * 7 + 1);
    std::fill(fw.begin() + 16, fw.begin() + 35, 0);
    const std::string text = "\x01ISDN V7.20";
    std::copy(text.begin(), text.end(), fw.begin() + 16);
    fw[34] = 0xB0;
    Bytes other = fw;
    const std::string otherText = "\x01ISDN/GSM V9.99";
    std::copy(otherText.begin(), otherText.end(), other.begin() + 16);
    const std::string folder = rtl::ToFsPath(form->Ctx().DataPath + "Betriebssoftware/");
    rtl::ForceDirectories(folder);
    ASSERT_TRUE(rtl::WriteFileAtomic(folder + "a.bin", other));
    ASSERT_TRUE(rtl::WriteFileAtomic(folder + "b.bin", fw));

    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    form->Connection().AutoUpdate.User = "tech";
    form->Connection().AutoUpdate.Pwd = "1234";
    form->Connection().AutoUpdate.HwCode = static_cast<std::int8_t>(0xB0);
    dialogs.AnswerAllBoxes(rtl::IDYES);
    form->BeginAutoUpdate(false);
    EXPECT_EQ(d.AutoUpdateStep, 1u);
    // The customer's file: the data folder, the configuration's name and its type's extension.
    EXPECT_EQ(form->Connection().AutoUpdate.FileName, form->Ctx().DataPath + "Test.ISDN");
    ASSERT_TRUE(RunUntilVirtual([&] { return form->Connection().AutoUpdate.Active == 0 && Idle(d); },
                                std::chrono::seconds(300)));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgAutoUpdateOk")));
    EXPECT_EQ(device.StoredImage(), image); // the customer's configuration went back
    EXPECT_EQ(device.Firmware().bytes, fw);
    EXPECT_NE(form->Connection().AutoUpdate.FwFile.find("b.bin"), std::string::npos);
    EXPECT_EQ(std::string(form->Doc().CfgData.Kopf.CfgName), "Test");
}

} // namespace
} // namespace transfertest
