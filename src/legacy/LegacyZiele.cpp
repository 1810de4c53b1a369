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

constexpr std::uint32_t kConnectionTable = 920;
constexpr int kConnectionEntries = 24;
// The destination keeps rows for the first four of its eight connections.
constexpr int kConnectionRows = 4;

// Whether a receiving centre of the device type is reached over IP, and whether its protocol
// word is cleared; `viaIp` is bit 0 of the kind byte, `free` its bits 5 to 7 all clear.
bool IsIpDestination(std::uint32_t devTyp, bool viaIp) {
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

void TLegacyConvert::ConvertZiele() {
    for (int k = 0; k < 8; ++k)
        ConvertZielNsl(k, Img.C16(696 + 2 * k));
    for (int k = 0; k < 24; ++k)
        ConvertZielSms(k, Img.C16(744 + 2 * k));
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

void TLegacyConvert::ConvertZielNsl(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 130);
    if (r == nullptr) return;
    TCfgZielNsl& z = D.ZielNsl[k];
    const std::uint8_t kind = r[28];
    const std::uint32_t protocol = Bits(r[29], 0, 4);
    if (D.Geraet.DevSubTyp == 5) {
        const std::uint32_t way = Bits(r[29], 4, 2);
        if (Bit(kind, 0) == 0 && way == 0) z.Weg = 0;
        if (Bit(kind, 0) == 0 && way == 1) z.Weg = 1;
        if (Bit(kind, 0) == 1 && way == 0) z.Weg = 2;
    } else {
        z.Weg = Bit(kind, 0);
    }
    z.Typ = protocol;
    z.IpModus = Bits(kind, 1, 3);
    z.Kozd = z.IpModus == 1 || z.IpModus == 2 ? 1u : 0u;
    z.SvcDontWaitFF = Bit(r[126], 2);
    z.BlockSts = Bit(r[126], 3);
    z.EvNb = Bits(r[126], 4, 2);
    z.PortInv = Bit(r[126], 6);
    z.WayChange = Bit(r[126], 7);
    z.EinzelMelderTyp = Bits(r[127], 0, 2);
    z.KeyArt = Bits(kind, 5, 3);
    z.WegArt = r[32];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);

    bool ip = false;
    if (protocol == 1) {
        const std::uint8_t* ids = Img.Record(ref, 132);
        if (ids == nullptr) return;
        z.ShowWayTrbl = Bit(r[114], 0);
        z.ShowVoltTrbl = Bit(r[114], 1);
        z.Telim16 = Bit(r[114], 2);
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t packed = Get32(r + 116 + 4 * i);
            if (packed != 0) Global_Fkt::BcdToDigits(packed, z.ID[i]);
        }
    } else {
        Img.InlineText(r + 112, z.ID[0], sizeof z.ID[0]);
        places::ZielNslWord1365(z, Get16(r + 128));
        const bool viaIp = Bit(kind, 0) != 0;
        const bool free = Bits(kind, 5, 3) == 0;
        const std::uint32_t t = D.Geraet.DevTyp;
        ip = IsIpDestination(t, viaIp);
        if (protocol == 4 && free && ip) z.Typ = 0;
        if (ip) {
            for (int n = 0; n < kConnectionRows; ++n) {
                const std::uint8_t* row = Img.Record(Get16(r + 48 + 2 * n), 13);
                if (row == nullptr) continue;
                if (row[12] >= kConnectionEntries) {
                    Img.MarkDamaged();
                    continue;
                }
                const std::uint8_t* x = Img.Record(Img.C16(kConnectionTable + 2u * row[12]), 12);
                if (x == nullptr) continue;
                TCfgZielNslAutoS& a = z.AutoS[n];
                Img.Text(TTextBase::TB0, Get16(x + 2), a.RufNr, sizeof a.RufNr);
                a.TryTime = Get16(x + 8);
                a.TryDelay = Get16(x + 10);
                if (t == 11 || t == 12) a.Weg = Bit(x[4], 0);
            }
        }
        if (const std::uint8_t* poll = Img.Record(Get16(r + 46), 4)) {
            z.Pollfre = Get16(poll);
            z.Toleranz = Get16(poll + 2);
        }
        if (z.IpModus == 1) {
            z.RouteTime = Get16(r + 80);
            z.RouteInt = Get16(r + 82);
            z.IpZeit = Get16(r + 84);
        } else if (z.IpModus == 2) {
            z.Ersatz = r[80] + 1u;
            z.IpZeit = Get16(r + 84);
            z.MaxVbTime = Get16(r + 82);
            z.Pollfre2 = r[81];
        }
        if (const std::uint8_t* test = Img.Record(Get16(r + 2), 6)) {
            z.TestInt = Get16(test) / 60u;
            z.TestIntBeiStoe = Get16(test + 2);
            z.TestCnt = test[4];
            z.TestDelay = test[5];
        }
    }

    for (int i = 0; i < 4; ++i) {
        const std::uint16_t text = Get16(r + 4 + 2 * i);
        Img.Text(TTextBase::TB0, text, z.RufNr[i], sizeof z.RufNr[i]);
        // An address that is not a dotted address with its port is a host name.
        if (ip && text != 0 && !Global_Fkt::IsNumericIpPortText(Img.TextString(TTextBase::TB0, text)))
            K.OptFlags |= kCfgOptDNSName;
    }
}

