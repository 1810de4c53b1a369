// The IP receiver's event groups: the boxes as state flags and the slots as SMS destination
// numbers in the record and through an image, the group list, the extension panel, and a group
// that reports states without a destination refused with the record kept.
#include "ServerDestFixture.h"

#include "core/IpReceiverEvtRules.h"
#include "ui/dest/FrameJulK5Evt.h"
#include "ui/dest/FrameJulK5ZielEvt.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <array>

namespace {

using desttest::TextAt;
using desttest::U32At;

class JulK5EvtPage : public desttest::ServerDest {
public:
    JulK5EvtPage() {
        D().Geraet.GrpTyp = 1;
        // The receiver's module, as the interface page registers it for the group type.
        D().Modul[1].Typ = 18;
        D().Modul[1].Anbindung = 1;
        K().UseSms = 1;
        rtl::ToRecordText(D().ZielSms[1].Name, "Desk");
        rtl::ToRecordText(D().ZielSms[4].Name, "Guard");
    }
    TFrame_JulK5Evt& Open() { return static_cast<TFrame_JulK5Evt&>(harness.Open(TPageSlot::JulK5Evt, 48)); }
    TCfgIpReceiverEvt& E(int g) { return D().IpReceiverEvt[g]; }
    /// The box that shows `state`.
    static TCheckBox& Box(TFrameJulK5_ZielEvt& g, int state) {
        return *g.StateBox[julk5evt::BoxOfState(state)];
    }
};

TEST_F(JulK5EvtPage, FieldsAsRecordBytesAndThroughAnImage) {
    E(0).Ziel[0] = 5;
    E(2).Ziel[1] = 2;
    TFrame_JulK5Evt& page = Open();
    TFrameJulK5_ZielEvt& g = *page.Groups[0];
    TComboBox& slot1 = *g.Ziele->CBoxNSLL1Z[0];
    ASSERT_EQ(slot1.Items().Count(), 3);
    EXPECT_EQ(slot1.Items()[1], "Desk");
    EXPECT_EQ(slot1.ItemIndex(), 2) << "destination 5 is the second defined one";
    EXPECT_TRUE(g.ChBoxOpt1->Enabled());
    // Box 1 shows state 5, box 17 (on the extension panel) state 16.
    EXPECT_EQ(g.StateBox[0]->Caption(), Msg("JulK5Evt", "State5"));
    EXPECT_EQ(g.StateBox[16]->Caption(), Msg("JulK5Evt", "State16"));
    EXPECT_EQ(g.StateBox[16]->Parent(), g.PanelErw);
    g.EditName1->UserSetText("Night");
    g.ChBoxOpt1->UserClick();
    g.StateBox[0]->UserClick();
    g.ButtonErw->UserClick();
    EXPECT_TRUE(g.PanelErw->Visible());
    g.StateBox[16]->UserClick();
    g.Ziele->CBoxNSLL1Z[2]->UserSelect(1);
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    const void* r = &E(0);
    EXPECT_EQ(TextAt(r, 0, 336), "Night");
    for (int j = 0; j < 32; ++j)
        EXPECT_EQ(U32At(r, 336 + 4 * j), j == 5 || j == 16 ? 1u : 0u) << "state " << j;
    EXPECT_EQ(U32At(r, 468), 1u);
    EXPECT_EQ(U32At(r, 464), 0u);
    EXPECT_EQ(U32At(r, 472), 5u);
    EXPECT_EQ(U32At(r, 472 + 2 * 4), 2u);
    // Group 3 reported nothing: its destination is cleared by the store.
    EXPECT_EQ(U32At(&E(2), 472 + 4), 0u);

    const auto back = ThroughImage();
    const TCfgIpReceiverEvt& b = back->CfgData.IpReceiverEvt[0];
    EXPECT_STREQ(b.Name, "Night");
    EXPECT_EQ(U32At(&b, 336 + 4 * 16), 1u);
    EXPECT_EQ(U32At(&b, 468), 1u);
    EXPECT_EQ(U32At(&b, 472), 5u);
    EXPECT_EQ(U32At(&b, 472 + 2 * 4), 2u);
}

TEST_F(JulK5EvtPage, AGroupReportingStatesNeedsADestination) {
    const std::string message = Msg("JulK5Evt", "MsgZielAngeben");
    {
        SCOPED_TRACE("the shown group, on storing and on choosing another group");
        TFrame_JulK5Evt& page = Open();
        Box(*page.Groups[0], 3).UserClick();
        StoreRefused(page, message);
        dialogs.ExpectBox(message);
        page.CBoxGrp->UserSelect(2);
        EXPECT_EQ(page.ShownGroup(), 0);
        EXPECT_EQ(page.CBoxGrp->ItemIndex(), 0);
        EXPECT_TRUE(page.Groups[0]->Visible());
    }
    {
        SCOPED_TRACE("a group read so from the record is shown for the user to put right");
        E(3).State[7] = 1;
        E(3).Ziel[0] = 9; // a destination without a name: none
        TFrame_JulK5Evt& page = Open();
        StoreRefused(page, message);
        EXPECT_EQ(page.ShownGroup(), 3);
        EXPECT_TRUE(page.Groups[3]->Visible());
        EXPECT_FALSE(page.Groups[0]->Visible());
    }
}

TEST_F(JulK5EvtPage, WithoutTheSmsChannelTheDestinationsAreKept) {
    K().UseSms = 0;
    E(1).Ziel[4] = 2;
    TFrame_JulK5Evt& page = Open();
    TFrameJulK5_ZielEvt& g = *page.Groups[1];
    EXPECT_FALSE(g.ChBoxOpt1->Enabled());
    ASSERT_EQ(g.Ziele->CBoxNSLL1Z[4]->Items().Count(), 1);
    EXPECT_EQ(g.Ziele->CBoxNSLL1Z[4]->Items()[0], std::string(25, '-'));
    page.CBoxGrp->UserSelect(1);
    g.EditName1->UserSetText("Day");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(E(1).Name, "Day");
    EXPECT_EQ(U32At(&E(1), 472 + 4 * 4), 2u) << "not written without the channel";
    Box(g, 0).UserClick();
    StoreRefused(page, Msg("JulK5Evt", "MsgZielAngeben"));
}

TEST_F(JulK5EvtPage, TheGroupListAndTheExtensionPanel) {
    rtl::ToRecordText(E(1).Name, "Weekend");
    E(3).State[16] = 1;
    E(3).Ziel[0] = 2;
    TFrame_JulK5Evt& page = Open();
    ASSERT_EQ(page.CBoxGrp->Items().Count(), 4);
    EXPECT_EQ(page.CBoxGrp->Items()[0], "1");
    EXPECT_EQ(page.CBoxGrp->Items()[1], "Weekend");
    EXPECT_FALSE(page.Groups[0]->PanelErw->Visible());
    EXPECT_TRUE(page.Groups[3]->PanelErw->Visible()) << "a ticked box on the panel opens it";
    page.CBoxGrp->UserSelect(2);
    ASSERT_EQ(page.ShownGroup(), 2);
    TFrameJulK5_ZielEvt& g = *page.Groups[2];
    g.EditName1->UserSetText("Alarms");
    EXPECT_EQ(page.CBoxGrp->Items()[2], "Alarms");
    EXPECT_EQ(page.CBoxGrp->ItemIndex(), 2);
    g.EditName1->UserSetText("");
    EXPECT_EQ(page.CBoxGrp->Items()[2], "3");
}

TEST(JulK5EvtRules, EveryStateHasOneBox) {
    std::array<int, julk5evt::kStates> seen{};
    for (int box = 0; box < julk5evt::kStates; ++box) {
        const int state = julk5evt::StateOfBox(box);
        ASSERT_GE(state, 0);
        ++seen[static_cast<std::size_t>(state)];
        EXPECT_EQ(julk5evt::BoxOfState(state), box);
    }
    for (int n : seen)
        EXPECT_EQ(n, 1);
    int onPanel = 0;
    for (int box = 0; box < julk5evt::kStates; ++box)
        onPanel += julk5evt::OnExtensionPanel(box) ? 1 : 0;
    EXPECT_EQ(onPanel, 14);
}

/// Keys State28 to State31 missing: their boxes do not show.
class JulK5EvtFewStates : public desttest::ServerDest {
public:
    JulK5EvtFewStates()
        : desttest::ServerDest("[JulK5Evt]\nState28=**\nState29=**\nState30=**\nState31=**\n") {}
};

TEST_F(JulK5EvtFewStates, BoxesWithoutATextAreHidden) {
    D().Geraet.GrpTyp = 1;
    auto& page = static_cast<TFrame_JulK5Evt&>(harness.Open(TPageSlot::JulK5Evt, 48));
    for (int box = 0; box < 32; ++box)
        EXPECT_EQ(page.Groups[0]->StateBox[box]->Visible(), box < 28) << "box " << box + 1;
}

} // namespace
