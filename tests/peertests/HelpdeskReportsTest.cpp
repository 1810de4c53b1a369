// The simulated device's helpdesk reports against bytes written out by hand from the report
// layouts, one table per report kind, and the helpdesk side over TCP as a program written by
// hand meets it: login, the system information, the stream, a change of state reported, a
// command carried out and the link dropped in the middle.
#include "PeerClient.h"

#include "DeviceCommands.h"
#include "FrameDecoder.h"
#include "FrameEncoder.h"
#include "HelpdeskReports.h"
#include "PtyAttachment.h"
#include "SimDevice.h"
#include "TcpAttachment.h"
#include "support/TestLoop.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace sim;
using peertest::Bytes;

/// `size` zero bytes with the given ones set: "OFFSET:HEX" items separated by blanks; OFFSET is
/// decimal or 0x hexadecimal, HEX one or more bytes, or one byte, "*" and a decimal count; a
/// text in double quotes stands for its characters.
Bytes Sparse(std::size_t size, std::string_view items) {
    // Every byte starts at zero, so a comparison with the result also proves that the report sets
    // nothing beyond the listed items.
    Bytes out(size, 0);
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < items.size() && items[i] == ' ')
            ++i;
    };
    for (skipBlanks(); i < items.size(); skipBlanks()) {
        const std::size_t colon = items.find(':', i);
        const std::string offset(items.substr(i, colon - i));
        // Base 0 lets stoul accept both decimal and 0x offsets; a decimal offset must not have a
        // leading zero, or it is read as octal.
        std::size_t at = std::stoul(offset, nullptr, 0);
        i = colon + 1;
        // Quoted text is handled before the search for the next blank, since a text such as
        // "Leitstelle Nord mit " contains blanks itself.
        if (items[i] == '"') {
            const std::size_t end = items.find('"', i + 1);
            // Writing through at() makes an item that runs past the report's size throw instead of
            // writing outside the buffer.
            for (char c : items.substr(i + 1, end - i - 1))
                out.at(at++) = static_cast<std::uint8_t>(c);
            i = end + 1;
            continue;
        }
        std::size_t end = items.find(' ', i);
        if (end == std::string_view::npos) end = items.size();
        const std::string_view item = items.substr(i, end - i);
        const std::size_t star = item.find('*');
        // The value is hexadecimal but the count is decimal: "119:10*16" puts 0x10 into the
        // sixteen bytes 119 to 134.
        if (star != std::string_view::npos) {
            const std::uint8_t v = peertest::Hex(item.substr(0, star)).at(0);
            for (int n = std::stoi(std::string(item.substr(star + 1))); n > 0; --n)
                out.at(at++) = v;
        } else {
            for (std::uint8_t b : peertest::Hex(item))
                out.at(at++) = b;
        }
        i = end;
    }
    return out;
}

/// A state with nothing set: lines and virtual lines at rest, no module in any slot, mains,
/// battery, clock and power supervision good, both manual keys in state 2.
HelpdeskState Blank() {
    return HelpdeskState{};
}

// What a blank state puts into every report of its kind.
constexpr std::string_view kStatusBase = "0:02 2:1e 3:0a 119:10*16";
// Lines at rest are set bits, so 256 lines give 32 bytes of ff from 0x01 and 32 virtual lines give
// 4 from 0x32. The 32 bytes from 0x56 are one 16-bit word for each of 16 areas, where ffff means
// that no line of the area is blocked.
constexpr std::string_view kGerBase = "0:03 0x01:ff*32 0x32:ff*4 0x56:ff*32";

struct Case {
    const char* name;
    std::function<void(HelpdeskState&)> set;
    std::function<Bytes(const HelpdeskState&)> build;
    std::size_t size;
    std::string items;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Each case begins from its own blank state, so the order of the rows does not matter.
        HelpdeskState s = Blank();
        // A row with {} for its setter holds an empty std::function, and calling that would throw.
        if (c.set) c.set(s);
        EXPECT_EQ(c.build(s), Sparse(c.size, c.items)) << c.name;
    }
}

std::string Joined(std::string_view base, std::string_view more) {
    return std::string(base) + " " + std::string(more);
}