void TLegacyConvert::ConvertZielSms(int k, std::uint16_t ref) {
    const bool v700 = gen_ == TGeneration::V700;
    const std::uint8_t* r = Img.Record(ref, v700 ? 26 : 5);
    if (r == nullptr) return;
    TCfgZielSms& z = D.ZielSms[k];
    z.ServerCode = r[4];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, Get16(r + 2), z.RufNr, sizeof z.RufNr);
    if (v700) {
        Img.Text(TTextBase::TB0, Get16(r + 6), z.ServerRufNr, sizeof z.ServerRufNr);
        if (const std::uint8_t* s = Img.Record(Get16(r + 24), 12)) {
            z.SperrVon = Get16(s + 4);
            z.SperrBis = Get16(s + 6);
            for (int i = 0; i < 4; ++i)
                z.SperrLinie[i] = s[8 + i] == 255 ? 255u : s[8 + i] + 1u;
        }
        return;
    }
    // 6.80: the service centre's number comes from the path block's numbers by its code; the
    // last match wins.
    if (!isdnScratchFilled_) return;
    for (int n = 0; n < 8; ++n)
        if (IsdnNumberCode[n] == z.ServerCode)
            std::memcpy(z.ServerRufNr, IsdnNumberScratch[n], sizeof z.ServerRufNr);
}

void TLegacyConvert::ConvertZielVoice(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 12);
    if (r == nullptr) return;
    TCfgZielVoice& z = D.ZielVoice[k];
    z.Weg = Bit(r[4], 0);
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, Get16(r + 2), z.RufNr, sizeof z.RufNr);
    Img.Text(TTextBase::TB0, Get16(r + 6), z.Dtmf, sizeof z.Dtmf);
    z.Quitt = Bit(r[4], 1);
    z.VbTry = r[9];
    z.VbDelay = Get16(r + 10);
    z.Rufzeit = r[8] == 0 ? 30u : r[8];
}

void TLegacyConvert::ConvertPppZiel(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 60);
    if (r == nullptr) return;
    TCfgPppZiel& z = D.PppZiel[k];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    z.Weg = Bit(r[3], 0);
    z.VbDir = Bit(r[3], 1);
    z.VBTime = Get16(r + 36);
    z.IdelTime = Get16(r + 38);
    z.Perma = Bits(r[32], 0, 4);
    // The direction chooses the protocol nibble and the pair of login texts.
    const bool dialIn = z.VbDir != 0;
    z.Protokoll = Bits(r[2], dialIn ? 4 : 0, 4);
    Img.Text(TTextBase::TB1, Get16(r + (dialIn ? 8 : 4)), z.User, sizeof z.User);
    Img.Text(TTextBase::TB1, Get16(r + (dialIn ? 10 : 6)), z.Pwd, sizeof z.Pwd);
    std::memcpy(z.Ip1Adr, r + 12, 4);
    std::memcpy(z.Ip2Adr, r + 16, 4);
    std::memcpy(z.Dns1Adr, r + 20, 4);
    std::memcpy(z.Dns2Adr, r + 24, 4);
    z.DNSTyp = Bits(r[3], 4, 4);
    z.Firewall = Bit(r[3], 2);
    z.Ping = Bit(r[3], 3);
    const std::uint32_t t = D.Geraet.DevTyp;
    if (D.WegIP.TcpFct == 1) {
        if (t == 2 || t == 3 || t == 5 || t == 9 || (t == 7 && k == 1))
            Img.Text(TTextBase::TB1, Get16(r + 56), z.EinwKnoten, sizeof z.EinwKnoten);
    } else if (t == 0 || t == 1 || t == 2 || t == 8) {
        Img.Text(TTextBase::TB0, Get16(r + 56), z.EinwKnoten, sizeof z.EinwKnoten);
        Img.Text(TTextBase::TB0, Get16(r + 58), places::PppKnoten2(z), places::kPppKnoten2Cap);
    }
}

void TLegacyConvert::ConvertCentralServerZiel(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 13);
    if (r == nullptr) return;
    TCfgCentralServerZiel& z = D.CentralServerZiel[k];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, Get16(r + 2), z.AdrPort, sizeof z.AdrPort);
    z.WayIdx[0] = Bit(r[10], 0);
    z.Fernz = Bit(r[10], 1);
    Img.InlineText(r + 12, z.DevId, sizeof z.DevId);
}

void TLegacyConvert::ConvertIpReceiver(std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 16);
    if (r == nullptr) return;
    TCfgIpReceiver& z = D.IpReceiver;
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB1, Get16(r + 12), z.User, sizeof z.User);
    Img.Text(TTextBase::TB1, Get16(r + 14), z.Pwd, sizeof z.Pwd);
    Img.Text(TTextBase::TB0, Get16(r + 2), z.Adr, sizeof z.Adr);
    z.Opt1 = Bits(r[10], 0, 2);
    if (z.Name[0] != 0) D.Geraet.GrpTyp = 1;
}

void TLegacyConvert::ConvertGmaIpZiel(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 34);
    if (r == nullptr) return;
    TCfgGmaIpZiel& z = D.GmaIpZiel[k];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, Get16(r + 2), z.Adr, sizeof z.Adr);
    z.Opt1 = Bits(r[10], 0, 2);
    z.Krypt = Bit(r[10], 2);
    z.FastReq = Bit(r[10], 3);
    z.Poll = Get16(r + 12);
    // The key flag and the key bytes as the image keeps them.
    static_assert(offsetof(TCfgGmaIpZiel, Key) == offsetof(TCfgGmaIpZiel, KeyFlag) + 2 && sizeof z.Key == 16);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&z) + offsetof(TCfgGmaIpZiel, KeyFlag), r + 16, 18);
    if (z.Name[0] != 0) D.Geraet.GrpTyp = 2;
}

} // namespace legacy
