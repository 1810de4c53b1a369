// Destination lists: every kind of destination with its fields set apart from the defaults
// survives writing and reading (apart from what the image does not carry), one record is
// checked byte by byte, and damaged lists are refused.
#include "ImageBlocksFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::Bytes;
using imageblocks::U16;

// Writes destination lists from the record d into the image, reads them back, and compares what
// returns with copies taken beforehand. BuildZielLists puts 16-bit record offsets into the fixed
// tables of Common and the records and texts into DynaSpeicher; Attach then hands those bytes to
// ParseZielLists, which fills d again. RoundTrip runs this chain in one go, while tests that look
// at the raw bytes build and parse in separate steps and find a record through Record. Device,
// variant and group type decide what gets written, so each test sets the ones it depends on before
// building.
class ImageZiel : public imageblocks::BlocksTest {
protected:
    // Voice destinations are all written as acknowledged when OptNakPort is 0, which would hide
    // whether a destination's own Quitt survives. VoiceRecordLayout sets it back to 0 for that
    // reason.
    void Reset() override {
        BlocksTest::Reset();
        AllChannels();
        k->OptNakPort = 1;
    }
    /// Writes the lists, clears the record as the file reader does, and reads them back.
    bool RoundTrip() {
        // Attach has to follow the build, because it presents the bytes just written to the
        // reader.
        img->BuildZielLists();
        Attach();
        const TCfgGeraet geraet = d->Geraet;
        const TCfgWegIP wegIp = d->WegIP;
        // After this a nonzero field can only match if the reader restored it, whereas a field
        // that was 0 before matches either way; hence the many nonzero test values. Geraet and
        // WegIP are carried across in copies, so RoundTrip proves nothing about those two.
        std::memset(d, 0, sizeof *d);
        d->Geraet = geraet;
        d->WegIP = wegIp;
        return img->ParseZielLists();
    }
    const std::uint8_t* Record(std::size_t list, int i) {
        // Entry i of the table at Common + list holds the record's offset in DynaSpeicher, so
        // Record(1044, 5) looks at Common + 1054. An entry of 0 yields the start of DynaSpeicher,
        // not a null pointer; tests for absent records must check the entry itself.
        return img->DynaSpeicher + U16(img->Common + list + 2 * i);
    }
};

/// An IP-path NSL destination (device type 3, path 0, protocol 2, variant 2): IP mode 1,
/// 40-digit keys, trust centres, value and time records.
void FillNsl(TCfgZielNsl& z) {
    std::strcpy(z.Name, "Leitstelle Nord");
    std::strcpy(z.RufNr[0], "10.1.2.3:5000");
    std::strcpy(z.RufNr[1], "10.1.2.5:5002");
    std::strcpy(z.RufNr[2], "10.1.2.4:5001");
    std::strcpy(z.RufNr[3], "10.1.2.6:5003");
    z.Weg = 0;
    z.Kozd = 1; // IP active
    z.IpModus = 1;
    z.KeyArt = 1;
    z.Typ = 2;
    z.WegArt = 0xFF;
    z.BlockSts = 1;
    z.EvNb = 2;
    z.PortInv = 1;
    z.WayChange = 1;
    z.EinzelMelderTyp = 2;
    std::strcpy(z.ID[0], "ABCDEFGHIJKLM");
    z.CheckModem = 9;
    // Only the first and last of the four keys are set, so a key that came back in a neighbouring
    // place would show in the comparison.
    std::strcpy(z.Schluessel[0], "0123456789ABCDEF0123456789ABCDEF01234567");
    z.SchluesselNr[0] = 65534;
    std::strcpy(z.Schluessel[3], "FEDCBA9876543210FEDCBA9876543210FEDCBA98");
    z.SchluesselNr[3] = 7;
    z.ProtWert = 4321;
    z.Pollfre = 33;
    z.Toleranz = 44;
    z.RouteTime = 555;
    z.RouteInt = 666;
    z.IpZeit = 77;
    // Times and delays differ per trust centre, 11/21 for the first up to 14/24 for the last, so
    // swapped entries or swapped fields cannot compare equal.
    for (int r = 0; r < 4; ++r) {
        std::snprintf(z.AutoS[r].RufNr, sizeof z.AutoS[r].RufNr, "tc%d.example", r);
        z.AutoS[r].TryTime = 11 + r;
        z.AutoS[r].TryDelay = 21 + r;
    }
    z.TestInt = 5;
    z.TestIntBeiStoe = 1234;
    z.TestCnt = 12;
    z.TestDelay = 13;
}

