/*
 * Gives the block writers what they share while a report is built: the bound records, the texts in
 * code page 1252, and answers about device type, interfaces and line numbers. The constructor
 * binds the records and stores the path names and yes/no texts in Out; after that the queries only
 * read, and here BlockEnd alone appends lines. Language texts pass through Text, which converts
 * them from UTF-8, so that one byte is one column in the fixed-pitch output.
 */
#include "report/Report.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/TextService.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>

namespace report {

namespace {

/// The keys of the device type's first and second path in section "MainForm"; types 0, 6, 8
/// and any other value name none.
struct TWegKeys {
    const char* First;
    const char* Second;
};
constexpr TWegKeys kWegKeys[13] = {
    {nullptr, nullptr},           {"JQTYP_ISDN", "JQTYP_GSM"}, {"JQTYP_ISDN", "JQTYP_IP"},
    {"JQTYP_IP", "JQTYP_GSM"},    {"JQTYP_PSTN", "JQTYP_GSM"}, {"JQTYP_PSTN", "JQTYP_IP"},
    {nullptr, nullptr},           {"JQTYP_IP", "JQTYP_GPRS"},  {nullptr, nullptr},
    {"JQTYP_IP", nullptr},        {"JQTYP_GSM", nullptr},      {"JQTYP_UMTS", "JQTYP_GSM"},
    {"JQTYP_UMTS", "JQTYP_GPRS"},
};

std::string TwoDigits(long long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

// Source is a copy, but its Doc, Texts and Gf stay references and Data and Kunde refer into Doc,
// so those objects must outlive the report. The body may call Text because Source is already set.
TReport::TReport(const TReportSource& source)
    : Source(source), Data(source.Doc.CfgData), Kunde(source.Doc.CfgKunde) {
    const std::uint32_t dev = Data.Geraet.DevTyp;
    if (dev < 13) {
        if (kWegKeys[dev].First != nullptr) Out.WegTypName[0] = Text("MainForm", kWegKeys[dev].First);
        if (kWegKeys[dev].Second != nullptr) Out.WegTypName[1] = Text("MainForm", kWegKeys[dev].Second);
    }
    Out.JaText = Text("Report", "StrJa");
    Out.NeinText = Text("Report", "StrNein");
}

std::string TReport::Text(std::string_view section, std::string_view key) const {
    return rtl::Utf8ToCp1252(Source.Texts.Text(section, key));
}

std::string TReport::Text(std::string_view section, std::string_view key, std::string_view fallback) const {
    return rtl::Utf8ToCp1252(Source.Texts.Text(section, key, fallback));
}

void TReport::BlockEnd() {
    Out.AddLine(Text("Report", "TxtBlockEnde"), "", 0);
    Out.AddEmptyLines(1);
}

std::string TReport::LineNumberText(int n, int kind) const {
    if (Data.SchnittstAllg.Uebertragung != 0) return (n < 9 ? "00-0" : "00-") + std::to_string(n + 1);
    if (kind != 0 && kind != 1) return "-";
    bool iface = false;
    for (int function : {3, 4, 8, 6, 5, 13})
        if (Source.Gf.HasSchnittstFunction(function)) {
            iface = true;
            break;
        }
    const TModulRange* ranges = Source.Doc.ModulRange;
    // The slot's end and first line (or port), compared as signed numbers.
    auto end = [&](int s) {
        return static_cast<long long>(
            static_cast<std::int32_t>(kind == 0 ? ranges[s].LastLine : ranges[s].LastPort));
    };
    auto first = [&](int s) {
        return static_cast<long long>(
            static_cast<std::int32_t>(kind == 0 ? ranges[s].FirstLine : ranges[s].FirstPort));
    };
    // With one of the interface functions present, a number below the ends of both slot 0 and slot
    // 1 is looked up from slot 1 on, so that slot 0 does not claim it.
    const int start = iface && n < end(0) && n < end(1) ? 1 : 0;
    for (int s = start; s < 16; ++s)
        if (n < end(s)) return TwoDigits(s) + "-" + TwoDigits(n - first(s) + 2);
    return "-";
}

bool TReport::HasSchnittstFunction(std::initializer_list<int> functions) const {
    for (const int f : functions)
        if (Source.Gf.HasSchnittstFunction(f)) return true;
    return false;
}

std::string TReport::InsertWegTypNames(const std::string& text) const {
    auto name = [&](int which) {
        const char* key = Global_Fkt::WegTypKey(Global_Fkt::WegTypNr(Data.Geraet.DevTyp, which));
        return key != nullptr ? Text("MainForm", key) : std::string(which == 0 ? "" : "----");
    };
    std::string out = text;
    if (out.find("%1") != std::string::npos) out = Global_Fkt::ReplacePlaceholder(out, "%1", name(0));
    if (out.find("%2") != std::string::npos) out = Global_Fkt::ReplacePlaceholder(out, "%2", name(1));
    return out;
}

std::string TReport::NumberIpWegName(const std::string& text, int n) const {
    const std::string ip = Text("MainForm", "JQTYP_IP");
    const std::size_t at = ip.empty() ? std::string::npos : text.find(ip);
    if (at == std::string::npos) return text;
    std::string out = text;
    // With a path name "IP" and n = 2, "IP WAN" becomes "IP2 WAN". The min keeps the position
    // inside a text that ends right after a one-letter name.
    out.insert(std::min(at + 2, out.size()), std::to_string(n));
    return out;
}

bool TReport::Sia() const {
    return (Kunde.OptFlags & kCfgOptSia) != 0;
}

bool TReport::HasIpWeg() const {
    const std::uint32_t dev = Data.Geraet.DevTyp;
    // Sub-type 5 rules out an IP path whatever the device type says.
    if (Data.Geraet.DevSubTyp == 5) return false;
    return dev != 0 && dev != 1 && dev != 4 && dev != 6 && dev != 10;
}

} // namespace report
