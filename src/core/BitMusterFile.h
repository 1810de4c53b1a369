#pragma once
// The bit-pattern file ("JAVBitm.ini" in the user folder): a whole set of patterns of one
// bit-pattern module with the names of its lines and ports, sections [Linie] (L1 to L16),
// [Port] (P1 to P8), [Setzart] (S1 to S4) and [Zustand] (Z1 to Z3). A line or port value is
// the pattern, optionally followed by ";" and the name.
#include <array>
#include <string>
#include <string_view>

struct TCfgData;
struct TModulRange;

namespace bitmuster {

inline constexpr const char* kFileName = "JAVBitm.ini";

/// A pattern of a line or port with the name that follows it, when the value has one.
struct TNamedPattern {
    std::string Pattern = "0000";
    bool HasName = false;
    std::string Name; ///< UTF-8
};

/// What a file holds; a key the file lacks reads "0000", a name it lacks leaves the record's.
struct TFile {
    std::array<TNamedPattern, 16> Linie;
    std::array<TNamedPattern, 8> Port;
    std::array<std::string, 4> Setzart{"0000", "0000", "0000", "0000"};
    std::array<std::string, 3> Zustand{"0000", "0000", "0000"};
};

/// Reads the file's bytes (code page 1252, or UTF-8 after a byte-order mark). False, with
/// `error` naming the place, for a file that is no pattern file or holds what the record
/// cannot take: no profile text, a section or key of another file, a pattern that is not up
/// to four hexadecimal digits, a name longer than its field or with a semicolon. An empty text
/// reads as a file without keys.
bool ParseFile(std::string_view bytes, TFile& file, std::string& error);

/// Writes the file's names and functions into the line and port records of slot `slot`:
/// only records inside the slot's own line and port ranges (`range`) and the areas.
void ApplyToRecords(TCfgData& d, const TModulRange& range, int slot, const TFile& file);

} // namespace bitmuster
