/*
 * Builds report payloads as byte vectors: a sub-code followed by given bytes, and the GSM provider
 * report laid out at fixed offsets. That report starts zero-filled and PutText copies only
 * characters, so terminators and unused bytes are zeros left from the fill.
 */
#include "DeviceReports.h"

#include "DeviceCommands.h"

#include <algorithm>

namespace sim {

void PutText(std::vector<std::uint8_t>& p, std::size_t at, const std::string& text, std::size_t field) {
    const std::size_t n = std::min(text.size(), field - 1); // the field keeps its terminator
    std::copy_n(text.begin(), n, p.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<std::uint8_t> HelpdeskReport(std::uint8_t sub, std::span<const std::uint8_t> contents) {
    // Sized first: GCC 12 at -O2 misreads an insert after a one-byte start as out of bounds.
    std::vector<std::uint8_t> p(1 + contents.size());
    p[0] = sub;
    std::copy(contents.begin(), contents.end(), p.begin() + 1);
    return p;
}

std::vector<std::uint8_t> GsmProviderReport(const GsmProviderSettings& s) {
    // At least 16 bytes are kept for the IMSI: an empty or 15-character one gives 211 + 16 = 227
    // bytes, a longer one makes the report grow.
    std::vector<std::uint8_t> p(kProviderImsiAt + std::max<std::size_t>(s.imsi.size(), 15) + 1, 0);
    p[0] = s.status;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        const GsmProviderEntry& e = s.entries[i];
        // Entry 1 starts at 1 + 22 = 23: state at 23, name field 24 to 40, code 41 to 44 with the
        // low byte first.
        const std::size_t at = 1 + i * kProviderEntrySize;
        p[at] = e.state;
        PutText(p, at + 1, e.name, 17);
        for (int b = 0; b < 4; ++b)
            p[at + 18 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(e.code >> (8 * b));
    }
    p[177] = s.level1;
    p[178] = s.level2;
    p[179] = s.mode;
    PutText(p, kProviderSimAt, s.simNumber, 30);
    PutText(p, kProviderImsiAt, s.imsi, p.size() - kProviderImsiAt);
    return p;
}

} // namespace sim
