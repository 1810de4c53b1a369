/*
 * Reads, writes, checks and formats single catalogue fields directly in the bytes of the two
 * configuration blocks. A TPlace resolves a field id, record and element to an address through
 * Locate, and the text and set functions then branch on the field's kind and use its typed
 * accessors. The two setters hand over to each other: SetValueText parses plain numbers and passes
 * them to SetValue, which sends text-like kinds back as decimal text. The SIA option decides
 * whether event codes are letters or numbers; a TPlace reads it once when made, so a place made
 * before the option changes keeps the old reading.
 */
#include "core/FieldValues.h"

#include "core/TextService.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/ByteCursor.h"
#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace fields {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// An empty text passes. The parsers that need at least one character test for that themselves,
// while TakesText accepts an empty text for its digit and letter sets.
template <class Pred> bool All(std::string_view text, Pred pred) {
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}

bool IsCodeChar(char c) {
    return IsAsciiLetter(c) || c == '-';
}

/// A word that is a two-letter code as ParseSiaCode makes one ("--" only for 0): the update
/// files write it as its letters, any other word as its number, so that it reads back the same.
bool CleanCode(long long word) {
    // 0 counts as clean because "--" stands for it in both directions.
    if (word == 0) return true;
    if (word < 0 || word > 0xFFFF) return false;
    // 0x4241 is "BA" and clean. 0x2D2D would also come out as "--" and read back as 0, so it is
    // excluded here and written as 11565.
    return IsCodeChar(static_cast<char>(word >> 8)) && IsCodeChar(static_cast<char>(word & 0xFF)) &&
           word != ('-' << 8) + '-';
}

/// Letters, or the number of a word that holds no clean code.
std::string CodeValueText(long long word) {
    return CleanCode(word) ? SiaCodeText(word) : std::to_string(word);
}

bool IsText(TFieldKind kind) {
    return kind == TFieldKind::Text || kind == TFieldKind::Secret;
}

/// A choice's list entry of a value; null when the list lacks it.
const TValueItem* ItemOf(const TField& field, long long value) {
    for (const TValueItem& item : field.Items())
        if (item.Value == value) return &item;
    return nullptr;
}

// The width is a minimum, so larger values keep all their digits; the buffer holds the longest
// long long with its sign.
std::string TwoDigits(long long value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", value);
    return buf;
}

/// A range check that a number kind shares with the page kit's refusals.
bool InRange(const TField& f, long long value) {
    return value >= f.Type.Min && value <= f.Type.Max;
}

} // namespace

void* Locate(TCfgData& data, TCfgKunde& kunde, TFieldId id, int record, int element) {
    const TArea& area = Area(id.Area);
    const TField& field = fields::Field(id);
    // Both indexes are checked before the address is formed; a negative one would wrap to a huge
    // offset in the casts below.
    if (record < 0 || record >= area.Count) throw std::out_of_range("no such record of the area");
    if (element < 0 || element >= field.Count) throw std::out_of_range("no such element of the field");
    auto* block = area.Block == TBlock::Kunde ? reinterpret_cast<std::uint8_t*>(&kunde)
                                              : reinterpret_cast<std::uint8_t*>(&data);
    // With an area at 100, records of 32 bytes, a field at 4 and a stride of 2, record 2 and
    // element 1 give 100 + 64 + 4 + 2 = 170.
    return block + area.Offset + static_cast<std::size_t>(record) * area.Size + field.Offset +
           static_cast<std::size_t>(element) * field.Stride;
}

// The place keeps a bare pointer into one of the blocks, so both must outlive it. A bad index
// throws out of the constructor, and no place comes into being.
TPlace::TPlace(TCfgData& data, TCfgKunde& kunde, TFieldId id, int record, int element)
    : id_(id), field_(&fields::Field(id)), at_(Locate(data, kunde, id, record, element)), record_(record),
      element_(element), sia_((kunde.OptFlags & kCfgOptSia) != 0) {}

long long TPlace::Number() const {
    if (IsText(field_->Kind()) || field_->Kind() == TFieldKind::IpAddress)
        throw std::logic_error("a text or an address is no number");
    // Zeroed first, because a field narrower than eight bytes fills only the low ones; this relies
    // on a little-endian machine. The memcpy is needed as packed members may be unaligned.
    std::uint64_t bits = 0;
    std::memcpy(&bits, at_, field_->Size);
    if (!field_->Signed || field_->Size >= 8) return static_cast<long long>(bits);
    // Moves the field's sign bit to the top, and the arithmetic shift back then copies it down. A
    // one-byte 0xFE is shifted by 56 both ways and becomes -2.
    const unsigned shift = 64 - 8 * field_->Size;
    return static_cast<long long>(bits << shift) >> shift;
}

