#include "ui/kit/LedPicture.h"

#include "rtl/ByteCursor.h"

#include <utility>
#include <vector>

// The file header (14 bytes) and the bitmap header (40) in front of the rows.
constexpr std::uint32_t kHeadBytes = 54;

TPicture kit::LedPicture(std::uint32_t rgb, int size) {
    const auto n = static_cast<std::uint32_t>(size);
    const std::uint32_t row = (n * 3 + 3) / 4 * 4; // rows padded to four bytes
    std::vector<std::uint8_t> b(kHeadBytes + row * n, 0);
    bytes::TByteWriter w(b.data(), b.size());
    w.Put8('B');
    w.Put8('M');
    w.Put32(kHeadBytes + row * n);
    w.Put32(0);
    w.Put32(kHeadBytes);
    w.Put32(40);
    w.Put32(n);
    w.Put32(n);
    w.Put16(1);  // planes
    w.Put16(24); // bits per pixel
    w.Put32(0);
    w.Put32(row * n);
    w.Skip(16); // resolution and palette: none
    for (int y = 0; y < size; ++y) {
        bytes::TByteWriter line = w.Sub(row); // the padding stays 0
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x - (size - 1), dy = 2 * y - (size - 1);
            const bool in = dx * dx + dy * dy <= (size - 3) * (size - 3);
            const std::uint32_t c = in ? rgb : 0xFFFFFF;
            line.Put16(c & 0xFFFF);
            line.Put8(c >> 16);
        }
    }
    TPicture p;
    p.LoadFromData(std::move(b));
    return p;
}