TEST_F(ImageZiel, NslDestinationSurvivesWithKeysAndTrustCentres) {
    d->Geraet.DevTyp = 3;
    d->Geraet.DevSubTyp = 2;
    FillNsl(d->ZielNsl[0]);
    FillNsl(d->ZielNsl[5]);
    std::strcpy(d->ZielNsl[5].RufNr[1], "alarm.example.org:80");
    // The originals have to be copied before RoundTrip, which zeroes the record they live in.
    const TCfgZielNsl z0 = d->ZielNsl[0], z5 = d->ZielNsl[5];
    const TKeyRecord keyBefore = doc.KeyRecord;

    ASSERT_TRUE(RoundTrip());
    EXPECT_EQ(Bytes(d->ZielNsl[0]), Bytes(z0));
    EXPECT_EQ(Bytes(d->ZielNsl[5]), Bytes(z5));
    // A host name among the addresses marks the record as using host names.
    EXPECT_NE(k->OptFlags & kCfgOptDNSName, 0u);
    // The image's key copies leave the main window's key record as it was.
    EXPECT_EQ(Bytes(doc.KeyRecord), Bytes(keyBefore));
    // Trust centres are numbered over the destinations in order.
    EXPECT_EQ(img->DynaSpeicher[U16(Record(1044, 5) + 48) + 12], 4);
}

TEST_F(ImageZiel, NslProtocolOneAndIpZeitDefault) {
    d->Geraet.DevTyp = 7; // IP path always, IP mode from IpAktiv
    TCfgZielNsl& z = d->ZielNsl[1];
    std::strcpy(z.Name, "Telim");
    z.Typ = 1;
    z.ShowVoltTrbl = 1;
    z.Telim16 = 1;
    std::strcpy(z.ID[0], "1234");
    std::strcpy(z.ID[3], "987654");
    TCfgZielNsl& y = d->ZielNsl[2];
    std::strcpy(y.Name, "Ip");
    y.Typ = 3;
    y.Kozd = 1;
    y.IpZeit = 0;
    // Built and parsed separately, because the raw bytes and the value changed in the record must
    // be seen before the clear.
    img->BuildZielLists();
    // An IP time of 0 is written as 60 and the record then holds 60.
    EXPECT_EQ(+y.IpZeit, 60u);
    EXPECT_EQ(U16(Record(1044, 2) + 84), 60);
    const std::uint8_t* rec = Record(1044, 1);
    EXPECT_EQ(rec[112], 0x39);
    EXPECT_EQ(rec[114], 0x06);
    // The identifier is packed with one decimal digit per four bits, so "1234" appears as 0x1234.
    // It reads back padded to six digits as "001234"; only an identifier of full length, such as
    // "987654", returns exactly as entered.
    EXPECT_EQ(U16(rec + 116), 0x1234);

    Attach();
    std::memset(d->ZielNsl, 0, sizeof d->ZielNsl);
    ASSERT_TRUE(img->ParseZielLists());
    EXPECT_STREQ(d->ZielNsl[1].ID[0], "001234");
    EXPECT_STREQ(d->ZielNsl[1].ID[3], "987654");
    EXPECT_EQ(+d->ZielNsl[1].Telim16, 1u);
    EXPECT_EQ(+d->ZielNsl[1].Typ, 1u);
}

