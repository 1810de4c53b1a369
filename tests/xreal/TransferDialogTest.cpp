// The transfer dialog on a real X server: opened from the main window, a send to the simulated
// device typed and clicked as a user does, its end seen, and the dialog closed with its own
// button.
#include "Steps.h"

#include "SimDevice.h"
#include "TcpAttachment.h"
#include "link/EngineHarness.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Files.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPlatform.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include <cstring>

namespace xreal {

class TransferDialog : public Steps {
protected:
    void Choose(User& u, TRadioButton* r, const char* what) { ChooseRadio(u, *r, what); }
    void Into(User& u, TControl* field, const char* what) { ClickInto(u, *field, what); }
    /// The user's name and the password typed into their fields.
    void Login(User& u, TFormDatTransfer* d, const char* password) {
        Into(u, d->EditUser, "the user field");
        u.Type("tech");
        Into(u, d->EditPassw, "the password field");
        u.Type(password);
    }
    /// The dialog opened for a configuration the device takes, with a send over TCP to the port.
    TFormDatTransfer* OpenForSend(User& u, const std::vector<std::uint8_t>& image, int port) {
        TFormDatTransfer* d = u.Ask([&] {
            std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Test");
            form->Doc().CfgKunde.DevKind = 2;
            form->Doc().CfgKunde.FernzuOn = 1;
            std::strcpy(form->Doc().CfgKunde.SerNo, "12345678");
            form->CfgImageWriter = [&image, this](int, const std::string&) {
                return rtl::WriteFileAtomic(rtl::ToFsPath(form->Ctx().UserPath + "Konfig.bin"), image);
            };
            form->OpenDatTransfer("1");
            return form->FormDatTransfer;
        });
        EXPECT_NE(d, nullptr);
        if (d == nullptr) return nullptr;
        EXPECT_TRUE(WaitForWindow(u, *d, "the transfer dialog"));
        Choose(u, d->RadioButtonTCP, "the TCP way");
        Choose(u, d->RadioButtonSenden, "the send action");
        Into(u, d->EditRufNr, "the address field");
        for (const char* part : {"127", "0", "0"}) {
            u.Type(part);
            u.Key("period");
        }
        u.Type("1");
        Into(u, d->EditIp5, "the port field");
        u.Type(std::to_string(port));
        return d;
    }
};

TEST_F(TransferDialog, SendsToTheSimulatedDeviceAndClosesWithItsButton) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(2000, 3);
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        TFormDatTransfer* d = OpenForSend(u, image, tcp.Port());
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        Login(u, d, "1234");
        EXPECT_EQ(u.Ask([d] { return d->EditRufNr->Text() + " " + d->EditUser->Text(); }), "127.0.0.1 tech");
        Shot(u, "transfer-dialog");
        u.Click(*d->ButtonDatTransOK);
        EXPECT_TRUE(u.WaitFor([&] { return d->ResetDone != 0 && d->ButtonDatTransOK->Enabled(); },
                              "the end of the send"));
        EXPECT_EQ(device.StoredImage(), image);
        Shot(u, "transfer-dialog-sent");
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(u.WaitFor([&] { return !Shows(*d) && d->CfgClass == nullptr; }, "the dialog closed"));

        // The address is remembered in the user folder, wherever the next configuration lies:
        // the next time the TCP way offers it, and a click on the field shows the list.
        d = u.Ask([&] {
            form->Ctx().DataPath = tmp / "elsewhere/";
            form->OpenDatTransfer("1");
            return form->FormDatTransfer;
        });
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitForWindow(u, *d, "the transfer dialog again"));
        Choose(u, d->RadioButtonTCP, "the TCP way again"); // or kept from the last connection
        EXPECT_EQ(u.Ask([d] { return d->EditRufNr->Text() + ":" + d->EditIp5->Text(); }),
                  "127.0.0.1:" + std::to_string(tcp.Port()));
        u.Click(*d->EditRufNr);
        EXPECT_TRUE(u.WaitFor(
            [d] {
                // The list gets its widget as it first shows.
                const QWidget* list = vclqt::WidgetOf(*d->AuswListe);
                return Shows(*d) && list != nullptr && list->isVisible();
            },
            "the address list"));
        Shot(u, "transfer-dialog-address-list");
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(u.WaitFor([&] { return !Shows(*d); }, "the dialog closed again"));
    });
}

TEST_F(TransferDialog, AfterARefusedLoginAndItsBoxTheKeptNameStandsSelected) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(2000, 3);
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        TFormDatTransfer* d = OpenForSend(u, image, tcp.Port());
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        Login(u, d, "9999");
        u.Click(*d->ButtonDatTransOK);
        // The device refuses the password; its box is answered with a click on OK.
        AnswerBox(u, QMessageBox::Ok);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(u.WaitFor(
            [&] {
                return d->ResetDone != 0 && d->ButtonDatTransOK->Enabled() && HasFocus(*d->EditUser) &&
                       qobject_cast<QLineEdit*>(vclqt::WidgetOf(*d->EditUser))->selectedText() == "tech";
            },
            "the box gone, the user name selected in its field"));
        Shot(u, "transfer-dialog-after-refused-login");
        // Typed again at once: the name replaces the kept one, then the right password.
        u.Type("tech");
        u.Key("Tab");
        u.Type("1234");
        EXPECT_TRUE(u.WaitFor([d] { return d->EditUser->Text() == "tech" && d->EditPassw->Text() == "1234"; },
                              "the name typed over the kept one, then the password"));
        u.Click(*d->ButtonDatTransOK);
        EXPECT_TRUE(u.WaitFor([&] { return device.StoredImage() == image && d->ButtonDatTransOK->Enabled(); },
                              "the send after the second login"));
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(u.WaitFor([&] { return !Shows(*d) && d->CfgClass == nullptr; }, "the dialog closed"));
    });
}

