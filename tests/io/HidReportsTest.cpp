// The report layout of the USB way, byte for byte as docs/links.md ("USB") gives it.
#include "io/HidReports.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks how bytes are cut into USB output reports and how input reports are turned back into
// bytes. An output report is the report number, a count, the data and zeros, reportSize + 1 bytes
// in all; an input report starts with the number only if the layout has one. Range() supplies
// ascending bytes, so a lost or swapped byte shows in the comparison.
Bytes Range(std::size_t n, std::uint8_t first = 1) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(first + i);
    return b;
}

TEST(HidReports, OutputReportsCarryTheNumberTheCountAndZeros) {
    struct Case {
        const char* what;
        io::HidLayout layout;
        std::size_t bytes;
        std::vector<std::size_t> counts;
    };
    io::HidLayout small;
    small.reportSize = 8;
    io::HidLayout numbered = small;
    numbered.reportId = 5;
    io::HidLayout big;
    big.reportSize = 1024;
    // reportSize includes the count byte, so a size of 8 carries at most seven data bytes, and ten
    // bytes become 7 and 3. At 1024 the one-byte count is the limit, and 300 bytes become 255 and
    // 45.
    const Case cases[] = {
        {"nothing", small, 0, {}},
        {"one byte", small, 1, {1}},
        {"a full report", small, 7, {7}},
        {"one past it", small, 8, {7, 1}},
        {"numbered", numbered, 10, {7, 3}},
        {"a count never past 255", big, 300, {255, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = Range(c.bytes);
        const auto reports = io::OutputReports(c.layout, bytes);
        ASSERT_EQ(reports.size(), c.counts.size());
        std::size_t at = 0;
        for (std::size_t r = 0; r < reports.size(); ++r) {
            // Starting from zeros and comparing whole reports also checks the padding behind the
            // data.
            Bytes want(1 + c.layout.reportSize, 0);
            want[0] = c.layout.reportId;
            want[1] = static_cast<std::uint8_t>(c.counts[r]);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), c.counts[r], want.begin() + 2);
            at += c.counts[r];
            EXPECT_EQ(reports[r], want) << "report " << r;
        }
    }
}

TEST(HidReports, InputReportsGiveTheirCountedBytesOnly) {
    io::HidLayout plain;
    plain.reportSize = 6;
    io::HidLayout numbered = plain;
    numbered.reportId = 3;
    struct Case {
        const char* what;
        io::HidLayout layout;
        Bytes report;
        Bytes want;
    };
    // Without a report number the count is the first byte, with one it is the second: {3, 2, 0xAA,
    // 0xBB, ...} is number 3 with two bytes.
    const Case cases[] = {
        {"counted bytes, padding dropped", plain, {3, 9, 8, 7, 0, 0}, {9, 8, 7}},
        {"count 0 carries nothing", plain, {0, 1, 2, 3, 4, 5}, {}},
        {"a count past the end gives what is there", plain, {9, 1, 2}, {1, 2}},
        {"an empty read carries nothing", plain, {}, {}},
        {"numbered: the number goes", numbered, {3, 2, 0xAA, 0xBB, 0, 0, 0}, {0xAA, 0xBB}},
        {"numbered: another number carries nothing", numbered, {4, 2, 0xAA, 0xBB, 0, 0, 0}, {}},
        {"numbered: the number alone", numbered, {3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out = {0x55}; // appended to, never replaced
        // The return value counts the bytes this call added, not the size of out, which already
        // holds one.
        EXPECT_EQ(io::TakeInputReport(c.layout, c.report, out), c.want.size());
        Bytes want = {0x55};
        want.insert(want.end(), c.want.begin(), c.want.end());
        EXPECT_EQ(out, want);
    }
}

} // namespace
