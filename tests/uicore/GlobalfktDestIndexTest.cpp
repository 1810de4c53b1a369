// The destination index and the destination combos.
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/core/GlobalfktControls.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/ComboBox.h"

#include <gtest/gtest.h>

namespace uicore_tests {
namespace {

// Works on its own Global_Fkt over the main window's document, so a record changed through d() is
// what g reads. The index is a snapshot: after changing names or types a test calls BuildZielIndex
// again before it relies on positions.
class GlobalfktDestIndex : public UiCoreTest {
protected:
    // The host owns the combo and frees it. It is a member, so it exists before this body runs.
    GlobalfktDestIndex() { combo = new TComboBox(&host); }
    static TCfgData& d() { return MainForm->Doc().CfgData; }
    std::vector<std::string> Items() const { return combo->Items().ToVector(); }
    Global_Fkt g{MainForm->Doc(), MainForm->Ctx()};
    TForm host{nullptr};
    TComboBox* combo;
};

TEST_F(GlobalfktDestIndex, NoDestinationLeavesOnlyTheNoneEntry) {
    g.BuildZielIndex();
    // The four kinds behave alike when no record is named: the none entry is selected, and the
    // combo is disabled because there is nothing to choose.
    for (int kind = 0; kind < 4; ++kind) {
        GlobalFktControls::FillZielCombo(g, combo, 1, kind, "(keins)");
        EXPECT_EQ(Items(), std::vector<std::string>{"(keins)"});
        EXPECT_EQ(combo->ItemIndex(), 0);
        EXPECT_FALSE(combo->Enabled());
    }
}

TEST_F(GlobalfktDestIndex, PositionsFollowTheDefinedRecords) {
    rtl::ToRecordText(d().ZielNsl[1].Name, "Zentrale Nord");
    rtl::ToRecordText(d().ZielNsl[4].Name, "Zentrale Süd");
    g.BuildZielIndex();
    // The index holds two tables of nine for this kind, with element 0 unused in both. The first
    // maps list position to record number, the second maps number back to position. Array elements
    // 1 and 4 are numbers 2 and 5, so positions 1 and 2 hold 2 and 5, and in the second table
    // numbers 2 and 5 hold 1 and 2.
    const std::uint32_t nslNr[9] = {0, 2, 5, 0, 0, 0, 0, 0, 0};
    const std::uint32_t nslPos[9] = {0, 0, 1, 0, 0, 2, 0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.ZielIndex[i], nslNr[i]) << i;
        EXPECT_EQ(g.ZielIndex[9 + i], nslPos[i]) << i;
    }
    EXPECT_EQ(g.ZielNr(Global_Fkt::ZielKindNsl, 2), 5);
    EXPECT_EQ(g.ZielPos(Global_Fkt::ZielKindNsl, 5), 2);

