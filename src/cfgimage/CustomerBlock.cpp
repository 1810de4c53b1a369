/*
 * Copies the customer block of a configuration image into a record, telling the form with a length
 * word from the older one by the word found at the given place. Both range checks come before the
 * copy, so a refused image changes nothing in the record.
 */
#include "cfgimage/CustomerBlock.h"

#include "rtl/ByteCursor.h"
#include "record/CfgKunde.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cfgimage {

namespace {

// Files from before the length word keep the customer block this many bytes earlier.
constexpr std::size_t kLegacyLead = 4;

} // namespace

bool ReadCustomerBlock(const bytes::TByteCursor& image, std::size_t at, TCfgKunde& out) {
    const bytes::TByteCursor word = image.TrySubAt(at, sizeof(std::uint32_t));
    if (!word) return false;
    const std::uint32_t length = word.U32At(0);

    // The length word counts as part of the block, so the copy starts on the word itself.
    std::size_t from = at;
    std::size_t count = sizeof(TCfgKunde);
    if (length > 1) {
        // The cap keeps a longer stored block from being written past the end of `out`.
        count = std::min<std::size_t>(length, sizeof(TCfgKunde));
    } else {
        // The offset is unsigned: with `at` 2, the subtraction below would wrap to a huge
        // position.
        if (at < kLegacyLead) return false;
        from = at - kLegacyLead;
    }
    const bytes::TByteCursor block = image.TrySubAt(from, count);
    if (!block) return false;
    block.CopyAt(0, &out, count);
    // Has to follow the copy, which can fill the last byte of SerNo with stored data.
    out.SerNo[sizeof out.SerNo - 1] = '\0';
    std::memset(out.Reserved, 0, sizeof out.Reserved);
    return true;
}

} // namespace cfgimage
