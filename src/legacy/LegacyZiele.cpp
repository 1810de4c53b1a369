// The destination records: receiving centres, SMS, voice and PPP destinations, central-server
// destinations, the IP receiver and (7.00) the panel IP destinations.
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgKunde.h"
#include "record/CfgRecord.h"

#include <cstring>

namespace legacy {

namespace {

// The 24 two-byte references starting at 920 end at 968, where the table of PPP destinations
// begins.
constexpr std::uint32_t kConnectionTable = 920;
constexpr int kConnectionEntries = 24;
// The destination keeps rows for the first four of its eight connections.
constexpr int kConnectionRows = 4;

// Whether a receiving centre of the device type is reached over IP, and whether its protocol
// word is cleared; `viaIp` is bit 0 of the kind byte, `free` its bits 5 to 7 all clear.
bool IsIpDestination(std::uint32_t devTyp, bool viaIp) {
    // The first two groups read the same bit with opposite meaning. Types 7 and 12 count as IP
    // whatever the bit says, and a type not listed never does.
    switch (devTyp) {
    case 2:
    case 5:
    case 8:
        return viaIp;
    case 3:
    case 9:
    case 11:
        return !viaIp;
    case 7:
    case 12:
        return true;
    default:
        return false;
    }
}

} // namespace

// Walks the tables of two-byte record references at fixed offsets; slot k lies at the table's
// start plus 2k, so SMS slot 5 is at 754. The device type and subtype, the TCP function of the IP
// way and the scratch ISDN numbers must be in place before this runs, because the converters below
// choose by them.
void TLegacyConvert::ConvertZiele() {
    for (int k = 0; k < 8; ++k)
        ConvertZielNsl(k, Img.C16(696 + 2 * k));
    for (int k = 0; k < 24; ++k)
        ConvertZielSms(k, Img.C16(744 + 2 * k));
    // The SMS destinations lie in two separate tables; this one continues the record's slots at 24
    // and fills them up to 31.
    for (int k = 0; k < 8; ++k)
        ConvertZielSms(24 + k, Img.C16(1032 + 2 * k));
    for (int k = 0; k < 32; ++k)
        ConvertZielVoice(k, Img.C16(792 + 2 * k));
    for (int k = 0; k < 8; ++k)
        ConvertPppZiel(k, Img.C16(968 + 2 * k));
    for (int k = 0; k < 4; ++k)
        ConvertCentralServerZiel(k, Img.C16(1000 + 2 * k));
    ConvertIpReceiver(Img.C16(1016));
    if (gen_ == TGeneration::V700)
        for (int k = 0; k < 4; ++k)
            ConvertGmaIpZiel(k, Img.C16(1024 + 2 * k));
}

// Fills one receiving centre, or leaves the slot untouched when the view yields no record. The
// common flags come first, then protocol 1 takes its packed identifiers while the other protocols
// take a text identifier, connections, polling and test times. Both branches end at the four call
// numbers.
void TLegacyConvert::ConvertZielNsl(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 130);
    if (!r) return;
    TCfgZielNsl& z = D.ZielNsl[k];
    const std::uint8_t kind = r.U8At(28);
    const std::uint32_t protocol = Bits(r.U8At(29), 0, 4);
    // For subtype 5 the way is made from bit 0 of the kind byte and two further bits. Combinations
    // other than these three leave Weg as it was.
    if (D.Geraet.DevSubTyp == 5) {
        const std::uint32_t way = Bits(r.U8At(29), 4, 2);
        if (Bit(kind, 0) == 0 && way == 0) z.Weg = 0;
        if (Bit(kind, 0) == 0 && way == 1) z.Weg = 1;
        if (Bit(kind, 0) == 1 && way == 0) z.Weg = 2;
    } else {
        z.Weg = Bit(kind, 0);
    }
    z.Typ = protocol;
    z.IpModus = Bits(kind, 1, 3);
    z.Kozd = z.IpModus == 1 || z.IpModus == 2 ? 1u : 0u;
    z.SvcDontWaitFF = Bit(r.U8At(126), 2);
    z.BlockSts = Bit(r.U8At(126), 3);
    z.EvNb = Bits(r.U8At(126), 4, 2);
    z.PortInv = Bit(r.U8At(126), 6);
    z.WayChange = Bit(r.U8At(126), 7);
    z.EinzelMelderTyp = Bits(r.U8At(127), 0, 2);
    z.KeyArt = Bits(kind, 5, 3);
    z.WegArt = r.U8At(32);
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);

    bool ip = false;
    if (protocol == 1) {
        // The fourth identifier occupies bytes 128 to 131, two past the 130 already fetched, so
        // the longer record is requested here. If it cannot be had, the call numbers are not read
        // either.
        const bytes::TByteCursor ids = Img.Record(ref, 132);
        if (!ids) return;
        z.ShowWayTrbl = Bit(r.U8At(114), 0);
        z.ShowVoltTrbl = Bit(r.U8At(114), 1);
        z.Telim16 = Bit(r.U8At(114), 2);
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t packed = ids.U32At(116 + 4 * i);
            // A zero word is skipped, so that identifier keeps what the slot held before.
            if (packed != 0) Global_Fkt::BcdToDigits(packed, z.ID[i]);
        }
    } else {
        Img.InlineText(r, 112, z.ID[0], sizeof z.ID[0]);
        places::ZielNslWord1365(z, r.U16At(128));
        const bool viaIp = Bit(kind, 0) != 0;
        const bool free = Bits(kind, 5, 3) == 0;
        const std::uint32_t t = D.Geraet.DevTyp;
        ip = IsIpDestination(t, viaIp);
        // This replaces the type stored above, so it must come after that assignment.
        if (protocol == 4 && free && ip) z.Typ = 0;
        if (ip) {
            for (int n = 0; n < kConnectionRows; ++n) {
                // Reaching a connection takes two steps: the centre refers to a row, and byte 12
                // of the row is an index into the connection table. Index 5, for example, reads
                // the reference at 920 + 10 = 930.
                const bytes::TByteCursor row = Img.Record(r.U16At(48 + 2 * n), 13);
                if (!row) continue;
                // Without this limit, index 24 would take the first PPP reference for a
                // connection. The image is marked as damaged and the loop goes on with the next
                // row.
                if (row.U8At(12) >= kConnectionEntries) {
                    Img.MarkDamaged();
                    continue;
                }
                const bytes::TByteCursor x = Img.Record(Img.C16(kConnectionTable + 2u * row.U8At(12)), 12);
                if (!x) continue;
                TCfgZielNslAutoS& a = z.AutoS[n];
                Img.Text(TTextBase::TB0, x.U16At(2), a.RufNr, sizeof a.RufNr);
                a.TryTime = x.U16At(8);
                a.TryDelay = x.U16At(10);
                if (t == 11 || t == 12) a.Weg = Bit(x.U8At(4), 0);
            }
        }
        if (const bytes::TByteCursor poll = Img.Record(r.U16At(46), 4)) {
            z.Pollfre = poll.U16At(0);
            z.Toleranz = poll.U16At(2);
        }
        // Bytes 80 to 83 change meaning with the IP mode: two words in mode 1, two single bytes
        // and a word in mode 2. Ersatz is stored one higher than in the image, so 0 becomes 1.
        // Other modes leave these fields alone.
        if (z.IpModus == 1) {
            z.RouteTime = r.U16At(80);
            z.RouteInt = r.U16At(82);
            z.IpZeit = r.U16At(84);
        } else if (z.IpModus == 2) {
            z.Ersatz = r.U8At(80) + 1u;
            z.IpZeit = r.U16At(84);
            z.MaxVbTime = r.U16At(82);
            z.Pollfre2 = r.U8At(81);
        }
        if (const bytes::TByteCursor test = Img.Record(r.U16At(2), 6)) {
            // The division drops the remainder: 1440 gives 24 and 90 gives 1. The interval on the
            // next line is taken undivided.
            z.TestInt = test.U16At(0) / 60u;
            z.TestIntBeiStoe = test.U16At(2);
            z.TestCnt = test.U8At(4);
            z.TestDelay = test.U8At(5);
        }
    }

    // For protocol 1 `ip` is still false, so its numbers are stored without the host-name test.
    // The option flag is only ever set here, so one host name among the centres is enough to keep
    // it.
    for (int i = 0; i < 4; ++i) {
        const std::uint16_t text = r.U16At(4 + 2 * i);
        Img.Text(TTextBase::TB0, text, z.RufNr[i], sizeof z.RufNr[i]);
        // An address that is not a dotted address with its port is a host name.
        if (ip && text != 0 && !Global_Fkt::IsNumericIpPortText(Img.TextString(TTextBase::TB0, text)))
            K.OptFlags |= kCfgOptDNSName;
    }
}

