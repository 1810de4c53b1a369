/*
 * Checks where the customer block's fields lie and how long a customer name can be. The first test
 * runs a table of single-byte writes against expected offsets; the second fills the name field to
 * its last byte.
 */
#include "record/CfgKunde.h"

#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace recordtest;

namespace {

struct KundePlace {
    const char* field;
    std::size_t offset;
    void (*write)(TCfgKunde&);
};

// The block is stored raw in the image, so these offsets are the file format.
const KundePlace kKundePlaces[] = {
    {"Length", 0, [](TCfgKunde& k) { k.Length = 0x85; }},
    {"ViewOnly", 4, [](TCfgKunde& k) { k.ViewOnly = 1; }},
    {"Numbering", 40, [](TCfgKunde& k) { k.Numbering = 1; }},
    {"RufNrCfg", 60, [](TCfgKunde& k) { k.RufNrCfg = 1; }},
    {"OptFlags", 120, [](TCfgKunde& k) { k.OptFlags = kCfgOptSia >> 8; }},
    {"KndName", 140, [](TCfgKunde& k) { k.KndName[0] = 'K'; }},
    {"Plz", 353, [](TCfgKunde& k) { k.Plz[0] = '8'; }},
    {"Memo end", 705, [](TCfgKunde& k) { k.Memo[140] = 'M'; }},
    {"SerNo", 748, [](TCfgKunde& k) { k.SerNo[0] = '1'; }},
    {"Reserved end", 1156, [](TCfgKunde& k) { k.Reserved[399] = 1; }},
};

TEST(CfgKunde, FieldsWrittenByNameLandAtTheirStoredOffsets) {
    for (const KundePlace& place : kKundePlaces) {
        SCOPED_TRACE(place.field);
        TCfgKunde kunde{};
        place.write(kunde);
        std::size_t count = 0;
        EXPECT_EQ(OnlyNonZeroOffset(kunde, count), place.offset);
        EXPECT_EQ(count, 1u);
    }
}

TEST(CfgKunde, SeventyCharacterNameFitsKndNameWithItsZero) {
    TCfgKunde kunde;
    // With every byte non-zero beforehand, the string ends at 70 characters only if its zero was
    // copied too.
    std::memset(&kunde, 0xEE, sizeof kunde);
    const std::string name(70, 'N');
    // Stops the test before the copy if the field is too short, so the copy cannot run into the
    // next one.
    ASSERT_LE(name.size() + 1, sizeof kunde.KndName);
    std::memcpy(kunde.KndName, name.c_str(), name.size() + 1);

    EXPECT_EQ(std::string(kunde.KndName), name);
    EXPECT_EQ(static_cast<std::uint8_t>(kunde.Firma[0]), 0xEE); // the next field is untouched
    // 71 bytes must fit and 72 must not, so together with the check above this fixes the field at
    // exactly 71.
    EXPECT_GT(name.size() + 2, sizeof kunde.KndName);           // one character more would not fit
}

} // namespace
