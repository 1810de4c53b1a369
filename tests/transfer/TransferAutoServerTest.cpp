// The unattended send of the command line on the central-server way: the program registers
// at the stand-in server, connects the device behind it once registered, sends, and ends with
// the device's answer as its exit code.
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
    /// the device's id and password, and the file to send.
    std::string Line(const std::string& deviceId) const {
        return std::string("7;") + kAutoRegistration + ";127.0.0.1;" + std::to_string(server->Port()) +
               ";tech;;" + deviceId + ";1234;0;/tmp/customer.cfg";
    }
    void ReadsAsConfiguration() {
        form->CfgFileReader = [this](const std::string&, const std::string& file, int) {
            if (file.find("customer") == std::string::npos) return 0;
            std::strcpy(form->CfgData.Kopf.CfgName, "Customer");
            std::strcpy(form->CfgKunde.SerNo, "12345678");
            form->CfgKunde.FernzuOn = 1;
            form->CfgKunde.DevKind = 2;
            return 0x0762;
        };
    }
    /// Runs until the program ended; the device leaves the server once it took the
    /// configuration, as a device restarting with it does.
    bool RunToExit() {
        bool left = false;
        return RunUntilVirtual(
            [&] {
                if (!left && !device.StoredImage().empty()) {
                    left = true;
                    server->DisconnectDevice(2);
                }
                return form->Exited;
            },
            std::chrono::seconds(200));
    }

    sim::ServerSettings settings;
    sim::SimDevice device;
    std::unique_ptr<sim::SimCentralServer> server;
};

TEST_F(TransferAutoServerTest, RegistersConnectsTheDeviceAndEndsWithTheSendsResult) {
    struct Case {
        const char* deviceId;
        int exitCode;
    };
    // A known device takes the configuration; an id the server does not know is refused.
    for (const Case c : {Case{kAutoDeviceId, 0}, Case{"999", 1}}) {
        SCOPED_TRACE(c.deviceId);
        device.SetStoredImage({});
        StartServer();
        Restart(Line(c.deviceId));
        ReadsAsConfiguration();
        dialogs.AnswerAllBoxes(rtl::IDOK);
        ASSERT_TRUE(RunToExit()) << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
        EXPECT_EQ(form->ExitCode, c.exitCode);
        EXPECT_EQ(device.StoredImage(), c.exitCode == 0 ? image : Bytes{});
        EXPECT_EQ(server->Stats().registrations, 1);
        EXPECT_EQ(server->RegisteredUser(), "tech");
        EXPECT_NE(Log().find("Autom. Geraet verbinden"), std::string::npos);
        EXPECT_EQ(server->Stats().refusedDeviceConnects, c.exitCode == 0 ? 0 : 1);
        server.reset();
    }
}

} // namespace
} // namespace transfertest