// The IP mode is the IP-active (KOZD) flag: the user's where the writer takes the mode from it,
// the writer's own where it puts one (X.31 of device type 0, the substitute modes); a record
// without a mode from the flag (a dial path, TELIM) keeps the default the reader set.
TEST_F(ImageZiel, TheIpModeReadsBackAsTheKozdFlag) {
    // No case expects 7 from a written mode, so finding 7 afterwards shows that the reader left
    // the flag alone.
    constexpr std::uint32_t kDefault = 7;
    struct Case {
        const char* what;
        std::uint32_t dev, variant, weg, typ, kozd, ersatz;
        int mode;           // bits 1-3 of byte 28 as written
        std::uint32_t back; // the flag read
    };
    // The flag read is whether the mode is nonzero, so mode 2 also comes back as 1. A written 0 is
    // ambiguous: on the IP path of the first row it clears the flag, on a dial path or with TELIM
    // it leaves the default. The X.31 row goes in with flag 0 and returns 1, so the flag need not
    // survive the trip.
    const Case cases[] = {
        {"IP/GSM, IP path, flag off", 3, 2, 0, 0, 0, 0, 0, 0},
        {"IP/GSM, IP path, flag on", 3, 2, 0, 3, 1, 0, 1, 1},
        {"ISDN/X.31, X.31: mode 1 whatever the flag", 0, 2, 1, 0, 0, 0, 1, 1},
        {"ISDN/X.31, ISDN: no mode", 0, 2, 0, 0, 0, 0, 0, kDefault},
        {"ISDN/IP variant 3, destination 2 on ISDN: mode 2", 2, 3, 0, 2, 0, 1, 2, 1},
        {"ISDN/IP, TELIM on the IP path: no mode, no flag", 2, 2, 1, 1, 0, 0, 0, kDefault},
        {"IP/GPRS, GPRS with a substitute: mode 2", 7, 2, 1, 0, 0, 2, 2, 1},
        {"PSTN/GSM: dial paths only", 4, 2, 1, 0, 1, 0, 0, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh state, or settings from the row before would take part in
        // choosing the mode.
        Reset();
        d->Geraet.DevTyp = c.dev;
        d->Geraet.DevSubTyp = c.variant;
        TCfgZielNsl& z = d->ZielNsl[1];
        std::strcpy(z.Name, "Centre");
        std::strcpy(z.RufNr[0], "10.0.0.2:3000");
        z.Weg = c.weg;
        z.Typ = c.typ;
        z.Kozd = c.kozd;
        z.Ersatz = c.ersatz;
        img->BuildZielLists();
        // The mode sits above bit 0, so mode 2 adds 4 to the byte.
        EXPECT_EQ((Record(1044, 1)[28] >> 1) & 7, c.mode);
        Attach();
        std::memset(d->ZielNsl, 0, sizeof d->ZielNsl);
        // Must come after the clear and before the parse, to stand in for the default the reader
        // would find. Geraet is not cleared here, so the device type remains available.
        d->ZielNsl[1].Kozd = kDefault;
        ASSERT_TRUE(img->ParseZielLists());
        EXPECT_EQ(+d->ZielNsl[1].Kozd, c.back);
    }
}

TEST_F(ImageZiel, SeventeenthTrustCentreIsDropped) {
    d->Geraet.DevTyp = 3;
    d->Geraet.DevSubTyp = 2;
    // Five destinations with four trust centres each ask for 20 entries where the table has 16.
    for (int i = 0; i < 5; ++i)
        FillNsl(d->ZielNsl[i]);
    img->BuildZielLists();
    // The first four destinations fill the entries at 1572 to 1602, leaving none for the fifth.
    for (int n = 0; n < 16; ++n)
        EXPECT_NE(U16(img->Common + 1572 + 2 * n), 0) << n;
    const std::uint8_t* fifth = Record(1044, 4);
    EXPECT_EQ(U16(fifth + 48), 0);
    EXPECT_EQ(U16(fifth + 52), 0);
    EXPECT_NE(U16(fifth + 4), 0); // the rest of the destination is still written
}

TEST_F(ImageZiel, MessageDestinationsAndAccountsSurvive) {
    d->Geraet.DevTyp = 4;
    TCfgZielSms& s = d->ZielSms[31];
    std::strcpy(s.Name, "Handy");
    s.ServerCode = 3;
    std::strcpy(s.RufNr, "0171234567");
    std::strcpy(s.ServerRufNr, "0193010");
    s.ServerFlag = 1;
    s.ServerParamA = 7;
    s.ServerParamB = 8;
    s.ServerParamC = 9;
    s.LineKind = 1; // analogue line on device type 4
    // Four different bytes, so a truncated or reordered value is noticed. The 15, 3 and 127 that
    // follow have all their low bits set, which exposes a field stored too narrow.
    s.PstnParam1 = 0x12345678;
    s.PstnParam2 = 15;
    s.PstnParam3 = 3;
    s.PstnParam4 = 127;
    s.PstnParam5 = 1;
    s.PstnParam6 = 1;
    // Both times exceed 255 and so need more than one byte, as does VbDelay further down.
    s.SperrVon = 480;
    s.SperrBis = 1020;
    s.SperrLinie[0] = 1;
    s.SperrLinie[1] = 255;
    s.SperrLinie[2] = 256 - 1;
    s.SperrLinie[3] = 17;
    TCfgZielSms& m = d->ZielSms[0];
    std::strcpy(m.Name, "Mail");
    std::strcpy(m.RufNr, "a@b.de");
    std::strcpy(m.GatewayRufNr, "99");
    m.GsmFlag = 1;
    m.LineKind = 255;
    for (int i = 0; i < 4; ++i)
        m.SperrLinie[i] = 255;
    TCfgZielVoice& v = d->ZielVoice[3];
    std::strcpy(v.Name, "Sprache");
    v.Weg = 1;
    std::strcpy(v.Ansage, "**");
    std::strcpy(v.RufNr, "0301234");
    v.VbTry = 5;
    v.VbDelay = 300;
    v.Rufzeit = 45;
    v.Quitt = 1;
    TCfgZielEMail& e = d->ZielEMail[7];
    std::strcpy(e.Name, "Zentrale");
    e.Server = 6;
    std::strcpy(e.Adresse, "leit@stelle.de");
    e.Weg = 1;
    TCfgEMailKonto& a = d->EMailKonto[2];
    a.Aktiv = 1;
    std::strcpy(a.Bez, "Konto");
    std::strcpy(a.Adr, "geraet@x.de");
    std::strcpy(a.Abs, "smtp.x.de");
    std::strcpy(a.AbsPort, "587");
    std::strcpy(a.User, "user");
    std::strcpy(a.Pwd, "geheim");
    TCfgEMailKonto& b = d->EMailKonto[3];
    std::strcpy(b.Bez, "Ohne Port");
    std::strcpy(b.Abs, "mail.y.de");
    // s, m, v, e and a are references into d, which RoundTrip clears; comparing against them
    // afterwards would compare the record with itself.
    const TCfgZielSms s0 = s, m0 = m;
    const TCfgZielVoice v0 = v;
    const TCfgZielEMail e0 = e;
    const TCfgEMailKonto a0 = a;

    ASSERT_TRUE(RoundTrip());
    EXPECT_EQ(Bytes(d->ZielSms[31]), Bytes(s0));
    EXPECT_EQ(Bytes(d->ZielSms[0]), Bytes(m0));
    EXPECT_EQ(Bytes(d->ZielVoice[3]), Bytes(v0));
    EXPECT_EQ(Bytes(d->ZielEMail[7]), Bytes(e0));
    EXPECT_EQ(Bytes(d->EMailKonto[2]), Bytes(a0));
    // The account was stored without a port and comes back with "25", so a comparison of all its
    // bytes would fail.
    EXPECT_STREQ(d->EMailKonto[3].AbsPort, "25");
}

TEST_F(ImageZiel, VoiceRecordLayout) {
    TCfgZielVoice& v = d->ZielVoice[0];
    std::strcpy(v.Name, "V");
    std::strcpy(v.RufNr, "12");
    v.Weg = 1;
    v.Rufzeit = 30;
    v.VbTry = 3;
    // Two different bytes make the order visible: the expected record holds 0x34 before 0x12.
    v.VbDelay = 0x1234;
    k->OptNakPort = 0; // every voice destination is then acknowledged
    img->BuildZielLists();
    // Name at 4, number at 8, record at 12 (the SMS list is empty, no announcement).
    ASSERT_EQ(U16(img->Common + 1236), 12);
    // The first two words are the offsets of name and number, 4 and 8. Rufzeit 30, VbTry 3 and
    // VbDelay follow from byte 8 on, and the record is 24 bytes long in all.
    const std::vector<std::uint8_t> expected = {4, 0, 8, 0, 0x03, 0, 0, 0, 30, 3, 0x34, 0x12,
                                                0, 0, 0, 0, 0,    0, 0, 0, 0,  0, 0,    0};
    EXPECT_EQ(std::vector<std::uint8_t>(img->DynaSpeicher + 12, img->DynaSpeicher + 36), expected);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(img->DynaSpeicher + 4)), "V");
}

