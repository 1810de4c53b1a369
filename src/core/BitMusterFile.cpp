/*
 * Reads the text of a bit-pattern file into a TFile and, in a separate step, writes that TFile
 * into the line and port records of one module slot. ParseFile goes entry by entry: it finds the
 * section, turns the key into a number, checks the pattern, splits off the name and stops at the
 * first entry it cannot accept. ApplyToRecords does not check the patterns again, so it relies on
 * a TFile that ParseFile accepted. It takes only lines and ports from it, not the Setzart and
 * Zustand patterns.
 */
#include "core/BitMusterFile.h"

#include "core/BitMusterRules.h"
#include "core/CfgDocument.h"
#include "core/UpdateIni.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace bitmuster {

namespace {

// A line name may fill Txt to its last byte without a terminating zero, while a port name leaves
// the last byte of Bez free for one.
constexpr std::size_t kLineName = sizeof(TCfgLinie::Txt);
constexpr std::size_t kPortName = sizeof(TCfgPort::Bez) - 1;

struct TSection {
    const char* Name;
    const char* Prefix;
    int Count;
};
constexpr TSection kSections[] = {
    {"Linie", "L", 16}, {"Port", "P", 8}, {"Setzart", "S", 4}, {"Zustand", "Z", 3}};

bool IsPattern(std::string_view p) {
    // An empty text passes too, so "L1=" is accepted and later counts as a pattern that says
    // nothing.
    if (p.size() > 4) return false;
    for (char c : p)
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

/// The key's number within its section, 0 when it is none of the section's keys.
int KeyNumber(const TSection& s, std::string_view key) {
    if (key.size() < 2 || std::toupper(static_cast<unsigned char>(key[0])) != s.Prefix[0]) return 0;
    int n = 0;
    for (char c : key.substr(1)) {
        // Testing n before the multiplication stops it at three digits, so a long run of digits
        // cannot overflow.
        if (c < '0' || c > '9' || n > 99) return 0;
        n = 10 * n + (c - '0');
    }
    // A leading zero is refused: "L16" gives 16, while "L016" and "L17" give 0.
    return n >= 1 && n <= s.Count && key[1] != '0' ? n : 0;
}

std::string Place(const TSection& s, int n) {
    return "[" + std::string(s.Name) + "] " + s.Prefix + std::to_string(n);
}

void PutText(char* field, std::size_t size, const std::string& utf8) {
    const std::string bytes = rtl::Utf8ToCp1252(utf8);
    // Zeroing the whole field first leaves nothing of a longer earlier text behind the new one.
    std::memset(field, 0, size);
    std::memcpy(field, bytes.data(), std::min(size, bytes.size()));
}

} // namespace

bool ParseFile(std::string_view bytes, TFile& file, std::string& error) {
    // After a failure the entries read before the bad one stay in `file`, so its content counts
    // only when the result is true.
    file = TFile{};
    update::TUpdateIni ini;
    if (!ini.Parse(bytes, error)) return false;
    for (const update::TUpdateIni::TEntry& e : ini.Entries()) {
        if (e.Section.empty()) {
            error = "\"" + std::string(e.Key) + "\" stands outside every section";
            return false;
        }
        const TSection* section = nullptr;
        for (const TSection& s : kSections)
            if (rtl::SameText(s.Name, e.Section)) section = &s;
        if (section == nullptr) {
            error = "[" + std::string(e.Section) + "] is no section of a bit-pattern file";
            return false;
        }
        // A shadowed entry is skipped before its key and value are checked, so a bad pattern there
        // does not refuse the file; a wrong section still does.
        if (e.Shadowed) continue;
        const int n = KeyNumber(*section, e.Key);
        if (n == 0) {
            error =
                "[" + std::string(e.Section) + "] " + std::string(e.Key) + " is no key of a bit-pattern file";
            return false;
        }
        const std::string v(e.Value);
        const bool named = section->Count >= 8; // lines and ports carry names
        const std::size_t semi = named ? v.find(';') : std::string::npos;
        const std::string pattern = v.substr(0, semi);
        if (!IsPattern(pattern)) {
            error =
                Place(*section, n) + ": \"" + pattern + "\" is no pattern of up to four hexadecimal digits";
            return false;
        }
        const auto i = static_cast<std::size_t>(n - 1);
        if (!named) {
            (section->Prefix[0] == 'S' ? file.Setzart[i] : file.Zustand[i]) = pattern;
            continue;
        }
        TNamedPattern& p = section->Prefix[0] == 'L' ? file.Linie[i] : file.Port[i];
        p.Pattern = pattern;
        // Without a semicolon the record keeps its name, whereas "12F0;" carries an empty name
        // that clears the field.
        if (semi == std::string::npos) continue;
        p.HasName = true;
        p.Name = v.substr(semi + 1);
        const std::size_t limit = section->Prefix[0] == 'L' ? kLineName : kPortName;
        // The length is counted in code page 1252 bytes, as the record stores them: an umlaut
        // takes two bytes in UTF-8 but one here.
        if (rtl::Utf8ToCp1252(p.Name).size() > limit) {
            error = Place(*section, n) + ": the name is longer than " + std::to_string(limit) + " characters";
            return false;
        }
        if (p.Name.find(';') != std::string::npos) {
            error = Place(*section, n) + ": the name holds a semicolon";
            return false;
        }
    }
    return true;
}

void ApplyToRecords(TCfgData& d, const TModulRange& range, int slot, const TFile& file) {
    for (int i = 0; i < 16; ++i) {
        int line = 0;
        if (!LineOfInput(range, i, line)) continue;
        const TNamedPattern& p = file.Linie[static_cast<std::size_t>(i)];
        TCfgLinie& l = d.Linie[line];
        if (!IsEmptyPattern(p.Pattern)) {
            if (p.Pattern.back() == '0') {
                l.LiFkt = 6;
                l.ModulIdx = static_cast<std::uint32_t>(slot);
                l.ModulArt = 6;
                l.ModulAdr = static_cast<std::uint32_t>(i);
            } else {
                l.LiFkt = i == 14 ? 2 : 0;
            }
        }
        if (p.HasName) PutText(l.Txt, sizeof l.Txt, p.Name);
    }
    if (range.FirstPort == 0) return;
    for (int i = 0; i < 8; ++i) {
        const TNamedPattern& p = file.Port[static_cast<std::size_t>(i)];
        const int port = static_cast<int>(range.FirstPort) - 1 + i;
        // `port` counts from 0 and LastPort from 1, so "port >= LastPort" is the first port past
        // the range: with ports 9 to 16, i = 7 gives 15 and is still written. The 152 keeps the
        // index inside the record's port area.
        if (!p.HasName || static_cast<std::uint32_t>(port) >= range.LastPort || port >= 152) continue;
        TCfgPort& r = d.Port[port];
        PutText(r.Bez, sizeof r.Bez - 1, p.Name);
        r.Bez[sizeof r.Bez - 1] = '\0';
        r.Modul = static_cast<std::uint32_t>(slot);
        r.ModulTyp = 6;
        r.ModulPos = static_cast<std::uint32_t>(i);
        r.Belegt = 0;
        r.PortNr = static_cast<std::uint32_t>(port);
    }
}

} // namespace bitmuster