TEST(HelpdeskReports, SystemInformation) {
    auto granted = [](const HelpdeskState& s) { return SystemInfoReport(s, true); };
    auto refused = [](const HelpdeskState& s) { return SystemInfoReport(s, false); };
    RunCases({
        {"access granted, maintenance shown", {}, granted, 95, "1:03"},
        {"access refused, maintenance not shown", [](HelpdeskState& s) { s.maintenanceShown = false; },
         refused, 95, ""},
        {"module types and the module-off bits",
         [](HelpdeskState& s) {
             // The type of module n stands at byte 77 + n, so index 1 lands at 78 and index 3 at
             // 80. The off bits start at byte 93, eight to a byte: index 9 is bit 1 of byte 94.
             s.modules[1].type = 4;
             s.modules[3].type = 14;
             s.modules[0].off = true;
             s.modules[9].off = true;
         },
         granted, 95, "1:03 78:04 80:0e 93:01 94:02"},
    });
}

TEST(HelpdeskReports, SystemStatus) {
    auto v711 = [](const HelpdeskState& s) { return StatusSystemReport(s, 711); };
    auto v760 = [](const HelpdeskState& s) { return StatusSystemReport(s, 760); };
    RunCases({
        {"a blank device", {}, v711, 239, std::string(kStatusBase)},
        {"queues, system flags, keys, central server, locks, panel faults",
         [](HelpdeskState& s) {
             HdSystem& y = s.system;
             y.queueNsl = y.queueEMail = y.queueSending = true;
             y.maintenance = true;
             y.mainsOk = false;
             y.ipTestFailed = true;
             // The two keys share the low four bits of byte 3, two bits each. Blank keys 2 and 2
             // give 0x0a; 1 and 3 give 0x0d, the low half of the expected dd.
             y.keyChias = 1;
             y.keyAes = 3;
             y.alarmBoxFault = true;
             y.centralServer = 2;
             y.centralServerBlocked = true;
             // 16-bit values go out low byte first: 0x0102 is expected as 02 01 at byte 4, and
             // 0x8001 as 01 80 at byte 6.
             y.simLockBits = 0x0102;
             y.panelFaultBits = 0x8001;
             y.keyAvail = 0x0003;
             y.keyValid = 0x0001;
             s.gsmPercent = 55;
         },
         v711, 239, "0:02 1:89 2:5b 3:dd 4:0201 6:0180 8:37 13:0300 15:0100 119:10*16"},
        {"both paths with their receiving-centre numbers and PPP addresses",
         [](HelpdeskState& s) {
             // Each path has three 4-byte addresses in a 12-byte block, the first path from byte
             // 183 and the second from 195. The third address of the second path is therefore at
             // 195 + 8 = 203, and an address left empty stays zero.
             s.paths[0] = {kPathIsdn, 1, true, false, 2, 3, false, {10, 0, 0, 1}, {8, 8, 8, 8}, {}};
             s.paths[1] = {kPathGprs, 2, false, true, 1, 2, true, {10, 64, 0, 9}, {}, {1, 2, 3, 4}};
         },
         v711, 239,
         Joined(kStatusBase, "9:51 10:13 11:a6 12:8a 183:0a000001 187:08080808 195:0a400009 203:01020304")},
        {"the Ethernet interface",
         [](HelpdeskState& s) {
             HdIp& ip = s.ip;
             ip.dhcpAddress = ip.dhcpDns = true;
             ip.linkUp = true;
             ip.address = {192, 168, 1, 20};
             ip.mask = {255, 255, 255, 0};
             ip.gateway1 = {192, 168, 1, 1};
             ip.gateway2 = {192, 168, 1, 254};
             ip.dns1 = {192, 168, 1, 2};
             ip.dns2 = {9, 9, 9, 9};
             ip.ntp = {10, 0, 0, 5};
             ip.mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
         },
         v711, 239,
         Joined(kStatusBase,
                "17:05 18:80 21:c0a80114 25:ffffff00 29:c0a80101 33:c0a801fe 37:c0a80102 41:09090909 "
                "45:0a000005 49:001a2b3c4d5e")},
        {"the three radio blocks below version 7.60",
         [](HelpdeskState& s) {
             // The three blocks share one layout, starting at bytes 57, 89 and 211, with the name
             // at +3 and a flag byte at +24. The 04 in that byte comes from the last member and is
             // not the length of the name: the external unit has an empty name and still sets 211
             // + 24 = 235.
             s.gsm = {21, 1, "Netz", true};
             s.umts = {30, 5, "U", false};
             s.externalUnit = {9, 2, "", true};
             s.umtsPercent = 70;
             // The RSCP values differ from the percentages on purpose, so that a report using the
             // wrong one would show. Here 115 must hold 70 (0x46) and 237 must hold 33 (0x21).
             s.umtsRscp = 85;
             s.umtsMode = 2;
             s.externalPercent = 33;
             s.externalRscp = 99;
             s.externalMode = 1;
         },
         v711, 239,
         Joined(
             kStatusBase,
             R"(57:15 58:01 60:"Netz" 81:04 89:1e 90:05 92:"U" 115:46 116:02 211:09 212:02 235:04 237:21 238:01)")},
        {"from version 7.60 the UMTS bytes carry the RSCP",
         [](HelpdeskState& s) {
             // These are the same numbers as in the row before, but bytes 115 and 237 now expect
             // 85 (0x55) and 99 (0x63).
             s.umtsPercent = 70;
             s.umtsRscp = 85;
             s.externalPercent = 33;
             s.externalRscp = 99;
         },
         v760, 239, Joined(kStatusBase, "115:55 237:63")},
        {"a provider name is cut to its field",
         [](HelpdeskState& s) { s.gsm.provider = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; }, v711, 239,
         Joined(kStatusBase, R"(60:"ABCDEFGHIJKLMNOPQRST")")},
        {"fault calls, maintenance time, module versions, module flags, VPN",
         [](HelpdeskState& s) {
             s.system.kozdBits = 0x05;
             // 300 is 0x012c, sent as 2c 01.
             s.system.maintenanceMinutes = 300;
             // Slot 2 shows the stride of three tables: 20 (0x14) at 119 + 2, 3 at 135 + 2, and
             // the pair -1 and 7 at 151 + 2 * 2 = 155, where -1 becomes ff. The type 15 has no
             // place in this report. The other slots keep their blank 0x10.
             s.modules[2] = {15, 20, 3, -1, 7, false};
             s.system.module17Flag = s.system.module18Flag = true;
             s.system.vpnBits = 0x06;
         },
         v711, 239, "0:02 2:1e 3:0a 88:05 117:2c01 119:10*2 121:14 122:10*13 137:03 155:ff07 207:03 209:06"},
    });
}