// Fills one SMS destination; the generation decides the record length and where the server number
// comes from. A 7.00 record needs 26 bytes because its last reference, to the blocking times, lies
// at 24.
void TLegacyConvert::ConvertZielSms(int k, std::uint16_t ref) {
    const bool v700 = gen_ == TGeneration::V700;
    const bytes::TByteCursor r = Img.Record(ref, v700 ? 26 : 5);
    if (!r) return;
    TCfgZielSms& z = D.ZielSms[k];
    z.ServerCode = r.U8At(4);
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, r.U16At(2), z.RufNr, sizeof z.RufNr);
    if (v700) {
        Img.Text(TTextBase::TB0, r.U16At(6), z.ServerRufNr, sizeof z.ServerRufNr);
        if (const bytes::TByteCursor s = Img.Record(r.U16At(24), 12)) {
            z.SperrVon = s.U16At(4);
            z.SperrBis = s.U16At(6);
            // 255 is kept as it is, while other line numbers are raised by one, so 0 in the image
            // becomes 1 in the record.
            for (int i = 0; i < 4; ++i)
                z.SperrLinie[i] = s.U8At(8 + i) == 255 ? 255u : s.U8At(8 + i) + 1u;
        }
        return;
    }
    // 6.80: the service centre's number comes from the path block's numbers by its code; the
    // last match wins.
    if (!isdnScratchFilled_) return;
    // The copy takes the whole target size, so each scratch entry must be at least as long as
    // ServerRufNr. Without a matching code the number stays as it was.
    for (int n = 0; n < 8; ++n)
        if (IsdnNumberCode[n] == z.ServerCode)
            std::memcpy(z.ServerRufNr, IsdnNumberScratch[n], sizeof z.ServerRufNr);
}

