// The transfer dialog on a real X server beyond the send: a receive over an open page and a key
// check against the simulated device, chosen, typed and clicked as a user does, the program's
// boxes answered with their own buttons.
#include "DeviceSteps.h"

#include "SimDevice.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "link/EngineHarness.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/customer/FrameKunde.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/RichEdit.h"

#include <cstdint>
#include <QMessageBox>

#include <cstring>
#include <functional>

namespace xreal {

class TransferDialogActions : public DeviceSteps {
protected:
    /// A named configuration of the simulated device's board, so that the dialog offers it all.
    void PrepareConfiguration() {
        std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Test");
        form->Doc().CfgKunde.DevKind = 2;
        form->Doc().CfgKunde.FernzuOn = 1;
        std::strcpy(form->Doc().CfgKunde.SerNo, "12345678");
    }
    /// The radio button clicked on its circle.
    static void Choose(User& u, TRadioButton* r, const char* what) {
        ClickIndicator(u, *r);
        ASSERT_TRUE(u.WaitFor([r] { return r->Checked(); }, what));
    }
    static void Into(User& u, TControl* field, const char*) { ASSERT_TRUE(ClickInto(u, *field)); }
    /// The TCP way to the simulated device on this port, typed into the dialog's fields.
    static void TypeTcpWay(User& u, TFormDatTransfer* d, std::uint16_t port) {
        Choose(u, d->RadioButtonTCP, "the TCP way");
        u.Ask([d] {
            d->EditRufNr->SetText("");
            d->EditIp5->SetText("");
            return 0;
        });
        Into(u, d->EditRufNr, "the address field");
        for (const char* part : {"127", "0", "0"}) {
            u.Type(part);
            u.Key("period");
        }
        u.Type("1");
        Into(u, d->EditIp5, "the port field");
        u.Type(std::to_string(port));
    }
    /// Until `ended` holds; every box of the program on the way is answered with Yes where it
    /// asks and with OK where it tells, each with one click.
    bool RunToEnd(User& u, const std::function<bool()>& ended, const char* what) {
        const auto box = [] {
            auto* b = qobject_cast<QMessageBox*>(QtDialog());
            return b != nullptr && b->isVisible() ? b : nullptr;
        };
        for (;;) {
            if (!u.WaitFor([&] { return ended() || box() != nullptr; }, what)) return false;
            if (u.Ask(ended)) return true;
            AnswerBox(u, u.Ask([&box] {
                QMessageBox* b = box();
                return b != nullptr && b->button(QMessageBox::Yes) != nullptr ? QMessageBox::Yes : QMessageBox::Ok;
            }));
            if (HasFailure()) return false;
        }
    }
    static bool Ended(const TFormDatTransfer* d) {
        return d->ResetDone != 0 && d->ButtonDatTransOK->Enabled() && d->CfgClass == nullptr &&
               QtDialog() == nullptr;
    }
    static bool InfoHas(const TFormDatTransfer* d, const std::string& part) {
        for (int i = 0; i < d->RichEditVerbInfos->Lines().Count(); ++i)
            if (d->RichEditVerbInfos->Lines()[i].find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TransferDialogActions, AReceivedConfigurationReplacesTheOneWhosePageIsOpen) {
    WithDeviceOverTcp({}, [&](User& u, sim::SimDevice& device, std::uint16_t port) {
        NewConfiguration(u);
        // The device's configuration: this one under another name and customer, as the
        // program's writer writes it.
        const std::vector<std::uint8_t> image = u.Ask([&] {
            const std::unique_ptr<TCfgCopy> open = std::make_unique<TCfgCopy>();
            record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *open);
            PrepareConfiguration();
            rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Geraet");
            rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Vom Geraet");
            const std::string file = rtl::ToFsPath(form->Ctx().UserPath + "device.img");
            Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file);
            record::RestoreSnapshot(*open, form->Doc().CfgData, form->Doc().CfgKunde);
            std::vector<std::uint8_t> bytes;
            rtl::ReadFileBytes(file, bytes);
            return bytes;
        });
        ASSERT_FALSE(image.empty());
        device.SetStoredImage(image);
        // The customer page open, a name typed and not stored yet.
        const std::string customerNode = u.Ask([this] { return form->Ctx().TreeNodeText[17]; });
        ChooseNode(u, customerNode);
        TEdit* name = u.Ask([this] {
            auto* page = dynamic_cast<TFrame_Kunde*>(form->PageFrame[static_cast<int>(TPageSlot::Kunde)]);
            return page != nullptr ? page->EditKndName : nullptr;
        });
        ASSERT_NE(name, nullptr);
        Into(u, name, "the customer name");
        u.Type("Alt");

        TFormDatTransfer* d = u.Ask([&] {
            PrepareConfiguration();
            form->OpenDatTransfer("1");
            return form->FormDatTransfer;
        });
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitForWindow(u, *d, "the transfer dialog"));
        TypeTcpWay(u, d, port);
        Choose(u, d->RadioButtonEmpfoAns, "the receive action without announcements");
        u.Ask([d] {
            d->EditUser->SetText("");
            d->EditPassw->SetText("");
            return 0;
        });
        if (u.Ask([d] { return d->EditUser->Enabled(); })) { // the user name, where the way asks for it
            Into(u, d->EditUser, "the user field");
            u.Type("tech");
        }
        Into(u, d->EditPassw, "the password field");
        u.Type("1234");
        u.Click(*d->ButtonDatTransOK);
        ASSERT_TRUE(u.WaitFor([d] { return d->CfgClass != nullptr || !d->ButtonDatTransOK->Enabled(); },
                              "the receive started"));
        // The complete receive closes the dialog; the main window shows the device's.
        ASSERT_TRUE(RunToEnd(
            u, [d] { return Ended(d) && !Shows(*d); }, "the end of the receive"));
        EXPECT_TRUE(u.WaitFor([this] { return Usable(*form); }, "the main window usable again"));
        std::vector<std::uint8_t> got;
        ASSERT_TRUE(u.Ask(
            [&] { return rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + "Konfig.bin"), got); }));
        EXPECT_EQ(got, image);
        EXPECT_NE(u.Ask([this] { return form->Caption(); }).find("Geraet"), std::string::npos);
        ChooseNode(u, customerNode);
        EXPECT_EQ(u.Ask([this] {
            auto* page = dynamic_cast<TFrame_Kunde*>(form->PageFrame[static_cast<int>(TPageSlot::Kunde)]);
            return page != nullptr ? page->EditKndName->Text() : std::string();
        }),
                  "Vom Geraet");
        Shot(u, "transfer-dialog-received");
        // Another page stores the customer page: the device's name stands.
        const std::string systemNode = u.Ask([this] { return form->Ctx().TreeNodeText[13]; });
        ChooseNode(u, systemNode);
        EXPECT_EQ(u.Ask([this] { return rtl::FromRecordText(form->Doc().CfgKunde.KndName); }), "Vom Geraet");
        EXPECT_TRUE(u.Ask([this] { return form->Doc().CfgModified != 0; }));
    });
}

