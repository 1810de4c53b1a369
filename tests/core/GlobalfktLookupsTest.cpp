// Module variant queries, the panel file codes, SIA event codes and the level conversions.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

namespace core_tests {
namespace {

// Checks small lookups that turn stored codes into other codes, texts or display values. The
// module queries walk the slots of the document and the SIA query reads the settings file at the
// moment of the call. The file codes and level conversions are static and need no document. Input
// outside a table is tried as well, since callers get 0, a fallback or the unchanged value back,
// not an error.
class GlobalfktLookups : public CoreTest {
protected:
    void Slot(int s, std::uint32_t typ, std::uint32_t variante) {
        doc.CfgData.Modul[s].Typ = typ;
        doc.CfgData.Modul[s].Variante = variante;
    }
};

TEST_F(GlobalfktLookups, PortAuswahlCountAndVariants) {
    EXPECT_EQ(gf.GetPortAuswahlCount(), 0);
    EXPECT_EQ(gf.GetFirstModulVariant(), 0);
    Slot(0, 10, 24); // passed over
    // Slot 0 is passed over for the count, so type 9 variant 41 in slot 1 gives 4, while
    // GetFirstModulVariant still answers 24 from slot 0.
    Slot(1, 9, 41);
    EXPECT_EQ(gf.GetPortAuswahlCount(), 4);
    EXPECT_EQ(gf.GetFirstModulVariant(), 24);
    EXPECT_TRUE(gf.HasModulVariant(41));
    EXPECT_FALSE(gf.HasModulVariant(42));
    // Type 7 in slot 0 holds the count at 0, although type 10 variant 21 in slot 1 gives 8 as soon
    // as slot 0 no longer decides.
    Slot(0, 7, 12);
    Slot(1, 10, 21);
    EXPECT_EQ(gf.GetPortAuswahlCount(), 0);
    Slot(0, 3, 22); // a bus module type with a panel variant does not decide
    EXPECT_EQ(gf.GetPortAuswahlCount(), 8);
    Slot(15, 10, 26);
    Slot(1, 0, 0);
    EXPECT_EQ(gf.GetPortAuswahlCount(), 0);
}

TEST(GlobalfktFileCodes, VariantTable) {
    struct Row {
        int typ, variante, code, legacy;
    };
    // File codes start again for each type: code 2 means 12, 42 or 21. The way back therefore
    // needs the type as well. Within type 10 the codes begin at 2 and do not follow the variant
    // numbers, as 24 has code 4 and 23 has code 5. Variant 27 has no legacy type and gives 0.
    const Row rows[] = {{7, 11, 1, 8},  {7, 12, 2, 8},   {7, 13, 3, 8},  {9, 41, 1, 4},
                        {9, 42, 2, 3},  {10, 21, 2, 5},  {10, 22, 3, 5}, {10, 24, 4, 12},
                        {10, 23, 5, 6}, {10, 26, 6, 13}, {10, 27, 7, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(Global_Fkt::ModulVariantToFileCode(r.variante), r.code) << r.variante;
        EXPECT_EQ(Global_Fkt::FileCodeToModulVariant(r.typ, r.code), r.variante) << r.variante;
        EXPECT_EQ(Global_Fkt::ModulVariantToLegacyType(r.typ, r.code), r.legacy) << r.variante;
    }
    // A variant, code or type without an entry gives 0, and so do the gaps such as code 1 of type
    // 10.
    EXPECT_EQ(Global_Fkt::ModulVariantToFileCode(25), 0);
    EXPECT_EQ(Global_Fkt::ModulVariantToFileCode(4), 0);
    EXPECT_EQ(Global_Fkt::FileCodeToModulVariant(10, 1), 0);
    EXPECT_EQ(Global_Fkt::FileCodeToModulVariant(10, 8), 0);
    EXPECT_EQ(Global_Fkt::FileCodeToModulVariant(9, 3), 0);
    EXPECT_EQ(Global_Fkt::FileCodeToModulVariant(3, 1), 0);
    EXPECT_EQ(Global_Fkt::ModulVariantToLegacyType(10, 7), 0);
    EXPECT_EQ(Global_Fkt::ModulVariantToLegacyType(9, 3), 0);
    EXPECT_EQ(Global_Fkt::ModulVariantToLegacyType(7, 0), 0);
}

TEST_F(GlobalfktLookups, SiaCodes) {
    WriteFile(SettingsFile(),
              "[SIA Meldungsarten]\r\nSysMeldWeg1=YA-YR\r\nSysMeldS1Dev=QA\r\nRoutineMeld=RP/RX\r\n"
              "SysMeldLan=\r\n");
    // With an empty name the number picks the entry: 0 reads SysMeldWeg1 and 9 reads SysMeldS1Dev.
    // The two codes are cut out by position, so from "YA-YR" index 0 takes the first two
    // characters and index 1 the two after the separator.
    EXPECT_EQ(gf.ReadSiaCode("", 0, 0, "--"), "YA");
    EXPECT_EQ(gf.ReadSiaCode("", 0, 1, "--"), "YR");
    EXPECT_EQ(gf.ReadSiaCode("", 9, 0, "--"), "QA");
    EXPECT_EQ(gf.ReadSiaCode("", 9, 1, "--"), ""); // too short: no fallback
    EXPECT_EQ(gf.ReadSiaCode("", 2, 0, "LA"), "LA");
    EXPECT_EQ(gf.ReadSiaCode("", 3, 1, "NR"), "NR");
    // A name that is given picks the entry directly; "/" separates the codes as well as "-" does.
    EXPECT_EQ(gf.ReadSiaCode("RoutineMeld", 0, 0, "RX"), "RP");
    EXPECT_EQ(gf.ReadSiaCode("RoutineMeld", 0, 5, "RX"), "RX");
    EXPECT_EQ(gf.ReadSiaCode("", 10, 0, "ZZ"), "ZZ");
}

TEST(GlobalfktLevels, MessungValueToDisplay) {
    struct Case {
        int level, klasse;
        std::uint32_t flags;
        int shown;
    };
    // What is taken off grows with the level: 15 shows 14, 16 shows 14, 22 shows 19 and 30 shows
    // 27, while 31 and the negative level stay as they are. Level 1 depends on the class, showing
    // 0 for class 5 and 1 for class 6. Flags 2 turn level 10 into 1, but flags 255 act like 0.
    const Case cases[] = {{1, 5, 0, 0},   {1, 6, 0, 1},    {2, 1, 0, 1},   {15, 3, 0, 14}, {16, 3, 0, 14},
                          {21, 3, 0, 19}, {22, 3, 0, 19},  {30, 9, 0, 27}, {31, 9, 0, 31}, {0, 9, 0, 0},
                          {10, 3, 2, 1},  {10, 3, 255, 9}, {1, 5, 3, 1},   {-4, 1, 0, -4}};
    for (const Case& c : cases)
        EXPECT_EQ(Global_Fkt::MessungValueToDisplay(c.level, c.klasse, c.flags), c.shown)
            << c.level << " " << c.klasse << " " << c.flags;
}

TEST(GlobalfktLevels, SignalLevelToPercent) {
    struct Case {
        int rssi, rscp, mode, percent;
    };
    // Smaller numbers mean a stronger signal: 60 gives 87 and 113 gives 0, yet 40 lies outside the
    // range and also gives 0. Mode 0 takes rssi and turns to rscp when rssi is 0. Mode 1 uses rssi
    // and mode 2 rscp, without falling back to the other; mode 3 gives 0.
    const Case cases[] = {{51, 0, 0, 100}, {52, 0, 0, 100}, {60, 0, 0, 87},  {113, 0, 0, 0},  {200, 0, 0, 0},
                          {40, 0, 0, 0},   {0, 56, 0, 97},  {0, 55, 0, 100}, {60, 70, 2, 74}, {60, 70, 1, 87},
                          {0, 0, 0, 0},    {51, 55, 3, 0},  {0, 116, 2, 0},  {0, 60, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Global_Fkt::SignalLevelToPercent(c.rssi, c.rscp, c.mode), c.percent)
            << c.rssi << " " << c.rscp << " " << c.mode;
}

} // namespace
} // namespace core_tests
