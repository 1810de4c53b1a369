#pragma once
// Bounds-checked reading of a payload: a short payload reads as zeros and marks the cursor failed.
#include <cstddef>
#include <cstdint>
#include <span>

namespace sim {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t U8() {
        if (!Have(1)) return 0;
        return data_[pos_++];
    }
    std::uint16_t U16le() {
        if (!Have(2)) return 0;
        const auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t U32le() {
        if (!Have(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return v;
    }
    /// The next n bytes, or an empty span (and a failed cursor) when fewer remain.
    std::span<const std::uint8_t> Bytes(std::size_t n) {
        if (!Have(n)) return {};
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    std::size_t Remaining() const { return data_.size() - pos_; }
    /// False once any read asked for more than there was.
    bool Ok() const { return ok_; }

private:
    bool Have(std::size_t n) {
        if (data_.size() - pos_ >= n) return true;
        ok_ = false;
        pos_ = data_.size();
        return false;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace sim