TEST_F(TransferDialog, AfterASendWhatIsTypedAgainReplacesTheKeptName) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(2000, 3);
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        TFormDatTransfer* d = OpenForSend(u, image, tcp.Port());
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        Login(u, d, "1234");
        std::uint64_t before = device.ImageGeneration();
        u.Click(*d->ButtonDatTransOK);
        // The session emptied the password: the kept name stands selected, ready to be typed over.
        ASSERT_TRUE(u.WaitFor(
            [&] {
                return device.ImageGeneration() > before && d->ResetDone != 0 && d->ButtonDatTransOK->Enabled() &&
                       HasFocus(*d->EditUser) &&
                       qobject_cast<QLineEdit*>(vclqt::WidgetOf(*d->EditUser))->selectedText() == "tech";
            },
            "the end of the send, the user name selected"));
        Shot(u, "transfer-dialog-after-send");
        // The login again, typed as the first time: the name, Tab, the password.
        u.Type("tech");
        u.Key("Tab");
        u.Type("1234");
        // The keys are on their way to the program when Type returns: wait for them, then look.
        EXPECT_TRUE(u.WaitFor([d] { return d->EditUser->Text() == "tech" && d->EditPassw->Text() == "1234"; },
                              "the name typed over the kept one, then the password"))
            << "name: " << u.Ask([d] { return d->EditUser->Text(); });
        before = device.ImageGeneration();
        u.Click(*d->ButtonDatTransOK);
        EXPECT_TRUE(u.WaitFor(
            [&] {
                return device.ImageGeneration() > before && d->ResetDone != 0 && d->ButtonDatTransOK->Enabled();
            },
            "the end of the second send"));
        EXPECT_EQ(device.StoredImage(), image) << "the second login did not reach the device";
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(u.WaitFor([&] { return !Shows(*d) && d->CfgClass == nullptr; }, "the dialog closed"));
    });
}

TEST_F(TransferDialog, OpensFromTheMainWindowsButtonAfterTheCheck) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        EXPECT_FALSE(u.Ask([this] { return form->AdvSmoothButtonDatTrans->Enabled(); }))
            << "nothing to transfer before a configuration is open";
        NewConfiguration(u);
        ASSERT_TRUE(u.WaitFor([this] { return form->AdvSmoothButtonDatTrans->Enabled(); },
                              "the data-transfer button usable"));
        u.Click(*form->AdvSmoothButtonDatTrans);
        // A new configuration passes the check and counts as changed: the save question comes
        // first; No goes on without saving.
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(
            u.WaitFor([this] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                      "the transfer dialog"));
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        Shot(u, "transfer-dialog-from-button");
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(
            u.WaitFor([&] { return form->FormDatTransfer == nullptr || !Shows(*d); }, "the dialog closed"));
        EXPECT_TRUE(u.Ask([this] { return Usable(*form); })) << "the main window goes on";
    });
}

TEST_F(TransferDialog, AfterIgnoredCheckErrorsTheDialogSaysWhySendIsNotOffered) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ASSERT_TRUE(u.WaitFor([this] { return form->AdvSmoothButtonDatTrans->Enabled(); },
                              "the data-transfer button usable"));
        // A line above 32 routed to a TELIM receiver is an error of the check.
        u.Ask([this] {
            TCfgData& d = form->Doc().CfgData;
            form->Doc().CfgKunde.OptLiNr = 1;
            d.ZielNsl[0].Typ = 1; // TELIM
            d.LinieNsl[32].Code = 1;
            d.LinieNsl[32].Ziel[0] = 1;
            return true;
        });
        u.Click(*form->AdvSmoothButtonDatTrans);
        ASSERT_TRUE(u.WaitFor([this] { return form->DataCheck != nullptr && Shows(*form->DataCheck); },
                              "the plausibility check"));
        ASSERT_TRUE(u.Ask([this] { return form->DataCheck->ErrorFound; })) << "the fixture has no error";
        u.Click(*form->DataCheck->ButtonIgnore);
        // Ignored errors: no save question, the dialog opens with sending greyed.
        ASSERT_TRUE(
            u.WaitFor([this] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                      "the transfer dialog"));
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        EXPECT_FALSE(u.Ask([d] { return d->RadioButtonSenden->Enabled(); })) << "sending is offered";
        const std::string why = u.Ask([this] { return form->Ctx().Text("FormDatTrans", "MsgSendLockedCheck"); });
        ASSERT_FALSE(why.empty());
        EXPECT_NE(why, "**");
        EXPECT_TRUE(u.WaitFor(
            [d, why] {
                const TStrings& lines = d->RichEditVerbInfos->Lines();
                for (int i = 0; i < lines.Count(); ++i)
                    if (lines[i] == why) return true;
                return false;
            },
            "the reason in the connection box"));
        EXPECT_TRUE(u.Ask([d] { return vclqt::WidgetOf(*d->RichEditVerbInfos)->isVisible(); }));
        Shot(u, "transfer-dialog-send-locked");
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(
            u.WaitFor([&] { return form->FormDatTransfer == nullptr || !Shows(*d); }, "the dialog closed"));
    });
}

} // namespace xreal
