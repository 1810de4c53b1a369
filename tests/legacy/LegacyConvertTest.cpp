// The value rules of the conversion that the fixture images do not pin down one by one: the
// edges of delays, slots, times and texts, the optional records, the generation's branches.
#include "legacy/LegacyFixture.h"

#include "core/Globalfkt.h"
#include "record/CfgKunde.h"
#include "rtl/IniFile.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace legacytest {
namespace {

// Builds small configuration images by hand, loads them through the reader of 6.80 or 7.00 and
// compares selected fields of the resulting record. A test fills the innermost records first,
// because storing one yields the offset that its parent must hold, and hooks the outermost into
// the common or path block. Building the image and loading it then overwrites the document shared
// by the fixture, so results are checked before the next load. Expectations are the same for both
// generations except where a test asks for the generation.
constexpr const char* kCustomer =
    "0;1;1;1;1;0;1;0;0;0;1;0;0;0;0;1;0;0;0;0;0;0;0;Kunde;;;;;;;;;;;;;SN123456789;";

class Convert : public EachGeneration {
protected:
    // Starts from the customer text at common +4 and the generation's own version, so a test adds
    // just the bytes it is about. The device type decides which path blocks the image carries;
    // tests of those blocks pass their own instead of 9.
    HandImage Image(int devTyp = 9) {
        HandImage h(devTyp, version());
        h.C16(4, h.Text(1, kCustomer));
        return h;
    }
};

TEST_P(Convert, EventTimesSlotsAndTheAcknowledgeFlag) {
    HandImage h = Image();
    Bytes e(56, 0);
    // Seconds become whole minutes by cutting, not rounding: 90 gives 1 and 59 gives 0. With the
    // top bit set the rest is already minutes, so 0x8005 gives 5 rather than being divided.
    Put16(e, 12, 90);     // 1 minute
    Put16(e, 14, 59);     // below a minute
    Put16(e, 24, 0x8005); // minutes as they are
    // Destinations count from 0 in the file and from 1 in the record, where 0 means none. So 0
    // becomes 1, 254 becomes 255, and 255 becomes 0.
    e[44] = 0, e[45] = 255, e[46] = 254;
    e[40] = 0x40; // acknowledge on every receiving centre
    Bytes sys(22, 0);
    Put16(sys, 0, h.Record(e));
    // The SMS records are reached through 16-bit offsets from common +1120, so record 2 hangs at
    // 1120 + 2 * 2.
    h.C16(1124, h.Record(sys)); // SMS record 2
    Load(gen(), h.Build());
    const TCfgSysMeldSms& m = doc.CfgData.SysMeldSms[2];
    EXPECT_EQ(+m.Zeit[0], 1u);
    EXPECT_EQ(+m.Zeit[1], 0u);
    EXPECT_EQ(+m.Zeit[2], 5u);
    EXPECT_EQ(+m.Ziel[0], 1u);
    EXPECT_EQ(+m.Ziel[1], 0u);
    EXPECT_EQ(+m.Ziel[2], 255u);
    // The flag sits in one event's record but is expected on the receiving centres, none of which
    // this image describes.
    for (const TCfgZielNsl& z : doc.CfgData.ZielNsl)
        EXPECT_EQ(+z.ParalleleUebertr, 1u);
}

TEST_P(Convert, RoutineTimesWeekdaysAndARecordWithoutItsSchedule) {
    Load(gen(), Image().Build());
    // Taken by value, since the second load overwrites the document. It shows what routine 2 holds
    // when the file has no record for it.
    const TCfgRoutineNsl defaults = doc.CfgData.RoutineNsl[2];
    HandImage h = Image();
    for (int n = 0; n < 2; ++n) {
        Bytes s(24, 0);
        // The interval is in minutes: 1500 = 1440 + 60, hence 1 day, 1 hour and 0 minutes.
        Put32(s, 8, 1500); // day 1, 1:00
        // A weekday mask of 0 stands for the whole week. 0x41 has bits 0 and 6, so just the first
        // and last day of routine 1 are set.
        s[3] = n == 0 ? 0 : 0x41;
        Bytes r(14, 0);
        Put16(r, 0, h.Record(s));
        r[4] = 42;
        h.C16(1192 + 2 * n, h.Record(r));
    }
    // The offset of the schedule stays 0 here, so the routine exists but names no schedule.
    Bytes bare(14, 0);
    bare[4] = 9;
    h.C16(1196, h.Record(bare));
    Load(gen(), h.Build());
    const TCfgRoutineNsl& a = doc.CfgData.RoutineNsl[0];
    EXPECT_EQ(+a.IntervTage, 1u);
    EXPECT_EQ(+a.IntervStd, 1u);
    EXPECT_EQ(+a.IntervMin, 0u);
    EXPECT_EQ(+a.LiNr, 42u);
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(+a.WTag[d], 1u) << d;
        EXPECT_EQ(+doc.CfgData.RoutineNsl[1].WTag[d], d == 0 || d == 6 ? 1u : 0u) << d;
    }
    // Only the record's own fields; the schedule keeps the defaults of the fresh record.
    EXPECT_EQ(+doc.CfgData.RoutineNsl[2].LiNr, 9u);
    // Compares raw bytes from Abs to the end of the struct, which also catches a schedule field
    // that no single expectation names.
    const std::size_t from = offsetof(TCfgRoutineNsl, Abs);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&doc.CfgData.RoutineNsl[2]) + from,
                          reinterpret_cast<const char*>(&defaults) + from, sizeof defaults - from),
              0);
}

