#pragma once
// A table column's title that stands for a caption of a page: the caption itself, or where that
// leaves no blank in the column, the caption shortened.
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// The title is the caption when that fits the column of `width` with a blank to spare; else
/// the caption shortened: its first letter and then only letters of it, in its order, perhaps
/// with a period for the shortening, leaving a blank.
inline void ExpectTitleOf(const std::string& title, const std::string& caption, int width) {
    if (static_cast<int>(caption.size()) < width) {
        EXPECT_EQ(title, caption);
        return;
    }
    ASSERT_FALSE(title.empty()) << caption;
    EXPECT_LT(static_cast<int>(title.size()), width) << title << ": no blank before the next column";
    const std::string letters = title.back() == '.' ? title.substr(0, title.size() - 1) : title;
    bool inOrder = title[0] == caption[0];
    std::size_t at = 0;
    for (const char c : letters) {
        if (c == ' ' || !inOrder) continue;
        at = caption.find(c, at);
        inOrder = at != std::string::npos;
        ++at;
    }
    EXPECT_TRUE(inOrder) << "\"" << title << "\" does not shorten \"" << caption << "\"";
}

} // namespace testing_support
