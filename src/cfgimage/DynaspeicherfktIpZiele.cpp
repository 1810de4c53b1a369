// IP destinations of the image: PPP, central server, the JUL-K5 IP receiver and the panel IP
// destinations.
#include <cstring>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/MobilePath.h"
#include "core/ProgramContext.h"
#include "core/fields/GmaIpZiel.h"
#include "core/fields/PppZiel.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"

using namespace image_bytes;

namespace {

// Start offset of each destination list. The Build methods pass it to AppendZielRecord together
// with a slot index; the receiver has a single record and passes slot 0.
constexpr std::size_t kPppList = 1620;
constexpr std::size_t kCentralList = 1652;
constexpr std::size_t kReceiverList = 1668;
constexpr std::size_t kGmaIpList = 1684;

// Each size serves both directions: the Build method zeroes a buffer of this length and the Parse
// method asks DynRecord for the same length, so a change here also changes which images can be
// read back.
constexpr std::uint16_t kPppSize = 88;
constexpr std::uint16_t kCentralSize = 68;
constexpr std::uint16_t kReceiverSize = 56;
constexpr std::uint16_t kGmaIpSize = 66;

/// The PPP text words hold this marker in place of a text offset.
constexpr std::uint16_t kPppMarker = 15;

/// The PPP record's second text; the record names no field for it, it lies in the reserved bytes.
constexpr std::size_t kPppTextBOfs = 166;
constexpr std::size_t kPppTextBSize = 21;
// PppTextB reaches these bytes by raw offset with no check at run time, so the build has to stop
// if TCfgPppZiel ever becomes shorter than 166 + 21 = 187 bytes.
static_assert(kPppTextBOfs + kPppTextBSize <= sizeof(TCfgPppZiel));

// The plain fields of the destinations lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// The pointer leads into z itself, so ParsePppZiel fills the record by writing through it. The
// length is not part of the result; callers pass kPppTextBSize alongside.
char* PppTextB(TCfgPppZiel& z) {
    return reinterpret_cast<char*>(&z) + kPppTextBOfs;
}

} // namespace