TEST_P(Convert, FaultCallWindowsAndTheKozdDestination) {
    HandImage h = Image();
    Bytes f(84, 0);
    // An unset window is stored as all ones and must come out as 99:99, not as a huge time split
    // into hours and minutes.
    Put32(f, 8, 0xFFFFFFFF);
    // Windows lie 12 bytes apart, at 8 and 20, and hold seconds: 3660 is 1:01. The interval
    // follows at 24, where 600 seconds give 10 minutes.
    Put32(f, 20, 3660);
    Put32(f, 24, 600);
    // Counted from 0 in the file and from 1 in the record, so 2 is expected as 3.
    f[3] = 2;
    f[0] = 0x04;
    Bytes r(6, 0);
    Put16(r, 0, h.Record(f));
    r[4] = 12;
    h.C16(1278, h.Record(r));
    Load(gen(), h.Build());
    const TCfgStoerruf& s = doc.CfgData.Stoerruf[1];
    EXPECT_EQ(+s.Window[0].Hour, 99u);
    EXPECT_EQ(+s.Window[0].Minute, 99u);
    EXPECT_EQ(+s.Window[1].Hour, 1u);
    EXPECT_EQ(+s.Window[1].Minute, 1u);
    EXPECT_EQ(+s.Window[1].IntvMin, 10u);
    EXPECT_EQ(+s.LineNo, 12u);
    EXPECT_EQ(+s.KozdZiel, 3u);
    EXPECT_EQ(+s.Acknowledge, 1u);
}