TEST(HelpdeskReports, DeviceState) {
    auto v711 = [](const HelpdeskState& s) { return StatusGerReport(s, 711); };
    RunCases({
        {"a blank device", {}, v711, 214, std::string(kGerBase)},
        {"lines, outputs, virtual lines, areas and sabotage",
         [](HelpdeskState& s) {
             s.lines[0].rest = false;
             s.lines[9].sabotage = true;
             s.lines[11].blocked = true;
             s.lines[11].area = 3;
             s.lines[255].fault = true;
             // The active bits are in two places: ports 0 to 127 from 0x21 and ports 128 to 151
             // from 0xc0, which puts port 129 at bit 1 of 0xc0. The inverted bits run through all
             // ports from 0xc3, so port 151 is bit 7 of 0xc3 + 18 = 0xd5.
             s.ports[0].active = s.ports[8].active = s.ports[129].active = true;
             s.ports[151].inverted = true;
             s.outputA = true;
             s.outputBInverted = true;
             s.virtualLines[31].rest = false;
             // The three flags of an area go to three separate 16-bit words at 0x76, 0x78 and
             // 0x7a, one bit for each area. Areas 0 and 15 active give 0x8001, sent as 01 80.
             s.areas[0] = {true, true, false};
             s.areas[2] = {false, false, true};
             s.areas[15].active = true;
             s.sabotageState = 0x0102;
         },
         v711, 214,
         "0:03 0x01:fe 0x02:ff*31 0x21:01 0x22:01 0x31:21 0x32:ffffff7f 0x37:02 0x56:ff*6 0x5c:0b00 "
         "0x5e:ff*24 "
         "0x76:0180 0x78:0100 0x7a:0400 0x7f:08 0x9e:0201 0xbf:80 0xc0:02 0xd5:80"},
        {"two blocked lines of one area: the first stands for the area",
         [](HelpdeskState& s) {
             s.lines[20].blocked = s.lines[40].blocked = true;
             s.lines[20].area = s.lines[40].area = 0;
         },
         v711, 214, "0:03 0x01:ff*32 0x32:ff*4 0x56:1400 0x58:ff*30 0x80:10 0x83:01"},
    });
    // Versions are tested on both sides of each step. The report only grows at its end: 160 bytes
    // stop before the line faults at 0xa0, 192 include them, 195 add the active bits of ports 128
    // to 151, and 214 the inverted bits.
    struct Size {
        int version;
        std::size_t size;
    } sizes[] = {{535, 214}, {534, 195}, {514, 195}, {513, 192}, {450, 192}, {449, 160}, {152, 160}};
    for (const Size& z : sizes)
        EXPECT_EQ(StatusGerReport(Blank(), z.version).size(), z.size) << z.version;
}

