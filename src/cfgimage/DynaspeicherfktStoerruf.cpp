// Fault-call entries: the path-2 fault call and the KOZD fault calls, each a 28-byte entry
// behind its 100-byte core with the delay range, four time windows and the destinations.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

using namespace image_bytes;

namespace {

constexpr int kStoerrufEntrySize = 28;
constexpr int kStoerrufCoreSize = 100;
constexpr std::uint32_t kNoStart = 0xFFFFFFFFu;

/// The core of a fault-call record: path2 for the path-2 fault call, else a KOZD fault call.
void FillCore(const Dyna_Speicher_Fkt& img, std::uint8_t* e, const TCfgStoerruf& r, bool path2) {
    const std::uint32_t opt = img.Doc.CfgKunde.OptFlags;
    e[0] = static_cast<std::uint8_t>((r.Eine ? 1 : 0) | (path2 ? 8 : 0) | (r.DelayInMinutes ? 16 : 0) |
                                     ((opt & kCfgOptPrimAlter) ? 32 : 0) | (path2 && r.ImageBit6 ? 64 : 0) |
                                     ((opt & kCfgOptPrimFirst) ? 128 : 0));
    e[1] = img.AnyZielNslFlag() ? 1 : 0;
    e[3] = path2 ? 0 : SlotByte(r.KozdZiel);
    Put16(e + 4, r.DelayMin);
    Put16(e + 6, r.DelayMax);
    for (int k = 0; k < 4; ++k) {
        const TCfgStoerrufWindow& w = r.Window[k];
        std::uint8_t* p = e + 8 + 12 * k;
        Put32(p, w.Hour == 99 && w.Minute == 99 ? kNoStart : w.Hour * 3600 + w.Minute * 60);
        Put32(p + 4, w.IntvMin * 60);
        Put32(p + 8, w.IntvMax * 60);
    }
    for (int k = 0; k < 12; ++k)
        e[72 + k] = SlotByte(r.Ziel[k]);
}

bool AnySlot(const TCfgStoerruf& r) {
    for (int k = 0; k < 12; ++k)
        if (r.Ziel[k] != 0) return true;
    return false;
}

void FillEntry(const Dyna_Speicher_Fkt& img, std::uint8_t* e, const TCfgStoerruf& r, std::uint16_t core) {
    const bool sia = img.TwoLetterCodes();
    Put16(e + 0, core);
    Put16(e + 2, r.CodeWord);
    e[4] = static_cast<std::uint8_t>(r.LineNo);
    if (!sia && img.Ctx.SoAktiv) e[5] = static_cast<std::uint8_t>(r.CodeWord);
    if (sia) Put16(e + 14, r.SiaCode);
}

void ReadEntry(const Dyna_Speicher_Fkt& img, const std::uint8_t* e, TCfgStoerruf& r) {
    r.LineNo = e[4];
    if (img.TwoLetterCodes())
        r.SiaCode = Get16(e + 14);
    else if (img.Ctx.SoAktiv)
        r.CodeWord = e[5];
}

void ReadCore(const Dyna_Speicher_Fkt& img, const std::uint8_t* e, TCfgStoerruf& r, bool path2) {
    r.Eine = e[0] & 1;
    r.Acknowledge = (e[0] >> 2) & 1;
    r.DelayInMinutes = (e[0] >> 4) & 1;
    if (path2) {
        r.ImageBit6 = (e[0] >> 6) & 1;
        if (e[1] & 1) img.SetAllZielNslFlag(true);
    } else {
        r.KozdZiel = SlotValue(e[3]);
    }
    r.DelayMin = Get16(e + 4);
    r.DelayMax = Get16(e + 6);
    for (int k = 0; k < 4; ++k) {
        TCfgStoerrufWindow& w = r.Window[k];
        const std::uint8_t* p = e + 8 + 12 * k;
        const std::uint32_t t = Get32(p);
        if (t == kNoStart) {
            w.Hour = 99;
            w.Minute = 99;
        } else {
            w.Hour = t / 3600;
            w.Minute = (t - w.Hour * 3600) / 60;
        }
        w.IntvMin = Get32(p + 4) / 60;
        w.IntvMax = Get32(p + 8) / 60;
    }
    for (int k = 0; k < 12; ++k)
        r.Ziel[k] = SlotValue(e[72 + k]);
}

} // namespace

