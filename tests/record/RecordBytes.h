#pragma once
// Byte-level helpers for the record tests: the blocks are compared and filled as raw bytes,
// as the program copies them.
#include "record/CfgRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace recordtest {

/// The six blocks as the main form holds them, on the heap: over 1 MB is too much for a stack frame.
struct TBlocks {
    TCfgData CfgData;
    TCfgKunde CfgKunde;
    TCfgCopy CfgSnapshot;
    TCfgCopy CfgHlpDskSave;
};

/// Value-initialised, so every byte starts zero as at program start.
template <class T> std::unique_ptr<T> MakeZero() {
    return std::make_unique<T>();
}

template <class T> const std::uint8_t* Bytes(const T& block) {
    return reinterpret_cast<const std::uint8_t*>(&block);
}
template <class T> std::uint8_t* Bytes(T& block) {
    return reinterpret_cast<std::uint8_t*>(&block);
}

/// A pattern that differs from any other seed's at every byte.
template <class T> void FillPattern(T& block, std::uint8_t seed) {
    std::uint8_t* p = Bytes(block);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<std::uint8_t>(i * 31 + seed);
}

template <class T> bool AllZero(const T& block) {
    const std::uint8_t* p = Bytes(block);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        if (p[i] != 0) return false;
    return true;
}

template <class T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// The offset of the first non-zero byte (sizeof(T) if none) and, in `count`, how many there are:
/// where a single write landed.
template <class T> std::size_t OnlyNonZeroOffset(const T& block, std::size_t& count) {
    const std::uint8_t* p = Bytes(block);
    std::size_t first = sizeof(T);
    count = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        if (p[i] == 0) continue;
        if (count++ == 0) first = i;
    }
    return first;
}

} // namespace recordtest
