/*
 * Applies the text of an update file to the configuration records and reports what came of it.
 * ApplyUpdateText parses the bytes and lets a TUpdateRun work through the sections; its methods
 * fetch a key's text, convert it, store it in a field and log a change, a note or a refusal in the
 * shared result. Fetching a key marks its entry as used, and the entries left unmarked at the end
 * are reported as not read. A refused value leaves its field as it was and does not stop the run.
 */
#include "core/UpdateFile.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/UpdateIni.h"
#include "core/UpdateRun.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Files.h"
#include "rtl/Utf8.h"

#include <array>
#include <cstdint>
#include <utility>

namespace update {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each text completes a sentence that begins with the value, as in "300 lies outside the field's
// range", so it has to start with a verb.
const char* Reason(fields::TSetResult r) {
    switch (r) {
    case fields::TSetResult::NotANumber:
        return "is no value of this field";
    case fields::TSetResult::OutOfRange:
        return "lies outside the field's range";
    case fields::TSetResult::TooLong:
        return "is longer than the field";
    case fields::TSetResult::BadCharacter:
        return "holds a character the field does not take";
    case fields::TSetResult::NoSuchItem:
        return "is no entry of the field's list";
    case fields::TSetResult::Secret:
        return "names a field the update files cannot write";
    case fields::TSetResult::Ok:
        break;
    }
    return "";
}

} // namespace

// Takes leading blanks, a sign, and decimal digits or hexadecimal ones after "$", "x" or "0x".
// Anything behind the digits, even a blank, makes it fail, and `value` is then left untouched.
bool ParseFileNumber(std::string_view text, long long& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches an empty text as well as a sign or a prefix with no digit behind it.
    if (i == text.size()) return false;
    unsigned long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = HexDigit(text[i]);
        // HexDigit also accepts letters, so the base has to rule them out for decimal numbers.
        if (d < 0 || d >= base) return false;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Checked after each digit, which keeps the next multiplication far from the 64-bit limit
        // however long the text is.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    if (base == 16) {
        // Hexadecimal digits give the 32 bits of the word; the sign applies to that.
        const auto word = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1. The word is widened before it is negated,
        // because -2147483648 has no positive counterpart in 32 bits.
        value = negative ? -static_cast<long long>(word) : word;
        return true;
    }
    // Decimal text must fit a signed 32-bit number: "4294967295" passes the check on the digits
    // but fails here, while "$FFFFFFFF" is taken.
    const long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = v;
    return true;
}

TUpdateRun::TUpdateRun(TCfgData& data, TCfgKunde& kunde, const TUpdateIni& ini, TUpdateResult& result)
    : data_(data), kunde_(kunde), ini_(ini), result_(result) {}

// Has to run before the keys of a section are fetched: Value and Pass search `keys_`, and messages
// and changes carry `section_`.
void TUpdateRun::Section(const char* name) {
    section_ = name;
    keys_ = ini_.Keys(name);
}

// A missing key reads as the marker, so callers need only the one test with Given for absent and
// unset values. The entry is marked as used even if its value is refused later, so it is not
// reported as unread as well.
std::string_view TUpdateRun::Value(std::string_view key) const {
    const TUpdateIni::TEntry* e = ini_.Find(keys_, key);
    if (e == nullptr) return kMarker;
    e->Used = true;
    return e->Value;
}

// For a key that is known but not applied: it counts as read, and a note gives the reason only if
// the file really sets a value.
void TUpdateRun::Pass(std::string_view key, const char* why) const {
    const TUpdateIni::TEntry* e = ini_.Find(keys_, key);
    if (e == nullptr) return;
    e->Used = true;
    if (Given(e->Value)) Note(key, why);
}

std::uint32_t TUpdateRun::DevTyp() const {
    return data_.Geraet.DevTyp;
}

fields::TPlace TUpdateRun::Place(fields::TFieldId id, int record, int element) const {
    return fields::TPlace(data_, kunde_, id, record, element);
}

// The last member tells the two kinds of message apart: false for a note, true in Refuse, where
// the value was not stored.
void TUpdateRun::Note(std::string_view key, std::string text) const {
    result_.Messages.push_back({section_, std::string(key), std::move(text), false});
}

void TUpdateRun::Refuse(std::string_view key, std::string text) const {
    result_.Messages.push_back({section_, std::string(key), std::move(text), true});
}

// Compares the texts of the field before and after, so storing the value a field already has is
// not listed as a change.
void TUpdateRun::Changed(std::string_view key, std::string before, std::string after) const {
    if (before == after) return;
    // Made in its place: a change is four strings, and a full file makes thousands.
    TUpdateChange& c = result_.Changes.emplace_back();
    c.Section = section_;
    c.Key = key;
    c.Old = std::move(before);
    c.New = std::move(after);
}

