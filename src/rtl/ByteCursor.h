#pragma once
// Bounded cursors over bytes that come from outside (image files, device reports, tables) and
// over the blocks the program builds from them. Every read and write is checked against the
// cursor's block: one that would leave it touches no memory, reads 0, and sets the root's
// error, which stays set (every later read and write keeps it) and remembers where the first
// failure lay, for the message. A reader takes a cursor over its block (Sub, SubAt) and reads
// from offsets inside it, so that no reader checks ranges by hand.
//
// The cursor made over bytes is a root; its blocks report to it. A block must not outlive its
// root. A copy of a root is a root of its own, with the error state it had.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace bytes {

/// Where a root's first failed access lay.
struct TByteFault {
    bool Failed = false;
    /// Offset from the root's first byte.
    std::size_t At = 0;
};

namespace detail {

/// The state both cursors share: the block, the position, where the block starts in its root
/// and the root's fault.
template <class Byte> class TBounded {
public:
    TBounded() = default;
    TBounded(Byte* data, std::size_t size) : data_(data), size_(data != nullptr ? size : 0) {}
    TBounded(const TBounded& o) noexcept { CopyFrom(o); }
    TBounded& operator=(const TBounded& o) noexcept {
        if (this != &o) CopyFrom(o);
        return *this;
    }

    /// False for a cursor that holds no block (a record the file does not have).
    explicit operator bool() const { return data_ != nullptr; }
    std::size_t Size() const { return size_; }
    std::size_t Pos() const { return pos_; }
    std::size_t Left() const { return size_ - pos_; }
    /// The offset of the block's first byte in its root.
    std::size_t Origin() const { return origin_; }

    /// True while no access of the root and its blocks has failed.
    bool Ok() const { return !fault_->Failed; }
    /// Offset from the root's first byte of the first failed access (0 while Ok).
    std::size_t FailedAt() const { return fault_->At; }
    /// Marks the root failed at `at` of this block: a reader's own finding (an index out of
    /// range) refuses the bytes the same way.
    void FailAt(std::size_t at) const {
        if (fault_->Failed) return;
        fault_->Failed = true;
        fault_->At = origin_ + at;
    }
    void Fail() const { FailAt(pos_); }

    /// Whether `n` bytes from `at` lie inside the block; never fails.
    bool Fits(std::size_t at, std::size_t n) const { return at <= size_ && n <= size_ - at; }

    /// Moves to `pos`; a place past the end fails and leaves the cursor at the end.
    void Seek(std::size_t pos) {
        if (pos > size_) {
            FailAt(pos);
            pos = size_;
        }
        pos_ = pos;
    }
    void Skip(std::size_t n) {
        if (n > Left()) FailAt(pos_);
        Advance(n);
    }

protected:
    /// The block's bytes from `at` when `n` fit, else nullptr with the failure set.
    Byte* Place(std::size_t at, std::size_t n) const {
        if (Fits(at, n)) return data_ + at;
        FailAt(at);
        return nullptr;
    }
    /// Steps over `n` bytes (up to the end) and gives the offset it started from.
    std::size_t Advance(std::size_t n) {
        const std::size_t at = pos_;
        pos_ = n <= Left() ? pos_ + n : size_;
        return at;
    }
    /// A block of `n` bytes from `at` reporting to the same root; an empty one (holding
    /// nothing) with the failure set when they do not fit.
    template <class C> C Block(std::size_t at, std::size_t n) const {
        C sub;
        sub.fault_ = fault_;
        if (Fits(at, n)) {
            sub.data_ = data_ + at;
            sub.size_ = n;
            sub.origin_ = origin_ + at;
        } else {
            FailAt(at);
            sub.origin_ = origin_ + (at < size_ ? at : size_);
        }
        return sub;
    }

    /// The block of the next `n` bytes; the position moves past it.
    template <class C> C NextBlock(std::size_t n) {
        C sub = Block<C>(pos_, n);
        Advance(n);
        return sub;
    }

    /// A block that holds nothing and reports to the same root; making it does not fail.
    template <class C> C Nothing() const {
        C sub;
        sub.fault_ = fault_;
        sub.origin_ = origin_ + size_;
        return sub;
    }

    Byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    std::size_t origin_ = 0;
    mutable TByteFault own_;
    TByteFault* fault_ = &own_;

private:
    void CopyFrom(const TBounded& o) {
        data_ = o.data_;
        size_ = o.size_;
        pos_ = o.pos_;
        origin_ = o.origin_;
        own_ = o.own_;
        fault_ = o.fault_ == &o.own_ ? &own_ : o.fault_;
    }
};

} // namespace detail

