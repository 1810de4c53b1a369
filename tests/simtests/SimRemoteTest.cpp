// The remote path to the unit behind the device, and the refusals selectable by setting.
#include "SimProgramLink.h"

#include "DeviceCommands.h"
#include "Refusals.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using simtest::Got;
using simtest::ProgramLink;
using Bytes = std::vector<std::uint8_t>;

SimSettings WithUnit() {
    SimSettings s;
    s.remote.unit = RemoteSettings::DefaultUnit();
    return s;
}

TEST(SimRemote, HdRemoteReportsWhetherThePathComesUp) {
    struct Case {
        const char* name;
        bool unit;
        bool available;
        std::uint8_t up;
    } cases[] = {{"up", true, true, 1}, {"unit not reachable", true, false, 0}, {"no unit", false, true, 0}};
    for (const Case& c : cases) {
        SimSettings s = c.unit ? WithUnit() : SimSettings{};
        s.remote.available = c.available;
        ProgramLink link(s);
        link.Login();
        const auto got = link.Send('2', HDREQ, {HDREQ_REMOTE, 1, 1});
        ASSERT_EQ(simtest::Show(got), "ACK 2q") << c.name;
        EXPECT_EQ(got[1].payload, (Bytes{HD_REMOTE, c.up})) << c.name;
        EXPECT_EQ(link.device.RemotePathUp(), c.up == 1) << c.name;
    }
}

TEST(SimRemote, WrappedFramesReachTheUnitAndItsAnswersComeBackWrapped) {
    ProgramLink link(WithUnit());
    link.Login();
    link.Send('2', HDREQ, {HDREQ_REMOTE, 1, 1});
    link.remote = true;
    // The device's own lone ACK for the carrier frame, then the unit's ACK and user string.
    const auto user = link.Send('1', 'A');
    ASSERT_EQ(simtest::Show(user), "ACK [ACK] [1a] ACK");
    EXPECT_EQ(std::string(user[2].payload.begin(), user[2].payload.begin() + 8), "ZOQ00001");
    EXPECT_EQ(user[2].payload[34], 0xB9); // byte 35: the external unit's board
    // Software request and boot kernel of the unit, which expects 83-byte blocks.
    EXPECT_EQ(simtest::Show(link.Send('1', BCTRL_SOFTWARE, {15, 0})), "ACK [ACK] [1b] ACK");
    EXPECT_EQ(simtest::Show(link.Send('0', CMD_ENTER_BM)), "ACK [ACK] [0!] ACK");
    const Bytes file = simtest::FirmwareFile(5000, "ZOQ V1.20", 0xB9);
    std::size_t sent = 0;
    std::vector<Got> last;
    for (int chunk = 0; chunk < 2; ++chunk) {
        for (std::size_t in = 0; in < kFirmwareChunk && sent < file.size();) {
            const std::size_t n = std::min({kBlockRemote, kFirmwareChunk - in, file.size() - sent});
            last = link.Send('0', CMD_PUT_DATA, Bytes(file.begin() + sent, file.begin() + sent + n));
            sent += n;
            in += n;
        }
        if (chunk == 0) {
            EXPECT_EQ(simtest::Show(last), "ACK [ACK] [0!] ACK");
        }
    }
    EXPECT_EQ(simtest::Show(last), "ACK [ACK]");
    EXPECT_EQ(simtest::Show(link.Send('0', CMD_EXIT_BM)), "ACK [ACK]");
    SimDevice* unit = link.device.Unit();
    ASSERT_NE(unit, nullptr);
    const FirmwareRecord fw = unit->Firmware();
    EXPECT_TRUE(fw.complete);
    EXPECT_EQ(fw.bytes, file);
    EXPECT_EQ(fw.blockSizes.size(), 49u + 1 + 10 + 1); // 49 x 83 + 29, then 10 x 83 + 74
    EXPECT_EQ(fw.blockSizes[49], 29u);
    EXPECT_TRUE(link.device.Firmware().blockSizes.empty()); // the device itself took nothing
}

TEST(SimRemote, WrappedFramesWithoutAPathAreDropped) {
    ProgramLink link(WithUnit());
    link.Login();
    link.remote = true;
    EXPECT_EQ(simtest::Show(link.Send('1', 'A')), "ACK");
}

TEST(SimRemote, TheUnitsOwnFaultsAreRecoveredThroughThePath) {
    SimSettings s = WithUnit();
    auto unit = std::make_shared<SimSettings>(*s.remote.unit);
    unit->seed = 5;
    unit->ackTimeoutMs = 300;
    unit->outFrames.corruptPct = 40;
    unit->frameRetries = 10;
    s.remote.unit = unit;
    ProgramLink link(s);
    link.Login();
    link.Send('2', HDREQ, {HDREQ_REMOTE, 1, 1});
    link.remote = true;
    // A damaged frame of the unit is answered with a wrapped NAK and comes again.
    std::vector<Got> all;
    for (int i = 0; i < 10; ++i) {
        auto got = link.Send('1', 'A');
        all.insert(all.end(), got.begin(), got.end());
        // A frame damaged past recognition gets no NAK: the unit resends it after its time-out.
        got = link.Advance(400);
        all.insert(all.end(), got.begin(), got.end());
    }
    int users = 0;
    for (const Got& g : all)
        if (g.Is('1', BSTAT_USERSTR) && g.inner) ++users;
    EXPECT_EQ(users, 10) << simtest::Show(all);
    EXPECT_GT(link.device.Unit()->Stats().faults, 0);
    EXPECT_GT(link.device.Unit()->Stats().resends, 0);
}

