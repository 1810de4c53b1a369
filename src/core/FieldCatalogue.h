#pragma once
// The field catalogue: what each field of the record is. Per record area one table
// (core/fields/<Area>.def), one row per field: the record member, its kind with its limits and
// value list, the language key of its label and where it applies. The pages bind their controls
// by naming a row (ui/kit/Layout.h), the report prints a row's label and value, and the update
// files address a row by area and key, so that none of them restates what a field is.
#include "core/FieldId.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fields {

/// A text of the language file by section and key.
struct TTextKey {
    const char* Section = "";
    const char* Key = "";
};

/// How the record holds a field's value, and so how it is shown, limited and checked.
enum class TFieldKind : std::uint8_t {
    /// Zero-terminated code page 1252 text of at most `Length` characters.
    Text,
    /// A text that is never shown or given out (passwords): the report prints a mask, the
    /// update files cannot read it, and pages bind it themselves.
    Secret,
    /// A whole number from `Min` to `Max`, shown divided by `Scale`.
    Number,
    /// A whole number from `Min` to `Max` shown as `Length` hexadecimal digits ("FF").
    Hex,
    /// A word that is on (`On`) or off (`Off`); any other value counts as on.
    Flag,
    /// The bits `Mask` of a word, all on or all off; the other bits are kept.
    Bits,
    /// An entry of the value list `Values` (or, without a list, an item index from `Min` to
    /// `Max` of a list the page fills).
    Choice,
    /// Four octets of an IPv4 address in written order; all 255 means none.
    IpAddress,
    /// Minutes after midnight, 0 to 1439, shown as "HH:MM".
    TimeOfDay,
    /// A two-letter SIA event code packed as (first character << 8) + second; 0 is "--".
    SiaCode,
    /// An event code word: two hexadecimal digits from `Min` to `Max`, or, while the
    /// configuration has the SIA option, a two-letter SIA event code as `SiaCode` holds it
    /// (the range then is the code's).
    EventCode,
};

/// The characters a text field takes, which also give its key filter and its entry check.
enum class TChars : std::uint8_t {
    /// Any character.
    Any,
    /// Any but the semicolon, which separates the fields of the device's exports.
    Free,
    /// Neither the semicolon nor the nine characters a file name cannot hold.
    FileName,
    /// "0" to "9".
    Digits,
    /// Dial digits: "0" to "9", "*" and "#".
    Dial,
    /// Hexadecimal digits.
    Hex,
    /// ASCII letters and digits.
    Alnum,
};

/// One entry of a value list: the value and its text, a language key of the list's section or,
/// when the list has no section, the text itself.
struct TValueItem {
    long long Value;
    const char* Key;
};

struct TValueList {
    const char* Section;
    std::span<const TValueItem> Items;
};

/// Facts of a row beyond its kind.
enum TFieldFlag : std::uint8_t {
    /// One value for the whole area: every record holds the same (the page shows one control).
    kPageWide = 1u << 0,
    /// Read and written by the image reader and writer only; no page shows it.
    kImageOnly = 1u << 1,
};

/// Where the configuration image keeps a plain field: a whole number as a little-endian word
/// of `Width` bytes (1, 2 or 4), an address as its four octets, at `Offset` of one of the area's
/// image blocks (`TArea::ImageBlocks`). Block 0: the image keeps the field in a way of its own
/// (packed bits, texts, a rule of the field) or not at all. A field with several elements
/// (one per trust centre) has one block per element.
struct TImagePlace {
    std::uint8_t Block = 0;
    std::uint8_t Width = 0;
    std::uint16_t Offset = 0;
};

/// A block of an area's image: a set of plain fields that the image keeps in one record (or a
/// part of one) of `Size` bytes, read and written together. Block 0 of every area is none.
struct TImageBlock {
    const char* Name;
    std::uint16_t Size;
};

/// A row's kind with its limits, written in the tables as `Text(20, TChars::Free)`,
/// `Number(1, 255)`, `Choice(kEvNb)`.
struct TFieldType {
    TFieldKind Kind = TFieldKind::Number;
    TChars Chars = TChars::Any;
    /// Text: characters; Hex: digits.
    std::uint16_t Length = 0;
    /// Number shown = stored / Scale (a time stored in seconds, shown in minutes).
    std::uint16_t Scale = 1;
    std::uint8_t Flags = 0;
    long long Min = 0;
    long long Max = 0;
    std::uint32_t Mask = 0;
    long long On = 1;
    long long Off = 0;
    const TValueList* Values = nullptr;
    TImagePlace Image{};

