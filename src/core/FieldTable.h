#pragma once
// How the catalogue's tables are written (private to the core's Fields*.cpp): the kinds as
// constexpr builders, and the rows checked against the record member at compile time, so that
// a row cannot claim more characters than its member holds or a range its word cannot.
#include "core/FieldCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace fields::table {

// ---- Kinds ---------------------------------------------------------------------------------

constexpr TFieldType Text(int characters, TChars chars = TChars::Free) {
    TFieldType t;
    t.Kind = TFieldKind::Text;
    t.Chars = chars;
    t.Length = static_cast<std::uint16_t>(characters);
    return t;
}

constexpr TFieldType Secret(int characters, TChars chars = TChars::Any) {
    TFieldType t = Text(characters, chars);
    t.Kind = TFieldKind::Secret;
    return t;
}

constexpr TFieldType Number(long long min, long long max) {
    TFieldType t;
    t.Kind = TFieldKind::Number;
    t.Min = min;
    t.Max = max;
    return t;
}

/// A word whose range the record does not restrict.
constexpr TFieldType Word() {
    return Number(0, 4294967295LL);
}

constexpr TFieldType Hex(int digits) {
    TFieldType t;
    t.Kind = TFieldKind::Hex;
    t.Length = static_cast<std::uint16_t>(digits);
    t.Max = (1LL << (4 * digits)) - 1;
    return t;
}

/// The same kinds with a narrower range than their word allows ("00" to "7F" of a code word).
constexpr TFieldType Upto(TFieldType t, long long max) {
    t.Max = max;
    return t;
}

constexpr TFieldType Flag(long long on = 1, long long off = 0) {
    TFieldType t;
    t.Kind = TFieldKind::Flag;
    t.On = on;
    t.Off = off;
    t.Max = on > off ? on : off;
    t.Min = on < off ? on : off;
    return t;
}

constexpr TFieldType Bits(std::uint32_t mask) {
    TFieldType t;
    t.Kind = TFieldKind::Bits;
    t.Mask = mask;
    return t;
}

/// An entry of a value list.
constexpr TFieldType Choice(const TValueList& list) {
    TFieldType t;
    t.Kind = TFieldKind::Choice;
    t.Values = &list;
    t.Min = std::numeric_limits<long long>::max();
    t.Max = std::numeric_limits<long long>::min();
    for (const TValueItem& item : list.Items) {
        t.Min = item.Value < t.Min ? item.Value : t.Min;
        t.Max = item.Value > t.Max ? item.Value : t.Max;
    }
    return t;
}

/// An item index 0 to `last` of a list the page fills (the paths of the device type).
constexpr TFieldType Index(int last) {
    TFieldType t;
    t.Kind = TFieldKind::Choice;
    t.Max = last;
    return t;
}

constexpr TFieldType Ip() {
    TFieldType t;
    t.Kind = TFieldKind::IpAddress;
    t.Max = 255;
    return t;
}

constexpr TFieldType TimeOfDay() {
    TFieldType t;
    t.Kind = TFieldKind::TimeOfDay;
    t.Max = 1439;
    return t;
}

constexpr TFieldType SiaCode() {
    TFieldType t;
    t.Kind = TFieldKind::SiaCode;
    t.Length = 2;
    t.Max = 0xFFFF;
    return t;
}

/// A code word of two hexadecimal digits up to `max`, two letters with the SIA option.
constexpr TFieldType EventCode(long long max) {
    TFieldType t;
    t.Kind = TFieldKind::EventCode;
    t.Length = 2;
    t.Max = max;
    return t;
}

constexpr TTextKey L(const char* section, const char* key) {
    return {section, key};
}

/// A field no page labels (image words, words the program sets itself).
inline constexpr TTextKey kNoLabel{};

// ---- Where a field applies -----------------------------------------------------------------

inline constexpr TApplies kAll{};

/// The device types given.
constexpr TApplies Dev(std::initializer_list<int> types, TWhen when = TWhen::Always) {
    TApplies a{0, when};
    for (int t : types)
        a.DevTypes = static_cast<std::uint16_t>(a.DevTypes | (1u << t));
    return a;
}