TEST(HelpdeskReports, PresenceAndAreas) {
    auto io = [](const HelpdeskState& s) { return KonfigIoReport(s, 711); };
    auto ber = [](const HelpdeskState& s) { return KonfigIoBerReport(s, 711); };
    RunCases({
        {"presence of a blank device", {}, io, 111, "0:04 0x47:ffff"},
        {"lines, ports, virtual lines, the shut-off line",
         [](HelpdeskState& s) {
             // Seventeen lines, one more than two full bytes, show that the field carries on into
             // a third: ff ff 01.
             for (int i = 0; i < 17; ++i)
                 s.lines[static_cast<std::size_t>(i)].exists = true;
             for (int i = 0; i < 8; ++i) {
                 s.lines[static_cast<std::size_t>(i)].blockable = true;
                 s.ports[static_cast<std::size_t>(i)].exists = true;
             }
             s.lines[16].blockable = true;
             for (int i = 0; i < 4; ++i)
                 s.ports[static_cast<std::size_t>(i)].switchable = true;
             s.ports[128].exists = s.ports[128].switchable = true;
             s.virtualLines[0].exists = true;
             // These two bytes at 0x47 read ffff in a blank device, which stands for no shut-off
             // line.
             s.shutOffDevice = 2;
             s.shutOffAddress = 5;
         },
         io, 111, "0:04 0x01:ffff01 0x21:ff 0x31:0f 0x43:01 0x47:0205 0x49:ff 0x4b:01 0x69:01 0x6c:01"},
        {"areas of a blank device", {}, ber, 209, "0:08"},
        {"areas of lines, ports and virtual lines, two a byte",
         [](HelpdeskState& s) {
             s.lines[0].area = 1;
             s.lines[1].area = 15;
             s.lines[2].area = 2;
             s.ports[1].area = 4;
             s.virtualLines[31].area = 7;
         },
         ber, 209, "0:08 0x01:f102 0x81:40 0xd0:70"},
    });
    // Both reports lose whole fields from the end in older versions. At 193 bytes the area report
    // stops right before the virtual lines at 0xc1, and at 73 the presence report stops before the
    // blockable bits at 0x49.
    struct Size {
        int version;
        std::size_t io, ber;
    } sizes[] = {{514, 111, 209}, {513, 105, 209}, {450, 105, 209},
                 {449, 73, 209},  {400, 73, 209},  {399, 73, 193}};
    for (const Size& z : sizes) {
        EXPECT_EQ(KonfigIoReport(Blank(), z.version).size(), z.io) << z.version;
        EXPECT_EQ(KonfigIoBerReport(Blank(), z.version).size(), z.ber) << z.version;
    }
}