TEST_P(Convert, CustomerTextFieldsByVersion) {
    const struct {
        std::uint16_t version;
        const char* text;
        std::uint32_t kind, flags;
        const char* serial;
    } cases[] = {
        // Up to 0x322 the text holds 16 numbers; from 0x550 a serial number, cut to 8.
        {0x322, "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;Name;;;;;;;;;;;;;SN1234567;", 0, 0, ""},
        {0x540, "0;1;1;1;1;0;1;0;0;0;1;0;0;0;0;1;0;0;3;0;0;0;2;Name;;;;;;;;;;;;;SN1234567;", 3, 2, ""},
        {0x560, "0;1;1;1;1;0;1;0;0;0;1;0;0;0;0;1;0;0;3;0;0;0;2;Name;;;;;;;;;;;;;SN1234567;", 3, 2,
         "SN123456"},
    };
    // The version of the image, not the reader's generation, decides how the text is split. The
    // two longer texts are identical, so the serial number appearing at 0x560 but not at 0x540 can
    // come from the version alone. In both, the 19th number is the kind and the 23rd holds the
    // flags.
    for (const auto& c : cases) {
        HandImage h(9, c.version);
        h.C16(4, h.Text(1, c.text));
        Load(gen(), h.Build());
        const TCfgKunde& k = doc.CfgKunde;
        // 6.80 makes a device without unsupported modules one of kind 4 (unless it is kind 2).
        EXPECT_EQ(+k.DevKind, gen() == TGeneration::V680 ? 4u : c.kind) << std::hex << c.version;
        EXPECT_EQ(k.OptFlags & 2u, c.flags) << std::hex << c.version;
        EXPECT_STREQ(k.SerNo, c.serial) << std::hex << c.version;
        EXPECT_STREQ(k.KndName, "Name");
    }
    // An empty field keeps the word, a field without its ";" stores nothing but 0.
    HandImage cut(9, version());
    // The text breaks off among its numbers, long before the name, so the name must stay empty
    // rather than be taken from whatever follows in the image.
    cut.C16(4, cut.Text(1, "0;1;;1;1;0;1"));
    Load(gen(), cut.Build());
    EXPECT_EQ(+doc.CfgKunde.UseNsl, 1u);
    EXPECT_EQ(+doc.CfgKunde.UseVoice, 0u);
    EXPECT_EQ(+doc.CfgKunde.UseSms, 1u);
    EXPECT_EQ(+doc.CfgKunde.Numbering, 1u);
    EXPECT_EQ(+doc.CfgKunde.OptLiNr, 0u);
    EXPECT_STREQ(doc.CfgKunde.KndName, "");
}

TEST_P(Convert, PasswordZeroIsTheLanguagesTextAndTheOthersAsStored) {
    HandImage h = Image();
    // Entries are 8 bytes long, so entry 1 starts at 44 + 8. The rights do not follow the bit
    // numbers: 0x0B is bits 0, 1 and 3 but gives Sp[0] to Sp[2], and bit 7 of the next byte gives
    // Sp[10].
    h.common[44 + 8 + 0] = 0x0B; // entry 1: rights 1, 2, 3
    h.common[44 + 8 + 1] = 0x80; // and right 11
    h.common[44 + 8 + 4] = 1;
    h.C16(44 + 8 + 2, h.Text(1, "xq#1"));
    Load(gen(), h.Build());
    // Read from the language file the program itself uses, so the expectation holds in whatever
    // language is set. Entry 0 is compared in scrambled form, while entry 1 must pass through
    // unchanged.
    const std::string pwdOhne = rtl::TIniFile(ctx.LanguageFileName()).ReadString("Passwort", "PwdOhne", "**");
    EXPECT_EQ(std::string(doc.CfgData.Passwort[0].Pwd), Global_Fkt::ScrambleText(pwdOhne));
    const TCfgPasswort& p = doc.CfgData.Passwort[1];
    EXPECT_STREQ(p.Pwd, "xq#1");
    EXPECT_EQ(+p.Valid, 1u);
    for (int r = 0; r < 14; ++r)
        EXPECT_EQ(+p.Sp[r], r <= 2 || r == 10 ? 1u : 0u) << r;
}

TEST_P(Convert, TextsStoredTwiceGiveTheirSecondCopy) {
    HandImage h = Image();
    h.common[17] = 1;
    Bytes r(22, 0);
    // The two copies differ on purpose: a reader stopping at the first would give "a" here and
    // "geraet" below.
    Put16(r, 2, h.TwiceText("a", "b"));
    h.C16(1120, h.Record(r));
    h.C16(134, h.TwiceText("geraet", "Gerät"));
    Load(gen(), h.Build());
    EXPECT_STREQ(doc.CfgData.SysMeldSms[0].Txt[0], "b");
    EXPECT_STREQ(doc.CfgData.SysMeldSms[0].Txt[1], "") << "offset 0 names no text then";
    EXPECT_STREQ(doc.CfgData.SysAllg.SmsDeviceText, "Gerät");
}

