/*
 * Packs a byte stream into fixed-size HID output reports and unpacks input reports, both by the
 * HidLayout passed in; no state is kept between calls.
 */
#include "io/HidReports.h"

#include <algorithm>

namespace io {

std::vector<std::vector<std::uint8_t>> OutputReports(const HidLayout& layout, std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> reports;
    const std::size_t per = layout.PayloadPerReport();
    // With 64-byte reports, 100 bytes become two reports of 65 bytes with counts 63 and 37. The
    // report size must be at least 2, since at 1 the step is zero and the loop would not end.
    for (std::size_t at = 0; at < bytes.size(); at += per) {
        const std::size_t n = std::min(per, bytes.size() - at);
        std::vector<std::uint8_t> report(1 + layout.reportSize, 0);
        report[0] = layout.reportId;
        report[1] = static_cast<std::uint8_t>(n);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, report.begin() + 2);
        reports.push_back(std::move(report));
    }
    return reports;
}

std::size_t TakeInputReport(const HidLayout& layout, std::span<const std::uint8_t> report,
                            std::vector<std::uint8_t>& out) {
    if (layout.reportId != 0) {
        if (report.empty() || report[0] != layout.reportId) return 0;
        report = report.subspan(1);
    }
    if (report.empty()) return 0;
    const std::size_t n = std::min<std::size_t>(report[0], report.size() - 1);
    out.insert(out.end(), report.begin() + 1, report.begin() + 1 + static_cast<std::ptrdiff_t>(n));
    return n;
}

} // namespace io
