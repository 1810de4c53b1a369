#pragma once
// The values of the catalogue's fields in a pair of working blocks: read, written, checked and
// given as text, the same way for the pages, the report and the update files.
#include "core/FieldCatalogue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TTextService;
struct TCfgData;
struct TCfgKunde;

namespace fields {

/// One element of one field of one record in a pair of working blocks. The blocks are packed,
/// so the value is read and written by value.
class TPlace {
public:
    /// Throws std::out_of_range for a record or element the area or field does not have.
    TPlace(TCfgData& data, TCfgKunde& kunde, TFieldId id, int record = 0, int element = 0);

    TFieldId Id() const { return id_; }
    const TField& Field() const { return *field_; }
    int Record() const { return record_; }
    int Element() const { return element_; }
    void* Address() const { return at_; }
    /// The configuration has the SIA option: event code words are two letters.
    bool Sia() const { return sia_; }

    /// Whole-number kinds (everything but texts and addresses).
    long long Number() const;
    void SetNumber(long long value) const;
    /// Text kinds, UTF-8; a text is cut to what the member holds.
    std::string Text() const;
    void SetText(std::string_view utf8) const;
    /// Addresses.
    std::array<std::uint8_t, 4> Octets() const;
    void SetOctets(const std::array<std::uint8_t, 4>& octets) const;

private:
    TFieldId id_;
    const TField* field_;
    void* at_;
    int record_;
    int element_;
    bool sia_;
};

/// The address of a field's element in a pair of blocks, for code that keeps it (the page
/// kit's bindings); `Place` checks record and element the same way.
void* Locate(TCfgData& data, TCfgKunde& kunde, TFieldId id, int record, int element);

/// The value as the update files write it: a text as it is, numbers, flags, bits (0 or 1) and
/// choices in decimal, addresses dotted, times "HH:MM". A secret gives nothing.
std::string ValueText(const TPlace& place);

enum class TSetResult {
    Ok,
    /// The text is no number (or no address, no time).
    NotANumber,
    OutOfRange,
    TooLong,
    /// A character the field does not take.
    BadCharacter,
    /// A value of a choice that its list does not have.
    NoSuchItem,
    /// Secrets are not written from text.
    Secret,
};

/// Writes the value given as ValueText gives it, when the field takes it; otherwise leaves the
/// record as it is and says why.
TSetResult SetValueText(const TPlace& place, std::string_view text);
/// The same for a whole number of a kind that holds one (for the other kinds, its decimal
/// text).
TSetResult SetValue(const TPlace& place, long long value);

/// The value as the report shows it: a choice by its text ("unknown (n)" for a value its list
/// lacks), a number as the page shows it (scaled), a hexadecimal value in its digits, a secret
/// masked.
std::string ShownText(const TPlace& place, const TTextService& texts);

/// The text of a value-list entry.
std::string ItemText(const TValueList& list, const TValueItem& item, const TTextService& texts);

/// Whether a field means something in this configuration: its device types and its condition.
bool Applies(const TField& field, const TCfgData& data, const TCfgKunde& kunde);

/// The nine characters a file name cannot hold.
inline constexpr std::string_view kFileNameChars = "/:<>\\?|*\"";

/// Whether every character of a text is one the set takes; file names and free texts are
/// checked in their code page 1252 form.
bool TakesText(TChars chars, std::string_view utf8);

/// A decimal whole number with an optional sign, blanks around it allowed.
bool ParseInteger(std::string_view text, long long& value);

// ---- The text forms the kinds share with the pages ------------------------------------------
/// "HH:MM" (one hour digit allowed) as minutes after midnight; false for no time of day.
bool ParseTimeOfDay(std::string_view text, long long& minutes);
std::string TimeOfDayText(long long minutes);
/// A dotted IPv4 address of four octets 0 to 255; false for anything else.
bool ParseOctets(std::string_view text, std::array<std::uint8_t, 4>& octets);
std::string DottedText(const std::array<std::uint8_t, 4>& octets);
/// At least `digits` upper-case hexadecimal digits.
std::string HexText(long long value, int digits);
/// A two-letter SIA event code of a word: its high byte, then its low byte; "--" when the high
/// byte is 0.
std::string SiaCodeText(long long word);
/// "--" as 0, two letters (or hyphens) as (first << 8) + second; false for anything else.
bool ParseSiaCode(std::string_view text, long long& word);
/// The value of the leading hexadecimal digits of a text, at most `digits` of them, as an edit
/// of a code reads them; 0 when it begins with none.
long long LeadingHex(std::string_view text, int digits);

} // namespace fields