// Fills one voice destination. Way and acknowledgement share byte 4, and a ringing time of 0 is
// replaced by 30.
void TLegacyConvert::ConvertZielVoice(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 12);
    if (!r) return;
    TCfgZielVoice& z = D.ZielVoice[k];
    z.Weg = Bit(r.U8At(4), 0);
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, r.U16At(2), z.RufNr, sizeof z.RufNr);
    Img.Text(TTextBase::TB0, r.U16At(6), z.Dtmf, sizeof z.Dtmf);
    z.Quitt = Bit(r.U8At(4), 1);
    z.VbTry = r.U8At(9);
    z.VbDelay = r.U16At(10);
    z.Rufzeit = r.U8At(8) == 0 ? 30u : r.U8At(8);
}

// Fills one PPP destination. VbDir has to be read before the protocol and the login, because both
// depend on it.
void TLegacyConvert::ConvertPppZiel(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 60);
    if (!r) return;
    TCfgPppZiel& z = D.PppZiel[k];
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    z.Weg = Bit(r.U8At(3), 0);
    z.VbDir = Bit(r.U8At(3), 1);
    z.VBTime = r.U16At(36);
    z.IdelTime = r.U16At(38);
    z.Perma = Bits(r.U8At(32), 0, 4);
    // The direction chooses the protocol nibble and the pair of login texts.
    const bool dialIn = z.VbDir != 0;
    // With 0x21 in byte 2, dial-in takes the high nibble, 2, and the other direction the low
    // nibble, 1.
    z.Protokoll = Bits(r.U8At(2), dialIn ? 4 : 0, 4);
    Img.Text(TTextBase::TB1, r.U16At((dialIn ? 8 : 4)), z.User, sizeof z.User);
    Img.Text(TTextBase::TB1, r.U16At((dialIn ? 10 : 6)), z.Pwd, sizeof z.Pwd);
    // The four addresses are copied byte by byte in image order, with no change of byte order.
    r.CopyAt(12, z.Ip1Adr, 4);
    r.CopyAt(16, z.Ip2Adr, 4);
    r.CopyAt(20, z.Dns1Adr, 4);
    r.CopyAt(24, z.Dns2Adr, 4);
    z.DNSTyp = Bits(r.U8At(3), 4, 4);
    z.Firewall = Bit(r.U8At(3), 2);
    z.Ping = Bit(r.U8At(3), 3);
    const std::uint32_t t = D.Geraet.DevTyp;
    // The TCP function decides which text base the reference at 56 belongs to, so it must already
    // be converted. With function 1, device type 7 fills the node for the second destination only.
    // The second node, from 58, is read only in the other case, and device types not listed keep
    // both fields unchanged.
    if (D.WegIP.TcpFct == 1) {
        if (t == 2 || t == 3 || t == 5 || t == 9 || (t == 7 && k == 1))
            Img.Text(TTextBase::TB1, r.U16At(56), z.EinwKnoten, sizeof z.EinwKnoten);
    } else if (t == 0 || t == 1 || t == 2 || t == 8) {
        Img.Text(TTextBase::TB0, r.U16At(56), z.EinwKnoten, sizeof z.EinwKnoten);
        Img.Text(TTextBase::TB0, r.U16At(58), places::PppKnoten2(z), places::kPppKnoten2Cap);
    }
}

