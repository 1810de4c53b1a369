// The transfer dialog end to end through the stand-in central server and the stand-in dial
// program over 127.0.0.1, driven through its controls on the virtual clock: a configuration
// sent and received byte for byte each way, the server's registration kept across devices and
// keep-alive periods, and the stand-ins' delayed bytes.
#include "TransferFixture.h"

#include "link/CfgdatenfktHost.h"
#include "link/LoopbackPeer.h"
#include "rtl/IniFile.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include "SimCentralServer.h"
#include "SimDialProgram.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

constexpr const char* kModuleKey = "00112233445566778899aabbccddeeff";
constexpr const char* kDeviceId = "004711";
constexpr const char* kRegistration = "reg-pass-2026";

class TransferServerTest : public TransferTest, public ::testing::WithParamInterface<bool> {
protected:
    TransferServerTest() {
        form->Ctx().KZVVisible = 1;
        std::string error;
        EXPECT_TRUE(sim::ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini",
                                              settings.builtInServerKey, &error))
            << error;
        settings.password = kRegistration;
        if (Enciphered()) {
            sim::Key128 key{};
            EXPECT_TRUE(sim::ParseKey128(kModuleKey, key));
            settings.moduleKey = key;
        }
    }
    static bool Enciphered() { return GetParam(); }
    void StartServer() {
        server = std::make_unique<sim::SimCentralServer>(settings);
        server->AddDevice(kDeviceId, device);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }
    /// The server way with its address, registration password and module key, and the start.
    void Register(TFormDatTransfer& d, TRadioButton* action) {
        d.RadioButtonKZV->UserClick();
        d.EditRufNr->SetText("");
        d.EditRufNr->UserType("127.0.0.1");
        // The whole port replaced, as a paste over the selection does.
        d.EditIp5->UserSetText(std::to_string(server->Port()));
        d.EditKey->SetText("");
        if (Enciphered()) d.EditKey->UserType(kModuleKey);
        action->UserClick();
        if (d.EditUser->Text().empty()) d.EditUser->UserType("tech");
        d.EditPassw->SetText("");
        d.EditPassw->UserType(kRegistration);
        d.ButtonDatTransOK->UserClick();
    }
    /// The device id and password as typed, then the connect button.
    void ConnectDevice(TFormDatTransfer& d, TRadioButton* action) {
        action->UserClick();
        d.EditKZV_ID->SetText("");
        d.EditKZV_ID->UserType(kDeviceId);
        d.EditDevPwd->UserType("1234");
        d.ButtonDevConnect->UserClick();
    }
    /// Registered and waiting for the next device: the engine and its server connection stay.
    static bool WaitingForDevice(TFormDatTransfer& d) {
        return d.CfgClass != nullptr && d.ButtonDevConnect->Enabled() && !d.ButtonDevDisconnect->Enabled() &&
               d.ButtonVerbTrennen->Enabled();
    }
    /// The next device behind the registration sends its configuration: the receive's end
    /// disconnects the device and keeps the server; the file is the device's image.
    void ReceiveFromTheNextDevice(TFormDatTransfer& d) {
        rtl::DeleteFile(UserFile("Konfig.bin"));
        dialogs.AnswerAllBoxes(rtl::IDOK);
        ConnectDevice(d, d.RadioButtonEmpf);
        ASSERT_TRUE(RunUntil([&] { return server->Stats().deviceDisconnects == 1 && WaitingForDevice(d); }));
        Bytes got;
        rtl::ReadFileBytes(UserFile("Konfig.bin"), got);
        EXPECT_EQ(got, image);
    }
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(200)) {
        if (RunUntilVirtual(done, bound)) return true;
        ADD_FAILURE() << Story();
        return false;
    }
    std::string Story() const {
        std::string s = "server:";
        for (const std::string& line : server->Transcript())
            s += "\n  " + line;
        const std::string log = Log();
        return s + "\nserver error: " + server->LastError() + "\nlog:\n" +
               log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    }

    sim::ServerSettings settings;
    sim::SimDevice device;
    std::unique_ptr<sim::SimCentralServer> server;
};

