// The destination records of the generations 4.30 and 4.25: NSL receivers with their
// connection rows, SMS destinations with the server numbers of the ISDN or PSTN block, voice
// and PPP destinations, and the renumbering of substitute receivers.
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

#include <cstring>

namespace legacy {

namespace {

constexpr std::uint32_t kNslRecord4 = 120;
// The destination keeps four connection rows.
constexpr int kRowsKept4 = 4;

} // namespace

void TLegacyConvert::ConvertZiele4() {
    const bool v330 = gen_ == TGeneration::V330;
    // 3.30 keeps its destination tables eight bytes lower and has no PPP destinations.
    const std::uint32_t shift = v330 ? 8u : 0u;
    for (int k = 0; k < 8; ++k)
        ConvertZielNsl4(k, Img.C16(704 - shift + 2 * static_cast<std::uint32_t>(k)));
    if (D.Geraet.DevTyp == 7 || D.Geraet.DevSubTyp == 3) {
        // A substitute receiver named by its record number becomes the number among the other
        // named receivers.
        for (int k = 0; k < 8; ++k) {
            TCfgZielNsl& z = D.ZielNsl[k];
            if (v330 ? z.Ersatz <= 1 : z.IpModus != 2) continue;
            std::uint32_t count = 0;
            for (std::uint32_t j = 0; j < 8; ++j) {
                if (D.ZielNsl[j].Name[0] == 0) continue;
                if (j != static_cast<std::uint32_t>(k)) ++count;
                if (j == z.Ersatz) {
                    z.Ersatz = count;
                    break;
                }
            }
        }
    }
    for (int k = 0; k < 8; ++k)
        ConvertZielSms4(k, Img.C16(752 - shift + 2 * static_cast<std::uint32_t>(k)));
    for (int k = 0; k < 32; ++k)
        ConvertZielVoice(k, Img.C16(800 - shift + 2 * static_cast<std::uint32_t>(k)));
    for (int k = 0; k < 8 && !v330; ++k)
        ConvertPppZiel4(k, Img.C16(976 + 2 * static_cast<std::uint32_t>(k)));
}

void TLegacyConvert::ConvertZielNsl4(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, kNslRecord4);
    if (r == nullptr) return;
    TCfgZielNsl& z = D.ZielNsl[k];
    const std::uint8_t kind = r[28];
    const std::uint32_t protocol = Bits(r[29], 0, 4);
    const bool bit0 = Bit(kind, 0) != 0;
    const bool free = Bits(kind, 5, 3) == 0;
    z.Weg = Bit(kind, 0);
    z.Typ = protocol;
    z.IpModus = Bits(kind, 1, 3);
    z.KeyArt = Bits(kind, 5, 3);
    const std::uint32_t words = K.Reserved2[0] | K.Reserved2[1] | K.Reserved2[2] | K.Reserved2[3];
    for (TCfgSysMeldNsl& m : D.SysMeldNsl) {
        PutAt(m, 260, words != 0 ? 58u : 52u);
        PutAt(m, 264, words != 0 ? 59u : 52u);
    }
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);

    if (protocol == 1) {
        z.ShowWayTrbl = Bit(r[102], 0);
        z.ShowVoltTrbl = Bit(r[102], 1);
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t packed = Get32(r + 104 + 4 * i);
            if (packed != 0) Global_Fkt::BcdToDigits(packed, z.ID[i]);
        }
    } else {
        Img.InlineText(r + 100, z.ID[0], sizeof z.ID[0]);
        places::ZielNslWord1365(z, Get16(r + 116));
        bool rows = false;
        switch (D.Geraet.DevTyp) {
        case 2:
        case 5:
            if (protocol == 4 && bit0 && free) z.Typ = 0;
            rows = bit0;
            break;
        case 3:
            if (protocol == 4 && !bit0 && free) z.Typ = 0;
            rows = !bit0;
            break;
        case 7:
            if (protocol == 4 && free) z.Typ = 0;
            rows = !bit0;
            if (bit0 && gen_ != TGeneration::V330) z.WegArt = 0;
            break;
        default:
            break;
        }
        for (int row = 0; rows && row < 8; ++row) {
            const std::uint16_t rowRef = Get16(r + 34 + 2 * row);
            if (rowRef == 0) continue;
            if (row >= kRowsKept4) {
                Img.MarkDamaged();
                break;
            }
            const std::uint8_t* rr = Img.Record(rowRef, 13);
            if (rr == nullptr) break;
            const std::uint32_t entry = ConnectionTable() + 2u * rr[12];
            if (entry + 2 > CommonSize()) {
                Img.MarkDamaged();
                break;
            }
            const std::uint8_t* e = Img.Record(Img.C16(entry), 12);
            if (e == nullptr) continue;
            TCfgZielNslAutoS& a = z.AutoS[row];
            Img.Text(TTextBase::TB0, Get16(e + 2), a.RufNr, sizeof a.RufNr);
            a.TryTime = Get16(e + 8);
            a.TryDelay = Get16(e + 10);
        }
        if (const std::uint8_t* p = Img.Record(Get16(r + 32), 4)) {
            z.Pollfre = Get16(p);
            z.Toleranz = Get16(p + 2);
        }
        if (z.IpModus == 1) {
            z.RouteTime = Get16(r + 68);
            z.RouteInt = Get16(r + 70);
            z.IpZeit = Get16(r + 72);
        } else if (z.IpModus == 2) {
            z.Ersatz = r[68] == 0 && gen_ == TGeneration::V330 ? 1u : r[68];
            z.IpZeit = Get16(r + 72);
            z.MaxVbTime = Get16(r + 70);
            z.Pollfre2 = r[69];
        }
        if (const std::uint8_t* t = Img.Record(Get16(r + 2), 6)) {
            z.TestInt = Get16(t) / 60u;
            z.TestIntBeiStoe = Get16(t + 2);
            z.TestCnt = t[4];
            z.TestDelay = t[5];
        }
    }
    for (int i = 0; i < 4; ++i)
        Img.Text(TTextBase::TB0, Get16(r + 4 + 2 * i), z.RufNr[i], sizeof z.RufNr[i]);
}