TEST_F(ImageZiel, IpDestinationsSurvive) {
    d->Geraet.DevTyp = 8;
    d->Geraet.GrpTyp = 2;
    TCfgPppZiel& p = d->PppZiel[1];
    std::strcpy(p.Name, "Einwahl");
    p.Protokoll = 3;
    p.VbDir = 1;
    std::strcpy(p.User, "benutzer");
    std::strcpy(p.Pwd, "kennwort");
    p.DNSTyp = 2;
    p.Firewall = 1;
    p.Ping = 1;
    const std::uint8_t adr[4][4] = {{10, 0, 0, 1}, {10, 0, 0, 2}, {8, 8, 8, 8}, {1, 1, 1, 1}};
    std::memcpy(p.Ip1Adr, adr[0], 4);
    std::memcpy(p.Ip2Adr, adr[1], 4);
    std::memcpy(p.Dns1Adr, adr[2], 4);
    std::memcpy(p.Dns2Adr, adr[3], 4);
    p.Perma = 1;
    p.VBTime = 600;
    p.IdelTime = 45;
    std::strcpy(p.EinwKnoten, "0800123");
    TCfgCentralServerZiel& c0 = d->CentralServerZiel[0];
    std::strcpy(c0.Name, "Server");
    std::strcpy(c0.AdrPort, "srv.example:9000");
    c0.WayIdx[0] = 1;
    std::strcpy(c0.DevId, "123456789012");
    c0.Fernz = 1;
    c0.Opt2 = 1;
    // DevId and Fernz stay empty here on purpose, so that the values found after reading can only
    // come from the first server.
    TCfgCentralServerZiel& c1 = d->CentralServerZiel[1];
    std::strcpy(c1.Name, "Zweit");
    std::strcpy(c1.AdrPort, "srv2:1");
    TCfgGmaIpZiel& g = d->GmaIpZiel[3];
    std::strcpy(g.Name, "Panel");
    std::strcpy(g.Adr, "192.168.0.9:4000");
    g.Opt1 = 2;
    g.Krypt = 1;
    g.FastReq = 1;
    g.StoreMark = 1;
    g.Poll = 8;
    g.KeyFlag = 1;
    for (int i = 0; i < 16; ++i)
        g.Key[i] = static_cast<std::uint8_t>(0xA0 + i);
    const TCfgPppZiel p0 = p;
    const TCfgCentralServerZiel cs0 = c0;
    const TCfgGmaIpZiel g0 = g;

    ASSERT_TRUE(RoundTrip());
    EXPECT_EQ(Bytes(d->PppZiel[1]), Bytes(p0));
    EXPECT_EQ(Bytes(d->CentralServerZiel[0]), Bytes(cs0));
    EXPECT_EQ(Bytes(d->GmaIpZiel[3]), Bytes(g0));
    // Every central-server record carries the first one's options and identification.
    EXPECT_STREQ(d->CentralServerZiel[1].DevId, "123456789012");
    EXPECT_EQ(+d->CentralServerZiel[1].Fernz, 1u);
    EXPECT_EQ(U16(img->Common + 1668), 0); // no IP receiver for group type 2
}