void TPlace::SetNumber(long long value) const {
    if (IsText(field_->Kind()) || field_->Kind() == TFieldKind::IpAddress)
        throw std::logic_error("a text or an address is no number");
    // Callers keep the value within the field's range; the low bytes are the field's value.
    const auto bits = static_cast<std::uint64_t>(value);
    // Only the field's own bytes change. Nothing is checked here: 300 in a one-byte field would be
    // stored as 44, which is why SetValue tests the range first.
    std::memcpy(at_, &bits, field_->Size);
}

std::string TPlace::Text() const {
    if (!IsText(field_->Kind())) throw std::logic_error("the field holds no text");
    return rtl::FromRecordText(static_cast<const char*>(at_), field_->Size);
}

void TPlace::SetText(std::string_view utf8) const {
    if (!IsText(field_->Kind())) throw std::logic_error("the field holds no text");
    rtl::ToRecordText(static_cast<char*>(at_), field_->Size, utf8);
}

// The bytes are taken in stored order, the first octet at the lowest address, with no swap to a
// host number.
std::array<std::uint8_t, 4> TPlace::Octets() const {
    if (field_->Kind() != TFieldKind::IpAddress) throw std::logic_error("the field holds no address");
    std::array<std::uint8_t, 4> o{};
    std::memcpy(o.data(), at_, 4);
    return o;
}

void TPlace::SetOctets(const std::array<std::uint8_t, 4>& octets) const {
    if (field_->Kind() != TFieldKind::IpAddress) throw std::logic_error("the field holds no address");
    std::memcpy(at_, octets.data(), 4);
}

bool ParseInteger(std::string_view text, long long& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so the plus has to go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters make it fail, yet for "12x" the value has already been set to 12;
    // callers may use it only after true.
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseTimeOfDay(std::string_view text, long long& minutes) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    long long h = 0, m = 0;
    const std::string_view hours = text.substr(0, colon), mins = text.substr(colon + 1);
    // The digit test keeps out signs and blanks that ParseInteger would accept, as in "+7:05".
    if (hours.empty() || hours.size() > 2 || mins.size() != 2 || !All(hours, IsDigit) || !All(mins, IsDigit))
        return false;
    if (!ParseInteger(hours, h) || !ParseInteger(mins, m) || h > 23 || m > 59) return false;
    // "7:05" gives 7 * 60 + 5 = 425. The result is written only here, so a refused text leaves it
    // untouched.
    minutes = h * 60 + m;
    return true;
}

