// The bindings as a user meets them on the sample page: one load fills every control and marks
// nothing modified; the user's change marks modified; one store writes the fields in order and
// stops at the first refused value with the page's message.
#include "SamplePage.h"
#include "KitFixture.h"

#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

namespace {

// Gives each destination its own values, so a control bound to the wrong row shows up. Row 2, for
// example, holds "Ziel 3", "08912342", path 2, no fault calls and poll 10. The records are filled
// before Open because the page loads them in its constructor.
class SamplePageTest : public kittest::KitTest {
protected:
    SamplePageTest() : KitTest(kSamplePageTexts) {
        for (int r = 0; r < TSamplePage::kRows; ++r) {
            TCfgZielNsl& z = Doc().CfgData.ZielNsl[r];
            rtl::ToRecordText(z.Name, "Ziel " + std::to_string(r + 1));
            rtl::ToRecordText(z.RufNr[0], "0891234" + std::to_string(r));
            z.Weg = static_cast<std::uint32_t>(r % 5);
            z.Kozd = r % 2;
            z.Pollfre = 8 + static_cast<std::uint32_t>(r);
        }
    }
    TCfgDocument& Doc() { return harness.Doc(); }
    TSamplePage& Open() { return harness.Open<TSamplePage>(); }
    std::uint32_t Poll(int r) { return Doc().CfgData.ZielNsl[r].Pollfre; }
};

TEST_F(SamplePageTest, FillingShowsEveryFieldAndMarksNothing) {
    TSamplePage& page = Open();
    EXPECT_EQ(page.Bindings().Count(), 40);
    for (int r = 0; r < TSamplePage::kRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(page.EditName[r]->Text(), "Ziel " + std::to_string(r + 1));
        EXPECT_EQ(page.EditRufNr[r]->Text(), "0891234" + std::to_string(r));
        EXPECT_EQ(page.CoBoxWeg[r]->ItemIndex(), r % 5);
        EXPECT_EQ(page.CheckKozd[r]->Checked(), r % 2 == 1);
        EXPECT_EQ(page.EditPoll[r]->Text(), std::to_string(8 + r));
    }
    EXPECT_EQ(Doc().CfgModified, 0);
    EXPECT_EQ(Doc().FramesReady, 1) << "the filling guard puts change tracking back";
    // A repeated load sets the controls by code, not by the user, so the mark has to stay clear.
    page.LoadStore(0);
    EXPECT_EQ(Doc().CfgModified, 0);
}

// Row 1 is stored whole, row 2 up to its poll field, and row 5 is not reached.
TEST_F(SamplePageTest, UserChangesAreStoredInOrderUpToTheFirstRefusal) {
    TSamplePage& page = Open();
    page.EditName[1]->UserSetText("Leitstelle");
    EXPECT_EQ(Doc().CfgModified, 1);
    page.CoBoxWeg[1]->UserSelect(4);
    // Row 1 starts ticked (1 % 2), so this click clears it and 0 is stored.
    page.CheckKozd[1]->UserClick();
    page.EditPoll[2]->UserSetText("300");
    page.EditName[2]->UserSetText("Refused after me");
    page.EditName[5]->UserSetText("Never stored");
    dialogs.ExpectBox("between 1 and 255 seconds");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 1);
    const TCfgZielNsl* z = Doc().CfgData.ZielNsl;
    EXPECT_EQ(rtl::FromRecordText(z[1].Name), "Leitstelle");
    const std::uint32_t weg = z[1].Weg, kozd = z[1].Kozd;
    EXPECT_EQ(weg, 4u);
    EXPECT_EQ(kozd, 0u);
    EXPECT_EQ(rtl::FromRecordText(z[2].Name), "Refused after me") << "stored before the refused field";
    // The refused 300 leaves the loaded value, 8 + 2.
    EXPECT_EQ(Poll(2), 10u);
    EXPECT_EQ(rtl::FromRecordText(z[5].Name), "Ziel 6");

