// The external unit's settings in the page host dialog: Back puts the unit's area back from
// the snapshot and nothing else, Store commits the record to the snapshot, a refused store
// keeps the dialog open and the record as it was before the store.
#include "SystemAllFixture.h"

#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FormNeutral.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <memory>

namespace {

/// A stand-in for the UMTS path page on the external unit's area: its access point name and
/// its operating mode, which refuses anything but 0 to 3.
class TExtUnitProbe : public TCfgPage {
public:
    TExtUnitProbe(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args) {
        EditApn = new TEdit(this);
        EditApn->SetName("EditApn");
        EditApn->SetParent(AdvGroupBox1);
        EditMode = new TEdit(this);
        EditMode->SetName("EditMode");
        EditMode->SetParent(AdvGroupBox1);
        TCfgExtUnit& u = Doc().CfgData.ExtUnit;
        Bindings().Text(EditApn, u.Apn);
        Bindings().Number(EditMode, KIT_FIELD(u.OpMode), 0, 3);
        LoadStore(0);
    }
    TEdit* EditApn = nullptr;
    TEdit* EditMode = nullptr;
};

class ExtUnitDialogTest : public systest::SystemAllTest {
protected:
    ExtUnitDialogTest() {
        pages::RegisterHostedPage("ZOQ", [](TComponent* owner, const TPageArgs& args) -> TCfgPage* {
            return new TExtUnitProbe(owner, args);
        });
        TCfgData& d = h.Doc().CfgData;
        rtl::ToRecordText(d.ExtUnit.Apn, "internet.example");
        d.ExtUnit.OpMode = 1;
        record::TakeSnapshot(d, h.Doc().CfgKunde, h.Doc().CfgSnapshot);
        dlg = std::make_unique<TFormNeutral>(&h.Form(), "ZOQ", h.Args());
        dlg->Show();
        probe = dynamic_cast<TExtUnitProbe*>(dlg->FrameZoq);
    }
    bool SameAs(const TCfgData& a, const TCfgData& b) const { return std::memcmp(&a, &b, sizeof a) == 0; }

    std::unique_ptr<TFormNeutral> dlg;
    TExtUnitProbe* probe = nullptr;
};

TEST_F(ExtUnitDialogTest, HostsThePageOnTheUnitsArea) {
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->EditApn->Text(), "internet.example");
    EXPECT_EQ(dlg->Caption(), h.Ctx().Text("FormZOQ", "Caption"));
    EXPECT_EQ(dlg->PanelNeutral->Width(), 863);
}

TEST_F(ExtUnitDialogTest, BackPutsTheUnitBackAndLeavesTheRest) {
    TCfgData& d = h.Doc().CfgData;
    probe->EditApn->UserSetText("other.example");
    probe->LoadStore(1); // the page wrote into the area while the dialog was open
    d.SysAllg.DelayStart = 77;
    TCfgData expected = h.Doc().CfgSnapshot.Data;
    expected.SysAllg.DelayStart = 77;
    dlg->ButtonBack->UserClick();
    EXPECT_FALSE(dlg->Visible());
    EXPECT_TRUE(SameAs(expected, d)) << "the unit's area as in the snapshot, the rest as it was";
}

TEST_F(ExtUnitDialogTest, StoreCommitsTheRecordToTheSnapshot) {
    probe->EditApn->UserSetText("other.example");
    dlg->ButtonStore->UserClick();
    EXPECT_FALSE(dlg->Visible());
    EXPECT_STREQ(h.Doc().CfgData.ExtUnit.Apn, "other.example");
    EXPECT_TRUE(SameAs(h.Doc().CfgSnapshot.Data, h.Doc().CfgData));
}

TEST_F(ExtUnitDialogTest, ARefusedStoreKeepsTheDialogOpenAndTheRecordAsBefore) {
    const auto before = std::make_unique<TCfgData>(h.Doc().CfgData);
    probe->EditApn->UserSetText("half.example"); // stored before the refused field
    probe->EditMode->UserSetText("9");
    dialogs.ExpectBox("");
    dlg->ButtonStore->UserClick();
    EXPECT_TRUE(dlg->Visible());
    EXPECT_TRUE(SameAs(*before, h.Doc().CfgData)) << "nothing of the refused store stays";
    EXPECT_TRUE(SameAs(*before, h.Doc().CfgSnapshot.Data));

    probe->EditMode->UserSetText("2");
    dlg->ButtonStore->UserClick();
    EXPECT_FALSE(dlg->Visible());
    EXPECT_STREQ(h.Doc().CfgData.ExtUnit.Apn, "half.example");
    EXPECT_EQ(systest::Word(h.Doc().CfgData.ExtUnit.OpMode), 2u);
}

} // namespace
