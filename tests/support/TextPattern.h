#pragma once
// Regular expressions for the tests, compiled once here: the standard library's matcher is
// costly to instantiate, and a test file that used it directly paid for it in every build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

/// Where `pattern` (ECMAScript syntax) occurs in `text`, left to right and without overlaps:
/// offset and length of each occurrence.
std::vector<std::pair<std::size_t, std::size_t>> FindAll(std::string_view text, const std::string& pattern);

/// Whether the whole of `text` matches `pattern`.
bool MatchesWhole(std::string_view text, const std::string& pattern);

/// An image without what differs from one writing of the same record to the next: its checksum
/// (the first two bytes) and every date-and-time text ("dd.mm.yyyy hh:mm:ss") blanked. `stamps`,
/// when given, gets how many times it found.
std::vector<std::uint8_t> WithoutWriteTime(std::vector<std::uint8_t> image, int* stamps = nullptr);

} // namespace testsupport