void TLegacyConvert::ConvertCentralServerZiel(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 13);
    if (!r) return;
    TCfgCentralServerZiel& z = D.CentralServerZiel[k];
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, r.U16At(2), z.AdrPort, sizeof z.AdrPort);
    z.WayIdx[0] = Bit(r.U8At(10), 0);
    z.Fernz = Bit(r.U8At(10), 1);
    // The identifier's text lies inside the record from byte 12 on, not behind a reference, which
    // is why the record must hold at least 13 bytes.
    Img.InlineText(r, 12, z.DevId, sizeof z.DevId);
}

void TLegacyConvert::ConvertIpReceiver(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 16);
    if (!r) return;
    TCfgIpReceiver& z = D.IpReceiver;
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB1, r.U16At(12), z.User, sizeof z.User);
    Img.Text(TTextBase::TB1, r.U16At(14), z.Pwd, sizeof z.Pwd);
    Img.Text(TTextBase::TB0, r.U16At(2), z.Adr, sizeof z.Adr);
    z.Opt1 = Bits(r.U8At(10), 0, 2);
    // A name marks the receiver as in use; a record without one leaves the group type alone.
    if (z.Name[0] != 0) D.Geraet.GrpTyp = 1;
}

// Fills one panel IP destination of a 7.00 image. These run after the IP receiver, so a named
// entry here replaces group type 1 with 2.
void TLegacyConvert::ConvertGmaIpZiel(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 34);
    if (!r) return;
    TCfgGmaIpZiel& z = D.GmaIpZiel[k];
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, r.U16At(2), z.Adr, sizeof z.Adr);
    z.Opt1 = Bits(r.U8At(10), 0, 2);
    z.Krypt = Bit(r.U8At(10), 2);
    z.FastReq = Bit(r.U8At(10), 3);
    z.Poll = r.U16At(12);
    // The key flag and the key bytes as the image keeps them.
    static_assert(offsetof(TCfgGmaIpZiel, Key) == offsetof(TCfgGmaIpZiel, KeyFlag) + 2 && sizeof z.Key == 16);
    // One copy of 18 bytes fills the two flag bytes and the 16 key bytes, ending exactly at the
    // record's 34 bytes. It relies on the two members being adjacent, and the assertion stops the
    // build if a change to the structure parts them.
    r.CopyAt(16, reinterpret_cast<std::uint8_t*>(&z) + offsetof(TCfgGmaIpZiel, KeyFlag), 18);
    if (z.Name[0] != 0) D.Geraet.GrpTyp = 2;
}

} // namespace legacy
