// IP destinations of the image: PPP, central server, the JUL-K5 IP receiver and the panel IP
// destinations.
#include <cstring>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/MobilePath.h"
#include "core/ProgramContext.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"

using namespace image_bytes;

namespace {

constexpr std::size_t kPppList = 1620;
constexpr std::size_t kCentralList = 1652;
constexpr std::size_t kReceiverList = 1668;
constexpr std::size_t kGmaIpList = 1684;

constexpr std::uint16_t kPppSize = 88;
constexpr std::uint16_t kCentralSize = 68;
constexpr std::uint16_t kReceiverSize = 56;
constexpr std::uint16_t kGmaIpSize = 66;

/// The PPP text words hold this marker in place of a text offset.
constexpr std::uint16_t kPppMarker = 15;

/// The PPP record's second text; the record names no field for it, it lies in the reserved bytes.
constexpr std::size_t kPppTextBOfs = 166;
constexpr std::size_t kPppTextBSize = 21;
static_assert(kPppTextBOfs + kPppTextBSize <= sizeof(TCfgPppZiel));

char* PppTextB(TCfgPppZiel& z) {
    return reinterpret_cast<char*>(&z) + kPppTextBOfs;
}

} // namespace

void Dyna_Speicher_Fkt::BuildPppZiel(int i) {
    const TCfgData& d = Doc.CfgData;
    TCfgPppZiel& z = Doc.CfgData.PppZiel[i];
    std::uint8_t rec[kPppSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    const bool satz2 = z.VbDir != 0;
    rec[2] = static_cast<std::uint8_t>(satz2 ? (z.Protokoll & 0x0F) << 4 : (z.Protokoll & 0x0F));
    rec[3] = static_cast<std::uint8_t>(FlagMask(z.Weg, 0) | FlagMask(z.VbDir, 1) | FlagMask(z.Firewall, 2) |
                                       FlagMask(z.Ping, 3) | ((z.DNSTyp & 0x0F) << 4));
    Put16(rec + (satz2 ? 8 : 4), AppendField(z.User, sizeof z.User));
    Put16(rec + (satz2 ? 10 : 6), AppendField(z.Pwd, sizeof z.Pwd));
    std::memcpy(rec + 12, z.Ip1Adr, 4);
    std::memcpy(rec + 16, z.Ip2Adr, 4);
    std::memcpy(rec + 20, z.Dns1Adr, 4);
    std::memcpy(rec + 24, z.Dns2Adr, 4);
    rec[32] = static_cast<std::uint8_t>(z.Perma & 0x0F);
    Put16(rec + 36, z.VBTime);
    Put16(rec + 38, z.IdelTime);

    const std::uint32_t tcp = d.WegIP.TcpFct;
    const bool flagA = z.Weg != 0;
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
    Put16(rec + 56, w56);
    Put16(rec + 58, w58);
    AppendZielRecord(kPppList, i, rec, sizeof rec);
}

void Dyna_Speicher_Fkt::BuildCentralServerZiel(int i) {
    const TCfgCentralServerZiel& first = Doc.CfgData.CentralServerZiel[0];
    const TCfgCentralServerZiel& z = Doc.CfgData.CentralServerZiel[i];
    std::uint8_t rec[kCentralSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    Put16(rec + 2, AppendField(z.AdrPort, sizeof z.AdrPort));
    rec[10] = static_cast<std::uint8_t>(FlagMask(z.WayIdx[0], 0) | FlagMask(first.Fernz, 1) |
                                        FlagMask(first.Opt2, 2));
    std::memcpy(rec + 12, first.DevId, strnlen(first.DevId, sizeof first.DevId));
    AppendZielRecord(kCentralList, i, rec, sizeof rec);
}

void Dyna_Speicher_Fkt::BuildIpReceiver() {
    const TCfgIpReceiver& z = Doc.CfgData.IpReceiver;
    std::uint8_t rec[kReceiverSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    Put16(rec + 2, AppendField(z.Adr, sizeof z.Adr));
    rec[10] = static_cast<std::uint8_t>(z.Opt1 & 3);
    Put16(rec + 12, AppendField(z.User, sizeof z.User));
    Put16(rec + 14, AppendField(z.Pwd, sizeof z.Pwd));
    AppendZielRecord(kReceiverList, 0, rec, sizeof rec);
}

void Dyna_Speicher_Fkt::BuildGmaIpZiel(int i) {
    const TCfgGmaIpZiel& z = Doc.CfgData.GmaIpZiel[i];
    std::uint8_t rec[kGmaIpSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    Put16(rec + 2, AppendField(z.Adr, sizeof z.Adr));
    rec[10] = static_cast<std::uint8_t>((z.Opt1 & 3) | FlagMask(z.Krypt, 2) | FlagMask(z.StoreMark, 3) |
                                        FlagMask(z.FastReq, 5));
    Put16(rec + 12, z.Poll);
    // The key block goes into the image exactly as the key generator left it in the record.
    std::memcpy(rec + 16, &z.KeyFlag, 2);
    std::memcpy(rec + 18, z.Key, 16);
    AppendZielRecord(kGmaIpList, i, rec, sizeof rec);
    crypto::SecureWipe(rec, sizeof rec);
}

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

bool Dyna_Speicher_Fkt::ParsePppZiel(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kPppSize);
    if (rec == nullptr) return false;
    TCfgPppZiel& z = Doc.CfgData.PppZiel[i];
    z.Weg = rec[3] & 1;
    z.VbDir = (rec[3] >> 1) & 1;
    z.Firewall = (rec[3] >> 2) & 1;
    z.Ping = (rec[3] >> 3) & 1;
    z.DNSTyp = rec[3] >> 4;
    z.VBTime = Get16(rec + 36);
    z.IdelTime = Get16(rec + 38);
    z.Perma = rec[32] & 0x0F;
    const bool satz2 = z.VbDir != 0;
    z.Protokoll = satz2 ? rec[2] >> 4 : rec[2] & 0x0F;
    if (!FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) ||
        !FetchZielText(Get16(rec + (satz2 ? 8 : 4)), z.User, sizeof z.User) ||
        !FetchZielText(Get16(rec + (satz2 ? 10 : 6)), z.Pwd, sizeof z.Pwd))
        return false;
    std::memcpy(z.Ip1Adr, rec + 12, 4);
    std::memcpy(z.Ip2Adr, rec + 16, 4);
    std::memcpy(z.Dns1Adr, rec + 20, 4);
    std::memcpy(z.Dns2Adr, rec + 24, 4);

    const std::uint32_t typ = Doc.CfgData.Geraet.DevTyp;
    const std::uint16_t w56 = Get16(rec + 56), w58 = Get16(rec + 58);
    bool readA = false, readB = false;
    if (Doc.CfgData.WegIP.TcpFct == 1) {
        readA = typ == 2 || typ == 3 || typ == 5 || typ == 9 || (typ == 7 && i == 1);
    } else if (typ == 0 || typ == 1 || typ == 2 || typ == 8) {
        readA = readB = true;
    }
    if (readA && w56 != kPppMarker && !FetchZielText(w56, z.EinwKnoten, sizeof z.EinwKnoten)) return false;
    if (readB && w58 != kPppMarker && !FetchZielText(w58, PppTextB(z), kPppTextBSize)) return false;
    // The packet-data destination dials the mobile path's access point, which the image holds
    // only there: the record gets it back as the mobile page gives it.
    if (w56 == kPppMarker && i == mobile::GprsDestination(typ))
        mobile::CopyGprsApn(Doc.CfgData, rtl::FromRecordText(Doc.CfgData.WegGSM.Apn));
    return true;
}

bool Dyna_Speicher_Fkt::ParseCentralServerZiel(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kCentralSize);
    if (rec == nullptr) return false;
    TCfgCentralServerZiel& z = Doc.CfgData.CentralServerZiel[i];
    z.WayIdx[0] = rec[10] & 1;
    z.Fernz = (rec[10] >> 1) & 1;
    z.Opt2 = (rec[10] >> 2) & 1;
    const std::size_t idLen = strnlen(reinterpret_cast<const char*>(rec + 12), kCentralSize - 12);
    if (idLen >= sizeof z.DevId) return false;
    std::memcpy(z.DevId, rec + 12, idLen);
    z.DevId[idLen] = 0;
    return FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) &&
           FetchZielText(Get16(rec + 2), z.AdrPort, sizeof z.AdrPort);
}