/// Every device type but those given.
constexpr TApplies DevNot(std::initializer_list<int> types, TWhen when = TWhen::Always) {
    TApplies a{0x1FFF, when};
    for (int t : types)
        a.DevTypes = static_cast<std::uint16_t>(a.DevTypes & ~(1u << t));
    return a;
}

constexpr TApplies When(TWhen when) {
    return {0x1FFF, when};
}

// ---- Rows ------------------------------------------------------------------------------------

/// A row whose check fails does not compile: the throw stops the constant evaluation.
constexpr void Require(bool holds, const char* what) {
    if (!holds) throw what;
}

template <class E> constexpr void RequireRange(const TFieldType& t) {
    Require(t.Min >= static_cast<long long>(std::numeric_limits<E>::min()) &&
                t.Max <= static_cast<long long>(std::numeric_limits<E>::max()) && t.Min <= t.Max,
            "the range does not fit the member's word");
}

/// The shape of one element of member type `M` (an element is the member itself, or one entry
/// of an array member), checked against the kind.
template <class M>
constexpr TField Element(const char* key, std::size_t offset, TFieldType type, TTextKey label,
                         TApplies applies, std::size_t count, std::size_t stride) {
    TField f{key,
             static_cast<std::uint32_t>(offset),
             sizeof(M),
             static_cast<std::uint16_t>(count),
             static_cast<std::uint16_t>(stride),
             false,
             type,
             label,
             applies};
    if (type.Image.Block != 0) {
        // The image reader and writer take a place's bytes as the member's word or octets.
        if constexpr (std::is_integral_v<M>)
            Require(type.Image.Width == 1 || type.Image.Width == 2 || type.Image.Width == 4,
                    "a number lies in the image as a word of 1, 2 or 4 bytes");
        else if constexpr (std::is_same_v<M, std::uint8_t[4]>)
            Require(type.Kind == TFieldKind::IpAddress && type.Image.Width == 4,
                    "an address lies in the image as its four octets");
        else
            Require(false, "only numbers and addresses have a place in the image");
    }
    if (type.Kind == TFieldKind::Text || type.Kind == TFieldKind::Secret) {
        if constexpr (std::is_array_v<M> && std::is_same_v<std::remove_extent_t<M>, char>)
            Require(type.Length >= 1 && type.Length < std::extent_v<M>,
                    "a text takes fewer characters than its member");
        else
            Require(false, "a text is a char array");
        return f;
    }
    if (type.Kind == TFieldKind::IpAddress) {
        Require(std::is_same_v<M, std::uint8_t[4]>, "an IPv4 address is four octets");
        return f;
    }
    if constexpr (std::is_integral_v<M>) {
        f.Signed = std::is_signed_v<M>;
        if (type.Kind == TFieldKind::Bits)
            Require(type.Mask != 0 &&
                        (static_cast<unsigned long long>(type.Mask) >> (8 * sizeof(M) - 1)) <= 1,
                    "the mask lies outside the member's word");
        else
            RequireRange<M>(type);
    } else {
        Require(false, "a number is a whole-number member");
    }
    return f;
}

/// A member of the record (`Name`, `Pollfre`), or an array member whose entries are the
/// elements (`RufNr[4][257]`, `Sp[14]`).
template <class M>
constexpr TField Row(const char* key, std::size_t offset, TFieldType type, TTextKey label, TApplies applies) {
    // Text members are char arrays and addresses octet arrays: one more extent makes elements.
    constexpr bool kTextLike = std::is_same_v<std::remove_all_extents_t<M>, char> ||
                               std::is_same_v<std::remove_all_extents_t<M>, std::uint8_t>;
    constexpr int kElementRank = kTextLike ? 1 : 0;
    if constexpr (std::rank_v < M >> static_cast<std::size_t>(kElementRank)) {
        using E = std::remove_extent_t<M>;
        return Element<E>(key, offset, type, label, applies, std::extent_v<M>, sizeof(E));
    } else {
        return Element<M>(key, offset, type, label, applies, 1, sizeof(M));
    }
}