std::string TimeOfDayText(long long minutes) {
    return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

bool ParseOctets(std::string_view text, std::array<std::uint8_t, 4>& octets) {
    std::array<std::uint8_t, 4> o{};
    for (int i = 0; i < 4; ++i) {
        // The last octet takes the whole rest, so "1.2.3.4.5" leaves "4.5" for it and fails the
        // digit test.
        const std::size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) return false;
        const std::string_view part = text.substr(0, dot);
        long long v = 0;
        if (part.empty() || part.size() > 3 || !All(part, IsDigit) || !ParseInteger(part, v) || v > 255)
            return false;
        o[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
        text = i < 3 ? text.substr(dot + 1) : std::string_view();
    }
    // Handed over only once all four parts are good; a failure halfway leaves the caller's array
    // unchanged.
    octets = o;
    return true;
}

std::string DottedText(const std::array<std::uint8_t, 4>& o) {
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." +
           std::to_string(o[3]);
}

std::string HexText(long long value, int digits) {
    char buf[24];
    // 0x1A with four digits gives "001A". A negative value prints as its 64-bit two's complement,
    // sixteen digits long.
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
    return buf;
}

std::string SiaCodeText(long long word) {
    const auto w = static_cast<std::uint32_t>(word);
    const char hi = static_cast<char>((w >> 8) & 0xFF);
    const char lo = static_cast<char>(w & 0xFF);
    // Bits above the low sixteen play no part. A zero low byte is dropped, so 0x4200 gives just
    // "B".
    if (hi == '\0') return "--";
    std::string bytes(1, hi);
    if (lo != '\0') bytes += lo;
    return rtl::Cp1252ToUtf8(bytes);
}

bool ParseSiaCode(std::string_view text, long long& word) {
    // Must come before the letter test, which would accept the hyphens too and give 0x2D2D.
    if (text == "--") {
        word = 0;
        return true;
    }
    if (text.size() != 2 || !All(text, IsCodeChar)) return false;
    // Case is kept: "BA" gives 0x4241, "ba" 0x6261.
    word = bytes::ReadOver(text).U16BEAt(0); // the two letters, the first high
    return true;
}

long long LeadingHex(std::string_view text, int digits) {
    long long value = 0;
    for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < digits; ++i) {
        const char c = text[i];
        const int d = IsDigit(c)             ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        // Stops at the first other character and keeps what was read: "1G" gives 1, and "12AB"
        // with two digits gives 0x12.
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

bool TakesText(TChars chars, std::string_view utf8) {
    switch (chars) {
    case TChars::Any:
        return true;
    case TChars::Free:
        return utf8.find(';') == std::string_view::npos;
    case TChars::FileName:
        // A character code page 1252 lacks is stored as "?", so the stored form is what counts.
        return rtl::Utf8ToCp1252(utf8).find_first_of(kFileNameChars) == std::string::npos &&
               utf8.find(';') == std::string_view::npos;
    case TChars::Digits:
        return All(utf8, IsDigit);
    case TChars::Dial:
        return All(utf8, [](char c) { return IsDigit(c) || c == '*' || c == '#'; });
    case TChars::Hex:
        return All(utf8, IsHexDigit);
    case TChars::Alnum:
        return All(utf8, [](char c) { return IsDigit(c) || IsAsciiLetter(c); });
    }
    return false;
}

std::string ValueText(const TPlace& place) {
    const TField& f = place.Field();
    switch (f.Kind()) {
    case TFieldKind::Text:
        return place.Text();
    case TFieldKind::Secret:
        return {};
    case TFieldKind::IpAddress:
        return DottedText(place.Octets());
    case TFieldKind::TimeOfDay:
        return TimeOfDayText(place.Number());
    case TFieldKind::Bits:
        // The field is one part of a word that is read whole; one set bit under the mask is enough
        // for "1".
        return (static_cast<unsigned long long>(place.Number()) & f.Type.Mask) != 0 ? "1" : "0";
    case TFieldKind::SiaCode:
        return CodeValueText(place.Number());
    case TFieldKind::EventCode:
        return place.Sia() ? CodeValueText(place.Number()) : std::to_string(place.Number());
    default:
        return std::to_string(place.Number());
    }
}

TSetResult SetValueText(const TPlace& place, std::string_view text) {
    const TField& f = place.Field();
    switch (f.Kind()) {
    case TFieldKind::Secret:
        return TSetResult::Secret;
    case TFieldKind::Text:
        // Refused here because SetText would silently cut the text instead.
        if (rtl::Utf8Length(text) > f.Type.Length) return TSetResult::TooLong;
        if (!TakesText(f.Type.Chars, text)) return TSetResult::BadCharacter;
        place.SetText(text);
        return TSetResult::Ok;
    case TFieldKind::IpAddress: {
        std::array<std::uint8_t, 4> octets{};
        if (!ParseOctets(text, octets)) return TSetResult::NotANumber;
        place.SetOctets(octets);
        return TSetResult::Ok;
    }
    case TFieldKind::TimeOfDay: {
        long long minutes = 0;
        if (!ParseTimeOfDay(text, minutes)) return TSetResult::NotANumber;
        // Needs no range test, as ParseTimeOfDay yields only 0 to 1439.
        place.SetNumber(minutes);
        return TSetResult::Ok;
    }
    case TFieldKind::SiaCode:
    case TFieldKind::EventCode: {
        if (f.Kind() == TFieldKind::EventCode && !place.Sia()) break;
        long long word = 0;
        // Each word has one accepted spelling: "BA" is taken as letters, 65 as a number because it
        // makes no clean code, but "16961" is refused since it is "BA".
        if (!ParseSiaCode(text, word)) {
            // The number of a word that holds no clean code, as ValueText gives it.
            if (!ParseInteger(text, word) || word < 0 || word > 0xFFFFFFFFLL || CleanCode(word))
                return TSetResult::BadCharacter;
        }
        place.SetNumber(word);
        return TSetResult::Ok;
    }
    default:
        break;
    }
    long long value = 0;
    if (!ParseInteger(text, value)) return TSetResult::NotANumber;
    // This cannot loop: the kinds that SetValue sends back here have all returned above.
    return SetValue(place, value);
}

TSetResult SetValue(const TPlace& place, long long value) {
    const TField& f = place.Field();
    switch (f.Kind()) {
    case TFieldKind::Secret:
        return TSetResult::Secret;
    case TFieldKind::Text:
    case TFieldKind::IpAddress:
    case TFieldKind::TimeOfDay:
    case TFieldKind::SiaCode:
        // The text rules then apply, so a bare number is refused for an address or a time of day,
        // having no dots or colon.
        return SetValueText(place, std::to_string(value));
    case TFieldKind::EventCode:
        if (place.Sia()) return SetValueText(place, std::to_string(value));
        break;
    default:
        break;
    }
    switch (f.Kind()) {
    case TFieldKind::Bits: {
        if (value != 0 && value != 1) return TSetResult::OutOfRange;
        const auto word = static_cast<unsigned long long>(place.Number());
        // Only the masked bits change, so other fields in the same word survive: 0101 with mask
        // 0010 becomes 0111 for 1. The mask is widened before it is inverted to keep the high bits
        // set.
        place.SetNumber(static_cast<long long>(
            value != 0 ? word | f.Type.Mask : word & ~static_cast<unsigned long long>(f.Type.Mask)));
        return TSetResult::Ok;
    }
    case TFieldKind::Flag:
        // The stored values for on and off come from the catalogue and need not be 1 and 0.
        if (value != f.Type.On && value != f.Type.Off) return TSetResult::OutOfRange;
        break;
    case TFieldKind::Choice:
        // A list, when there is one, decides alone; Min and Max count only without it.
        if (f.Type.Values != nullptr) {
            if (ItemOf(f, value) == nullptr) return TSetResult::NoSuchItem;
        } else if (!InRange(f, value)) {
            return TSetResult::OutOfRange;
        }
        break;
    default:
        if (!InRange(f, value)) return TSetResult::OutOfRange;
        break;
    }
    place.SetNumber(value);
    return TSetResult::Ok;
}

std::string ItemText(const TValueList& list, const TValueItem& item, const TTextService& texts) {
    if (list.Section == nullptr || list.Section[0] == 0) return item.Key;
    return texts.Text(list.Section, item.Key);
}

std::string ShownText(const TPlace& place, const TTextService& texts) {
    const TField& f = place.Field();
    switch (f.Kind()) {
    case TFieldKind::Secret:
        return place.Text().empty() ? std::string() : std::string("*****");
    case TFieldKind::Number:
        // Whole-number division drops the remainder: 90 with a scale of 60 shows 1. A scale of 0
        // or less counts as 1, which avoids dividing by zero.
        return std::to_string(place.Number() / (f.Type.Scale > 0 ? f.Type.Scale : 1));
    case TFieldKind::Hex:
        return HexText(place.Number(), f.Type.Length);
    case TFieldKind::EventCode:
        return place.Sia() ? SiaCodeText(place.Number()) : HexText(place.Number(), f.Type.Length);
    case TFieldKind::Choice: {
        if (f.Type.Values == nullptr) return std::to_string(place.Number());
        const long long value = place.Number();
        if (const TValueItem* item = ItemOf(f, value)) return ItemText(*f.Type.Values, *item, texts);
        return "unknown (" + std::to_string(value) + ")";
    }
    default:
        return ValueText(place);
    }
}

bool Applies(const TField& field, const TCfgData& data, const TCfgKunde& kunde) {
    const std::uint32_t dev = data.Geraet.DevTyp;
    // The type is a bit position in the mask: 0110 admits types 1 and 2. Testing the limit first
    // also keeps the shift within the word.
    if (dev > 12 || ((field.Applies.DevTypes >> dev) & 1u) == 0) return false;
    const std::uint32_t flags = kunde.OptFlags;
    switch (field.Applies.When) {
    case TWhen::Always:
        return true;
    case TWhen::UseNsl:
        return kunde.UseNsl != 0;
    case TWhen::UseSms:
        return kunde.UseSms != 0;
    case TWhen::UseVoice:
        return kunde.UseVoice != 0;
    case TWhen::UseEMail:
        return kunde.UseEMail != 0;
    case TWhen::OptBlockSts:
        return (flags & kCfgOptBlockSts) != 0;
    case TWhen::OptPollBeiIpVerb:
        return (flags & kCfgOptPollBeiIpVerb) != 0;
    case TWhen::OptSia:
        return (flags & kCfgOptSia) != 0;
    case TWhen::OptDNSName:
        return (flags & kCfgOptDNSName) != 0;
    case TWhen::OptOptions:
        return (flags & kCfgOptOptions) != 0;
    case TWhen::WartHlpdsk:
        return kunde.OptWartHlpdsk != 0;
    case TWhen::NoSia:
        return (flags & kCfgOptSia) == 0;
    case TWhen::OptLiNr:
        return kunde.OptLiNr != 0;
    case TWhen::OptStoerR:
        return kunde.OptStoerR != 0;
    case TWhen::OptStoerRKOZD:
        return (flags & kCfgOptStoerRKOZD) != 0;
    case TWhen::OptRoVorl:
        return (flags & kCfgOptRoVorl) != 0;
    case TWhen::OptPrimAlter:
        return (flags & kCfgOptPrimAlter) != 0;
    case TWhen::OptQIJBBank:
        return (flags & kCfgOptQIJBBank) != 0;
    case TWhen::OptBereich:
        return kunde.OptBereich != 0;
    }
    return false;
}

} // namespace fields