/// Reads a block of bytes.
class TByteCursor : public detail::TBounded<const std::uint8_t> {
    /// Four bytes from the lowest to the highest as one word.
    static std::uint32_t Word32(std::uint32_t b0, std::uint32_t b1, std::uint32_t b2, std::uint32_t b3) {
        return b0 | b1 << 8 | b2 << 16 | b3 << 24;
    }

public:
    TByteCursor() = default;
    TByteCursor(const std::uint8_t* data, std::size_t size) : TBounded(data, size) {}
    explicit TByteCursor(std::span<const std::uint8_t> bytes) : TBounded(bytes.data(), bytes.size()) {}
    /// An array is a block of its size.
    template <std::size_t N> TByteCursor(const std::uint8_t (&bytes)[N]) : TBounded(bytes, N) {}

    // Reads at an offset of the block; the position stays.
    std::uint8_t U8At(std::size_t at) const {
        const std::uint8_t* p = Place(at, 1);
        return p != nullptr ? p[0] : 0;
    }
    std::uint16_t U16At(std::size_t at) const {
        const std::uint8_t* p = Place(at, 2);
        return p != nullptr ? static_cast<std::uint16_t>(p[0] | p[1] << 8) : 0;
    }
    std::uint32_t U32At(std::size_t at) const {
        const std::uint8_t* p = Place(at, 4);
        return p != nullptr ? Word32(p[0], p[1], p[2], p[3]) : 0;
    }
    std::uint16_t U16BEAt(std::size_t at) const {
        const std::uint8_t* p = Place(at, 2);
        return p != nullptr ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : 0;
    }
    std::uint32_t U32BEAt(std::size_t at) const {
        const std::uint8_t* p = Place(at, 4);
        return p != nullptr ? Word32(p[3], p[2], p[1], p[0]) : 0;
    }
    /// Bit `n` (0 to 7) of the byte at `at`, 0 or 1.
    std::uint32_t BitAt(std::size_t at, int n) const { return (U8At(at) >> n) & 1u; }

    // Reads at the position, which moves on by the bytes read.
    std::uint8_t U8() { return U8At(Advance(1)); }
    std::uint16_t U16() { return U16At(Advance(2)); }
    std::uint32_t U32() { return U32At(Advance(4)); }
    std::uint16_t U16BE() { return U16BEAt(Advance(2)); }
    std::uint32_t U32BE() { return U32BEAt(Advance(4)); }

    /// Copies `n` bytes from `at` to dst; when they do not fit, dst gets zeros and the cursor
    /// fails. True when they were copied.
    bool CopyAt(std::size_t at, void* dst, std::size_t n) const {
        const std::uint8_t* p = Place(at, n);
        if (p == nullptr) {
            std::memset(dst, 0, n);
            return false;
        }
        if (n != 0) std::memcpy(dst, p, n);
        return true;
    }
    bool Copy(void* dst, std::size_t n) {
        const std::size_t at = pos_;
        const bool ok = CopyAt(at, dst, n);
        Advance(n);
        return ok;
    }

    /// A zero-terminated text of at most `max` bytes from `at` (cut at `max` without a zero);
    /// a text that runs past the block fails.
    std::string TextAt(std::size_t at, std::size_t max) const {
        std::string out;
        for (std::size_t i = 0; i < max; ++i) {
            const std::uint8_t c = U8At(at + i);
            if (c == 0) break;
            out += static_cast<char>(c);
        }
        return out;
    }
    /// The offset of the first zero byte among the `max` bytes from `at`, or npos when the
    /// block holds none there; never fails.
    std::size_t ZeroAt(std::size_t at, std::size_t max = npos) const {
        if (at >= size_) return npos;
        const void* z = std::memchr(data_ + at, 0, max < size_ - at ? max : size_ - at);
        return z != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(z) - data_) : npos;
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    /// The bytes in front of the first zero among the `max` from `at`, all of those the block
    /// holds when none is zero (a text field filled to its end); never fails.
    std::size_t LengthAt(std::size_t at, std::size_t max) const {
        if (at >= size_) return 0;
        const std::size_t zero = ZeroAt(at, max);
        return zero != npos ? zero - at : (max < size_ - at ? max : size_ - at);
    }

    /// The block of `n` bytes at the position (which moves past it), or from `at`.
    TByteCursor Sub(std::size_t n) & { return NextBlock<TByteCursor>(n); }
    TByteCursor SubAt(std::size_t at, std::size_t n) const& { return Block<TByteCursor>(at, n); }
    /// The block of `n` bytes from `at` when they fit, else a block that holds nothing; neither
    /// fails, but a read from the empty block does (for records a reader tests for first).
    TByteCursor TrySubAt(std::size_t at, std::size_t n) const& {
        return Fits(at, n) ? Block<TByteCursor>(at, n) : Nothing<TByteCursor>();
    }
    /// A block that holds nothing and reports to the same root (a record the bytes lack).
    TByteCursor Empty() const& { return Nothing<TByteCursor>(); }
    /// The block from `at` to the end.
    TByteCursor From(std::size_t at) const& { return Block<TByteCursor>(at, at <= size_ ? size_ - at : 1); }
    // A block reports to its root's error, so it is never taken from a cursor about to go (a
    // root made in the same expression would leave the block reporting to nothing).
    TByteCursor Sub(std::size_t) && = delete;
    TByteCursor SubAt(std::size_t, std::size_t) const&& = delete;
    TByteCursor TrySubAt(std::size_t, std::size_t) const&& = delete;
    TByteCursor Empty() const&& = delete;
    TByteCursor From(std::size_t) const&& = delete;

