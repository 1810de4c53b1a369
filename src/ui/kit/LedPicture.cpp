#include "ui/kit/LedPicture.h"

#include <utility>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

TPicture kit::LedPicture(std::uint32_t rgb, int size) {
    const auto n = static_cast<std::uint32_t>(size);
    std::vector<std::uint8_t> b = {'B', 'M'};
    const std::uint32_t row = (n * 3 + 3) / 4 * 4; // rows padded to four bytes
    Put32(b, 54 + row * n);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, n);
    Put32(b, n);
    b.push_back(1), b.push_back(0), b.push_back(24), b.push_back(0);
    Put32(b, 0);
    Put32(b, row * n);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x - (size - 1), dy = 2 * y - (size - 1);
            const bool in = dx * dx + dy * dy <= (size - 3) * (size - 3);
            const std::uint32_t c = in ? rgb : 0xFFFFFF;
            b.push_back(static_cast<std::uint8_t>(c));
            b.push_back(static_cast<std::uint8_t>(c >> 8));
            b.push_back(static_cast<std::uint8_t>(c >> 16));
        }
        for (std::uint32_t pad = n * 3; pad < row; ++pad)
            b.push_back(0);
    }
    TPicture p;
    p.LoadFromData(std::move(b));
    return p;
}
