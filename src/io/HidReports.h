#pragma once
// How the device's bytes sit in the HID reports of the USB way: each report carries a count
// byte and then that many of the device's bytes, the rest of the report zero. A device with
// numbered reports puts its report number before that; hidraw wants the number (0 for a device
// without numbers) before every report written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace io {

/// Which devices the USB way takes and how their reports are laid out ([USB] in the settings).
struct HidLayout {
    std::uint16_t vendorId = 0x1209;
    std::uint16_t productId = 0x0001;
    /// Bytes of one report, without its number.
    std::size_t reportSize = 64;
    /// The report number, 0 for a device without numbered reports.
    std::uint8_t reportId = 0;

    /// The device's bytes one report carries: as many as its count byte can tell.
    std::size_t PayloadPerReport() const { return reportSize - 1 < 255 ? reportSize - 1 : 255; }
    /// A report size a report can carry bytes in and hidraw can take.
    static bool UsableSize(std::size_t size) { return size >= 2 && size <= 4096; }
};

/// What write(2) to the node gets, one element a report, in order; nothing for no bytes.
std::vector<std::vector<std::uint8_t>> OutputReports(const HidLayout& layout, std::span<const std::uint8_t> bytes);

/// Appends the device's bytes of one report as read(2) gave it to `out`. A report of another
/// number, or without a count, carries nothing; a count past the report's end gives the bytes
/// the report has. Returns how many bytes it appended.
std::size_t TakeInputReport(const HidLayout& layout, std::span<const std::uint8_t> report,
                            std::vector<std::uint8_t>& out);

} // namespace io
