// The panel-transparent routing page: the lists offer the defined receiving centres and store
// their numbers, the pair option empties the last two slots, the acknowledge option decides the
// acknowledgement box, and what the page does not edit survives its stores.
#include "ServerDestFixture.h"

#include "ui/dest/FrameTranspZiele.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

// The fixture defines three receiving centres, and each test writes slot numbers into the record,
// opens the page and checks what the lists show. LoadStore(1) then writes the lists back, and the
// tests compare the record with the expected numbers. A slot holds the number of a centre, not its
// position in the list, so the two differ as soon as a centre is undefined. Options and device
// type are set before Open, except where UpdateLayout applies a change to the open page.
class TranspZielePage : public desttest::ServerDest {
public:
    TranspZielePage() {
        K().UseNsl = 1;
        K().OptNakPort = 1;
        for (int n : {0, 2, 6})
            rtl::ToRecordText(D().ZielNsl[n].Name, "Centre " + std::to_string(n + 1));
    }
    TFrameTranspZiele& Open() {
        return static_cast<TFrameTranspZiele&>(harness.Open(TPageSlot::TranspZiele, 50));
    }
    TCfgTranspZiele& T() { return D().TranspZiele; }
    // Takes the field by value, so the EXPECT macros, which bind their arguments by reference, get
    // a copy and not the record's own member.
    static std::uint32_t W(std::uint32_t v) { return v; }
};

TEST_F(TranspZielePage, SlotsStoreTheNumbersOfTheDefinedCentres) {
    T().Ziel[0] = 7;
    T().Ziel[1] = 2; // not defined
    // Slot index 9, NslOne and TrfErr are changed by no step of this test, so the store has to
    // hand them back as they are.
    T().Ziel[9] = 5;
    T().NslOne = 1;
    T().TrfErr = 1;
    TFrameTranspZiele& page = Open();
    TComboBox* first = page.Ziele->CBoxNSLL1Z[0];
    // The centres at indexes 0, 2 and 6 have the numbers 1, 3 and 7. With the empty entry in front
    // that makes four entries, and number 7 stands at index 3.
    EXPECT_EQ(first->Items().Count(), 4);
    EXPECT_EQ(first->ItemIndex(), 3);
    EXPECT_EQ(page.Ziele->CBoxNSLL1Z[1]->ItemIndex(), 0);
    // Entry 2 is centre 3, because centre 2 is undefined and takes no entry, so the store writes 3
    // and not 2.
    page.Ziele->CBoxNSLL1Z[2]->UserSelect(2);
    page.ChBoxNak->UserClick();
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    const std::uint32_t expected[12] = {7, 0, 3, 0, 0, 0, 0, 0, 0, 5, 0, 0};
    EXPECT_EQ(std::memcmp(T().Ziel, expected, sizeof expected), 0);
    EXPECT_EQ(W(T().Nak), 1u);
    EXPECT_EQ(W(T().NslOne), 1u);
    EXPECT_EQ(W(T().TrfErr), 1u);
    // Reads the third slot by its byte position, 20 + 2 * 4 = 28, which pins the record layout
    // independently of the member's declaration.
    EXPECT_EQ(desttest::U32At(&T(), 20 + 2 * 4), 3u);
}

TEST_F(TranspZielePage, TheListsStandInFourColumnsOfPairsWideEnoughForANameAndWithinThePage) {
    TFrameTranspZiele& page = Open();
    TFrameZieleRec& z = *page.Ziele;
    for (int i = 0; i < 8; ++i) {
        const TComboBox& list = *z.CBoxNSLL1Z[i];
        EXPECT_GE(list.Width(), 150) << "list " << i + 1;
        // A list's Left counts from the frame, so the frame's own Left is added before comparing
        // with the width of the group box.
        EXPECT_LE(z.Left() + list.Left() + list.Width(), page.AdvGroupBox1->Width()) << "list " << i + 1;
        // An odd index is the lower list of a pair and is compared with the one before it. An even
        // index starts a new column and is compared with the top of the previous column: list 4
        // must begin at or beyond the right edge of list 2.
        if (i % 2 == 1) {
            EXPECT_EQ(list.Left(), z.CBoxNSLL1Z[i - 1]->Left()) << "a pair stands in one column";
            EXPECT_GT(list.Top(), z.CBoxNSLL1Z[i - 1]->Top());
        } else if (i > 0) {
            EXPECT_GE(list.Left(), z.CBoxNSLL1Z[i - 2]->Left() + z.CBoxNSLL1Z[i - 2]->Width());
        }
    }
    EXPECT_LE(z.Left() + z.Width(), page.AdvGroupBox1->Width());
}

TEST_F(TranspZielePage, PairsAndTheAcknowledgeOption) {
    for (int i = 0; i < 8; ++i)
        T().Ziel[i] = 1;
    K().OptFlags |= kCfgOptPrimAlter;
    K().OptNakPort = 0;
    TFrameTranspZiele& page = Open();
    EXPECT_FALSE(page.Ziele->CBoxNSLL1Z[6]->Visible());
    EXPECT_FALSE(page.Ziele->CBoxNSLL1Z[7]->Visible());
    EXPECT_TRUE(page.Ziele->LabelPrim->Visible());
    EXPECT_FALSE(page.ChBoxNak->Visible());
    page.LoadStore(1);
    // The last two slots held 1 before the store, so their zeros come from the pair option and not
    // from the setup.
    const std::uint32_t expected[8] = {1, 1, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(std::memcmp(T().Ziel, expected, sizeof expected), 0);
    EXPECT_EQ(W(T().Nak), 1u) << "without the acknowledge option every store acknowledges";
    // The option off again: the last two show, empty.
    K().OptFlags &= ~kCfgOptPrimAlter;
    page.UpdateLayout();
    EXPECT_TRUE(page.Ziele->CBoxNSLL1Z[7]->Visible());
    EXPECT_EQ(page.Ziele->CBoxNSLL1Z[7]->ItemIndex(), 0);
}

TEST_F(TranspZielePage, ASubstituteCentreIsNotOfferedOnDeviceType7) {
    D().Geraet.DevTyp = 7;
    D().ZielNsl[2].Ersatz = 1;
    T().Ziel[0] = 3;
    TFrameTranspZiele& page = Open();
    // Three centres are defined and centre 3 is now a substitute, which leaves the empty entry and
    // the centres 1 and 7. The stored 3 finds no entry, shows as empty and is stored as 0.
    EXPECT_EQ(page.Ziele->CBoxNSLL1Z[0]->Items().Count(), 3);
    EXPECT_EQ(page.Ziele->CBoxNSLL1Z[0]->ItemIndex(), 0);
    page.LoadStore(1);
    EXPECT_EQ(W(T().Ziel[0]), 0u);
}

} // namespace
