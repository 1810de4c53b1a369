// The common block: image header, general settings, password records and the offsets of the
// record lists.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"

#include <cstdio>
#include <cstring>
#include <ctime>

using namespace image_bytes;

namespace {

// Common-block offsets.
constexpr int kMagic = 0, kGen = 4, kFive = 5, kDevKind = 6, kDevTyp = 7, kPathTextAt = 8, kVersion = 10,
              kDevSubTyp = 12, kKopfName = 14, kKopfUser = 16, kKopfTime = 18, kKunde = 20,
              kOffsSchnittstPort = 24;
constexpr int kModulEntries = 48, kModulEntrySize = 40, kModulDynOffset = 20;
constexpr int kDelays = 688, kDelayLast = 708, kSumStoer0 = 736, kSumStoer1 = 737;
constexpr int kPortAllg = 748, kZeitBisStoe = 750, kSchnittst760 = 760, kGeraet768 = 768, kVdsCode = 770;
constexpr int kPwdRetries = 788, kPwdLockTime = 789, kPasswords = 792, kPasswordSize = 12;
constexpr int kOffsSysPara = 912, kOffsMsgFormat = 920;
constexpr int kSysAllg0 = 972, kSysAllg1 = 973, kSysAllg2 = 974;
constexpr int kSchnittst976 = 976, kSumStoerAktiv = 977, kX7SigDelay = 978, kBits980 = 980;
constexpr int kOffsWartung = 982, kGeraet984 = 984;
constexpr int kOffsCentralServerZeit = 1036, kOffsVirtLinie = 1040;
constexpr int kOffsSysMeld = 1780, kOffsRoutine = 1860, kChannelStride = 8;
constexpr int kOffsStoerruf2Weg = 1940, kOffsEinzelMelder = 1942, kOffsStoerruf = 1944;

// The head's third text (the creation time of the loaded image) lies inside the user-name
// field: the name is carried with 20 characters, the time text behind it.
constexpr std::size_t kKopfUserSize = 21;
constexpr std::size_t kKopfTimeAt = 1261, kKopfTimeSize = 25;

constexpr std::uint8_t kDevKindCode[8] = {172, 167, 176, 179, 182, 186, 185, 187};

// The u32 word n of a record area (areas are packed words; copy, never bind).
template <class T> std::uint32_t Word(const T& area, int n) {
    std::uint32_t v;
    std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&area) + 4 * n, 4);
    return v;
}
template <class T> void SetWord(T& area, int n, std::uint32_t v) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&area) + 4 * n, &v, 4);
}

// Bit i of the byte carries word words[i] of the area (bit 0 of the word).
template <class T, std::size_t N> std::uint8_t PackBits(const T& area, const int (&words)[N]) {
    std::uint8_t b = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] >= 0 && (Word(area, words[i]) & 1u) != 0) b = static_cast<std::uint8_t>(b | (1u << i));
    return b;
}
template <class T, std::size_t N> void UnpackBits(T& area, const int (&words)[N], std::uint8_t b) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] >= 0) SetWord(area, words[i], (b >> i) & 1u);
}

constexpr int kSumStoerBits0[8] = {0, 1, 3, 4, 5, 6, 2, 9};
constexpr int kSumStoerBits1[8] = {8, 10, 11, 12, 13, -1, -1, 7};
constexpr int kSysAllgBits0[8] = {0, 8, 4, 1, 9, 5, 2, 10};
constexpr int kSysAllgBits1[5] = {6, 13, 3, 11, 7};
constexpr int kSchnittstBits976[4] = {2, 3, 4, 5};

// Right flag k (index 0 = right 1) and its bit; right 11 has its own rule.
constexpr int kRightBit[14] = {0, 1, 3, 10, 4, 5, 6, 7, 8, 9, -1, 11, 12, 13};
constexpr int kRight11 = 10;

