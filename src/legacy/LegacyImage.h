#pragma once
// One image of an older generation as its reader holds it: the zeroed buffer of the
// generation's size, the stored length, the common block and the dynamic area with its two
// text bases. Every access goes through a bounded cursor over the bytes the image covers: a
// record, text or table entry that would lie outside them, and any read past its block, marks
// the image damaged and yields nothing, so that the reader refuses the file instead of reading
// past it.
#include "rtl/ByteCursor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TLegacyAnsageNames;

namespace legacy {

/// File offset of the common block, its size, and the file offset of the first path block.
inline constexpr std::uint32_t kCommonAt = 4;
inline constexpr std::uint32_t kCommonSize = 1388;
inline constexpr std::uint32_t kPathBlocksAt = kCommonAt + kCommonSize;
/// The common block of the generations 4.30 and 4.25 is longer; their path blocks start at 1,400.
inline constexpr std::uint32_t kCommonSize4 = 1396;
inline constexpr std::uint32_t kPathBlocksAt4 = kCommonAt + kCommonSize4;

/// The two text bases of the dynamic area: TB0 counts from the first opening word, TB1 from
/// the second.
enum class TTextBase { TB0, TB1 };

class TLegacyImage {
public:
    /// `file` holds the image (the file's bytes, zero behind its end); `length` is the stored
    /// Length, at most its size; the dynamic area's two opening words stand at `dynHeaderAt`
    /// (0: the device type has none, and nothing of the dynamic area is read).
    TLegacyImage(const bytes::TByteCursor& file, std::uint32_t length, std::uint32_t dynHeaderAt);

    std::uint32_t Length() const { return length_; }
    /// Byte `n` of the common block, and its words.
    std::uint8_t C(std::uint32_t n) const { return file_.U8At(kCommonAt + n); }
    std::uint16_t C16(std::uint32_t n) const { return file_.U16At(kCommonAt + n); }
    std::uint32_t C32(std::uint32_t n) const { return file_.U32At(kCommonAt + n); }
    /// The block of `len` bytes from file offset `at` (a path block, a row of the common
    /// block); the length rule of the reader keeps the common block and the path blocks inside
    /// the image.
    bytes::TByteCursor At(std::uint32_t at, std::uint32_t len) const { return file_.SubAt(at, len); }
    /// The bytes from file offset `at` to the end of the image (a path block of a layout that
    /// names only where its blocks start).
    bytes::TByteCursor From(std::uint32_t at) const { return file_.From(at); }
    std::uint32_t Size() const { return size_; }

    /// The record at D + ref holding `len` bytes; a block that holds nothing for ref 0 (no
    /// record) and for a record that does not lie inside the dynamic area (the image is then
    /// damaged).
    bytes::TByteCursor Record(std::uint16_t ref, std::uint32_t len) const;
    /// The text at D + base + ref into dst (cap bytes with its zero), cut to the field. With
    /// `twice` the text is stored twice and the second copy is taken; ref 0 then leaves dst as it
    /// is. A text that does not end inside the dynamic area leaves dst and marks the image damaged.
    void Text(TTextBase base, std::uint16_t ref, char* dst, std::size_t cap, bool twice = false) const;
    std::string TextString(TTextBase base, std::uint16_t ref) const;
    /// The zero-terminated text stored in record `rec` itself from `at`, cut to the field.
    void InlineText(const bytes::TByteCursor& rec, std::size_t at, char* dst, std::size_t cap) const;
    /// The 256 announcement names of `entry` bytes each that stand two bytes behind the stored
    /// length. A name the end of the image cuts is empty, as is every one behind it: those lie
    /// past the bytes the generation reads, and their first letters are no name.
    std::vector<char> NameTable(std::uint32_t entry) const;

    /// Damage found by a check (also one a converter makes itself) or a read past its block.
    bool Damaged() const { return damaged_ || !file_.Ok(); }
    void MarkDamaged() const { damaged_ = true; }

private:
    /// The length of the zero-terminated text at file offset `at`; npos when it does not begin
    /// and end inside the dynamic area.
    std::size_t TextAt(std::uint64_t at) const;
    /// Copies `len` bytes of text from file offset `at` into dst, cut to the field.
    void CopyCut(std::size_t at, std::size_t len, char* dst, std::size_t cap) const;

    bytes::TByteCursor file_;
    std::uint32_t size_;
    std::uint32_t length_;
    /// D, and the text bases as file offsets; 0 without a dynamic area.
    std::uint32_t dyn_ = 0;
    std::uint32_t textBase_[2] = {};
    mutable bool damaged_ = false;
};

/// Copies the name of announcement number n (entry n of the old names; 0 names none and gives
/// an empty text) into dst, cut to the field.
void AnsageName(const TLegacyAnsageNames& names, std::uint8_t n, char* dst, std::size_t cap);

} // namespace legacy