// Packs one PPP destination. Its texts go into the image first and the record keeps their 16-bit
// offsets, so the record itself has to be appended last. VbDir selects one of two placements
// inside the record, and DevTyp decides what the words at 56 and 58 hold.
void Dyna_Speicher_Fkt::BuildPppZiel(int i) {
    const TCfgData& d = Doc.CfgData;
    TCfgPppZiel& z = Doc.CfgData.PppZiel[i];
    std::uint8_t recBytes[kPppSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    const bool satz2 = z.VbDir != 0;
    // Protokoll keeps its low four bits and moves to the high nibble when VbDir is set: value 3
    // becomes 0x30 with VbDir and 0x03 without it.
    rec.Put8At(2, static_cast<std::uint8_t>(satz2 ? (z.Protokoll & 0x0F) << 4 : (z.Protokoll & 0x0F)));
    // Four flags share the byte with DNSTyp in the high nibble. Weg and Ping set with DNSTyp 2
    // give 0x01 | 0x08 | 0x20 = 0x29.
    rec.Put8At(3,
               static_cast<std::uint8_t>(FlagMask(z.Weg, 0) | FlagMask(z.VbDir, 1) | FlagMask(z.Firewall, 2) |
                                         FlagMask(z.Ping, 3) | ((z.DNSTyp & 0x0F) << 4)));
    // The offsets of user and password sit at 4 and 6, or at 8 and 10 with VbDir set. ParsePppZiel
    // picks the pair by the same test, so both sides must change together.
    rec.Put16At((satz2 ? 8 : 4), AppendField(z.User, sizeof z.User));
    rec.Put16At((satz2 ? 10 : 6), AppendField(z.Pwd, sizeof z.Pwd));
    WriteImageBlock(TAreaId::PppZiel, fields::PppZiel::image::Record, z, rec);
    rec.Put8At(32, static_cast<std::uint8_t>(z.Perma & 0x0F));

    const std::uint32_t tcp = d.WegIP.TcpFct;
    const bool flagA = z.Weg != 0;
    // Both are lambdas so that AppendField runs only in the branches that store its offset; the
    // other branches append neither text and leave the words at zero or the marker.
    auto textA = [&] { return AppendField(z.EinwKnoten, sizeof z.EinwKnoten); };
    auto textB = [&] { return AppendField(PppTextB(z), kPppTextBSize); };
    std::uint16_t w56 = 0, w58 = 0;
    switch (d.Geraet.DevTyp) {
    case 0:
    case 1:
        w56 = textA();
        w58 = textB();
        break;
    case 2:
        // Type 2 has two exclusive ways to a text: Weg clear needs LanFunction 1 and stores both
        // texts, Weg set needs TcpFct 1 and stores EinwKnoten plus the marker. Any other mix
        // leaves both words zero.
        if (!flagA && d.WegIP.LanFunction == 1) {
            w56 = textA();
            w58 = textB();
        } else if (flagA && tcp == 1) {
            w56 = textA();
            w58 = kPppMarker;
        }
        break;
    case 3:
    case 5:
    case 9:
        if (tcp == 1) {
            w56 = textA();
            w58 = kPppMarker;
        }
        break;
    case 7:
        // Slot 0 gets the marker whatever TcpFct says, slot 1 depends on TcpFct 1, and higher
        // slots keep zero words.
        if (i == 0) {
            w56 = kPppMarker;
        } else if (i == 1 && tcp == 1) {
            w56 = textA();
            w58 = kPppMarker;
        }
        break;
    case 8:
        if (!flagA) {
            w56 = textA();
            w58 = textB();
        } else {
            w56 = kPppMarker;
        }
        break;
    case 11:
        if (i == 0) w56 = kPppMarker;
        break;
    case 12:
        w56 = kPppMarker;
        break;
    default:
        break;
    }
    rec.Put16At(56, w56);
    rec.Put16At(58, w58);
    AppendZielRecord(kPppList, i, rec);
}

// Fernz, Opt2 and DevId come from entry 0 for whichever entry is written, so the values held by
// entries 1 to 3 do not reach the image. Name, AdrPort and WayIdx are the entry's own.
void Dyna_Speicher_Fkt::BuildCentralServerZiel(int i) {
    const TCfgCentralServerZiel& first = Doc.CfgData.CentralServerZiel[0];
    const TCfgCentralServerZiel& z = Doc.CfgData.CentralServerZiel[i];
    std::uint8_t recBytes[kCentralSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    rec.Put16At(2, AppendField(z.AdrPort, sizeof z.AdrPort));
    rec.Put8At(10, static_cast<std::uint8_t>(FlagMask(z.WayIdx[0], 0) | FlagMask(first.Fernz, 1) |
                                             FlagMask(first.Opt2, 2)));
    // strnlen keeps the copy inside the field, and the zeroed buffer behind a shorter id supplies
    // the end that the parser measures with LengthAt.
    rec.CopyAt(12, first.DevId, strnlen(first.DevId, sizeof first.DevId));
    AppendZielRecord(kCentralList, i, rec);
}

void Dyna_Speicher_Fkt::BuildIpReceiver() {
    const TCfgIpReceiver& z = Doc.CfgData.IpReceiver;
    std::uint8_t recBytes[kReceiverSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    rec.Put16At(2, AppendField(z.Adr, sizeof z.Adr));
    // Two bits are kept, so Opt1 survives a round trip only in the range 0 to 3.
    rec.Put8At(10, static_cast<std::uint8_t>(z.Opt1 & 3));
    rec.Put16At(12, AppendField(z.User, sizeof z.User));
    rec.Put16At(14, AppendField(z.Pwd, sizeof z.Pwd));
    AppendZielRecord(kReceiverList, 0, rec);
}

void Dyna_Speicher_Fkt::BuildGmaIpZiel(int i) {
    const TCfgGmaIpZiel& z = Doc.CfgData.GmaIpZiel[i];
    std::uint8_t recBytes[kGmaIpSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    rec.Put16At(2, AppendField(z.Adr, sizeof z.Adr));
    // Opt1 takes bits 0 and 1, the flags bits 2, 3 and 5. Opt1 2 with Krypt and FastReq set gives
    // 2 | 4 | 32 = 0x26.
    rec.Put8At(10, static_cast<std::uint8_t>((z.Opt1 & 3) | FlagMask(z.Krypt, 2) | FlagMask(z.StoreMark, 3) |
                                             FlagMask(z.FastReq, 5)));
    WriteImageBlock(TAreaId::GmaIpZiel, fields::GmaIpZiel::image::Record, z, rec);
    // The key block goes into the image exactly as the key generator left it in the record.
    rec.CopyAt(16, &z.KeyFlag, 2);
    rec.CopyAt(18, z.Key, 16);
    AppendZielRecord(kGmaIpList, i, rec);
    // The buffer holds a copy of the key that would otherwise stay on the stack after the return.
    // The wipe has to follow AppendZielRecord, which still needs the bytes.
    crypto::SecureWipe(recBytes, sizeof recBytes);
}

// Writes a record only for entries that are filled in: PPP needs a name, the others a name and an
// address. PPP slot 2 is also left out when TcpFct is 2. Group types 1 and 3 get the receiver, 2
// and 4 the panel destinations, and other group types neither.
void Dyna_Speicher_Fkt::BuildIpZiele() {
    const TCfgData& d = Doc.CfgData;
    for (int i = 0; i < 8; ++i)
        if (d.PppZiel[i].Name[0] != 0 && !(i == 2 && d.WegIP.TcpFct == 2)) BuildPppZiel(i);
    for (int i = 0; i < 4; ++i)
        if (d.CentralServerZiel[i].Name[0] != 0 && d.CentralServerZiel[i].AdrPort[0] != 0)
            BuildCentralServerZiel(i);
    const std::uint32_t grp = d.Geraet.GrpTyp;
    if ((grp == 1 || grp == 3) && d.IpReceiver.Name[0] != 0 && d.IpReceiver.Adr[0] != 0) BuildIpReceiver();
    if (grp == 2 || grp == 4)
        for (int i = 0; i < 4; ++i)
            if (d.GmaIpZiel[i].Name[0] != 0 && d.GmaIpZiel[i].Adr[0] != 0) BuildGmaIpZiel(i);
}

// Reverses BuildPppZiel. A record that cannot be had returns false before the document is touched;
// a text that fails later returns false with the fields decoded so far already overwritten.
bool Dyna_Speicher_Fkt::ParsePppZiel(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kPppSize);
    if (!rec) return false;
    TCfgPppZiel& z = Doc.CfgData.PppZiel[i];
    z.Weg = rec.U8At(3) & 1;
    z.VbDir = (rec.U8At(3) >> 1) & 1;
    z.Firewall = (rec.U8At(3) >> 2) & 1;
    z.Ping = (rec.U8At(3) >> 3) & 1;
    z.DNSTyp = rec.U8At(3) >> 4;
    ReadImageBlock(TAreaId::PppZiel, fields::PppZiel::image::Record, rec, z);
    z.Perma = rec.U8At(32) & 0x0F;
    // VbDir has to be decoded before this point, because it selects the nibble of Protokoll and
    // the pair of words for user and password.
    const bool satz2 = z.VbDir != 0;
    z.Protokoll = satz2 ? rec.U8At(2) >> 4 : rec.U8At(2) & 0x0F;
    if (!FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) ||
        !FetchZielText(rec.U16At((satz2 ? 8 : 4)), z.User, sizeof z.User) ||
        !FetchZielText(rec.U16At((satz2 ? 10 : 6)), z.Pwd, sizeof z.Pwd))
        return false;

    const std::uint32_t typ = Doc.CfgData.Geraet.DevTyp;
    const std::uint16_t w56 = rec.U16At(56), w58 = rec.U16At(58);
    bool readA = false, readB = false;
    if (Doc.CfgData.WegIP.TcpFct == 1) {
        readA = typ == 2 || typ == 3 || typ == 5 || typ == 9 || (typ == 7 && i == 1);
    } else if (typ == 0 || typ == 1 || typ == 2 || typ == 8) {
        readA = readB = true;
    }
    // A word of 15 is the marker and not an offset, so it must be ruled out before FetchZielText
    // would follow it as a text position.
    if (readA && w56 != kPppMarker && !FetchZielText(w56, z.EinwKnoten, sizeof z.EinwKnoten)) return false;
    if (readB && w58 != kPppMarker && !FetchZielText(w58, PppTextB(z), kPppTextBSize)) return false;
    // The packet-data destination dials the mobile path's access point, which the image holds
    // only there: the record gets it back as the mobile page gives it.
    if (w56 == kPppMarker && i == mobile::GprsDestination(typ))
        mobile::CopyGprsApn(Doc.CfgData, rtl::FromRecordText(Doc.CfgData.WegGSM.Apn));
    return true;
}

bool Dyna_Speicher_Fkt::ParseCentralServerZiel(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kCentralSize);
    if (!rec) return false;
    TCfgCentralServerZiel& z = Doc.CfgData.CentralServerZiel[i];
    z.WayIdx[0] = rec.U8At(10) & 1;
    z.Fernz = (rec.U8At(10) >> 1) & 1;
    z.Opt2 = (rec.U8At(10) >> 2) & 1;
    const std::size_t idLen = rec.LengthAt(12, kCentralSize - 12);
    // The id needs room for the zero written at DevId[idLen], so a length equal to the field size
    // is already refused. Testing before the copy leaves DevId unchanged in that case.
    if (idLen >= sizeof z.DevId) return false;
    rec.CopyAt(12, z.DevId, idLen);
    z.DevId[idLen] = 0;
    return FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) &&
           FetchZielText(rec.U16At(2), z.AdrPort, sizeof z.AdrPort);
}