TEST_P(Convert, PathBlockEdges) {
    HandImage isdn = Image(0); // ISDN and X.31
    isdn.second[0] = 0x01;
    // Rows are 28 bytes long, at 52 and 80. Both name announcement 1, but just the row in mode 2
    // takes it; the row in mode 1 must keep an empty name.
    isdn.first[52 + 4] = 2, isdn.first[52 + 6] = 1;     // row 0: announcement 1
    isdn.first[80 + 4] = 1, isdn.first[80 + 6] = 1;     // row 1: another mode
    isdn.first[52 + 5] = 255, isdn.first[80 + 5] = 255; // no names
    Load(gen(), isdn.Build({"Begruessung"}));           // announcement number 1
    EXPECT_EQ(+doc.CfgData.WegX31.Tei, 63u);
    EXPECT_EQ(+doc.CfgData.WegX31.Aktiv, 1u);
    EXPECT_STREQ(doc.CfgData.WegISDN.Fernzugang[0].Ansage, "Begruessung");
    EXPECT_STREQ(doc.CfgData.WegISDN.Fernzugang[1].Ansage, "");

    // The test puts nothing into the PSTN block, so 25 pulses and a pause of 1000 are what a
    // device without its own values ends up with.
    Load(gen(), Image(6).Build()); // PSTN
    EXPECT_EQ(+doc.CfgData.WegPSTN.RingPulseCnt, 25u);
    EXPECT_EQ(+doc.CfgData.WegPSTN.RingPulsePause, 1000u);

    HandImage gprs = Image(7); // IP and GPRS
    Put16(gprs.second, 8, gprs.Text(1, "internet.apn"));
    Load(gen(), gprs.Build());
    EXPECT_STREQ(doc.CfgData.WegGSM.Apn, "internet.apn");
}

TEST_P(Convert, IpBlockAddressTextRoutesAndReservations) {
    const struct {
        const char* server;
        std::uint32_t hostNames;
        const char* expect;
    } cases[] = {{"192.168.1.2", 0, "192.168.1.2"},
                 {"zeit.example.org", 0, "0.0.0.0"},
                 {"zeit.example.org", 1, "zeit.example.org"},
                 {"1.2.3.4.5", 0, "0.0.0.0"}};
    for (const auto& c : cases) {
        HandImage h(9, version());
        h.C16(4, h.Text(1, c.hostNames ? "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;128;K;" : kCustomer));
        Put16(h.first, 64, 5);
        Put16(h.first, 66, h.Text(1, c.server));
        Bytes lan(69, 0);
        Bytes routes(48, 0);
        // Routes take 12 bytes, so this fills route 1 and leaves route 0 zero. A zero route must
        // not overwrite the 0xFF bytes of the fresh record.
        routes[12] = 10, routes[16] = 255;
        Bytes dhcp(128, 0);
        const std::uint8_t mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        // Reservations start after 8 bytes and are 12 bytes apart. The six raw bytes become
        // upper-case hex text joined by dashes.
        std::memcpy(dhcp.data() + 8 + 12, mac, 6); // reservation 1
        Put16(lan, 52, h.Record(dhcp));
        Put16(lan, 54, h.Record(routes));
        Put16(h.first, 0, h.Record(lan));
        Load(gen(), h.Build());
        EXPECT_STREQ(doc.CfgData.WegIP.NtpServ, c.expect) << c.server;
    }
    // The LAN record is the same in each case, so looking at the last load is enough.
    const TCfgStaticRoute& r = doc.CfgData.StaticRoute;
    EXPECT_EQ(+r.Route[0].NetAdr[0], 0xFF) << "a route without network keeps the fresh record";
    EXPECT_EQ(+r.Route[1].NetAdr[0], 10);
    EXPECT_STREQ(doc.CfgData.DhcpServer.Reservierung[1].MacAdr, "00-1A-2B-3C-4D-5E");
}

