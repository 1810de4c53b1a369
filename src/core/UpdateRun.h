#pragma once
// One application of an update file to a record: the value kinds of the file's keys and how a
// key reaches its catalogue field. Private to the update files (core/UpdateFile.cpp and
// core/UpdateSections.cpp).
#include "core/FieldId.h"
#include "core/UpdateFile.h"
#include "core/UpdateIni.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TCfgData;
struct TCfgKunde;

namespace fields {
class TPlace;
}

namespace update {

/// The marker that leaves a field explicitly unchanged, and every key's default.
inline constexpr std::string_view kMarker = "**";

/// A value that names a change: neither empty nor the marker.
inline bool Given(std::string_view value) {
    return !value.empty() && value != kMarker;
}

/// A number as the update files write one: blanks before it, a sign, and after "$", "x" or
/// "0x" hexadecimal digits; a signed 32-bit value. False for anything else.
bool ParseFileNumber(std::string_view text, long long& value);

class TUpdateRun {
public:
    TUpdateRun(TCfgData& data, TCfgKunde& kunde, const TUpdateIni& ini, TUpdateResult& result);

    /// The section whose keys follow.
    void Section(const char* name);
    /// The key's value, the marker when the file does not hold it; valid while the file is.
    std::string_view Value(std::string_view key) const;
    /// A key the section knows but does not read here (a path the device type lacks).
    void Pass(std::string_view key, const char* why) const;

    std::uint32_t DevTyp() const;
    TCfgData& Data() const { return data_; }
    TCfgKunde& Kunde() const { return kunde_; }

    // ---- The kinds; each reads its key and, when the value is given, stores it. True when the
    // field took the value. ----
    /// A number; `fallback` is stored when the text is no number. The field's scale applies
    /// (minutes stored as seconds).
    bool Number(std::string_view key, fields::TFieldId id, int record, int element, long long fallback);
    /// Zero-terminated text, cut to what the field takes.
    bool Text(std::string_view key, fields::TFieldId id, int record = 0, int element = 0);
    /// Dotted octets; a missing part is 0.
    bool Ipv4(std::string_view key, fields::TFieldId id, int record = 0);
    /// At most the first two characters as a hexadecimal number.
    bool HexPair(std::string_view key, fields::TFieldId id, int record, int element = 0);
    /// Each character a digit of its own, into consecutive elements from `first`.
    bool Digits(std::string_view key, fields::TFieldId id, int record, int first, int last);

    /// Stores a value worked out from the key's text, when the field takes it.
    bool Store(std::string_view key, fields::TFieldId id, int record, int element, long long value) const;
    bool StoreText(std::string_view key, fields::TFieldId id, int record, int element,
                   std::string_view utf8) const;
    /// The number of a given text, or the fallback with a note.
    long long NumberOf(std::string_view key, std::string_view text, long long fallback) const;

    void Note(std::string_view key, std::string text) const;
    void Refuse(std::string_view key, std::string text) const;

private:
    fields::TPlace Place(fields::TFieldId id, int record, int element) const;
    void Changed(std::string_view key, std::string before, std::string after) const;

    TCfgData& data_;
    TCfgKunde& kunde_;
    const TUpdateIni& ini_;
    TUpdateResult& result_;
    std::string section_;
    /// The section's keys in the file; null when it holds none, so that all read as markers.
    const TUpdateIni::TKeys* keys_ = nullptr;
};

/// The sections in their fixed order.
void ApplySections(TUpdateRun& run);
/// Whether an update file has a section of this name (letter case aside).
bool KnowsSection(std::string_view name);

} // namespace update
