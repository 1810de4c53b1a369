// Interface-record queries and the routing queries of lines and receiving centres.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

namespace {

// The interface records asked, in this order; the last one counts without its in-use byte.
constexpr int kAskedRecords[5] = {0, 3, 4, 5, 6};

// The first hit in the asking order is returned, so a function held by records 3 and 5 answers 3.
// Records 1 and 2 are not asked.
int FindSchnittst(const Global_Fkt& g, int function) {
    for (int idx : kAskedRecords) {
        const TCfgSchnittstPort& r = g.Doc.CfgData.SchnittstPort[idx];
        if ((idx == 6 || r.Aktiv != 0) && static_cast<int>(r.Funktion) == function) return idx;
    }
    return -1;
}

// Language keys of the extension-module types, by type code.
constexpr const char* kZusatzBgKeys[19] = {
    "TYP_NONE", "TYP_JYV",    "TYP_JIV",     "TYP_JUV",     "TYP_JIQ3", "TYP_JEZ",  "TYP_JAV",
    "TYP_ABI",  "TYP_JIQ3EM", "TYP_GMA3216", "TYP_GMA2465", "TYP_JOQ1", "TYP_JOQ3", "TYP_JUQ",
    "TYP_JIZ",  "TYP_JEQ",    "TYP_JEQEM",   "TYP_ESPA",    "TYP_JULK5"};

// Tests the first byte only, so a text of blanks counts as filled.
bool Filled(const char* text) {
    return text[0] != '\0';
}

// The line numbers a protocol-1 receiving centre can report, one flag per number 1..32.
void AllowedNumbers(const TCfgZielNsl& z, bool (&allowed)[33]) {
    // Both bounds are included. Flags are only ever set, so the caller has to pass the array
    // cleared.
    auto add = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            allowed[n] = true;
    };
    // With the wide setting the first two IDs cover 16 numbers each instead of 8. Without it, IDs
    // 0 and 2 filled allow 1 to 8 and 17 to 24.
    const bool wide = z.Telim16 != 0;
    if (Filled(z.ID[0])) wide ? add(1, 16) : add(1, 8);
    if (Filled(z.ID[1])) wide ? add(17, 32) : add(9, 16);
    if (Filled(z.ID[2])) add(17, 24);
    if (Filled(z.ID[3])) add(25, 32);
}

} // namespace

bool Global_Fkt::HasSchnittstFunction(int function) const {
    return FindSchnittst(*this, function) >= 0;
}

// Returns 0 both for record 0 and for a function that was not found; ask HasSchnittstFunction
// first where the difference matters.
int Global_Fkt::GetSchnittstIndex(int function) const {
    const int idx = FindSchnittst(*this, function);
    return idx < 0 ? 0 : idx;
}

// A line counts as empty only if all four codes hold their unset value, 255 for the two plain
// codes and 0 for the two SIA codes. An index outside the table also reads as empty.
bool Global_Fkt::IsLinieNslEmpty(int line) const {
    if (line < 0 || line >= 256) return true;
    const TCfgLinieNsl& n = Doc.CfgData.LinieNsl[line];
    return n.Code == 255 && n.CodeRuhe == 255 && n.SiaCode == 0 && n.SiaCodeRuhe == 0;
}

// True as soon as one line in use is routed to this centre with a number its IDs do not cover.
// Centres of another type than 1 have no such limit here and answer false.
bool Global_Fkt::HasLinieOutsideZielRange(int nsl) const {
    if (nsl < 0 || nsl >= 8) return false;
    const TCfgData& d = Doc.CfgData;
    const TCfgZielNsl& z = d.ZielNsl[nsl];
    if (z.Typ != 1) return false;
    bool allowed[33] = {};
    AllowedNumbers(z, allowed);
    const bool byNr = Doc.CfgKunde.OptLiNr != 0;
    // Targets are stored counting from 1, while nsl counts from 0.
    const auto target = static_cast<std::uint32_t>(nsl + 1);
    for (int i = 0; i < 256; ++i) {
        if (IsLinieNslEmpty(i)) continue;
        for (int s = 0; s < 8; ++s) {
            if (d.LinieNsl[i].Ziel[s] != target) continue;
            const std::uint32_t number = byNr ? d.Linie[i].LiNr + 1 : static_cast<std::uint32_t>(i + 1);
            // The test against 32 must come first, as it keeps the index inside the array. By
            // position, line index 40 has number 41 and is always outside.
            if (number > 32 || !allowed[number]) return true;
        }
    }
    return false;
}

// The marks are per area, not per line, and existing marks stay, so the caller clears the array
// beforehand.
void Global_Fkt::MarkLinieNumbersUsed(std::uint32_t flags[16]) const {
    for (const TCfgLinie& l : Doc.CfgData.Linie) {
        // An area outside 0..15 has no entry in the caller's array.
        if ((l.LiFkt == 2 || l.LiFkt == 4) && l.Bereich < 16) flags[l.Bereich] = 1;
    }
}

// What is tested is the Schluessel texts of the receiving centres; one filled entry in any of them
// is enough.
bool Global_Fkt::HasZielIpAddress() const {
    for (const TCfgZielNsl& z : Doc.CfgData.ZielNsl)
        for (const auto& key : z.Schluessel)
            if (Filled(key)) return true;
    return false;
}

std::string Global_Fkt::GetZusatzBgName(int type) const {
    if (type < 0 || type > 18) return "**";
    std::string key = kZusatzBgKeys[type];
    const std::uint32_t kind = Doc.CfgKunde.DevKind;
    // The same device kinds, 2 and 7, switch the input-module nodes in ComposePageTree, so keep
    // both tests alike.
    const bool q4 = kind == 2 || kind == 7;
    if (type == 4 && q4) key = "TYP_JIQ4";
    if (type == 8 && q4) key = "TYP_JIQ4EM";
    if (type == 18 && Doc.CfgData.Geraet.GrpTyp == 3) key = "TYP_SECURIFIRE";
    return ReadLangText("ZusatzBg", key);
}