TEST_F(ImageZiel, IpReceiverOnlyForItsGroupTypes) {
    d->Geraet.GrpTyp = 3;
    TCfgIpReceiver& r = d->IpReceiver;
    std::strcpy(r.Name, "Empfaenger");
    std::strcpy(r.Adr, "1.2.3.4:5");
    std::strcpy(r.User, "u");
    std::strcpy(r.Pwd, "p");
    r.Opt1 = 1;
    // The panel is filled in so that the 0 in its table entry is due to group type 3 and not to an
    // empty destination.
    std::strcpy(d->GmaIpZiel[0].Name, "x");
    std::strcpy(d->GmaIpZiel[0].Adr, "y");
    const TCfgIpReceiver r0 = r;
    ASSERT_TRUE(RoundTrip());
    EXPECT_EQ(Bytes(d->IpReceiver), Bytes(r0));
    EXPECT_EQ(U16(img->Common + 1684), 0);
}

TEST_F(ImageZiel, DamagedListsAreRefused) {
    d->Geraet.DevTyp = 3;
    d->Geraet.DevSubTyp = 2;
    FillNsl(d->ZielNsl[0]);
    std::strcpy(d->ZielSms[0].Name, "S");
    img->BuildZielLists();
    Attach();
    // Both offsets are taken while the lists are intact; the cases use them to find the bytes to
    // damage.
    const std::uint16_t nsl = U16(img->Common + 1044);
    const std::uint16_t sms = U16(img->Common + 1108);

    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // Each case breaks one thing. 0x7FF0 and 0x7FFF are offsets beyond the data, and a length
    // given to Attach cuts the data short: the name's offset plus 2 leaves "Le" without a
    // terminator. Number 16 is the first value above the valid 0 to 15, and clearing entry 1572
    // leaves destination 0 pointing to a trust centre the table no longer lists.
    const Damage cases[] = {
        {"record past the bytes held",
         [&] {
             img->Common[1108] = 0xF0;
             img->Common[1109] = 0x7F;
         }},
        {"record cut by the end", [&] { Attach(sms + 10u); }},
        {"name longer than its field",
         [&] { std::memset(img->DynaSpeicher + U16(img->DynaSpeicher + sms), 'x', 30); }},
        {"text without an end", [&] { Attach(U16(img->DynaSpeicher + nsl) + 2u); }},
        {"trust-centre number above 15",
         [&] { img->DynaSpeicher[U16(img->DynaSpeicher + nsl + 48) + 12] = 16; }},
        {"trust-centre entry missing", [&] { img->Common[1572] = img->Common[1573] = 0; }},
        {"key record outside",
         [&] {
             img->DynaSpeicher[nsl + 64] = 0xFF;
             img->DynaSpeicher[nsl + 65] = 0x7F;
         }},
    };
    // The snapshot must be taken before any damage is applied.
    std::vector<std::uint8_t> common(img->Common, img->Common + sizeof img->Common);
    std::vector<std::uint8_t> dyn(img->DynaSpeicher, img->DynaSpeicher + img->DynaFill);
    for (const Damage& c : cases) {
        // Without restoring both blocks and the full length, damage left by an earlier case could
        // cause the refusal, and the current case would pass without being tested.
        std::memcpy(img->Common, common.data(), common.size());
        std::memcpy(img->DynaSpeicher, dyn.data(), dyn.size());
        Attach(img->DynaFill);
        c.apply();
        EXPECT_FALSE(img->ParseZielLists()) << c.what;
    }
}

} // namespace