    // 255 is the upper limit itself and passes; the second store starts over from the first
    // binding and now gets as far as row 5.
    page.EditPoll[2]->UserSetText("255");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Poll(2), 255u);
    EXPECT_EQ(rtl::FromRecordText(z[5].Name), "Never stored");
}

TEST_F(SamplePageTest, RefusedNumbers) {
    TSamplePage& page = Open();
    // 0 and 256 lie just outside the limits, the next three are not plain positive numbers, and
    // the last is too large even for 64 bits.
    for (const char* text : {"0", "256", "", "12a", "-1", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        // SetText goes past the key filter, which would have kept the letter and the sign out.
        page.EditPoll[0]->SetText(text);
        // The box has to be scripted before the store that raises it, once for each refused text.
        dialogs.ExpectBox("between 1 and 255 seconds");
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(Poll(0), 8u);
    }
}

TEST_F(SamplePageTest, ValuesWithoutAControlStateAreKept) {
    // A path without an entry and a fault-call value other than 0 or 1, from an older file.
    Doc().CfgData.ZielNsl[0].Weg = 9;
    // Any value but 0 shows as ticked; the untouched box must not turn this 5 into 1.
    Doc().CfgData.ZielNsl[0].Kozd = 5;
    TSamplePage& page = Open();
    EXPECT_EQ(page.CoBoxWeg[0]->ItemIndex(), -1);
    EXPECT_TRUE(page.CheckKozd[0]->Checked());
    // With no entry selected the index is -1, which must not replace the stored 9.
    page.LoadStore(1);
    const std::uint32_t weg = Doc().CfgData.ZielNsl[0].Weg, kozd = Doc().CfgData.ZielNsl[0].Kozd;
    EXPECT_EQ(weg, 9u);
    EXPECT_EQ(kozd, 5u);
    page.CheckKozd[0]->UserClick();
    page.LoadStore(1);
    const std::uint32_t cleared = Doc().CfgData.ZielNsl[0].Kozd;
    EXPECT_EQ(cleared, 0u);
    // Ticking again does not bring the old 5 back.
    page.CheckKozd[0]->UserClick();
    page.LoadStore(1);
    const std::uint32_t ticked = Doc().CfgData.ZielNsl[0].Kozd;
    EXPECT_EQ(ticked, 1u) << "a box the user ticked stores 1";
}

TEST_F(SamplePageTest, PageRuleRefusesBeforeAnyFieldIsStored) {
    TSamplePage& page = Open();
    page.EditName[0]->UserSetText("Changed");
    // Row 3 still has its call number, so the empty name breaks the page rule. Row 0 comes earlier
    // in the storing order, yet its change is not written either, unlike with a value refused by a
    // binding.
    page.EditName[3]->UserSetText("");
    dialogs.ExpectBox("needs a name");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 1);
    EXPECT_EQ(rtl::FromRecordText(Doc().CfgData.ZielNsl[0].Name), "Ziel 1");
}

TEST_F(SamplePageTest, ReadOnlyConfigurationStoresNothing) {
    TSamplePage& page = Open();
    // Set after opening, so the store itself has to look at it. The 300 would otherwise be
    // refused, but here it raises neither an error nor a box.
    Doc().CfgKunde.ViewOnly = 1;
    page.EditPoll[0]->SetText("300");
    page.EditName[0]->SetText("Changed");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(rtl::FromRecordText(Doc().CfgData.ZielNsl[0].Name), "Ziel 1");
}

TEST_F(SamplePageTest, TypedKeysGoThroughTheFilters) {
    TSamplePage& page = Open();
    page.EditPoll[0]->SetText("");
    // The digit filter drops "x" and ";", while the name filter below drops just the semicolon.
    page.EditPoll[0]->UserType("1x2;");
    EXPECT_EQ(page.EditPoll[0]->Text(), "12");
    page.EditName[0]->SetText("");
    page.EditName[0]->UserType("a;b");
    EXPECT_EQ(page.EditName[0]->Text(), "ab");
}

} // namespace
