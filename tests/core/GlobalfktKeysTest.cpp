// Transmission keys between their hexadecimal text and the masked key records.
#include "core/Globalfkt.h"

#include "core/CoreFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace core_tests {
namespace {

// Writes keys from hexadecimal text into the document's key records and reads them back through
// the static record-to-text functions. The short form lies as raw bytes in KeyRecord32, the long
// form as a typed TKeyRecord. Each test works out the mask from a known plain value, applies it to
// the rest of the key, and then decodes the record twice, because decoding must not change it.
class GlobalfktKeys : public CoreTest {};

// The long form is read back from raw bytes, so the layout is fixed here: 2 + 2 + 5 * 4 = 24.
static_assert(sizeof(TKeyRecord) == 24 && offsetof(TKeyRecord, KeyNo) == 2 && offsetof(TKeyRecord, Key) == 4);

TEST_F(GlobalfktKeys, SixteenByteKeyIsStoredMaskedAndReadBack) {
    std::memset(doc.KeyRecord32, 0xEE, sizeof doc.KeyRecord32);
    const std::string key = "00112233445566778899AABBCCDDEEFF";
    gf.StoreKeyText(key, 0x1234);
    // The key number takes the first two bytes, low byte first, so 0x1234 reads 0x34, 0x12; the
    // key follows from byte 2.
    const std::uint8_t* rec = doc.KeyRecord32;
    EXPECT_EQ(rec[0], 0x34);
    EXPECT_EQ(rec[1], 0x12);
    // One mask for every byte, and not the identity.
    const std::uint8_t mask = rec[2] ^ 0x00;
    EXPECT_NE(mask, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rec[2 + i] ^ mask, 0x11 * i) << i;

    std::uint8_t before[18];
    std::memcpy(before, rec, sizeof before);
    EXPECT_EQ(Global_Fkt::KeyRecordToText({rec, 18}), key);
    EXPECT_EQ(Global_Fkt::KeyRecordToText({rec, 18}), key); // the record stays masked
    EXPECT_EQ(std::memcmp(before, rec, sizeof before), 0);

    gf.StoreKeyText("a1b2", 1); // lower case; missing digits read as 0
    EXPECT_EQ(Global_Fkt::KeyRecordToText({rec, 18}), "A1B2" + std::string(28, '0'));
}

TEST_F(GlobalfktKeys, FortyDigitKeyIsStoredMaskedAndReadBack) {
    // A value left in Word shows that storing sets it to 0.
    doc.KeyRecord.Word = 0xBEEF;
    const std::string key = "0000ABCD12345678deadbeef0000000187654321";
    gf.StoreKeyText40(key, 42);
    const TKeyRecord& rec = doc.KeyRecord;
    EXPECT_EQ(rec.Word, 0);
    EXPECT_EQ(rec.KeyNo, 42);
    // Each group of eight digits becomes one 32-bit word with the first digit highest, so
    // "0000ABCD" is 0x0000ABCD.
    const std::uint32_t plain[5] = {0x0000ABCD, 0x12345678, 0xDEADBEEF, 0x00000001, 0x87654321};
    const std::uint32_t mask = rec.Key[0] ^ plain[0];
    EXPECT_NE(mask, 0u);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(rec.Key[k] ^ mask, plain[k]) << k;

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&rec);
    const std::string text = Global_Fkt::KeyRecordToText40({bytes, sizeof rec});
    EXPECT_EQ(text, "0000ABCD12345678DEADBEEF0000000187654321");
    EXPECT_EQ(text.substr(0, 8), "0000ABCD");                            // leading zeros kept
    EXPECT_EQ(Global_Fkt::KeyRecordToText40({bytes, sizeof rec}), text); // the record stays masked
}

} // namespace
} // namespace core_tests
