// The index between destination record numbers and combo positions, and the names the
// destination combos list.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"

namespace {

// Where the list of record numbers and the map back to positions of each kind begin in
// Global_Fkt::ZielIndex: 9 + 9 words for NSL, 33 + 33 for each other kind.
constexpr int kNrBase[Global_Fkt::ZielKindCount] = {0, 18, 84, 150};
constexpr int kPosBase[Global_Fkt::ZielKindCount] = {9, 51, 117, 183};
static_assert(kPosBase[Global_Fkt::ZielKindEMail] + 33 == Global_Fkt::ZielIndexWords);

bool ValidKind(int kind) {
    return kind >= 0 && kind < Global_Fkt::ZielKindCount;
}

// The record's name when the destination is defined, else nullptr.
const char* DefinedName(const Global_Fkt& g, int kind, int n) {
    const TCfgData& d = g.Doc.CfgData;
    const char* name = nullptr;
    switch (kind) {
    case Global_Fkt::ZielKindNsl:
        // Device type 7 keeps substitute destinations out of every list.
        if (d.Geraet.DevTyp == 7 && d.ZielNsl[n].Ersatz != 0) return nullptr;
        name = d.ZielNsl[n].Name;
        break;
    case Global_Fkt::ZielKindSms:
        name = d.ZielSms[n].Name;
        break;
    case Global_Fkt::ZielKindVoice:
        name = d.ZielVoice[n].Name;
        break;
    case Global_Fkt::ZielKindEMail:
        name = d.ZielEMail[n].Name;
        break;
    default:
        return nullptr;
    }
    return name[0] != '\0' ? name : nullptr;
}

std::string NameText(const Global_Fkt& g, int kind, int n) {
    const TCfgData& d = g.Doc.CfgData;
    switch (kind) {
    case Global_Fkt::ZielKindNsl:
        return rtl::FromRecordText(d.ZielNsl[n].Name);
    case Global_Fkt::ZielKindSms:
        return rtl::FromRecordText(d.ZielSms[n].Name);
    case Global_Fkt::ZielKindVoice:
        return rtl::FromRecordText(d.ZielVoice[n].Name);
    default:
        return rtl::FromRecordText(d.ZielEMail[n].Name);
    }
}

bool IsTelim(const Global_Fkt& g, int n) {
    return g.Doc.CfgData.ZielNsl[n].Typ == 1;
}

} // namespace

int Global_Fkt::ZielCount(int kind) {
    if (!ValidKind(kind)) return 0;
    return kind == ZielKindNsl ? 8 : 32;
}

void Global_Fkt::BuildZielIndex() {
    for (std::uint32_t& w : ZielIndex)
        w = 0;
    for (int kind = 0; kind < ZielKindCount; ++kind) {
        std::uint32_t p = 1;
        for (int n = 1; n <= ZielCount(kind); ++n) {
            if (DefinedName(*this, kind, n - 1) == nullptr) continue;
            ZielIndex[kNrBase[kind] + static_cast<int>(p)] = static_cast<std::uint32_t>(n);
            ZielIndex[kPosBase[kind] + n] = p;
            ++p;
        }
    }
}

int Global_Fkt::ZielNr(int kind, int pos) const {
    if (pos < 1 || pos > ZielCount(kind)) return 0;
    return static_cast<int>(ZielIndex[kNrBase[kind] + pos]);
}

int Global_Fkt::ZielPos(int kind, int nr) const {
    if (nr < 1 || nr > ZielCount(kind)) return 0;
    return static_cast<int>(ZielIndex[kPosBase[kind] + nr]);
}

std::vector<std::string> Global_Fkt::ZielNames(int kind, int filter) const {
    std::vector<std::string> names;
    for (int n = 0; n < ZielCount(kind); ++n)
        if (DefinedName(*this, kind, n) != nullptr &&
            !(filter == 1 && kind == ZielKindNsl && IsTelim(*this, n)))
            names.push_back(NameText(*this, kind, n));
    return names;
}