TEST_P(Convert, ReceivingCentreProtocolsAndHostNames) {
    // Returns a copy of the first receiving centre, while the document keeps the load's option
    // flags. Check those flags before calling it again.
    auto centre = [&](int devTyp, int protocol, std::uint8_t kind, const char* address) {
        HandImage h(devTyp, version());
        h.C16(4, h.Text(1, kCustomer));
        Bytes z(132, 0);
        z[28] = kind;
        z[29] = static_cast<std::uint8_t>(protocol);
        // The identifier is a binary word that becomes hex text, 0x123456 giving "123456". The
        // words after it stay 0, which must give empty text and not "0".
        Put32(z, 116, 0x123456);
        Put16(z, 4, h.Text(0, address));
        h.C16(696, h.Record(z));
        Load(gen(), h.Build());
        return doc.CfgData.ZielNsl[0];
    };
    TCfgZielNsl z = centre(0, 1, 0, "0301");
    EXPECT_STREQ(z.ID[0], "123456");
    EXPECT_STREQ(z.ID[1], "") << "a zero word leaves its text";
    // kCustomer has 0 as its last number, so the host name option can come only from the address
    // itself. On device type 9 protocol 4 turns into type 0; on device type 0 it stays 4 and the
    // option stays off.
    z = centre(9, 4, 0, "alarm.example.org:9000");
    EXPECT_EQ(+z.Typ, 0u) << "protocol 4 of a free IP destination";
    EXPECT_EQ(doc.CfgKunde.OptFlags & kCfgOptDNSName, kCfgOptDNSName);
    z = centre(0, 4, 0, "alarm.example.org:9000");
    EXPECT_EQ(+z.Typ, 4u);
    EXPECT_EQ(doc.CfgKunde.OptFlags & kCfgOptDNSName, 0u) << "no IP destination on an ISDN device";
}

TEST_P(Convert, SmsServiceCentreAndVoiceCallTime) {
    HandImage h = Image(0); // with an ISDN block
    // Service-centre numbers by code in the path block (6.80), the destination's own (7.00).
    for (int n = 0; n < 2; ++n) {
        // Both entries carry code 7, so 6.80 has to pick one: the later, "0190222", wins.
        Put16(h.first, static_cast<std::size_t>(292 + 12 * n), h.Text(0, n == 0 ? "0190111" : "0190222"));
        h.first[static_cast<std::size_t>(292 + 12 * n + 2)] = 7;
    }
    Bytes sms(26, 0);
    sms[4] = 7;
    Put16(sms, 6, h.Text(0, "0170333"));
    h.C16(744, h.Record(sms));
    // A voice destination of zeros only; its call time of 0 is expected as 30.
    h.C16(792, h.Record(Bytes(12, 0)));
    Load(gen(), h.Build());
    EXPECT_STREQ(doc.CfgData.ZielSms[0].ServerRufNr, gen() == TGeneration::V680 ? "0190222" : "0170333");
    EXPECT_EQ(+doc.CfgData.ZielVoice[0].Rufzeit, 30u);
}