std::uint16_t Dyna_Speicher_Fkt::BuildStoerruf2WegCore() {
    const TCfgStoerruf& r = Doc.CfgData.Stoerruf2Weg;
    if (!AnySlot(r)) return 0;
    std::uint8_t e[kStoerrufCoreSize] = {};
    FillCore(*this, e, r, true);
    return static_cast<std::uint16_t>(AppendBlock(e, sizeof e));
}

std::uint16_t Dyna_Speicher_Fkt::BuildStoerrufCore(int i) {
    if (i < 0 || i >= 4) return 0;
    const TCfgStoerruf& r = Doc.CfgData.Stoerruf[i];
    if (!AnySlot(r)) return 0;
    std::uint8_t e[kStoerrufCoreSize] = {};
    FillCore(*this, e, r, false);
    return static_cast<std::uint16_t>(AppendBlock(e, sizeof e));
}

std::uint16_t Dyna_Speicher_Fkt::BuildStoerruf2Weg(int /*i*/) {
    if (!Doc.CfgKunde.UseNsl) return 0;
    const std::uint16_t core = BuildStoerruf2WegCore();
    if (core == 0) return 0;
    std::uint8_t e[kStoerrufEntrySize] = {};
    FillEntry(*this, e, Doc.CfgData.Stoerruf2Weg, core);
    return static_cast<std::uint16_t>(AppendBlock(e, sizeof e));
}

std::uint16_t Dyna_Speicher_Fkt::BuildStoerruf(int i) {
    const std::uint16_t core = BuildStoerrufCore(i);
    if (core == 0) return 0;
    std::uint8_t e[kStoerrufEntrySize] = {};
    FillEntry(*this, e, Doc.CfgData.Stoerruf[i], core);
    return static_cast<std::uint16_t>(AppendBlock(e, sizeof e));
}

bool Dyna_Speicher_Fkt::ParseStoerruf2WegCore(std::uint16_t coreOffset) {
    if (coreOffset == 0) return true;
    const std::uint8_t* e = DynAt(coreOffset, kStoerrufCoreSize);
    if (e == nullptr) return false;
    ReadCore(*this, e, Doc.CfgData.Stoerruf2Weg, true);
    return true;
}

bool Dyna_Speicher_Fkt::ParseStoerrufCore(std::uint16_t coreOffset, int i) {
    if (coreOffset == 0) return true;
    const std::uint8_t* e = DynAt(coreOffset, kStoerrufCoreSize);
    if (e == nullptr || i < 0 || i >= 4) return false;
    ReadCore(*this, e, Doc.CfgData.Stoerruf[i], false);
    return true;
}

bool Dyna_Speicher_Fkt::ParseStoerruf2Weg(int /*i*/, std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* e = DynAt(offset, kStoerrufEntrySize);
    if (e == nullptr) return false;
    const std::uint16_t core = Get16(e + 0);
    if (core != 0 && !DynFits(core, kStoerrufCoreSize)) return false;
    ReadEntry(*this, e, Doc.CfgData.Stoerruf2Weg);
    return ParseStoerruf2WegCore(core);
}

bool Dyna_Speicher_Fkt::ParseStoerruf(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* e = DynAt(offset, kStoerrufEntrySize);
    if (e == nullptr || i < 0 || i >= 4) return false;
    const std::uint16_t core = Get16(e + 0);
    if (core != 0 && !DynFits(core, kStoerrufCoreSize)) return false;
    ReadEntry(*this, e, Doc.CfgData.Stoerruf[i]);
    return ParseStoerrufCore(core, i);
}
