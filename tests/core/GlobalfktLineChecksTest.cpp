// Line, virtual-line and port consistency checks and the path activation words.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"
#include "core/MainTextKeys.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <memory>

namespace core_tests {
namespace {

class GlobalfktLineChecks : public CoreTest {
protected:
    // The member g is built before this body runs, so the checks must take their messages from the
    // context when called, not when g is built.
    GlobalfktLineChecks() {
        ctx.MsgAllg[Index("MsgBereichError")] = " doppelt: ";
        ctx.MsgAllg[Index("MsgMentalLockError")] = " ohne Sperre";
        ctx.MsgAllg[Index("MsgAbSchaltLineOhneSULinie")] = " ohne Scharf";
        ctx.MsgAllg[Index("MsgPortBereichError")] = " ohne Bereich";
        ctx.MsgAllg[Index("MsgVirtBereich")] = "Buendel";
        ctx.MsgAllg[Index("MsgVirtBereich1")] = "L";
        ctx.MsgAllg[Index("MsgVirtBereich2")] = "V";
        ctx.MsgAllg[Index("MsgVirtBereich3")] = "B";
        for (int i = 0; i < 256; ++i) { // no line routed to a receiving centre
            d().LinieNsl[i].Code = 255;
            d().LinieNsl[i].CodeRuhe = 255;
        }
    }
    static int Index(const std::string& key);
    // A reference into the document that g also works on, so each change is seen by the next
    // check.
    TCfgData& d() { return doc.CfgData; }
    void Line(int i, std::uint32_t fkt, std::uint32_t bereich) {
        d().Linie[i].LiFkt = fkt;
        d().Linie[i].Bereich = bereich;
    }
    Global_Fkt g{doc, ctx};
};

// A message is addressed by its key, which keeps the tests independent of the table order. An
// unknown key fails the test but still returns 0, so the caller goes on with entry 0.
int GlobalfktLineChecks::Index(const std::string& key) {
    for (int i = 0; i < 155; ++i)
        if (key == mainform_keys::kMsgAllg[i]) return i;
    ADD_FAILURE() << key;
    return 0;
}

TEST_F(GlobalfktLineChecks, NothingToFindGivesEmptyTexts) {
    EXPECT_EQ(g.CheckLinieNumberUnique(true), "");
    EXPECT_EQ(g.CheckLinieRef9(true), "");
    EXPECT_EQ(g.CheckLinieNumberUsed(false), ""); // no box either
    EXPECT_EQ(g.CheckPortFunctionRows(false), "");
    // The bundle check reports nothing found as a single space, not as an empty text.
    EXPECT_EQ(g.CheckLinienBuendel(), " ");
}

TEST_F(GlobalfktLineChecks, AreaSharedByArmingLines) {
    // Functions 4 and 2 both count as arming, and area 0 is an area like the others. Texts show
    // the index plus one, so records 3 and 7 read "4/8".
    Line(3, 4, 0);
    Line(7, 2, 0);
    EXPECT_EQ(g.CheckLinieNumberUnique(true), "0 doppelt: 4/8");
    Line(7, 2, 5);
    EXPECT_EQ(g.CheckLinieNumberUnique(true), "");
    // Records 7, 9 and 12 now share area 5, yet only 8/10 is named, not 8/13 or 10/13.
    Line(9, 2, 5);
    Line(12, 2, 5);
    EXPECT_EQ(g.CheckLinieNumberUnique(true), "5 doppelt: 8/10"); // only the first pair
    dialogs.ExpectBox("5 doppelt: 8/10");
    EXPECT_EQ(g.CheckLinieNumberUnique(false), "Error");
}

TEST_F(GlobalfktLineChecks, LockLineNeedsFunctionFourInItsArea) {
    // Function 9 is the one that asks for a partner; the partner may stand far behind it, as
    // record 200 does below.
    Line(0, 9, 2);
    Line(1, 2, 2); // function 2 does not serve
    EXPECT_EQ(g.CheckLinieRef9(true), "1 ohne Sperre");
    EXPECT_TRUE(gf.HasLinieRef9(2));
    EXPECT_FALSE(gf.HasLinieRef9(1));
    Line(200, 4, 2);
    EXPECT_EQ(g.CheckLinieRef9(true), "");
}

TEST_F(GlobalfktLineChecks, SwitchOffLineNeedsArmingLine) {
    // Abschaltbar alone raises the demand; LiFkt of record 5 is still unset.
    d().Linie[5].Abschaltbar = 1;
    d().Linie[5].Bereich = 3;
    dialogs.ExpectBox("6 ohne Scharf");
    EXPECT_EQ(g.CheckLinieNumberUsed(false), "Error");
    // An arming line with function 2 in the same area 3 meets the demand of record 5.
    Line(6, 2, 3);
    EXPECT_EQ(g.CheckLinieNumberUsed(true), "");
    d().Linie[6].LiFkt = 4;
    d().Linie[5].LiFkt = 4; // itself does not count
    d().Linie[6].Bereich = 1;
    EXPECT_EQ(g.CheckLinieNumberUsed(true), "6 ohne Scharf");
}

TEST_F(GlobalfktLineChecks, PortWithAreaFunctionNeedsAnArea) {
    d().Port[151].Fkt = 3;
    EXPECT_EQ(g.CheckPortFunctionRows(true), "152 ohne Bereich");
    // One area entry that is set is enough, whichever it is; here it is the sixteenth.
    d().Port[151].Bereiche[15] = 1;
    d().Port[10].Fkt = 5; // other functions need none
    EXPECT_EQ(g.CheckPortFunctionRows(true), "");
}

TEST_F(GlobalfktLineChecks, BundledLinesMustShareTheirArea) {
    // Code 1 replaces the 255 of the constructor and so puts the line in use.
    auto route = [&](int i, std::uint32_t v, std::uint32_t bereich) {
        d().Linie[i].VirtLiNr = v;
        d().Linie[i].Bereich = bereich;
        d().LinieNsl[i].Code = 1;
    };
    route(2, 32, 1);
    route(9, 32, 4);
    EXPECT_EQ(g.CheckLinienBuendel(), " "); // option and bus off
    // LiBuendel and OptBereich must both be set before lines are compared; one of them alone still
    // gives the space.
    d().SchnittstAllg.LiBuendel = 1;
    EXPECT_EQ(g.CheckLinienBuendel(), " ");
    doc.CfgKunde.OptBereich = 1;
    // The heading is followed by one row for each line of the bundle. The line number is the index
    // plus one, while the virtual line and the area appear as stored.
    EXPECT_EQ(g.CheckLinienBuendel(), "Buendel \nL3  V32  B1 \nL10  V32  B4");

    // Lines not in use do not count, whatever their area.
    d().LinieNsl[9].Code = 255;
    // With Code at 255, a voice text of "-----" and an SMS text of "0" also count as unused. A
    // real SMS text such as "Alarm" brings the line back into the comparison.
    rtl::ToRecordText(d().LinieVoice[9].Ansage, "-----");
    rtl::ToRecordText(d().LinieSms[9].Txt, "0");
    EXPECT_EQ(g.CheckLinienBuendel(), " ");
    rtl::ToRecordText(d().LinieSms[9].Txt, "Alarm");
    EXPECT_NE(g.CheckLinienBuendel(), " ");
    d().Linie[9].VirtLiNr = 0; // no virtual line
    EXPECT_EQ(g.CheckLinienBuendel(), " ");
}

TEST_F(GlobalfktLineChecks, PathActivationWords) {
    struct Case {
        // The inputs of a row: device type and variant, then the settings of the single paths as
        // they are written to the document below.
        std::uint32_t typ, sub, isdn, x31, gsm, umts, wan, lan, pstn;
        // The words expected back. They mostly carry the setting itself, so type 5 with WAN 2 and
        // PSTN 1 gives 1 and 2, but type 3 variant 5 turns LAN 7 into 1.
        std::uint32_t w1, w2, w3;
        bool any;
    };
    // Stands in the second word for device types with one path. It does not count as active: type
    // 6 with everything off returns false.
    constexpr std::uint32_t none = Global_Fkt::WegNone;
    const Case cases[] = {
        {0, 0, 2, 1, 0, 0, 0, 0, 0, 2, 1, 0, true},
        {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, true},
        {2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, false}, // variant 4 uses the LAN
        {2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, true},
        {3, 5, 0, 0, 0, 0, 0, 7, 0, 0, 0, 1, true}, // WAN off, LAN on
        {3, 5, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0, false},
        {7, 4, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, true},
        {4, 0, 0, 0, 3, 0, 0, 0, 0, 0, 3, 0, true},
        {5, 0, 0, 0, 0, 0, 2, 0, 1, 1, 2, 0, true},
        {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, none, 0, false},
        {9, 5, 0, 0, 0, 0, 0, 0, 0, 0, none, 0, false},
        {9, 0, 0, 0, 0, 0, 4, 0, 0, 4, none, 0, true},
        {10, 0, 0, 0, 1, 0, 0, 0, 0, 1, none, 0, true},
        {12, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, true},
        {13, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, false},
        {3, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, false}, // the third word counts for variant 5 only
    };
    for (const Case& c : cases) {
        d().Geraet.DevTyp = c.typ;
        d().Geraet.DevSubTyp = c.sub;
        d().WegISDN.Protokoll = c.isdn;
        d().WegX31.Aktiv = c.x31;
        d().WegGSM.Aktiv = c.gsm;
        d().WegUMTS.Aktiv = c.umts;
        d().WegIP.WanAktiv = c.wan;
        d().WegIP.LanFunction = c.lan;
        d().WegPSTN.Aktiv = c.pstn;
        // The value 77 appears in no expected result, so a word left unwritten would show.
        std::uint32_t w1 = 77, w2 = 77, w3 = 77;
        EXPECT_EQ(gf.GetWegActiveWords(&w1, &w2, &w3), c.any) << c.typ << "/" << c.sub;
        EXPECT_EQ(w1, c.w1) << c.typ << "/" << c.sub;
        EXPECT_EQ(w2, c.w2) << c.typ << "/" << c.sub;
        EXPECT_EQ(w3, c.w3) << c.typ << "/" << c.sub;
    }
}

} // namespace
} // namespace core_tests
