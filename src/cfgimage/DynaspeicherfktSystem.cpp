// System-wide records of the image: interface ports, voice and DTMF parameters, maintenance times,
// central-server times and the single-detector routing.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"

#include <cstring>

using namespace image_bytes;

namespace {

constexpr std::uint8_t kFunctionToCode[15] = {0, 1, 7, 3, 3, 2, 2, 8, 0, 4, 5, 6, 2, 2, 2};
constexpr std::uint8_t kCodeToFunction[9] = {0, 1, 255, 255, 9, 10, 11, 2, 7};
constexpr std::size_t kPortEntry = 32;
constexpr std::size_t kSysPara = 120;
constexpr std::size_t kEinzelMelder = 32;
/// Parameter-record bytes of the sixteen standard announcements.
constexpr std::size_t kAnsageByte[16] = {17, 26, 27, 28, 29, 36, 37, 38, 39, 40, 41, 46, 47, 48, 49, 50};

/// A function read back as 255 came from a code that several functions share (2 or 3); it is
/// written as the code most of them share, not as 0, which would turn the interface off at the
/// next save.
std::uint8_t FunctionCode(std::uint32_t funktion) {
    if (funktion <= 14) return kFunctionToCode[funktion];
    return funktion == 255 ? 2 : 0;
}

} // namespace

std::uint16_t Dyna_Speicher_Fkt::BuildSchnittstPortList() {
    std::uint16_t head = 0;
    for (int n = 9; n >= 1; --n) {
        const auto& p = Doc.CfgData.SchnittstPort[n];
        if (p.Aktiv == 0) continue;
        std::uint8_t e[kPortEntry] = {};
        const std::uint16_t name = AppendField(p.TypName, sizeof p.TypName);
        Put16(e + 0, head);
        e[4] = static_cast<std::uint8_t>(p.SchnittstNr);
        e[5] = FunctionCode(p.Funktion);
        Put16(e + 6, name);
        Put32(e + 8, p.Baudrate);
        e[12] = static_cast<std::uint8_t>((p.DatenBits & 15U) | ((p.StopBits & 3U) << 4));
        e[13] = static_cast<std::uint8_t>((p.Paritaet & 0x7FU) | ((p.PortOption & 1U) << 7));
        head = static_cast<std::uint16_t>(AppendBlock(e, sizeof e));
    }
    return head;
}