// Unreadable text is no refusal: the fallback takes its place, and the note names both.
long long TUpdateRun::NumberOf(std::string_view key, std::string_view text, long long fallback) const {
    long long v = 0;
    if (ParseFileNumber(text, v)) return v;
    Note(key, "\"" + std::string(text) + "\" is no number: " + std::to_string(fallback) + " is stored");
    return fallback;
}

bool TUpdateRun::Store(std::string_view key, fields::TFieldId id, int record, int element,
                       long long value) const {
    const fields::TPlace place = Place(id, record, element);
    // The old text must be taken before SetValue overwrites the field; both the refusal and the
    // change need it. The new text is read back from the field, so the log shows what was really
    // stored.
    std::string before = fields::ValueText(place);
    const fields::TSetResult r = fields::SetValue(place, value);
    if (r != fields::TSetResult::Ok) {
        Refuse(key, std::to_string(value) + " " + Reason(r) + ": the field keeps " + before);
        return false;
    }
    Changed(key, std::move(before), fields::ValueText(place));
    // True means the value was accepted, not that the field differs from before.
    return true;
}

bool TUpdateRun::StoreText(std::string_view key, fields::TFieldId id, int record, int element,
                           std::string_view utf8) const {
    const fields::TPlace place = Place(id, record, element);
    std::string value(utf8);
    const std::size_t capacity = place.Field().Type.Length;
    // Length is counted in characters, not bytes, so an umlaut of two bytes takes one place and
    // the cut never splits it. Text that is too long is shortened with a note instead of being
    // refused.
    if (rtl::Utf8Length(value) > capacity) {
        value = rtl::Utf8Mid(value, 0, capacity);
        Note(key, "cut to the field's " + std::to_string(capacity) + " characters");
    }
    std::string before = fields::ValueText(place);
    const fields::TSetResult r = fields::SetValueText(place, value);
    if (r != fields::TSetResult::Ok) {
        Refuse(key, "\"" + value + "\" " + Reason(r) + ": the field keeps \"" + before + "\"");
        return false;
    }
    Changed(key, std::move(before), fields::ValueText(place));
    return true;
}

// Returns false for a key that is not given as well as for a refused value; only the refusal
// leaves a message.
bool TUpdateRun::Number(std::string_view key, fields::TFieldId id, int record, int element,
                        long long fallback) {
    const std::string_view v = Value(key);
    if (!Given(v)) return false;
    const long long n = NumberOf(key, v, fallback);
    // File values are in the field's display unit, and so is the fallback, which is scaled too.
    // With a Scale of 60, "5" is stored as 300.
    return Store(key, id, record, element, n * fields::Field(id).Type.Scale);
}

bool TUpdateRun::Text(std::string_view key, fields::TFieldId id, int record, int element) {
    const std::string_view v = Value(key);
    if (!Given(v)) return false;
    return StoreText(key, id, record, element, v);
}

// Does not go through NumberOf, so there is neither a fallback nor a note about text that is no
// number. Store still refuses a value outside the field's range.
bool TUpdateRun::HexPair(std::string_view key, fields::TFieldId id, int record, int element) {
    const std::string_view v = Value(key);
    if (!Given(v)) return false;
    return Store(key, id, record, element, fields::LeadingHex(v, 2));
}

// Spreads one text over the elements `first` to `last`, one character each: "101" with `first` 4
// sets elements 4, 5 and 6 to 1, 0 and 1. A shorter text leaves the remaining elements as they
// are.
bool TUpdateRun::Digits(std::string_view key, fields::TFieldId id, int record, int first, int last) {
    std::string v(Value(key));
    if (!Given(v)) return false;
    const std::size_t room = static_cast<std::size_t>(last - first + 1);
    if (v.size() > room) {
        v.resize(room);
        Note(key, "only the first " + std::to_string(room) + " characters count");
    }
    // Every flag must take its digit before any is written.
    const fields::TField& f = fields::Field(id);
    for (char c : v) {
        // A character that is no digit counts as 0 here and in the loop that stores, so both
        // passes judge the same value.
        const long long d = c >= '0' && c <= '9' ? c - '0' : 0;
        if (d < f.Type.Min || d > f.Type.Max) {
            Refuse(key, "\"" + v + "\" holds a digit its flags do not take");
            return false;
        }
    }
    for (std::size_t k = 0; k < v.size(); ++k)
        Store(key, id, record, first + static_cast<int>(k), v[k] >= '0' && v[k] <= '9' ? v[k] - '0' : 0);
    return true;
}

