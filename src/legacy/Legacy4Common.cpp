// The common block of the generations 4.30 and 4.25: the frame of path blocks per device type,
// the device, password and system fields, the serial-interface words, and the order in which
// the referenced records follow.
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace legacy {

namespace {

enum TBlock4 { B4None, B4Isdn, B4Pstn, B4X31, B4Ip, B4Gsm, B4Gprs };

struct TPlace {
    TBlock4 kind;
    std::uint32_t at;
};
struct TTypeFrame {
    TPlace first, second; ///< in the order they are converted
    std::uint32_t dynHeader;
};

// Device types 0 to 7. The GSM and GPRS blocks of types 3 and 7 stand behind the IP block
// but are converted first.
constexpr TTypeFrame kFrames[9] = {
    {{B4Isdn, 1400}, {B4X31, 1804}, 1852}, {{B4Isdn, 1400}, {B4Gsm, 1804}, 2060},
    {{B4Isdn, 1400}, {B4Ip, 1804}, 2144},  {{B4Gsm, 1740}, {B4Ip, 1400}, 1996},
    {{B4Pstn, 1400}, {B4Gsm, 1888}, 2144}, {{B4Pstn, 1400}, {B4Ip, 1888}, 2228},
    {{B4Pstn, 1400}, {B4None, 0}, 1888},   {{B4Gprs, 1740}, {B4Ip, 1400}, 1928},
    {{B4Isdn, 1400}, {B4Gprs, 1804}, 1992}};

void CopyField4(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = std::min(text.size(), cap - 1);
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

std::uint32_t DynHeaderAt4(TGeneration gen, int devTyp) {
    const int types = gen == TGeneration::V425 ? 9 : 8;
    return devTyp >= 0 && devTyp < types ? kFrames[devTyp].dynHeader : 0;
}

void TLegacyConvert::ConvertAreas4(int devTyp) {
    if (DynHeaderAt4(gen_, devTyp) == 0) return;
    version_ = Img.C16(10);

    // The records name announcements by number: the old names come first.
    const std::uint32_t entry = version_ < 0x405 ? 21u : 50u;
    const std::vector<char> names = Img.NameTable(entry);
    if (entry == 21)
        G.CopyAnsageNames21(names.data());
    else
        G.CopyAnsageNames50(names.data());

    ConvertCommon4();
    const TTypeFrame& f = kFrames[devTyp];
    for (const TPlace& p : {f.first, f.second}) {
        const bytes::TByteCursor b = Img.From(p.at);
        switch (p.kind) {
        case B4Isdn:
            ConvertIsdnBlock(b);
            break;
        case B4Pstn:
            ConvertPstnBlock(b);
            break;
        case B4X31:
            // The block opens with two bytes the newer layout does not have.
            ConvertX31Block(b.From(2));
            break;
        case B4Ip:
            ConvertIpBlock4(b);
            break;
        case B4Gsm:
            ConvertGsmBlock4(b);
            break;
        case B4Gprs:
            ConvertGprsBlock4(b);
            break;
        case B4None:
            break;
        }
    }
    ConvertZiele4();
    ConvertModules4();
}

void TLegacyConvert::ConvertCommon4() {
    std::memset(SerialParams, 0, sizeof SerialParams);
    Img.Text(TTextBase::TB1, Img.C16(4), D.Kopf.LegacyText, sizeof D.Kopf.LegacyText);
    Img.Text(TTextBase::TB1, Img.C16(6), D.Kopf.CfgName, sizeof D.Kopf.CfgName);
    Img.Text(TTextBase::TB1, Img.C16(8), D.Kopf.UserName, places::kKopfUserCap);
    ConvertCustomerText();
    if (K.OptFlags & kCfgOptPrimAlter) G.SetNslEnableDefaults();
    D.Kopf.Version = version_;
    D.Geraet.DevTyp = Img.C(1);
    D.Geraet.DevSubTyp = Img.C(16);
    D.Geraet.NewRecordFlag = Is430() && version_ >= 0x409 ? Bits(Img.C(18), 1, 3) : (Ctx.SoAktiv ? 0u : 1u);

    for (int n = 0; n < 10; ++n) {
        const bytes::TByteCursor e = Img.At(kCommonAt + 40 + 8 * static_cast<std::uint32_t>(n), 8);
        TCfgPasswort& p = D.Passwort[n];
        constexpr int kByte0[7][2] = {{0, 0}, {1, 4}, {3, 8}, {4, 16}, {5, 20}, {6, 24}, {7, 28}};
        constexpr int kByte1[5][2] = {{0, 32}, {1, 36}, {2, 12}, {3, 44}, {7, 40}};
        for (const auto& f : kByte0)
            if (Bit(e.U8At(0), f[0])) PutAt(p, f[1], 1);
        for (const auto& f : kByte1)
            if (Bit(e.U8At(1), f[0])) PutAt(p, f[1], 1);
        p.Valid = e.U8At(4);
        if (n == 0)
            CopyField4(Global_Fkt::ScrambleText(pwdOhne_), p.Pwd, sizeof p.Pwd);
        else
            Img.Text(TTextBase::TB1, e.U16At(2), p.Pwd, sizeof p.Pwd);
    }

    ConvertSystemOld();

    TCfgSchnittstAllg& sa = D.SchnittstAllg;
    if (Bits(Img.C(192), 0, 2) != 0) PutAt(sa, 0, 1);
    ConvertSystemFlagsOld(212, 1283);

    // Baud index and function code per serial interface; devices of kind 2 (and in 4.30 of
    // kind 7) swap the first two; 4.30 gives those no third.
    auto pair = [&](std::uint32_t at, int index) {
        SerialParams[index] = Bits(Img.C(at), 2, 2);
        SerialParams[index + 1] = Bits(Img.C(at), 4, 4);
    };
    if (!Is430() && K.DevKind == 2) {
        pair(222, 3);
        pair(217, 5);
        pair(223, 7);
    } else if (Is430() && (K.DevKind == 2 || K.DevKind == 7)) {
        pair(222, 3);
        pair(217, 5);
    } else {
        pair(217, 3);
        pair(222, 5);
        pair(223, 7);
    }
    PutAt(sa, 36, version_ >= 0x313 ? Img.C(218) : 20u);
    PutAt(sa, 40, Bits(Img.C(220), 0, 3));
    SerialParams[2] = Bits(Img.C(608), 0, 4);
    G.ConvertLegacySchnittst(static_cast<int>(SerialParams[0]), static_cast<int>(SerialParams[1]),
                             static_cast<int>(SerialParams[2]), static_cast<int>(SerialParams[3]),
                             static_cast<int>(SerialParams[4]), static_cast<int>(SerialParams[5]),
                             static_cast<int>(SerialParams[6]), static_cast<int>(SerialParams[7]),
                             static_cast<int>(SerialParams[8]), static_cast<int>(SerialParams[9]),
                             static_cast<int>(SerialParams[10]));
    PutAt(sa, 56, Bit(Img.C(608), 4));
    PutAt(sa, 60, version_ >= 0x313 ? Img.C(1282) : 255u);

    for (int k = 0; k < 4; ++k)
        ConvertSysMeld4(k, {1120, 1128, 1136});
    for (int k = 0; k < 4; ++k)
        ConvertRoutines4(k, {1200, 1208, 1216});
    ConvertStoerruf2Weg4(Img.C16(1280));
    ConvertVirtLinien(Img.C16(284));
}

// The SMS device text, the announcements, the system timings and the fault and port words of
// the common block: laid out alike from 3.30 to 4.30.
void TLegacyConvert::ConvertSystemOld() {
    Img.Text(TTextBase::TB1, Img.C16(120), D.SysAllg.SmsDeviceText, sizeof D.SysAllg.SmsDeviceText);
    for (int n = 0; n < 3; ++n)
        AnsageOf(Img.C(122 + n), AnsageScratch[n], sizeof AnsageScratch[n]);
    G.ImportLegacyAnsagen(AnsageScratch[0], AnsageScratch[1], AnsageScratch[2]);
    if (const bytes::TByteCursor r = Img.Record(Img.C16(132), 16)) {
        TCfgSysAllg& a = D.SysAllg;
        a.DelayStart = r.U8At(0);
        a.DelayRetry = r.U8At(1);
        a.DelayEinzel = r.U8At(2);
        a.RetryCnt = static_cast<std::uint32_t>(r.U8At(3)) - 1u;
        a.DtmfEingabePause = r.U8At(8);
        a.DtmfWaitIn = r.U8At(10);
        a.DtmfWaitOut = r.U8At(9);
        a.ZielWWCnt = r.U8At(11);
        a.UseGsm = r.U32At(12);
        if (a.DtmfEingabePause == 5 && a.DtmfWaitIn == 10 && a.DtmfWaitOut == 10) G.UpdateSysAllgDefaults();
    }

    TCfgSumStoerPort& s = D.SumStoerPort;
    constexpr int kStoer[8] = {0, 4, 12, 16, 20, 24, 8, 36};
    for (int bit = 0; bit < 8; ++bit)
        PutAt(s, kStoer[bit], Bit(Img.C(184), bit));
    PutAt(s, 28, Bit(Img.C(185), 7));
    PutAt(s, 32, Bit(Img.C(185), 0));
    for (int i = 0; i < 7; ++i)
        PutAt(s, 56 + 4 * static_cast<std::size_t>(i), Img.C16(168 + 2 * static_cast<std::uint32_t>(i)));

    TCfgPortAllg& pa = D.PortAllg;
    PutAt(pa, 0, Bit(Img.C(188), 0));
    PutAt(pa, 4, Bits(Img.C16(188), 1, 10));
    PutAt(pa, 8, Bit(Img.C(189), 7));
    const std::uint32_t bisStoe = Bits(Img.C16(190), 0, 12);
    PutAt(pa, 12, bisStoe == 0 ? 240u : bisStoe);
}

// The system and interface option bits and the NSL message word: the same bytes from 3.30 to
// 4.30, placed from `at` on (3.30 has them eight bytes lower).
void TLegacyConvert::ConvertSystemFlagsOld(std::uint32_t at, std::uint32_t nslAt) {
    TCfgSchnittstAllg& sa = D.SchnittstAllg;
    constexpr int kSys[8] = {0, 32, 16, 4, 36, 20, 8, 40};
    for (int bit = 0; bit < 8; ++bit)
        PutAt(D.SysAllg, kSys[bit], Bit(Img.C(at), bit));
    PutAt(D.SysAllg, 24, Bit(Img.C(at + 1), 0));
    PutAt(D.SysAllg, 48, Bits(Img.C(at + 2), 0, 4));
    const std::uint8_t w = Img.C(at + 4);
    PutAt(sa, 8, Bit(w, 0));
    PutAt(sa, 12, Bit(w, 1));
    PutAt(sa, 16, Bit(w, 2));
    PutAt(sa, 20, Bit(w, 3));
    PutAt(sa, 24, Bit(w, 4));
    PutAt(sa, 32, Bits(w, 5, 3));
    for (TCfgSysMeldNsl& m : D.SysMeldNsl)
        PutAt(m, 280, Img.C(nslAt));
}

} // namespace legacy