/// A member `Sub` of the entries of an array of structs (`AutoS[4].TryTime`): one element per
/// entry.
template <class Outer, class Sub>
constexpr TField SubRow(const char* key, std::size_t offset, TFieldType type, TTextKey label,
                        TApplies applies) {
    static_assert(std::rank_v<Outer> == 1, "a sub-field lies in an array of structs");
    return Element<Sub>(key, offset, type, label, applies, std::extent_v<Outer>,
                        sizeof(std::remove_extent_t<Outer>));
}

/// The image places of an area's rows: each inside its block, and no byte of a block held by
/// two rows.
constexpr void RequireImagePlaces(std::span<const TField> rows, std::span<const TImageBlock> blocks) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TImagePlace& p = rows[i].Image();
        if (p.Block == 0) continue;
        Require(p.Block < blocks.size(), "a field's image block is not one of its area");
        Require(p.Offset + p.Width <= blocks[p.Block].Size, "a field lies beyond its image block");
        for (std::size_t j = 0; j < i; ++j) {
            const TImagePlace& q = rows[j].Image();
            if (q.Block == p.Block)
                Require(p.Offset + p.Width <= q.Offset || q.Offset + q.Width <= p.Offset,
                        "two fields share a byte of an image block");
        }
    }
}

/// An area of `TCfgData` (member type `M`: one record or an array of them), with the blocks of
/// the image that hold its plain fields.
template <class M>
constexpr TArea DataArea(const char* name, std::size_t offset, std::span<const TField> rows,
                         std::span<const TTextKey> recordLabels = {},
                         std::span<const TImageBlock> blocks = {}) {
    using R = std::remove_extent_t<M>;
    constexpr std::size_t kCount = std::is_array_v<M> ? std::extent_v<M> : 1;
    for (const TField& f : rows)
        Require(f.Offset + (f.Count - 1) * static_cast<std::size_t>(f.Stride) + f.Size <= sizeof(R),
                "a field lies beyond its record");
    Require(recordLabels.empty() || recordLabels.size() == kCount, "one label per record");
    RequireImagePlaces(rows, blocks);
    return {name,
            TBlock::Data,
            static_cast<std::uint32_t>(offset),
            sizeof(R),
            static_cast<std::uint16_t>(kCount),
            rows,
            recordLabels,
            blocks.size() > 1 ? blocks : std::span<const TImageBlock>{}};
}

/// The tables of the areas, defined by the core's Fields*.cpp.
#define ORVELL_AREA(id) extern const TArea k##id##Area;
#include "core/fields/Areas.def"
#undef ORVELL_AREA

} // namespace fields::table

// ---- Expanding an area's .def ----------------------------------------------------------------
// A table file opens a namespace of its own for the area, sets `S` to the area's record type and
// ORVELL_AREA_FILE to its .def, and includes core/fields/AreaTable.inc: that expands the .def
// twice, once for its value lists and record labels, once for its rows (`kFields`).

#define ORVELL_DEFINE_VALUES(name, section, ...)                                                             \
    constexpr ::fields::TValueItem name##Items[] = {__VA_ARGS__};                                            \
    constexpr ::fields::TValueList name{section, name##Items};
#define ORVELL_DEFINE_RECORD_LABELS(...) constexpr ::fields::TTextKey kRecordLabels[] = {__VA_ARGS__};
#define ORVELL_IMAGE_BLOCK_ID(name, size) name,
#define ORVELL_IMAGE_BLOCK_ROW(name, size) {#name, size},
#define ORVELL_FIELD_ROW(key, type, label, applies)                                                          \
    ::fields::table::Row<decltype(S::key)>(#key, offsetof(S, key), type, label, applies),
#define ORVELL_MEMBER_ROW(key, member, type, label, applies)                                                 \
    ::fields::table::Row<decltype(S::member)>(#key, offsetof(S, member), type, label, applies),
#define ORVELL_SUBFIELD_ROW(key, member, sub, type, label, applies)                                          \
    ::fields::table::SubRow<decltype(S::member), decltype(std::remove_extent_t<decltype(S::member)>::sub)>(  \
        #key, offsetof(S, member) + offsetof(std::remove_extent_t<decltype(S::member)>, sub), type, label,   \
        applies),