TEST(HelpdeskReports, DestinationsTestResultsAndTheSecondInterface) {
    auto dest3 = [](const HelpdeskState& s) { return KonfigZieleReport(s, 3); };
    auto dest4 = [](const HelpdeskState& s) { return KonfigZieleReport(s, 4); };
    auto withDest = [](HelpdeskState& s) {
        // Byte 2 repeats the index for a destination that is present and is ff for one that is
        // not. The name is cut to 20 characters, and the four numbers stand 21 bytes apart from
        // 24, so the last begins at 24 + 3 * 21 = 87.
        HdDestination& d = s.destinations[3];
        d.present = true;
        d.secondPath = true;
        d.name = "Leitstelle Nord mit langem Namen";
        d.numbers = {"0301234", "", "", "0409876"};
    };
    RunCases({
        {"a destination on path 2", withDest, dest3, 108,
         R"(0:05 1:80 2:03 3:"Leitstelle Nord mit " 24:"0301234" 87:"0409876")"},
        {"an index without a destination", withDest, dest4, 108, "0:05 2:ff"},
        {"the second Ethernet interface",
         [](HelpdeskState& s) {
             HdSecondEthernet& e = s.eth2;
             e.present = e.dhcp = e.linkUp = e.fault = true;
             e.address = {10, 1, 1, 2};
             e.mask = {255, 0, 0, 0};
             e.gateway = {10, 1, 1, 1};
             e.mac = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
         },
         [](const HelpdeskState& s) { return StatusIpDevReport(s); }, 47,
         "0:09 1:02 5:01 6:80 9:0a010102 13:ff000000 17:0a010101 37:000a1b2c3d4e 46:80"},
    });
    // 1500 is 0x05dc, sent low byte first as dc 05; -1 fills both bytes with ff.
    EXPECT_EQ(SysChkRespReport(23, 3, 1500), peertest::Hex("06 17 03 dc05"));
    EXPECT_EQ(SysChkRespReport(26, 4, -1), peertest::Hex("06 1a 04 ffff"));
    EXPECT_EQ(InbChkRespReport(17, 1), peertest::Hex("07 11 01"));
}

/// A program by hand on a link to the device (a TCP connection or the pseudo-terminal's line):
/// it writes frames and acknowledges every frame of the device as it takes it.
class HandProgram {
public:
    // A failed connection leaves -1 here, which is why the tests ask Connected before they send
    // anything.
    explicit HandProgram(std::uint16_t port) { conn_ = peertest::ConnectTo(port); }
    explicit HandProgram(const std::string& line) : line_(true) {
        // O_NOCTTY keeps the line from becoming the controlling terminal of the test process.
        conn_ = ::open(line.c_str(), O_RDWR | O_NOCTTY);
    }
    bool Connected() const { return conn_ >= 0; }

    void Send(std::uint8_t type, std::uint8_t cmd, const Bytes& payload = {}) {
        // The ASSERT returns from this helper only; the test is marked as failed but runs on.
        ASSERT_TRUE(Write(EncodeFrame(type, cmd, payload)));
    }
    /// The device's frames until one of `type` `cmd` (and, for helpdesk reports, of report code
    /// `code`) has come, or the bound has passed; each frame is acknowledged.
    std::vector<Frame> Until(std::uint8_t type, std::uint8_t cmd, int code = -1, int boundMs = 5000) {
        // The result holds every frame taken, the wanted one last. A test that expects a size of 1
        // thus also checks that nothing came before it. When the bound passes first, whatever came
        // until then is returned.
        std::vector<Frame> got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
        while (std::chrono::steady_clock::now() < end) {
            // Asking for a single byte leaves everything behind the wanted frame unread for the
            // next call. The short wait of 50 ms lets the loop look at its own bound again.
            const Bytes bytes = simtest::ReadBytes(conn_, 1, 50);
            for (std::uint8_t b : bytes) {
                if (decoder_.Feed(b) != DecodeEvent::Frame) continue;
                got.push_back(decoder_.LastFrame());
                // The ACK goes out before the frame is compared, so the wanted frame is
                // acknowledged too.
                Write(Bytes{kAck});
                const Frame& f = got.back();
                // A report's code is the first byte of its payload, so an empty payload never
                // matches when a code is asked for; a negative code accepts any payload.
                if (f.type == type && f.cmd == cmd &&
                    (code < 0 || (!f.payload.empty() && f.payload[0] == code)))
                    return got;
            }
        }
        return got;
    }
    bool Closed(int boundMs = 5000) { return peertest::ClosedByPeer(conn_, boundMs); }
    // Login takes two exchanges, the user request and then the code, and the second may only
    // follow the device's answer to the first. Commands and the stream request in these tests come
    // after it.
    void Login() {
        Send('1', 'A');
        ASSERT_FALSE(Until('1', 'a').empty());
        Send('1', 'B', peertest::Text("&%$#")); // "1234" scrambled
        ASSERT_EQ(Until('1', 'b').size(), 1u);
    }

private:
    bool Write(const Bytes& bytes) {
        // send() works on sockets only, so the pseudo-terminal needs its own way of writing.
        return line_ ? simtest::WriteBytes(conn_, bytes) : peertest::Send(conn_, bytes);
    }