TEST_F(TransferDialogActions, ChecksTheKeyOfTheKeyCommand) {
    WithDeviceOverTcp({}, [&](User& u, sim::SimDevice& device, std::uint16_t port) {
        TFormDatTransfer* d = u.Ask([&] {
            PrepareConfiguration();
            form->Doc().KeyRecord.KeyNo = 7;
            for (int i = 0; i < 5; ++i)
                form->Doc().KeyRecord.Key[i] = 0x22222222u * static_cast<std::uint32_t>(i + 1);
            form->OpenKeyTransfer(12, false);
            return form->FormDatTransfer;
        });
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitForWindow(u, *d, "the transfer dialog"));
        TypeTcpWay(u, d, port);
        Into(u, d->EditPassw, "the password field");
        u.Type("1234");
        u.Click(*d->ButtonDatTransOK);
        ASSERT_TRUE(u.WaitFor([d] { return d->CfgClass != nullptr || !d->ButtonDatTransOK->Enabled(); },
                              "the key check started"));
        ASSERT_TRUE(RunToEnd(
            u, [d] { return Ended(d); }, "the end of the key check"));
        const std::string ok = u.Ask([this] { return form->Ctx().Text("CfgDatenFkt", "MsgKeyOk"); });
        EXPECT_TRUE(u.Ask([d, ok] { return InfoHas(d, ok); }));
        EXPECT_TRUE(device.StoredKey().has_value());
        Shot(u, "transfer-dialog-key-check");
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(u.WaitFor([&] { return !Shows(*d); }, "the dialog closed"));
    });
}

} // namespace xreal
