// The automatic update gives the customer's configuration back whole: the device's own
// configuration, fetched and opened first, leaves nothing behind in the record or on a page.
#include "NewConfigurationFixture.h"

#include "TcpAttachment.h"
#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"
#include "ui/customer/FrameKunde.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

class TransferRestoreTest : public NewConfigurationTest {
protected:
    TFrame_Kunde* CustomerPage() const {
        return dynamic_cast<TFrame_Kunde*>(form->PageFrame[static_cast<int>(TPageSlot::Kunde)]);
    }
};

TEST_F(TransferRestoreTest, APageNotOpenedBeforeTheUpdateShowsTheCustomersValues) {
    NewConfiguration();
    // No page is open: the record is changed underneath none.
    SelectNode(form->TreeView->Items().Item(0)->Text());
    ASSERT_EQ(CustomerPage(), nullptr);
    // The device holds a configuration of its own, with a telephone number of its own.
    rtl::ToRecordText(form->Doc().CfgKunde.TelNr, "+49 40 2");
    rtl::ToRecordText(form->Doc().CfgKunde.Ort, "Device town");
    sim::SimSettings settings;
    settings.configVerdict = sim::ConfigVerdict::Accept;
    sim::SimDevice device(settings);
    const Bytes deviceImage = ImageOfRecord();
    ASSERT_FALSE(deviceImage.empty());
    device.SetStoredImage(deviceImage);
    // The customer's configuration, open while the customer page is not.
    rtl::ToRecordText(form->Doc().CfgKunde.TelNr, "+49 30 1");
    rtl::ToRecordText(form->Doc().CfgKunde.Ort, "Customer town");
    auto customer = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *customer);

    const Bytes fw = [] {
        Bytes b(3000, 0x3C);
        std::fill(b.begin() + 16, b.begin() + 35, 0);
        const std::string text = "\x01ISDN V7.20";
        std::copy(text.begin(), text.end(), b.begin() + 16);
        b[34] = 0xB0;
        return b;
    }();
    const std::string folder = rtl::ToFsPath(form->Ctx().DataPath + "Betriebssoftware/");
    rtl::ForceDirectories(folder);
    ASSERT_TRUE(rtl::WriteFileAtomic(folder + "fw.bin", fw));

    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    form->Connection().AutoUpdate.User = "tech";
    form->Connection().AutoUpdate.Pwd = "1234";
    form->Connection().AutoUpdate.HwCode = static_cast<std::int8_t>(0xB0);
    dialogs.AnswerAllBoxes(rtl::IDNO);
    dialogs.ExpectSave(""); // the device's configuration, opened, is offered for saving: not saved
    form->BeginAutoUpdate(false);
    // The device's configuration is fetched and opened first.
    ASSERT_TRUE(RunUntilVirtual([&] { return std::string(form->Doc().CfgKunde.Ort) == "Device town"; },
                                std::chrono::seconds(120)));
    ASSERT_TRUE(RunUntilVirtual([&] { return form->Connection().AutoUpdate.Active == 0 && Idle(d); },
                                std::chrono::seconds(300)));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgAutoUpdateOk")));
    EXPECT_EQ(device.Firmware().bytes, fw);

    // The record is the customer's again, both blocks ...
    EXPECT_EQ(std::memcmp(&form->Doc().CfgKunde, &customer->Kunde, sizeof customer->Kunde), 0);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgData, &customer->Data, sizeof customer->Data), 0);
    // ... and so is the page opened now for the first time.
    d.ButtonDatTransAbb->UserClick(); // the dialog closes, the main window is the user's again
    ASSERT_TRUE(form->Enabled());
    SelectNode(form->Ctx().TreeNodeText[17]);
    TFrame_Kunde* page = CustomerPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->EditTelNr->Text(), "+49 30 1");
    EXPECT_EQ(page->EditOrt->Text(), "Customer town");
}

} // namespace
} // namespace transfertest