TEST_P(Convert, ModuleNumberingOverTheSlots) {
    const struct {
        std::uint32_t optLiFkt;
        int mode; // interface mode (common block +616)
        std::uint32_t line3, firstLine0;
    } cases[] = {{0, 0, 8 + 15, 0}, {1, 0, 8 + 16, 0}, {0, 2, 8 + 15, 16}};
    for (const auto& c : cases) {
        HandImage h(9, version());
        h.C16(4, h.Text(1, c.optLiFkt ? "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;0;0;0;0;0;K;" : kCustomer));
        h.common[616] = static_cast<std::uint8_t>(c.mode);
        const int types[] = {1, 2, 0, 4}; // slot 2 empty
        for (int s = 0; s < 4; ++s) {
            if (types[s] == 0) continue;
            Bytes line(26, 0), port(12, 0), mod(52, 0);
            // Ports carry their own number, so slot 3's port lands at 43 whatever the lines before
            // it do.
            port[0] = static_cast<std::uint8_t>(40 + s);
            Put16(mod, 0, h.Record(line));
            // The port offsets follow the line offsets of 2 bytes each: a type 2 module has room
            // for 16 lines, putting ports at 32, the others for 8, putting them at 16.
            Put16(mod, types[s] == 2 ? 32 : 16, h.Record(port));
            h.common[static_cast<std::size_t>(296 + 20 * s + 1)] = static_cast<std::uint8_t>(types[s] << 2);
            h.C16(static_cast<std::size_t>(296 + 20 * s + 2), h.Record(mod));
        }
        Load(gen(), h.Build());
        EXPECT_EQ(+doc.CfgData.Linie[c.line3].ModulIdx, 3u) << c.optLiFkt << c.mode;
        EXPECT_EQ(+doc.CfgData.Linie[c.firstLine0].ModulArt, 1u) << c.optLiFkt << c.mode;
        EXPECT_EQ(+doc.CfgData.Port[43].Modul, 3u);
        EXPECT_EQ(+doc.CfgData.Port[43].ModulPos, 0u);
        EXPECT_EQ(+doc.CfgData.Linie[8].ModulIdx, 1u);
    }
}

TEST_P(Convert, TheTypeBitsOfASlotFollowTheVersion) {
    // The two versions on either side of the change. Type 4 is stored as 0x40 before 0x650 and as
    // 0x10 from there on; shifting the latter by four would give 1.
    for (const std::uint16_t v : {std::uint16_t{0x64F}, std::uint16_t{0x650}}) {
        HandImage h(9, v);
        h.C16(4, h.Text(1, kCustomer));
        h.common[296 + 1] = v < 0x650 ? 4 << 4 : 4 << 2;
        Bytes mod(20, 0);
        Put16(mod, 0, h.Record(Bytes(26, 0)));
        h.C16(296 + 2, h.Record(mod));
        Load(gen(), h.Build());
        EXPECT_EQ(+doc.CfgData.Modul[0].Typ, 4u) << std::hex << v;
    }
}

TEST_P(Convert, PanelModulesNumberTheirLinesFromTheSlot) {
    HandImage h = Image();
    Bytes mod(33, 0);
    Put16(mod, 0, h.Record(Bytes(26, 0)));
    Put16(mod, 2, h.Record(Bytes(26, 0)));
    mod[32] = 1;
    // Slots 0 and 1 stay empty, yet the lines start at 16 = 2 * 8: the slot's position counts, not
    // the modules before it.
    h.common[296 + 40 + 1] = 7 << 2; // slot 2: type 7
    h.C16(296 + 40 + 2, h.Record(mod));
    Load(gen(), h.Build());
    EXPECT_EQ(+doc.CfgData.Linie[16].ModulArt, 7u);
    EXPECT_EQ(+doc.CfgData.Linie[17].ModulAdr, 1u);
    EXPECT_EQ(+doc.CfgData.SchnittstAllg.FernzuFreigabeAbi, 1u);
}

TEST_P(Convert, JoqGroupModesTurnIntoLineOptions) {
    HandImage h = Image();
    Bytes mod(44, 0);
    mod[0] = 2; // group 0 in mode 2: pulses and line check
    mod[3] = 6, mod[6] = 33;
    // Both lines belong to group 0, but mode 2 gives the pulse option to the first alone and the
    // line check to both.
    for (int j : {0, 1})
        Put16(mod, static_cast<std::size_t>(20 + 2 * j), h.Record(Bytes(26, 0)));
    h.common[296 + 1] = 11 << 2;
    h.C16(296 + 2, h.Record(mod));
    // Must be set before the load, since the reader looks at it while taking the module.
    ctx.NoCheck = 1; // JOQ modules need it
    Load(gen(), h.Build());
    const TCfgLinie& first = doc.CfgData.Linie[0];
    const TCfgLinie& second = doc.CfgData.Linie[1];
    EXPECT_EQ(+first.Pulse, 1u);
    EXPECT_EQ(+first.LtgCheck, 1u);
    EXPECT_EQ(+first.ModulFkt, 6u) << "the group's own function";
    EXPECT_EQ(+second.Pulse, 0u);
    EXPECT_EQ(+second.LtgCheck, 1u);
    EXPECT_EQ(+first.ModulGruppe, 0u);
}

