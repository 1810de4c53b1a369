// Path types of each device type and the texts that name them.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <algorithm>

namespace {

// Path type numbers of the first and second path, by device type 0 to 12.
constexpr int kWegNr[13][2] = {{1, 4}, {1, 2}, {1, 3},   {3, 2},   {5, 2}, {5, 3}, {5, 255},
                               {3, 6}, {1, 6}, {3, 255}, {2, 255}, {7, 2}, {7, 6}};

// Language keys of section "MainForm" by path type number 1 to 7.
constexpr const char* kWegKey[8] = {nullptr,     "JQTYP_ISDN", "JQTYP_GSM",  "JQTYP_IP",
                                    "JQTYP_X31", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};

} // namespace

int Global_Fkt::WegTypNr(std::uint32_t devTyp, int which) {
    if (devTyp > 12 || which < 0 || which > 1) return WegNrNone;
    return kWegNr[devTyp][which];
}

const char* Global_Fkt::WegTypKey(int nr) {
    return nr >= 1 && nr <= 7 ? kWegKey[nr] : nullptr;
}

bool Global_Fkt::IsWegTyp(int wegTyp, int which) const {
    // Unknown device types and paths answer as "no path", so only 255 matches them.
    return WegTypNr(Doc.CfgData.Geraet.DevTyp, which) == wegTyp;
}

std::string Global_Fkt::InsertWegTypNames(const std::string& text) const {
    const std::uint32_t dev = Doc.CfgData.Geraet.DevTyp;
    std::string first, second;
    if (dev <= 12) {
        first = WegTypName[kWegNr[dev][0] - 1];
        const int nr2 = kWegNr[dev][1];
        second = nr2 == WegNrNone ? "----" : WegTypName[nr2 - 1];
    }
    std::string out = text;
    if (out.find("%1") != std::string::npos) out = ReplacePlaceholder(out, "%1", first);
    if (out.find("%2") != std::string::npos) out = ReplacePlaceholder(out, "%2", second);
    return out;
}

std::string Global_Fkt::NumberIpWegName(const std::string& text, int n) const {
    const std::string& ip = WegTypName[WegTypIP];
    const std::size_t p = ip.empty() ? std::string::npos : text.find(ip);
    if (p == std::string::npos) return text;
    std::string out = text;
    out.insert(std::min(p + 2, out.size()), std::to_string(n));
    return out;
}

void Global_Fkt::GetWegTypNames(std::string* first, std::string* second) const {
    const std::uint32_t dev = Doc.CfgData.Geraet.DevTyp;
    if (dev > 12) return;
    auto read = [this](int nr) { return Ctx.Text("MainForm", kWegKey[nr]); };
    *first = read(kWegNr[dev][0]);
    const int nr2 = kWegNr[dev][1];
    *second = nr2 == WegNrNone ? std::string() : read(nr2);
}
