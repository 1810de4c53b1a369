// The user string puts each field at its byte (byte 0 being the command byte 'a').
#include "DeviceIdentity.h"

#include <gtest/gtest.h>

namespace {

// Gives nearly every field a value of its own, so that two fields put in each other's place show
// up, and compares the payload byte by byte.
TEST(DeviceIdentity, FieldsStandAtTheirBytes) {
    sim::DeviceIdentity id;
    id.serial = "AB12CD34EF"; // longer than 8: cut
    id.identWord = 0x1234;
    id.ipType = 3;
    id.slot1 = 2;
    id.slot2 = 5;
    id.slot3 = 9;
    id.fwMajor = 7;
    id.fwMinor = 11;
    id.variantOverride = 6;
    id.noCfg = true;
    id.cfgFormat = 0x0757;
    id.featureFlags = 0x0201;
    id.featureFlags2 = 0x0001;
    id.byte33 = 0x33;
    id.fwKind = 0x11;
    id.boardType = 0xCF;
    id.devType = 12;
    id.identVariant = 7;
    id.callback = true;
    id.devTypeText = "\x04"
                     "UMTS V7.11 and far too long";

    const auto p = sim::UserStringPayload(id);
    // An assertion, not an expectation: the reads below index the payload and must not run past a
    // shorter one.
    ASSERT_EQ(p.size(), sim::kUserStringPayloadSize);
    // The payload leaves out the command byte, so byte n of the user string is at index n - 1:
    // byte 9 is p[8].
    auto byte = [&p](std::size_t n) { return p[n - 1]; };
    EXPECT_EQ(std::string(p.begin(), p.begin() + 8), "AB12CD34");
    EXPECT_EQ(byte(9), 0x12); // big-endian
    EXPECT_EQ(byte(10), 0x34);
    EXPECT_EQ(byte(11), 3);
    EXPECT_EQ(byte(12), 2);
    EXPECT_EQ(byte(13), 5);
    EXPECT_EQ(byte(14), 9);
    EXPECT_EQ(byte(15), 7);
    EXPECT_EQ(byte(16), 11);
    EXPECT_EQ(byte(17), 6);
    EXPECT_EQ(byte(18), 1);
    EXPECT_EQ(byte(19), 0x57); // low byte first
    EXPECT_EQ(byte(20), 0x07);
    EXPECT_EQ(byte(21), 0x01);
    EXPECT_EQ(byte(22), 0x02);
    EXPECT_EQ(byte(23), 0x01);
    EXPECT_EQ(byte(24), 0x00);
    // Nothing set above lands in this stretch, so it must stay zero.
    for (std::size_t n = 25; n <= 32; ++n)
        EXPECT_EQ(byte(n), 0) << n;
    EXPECT_EQ(byte(33), 0x33);
    EXPECT_EQ(byte(34), 0x11);
    EXPECT_EQ(byte(35), 0xCF);
    EXPECT_EQ(byte(36), 12);
    EXPECT_EQ(byte(37), 7);
    EXPECT_EQ(byte(40), 1);
    // Index 42 is byte 43. The text has room for 19 bytes, the leading \x04 and 18 characters,
    // which cuts it after "far".
    EXPECT_EQ(std::string(p.begin() + 42, p.begin() + 61), std::string("\x04"
                                                                       "UMTS V7.11 and far"));
    EXPECT_EQ(byte(62), 0); // the text stays zero-terminated
}

// Three digits fill bytes 1 to 3; the remaining five of the field, p[3] to p[7], must be zero
// bytes and not blanks or the digit '0'.
TEST(DeviceIdentity, ShortSerialIsZeroPadded) {
    sim::DeviceIdentity id;
    id.serial = "123";
    const auto p = sim::UserStringPayload(id);
    EXPECT_EQ(p[2], '3');
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(p[i], 0);
}

} // namespace
