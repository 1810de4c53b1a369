// Interface-record queries and the routing queries of lines and receiving centres.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

namespace core_tests {
namespace {

// Fills interface, line and receiving-centre records in the document and asks the query methods
// about them. Line indices count from zero, while a destination slot holds the centre's index plus
// one, with 0 for none. Tests about routing first call Unrouted, since a line counts as unrouted
// only when both its codes are 255. The last test takes module names from the language file.
class GlobalfktModules : public CoreTest {
protected:
    TCfgData& d() { return doc.CfgData; }
    void Port(int idx, bool inUse, std::uint32_t fkt) {
        d().SchnittstPort[idx].Aktiv = inUse ? 1 : 0;
        d().SchnittstPort[idx].Funktion = fkt;
    }
    void Unrouted() {
        for (TCfgLinieNsl& n : d().LinieNsl) {
            n.Code = 255;
            n.CodeRuhe = 255;
        }
    }
};

TEST_F(GlobalfktModules, InterfaceRecordsAskedInOrder) {
    struct Case {
        int idx;
        bool inUse;
        bool found;
        int index;
    };
    // Records 0, 3, 4 and 5 answer only while in use, record 6 answers even when it is not, and 1,
    // 2, 7 and 9 do not answer at all.
    const Case cases[] = {
        {0, true, true, 0},  {0, false, false, 0}, {1, true, false, 0}, {2, true, false, 0},
        {3, true, true, 3},  {3, false, false, 0}, {4, true, true, 4},  {5, true, true, 5},
        {6, false, true, 6}, {7, true, false, 0},  {9, true, false, 0},
    };
    // Index 0 means both "record 0" and "not found", so a caller needs HasSchnittstFunction to
    // tell the two apart.
    for (const Case& c : cases) {
        for (TCfgSchnittstPort& r : d().SchnittstPort) {
            r.Aktiv = 0;
            r.Funktion = 0;
        }
        Port(c.idx, c.inUse, 8);
        EXPECT_EQ(gf.HasSchnittstFunction(8), c.found) << c.idx << c.inUse;
        EXPECT_EQ(gf.GetSchnittstIndex(8), c.index) << c.idx << c.inUse;
    }
    // The first record in the asking order answers.
    Port(6, false, 4);
    // Record 6 would answer too, but record 4 is asked before it.
    Port(4, true, 4);
    EXPECT_EQ(gf.GetSchnittstIndex(4), 4);
    EXPECT_FALSE(gf.HasSchnittstFunction(5));
}

TEST_F(GlobalfktModules, NslRoutingEmptyIgnoresDestinations) {
    Unrouted();
    d().LinieNsl[7].Ziel[0] = 3;
    EXPECT_TRUE(gf.IsLinieNslEmpty(7));
    d().LinieNsl[7].SiaCode = Global_Fkt::CodeTextToWord("BA");
    EXPECT_FALSE(gf.IsLinieNslEmpty(7));
    d().LinieNsl[7].SiaCode = 0;
    // Either a SIA code or a CodeRuhe other than 255 makes the routing count, even with Code still
    // at 255.
    d().LinieNsl[7].CodeRuhe = 0x31;
    EXPECT_FALSE(gf.IsLinieNslEmpty(7));
    EXPECT_TRUE(gf.IsLinieNslEmpty(-1)); // no record: nothing routed
    EXPECT_TRUE(gf.IsLinieNslEmpty(256));
}

TEST_F(GlobalfktModules, TelimCentreMustCoverEveryRoutedLine) {
    Unrouted();
    TCfgZielNsl& z = d().ZielNsl[2];
    z.Typ = 1;
    EXPECT_FALSE(gf.HasLinieOutsideZielRange(2)); // nothing routed to it
    d().LinieNsl[8].Code = 0x20;
    // The value 3 routes the line to centre index 2; a match in one of the first eight slots is
    // enough.
    d().LinieNsl[8].Ziel[5] = 3;
    EXPECT_TRUE(gf.HasLinieOutsideZielRange(2)); // no number at all

    rtl::ToRecordText(z.ID[0], "1234");
    EXPECT_TRUE(gf.HasLinieOutsideZielRange(2)); // line 9 outside 1..8
    z.Telim16 = 1;
    EXPECT_FALSE(gf.HasLinieOutsideZielRange(2)); // 1..16

    // With own line numbers the number counts, not the position.
    doc.CfgKunde.OptLiNr = 1;
    d().Linie[8].LiNr = 24;
    EXPECT_TRUE(gf.HasLinieOutsideZielRange(2));
    rtl::ToRecordText(z.ID[3], "9");
    EXPECT_FALSE(gf.HasLinieOutsideZielRange(2)); // 25..32
    d().LinieNsl[8].Ziel[5] = 0;
    d().LinieNsl[8].Ziel[8] = 3; // slots beyond the eighth are not looked at
    d().Linie[8].LiNr = 200;
    EXPECT_FALSE(gf.HasLinieOutsideZielRange(2));

    z.Typ = 2;
    // The line is routed to the centre again and its number 200 fits no block, so only the changed
    // Typ keeps the answer false.
    d().LinieNsl[8].Ziel[0] = 3;
    EXPECT_FALSE(gf.HasLinieOutsideZielRange(2)); // another protocol
    EXPECT_FALSE(gf.HasLinieOutsideZielRange(8));
}

TEST_F(GlobalfktModules, AreasOfArmingLinesMarked) {
    d().Linie[0].LiFkt = 2;
    d().Linie[0].Bereich = 3;
    d().Linie[1].LiFkt = 4;
    d().Linie[1].Bereich = 15;
    d().Linie[2].LiFkt = 9;
    d().Linie[2].Bereich = 5;
    d().Linie[3].LiFkt = 4;
    d().Linie[3].Bereich = 16; // no entry for it
    // Entry 16 is a guard behind the sixteen areas: area 16 of record 3 must leave its 99 alone.
    // Entry 7 is set beforehand to show that marking adds to the flags and does not clear them.
    std::uint32_t flags[17] = {};
    flags[7] = 1;
    flags[16] = 99;
    gf.MarkLinieNumbersUsed(flags);
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(flags[b], (b == 3 || b == 7 || b == 15) ? 1u : 0u) << b;
    EXPECT_EQ(flags[16], 99u);
}

TEST_F(GlobalfktModules, ConnectionKeyOfAnyCentre) {
    EXPECT_FALSE(gf.HasZielIpAddress());
    // The answer comes from the Schluessel texts; one filled text is enough, here the fourth of
    // the centre at index 7.
    rtl::ToRecordText(d().ZielNsl[7].Schluessel[3], "00112233445566778899AABBCCDDEEFF");
    EXPECT_TRUE(gf.HasZielIpAddress());
}

TEST_F(GlobalfktModules, ExtensionModuleNames) {
    WriteFile(LanguageFile(), "[ZusatzBg]\r\nTYP_JIQ3=JIQ 3\r\nTYP_JIQ4=JIQ 4\r\nTYP_JIQ4EM=JIQ 4 EM\r\n"
                              "TYP_JULK5=K5\r\nTYP_SECURIFIRE=SF\r\nTYP_ESPA=ESPA\r\n");
    EXPECT_EQ(gf.GetZusatzBgName(4), "JIQ 3");
    EXPECT_EQ(gf.GetZusatzBgName(17), "ESPA");
    EXPECT_EQ(gf.GetZusatzBgName(18), "K5");
    EXPECT_EQ(gf.GetZusatzBgName(1), "**"); // key missing
    EXPECT_EQ(gf.GetZusatzBgName(19), "**");
    EXPECT_EQ(gf.GetZusatzBgName(-1), "**");
    // With this device kind and group the same number leads to another key: 4 moves from TYP_JIQ3
    // to TYP_JIQ4, and 18 from TYP_JULK5 to TYP_SECURIFIRE.
    doc.CfgKunde.DevKind = 7;
    d().Geraet.GrpTyp = 3;
    EXPECT_EQ(gf.GetZusatzBgName(4), "JIQ 4");
    EXPECT_EQ(gf.GetZusatzBgName(8), "JIQ 4 EM");
    EXPECT_EQ(gf.GetZusatzBgName(18), "SF");
}

} // namespace
} // namespace core_tests
