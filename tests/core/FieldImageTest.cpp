// An area's plain fields at their catalogue places in an image block: the exact bytes of a
// block, the bytes it leaves, an element's block, and blocks or entries that do not fit.
#include "core/FieldImage.h"
#include "core/fields/ZielNsl.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace field_image_test {
namespace {

using fields::TAreaId;
namespace block = fields::ZielNsl::image;

constexpr std::uint8_t kUntouched = 0xEE;

TCfgZielNsl Destination() {
    TCfgZielNsl z{};
    z.Pollfre = 0x1234;
    z.Toleranz = 0xABCD;
    z.Pollfre2 = 0x1FF; // wider than its byte: the image keeps the low one
    z.MaxVbTime = 0x10203;
    z.RouteTime = 0x0506;
    z.IpZeit = 0x0708;
    z.AutoS[2].TryTime = 0x0910;
    z.AutoS[2].TryDelay = 0x1112;
    return z;
}

TEST(FieldImage, ABlockHoldsItsFieldsAtTheirPlacesAndNothingElse) {
    struct Case {
        const char* name;
        std::uint8_t block;
        std::size_t size;
        int element;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    };
    const Case cases[] = {
        {"values", block::Values, 20, 0, {{0, 0x34}, {1, 0x12}, {2, 0xCD}, {3, 0xAB}}},
        {"IP mode 2", block::IpMode2, 176, 0, {{81, 0xFF}, {82, 0x03}, {83, 0x02}}},
        {"IP time", block::IpTime, 176, 0, {{84, 0x08}, {85, 0x07}}},
        {"third trust centre", block::TrustCentre, 32, 2, {{8, 0x10}, {9, 0x09}, {10, 0x12}, {11, 0x11}}},
    };
    const TCfgZielNsl z = Destination();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> buf(c.size, kUntouched);
        bytes::TByteWriter out(buf.data(), buf.size());
        fields::WriteImageBlock(TAreaId::ZielNsl, c.block, z, out, c.element);
        EXPECT_TRUE(out.Ok());
        std::vector<std::uint8_t> expected(c.size, kUntouched);
        for (const auto& [at, value] : c.bytes)
            expected[at] = value;
        EXPECT_EQ(buf, expected);

        // Read back into a record that holds other values: the block's fields take the bytes
        // (cut to what the image keeps), every other field keeps its own.
        TCfgZielNsl back{};
        std::memset(&back, 0x5A, sizeof back);
        fields::ReadImageBlock(TAreaId::ZielNsl, c.block, bytes::TByteCursor(buf.data(), buf.size()), back,
                               c.element);
        TCfgZielNsl want{};
        std::memset(&want, 0x5A, sizeof want);
        switch (c.block) {
        case block::Values:
            want.Pollfre = 0x1234;
            want.Toleranz = 0xABCD;
            break;
        case block::IpMode2:
            want.Pollfre2 = 0xFF;
            want.MaxVbTime = 0x0203;
            break;
        case block::IpTime:
            want.IpZeit = 0x0708;
            break;
        default:
            want.AutoS[2].TryTime = 0x0910;
            want.AutoS[2].TryDelay = 0x1112;
            break;
        }
        EXPECT_EQ(std::memcmp(&back, &want, sizeof back), 0);
    }
}

TEST(FieldImage, ABlockOfAnotherSizeOrAnEntryTheFieldLacksFailsTheCursor) {
    const TCfgZielNsl z = Destination();
    {
        std::array<std::uint8_t, 19> buf{};
        bytes::TByteWriter out(buf.data(), buf.size());
        fields::WriteImageBlock(TAreaId::ZielNsl, block::Values, z, out);
        EXPECT_FALSE(out.Ok());
        EXPECT_EQ(buf, (std::array<std::uint8_t, 19>{}));
    }
    {
        std::array<std::uint8_t, 32> buf{};
        bytes::TByteWriter out(buf.data(), buf.size());
        fields::WriteImageBlock(TAreaId::ZielNsl, block::TrustCentre, z, out, 4);
        EXPECT_FALSE(out.Ok());
    }
    {
        // A short block read: the record keeps what it had, and the root of the block knows.
        std::array<std::uint8_t, 40> file{};
        file.fill(0x77);
        const bytes::TByteCursor root(file.data(), file.size());
        TCfgZielNsl back = z;
        fields::ReadImageBlock(TAreaId::ZielNsl, block::Values, root.SubAt(30, 10), back);
        EXPECT_FALSE(root.Ok());
        EXPECT_EQ(root.FailedAt(), 30u);
        EXPECT_EQ(std::uint32_t{back.Pollfre}, std::uint32_t{z.Pollfre});
    }
    {
        std::array<std::uint8_t, 176> buf{};
        bytes::TByteWriter out(buf.data(), buf.size());
        fields::WriteImageBlock(TAreaId::ZielNsl, block::None, z, out);
        EXPECT_FALSE(out.Ok());
    }
}

} // namespace
} // namespace field_image_test