void TLegacyConvert::ConvertZielSms4(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 5);
    if (r == nullptr) return;
    TCfgZielSms& z = D.ZielSms[k];
    z.ServerCode = r[4];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, Get16(r + 2), z.RufNr, sizeof z.RufNr);
    // The server's number from the path block's table: the last entry with this code.
    if (!isdnScratchFilled_) return;
    for (int n = 7; n >= 0; --n)
        if (IsdnNumberCode[n] == z.ServerCode) {
            std::memcpy(z.ServerRufNr, IsdnNumberScratch[n], sizeof z.ServerRufNr);
            break;
        }
}

void TLegacyConvert::ConvertPppZiel4(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 60);
    if (r == nullptr) return;
    TCfgPppZiel& z = D.PppZiel[k];
    Img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);
    z.Weg = 0;
    z.VbDir = Bit(r[3], 1);
    z.VBTime = Get16(r + 36);
    z.IdelTime = Get16(r + 38);
    const bool dialIn = z.VbDir != 0;
    z.Protokoll = Bits(r[2], dialIn ? 4 : 0, 4);
    Img.Text(TTextBase::TB1, Get16(r + (dialIn ? 8 : 4)), z.User, sizeof z.User);
    Img.Text(TTextBase::TB1, Get16(r + (dialIn ? 10 : 6)), z.Pwd, sizeof z.Pwd);
    std::memcpy(z.Ip1Adr, r + 12, 4);
    std::memcpy(z.Ip2Adr, r + 16, 4);
    Img.Text(TTextBase::TB0, Get16(r + 56), z.EinwKnoten, sizeof z.EinwKnoten);
    Img.Text(TTextBase::TB0, Get16(r + 58), places::PppKnoten2(z), places::kPppKnoten2Cap);
}

} // namespace legacy
