/*
 * Runs std::regex over the raw bytes of a view, so the text needs no terminating zero, and uses
 * that search to blank what a new writing of an image changes.
 */
#include "TextPattern.h"

#include <algorithm>
#include <regex>

namespace testsupport {

std::vector<std::pair<std::size_t, std::size_t>> FindAll(std::string_view text, const std::string& pattern) {
    const std::regex re(pattern);
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), re);
         it != std::cregex_iterator(); ++it)
        found.emplace_back(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()));
    return found;
}

bool MatchesWhole(std::string_view text, const std::string& pattern) {
    return std::regex_match(text.data(), text.data() + text.size(), std::regex(pattern));
}

std::vector<std::uint8_t> WithoutWriteTime(std::vector<std::uint8_t> image, int* stamps) {
    // The view shares the image's buffer. The matches are kept as offsets and the fill keeps the
    // length, so neither goes stale while the bytes change.
    const std::string_view text(reinterpret_cast<const char*>(image.data()), image.size());
    const auto times = FindAll(text, R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    for (const auto& [at, length] : times)
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(at), length, 'X');
    // An image of fewer than two bytes has no whole checksum and stays as it is.
    if (image.size() >= 2) image[0] = image[1] = 0;
    if (stamps != nullptr) *stamps = static_cast<int>(times.size());
    return image;
}

} // namespace testsupport