    bool line_ = false;
    peertest::Fd conn_;
    // The decoder lives as long as the connection, so a frame cut off by the end of one Until is
    // completed in the next.
    FrameDecoder decoder_;
};

TEST(HelpdeskOverTcp, ReportsChangesCommandsAndADroppedLink) {
    SimSettings s;
    s.helpdesk.statusIntervalMs = 60000; // only the changes, between the first reports and the drop
    // The device is declared before its attachment and is therefore destroyed after it.
    SimDevice device(s);
    TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    HandProgram program(tcp.Port());
    ASSERT_TRUE(program.Connected());

    program.Login();
    program.Send('2', 'Q', {3});
    const auto info = program.Until('2', 'q', HD_SYSTEM_INFO);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].payload, Sparse(95, "1:03"));

    // This starts the stream. Its first burst is four reports, with the presence report in front
    // and the device state last.
    program.Send('2', 'Q', {5, 1, 1});
    const auto burst = program.Until('2', 'q', HD_STATUS_GER);
    ASSERT_EQ(burst.size(), 4u);
    EXPECT_EQ(burst[0].payload, Sparse(111, "0:04 0x01:ffff 0x21:ff 0x31:ff 0x47:ffff 0x49:ffff"));

    device.ChangeHelpdesk([](HelpdeskState& h) { h.lines[2].rest = false; });
    const auto change = program.Until('2', 'q', HD_STATUS_GER);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].payload.at(1), 0xFB);

    program.Send('2', 'P', {3, 1}); // port 4 on
    const auto shown = program.Until('2', 'q', HD_STATUS_GER);
    // Other frames may precede the state report here, so only the last one is examined: index 3 is
    // bit 3, 0x08.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().payload.at(0x21), 0x08);
    EXPECT_TRUE(device.Helpdesk().ports[3].active);

    // The link drops before the next report; the program's next connection finds the device.
    device.Configure([](SimSettings& t) { t.helpdesk.dropLinkAfterReports = 0; });
    device.ChangeHelpdesk([](HelpdeskState& h) { h.system.mainsOk = false; });
    EXPECT_TRUE(program.Closed());
    HandProgram again(tcp.Port());
    ASSERT_TRUE(again.Connected());
    again.Send('1', 'A');
    EXPECT_FALSE(again.Until('1', 'a').empty());
}

TEST(HelpdeskOverPty, TheLineGoesQuietAfterADropAndComesBack) {
    SimSettings s;
    // The time down must be longer than the 100 ms for which the test listens to the quiet line
    // below.
    s.helpdesk.linkDownMs = 300;
    SimDevice device(s);
    PtyAttachment pty(device);
    std::string error;
    ASSERT_TRUE(pty.Open(&error)) << error;
    HandProgram program(pty.SlavePath());
    ASSERT_TRUE(program.Connected());
    program.Login();
    program.Send('2', 'Q', {5, 1, 1});
    ASSERT_EQ(program.Until('2', 'q', HD_STATUS_GER).size(), 4u);
    device.ChangeHelpdesk([](HelpdeskState& h) { h.lines[0].rest = false; });
    const auto change = program.Until('2', 'q', HD_STATUS_GER);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].payload.at(1), 0xFE);

    device.Configure([](SimSettings& t) { t.helpdesk.dropLinkAfterReports = 0; });
    // No state is changed after the drop is armed, so a report of the running stream has to set it
    // off. The login below must wait for this, or the device would still answer.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return device.TakeLinkDrop(); }, std::chrono::seconds(5)));
    program.Send('1', 'A');
    // An empty result rules out stray reports as well as an answer to the login.
    EXPECT_TRUE(program.Until('1', 'a', -1, 100).empty());
    // Back after its time down, the device answers a new login, its stream stopped.
    std::vector<Frame> answer;
    // A request sent while the line is down gets no answer, so it is repeated on the same open
    // descriptor. Fifty tries of 100 ms bound the wait at about five seconds.
    for (int tries = 0; tries < 50 && answer.empty(); ++tries) {
        program.Send('1', 'A');
        answer = program.Until('1', 'a', -1, 100);
    }
    EXPECT_FALSE(answer.empty());
    EXPECT_FALSE(device.StatusStreamOn());
}

} // namespace
