#pragma once
// Picture files made in the test: a real 24-bit bitmap, and PNG and JPEG headers (enough for
// the size, which is all the control layer reads).
#include <cstdint>
#include <string>
#include <vector>

namespace vcltest {

inline void PutLe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutBe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

/// A bottom-up 24-bit bitmap filled with one 0xRRGGBB colour.
inline std::vector<std::uint8_t> MakeBmp(int width, int height, std::uint32_t rgb = 0xFF0000) {
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> b{'B', 'M'};
    PutLe(b, static_cast<std::uint32_t>(54 + stride * height), 4);
    PutLe(b, 0, 4);
    PutLe(b, 54, 4);
    PutLe(b, 40, 4);
    PutLe(b, static_cast<std::uint32_t>(width), 4);
    PutLe(b, static_cast<std::uint32_t>(height), 4);
    PutLe(b, 1, 2);
    PutLe(b, 24, 2);
    PutLe(b, 0, 4);
    PutLe(b, static_cast<std::uint32_t>(stride * height), 4);
    PutLe(b, 2835, 4);
    PutLe(b, 2835, 4);
    PutLe(b, 0, 4);
    PutLe(b, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.push_back(static_cast<std::uint8_t>(rgb));
            b.push_back(static_cast<std::uint8_t>(rgb >> 8));
            b.push_back(static_cast<std::uint8_t>(rgb >> 16));
        }
        for (int pad = width * 3; pad < stride; ++pad)
            b.push_back(0);
    }
    return b;
}

inline std::vector<std::uint8_t> MakePngHeader(int width, int height) {
    std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PutBe(b, 13, 4);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    PutBe(b, static_cast<std::uint32_t>(width), 4);
    PutBe(b, static_cast<std::uint32_t>(height), 4);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

/// SOI, an APP0 segment to walk past, then a baseline start of frame.
inline std::vector<std::uint8_t> MakeJpegHeader(int width, int height) {
    std::vector<std::uint8_t> b{0xFF, 0xD8, 0xFF, 0xE0};
    PutBe(b, 16, 2);
    b.insert(b.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    b.insert(b.end(), {0xFF, 0xC0});
    PutBe(b, 17, 2);
    b.push_back(8);
    PutBe(b, static_cast<std::uint32_t>(height), 2);
    PutBe(b, static_cast<std::uint32_t>(width), 2);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return b;
}

inline std::string AsString(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

} // namespace vcltest