TEST_P(Convert, LineFunctionsTimesAndThePortsTheyUse) {
    HandImage h = Image();
    Bytes f1(10, 0), f5(9, 0);
    f1[0] = 0x08, f1[1] = 1; // slot 0, position 1, in use
    // The same 6000 is scaled by the line's function: function 1 divides by 10 and gives 600,
    // function 5 divides by 600 and gives 10.
    Put16(f1, 4, 6000);
    f5[0] = 0x08;
    Put16(f5, 4, 6000);
    Bytes l1(26, 0), l5(26, 0);
    l1[9] = 1;
    Put16(l1, 10, h.Record(f1));
    l5[9] = 5;
    Put16(l5, 10, h.Record(f5));
    Bytes mod(20, 0);
    Put16(mod, 0, h.Record(l1));
    Put16(mod, 2, h.Record(l5));
    h.common[296 + 1] = 4 << 2;
    h.C16(296 + 2, h.Record(mod));
    Load(gen(), h.Build());
    EXPECT_EQ(+doc.CfgData.Linie[0].SecPort[0].Zeit, 600u);
    EXPECT_EQ(+doc.CfgData.Linie[1].SecPort[0].Zeit, 10u);
    // The function record names the port it drives, so loading a line also marks that port with
    // the line's function and role. The second byte is the position: 1 leads to port 1, and the 0
    // left in f5 to port 0.
    const TCfgPort& p = doc.CfgData.Port[1];
    EXPECT_EQ(+p.Belegt, 1u);
    EXPECT_EQ(+p.LiFkt, 1u);
    EXPECT_EQ(+p.LiRolle, 3u);
    EXPECT_EQ(+doc.CfgData.Port[0].LiFkt, 5u);
    EXPECT_EQ(+doc.CfgData.Port[0].LiRolle, 5u);
}

TEST_P(Convert, VirtualLinesAndTheVirtualDevice) {
    for (int virtualDevice : {0, 1}) {
        HandImage h = Image();
        h.common[224] = static_cast<std::uint8_t>(virtualDevice << 3);
        Bytes routing(20, 0);
        Put16(routing, 4, 1234);
        Bytes v(18, 0);
        Put16(v, 0, h.Text(1, "Virtuell"));
        Put16(v, 12, h.Record(routing));
        Bytes table(64, 0);
        Put16(table, 6, h.Record(v)); // virtual line 3
        h.C16(292, h.Record(table));
        Bytes line(26, 0);
        Put16(line, 20, h.Record(routing));
        Bytes mod(20, 0);
        Put16(mod, 0, h.Record(line));
        h.common[296 + 1] = 4 << 2;
        h.C16(296 + 2, h.Record(mod));
        ctx.NoCheck = 1; // a virtual device is refused otherwise
        Load(gen(), h.Build());
        EXPECT_EQ(+doc.CfgData.VirtLinie[3].InUse, 1u);
        EXPECT_STREQ(doc.CfgData.VirtLinie[3].Txt, "Virtuell");
        EXPECT_EQ(+doc.CfgData.LinieNsl[3].Zusatz, 1234u) << "virtual line 3's routing";
        EXPECT_EQ(+doc.CfgData.LinieNsl[0].Zusatz, virtualDevice ? 0u : 1234u)
            << "no routing on a virtual device";
    }
}

