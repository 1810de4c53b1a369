// The unattended helpdesk run of the command line on the central-server way: the program
// registers at the stand-in server and connects the device behind it once registered.
#include "TransferFixture.h"

#include "SimCentralServer.h"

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

} // namespace
} // namespace transfertest
