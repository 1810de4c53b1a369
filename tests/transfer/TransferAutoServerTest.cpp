// The unattended helpdesk run of the command line on the central-server way: the program
// registers at the stand-in server and connects the device behind it once registered.
#include "TransferFixture.h"

#include "SimCentralServer.h"

#include "link/Cfgdatenfkt.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

constexpr const char* kAutoDeviceId = "004711";
constexpr const char* kAutoRegistration = "reg-pass-2026";

class TransferAutoServerTest : public TransferTest {
protected:
    TransferAutoServerTest() {
        std::string error;
        EXPECT_TRUE(sim::ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini",
                                              settings.builtInServerKey, &error))
            << error;
        settings.password = kAutoRegistration;
    }
    void StartServer() {
        server = std::make_unique<sim::SimCentralServer>(settings);
        server->AddDevice(kAutoDeviceId, device);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }
    /// Way 7 with the server's address, the registration password, the user, no module key,
    /// the device's id and password, and the ninth field.
    std::string Line(const std::string& deviceId) const {
        return std::string("7;") + kAutoRegistration + ";127.0.0.1;" + std::to_string(server->Port()) +
               ";tech;;" + deviceId + ";1234;0;";
    }

    sim::ServerSettings settings;
    sim::SimDevice device;
    std::unique_ptr<sim::SimCentralServer> server;
};

TEST_F(TransferAutoServerTest, RegistersAndConnectsTheDeviceBehindTheServerOnce) {
    struct Case {
        const char* deviceId;
        bool known;
    };
    // A known device is connected; an id the server does not know is refused.
    for (const Case c : {Case{kAutoDeviceId, true}, Case{"999", false}}) {
        SCOPED_TRACE(c.deviceId);
        StartServer();
        const int pressedBefore = Count(Log(), "Autom. Geraet verbinden");
        Restart(Line(c.deviceId));
        dialogs.AnswerAllBoxes(rtl::IDOK);
        ASSERT_TRUE(RunUntilVirtual(
            [&] { return server->Stats().deviceConnects + server->Stats().refusedDeviceConnects > 0; },
            std::chrono::seconds(60)))
            << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
        ASSERT_NE(form->FormDatTransfer, nullptr);
        EXPECT_TRUE(form->FormDatTransfer->RadioButtonHlpDsk->Checked());
        EXPECT_EQ(server->Stats().registrations, 1);
        EXPECT_EQ(server->RegisteredUser(), "tech");
        EXPECT_EQ(Count(Log(), "Autom. Geraet verbinden"), pressedBefore + 1);
        EXPECT_EQ(server->Stats().refusedDeviceConnects, c.known ? 0 : 1);
        EXPECT_EQ(form->AutoHlpDskStep, 4u);
        EXPECT_FALSE(form->TimerAutoHlpDsk->Enabled()) << "the run goes on in the helpdesk view";
        delete form->FormDatTransfer;
        form->FormDatTransfer = nullptr;
        server.reset();
    }
}

TEST_F(TransferAutoServerTest, ARegisteredServerConnectionIsTakenOverForTheHelpdeskAndTheTransfer) {
    StartServer();
    Restart(Line("999")); // a device the server does not know: the registration stays alone
    dialogs.AnswerAllBoxes(rtl::IDOK);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return server->Stats().refusedDeviceConnects > 0; }, std::chrono::seconds(60)));
    ASSERT_NE(form->FormDatTransfer, nullptr);
    TFormDatTransfer& d = *form->FormDatTransfer;
    ASSERT_TRUE(
        RunUntilVirtual([&] { return !d.ButtonDatTransOK->Enabled() && d.ButtonVerbTrennen->Enabled(); },
                        std::chrono::seconds(30)));
    Cfg_Daten_Fkt* engine = d.CfgClass;
    ASSERT_NE(engine, nullptr);

    // The dialog to the background, then the helpdesk button: the view over the same
    // connection, the action shown as text.
    d.ButtonBackground->UserClick();
    form->AdvSmoothButtonHlpDsk->SetEnabled(true);
    form->AdvSmoothButtonHlpDsk->UserClick();
    EXPECT_EQ(form->FormDatTransfer, &d);
    EXPECT_EQ(d.CfgClass, engine) << "no new connection";
    ASSERT_NE(form->HlpDskFrame, nullptr);
    EXPECT_TRUE(d.RadioButtonHlpDsk->Checked());
    EXPECT_EQ(d.StartMode, 6);
    EXPECT_FALSE(d.GroupBoxAktion->Visible());
    EXPECT_TRUE(d.LAllgAktionTxt->Visible());
    EXPECT_EQ(d.LAllgAktionTxt->Caption(), d.MsgTxt[10]);

    // The data-transfer button: the action choice again, on the same connection.
    d.ButtonBackground->UserClick();
    form->AdvSmoothButtonDatTrans->SetEnabled(true);
    form->AdvSmoothButtonDatTrans->UserClick();
    EXPECT_EQ(form->FormDatTransfer, &d);
    EXPECT_EQ(d.CfgClass, engine);
    EXPECT_TRUE(d.GroupBoxAktion->Visible());
    EXPECT_FALSE(d.LAllgAktionTxt->Visible());
    EXPECT_EQ(server->Stats().registrations, 1);
    delete form->FormDatTransfer;
    form->FormDatTransfer = nullptr;
    server.reset();
}

} // namespace
} // namespace transfertest