bool HasPanelFunction(const Dyna_Speicher_Fkt& img) {
    for (int f : {3, 4, 5, 6, 13})
        if (img.Gf.HasSchnittstFunction(f)) return true;
    return false;
}

std::string NowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

} // namespace

void Dyna_Speicher_Fkt::BuildCommon(const std::string& /*unused*/) {
    TCfgData& d = Doc.CfgData;
    TCfgKunde& k = Doc.CfgKunde;
    std::uint8_t* c = Common;
    Clear();
    DynaFill = 1;
    const std::uint32_t magic = 0x2311054C;
    std::memcpy(c + kMagic, &magic, 4);
    c[kGen] = 7;

    // The device learns from the customer block whether an NSL destination uses protocol 2
    // or 3; the flag is recomputed for every image, before the block is copied.
    std::uint32_t protFlags = k.OptLiBlocken & ~kCfgNslProtFlag;
    for (const TCfgZielNsl& z : d.ZielNsl) {
        const std::uint32_t typ = z.Typ;
        if (typ == 2 || typ == 3) protFlags |= kCfgNslProtFlag;
    }
    k.OptLiBlocken = protFlags;
    k.Length = KundeSize;
    Put16(c + kKunde, AppendBlock(&k, KundeSize));
    Put16(c + kKopfName, AppendString(FieldText(d.Kopf.CfgName, sizeof d.Kopf.CfgName)));
    Put16(c + kKopfUser, AppendString(FieldText(d.Kopf.UserName, kKopfUserSize - 1)));
    Put16(c + kKopfTime, AppendString(NowText()));

    c[kFive] = 4;
    const std::uint32_t kind = k.DevKind;
    // A device kind without a code (above 7) is written as 0; the device reads the kind from
    // the customer block.
    c[kDevKind] = kind < 8 ? kDevKindCode[kind] : 0;
    const std::uint32_t devTyp = d.Geraet.DevTyp;
    c[kDevTyp] = static_cast<std::uint8_t>(devTyp);
    Put16(c + kPathTextAt, AppendString(PathText(static_cast<int>(devTyp))));
    c[kDevSubTyp] = static_cast<std::uint8_t>(d.Geraet.DevSubTyp);

    c[kGeraet768] = static_cast<std::uint8_t>((Word(d.Geraet, 4) & 7u) << 1);
    Put16(c + kVersion, FormatVersion);
    d.Kopf.Version = FormatVersion;

    Put16(c + kOffsSchnittstPort, BuildSchnittstPortList());
    c[kPwdRetries] = static_cast<std::uint8_t>(d.Geraet.PwdRetries);
    c[kPwdLockTime] = static_cast<std::uint8_t>(d.Geraet.PwdLockTime);

    const bool panel = HasPanelFunction(*this);
    const bool abi = !panel && Gf.HasSchnittstFunction(8);
    for (int n = 0; n < 10; ++n) {
        const TCfgPasswort& p = d.Passwort[n];
        std::uint8_t* r = c + kPasswords + kPasswordSize * n;
        std::uint32_t rights = 0;
        for (int i = 0; i < 14; ++i) {
            if ((p.Sp[i] & 1u) == 0) continue;
            if (i == kRight11) {
                if (panel) rights |= 1u << 14;
                if (abi) rights |= 1u << 15;
                continue;
            }
            rights |= 1u << kRightBit[i];
            if (i == 1) rights |= 1u << 2; // right 2 is written twice
        }
        std::memcpy(r, &rights, 4);
        if (n > 0) Put16(r + 4, AppendString(FieldText(p.Pwd, sizeof p.Pwd)));
        r[6] = static_cast<std::uint8_t>(p.Valid);
    }

    if (k.UseSms != 0 || k.UseEMail != 0) Put16(c + kOffsMsgFormat, BuildMsgFormat());
    Put16(c + kOffsSysPara, BuildSysPara());

    c[kSumStoer0] = PackBits(d.SumStoerPort, kSumStoerBits0);
    c[kSumStoer1] = PackBits(d.SumStoerPort, kSumStoerBits1);
    for (int w = 14; w <= 23; ++w)
        Put16(c + kDelays + 2 * (w - 14), Word(d.SumStoerPort, w));
    Put16(c + kDelayLast, Word(d.SumStoerPort, 24));

    std::uint32_t port = (Word(d.PortAllg, 0) & 3u) | ((Word(d.PortAllg, 1) & 0x3FFu) << 2);
    port |= (Word(d.PortAllg, 4) & 1u) << 14;
    if (kind != 3) port |= (Word(d.PortAllg, 2) & 1u) << 15;
    Put16(c + kPortAllg, port);
    Put16(c + kZeitBisStoe, Word(d.PortAllg, 3));

    const auto& s = d.SchnittstAllg;
    c[kSchnittst760] = static_cast<std::uint8_t>((Word(s, 0) & 7u) | ((Word(s, 1) & 1u) << 3));
    c[kVdsCode] = static_cast<std::uint8_t>(Word(s, 15));

    c[kSysAllg0] = PackBits(d.SysAllg, kSysAllgBits0);
    c[kSysAllg1] = PackBits(d.SysAllg, kSysAllgBits1);
    c[kSysAllg2] = static_cast<std::uint8_t>(Word(d.SysAllg, 12) & 15u);

    c[kSchnittst976] = static_cast<std::uint8_t>(PackBits(s, kSchnittstBits976) | ((Word(s, 8) & 7u) << 4) |
                                                 ((Word(k, 10 + 8) & 1u) << 7));
    c[kSumStoerAktiv] = Word(s, 12) == 0 ? 1 : 0;
    c[kX7SigDelay] = static_cast<std::uint8_t>(Word(s, 9));
    c[kBits980] = static_cast<std::uint8_t>((Word(s, 10) & 7u) | ((Word(d.Geraet, 13) & 1u) << 3) |
                                            ((Word(d.Geraet, 14) & 7u) << 4) | ((Word(s, 11) & 1u) << 7));
    for (int i = 0; i < 4; ++i)
        c[kGeraet984 + i] = static_cast<std::uint8_t>(Word(d.Geraet, 7 + i));

    for (int i = 0; i < 4; ++i) {
        std::uint8_t* at = c + kOffsSysMeld + 2 * i;
        Put16(at, BuildSysMeldNsl(i));
        Put16(at + kChannelStride, BuildSysMeldSms(i));
        Put16(at + 2 * kChannelStride, BuildSysMeldVoice(i));
        Put16(at + 3 * kChannelStride, BuildSysMeldEMail(i));
    }
    for (int i = 0; i < 4; ++i) {
        std::uint8_t* at = c + kOffsRoutine + 2 * i;
        Put16(at, BuildRoutineNsl(i));
        Put16(at + kChannelStride, BuildRoutineSms(i));
        Put16(at + 2 * kChannelStride, BuildRoutineVoice(i));
        Put16(at + 3 * kChannelStride, BuildRoutineEMail(i));
    }
    if (k.OptStoerR != 0) Put16(c + kOffsStoerruf2Weg, BuildStoerruf2Weg(0));
    Put16(c + kOffsCentralServerZeit, BuildCentralServerZeit());
    Put16(c + kOffsWartung, BuildWartung());
    Put16(c + kOffsVirtLinie, BuildVirtLinien());
    Put16(c + kOffsEinzelMelder, BuildEinzelMelder());
    if ((k.OptFlags & kCfgOptStoerRKOZD) != 0)
        for (int i = 0; i < 4; ++i)
            Put16(c + kOffsStoerruf + 2 * i, BuildStoerruf(i));
}

