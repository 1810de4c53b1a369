// The firmware-first update: a device on USB that runs only its boot kernel is offered the
// update when a configuration is sent to it; the run loads the firmware on that connection and
// sends the configuration on a new one once the device runs its new firmware.
#include "TransferFixture.h"

#include "UsbAttachment.h"
#include "io/Vezivu.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

class FirmwareFirstTest : public TransferTest {
protected:
    FirmwareFirstTest() = default;
    ~FirmwareFirstTest() override {
        delete form->FormDatTransfer;
        form->FormDatTransfer = nullptr;
    }
    /// A firmware file in the data folder, made for the hardware code 0xB0.
    Bytes PlaceFirmware(const std::string& name, const std::string& text) {
        Bytes fw(7000);
        for (std::size_t i = 0; i < fw.size(); ++i)
            fw[i] = static_cast<std::uint8_t>(i * 5 + 2);
        std::fill(fw.begin() + 16, fw.begin() + 35, 0);
        std::copy(text.begin(), text.end(), fw.begin() + 16);
        fw[34] = 0xB0;
        const std::string folder = rtl::ToFsPath(form->Ctx().DataPath + "Betriebssoftware/");
        rtl::ForceDirectories(folder);
        EXPECT_TRUE(rtl::WriteFileAtomic(folder + name, fw));
        return fw;
    }
    static sim::SimSettings InBootKernel() {
        sim::SimSettings s;
        s.identity.fwKind = 1;
        s.identity.fwMajor = 0;
        s.identity.fwMinor = 0;
        return s;
    }
};

TEST_F(FirmwareFirstTest, LoadsTheFirmwareThenSendsTheConfigurationOnANewConnection) {
    const Bytes fw = PlaceFirmware("fw.bin", "\x01ISDN V7.20");
    sim::SimDevice device(InBootKernel());
    sim::UsbAttachment usb(device, hidNodes);
    usb.Plug();
    TFormDatTransfer& d = Open();
    d.RadioButtonUSB->UserClick();
    dialogs.AnswerAllBoxes(rtl::IDYES); // the update offer
    StartAction(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    // The offer marks the run firmware-first and starts it at the firmware step.
    ASSERT_TRUE(
        RunUntilVirtual([&] { return form->Connection().AutoUpdate.Active != 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(form->Connection().AutoUpdate.FirmwarePending, 1u);
    ASSERT_TRUE(RunUntilVirtual([&] { return form->Connection().AutoUpdate.Active == 0 && Idle(d); },
                                std::chrono::seconds(300)));
    EXPECT_EQ(form->Connection().AutoUpdate.FirmwarePending, 0u);
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgAutoUpdateOk")));
    const sim::FirmwareRecord rec = device.Firmware();
    EXPECT_TRUE(rec.complete);
    EXPECT_EQ(rec.bytes, fw);
    // The configuration went to the device once it ran the new firmware.
    EXPECT_EQ(device.StoredImage(), image);
    EXPECT_EQ(device.Settings().identity.fwKind, 0);
    const std::string log = Log();
    EXPECT_EQ(log.find("HOLE_KONFIG"), std::string::npos); // nothing was fetched first
    EXPECT_LT(log.find("UPDATE_FW"), log.find("SEND_KND"));
    EXPECT_NE(log.find("UPDATE_READY"), std::string::npos);
    EXPECT_NE(form->Connection().AutoUpdate.FwFile.find("fw.bin"), std::string::npos);
}

TEST_F(FirmwareFirstTest, DecliningTheOfferLeavesNoFirmwareFirstRunBehind) {
    PlaceFirmware("fw.bin", "\x01ISDN V7.20");
    sim::SimDevice device(InBootKernel());
    sim::UsbAttachment usb(device, hidNodes);
    usb.Plug();
    TFormDatTransfer& d = Open();
    d.RadioButtonUSB->UserClick();
    dialogs.AnswerAllBoxes(rtl::IDNO);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntilVirtual(
        [&] {
            for (const auto& box : dialogs.Shown())
                if (box.text.find(Text("CfgDatenFkt", "MsgUpdateStarten")) != std::string::npos) return true;
            return false;
        },
        std::chrono::seconds(30)));
    EXPECT_EQ(form->Connection().AutoUpdate.Active, 0);
    EXPECT_EQ(form->Connection().AutoUpdate.FirmwarePending, 0u);
    EXPECT_TRUE(device.Firmware().bytes.empty());
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(RunToIdle(d));
}

TEST_F(FirmwareFirstTest, NoFittingFirmwareEndsTheRunWithoutEnteringTheBootMode) {
    PlaceFirmware("other.bin", "\x01ISDN/GSM V7.20");
    sim::SimDevice device(InBootKernel());
    sim::UsbAttachment usb(device, hidNodes);
    usb.Plug();
    TFormDatTransfer& d = Open();
    d.RadioButtonUSB->UserClick();
    dialogs.AnswerAllBoxes(rtl::IDYES);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntilVirtual([&] { return form->Connection().AutoUpdate.Active == 0 && Idle(d); },
                                std::chrono::seconds(120)));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgAutoUpdateError")));
    EXPECT_EQ(form->Connection().AutoUpdate.FirmwarePending, 0u);
    EXPECT_EQ(device.Firmware().chunks, 0);
    for (const sim::TakenCommand& c : device.Commands())
        EXPECT_FALSE(c.type == '0' && c.cmd == 0x20);
}

} // namespace
} // namespace transfertest