TEST_P(Convert, PortFunctions) {
    HandImage h = Image();
    Bytes q(28, 0);
    // Bits 0 and 6 are separate switches, expected as Weg1 and Weg1u2.
    q[0] = 0x41; // way 1, ways 1 and 2
    Put16(q, 26, 77);
    Bytes p6(12, 0), p9(12, 0);
    p6[0] = 3, p6[9] = 6;
    Put16(p6, 10, h.Record(q));
    // One byte holds two values: the low half of 0x13 is area 3, and the bit above it inverts the
    // port.
    p9[0] = 4, p9[9] = 9, p9[4] = 0x13;
    // Points at the same filled record as function 6, so a reader that wrongly followed it would
    // show a delay of 77 instead of 0.
    Put16(p9, 10, h.Record(q));
    Bytes mod(20, 0);
    Put16(mod, 16, h.Record(p6));
    Put16(mod, 18, h.Record(p9));
    h.common[296 + 1] = 4 << 2;
    h.C16(296 + 2, h.Record(mod));
    Load(gen(), h.Build());
    const TCfgPort& six = doc.CfgData.Port[3];
    EXPECT_EQ(+six.SumStoer.Weg1, 1u);
    EXPECT_EQ(+six.SumStoer.Weg1u2, 1u);
    EXPECT_EQ(+six.SumStoer.DelayS1Dev, 77u);
    const TCfgPort& nine = doc.CfgData.Port[4];
    EXPECT_EQ(+nine.Bereich, 3u);
    EXPECT_EQ(+nine.Invers, 1u);
    EXPECT_EQ(+nine.SumStoer.DelayS1Dev, 0u) << "function 9 has no function record";
    EXPECT_EQ(+nine.ModulPos, 1u);
}

// Runs each Convert test once per reader, with V680 or V700 in the test name.
INSTANTIATE_TEST_SUITE_P(Generations, Convert, ::testing::Values(TGeneration::V680, TGeneration::V700),
                         GenerationName);

TEST_F(LegacyTest, Generation700ReadsPanelDestinationsAndPanelModulesOfThePanelGroup) {
    HandImage h(9, 0x690);
    h.C16(4, h.Text(1, kCustomer));
    Bytes gma(34, 0);
    Put16(gma, 0, h.Text(1, "Zentrale"));
    gma[10] = 0x04;
    gma[16] = 1, gma[18] = 0xAB;
    h.C16(1024, h.Record(gma));
    Bytes line(26, 0);
    // This line is filed under its own number, 50, and not under one derived from slot 1. Its
    // place in the module, the second offset, shows up as GmaLiNr 2, counted from 1.
    line[0] = 50; // its own number
    Bytes mod(773, 0);
    Put16(mod, 2, h.Record(line));
    // Status switches by bit: 0x05 has bits 0 and 2, so Sum and MeldBuff are set and Nak between
    // them stays 0.
    mod[772] = 0x05;
    h.common[296 + 20 + 1] = 10 << 2; // slot 1: type 10
    h.C16(296 + 20 + 2, h.Record(mod));
    Load(TGeneration::V700, h.Build());
    EXPECT_EQ(+doc.CfgData.Geraet.GrpTyp, 2u);
    EXPECT_EQ(+doc.CfgData.GmaIpZiel[0].Krypt, 1u);
    EXPECT_EQ(+doc.CfgData.GmaIpZiel[0].KeyFlag, 1u);
    EXPECT_EQ(+doc.CfgData.GmaIpZiel[0].Key[0], 0xAB);
    const TCfgLinie& li = doc.CfgData.Linie[50];
    EXPECT_EQ(+li.ModulIdx, 2u);
    EXPECT_EQ(+li.RTyp, 20u);
    EXPECT_EQ(+li.GmaLiNr, 2u);
    EXPECT_EQ(+doc.CfgData.GmaStatus.Sum, 1u);
    EXPECT_EQ(+doc.CfgData.GmaStatus.Nak, 0u);
    EXPECT_EQ(+doc.CfgData.GmaStatus.MeldBuff, 1u);
}

} // namespace
} // namespace legacytest
