#pragma once
// The plain fields of a record area at their places in the configuration image (the rows'
// `TImagePlace`): the image reader and writer hand an area's block to these and keep code only
// for packed words, texts and the rules of single fields.
#include "rtl/ByteCursor.h"
#include "core/FieldCatalogue.h"

#include <cstddef>
#include <cstdint>

namespace fields {

namespace detail {
void WriteImageBlock(TAreaId area, std::uint8_t block, const void* record, std::size_t recordSize,
                     bytes::TByteWriter& out, int element);
void ReadImageBlock(TAreaId area, std::uint8_t block, const bytes::TByteCursor& in, void* record,
                    std::size_t recordSize, int element);
} // namespace detail

/// Writes the fields of `area` that image block `block` holds from `record` (one record of
/// the area) into `out`, a block of the block's size; `element` picks the entry of the fields
/// that have one block per entry. A block of another size, or a record of another type, fails
/// `out` and writes nothing.
template <class R>
void WriteImageBlock(TAreaId area, std::uint8_t block, const R& record, bytes::TByteWriter& out,
                     int element = 0) {
    detail::WriteImageBlock(area, block, &record, sizeof record, out, element);
}

/// Reads those fields from `in` into `record`, the same way.
template <class R>
void ReadImageBlock(TAreaId area, std::uint8_t block, const bytes::TByteCursor& in, R& record,
                    int element = 0) {
    detail::ReadImageBlock(area, block, in, &record, sizeof record, element);
}

/// The rows of `area` with a place in image block `block`, in table order.
std::span<const std::uint16_t> ImageBlockRows(TAreaId area, std::uint8_t block);

} // namespace fields
