#pragma once
// The stored customer block of an image, in either of the two forms files have held.
#include <cstddef>

struct TCfgKunde;
namespace bytes {
class TByteCursor;
}

namespace cfgimage {

/// Reads a stored customer block out of `image`, its length word's place at byte `at`. A
/// stored length above 1 takes that many bytes, at most sizeof(TCfgKunde); a length of 0 or 1
/// marks a file from before the length word, whose block is the 1,157 bytes that start 4 bytes
/// before `at`. Bytes of `out` past those copied keep their value (readers clear the block
/// first). Afterwards the byte after the 8 serial-number characters and `Reserved` are zero.
/// Returns false, leaving `out` as it was, when the image lacks any byte the rule takes; the
/// image's cursor is not failed by that (the caller decides what a missing block means).
bool ReadCustomerBlock(const bytes::TByteCursor& image, std::size_t at, TCfgKunde& out);

} // namespace cfgimage
