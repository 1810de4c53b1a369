#pragma once
// The places in a dBASE IV multiple index file ("ConvCfg.mdx") that the device table's index
// writes; numbers are little-endian. The file is cut into blocks of 512 bytes; block numbers
// address everything, and each page is two blocks.
#include "rtl/ByteCursor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace convcenter::mdx {

inline constexpr std::size_t kBlock = 512;
inline constexpr std::size_t kBlocksPerPage = 2;
inline constexpr std::size_t kPage = kBlock * kBlocksPerPage;

// The file header (block 0).
inline constexpr std::size_t kVersionAt = 0;   ///< 2: dBASE IV
inline constexpr std::size_t kCreatedAt = 1;   ///< YY MM DD
inline constexpr std::size_t kTableNameAt = 4; ///< the table's name without extension, 16 bytes
inline constexpr std::size_t kTableNameSize = 16;
inline constexpr std::size_t kBlocksPerPageAt = 20; ///< u16
inline constexpr std::size_t kPageBytesAt = 22;     ///< u16
inline constexpr std::size_t kProductionAt = 24;    ///< 1: the table's production index
inline constexpr std::size_t kTagSlotsAt = 25;      ///< entries of the tag table
inline constexpr std::size_t kTagEntrySizeAt = 26;
inline constexpr std::size_t kTagsUsedAt = 28;   ///< u16
inline constexpr std::size_t kFileBlocksAt = 32; ///< u32: blocks in the file
inline constexpr std::size_t kFirstFreeAt = 36;  ///< u32: the block after the last one used
inline constexpr std::size_t kFreeBlocksAt = 40; ///< u32: blocks on the free list
inline constexpr std::size_t kUpdatedAt = 44;    ///< YY MM DD

// The tag table: 48 entries of 32 bytes from block 1; entry 0 stands for the table itself,
// the tags follow it (so 47 at most).
inline constexpr std::size_t kTagTableAt = kBlock;
inline constexpr std::size_t kTagSlots = 48;
inline constexpr std::size_t kTagEntrySize = 32;
inline constexpr std::size_t kTagHeaderBlockAt = 0; ///< u32, in the entry
inline constexpr std::size_t kTagNameAt = 4;        ///< 11 bytes, zero-padded
inline constexpr std::size_t kTagNameSize = 11;
inline constexpr std::size_t kTagKeyFormatAt = 15; ///< 0: a key expression
inline constexpr std::size_t kTagLowerAt = 16;     ///< tag names sorted as a tree: the entry before,
inline constexpr std::size_t kTagHigherAt = 17;    ///< the entry after,
inline constexpr std::size_t kTagParentAt = 18;    ///< and the entry above (0: none)
inline constexpr std::size_t kTagReservedAt = 19;  ///< 2
inline constexpr std::size_t kTagKeyTypeAt = 20;   ///< 'C'
/// The first block after the header and the tag table.
inline constexpr std::uint32_t kFirstDataBlock = (kTagTableAt + kTagSlots * kTagEntrySize) / kBlock;

// A tag's header page.
inline constexpr std::size_t kRootBlockAt = 0;      ///< u32
inline constexpr std::size_t kTagBlocksAt = 4;      ///< u32: the blocks the tag takes, its header's included
inline constexpr std::size_t kKeyFormatAt = 8;      ///< 0: a key expression
inline constexpr std::size_t kKeyTypeAt = 9;        ///< 'C'
inline constexpr std::size_t kKeyLengthAt = 12;     ///< u16
inline constexpr std::size_t kKeysPerPageAt = 14;   ///< u16
inline constexpr std::size_t kSecondKeyTypeAt = 16; ///< u16: 0 for dBASE IV
inline constexpr std::size_t kKeyItemAt = 18;       ///< u16: a key entry's bytes
inline constexpr std::size_t kUniqueAt = 23;
inline constexpr std::size_t kExpressionAt = 24; ///< zero-terminated
inline constexpr std::size_t kExpressionSize = 220;

// A B-tree page: the count of its entries, then the entries, each a u32 (in a leaf the
// table's record number from 1, in a branch the block of the page below) and the key. A
// branch's last page below (the keys after its last entry's) follows its last entry; in a
// leaf the u32 there is 0.
inline constexpr std::size_t kEntryCountAt = 0; ///< u32
inline constexpr std::size_t kEntriesAt = 8;

/// A key entry's bytes: the number and the key, to a multiple of four.
inline constexpr std::size_t KeyItemSize(std::size_t keyLength) {
    return (keyLength + 4 + 3) / 4 * 4;
}
/// Entries a page takes with room for a branch's last pointer.
inline constexpr std::size_t KeysPerPage(std::size_t keyLength) {
    return (kPage - kEntriesAt - 4) / KeyItemSize(keyLength);
}

/// A text into a field of `size` bytes, cut to it; the rest of the field stays as it is.
inline void PutText(bytes::TByteWriter& out, std::size_t at, std::string_view text, std::size_t size) {
    out.CopyAt(at, text.data(), std::min(text.size(), size));
}

} // namespace convcenter::mdx