TEST_P(TransferServerTest, RegistersSendsAndReceivesThroughTheServerAndKeepsTheRegistration) {
    StartServer();
    TFormDatTransfer& d = Open();
    Register(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    EXPECT_FALSE(d.PanelWay->Visible());
    EXPECT_TRUE(d.LabelKZVInfo->Visible());
    ASSERT_TRUE(RunUntil([&] { return d.ButtonDevConnect->Enabled(); }));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgKZVRegOk")));
    EXPECT_FALSE(d.ButtonDevDisconnect->Enabled());
    EXPECT_EQ(server->RegisteredUser(), "tech");
    EXPECT_EQ(form->LinkHost().KZVState(), 6u);

    // Keep-alives across three periods of the announced 60 s keep the registration.
    for (int period = 0; period < 3; ++period) {
        loop.Advance(55000);
        server->SendKeepAlive();
        // The registration's confirmation and each keep-alive, as the program logs them.
        ASSERT_TRUE(loop.AdvanceUntil([&] { return Count(Log(), "<-- KZVB_TK_IDLE") > period + 1; }, 0));
    }
    EXPECT_TRUE(WaitingForDevice(d));

    ConnectDevice(d, d.RadioButtonSenden);
    EXPECT_EQ(d.EditDevPwd->Text(), "");
    ASSERT_TRUE(RunUntil([&] { return InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")); }));
    EXPECT_EQ(device.StoredImage(), image);
    // Written for the start and again for the device.
    EXPECT_EQ(imagesWritten, 2);
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgKZVDevConn")));
    // The device starts its new configuration and leaves; the server says so.
    server->DisconnectDevice(2);
    ASSERT_TRUE(RunUntil([&] { return InfoHas(d, Text("FormDatTrans", "MsgKZVDevTrenn0")); }));
    EXPECT_TRUE(WaitingForDevice(d));

    // The next device connection needs no new registration; the receive's end disconnects the
    // device and keeps the server.
    ReceiveFromTheNextDevice(d);
    if (HasFatalFailure()) return;
    EXPECT_EQ(server->Stats().registrations, 1);
    EXPECT_EQ(server->Stats().connections, 1);
    EXPECT_EQ(server->Stats().deviceConnects, 2);

    // The disconnect button ends the whole connection, even when the server's word on the
    // device's end comes only after the click.
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return d.DestroyClass->Enabled(); }, 0));
    d.ServerDisconnectReason(0);
    ASSERT_TRUE(RunUntil([&] { return Idle(d) && d.CfgClass == nullptr && !server->ClientConnected(); }));
    EXPECT_TRUE(d.PanelWay->Visible());
    EXPECT_FALSE(d.LabelKZVInfo->Visible());
    EXPECT_FALSE(d.ButtonDevConnect->Enabled());
    EXPECT_EQ(server->LastError(), "");
    EXPECT_EQ(server->Stats().protocolErrors, 0);
}

TEST_P(TransferServerTest, AnUnknownDeviceIdOrAServerThatFallsSilentKeepsNoSuccess) {
    StartServer();
    TFormDatTransfer& d = Open();
    // A device id with a letter is refused and emptied; nothing is sent.
    Register(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return d.ButtonDevConnect->Enabled(); }));
    dialogs.ExpectBox(form->MsgAllgText("MsgOnlyNumeric"));
    d.EditKZV_ID->UserSetText("12a");
    EXPECT_EQ(d.EditKZV_ID->Text(), "");
    dialogs.ExpectBox(Text("FormDatTrans", "MsgKZV_IDError"));
    d.ButtonDevConnect->UserClick();
    EXPECT_EQ(server->Stats().deviceConnects + server->Stats().refusedDeviceConnects, 0);

    // An id the server does not serve: the server disconnects, the registration stays.
    d.EditKZV_ID->UserType("999");
    d.EditDevPwd->UserType("1234");
    d.ButtonDevConnect->UserClick();
    ASSERT_TRUE(RunUntil([&] { return server->Stats().refusedDeviceConnects == 1 && WaitingForDevice(d); }));
    EXPECT_TRUE(device.StoredImage().empty());

    // The server falls silent: the keep-alive supervision ends the connection after the
    // announced interval and its 20 s.
    server->Configure([](sim::ServerSettings& s) { s.faults.silent = true; });
    ASSERT_TRUE(RunUntil([&] { return Idle(d) && d.CfgClass == nullptr; }, std::chrono::seconds(120)));
    EXPECT_NE(Log().find("KZVKeepAlive Timer"), std::string::npos);
    EXPECT_FALSE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")));
}

TEST_P(TransferServerTest, ARefusedRegistrationEndsTheConnectionAndTheNextStartRegisters) {
    settings.faults.refuseRegistration = true;
    StartServer();
    TFormDatTransfer& d = Open();
    Register(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return Idle(d) && d.CfgClass == nullptr; }));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgKVZ_PWD_ERROR")));
    EXPECT_FALSE(d.ButtonDevConnect->Enabled());
    EXPECT_TRUE(d.PanelWay->Visible());
    EXPECT_EQ(server->Stats().refusedRegistrations, 1);

    server->Configure([](sim::ServerSettings& s) { s.faults.refuseRegistration = false; });
    Register(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return d.ButtonDevConnect->Enabled(); }));
    EXPECT_EQ(server->Stats().registrations, 1);
}

