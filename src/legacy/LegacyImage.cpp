#include "legacy/LegacyImage.h"

#include "core/CfgDocument.h"

#include <algorithm>
#include <cstring>

namespace legacy {

namespace {

void CopyCut(const char* text, std::size_t len, char* dst, std::size_t cap) {
    if (cap == 0) return;
    const std::size_t n = len < cap - 1 ? len : cap - 1;
    std::memcpy(dst, text, n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

TLegacyImage::TLegacyImage(const std::uint8_t* buf, std::uint32_t size, std::uint32_t length,
                           std::uint32_t dynHeaderAt)
    : buf_(buf), size_(size), length_(length <= size ? length : size) {
    if (dynHeaderAt == 0 || dynHeaderAt + 4 > length_) return;
    dyn_ = dynHeaderAt + 4;
    textBase_[0] = dyn_ + (buf_[dynHeaderAt] | (buf_[dynHeaderAt + 1] << 8));
    textBase_[1] = dyn_ + (buf_[dynHeaderAt + 2] | (buf_[dynHeaderAt + 3] << 8));
}

std::uint16_t TLegacyImage::C16(std::uint32_t n) const {
    return static_cast<std::uint16_t>(C(n) | (C(n + 1) << 8));
}

std::uint32_t TLegacyImage::C32(std::uint32_t n) const {
    return C16(n) | (static_cast<std::uint32_t>(C16(n + 2)) << 16);
}

const std::uint8_t* TLegacyImage::Record(std::uint16_t ref, std::uint32_t len) const {
    if (ref == 0) return nullptr;
    const std::uint64_t at = static_cast<std::uint64_t>(dyn_) + ref;
    if (dyn_ == 0 || at + len > length_) {
        damaged_ = true;
        return nullptr;
    }
    return buf_ + at;
}

const char* TLegacyImage::TextAt(std::uint64_t at, std::size_t* len) const {
    if (dyn_ == 0 || at < dyn_ || at >= length_) return nullptr;
    const char* text = reinterpret_cast<const char*>(buf_ + at);
    const void* end = std::memchr(text, 0, length_ - at);
    if (end == nullptr) return nullptr;
    *len = static_cast<std::size_t>(static_cast<const char*>(end) - text);
    return text;
}

void TLegacyImage::Text(TTextBase base, std::uint16_t ref, char* dst, std::size_t cap, bool twice) const {
    if (twice && ref == 0) return;
    std::uint64_t at = static_cast<std::uint64_t>(textBase_[base == TTextBase::TB0 ? 0 : 1]) + ref;
    std::size_t len = 0;
    const char* text = TextAt(at, &len);
    if (text != nullptr && twice) text = TextAt(at + len + 1, &len);
    if (text == nullptr) {
        damaged_ = true;
        return;
    }
    CopyCut(text, len, dst, cap);
}

std::string TLegacyImage::TextString(TTextBase base, std::uint16_t ref) const {
    const std::uint64_t at = static_cast<std::uint64_t>(textBase_[base == TTextBase::TB0 ? 0 : 1]) + ref;
    std::size_t len = 0;
    const char* text = TextAt(at, &len);
    if (text == nullptr) {
        damaged_ = true;
        return {};
    }
    return std::string(text, len);
}

void TLegacyImage::InlineText(const std::uint8_t* at, char* dst, std::size_t cap) const {
    std::size_t len = 0;
    const char* text = at != nullptr ? TextAt(static_cast<std::uint64_t>(at - buf_), &len) : nullptr;
    if (text == nullptr) {
        damaged_ = true;
        return;
    }
    CopyCut(text, len, dst, cap);
}

std::vector<char> TLegacyImage::NameTable(std::uint32_t entry) const {
    constexpr std::uint32_t kNames = 256;
    std::vector<char> names(static_cast<std::size_t>(kNames) * entry, 0);
    const std::uint64_t at = static_cast<std::uint64_t>(length_) + 2;
    if (entry == 0 || at >= size_) return names;
    const std::uint64_t whole = std::min<std::uint64_t>(kNames, (size_ - at) / entry);
    std::memcpy(names.data(), buf_ + at, static_cast<std::size_t>(whole * entry));
    return names;
}

void AnsageName(const TLegacyAnsageNames& names, std::uint8_t n, char* dst, std::size_t cap) {
    const char* entry = names.Entry[n];
    CopyCut(entry, n == 0 ? 0 : strnlen(entry, sizeof names.Entry[n]), dst, cap);
}

} // namespace legacy