// Collects all four octets before the field is touched, so a refused address never leaves a mix of
// old and new parts.
bool TUpdateRun::Ipv4(std::string_view key, fields::TFieldId id, int record) {
    std::string text(Value(key));
    if (!Given(text)) return false;
    std::array<std::uint8_t, 4> octets{};
    bool notANumber = false;
    // Returns false only for a number outside 0 to 255, which refuses the address. A part that is
    // no number becomes 0 and is only remembered for the note. As ParseFileNumber reads it, an
    // octet may also be written in hexadecimal.
    const auto part = [&](const std::string& s, std::uint8_t& octet) {
        long long n = 0;
        if (!ParseFileNumber(s, n)) {
            notANumber = true;
            n = 0;
        }
        if (n < 0 || n > 255) return false;
        octet = static_cast<std::uint8_t>(n);
        return true;
    };
    // The loop cuts the parts off `text`, so the messages need this copy.
    const std::string whole = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = text.find('.');
        const std::string head = dot == std::string::npos ? std::string() : text.substr(0, dot);
        if (!part(head, octets[static_cast<std::size_t>(i)])) {
            Refuse(key, "\"" + whole + "\" has an octet outside 0 to 255: the address is kept");
            return false;
        }
        if (dot != std::string::npos) text.erase(0, dot + 1);
    }
    // Takes all that is left, further dots included: of "1.2.3.4.5" it gets "4.5", which is no
    // number, so the address becomes 1.2.3.0.
    if (!part(text, octets[3])) {
        Refuse(key, "\"" + whole + "\" has an octet outside 0 to 255: the address is kept");
        return false;
    }
    if (notANumber) Note(key, "\"" + whole + "\" has parts that are no number: they are stored as 0");
    const fields::TPlace place = Place(id, record, 0);
    std::string before = fields::ValueText(place);
    place.SetOctets(octets);
    Changed(key, std::move(before), fields::ValueText(place));
    return true;
}

TUpdateResult ApplyUpdateText(TCfgData& data, TCfgKunde& kunde, std::string_view bytes) {
    TUpdateResult result;
    TUpdateIni ini;
    std::string error;
    // Parsing ends before any field is written, so a damaged file changes nothing. `Read` is not
    // set on this path, which is how ApplyUpdateFile knows.
    if (!ini.Parse(bytes, error)) {
        result.Messages.push_back(
            {"", "", "The update file is damaged (" + error + "): nothing was changed", true});
        return result;
    }
    result.Read = true;
    // Each key changes one field at most, but for the few that store more (a port's position,
    // a line's device address, a digit mask): room for all without moving them.
    result.Changes.reserve(ini.Entries().size() + 512);
    TUpdateRun run(data, kunde, ini, result);
    ApplySections(run);
    // What no section read: unknown names, keys hidden by an earlier copy, lines without '='.
    std::string_view lastUnknownSection;
    for (const TUpdateIni::TEntry& e : ini.Entries()) {
        if (e.Used) continue;
        const std::string section(e.Section), key(e.Key);
        // The order of the tests decides the message: a second copy of a key is reported as such
        // even in an unknown section.
        if (e.Section.empty()) {
            result.Messages.push_back({"", key, "stands before the first section and is not read", false});
        } else if (e.Shadowed) {
            result.Messages.push_back({section, key, "is written a second time and is not read", false});
        } else if (!KnowsSection(e.Section)) {
            // Entries of an unknown section that follow one another share one message, so ten keys
            // under a misspelt header do not give ten lines.
            if (lastUnknownSection != e.Section)
                result.Messages.push_back(
                    {section, "", "is no section of an update file and is not read", false});
            lastUnknownSection = e.Section;
        } else {
            result.Messages.push_back({section, key, "is no key of this section and is not read", false});
        }
    }
    return result;
}

TUpdateResult ApplyUpdateFile(TCfgDocument& doc, const std::string& path) {
    std::string bytes;
    if (!rtl::FileExists(path) || !rtl::ReadFileBytes(path, bytes)) {
        TUpdateResult result;
        result.Messages.push_back(
            {"", "", "The update file " + rtl::ExtractFileName(path) + " cannot be read: nothing was changed",
             true});
        return result;
    }
    TUpdateResult result = ApplyUpdateText(doc.CfgData, doc.CfgKunde, bytes);
    // Depends on the file having been parsed, not on the number of changes: a readable file whose
    // values were all refused marks the document as modified too.
    if (result.Read) doc.SetCfgModified();
    return result;
}

// Only a plain file name is accepted; one with a slash, backslash or colon, or one that is empty,
// "." or "..", gives an empty path, which the caller must test for. Spaces around the name are
// dropped, those inside it stay.
std::string UpdateFilePath(const std::string& basePath, std::string_view name) {
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    if (name.empty() || name == "." || name == "..") return {};
    if (name.find_first_of("/\\:") != std::string_view::npos) return {};
    // `basePath` must end with its separator, as none is added: "C:/App/" and " neu.ini " give
    // "C:/App/Update/neu.ini".
    return basePath + "Update/" + std::string(name);
}

} // namespace update