bool Dyna_Speicher_Fkt::ParseIpReceiver(std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kReceiverSize);
    if (rec == nullptr) return false;
    TCfgIpReceiver& z = Doc.CfgData.IpReceiver;
    z.Opt1 = rec[10] & 3;
    return FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) &&
           FetchZielText(Get16(rec + 12), z.User, sizeof z.User) &&
           FetchZielText(Get16(rec + 14), z.Pwd, sizeof z.Pwd) &&
           FetchZielText(Get16(rec + 2), z.Adr, sizeof z.Adr);
}

bool Dyna_Speicher_Fkt::ParseGmaIpZiel(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kGmaIpSize);
    if (rec == nullptr) return false;
    TCfgGmaIpZiel& z = Doc.CfgData.GmaIpZiel[i];
    z.Krypt = (rec[10] >> 2) & 1;
    z.Opt1 = rec[10] & 3;
    if ((rec[10] >> 4) == 2) z.FastReq = 1;
    z.StoreMark = (rec[10] >> 3) & 1;
    z.Poll = Get16(rec + 12);
    std::memcpy(&z.KeyFlag, rec + 16, 2);
    std::memcpy(z.Key, rec + 18, 16);
    return FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) &&
           FetchZielText(Get16(rec + 2), z.Adr, sizeof z.Adr);
}
