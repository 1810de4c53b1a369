// The stored customer block, in both forms files have held, read bounds-checked out of images
// cut at every place the rule takes a byte from.
#include "cfgimage/CustomerBlock.h"

#include "rtl/ByteCursor.h"
#include "record/CfgKunde.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct ReadCase {
    const char* name;
    std::uint32_t length; // stored length word at `at`
    std::size_t at;
    std::size_t available; // the image is exactly this long, so an over-read is out of bounds
    bool ok;
    std::size_t from; // where the copied bytes start in the image
    std::size_t count;
};

constexpr std::size_t kKunde = sizeof(TCfgKunde);

const ReadCase kReads[] = {
    {"stored length 1157", 1157, 8, 8 + kKunde, true, 8, kKunde},
    {"shorter stored length copies that many", 300, 8, 8 + 300, true, 8, 300},
    {"length 2 is a stored length", 2, 4, 8, true, 4, 2},
    {"length 0 reads the legacy place", 0, 4, kKunde, true, 0, kKunde},
    {"length 1 reads the legacy place", 1, 10, 6 + kKunde, true, 6, kKunde},
    {"length above 1157 fills exactly 1157", 5000, 8, 8 + kKunde, true, 8, kKunde},
    {"largest length word", 0xFFFFFFFF, 8, 8 + kKunde, true, 8, kKunde},
    {"length word cut off", 1157, 8, 11, false, 0, 0},
    {"place past the end", 1157, 20, 10, false, 0, 0},
    {"stored block one byte short", 1157, 8, 8 + kKunde - 1, false, 0, 0},
    {"shorter stored length cut off", 300, 8, 8 + 299, false, 0, 0},
    {"legacy place before the image", 0, 2, 2000, false, 0, 0},
    {"legacy block one byte short", 1, 4, kKunde - 1, false, 0, 0},
};

TEST(CustomerBlock, FollowsTheLengthRuleAndRefusesWhatTheImageLacks) {
    constexpr std::uint8_t kPrefill = 0x5A;
    const std::size_t serNoEnd = offsetof(TCfgKunde, SerNo) + 8;
    const std::size_t reserved = offsetof(TCfgKunde, Reserved);
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> image(c.available);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i % 251 + 1);
        for (std::size_t i = 0; i < 4 && c.at + i < image.size(); ++i)
            image[c.at + i] = static_cast<std::uint8_t>(c.length >> (8 * i));
        TCfgKunde out;
        std::memset(&out, kPrefill, sizeof out);

        const bytes::TByteCursor cursor(image);
        ASSERT_EQ(cfgimage::ReadCustomerBlock(cursor, c.at, out), c.ok);
        // A missing block is the caller's finding: the image's cursor stays whole.
        EXPECT_TRUE(cursor.Ok());

        const auto* got = reinterpret_cast<const std::uint8_t*>(&out);
        for (std::size_t i = 0; i < kKunde; ++i) {
            std::uint8_t want = kPrefill;
            if (c.ok && (i == serNoEnd || i >= reserved))
                want = 0;
            else if (c.ok && i < c.count)
                want = image[c.from + i];
            ASSERT_EQ(got[i], want) << "byte " << i;
        }
    }
}

} // namespace