// ---- refusals ----

struct RemoteRefusal {
    const char* name;
    RefusalPoint point;
    std::uint8_t type, cmd;
    Bytes payload;
};

const std::string kRemotePwd = [] {
    std::string s = "1234";
    for (char& c : s)
        c = static_cast<char>(c ^ 0x17);
    return s;
}();

class SimRefusal : public testing::TestWithParam<RemoteRefusal> {};

TEST_P(SimRefusal, EachPointIsRefusedWithTheChosenAnswerOnly) {
    const RemoteRefusal& c = GetParam();
    for (std::uint8_t answer : {BSTAT_NAK, BSTAT_NAK_PWD}) {
        SimSettings s;
        s.refusals.push_back(RefusalAt(c.point, answer, 1));
        ProgramLink link(s);
        link.Send('1', 'A');
        if (c.point != RefusalPoint::Login) link.Login();
        const auto got = link.Send(c.type, c.cmd, c.payload);
        EXPECT_EQ(simtest::Show(got), std::string("ACK 1") + static_cast<char>(answer)) << c.name;
        // Once only: the same request now goes through.
        const auto again = link.Send(c.type, c.cmd, c.payload);
        ASSERT_FALSE(again.empty()) << c.name;
        EXPECT_FALSE(again.size() == 2 && again[1].Is('1', answer)) << c.name << ": " << simtest::Show(again);
    }
}

Bytes Dafct(std::uint8_t type, std::uint8_t fct) {
    return {type, fct};
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimRefusal,
    testing::Values(
        RemoteRefusal{"Login", RefusalPoint::Login, '1', 'B', Bytes(kRemotePwd.begin(), kRemotePwd.end())},
        RemoteRefusal{"Software", RefusalPoint::Software, '1', 'C', {15, 0}},
        RemoteRefusal{"Forwarding", RefusalPoint::Forwarding, '1', 'I', {}},
        RemoteRefusal{"ConfigWrite", RefusalPoint::ConfigWrite, '2', 'D', Dafct(kDataConfig, 1)},
        RemoteRefusal{"ConfigRead", RefusalPoint::ConfigRead, '2', 'D', Dafct(kDataConfig, 2)},
        RemoteRefusal{"VoiceWrite", RefusalPoint::VoiceWrite, '2', 'D', Dafct(kDataVoice, 1)},
        RemoteRefusal{"VoiceRead", RefusalPoint::VoiceRead, '2', 'D', Dafct(kDataVoice, 2)},
        RemoteRefusal{"ModuleJez", RefusalPoint::ModuleWriteJez, '2', 'D', Dafct(kDataModuleJez, 1)},
        RemoteRefusal{"ModuleJeq", RefusalPoint::ModuleWriteJeq, '2', 'D', Dafct(kDataModuleJeq, 1)},
        RemoteRefusal{"ModuleJuq", RefusalPoint::ModuleWriteJuq, '2', 'D', Dafct(kDataModuleJuq, 1)},
        RemoteRefusal{"KeepAlive", RefusalPoint::KeepAlive, '2', 'Z', {}},
        RemoteRefusal{"SystemInfo", RefusalPoint::SystemInfo, '2', 'Q', {HDREQ_SYSTEM_INFO}},
        RemoteRefusal{"PwdFct", RefusalPoint::PwdFct, '2', 'Q',
                      [] {
                          // The system check's link state, 54 bytes with the password as the program sends
                          // it.
                          Bytes p(54, 0);
                          p[0] = HDREQ_PWD_FCT;
                          p[1] = 7;
                          p[2] = p[33] = 16;
                          std::copy(kRemotePwd.begin(), kRemotePwd.end(), p.begin() + 3);
                          return p;
                      }()},
        RemoteRefusal{"JezMess", RefusalPoint::JezMess, '2', 'Q', {HDREQ_JEZ_MESS, 1, 0}},
        RemoteRefusal{"Remote", RefusalPoint::Remote, '2', 'Q', {HDREQ_REMOTE, 1, 1}},
        RemoteRefusal{"KeyCheck", RefusalPoint::KeyCheck, '2', 'S', Bytes{1, 0, 0, 0}},
        RemoteRefusal{"KeySave", RefusalPoint::KeySave, '2', 'S', Bytes{2, 0, 0, 0}},
        RemoteRefusal{"GsmProvider", RefusalPoint::GsmProvider, '2', 'T', {}},
        RemoteRefusal{"DeleteConfig", RefusalPoint::DeleteConfig, '2', 'Y', {}}),
    [](const testing::TestParamInfo<RemoteRefusal>& i) { return std::string(i.param.name); });

TEST(SimRefusal, ADataTypeRuleLeavesTheOtherTypesAlone) {
    SimSettings s;
    s.refusals.push_back(RefusalAt(RefusalPoint::ConfigWrite));
    ProgramLink link(s);
    link.Login();
    EXPECT_EQ(simtest::Show(link.Send('2', 'D', Dafct(kDataVoice, 1))), "ACK 1b");
    EXPECT_EQ(simtest::Show(link.Send('2', 'D', Dafct(kDataConfig, 1))), "ACK 1c");
    EXPECT_EQ(simtest::Show(link.Send('2', 'D', Dafct(kDataConfig, 2))), "ACK 1b");
}

} // namespace