    // The fourth argument's kind and the record number 5 lead to position 2, which is also the
    // combo index because the none entry takes index 0.
    GlobalFktControls::FillZielCombo(g, combo, 5, Global_Fkt::ZielKindNsl, "-");
    EXPECT_EQ(Items(), (std::vector<std::string>{"-", "Zentrale Nord", "Zentrale Süd"}));
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_TRUE(combo->Enabled());
    GlobalFktControls::FillZielCombo(g, combo, 3, Global_Fkt::ZielKindNsl, "-"); // not defined
    EXPECT_EQ(combo->ItemIndex(), 0);
    GlobalFktControls::FillZielCombo(g, combo, 9, Global_Fkt::ZielKindNsl, "-"); // no NSL record 9
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(GlobalfktDestIndex, EachChannelHasItsOwnList) {
    rtl::ToRecordText(d().ZielSms[31].Name, "SMS 32");
    rtl::ToRecordText(d().ZielVoice[0].Name, "Anruf");
    rtl::ToRecordText(d().ZielVoice[2].Name, "Anruf 3");
    rtl::ToRecordText(d().ZielEMail[7].Name, "Mail");
    g.BuildZielIndex();
    // Position 1 is the first named record, wherever it lies: element 31 is number 32 and still
    // comes first in its list.
    EXPECT_EQ(g.ZielNr(Global_Fkt::ZielKindSms, 1), 32);
    EXPECT_EQ(g.ZielPos(Global_Fkt::ZielKindSms, 32), 1);
    EXPECT_EQ(g.ZielNr(Global_Fkt::ZielKindVoice, 2), 3);
    EXPECT_EQ(g.ZielPos(Global_Fkt::ZielKindEMail, 8), 1);
    EXPECT_EQ(g.ZielPos(Global_Fkt::ZielKindNsl, 1), 0);
    EXPECT_EQ(g.ZielIndex[215], 0u);

    GlobalFktControls::FillZielCombo(g, combo, 32, Global_Fkt::ZielKindSms, "-");
    EXPECT_EQ(Items(), (std::vector<std::string>{"-", "SMS 32"}));
    EXPECT_EQ(combo->ItemIndex(), 1);
    GlobalFktControls::FillZielCombo(g, combo, 33, Global_Fkt::ZielKindSms, "-"); // outside the kind's range
    EXPECT_EQ(combo->ItemIndex(), 0);
    // An unknown kind differs from a known kind without records: the none entry is there too, but
    // nothing is selected, so the index is -1 and not 0.
    GlobalFktControls::FillZielCombo(g, combo, 1, 4, "-");
    EXPECT_EQ(Items(), std::vector<std::string>{"-"});
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_FALSE(combo->Enabled());
    GlobalFktControls::FillZielCombo(g, nullptr, 1, 0, "-"); // nothing to fill
}

TEST_F(GlobalfktDestIndex, SubstituteDestinationsOfDeviceType7AreLeftOut) {
    rtl::ToRecordText(d().ZielNsl[0].Name, "Haupt");
    rtl::ToRecordText(d().ZielNsl[1].Name, "Ersatz");
    // The mark leaves out the record that carries it. With device type 7 number 1 disappears, and
    // number 2 moves from position 2 up to position 1.
    d().ZielNsl[0].Ersatz = 1;
    g.BuildZielIndex();
    EXPECT_EQ(g.ZielNr(Global_Fkt::ZielKindNsl, 1), 1); // another device type lists it
    d().Geraet.DevTyp = 7;
    g.BuildZielIndex();
    EXPECT_EQ(g.ZielNr(Global_Fkt::ZielKindNsl, 1), 2);
    EXPECT_EQ(g.ZielPos(Global_Fkt::ZielKindNsl, 1), 0);
    GlobalFktControls::FillZielCombo(g, combo, 2, Global_Fkt::ZielKindNsl, "-");
    EXPECT_EQ(Items(), (std::vector<std::string>{"-", "Ersatz"}));
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(GlobalfktDestIndex, ARenamedRecordShiftsTheListUntilTheIndexIsRebuilt) {
    rtl::ToRecordText(d().ZielSms[0].Name, "A");
    rtl::ToRecordText(d().ZielSms[1].Name, "B");
    g.BuildZielIndex();
    // An empty name makes the record undefined. The fill reads the names afresh but takes the
    // selection from the index, which still gives number 2 the position 2. The list now has just
    // the indexes 0 and 1, so nothing gets selected until the rebuild gives position 1.
    d().ZielSms[0].Name[0] = '\0';
    GlobalFktControls::FillZielCombo(g, combo, 2, Global_Fkt::ZielKindSms, "-");
    EXPECT_EQ(Items(), (std::vector<std::string>{"-", "B"}));
    EXPECT_EQ(combo->ItemIndex(), -1); // the stale position lies past the list
    g.BuildZielIndex();
    GlobalFktControls::FillZielCombo(g, combo, 2, Global_Fkt::ZielKindSms, "-");
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(GlobalfktDestIndex, TelimFilterLeavesOutProtocolOneCentres) {
    rtl::ToRecordText(d().ZielNsl[0].Name, "Telim");
    rtl::ToRecordText(d().ZielNsl[1].Name, "VdS");
    d().ZielNsl[0].Typ = 1;
    g.BuildZielIndex();
    // The last argument 1 drops records whose Typ is 1. Left out, as in the second fill, it lists
    // them, and no rebuild is needed between the two because the filter works during the fill.
    GlobalFktControls::FillZielCombo(g, combo, 0, Global_Fkt::ZielKindNsl, "-", 1);
    EXPECT_EQ(Items(), (std::vector<std::string>{"-", "VdS"}));
    GlobalFktControls::FillZielCombo(g, combo, 0, Global_Fkt::ZielKindNsl, "-");
    EXPECT_EQ(Items(), (std::vector<std::string>{"-", "Telim", "VdS"}));
}

} // namespace
} // namespace uicore_tests