    /// The whole block, for work over all of it (a sum, a copy into a record of its size).
    std::span<const std::uint8_t> View() const { return {data_, size_}; }
};

/// Writes into a block the program owns (an image record it builds).
class TByteWriter : public detail::TBounded<std::uint8_t> {
public:
    TByteWriter() = default;
    TByteWriter(std::uint8_t* data, std::size_t size) : TBounded(data, size) {}
    template <std::size_t N> explicit TByteWriter(std::uint8_t (&bytes)[N]) : TBounded(bytes, N) {}
    explicit TByteWriter(std::span<std::uint8_t> bytes) : TBounded(bytes.data(), bytes.size()) {}

    // Writes at an offset of the block (values are cut to the width); the position stays.
    void Put8At(std::size_t at, std::uint32_t v) {
        if (std::uint8_t* p = Place(at, 1)) p[0] = static_cast<std::uint8_t>(v);
    }
    void Put16At(std::size_t at, std::uint32_t v) {
        if (std::uint8_t* p = Place(at, 2)) {
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
        }
    }
    void Put32At(std::size_t at, std::uint32_t v) {
        if (std::uint8_t* p = Place(at, 4)) {
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            p[2] = static_cast<std::uint8_t>(v >> 16);
            p[3] = static_cast<std::uint8_t>(v >> 24);
        }
    }
    void Put16BEAt(std::size_t at, std::uint32_t v) {
        if (std::uint8_t* p = Place(at, 2)) {
            p[0] = static_cast<std::uint8_t>(v >> 8);
            p[1] = static_cast<std::uint8_t>(v);
        }
    }
    void Put32BEAt(std::size_t at, std::uint32_t v) {
        if (std::uint8_t* p = Place(at, 4)) {
            p[0] = static_cast<std::uint8_t>(v >> 24);
            p[1] = static_cast<std::uint8_t>(v >> 16);
            p[2] = static_cast<std::uint8_t>(v >> 8);
            p[3] = static_cast<std::uint8_t>(v);
        }
    }
    /// Sets `bits` in the byte at `at`.
    void Or8At(std::size_t at, std::uint32_t bits) {
        if (std::uint8_t* p = Place(at, 1)) p[0] = static_cast<std::uint8_t>(p[0] | bits);
    }
    /// The byte at `at` as written so far.
    std::uint8_t U8At(std::size_t at) const {
        const std::uint8_t* p = Place(at, 1);
        return p != nullptr ? p[0] : 0;
    }
    /// Sets `n` bytes from `at` to `value`; nothing is written when they do not fit.
    void FillAt(std::size_t at, std::uint8_t value, std::size_t n) {
        if (std::uint8_t* p = Place(at, n); p != nullptr && n != 0) std::memset(p, value, n);
    }
    /// Copies `n` bytes of src to `at`; nothing is written when they do not fit.
    void CopyAt(std::size_t at, const void* src, std::size_t n) {
        if (std::uint8_t* p = Place(at, n); p != nullptr && n != 0) std::memcpy(p, src, n);
    }

    // Writes at the position, which moves on by the bytes written.
    void Put8(std::uint32_t v) { Put8At(Advance(1), v); }
    void Put16(std::uint32_t v) { Put16At(Advance(2), v); }
    void Put32(std::uint32_t v) { Put32At(Advance(4), v); }
    void Put16BE(std::uint32_t v) { Put16BEAt(Advance(2), v); }
    void Put32BE(std::uint32_t v) { Put32BEAt(Advance(4), v); }
    void Copy(const void* src, std::size_t n) {
        const std::size_t at = pos_;
        CopyAt(at, src, n);
        Advance(n);
    }

    TByteWriter Sub(std::size_t n) & { return NextBlock<TByteWriter>(n); }
    TByteWriter SubAt(std::size_t at, std::size_t n) const& { return Block<TByteWriter>(at, n); }
    TByteWriter From(std::size_t at) const& { return Block<TByteWriter>(at, at <= size_ ? size_ - at : 1); }
    // Never from a writer about to go, as with the cursor.
    TByteWriter Sub(std::size_t) && = delete;
    TByteWriter SubAt(std::size_t, std::size_t) const&& = delete;
    TByteWriter From(std::size_t) const&& = delete;

    /// What was written, to read it back (the record a writer built).
    TByteCursor Reader() const { return TByteCursor(data_, size_); }
    std::span<const std::uint8_t> View() const { return {data_, size_}; }
};

/// The bytes of a text buffer (a table file read whole), to read.
inline TByteCursor ReadOver(std::string_view text) {
    return TByteCursor(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
/// The bytes of a text buffer, to write; valid while the buffer keeps its size.
inline TByteWriter WriteOver(std::string& text) {
    return TByteWriter(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
}

} // namespace bytes