bool Dyna_Speicher_Fkt::ParseIpReceiver(std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kReceiverSize);
    if (!rec) return false;
    TCfgIpReceiver& z = Doc.CfgData.IpReceiver;
    z.Opt1 = rec.U8At(10) & 3;
    // The chain stops at the first text that fails, so the fields after it keep their earlier
    // contents while Opt1 and the texts before it are already replaced.
    return FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) &&
           FetchZielText(rec.U16At(12), z.User, sizeof z.User) &&
           FetchZielText(rec.U16At(14), z.Pwd, sizeof z.Pwd) &&
           FetchZielText(rec.U16At(2), z.Adr, sizeof z.Adr);
}

bool Dyna_Speicher_Fkt::ParseGmaIpZiel(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kGmaIpSize);
    if (!rec) return false;
    TCfgGmaIpZiel& z = Doc.CfgData.GmaIpZiel[i];
    z.Krypt = (rec.U8At(10) >> 2) & 1;
    z.Opt1 = rec.U8At(10) & 3;
    if ((rec.U8At(10) >> 4) == 2) z.FastReq = 1;
    z.StoreMark = (rec.U8At(10) >> 3) & 1;
    ReadImageBlock(TAreaId::GmaIpZiel, fields::GmaIpZiel::image::Record, rec, z);
    // KeyFlag and Key are copied as raw bytes at the offsets BuildGmaIpZiel uses, with no
    // conversion in either direction.
    rec.CopyAt(16, &z.KeyFlag, 2);
    rec.CopyAt(18, z.Key, 16);
    return FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) &&
           FetchZielText(rec.U16At(2), z.Adr, sizeof z.Adr);
}
