// Module variant queries, panel file codes, SIA event codes and level conversions.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/IniFile.h"

namespace {

// The order of the entries is the contract: ReadSiaCode uses the caller's index 0 to 9 directly as
// the position here.
constexpr const char* kSiaKeys[10] = {"SysMeldWeg1",    "SysMeldWeg2",   "SysMeldLan",      "SysMeldNetz",
                                      "SysMeldAkku",    "SysMeldSystem", "SysMeldSabotage", "SysMeldReset",
                                      "SysMeldWartung", "SysMeldS1Dev"};

// Entry i is 100 - 100 * i / 31, rounded: entry 4 is 87.1 and so 87. It falls from 100 at step 0
// to 0 at step 31.
constexpr int kPercent[32] = {100, 97, 94, 90, 87, 84, 81, 77, 74, 71, 68, 65, 61, 58, 55, 52,
                              48,  45, 42, 39, 35, 32, 29, 26, 23, 19, 16, 13, 10, 6,  3,  0};

int Threshold2G(int i) {
    return 51 + 2 * i;
}
int Threshold3G(int i) {
    return i == 0 ? 55 : 54 + 2 * i;
}

// The loop has no early exit: thresholds rise with i, so the last match is the highest one
// reached. A 2G level of 60 passes 51, 53, 55, 57 and 59 but not 61, which gives step 4 and 87
// percent.
template <class Threshold> int Percent(int level, Threshold threshold) {
    int p = 0;
    for (int i = 0; i < 32; ++i)
        if (level >= threshold(i)) p = kPercent[i];
    return p;
}

} // namespace

// The first module with a listed pair of type and variant decides, even when its answer is 0; a
// variant not listed for its type lets the search go on to the next module.
int Global_Fkt::GetPortAuswahlCount() const {
    for (const TCfgModul& m : Doc.CfgData.Modul) {
        const std::uint32_t v = m.Variante;
        switch (m.Typ) {
        case 7:
            if (v == 11 || v == 12 || v == 13) return 0;
            break;
        case 9:
            if (v == 41 || v == 42) return 4;
            break;
        case 10:
            if (v == 21 || v == 22 || v == 23) return 8;
            if (v == 26) return 0;
            break;
        default:
            break;
        }
    }
    return 0;
}

int Global_Fkt::GetFirstModulVariant() const {
    for (const TCfgModul& m : Doc.CfgData.Modul)
        if (m.Variante != 0) return static_cast<int>(m.Variante);
    return 0;
}

bool Global_Fkt::HasModulVariant(int variant) const {
    for (const TCfgModul& m : Doc.CfgData.Modul)
        if (static_cast<int>(m.Variante) == variant) return true;
    return false;
}

// The code is unique only within a module type: variants 12, 21 and 42 all give 2. Reading it back
// therefore needs the type as well, see FileCodeToModulVariant.
int Global_Fkt::ModulVariantToFileCode(int variant) {
    switch (variant) {
    case 11:
    case 41:
        return 1;
    case 12:
    case 21:
    case 42:
        return 2;
    case 13:
    case 22:
        return 3;
    case 24:
        return 4;
    case 23:
        return 5;
    case 26:
        return 6;
    case 27:
        return 7;
    default:
        return 0;
    }
}

int Global_Fkt::FileCodeToModulVariant(int type, int code) {
    if (type == 7 && code >= 1 && code <= 3) return 10 + code;
    if (type == 9 && code >= 1 && code <= 2) return 40 + code;
    if (type == 10) {
        // Codes 4 and 5 stand for variants 24 and 23, in that order, to match
        // ModulVariantToFileCode; 0 and 1 have no variant for this type.
        constexpr int kType10[8] = {0, 0, 21, 22, 24, 23, 26, 27};
        if (code >= 0 && code <= 7) return kType10[code];
    }
    return 0;
}

int Global_Fkt::ModulVariantToLegacyType(int type, int code) {
    if (type == 7 && code >= 1 && code <= 3) return 8;
    if (type == 9) return code == 1 ? 4 : code == 2 ? 3 : 0;
    if (type == 10) {
        constexpr int kType10[8] = {0, 0, 5, 5, 12, 6, 13, 0};
        if (code >= 0 && code <= 7) return kType10[code];
    }
    return 0;
}

// A non-empty key wins over the index. The fallback covers a missing settings file name and a
// missing or empty value, but not a value too short for the wanted part.
std::string Global_Fkt::ReadSiaCode(const std::string& key, int index, int part,
                                    const std::string& fallback) const {
    std::string name = key;
    if (name.empty()) {
        // Callers pass 0..9; another index names no key and reads as missing.
        if (index < 0 || index > 9) return fallback;
        name = kSiaKeys[index];
    }
    const std::string file = SettingsFileName();
    const std::string v =
        file.empty() ? std::string() : rtl::TIniFile(file).ReadString("SIA Meldungsarten", name, "");
    if (v.empty()) return fallback;
    // The value holds two codes of two characters with one separator between them: "AB/CD" gives
    // "AB" for part 0 and "CD" for another part. With "AB" alone the second part is an empty
    // string.
    const std::size_t from = part == 0 ? 0 : 3;
    return from < v.size() ? v.substr(from, 2) : std::string();
}

// The shift grows by one at 16 and at 22, so neighbours merge there: 15 and 16 both give 14, 21
// and 22 both give 19. Levels outside the listed ranges pass unchanged.
int Global_Fkt::MessungValueToDisplay(int level, int klasse, std::uint32_t flags) {
    int r = level;
    if (level == 1 && klasse <= 5)
        r = 0;
    else if (level >= 2 && level <= 15)
        r = level - 1;
    else if (level >= 16 && level <= 21)
        r = level - 2;
    else if (level >= 22 && level <= 30)
        r = level - 3;
    // 255 also has bit 2 set, so it must be excluded by name; otherwise it would force the result
    // to 1.
    if (flags != 255 && (flags & 2) != 0) r = 1;
    return r;
}

// Mode 1 forces the 2G scale and mode 2 the 3G scale. Mode 0 takes the first value that is not
// zero, 2G before 3G, and gives 0 if both are zero.
int Global_Fkt::SignalLevelToPercent(int rssi2G, int rscp3G, int mode) {
    if (mode == 1 || (mode == 0 && rssi2G != 0)) return Percent(rssi2G, Threshold2G);
    if (mode == 2 || (mode == 0 && rscp3G != 0)) return Percent(rscp3G, Threshold3G);
    return 0;
}