// Reasons 7 to 9 have no text of their own: the connection box gets an empty line for each.
TEST_P(TransferServerTest, ADisconnectReasonWithoutTextLeavesAnEmptyLine) {
    StartServer();
    TFormDatTransfer& d = Open();
    Register(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return d.ButtonDevConnect->Enabled(); }));
    ConnectDevice(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")); }));
    const TStrings& lines = d.RichEditVerbInfos->Lines();
    const int before = lines.Count();
    server->DisconnectDevice(8);
    ASSERT_TRUE(RunUntil([&] { return WaitingForDevice(d) && lines.Count() > before; }));
    EXPECT_EQ(lines[before], "");
}

// The server holds back some of the device's bytes, and all after them, for a while: the image
// still arrives whole and the same, each way.
TEST_P(TransferServerTest, DelayedBytesFromTheServerStillMoveTheImageByteForByte) {
    settings.faults.delayToProgramPct = 30;
    settings.faults.delayMs = 150;
    settings.seed = 11;
    StartServer();
    TFormDatTransfer& d = Open();
    Register(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return d.ButtonDevConnect->Enabled(); }));
    ConnectDevice(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntil([&] { return InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")); }));
    EXPECT_EQ(device.StoredImage(), image);
    server->DisconnectDevice(2);
    ASSERT_TRUE(RunUntil([&] { return InfoHas(d, Text("FormDatTrans", "MsgKZVDevTrenn0")); }));

    ReceiveFromTheNextDevice(d);
    if (HasFatalFailure()) return;
    EXPECT_GT(server->Stats().faults, 0);
    EXPECT_EQ(server->Stats().protocolErrors, 0);
}

// Forwarding to external software: the device's password is not asked, and what the external
// software sends the program's own socket goes to the device through the server.
TEST_P(TransferServerTest, TheForwardingActionPassesTheExternalSoftwaresBytesToTheDevice) {
    form->Ctx().KZVGMA = 1;
    const int softwarePort = linktest::LoopbackSocket::FreePort();
    rtl::TIniFile(form->SettingsFileName()).WriteString("System", "TCPGMAPort", std::to_string(softwarePort));
    StartServer();
    TFormDatTransfer& d = Open();
    Register(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunUntil([&] { return d.ButtonDevConnect->Enabled(); }));
    ASSERT_TRUE(d.RadioButtonKZVGMA->Visible());
    ASSERT_TRUE(d.EditDevPwd->Enabled());
    d.RadioButtonKZVGMA->UserClick();
    EXPECT_FALSE(d.EditDevPwd->Enabled());
    EXPECT_FALSE(d.LabelDevPwd->Enabled());
    d.EditKZV_ID->SetText("");
    d.EditKZV_ID->UserType(kDeviceId);
    d.ButtonDevConnect->UserClick();
    ASSERT_TRUE(RunUntil([&] { return server->Forwarding() && d.ButtonDevDisconnect->Enabled(); }));

    linktest::LoopbackSocket software = linktest::LoopbackSocket::Connect(softwarePort);
    ASSERT_TRUE(software.Ok());
    const std::uint64_t before = server->Stats().bytesToDevice;
    software.Send({'G', 'M', 'A', 0x02, 0x10});
    EXPECT_TRUE(RunUntil([&] { return server->Stats().bytesToDevice == before + 5; }));
    EXPECT_TRUE(InfoHas(d, Text("FormDatTrans", "MsgKZVWeiterlGMA")));
    d.ButtonVerbTrennen->UserClick();
    EXPECT_TRUE(RunUntil([&] { return Idle(d); }));
}

INSTANTIATE_TEST_SUITE_P(Plain, TransferServerTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Enciphered, TransferServerTest, ::testing::Values(true));

// ---- The dial program ---------------------------------------------------------------------

struct DialWay {
    const char* name;
    const char* version; ///< the scheme the stand-in speaks
    sim::CallKind kind;
    const char* service; ///< the suffix the way gives the number
};
void PrintTo(const DialWay& w, std::ostream* os) {
    *os << w.name << " " << w.version;
}

class TransferDialTest : public TransferTest, public ::testing::WithParamInterface<DialWay> {
protected:
    void StartDialProgram(sim::DialFaults faults = {}) {
        sim::DialSettings s;
        s.commandPort = 0;
        s.dataPort = 0;
        s.version = GetParam().version;
        s.faults = std::move(faults);
        s.seed = 5;
        dial = std::make_unique<sim::SimDialProgram>(s);
        dial->SetDefaultLine(device, GetParam().kind);
        std::string error;
        ASSERT_TRUE(dial->Start(&error)) << error;
        rtl::TIniFile ini(form->SettingsFileName());
        ASSERT_TRUE(ini.WriteStrings("Rudo", {{"RudoHost", "127.0.0.1"},
                                              {"CmdPort", std::to_string(dial->CommandPort())},
                                              {"DataPort", std::to_string(dial->DataPort())},
                                              {"ServerPort", "0"},
                                              {"AutoStart", "1"},
                                              {"PausePSTN", "0"}}));
        form->DialProgramStarter = [this](const std::string& program, const std::vector<std::string>&,
                                          const std::string&, bool) {
            startedPrograms.push_back(program);
            return -1;
        };
    }
    TRadioButton* Way(TFormDatTransfer& d) const {
        return std::string(GetParam().name) == "ISDN" ? d.RadioButtonISDNISDN : d.RadioButtonModPSTN;
    }
    void Dial(TFormDatTransfer& d, TRadioButton* action) {
        Way(d)->UserClick();
        d.EditRufNr->SetText("");
        d.EditRufNr->UserType("0301234567");
        StartAction(d, action);
    }
    int HangUps() const {
        int n = 0;
        for (const std::string& c : dial->Commands())
            n += c.find("ATH") != std::string::npos;
        return n;
    }

    std::string Story() const {
        std::string s = "dial program:";
        for (const std::string& line : dial->Transcript())
            s += "\n  " + line;
        const std::string log = Log();
        return s + "\nlog:\n" + log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    }

    sim::SimDevice device;
    std::unique_ptr<sim::SimDialProgram> dial;
    std::vector<std::string> startedPrograms;
};

TEST_P(TransferDialTest, CallsSendsAndReceivesByteForByteAndHangsUp) {
    StartDialProgram();
    TFormDatTransfer& d = Open();
    Dial(d, d.RadioButtonSenden);
    ASSERT_NE(d.CfgClass, nullptr);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(device.StoredImage(), image);
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK"))) << Story();
    EXPECT_EQ(dial->NewScheme(), std::string(GetParam().version) >= "3.26");
    EXPECT_EQ(dial->LastNumber(), std::string("0301234567") + GetParam().service);
    // With AutoStart the dial program is started for the call (here it is not there).
    EXPECT_EQ(startedPrograms.size(), 1u);

    // The call stands until the device or this program ends it: the next start hangs up first.
    rtl::DeleteFile(UserFile("Konfig.bin"));
    dialogs.AnswerAllBoxes(rtl::IDOK);
    Dial(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    Bytes got;
    rtl::ReadFileBytes(UserFile("Konfig.bin"), got);
    EXPECT_EQ(got, image);
    // The receive ends the connection itself: it hangs up and closes the dial program this
    // program started.
    ASSERT_TRUE(loop.AdvanceUntil([&] { return !dial->CallUp(); }, 5000)) << Story();
    EXPECT_EQ(HangUps(), 2) << Story();
    EXPECT_EQ(form->DialProgramStarted, 0);
    EXPECT_EQ(startedPrograms.size(), 2u);
    const sim::DialStats stats = dial->Stats();
    EXPECT_EQ(stats.callsUp, 2);
    EXPECT_EQ(stats.errors, 0);
}

// The dial program holds back some of the device's bytes, and all after them, for a while:
// the image still arrives whole and the same, each way.
TEST_P(TransferDialTest, DelayedBytesFromTheDialProgramStillMoveTheImageByteForByte) {
    sim::DialFaults faults;
    faults.delayToProgramPct = 30;
    faults.delayMs = 150;
    StartDialProgram(faults);
    TFormDatTransfer& d = Open();
    Dial(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK"))) << Story();
    EXPECT_EQ(device.StoredImage(), image);

    rtl::DeleteFile(UserFile("Konfig.bin"));
    dialogs.AnswerAllBoxes(rtl::IDOK);
    Dial(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    Bytes got;
    rtl::ReadFileBytes(UserFile("Konfig.bin"), got);
    EXPECT_EQ(got, image) << Story();
    EXPECT_GT(dial->Stats().faults, 0);
}

std::string WayName(const ::testing::TestParamInfo<DialWay>& way) {
    return way.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, TransferDialTest,
                         ::testing::Values(DialWay{"ISDN", "3.26", sim::CallKind::Isdn, "C18"},
                                           DialWay{"Modem", "3.25", sim::CallKind::Modem, "C4"}),
                         WayName);

} // namespace
} // namespace transfertest
