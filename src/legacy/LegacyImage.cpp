/*
 * Turns 16-bit references and file offsets into bounded blocks and texts of one older image. The
 * constructor fixes the readable length and the two text bases. Record and the text methods then
 * resolve a reference against those values, and TextAt makes the bounds test for texts before
 * CopyCut fills the field. Failures collect in one mutable flag instead of being thrown, so a
 * caller can convert on and ask Damaged() at the end. NameTable alone reads behind the stored
 * length, and AnsageName works on a name table without an image.
 */
#include "legacy/LegacyImage.h"

#include "core/CfgDocument.h"

#include <algorithm>
#include <cstring>

namespace legacy {

// The size is set before the length, as the members are declared in that order and the length is
// cut to it. With the header at 1400 and its words 10 and 300, dyn_ is 1404 and the bases are 1414
// and 1704.
TLegacyImage::TLegacyImage(const bytes::TByteCursor& file, std::uint32_t length, std::uint32_t dynHeaderAt)
    : file_(file), size_(static_cast<std::uint32_t>(file.Size())), length_(length <= size_ ? length : size_) {
    // Leaving here keeps dyn_ at 0, which Record and TextAt take as having no dynamic area.
    if (dynHeaderAt == 0 || dynHeaderAt + 4 > length_) return;
    dyn_ = dynHeaderAt + 4;
    textBase_[0] = dyn_ + file_.U16At(dynHeaderAt);
    textBase_[1] = dyn_ + file_.U16At(dynHeaderAt + 2);
}

bytes::TByteCursor TLegacyImage::Record(std::uint16_t ref, std::uint32_t len) const {
    // Tested before dyn_, so an image without a dynamic area is damaged only by a reference other
    // than 0.
    if (ref == 0) return file_.Empty();
    // The sum is made in 64 bits so that it cannot wrap; a record may end exactly at length_.
    const std::uint64_t at = static_cast<std::uint64_t>(dyn_) + ref;
    if (dyn_ == 0 || at + len > length_) {
        damaged_ = true;
        return file_.Empty();
    }
    return file_.SubAt(static_cast<std::size_t>(at), len);
}

std::size_t TLegacyImage::TextAt(std::uint64_t at) const {
    if (dyn_ == 0 || at < dyn_ || at >= length_) return bytes::TByteCursor::npos;
    // The search stops at length_, and the offset found is turned into a length: a text at 2000
    // with its zero at 2012 gives 12.
    const std::size_t end =
        file_.ZeroAt(static_cast<std::size_t>(at), length_ - static_cast<std::size_t>(at));
    return end != bytes::TByteCursor::npos ? end - static_cast<std::size_t>(at) : bytes::TByteCursor::npos;
}

// Every byte of dst is written: with cap 21, a text of 30 bytes gives 20 and a zero, while one of
// 5 is followed by 16 zeros.
void TLegacyImage::CopyCut(std::size_t at, std::size_t len, char* dst, std::size_t cap) const {
    if (cap == 0) return;
    const std::size_t n = len < cap - 1 ? len : cap - 1;
    file_.CopyAt(at, dst, n);
    std::memset(dst + n, 0, cap - n);
}

void TLegacyImage::Text(TTextBase base, std::uint16_t ref, char* dst, std::size_t cap, bool twice) const {
    // Only a doubled text treats ref 0 as absent; otherwise ref 0 is the text that starts at the
    // base itself.
    if (twice && ref == 0) return;
    std::uint64_t at = static_cast<std::uint64_t>(textBase_[base == TTextBase::TB0 ? 0 : 1]) + ref;
    std::size_t len = TextAt(at);
    if (len != bytes::TByteCursor::npos && twice) {
        // Steps over the first copy and its zero: for a text of 2 bytes the second copy starts 3
        // bytes on.
        at += len + 1;
        len = TextAt(at);
    }
    if (len == bytes::TByteCursor::npos) {
        damaged_ = true;
        return;
    }
    CopyCut(static_cast<std::size_t>(at), len, dst, cap);
}

// Returns the text uncut. An empty result may be an empty text or a failure, which only the damage
// flag tells apart.
std::string TLegacyImage::TextString(TTextBase base, std::uint16_t ref) const {
    const std::uint64_t at = static_cast<std::uint64_t>(textBase_[base == TTextBase::TB0 ? 0 : 1]) + ref;
    const std::size_t len = TextAt(at);
    if (len == bytes::TByteCursor::npos) {
        damaged_ = true;
        return {};
    }
    std::string text(len, '\0');
    file_.CopyAt(static_cast<std::size_t>(at), text.data(), len);
    return text;
}

void TLegacyImage::InlineText(const bytes::TByteCursor& rec, std::size_t at, char* dst,
                              std::size_t cap) const {
    // The zero is searched up to the stored length, not just to the end of the record. An empty
    // record counts as damage here.
    const std::size_t len =
        rec ? TextAt(static_cast<std::uint64_t>(rec.Origin()) + at) : bytes::TByteCursor::npos;
    if (len == bytes::TByteCursor::npos) {
        damaged_ = true;
        return;
    }
    CopyCut(rec.Origin() + at, len, dst, cap);
}

std::vector<char> TLegacyImage::NameTable(std::uint32_t entry) const {
    constexpr std::uint32_t kNames = 256;
    std::vector<char> names(static_cast<std::size_t>(kNames) * entry, 0);
    const std::uint64_t at = static_cast<std::uint64_t>(length_) + 2;
    if (entry == 0 || at >= size_) return names;
    // Counts whole entries only: with size 10000, length 9000 and entry 21, 998 bytes remain, so
    // 47 names (987 bytes) are copied and the others stay zero. A short table is not damage.
    const std::uint64_t whole = std::min<std::uint64_t>(kNames, (size_ - at) / entry);
    file_.CopyAt(static_cast<std::size_t>(at), names.data(), static_cast<std::size_t>(whole * entry));
    return names;
}

void AnsageName(const TLegacyAnsageNames& names, std::uint8_t n, char* dst, std::size_t cap) {
    if (cap == 0) return;
    const char* entry = names.Entry[n];
    // The length is bounded by the entry's size, so a name that fills its entry without a zero is
    // not read beyond it.
    const std::size_t len = n == 0 ? 0 : strnlen(entry, sizeof names.Entry[n]);
    const std::size_t k = len < cap - 1 ? len : cap - 1;
    std::memcpy(dst, entry, k);
    std::memset(dst + k, 0, cap - k);
}

} // namespace legacy