    constexpr TFieldType Scaled(int scale) const {
        TFieldType t = *this;
        t.Scale = static_cast<std::uint16_t>(scale);
        return t;
    }
    constexpr TFieldType With(std::uint8_t flags) const {
        TFieldType t = *this;
        t.Flags = static_cast<std::uint8_t>(t.Flags | flags);
        return t;
    }
    /// The field's place in the image: `width` bytes at `offset` of image block `block`.
    constexpr TFieldType In(std::uint8_t block, int offset, int width) const {
        TFieldType t = *this;
        t.Image = {block, static_cast<std::uint8_t>(width), static_cast<std::uint16_t>(offset)};
        return t;
    }
};

/// Conditions under which a field means something besides its device types.
enum class TWhen : std::uint8_t {
    Always,
    UseNsl,
    UseSms,
    UseVoice,
    UseEMail,
    /// `CfgKunde.OptFlags` bits.
    OptBlockSts,
    OptPollBeiIpVerb,
    OptSia,
    OptDNSName,
    OptOptions,
    /// `CfgKunde.OptWartHlpdsk`.
    WartHlpdsk,
    /// Without the SIA option.
    NoSia,
    /// `CfgKunde.OptLiNr`: line numbers are reported with events, routine and fault calls.
    OptLiNr,
    /// `CfgKunde.OptStoerR`: the fault routine of the second path is in use.
    OptStoerR,
    /// `CfgKunde.OptFlags` bits: the fault calls, the lead time of routine calls, alternating
    /// primary and secondary destinations, the LoA box of the bank variant.
    OptStoerRKOZD,
    OptRoVorl,
    OptPrimAlter,
    OptQIJBBank,
    /// `CfgKunde.OptBereich`: routine calls per area.
    OptBereich,
};

/// Where a field applies: the device types (bit n for `CfgData.Geraet.DevTyp` n) and a
/// condition of the configuration's options.
struct TApplies {
    std::uint16_t DevTypes = 0x1FFF;
    TWhen When = TWhen::Always;
};

/// A row of the catalogue.
struct TField {
    /// The record member's name; with the area's name the key of the update files.
    const char* Key;
    /// Bytes from the start of the area's record.
    std::uint32_t Offset;
    /// Bytes of one element.
    std::uint16_t Size;
    /// Elements of the member (4 call numbers, 14 rights), `Stride` bytes apart.
    std::uint16_t Count;
    std::uint16_t Stride;
    bool Signed;
    TFieldType Type;
    TTextKey Label;
    TApplies Applies;

    TFieldKind Kind() const { return Type.Kind; }
    constexpr const TImagePlace& Image() const { return Type.Image; }
    /// The value list of a choice; empty for any other row.
    std::span<const TValueItem> Items() const {
        return Type.Values != nullptr ? Type.Values->Items : std::span<const TValueItem>();
    }
};

/// Which working block holds an area.
enum class TBlock : std::uint8_t { Data, Kunde };

struct TArea {
    const char* Name;
    TBlock Block;
    /// Bytes from the start of the block to record 0.
    std::uint32_t Offset;
    /// Bytes of one record; records lie back to back.
    std::uint32_t Size;
    std::uint16_t Count;
    std::span<const TField> Fields;
    /// Areas whose records mean different things (the announcement slots): the label of each
    /// record. Empty for areas of like records.
    std::span<const TTextKey> RecordLabels;
    /// The blocks of the image that hold the area's plain fields, from block 0 (none); empty
    /// for an area the image reader and writer keep by code alone.
    std::span<const TImageBlock> ImageBlocks = {};
};

const TArea& Area(TAreaId id);
const TField& Field(TFieldId id);
/// Every area, in the order of Areas.def.
std::span<const TArea* const> Areas();

/// The area of a name ("ZielNsl"), letter case aside; null when none has it.
const TArea* FindArea(std::string_view name);
/// The row of a key in an area ("ZielNsl", "Pollfre"), letter case aside; an invalid id when
/// there is none. The update files address fields so.
TFieldId Find(std::string_view area, std::string_view key);
TFieldId Find(TAreaId area, std::string_view key);

/// A label's language key as a field of one record and element has it.
struct TLabel {
    std::string Section;
    std::string Key;
    bool Empty() const { return Key.empty(); }
};

/// The label of a field of one record and element: the area's record label where it has
/// them, else the field's own, with '%' standing for the element number from 1 ("LSp%" of right
/// 3 is "LSp3"). Empty for a field no page labels.
TLabel LabelOf(TFieldId id, int record = 0, int element = 0);

/// The number of characters a text, the digits a number of the row's range or a hexadecimal
/// value takes; 0 for kinds that have no typed length (flags, lists).
int TypedLength(const TField& field);

} // namespace fields