void Dyna_Speicher_Fkt::ParseCommon(const std::uint8_t* common, const std::uint16_t* dynHeader,
                                    const std::uint8_t* dynData) {
    TCfgData& d = Doc.CfgData;
    TCfgKunde& k = Doc.CfgKunde;
    const std::uint8_t* c = common;
    const std::uint8_t* texts = dynData + dynHeader[1];
    bool ok = true; // false once an offset of the file points outside its bytes
    auto text = [&](char* dst, std::size_t size, std::uint32_t offset) {
        if (offset != 0 && !FetchText(dst, size, texts, offset)) ok = false;
    };

    // The customer block comes whole from its copy.
    const std::uint32_t kundeAt = Get16(c + kKunde);
    const std::size_t held = ReadDyn == dynData ? ReadDynSize : 0;
    if (!record::ReadCustomerBlock(dynData, held, kundeAt, k)) ok = false;

    text(d.Kopf.CfgName, sizeof d.Kopf.CfgName, Get16(c + kKopfName));
    text(d.Kopf.UserName, kKopfUserSize, Get16(c + kKopfUser));

    for (int m = 0; m < 16; ++m) {
        const std::uint8_t* e = c + kModulEntries + kModulEntrySize * m;
        if (e[1] == 7) d.SchnittstPort[6].Funktion = 8;
        if (e[1] == 10) {
            const std::uint16_t at = Get16(e + kModulDynOffset);
            const std::uint8_t* rec = DynAt(at, 2);
            if (at != 0 && rec == nullptr) ok = false;
            if (rec != nullptr && rec[1] == 4) d.Geraet.GrpTyp = 2;
            if (rec != nullptr && rec[1] == 7) d.Geraet.GrpTyp = 4;
        }
    }
    if ((k.OptFlags & kCfgOptPrimAlter) != 0) Gf.SetNslEnableDefaults();

    const std::uint16_t version = Get16(c + kVersion);
    d.Kopf.Version = version;
    text(reinterpret_cast<char*>(&d.Kopf) + kKopfTimeAt, kKopfTimeSize, Get16(c + kKopfTime));
    d.Geraet.DevTyp = c[kDevTyp];
    d.Geraet.DevSubTyp = c[kDevSubTyp];
    if (version < 0x409)
        SetWord(d.Geraet, 4, Ctx.SoAktiv ? 0u : 1u);
    else
        SetWord(d.Geraet, 4, (c[kGeraet768] >> 1) & 7u);

    const std::uint32_t portList = Get16(c + kOffsSchnittstPort);
    if (portList != 0) ok &= ParseSchnittstPortList(portList);
    d.Geraet.PwdRetries = c[kPwdRetries];
    d.Geraet.PwdLockTime = c[kPwdLockTime];

    const bool panel = HasPanelFunction(*this);
    for (int n = 0; n < 10; ++n) {
        TCfgPasswort& p = d.Passwort[n];
        const std::uint8_t* r = c + kPasswords + kPasswordSize * n;
        std::uint32_t rights;
        std::memcpy(&rights, r, 4);
        for (int i = 0; i < 14; ++i) {
            const int bit = i == kRight11 ? (panel ? 14 : 15) : kRightBit[i];
            p.Sp[i] = (rights >> bit) & 1u;
        }
        if (n == 0) {
            char plain[sizeof p.Pwd] = {};
            rtl::ToRecordText(plain, PwdOhne);
            const std::string scrambled = Global_Fkt::ScrambleText(plain);
            std::memset(p.Pwd, 0, sizeof p.Pwd);
            std::memcpy(p.Pwd, scrambled.data(), std::min(scrambled.size(), sizeof p.Pwd - 1));
        } else {
            text(p.Pwd, sizeof p.Pwd, Get16(r + 4));
        }
        p.Valid = r[6];
    }

    ok &= ParseMsgFormat(Get16(c + kOffsMsgFormat));
    ok &= ParseSysPara(Get16(c + kOffsSysPara));

    UnpackBits(d.SumStoerPort, kSumStoerBits0, c[kSumStoer0]);
    UnpackBits(d.SumStoerPort, kSumStoerBits1, c[kSumStoer1]);
    for (int w = 14; w <= 23; ++w)
        SetWord(d.SumStoerPort, w, Get16(c + kDelays + 2 * (w - 14)));
    SetWord(d.SumStoerPort, 24, Get16(c + kDelayLast));

    const std::uint16_t port = Get16(c + kPortAllg);
    SetWord(d.PortAllg, 0, port & 3u);
    SetWord(d.PortAllg, 1, (port >> 2) & 0x3FFu);
    SetWord(d.PortAllg, 4, (port >> 14) & 1u);
    SetWord(d.PortAllg, 2, (port >> 15) & 1u);
    const std::uint16_t zeit = Get16(c + kZeitBisStoe);
    SetWord(d.PortAllg, 3, zeit == 0 ? 240u : zeit);

    auto& s = d.SchnittstAllg;
    SetWord(s, 0, c[kSchnittst760] & 7u);
    SetWord(s, 1, (c[kSchnittst760] >> 3) & 1u);
    SetWord(s, 15, version >= 0x313 ? c[kVdsCode] : 255u);

    UnpackBits(d.SysAllg, kSysAllgBits0, c[kSysAllg0]);
    UnpackBits(d.SysAllg, kSysAllgBits1, c[kSysAllg1]);
    SetWord(d.SysAllg, 12, c[kSysAllg2] & 15u);

    UnpackBits(s, kSchnittstBits976, c[kSchnittst976]);
    SetWord(s, 8, (c[kSchnittst976] >> 4) & 7u);
    SetWord(s, 12, (c[kSumStoerAktiv] & 1u) != 0 ? 0u : 1u);
    SetWord(s, 9, version >= 0x313 ? c[kX7SigDelay] : 20u);
    SetWord(s, 10, c[kBits980] & 7u);
    SetWord(d.Geraet, 13, (c[kBits980] >> 3) & 1u);
    SetWord(d.Geraet, 14, (c[kBits980] >> 4) & 7u);
    SetWord(s, 11, (c[kBits980] >> 7) & 1u);
    const std::uint32_t wartung = Get16(c + kOffsWartung);
    if (wartung != 0) ok &= ParseWartung(wartung);
    for (int i = 0; i < 4; ++i)
        SetWord(d.Geraet, 7 + i, c[kGeraet984 + i]);

    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* at = c + kOffsSysMeld + 2 * i;
        ok &= ParseSysMeldNsl(i, Get16(at));
        ok &= ParseSysMeldSms(i, Get16(at + kChannelStride));
        ok &= ParseSysMeldVoice(i, Get16(at + 2 * kChannelStride));
        ok &= ParseSysMeldEMail(i, Get16(at + 3 * kChannelStride));
    }
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* at = c + kOffsRoutine + 2 * i;
        ok &= ParseRoutineNsl(i, Get16(at));
        ok &= ParseRoutineSms(i, Get16(at + kChannelStride));
        ok &= ParseRoutineVoice(i, Get16(at + 2 * kChannelStride));
        ok &= ParseRoutineEMail(i, Get16(at + 3 * kChannelStride));
    }
    ok &= ParseStoerruf2Weg(0, Get16(c + kOffsStoerruf2Weg));
    const std::uint32_t csZeit = Get16(c + kOffsCentralServerZeit);
    if (csZeit != 0) ok &= ParseCentralServerZeit(csZeit);
    const std::uint32_t virt = Get16(c + kOffsVirtLinie);
    if (virt != 0) ok &= ParseVirtLinien(virt);
    ok &= ParseEinzelMelder(Get16(c + kOffsEinzelMelder));
    for (int i = 0; i < 4; ++i)
        ok &= ParseStoerruf(i, Get16(c + kOffsStoerruf + 2 * i));
    if (!ok) Damaged = true;
}