bool Dyna_Speicher_Fkt::ParseSchnittstPortList(std::uint16_t offset) {
    // The device has nine interface slots; a longer chain can only be a damaged file.
    for (int count = 0; offset != 0 && count < 9; ++count) {
        const std::uint8_t* p = DynRecord(offset, kPortEntry);
        if (p == nullptr) return false;
        const std::uint8_t n = p[4];
        if (n >= 1 && n <= 9) {
            auto& r = Doc.CfgData.SchnittstPort[n];
            char name[sizeof r.TypName] = {};
            if (!FetchField(1, Get16(p + 6), name, sizeof name)) return false;
            r.Aktiv = 1;
            r.SchnittstNr = n;
            r.Funktion = p[5] <= 8 ? kCodeToFunction[p[5]] : 255;
            std::memcpy(r.TypName, name, sizeof name);
            r.Baudrate = Get32(p + 8);
            r.DatenBits = p[12] & 15U;
            r.StopBits = (p[12] >> 4) & 3U;
            r.Paritaet = p[13] & 0x7FU;
            r.PortOption = p[13] >> 7;
        }
        offset = Get16(p + 0);
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildSysPara() {
    const auto& s = Doc.CfgData.SysAllg;
    std::uint8_t r[kSysPara] = {};
    r[0] = static_cast<std::uint8_t>(s.DelayStart);
    r[1] = static_cast<std::uint8_t>(s.DelayRetry);
    r[2] = static_cast<std::uint8_t>(s.DelayEinzel);
    r[3] = static_cast<std::uint8_t>(s.RetryCnt + 1);
    r[8] = static_cast<std::uint8_t>(s.DtmfEingabePause);
    r[9] = static_cast<std::uint8_t>(s.DtmfWaitOut);
    r[10] = static_cast<std::uint8_t>(s.DtmfWaitIn);
    r[11] = static_cast<std::uint8_t>(s.ZielWWCnt);
    r[12] = static_cast<std::uint8_t>(s.UseGsm);
    for (int k = 0; k < 16; ++k) {
        char name[sizeof Doc.CfgData.AnsageName[k].Name + 1] = {};
        std::memcpy(name, Doc.CfgData.AnsageName[k].Name, sizeof name - 1);
        r[kAnsageByte[k]] = AnsageNumber(name, sizeof name);
    }
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseSysPara(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kSysPara);
    if (r == nullptr) return false;
    auto& s = Doc.CfgData.SysAllg;
    s.DelayStart = r[0];
    s.DelayRetry = r[1];
    s.DelayEinzel = r[2];
    s.RetryCnt = r[3] - 1U;
    s.DtmfEingabePause = r[8];
    s.DtmfWaitOut = r[9];
    s.DtmfWaitIn = r[10];
    s.ZielWWCnt = r[11];
    s.UseGsm = r[12];
    for (int k = 0; k < 16; ++k)
        AnsageNameOf(r[kAnsageByte[k]], Doc.CfgData.AnsageName[k].Name,
                     sizeof Doc.CfgData.AnsageName[k].Name);
    const char* slot2 = Doc.CfgData.AnsageName[2].Name;
    if (slot2[0] == '\0') {
        Ctx.AnsageLanguage = Ctx.Language;
    } else {
        static const char* const kPrefix[4] = {"G_", "F_", "E_", "I_"};
        for (int i = 0; i < 4; ++i)
            if (std::strstr(slot2, kPrefix[i]) != nullptr) Ctx.AnsageLanguage = static_cast<std::uint32_t>(i);
    }
    return true;
}

bool Dyna_Speicher_Fkt::ParseWartung(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* pos = DynRecord(offset, 6);
    if (pos == nullptr) return false;
    auto& w = Doc.CfgData.Wartung;
    w.TimeMax = Get16(pos);
    w.TimeLead = Get16(pos + 2);
    w.TimeEnlarge = Get16(pos + 4);
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildWartung() {
    const auto& w = Doc.CfgData.Wartung;
    // An image of a configuration without maintenance times stays as it always was.
    if (w.TimeMax == 0 && w.TimeLead == 0 && w.TimeEnlarge == 0) return 0;
    std::uint8_t r[6] = {};
    Put16(r + 0, w.TimeMax);
    Put16(r + 2, w.TimeLead);
    Put16(r + 4, w.TimeEnlarge);
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

std::uint16_t Dyna_Speicher_Fkt::BuildCentralServerZeit() {
    const auto& z = Doc.CfgData.CentralServerZiel[0];
    std::uint8_t r[36] = {};
    Put16(r + 0, z.ReRouteTime);
    Put16(r + 2, z.ValidTime);
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseCentralServerZeit(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* pos = DynRecord(offset, 36);
    if (pos == nullptr) return false;
    auto& z = Doc.CfgData.CentralServerZiel[0];
    z.ReRouteTime = Get16(pos);
    z.ValidTime = Get16(pos + 2);
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildEinzelMelder() {
    const auto& m = Doc.CfgData.EinzelMelder;
    std::uint8_t r[kEinzelMelder] = {};
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        r[4 + i] = SlotByte(m.Ziel[i]);
        any = any || m.Ziel[i] != 0;
    }
    if (!any) return 0;
    const std::uint32_t opt = Doc.CfgKunde.OptFlags;
    r[0] = static_cast<std::uint8_t>(0x01 | ((m.NslOne & 1U) << 1) | ((m.Nak & 1U) << 2) | 0x08 |
                                     ((opt & 1U) << 4) | (((opt >> 9) & 1U) << 5) |
                                     (AnyZielNslFlag() ? 0x40 : 0));
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseEinzelMelder(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kEinzelMelder);
    if (r == nullptr) return false;
    auto& m = Doc.CfgData.EinzelMelder;
    m.NslOne = (r[0] >> 1) & 1U;
    m.Nak = (r[0] >> 2) & 1U;
    m.TrfErr = (r[0] >> 3) & 1U;
    if ((r[0] & 0x40) != 0) SetAllZielNslFlag(true);
    for (int i = 0; i < 12; ++i)
        m.Ziel[i] = SlotValue(r[4 + i]);
    return true;
}
