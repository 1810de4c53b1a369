// The single-detector page through its controls: the lists offer the receiving centres that
// take single detectors, slots store their numbers and each named centre's kind, slots naming
// one centre share its kind, the pair and acknowledge options, and an image save and open.
#include "kit/KitFixture.h"
#include "ThroughImage.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameEinzelMelder.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"

#include <cstring>

namespace {

class EinzelMelderPage : public kittest::KitTest {
protected:
    EinzelMelderPage() {
        RegisterProgramPages();
        K().UseNsl = 1;
        K().OptNakPort = 1;
        rtl::ToRecordText(D().ZielNsl[0].Name, "Telim");
        D().ZielNsl[0].Typ = 1; // a TELIM centre takes no single detectors
        rtl::ToRecordText(D().ZielNsl[1].Name, "North");
        rtl::ToRecordText(D().ZielNsl[2].Name, "South");
        rtl::ToRecordText(D().ZielNsl[5].Name, "Stand-in");
        D().ZielNsl[5].Ersatz = 2;
    }
    ~EinzelMelderPage() override { pages::ClearRegistry(); }
    static std::uint32_t W(std::uint32_t v) { return v; }
    TCfgData& D() { return harness.Doc().CfgData; }
    TCfgKunde& K() { return harness.Doc().CfgKunde; }
    TCfgEinzelMelder& E() { return D().EinzelMelder; }
    TFrameEinzelMelder& Open() {
        return static_cast<TFrameEinzelMelder&>(harness.Open(TPageSlot::EinzelMelder, 36));
    }
};

TEST_F(EinzelMelderPage, ListsOfferTheCentresThatTakeSingleDetectors) {
    struct Case {
        std::uint32_t devTyp;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {0, {"----------", "North", "South", "Stand-in"}},
        {7, {"----------", "North", "South"}}, // a stand-in for another centre reports nothing of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devTyp);
        D().Geraet.DevTyp = c.devTyp;
        TFrameEinzelMelder& page = Open();
        for (TComboBox* list : page.CBoxNSLL1Z) {
            ASSERT_EQ(list->Items().Count(), static_cast<int>(c.items.size()));
            for (std::size_t i = 0; i < c.items.size(); ++i)
                EXPECT_EQ(list->Items()[static_cast<int>(i)], c.items[i]);
        }
        EXPECT_EQ(page.CBoxTyp[0]->Items()[2], harness.Ctx().Text("EinzelMelder", "TypeSep"));
    }
}

TEST_F(EinzelMelderPage, SlotsStoreCentresAndTheirKindAndLeaveWhatThePageDoesNotEdit) {
    E().Ziel[0] = 1; // the TELIM centre no longer qualifies
    E().Ziel[1] = 3;
    E().Ziel[10] = 4; // slots 9 to 12 are not the page's
    std::memset(E().Res012, 0x5A, sizeof E().Res012);
    D().ZielNsl[2].EinzelMelderTyp = 1;
    TFrameEinzelMelder& page = Open();
    EXPECT_EQ(page.CBoxNSLL1Z[0]->ItemIndex(), 0);
    EXPECT_EQ(page.CBoxNSLL1Z[1]->Text(), "South");
    EXPECT_EQ(page.CBoxTyp[1]->ItemIndex(), 1) << "the centre's kind";

    // Slot 4 chooses South too: the slot just changed gives South its kind, and a kind changed
    // there is slot 2's as well.
    page.CBoxNSLL1Z[3]->UserSelect(2);
    EXPECT_EQ(page.CBoxTyp[1]->ItemIndex(), 0);
    page.CBoxTyp[3]->UserSelect(2);
    EXPECT_EQ(page.CBoxTyp[1]->ItemIndex(), 2);
    page.CBoxNSLL1Z[6]->UserSelect(1);
    page.CBoxTyp[6]->UserSelect(0);
    page.ChBoxNslOne->UserClick();
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    const std::uint32_t expected[12] = {0, 3, 0, 3, 0, 0, 2, 0, 0, 0, 4, 0};
    EXPECT_EQ(std::memcmp(E().Ziel, expected, sizeof expected), 0);
    EXPECT_EQ(W(D().ZielNsl[2].EinzelMelderTyp), 2u);
    EXPECT_EQ(W(D().ZielNsl[1].EinzelMelderTyp), 0u);
    EXPECT_EQ(W(E().NslOne), 1u);
    EXPECT_EQ(E().Res012[7], 0x5A);

    // Through an image and back.
    const std::unique_ptr<TCfgDocument> back = kittest::ThroughImage(harness, "einzelmelder.img");
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(W(back->CfgData.EinzelMelder.Ziel[k]), expected[k]) << "slot " << k + 1;
    EXPECT_EQ(W(back->CfgData.EinzelMelder.NslOne), 1u);
    EXPECT_EQ(W(back->CfgData.ZielNsl[2].EinzelMelderTyp), 2u);
}

TEST_F(EinzelMelderPage, PairsAndTheAcknowledgeOption) {
    for (int k = 0; k < 8; ++k)
        E().Ziel[k] = 2;
    E().Nak = 0;
    K().OptFlags |= kCfgOptPrimAlter;
    K().OptNakPort = 0;
    TFrameEinzelMelder& page = Open();
    EXPECT_TRUE(page.LabelPrim1->Visible());
    EXPECT_FALSE(page.CBoxNSLL1Z[6]->Visible());
    EXPECT_FALSE(page.CBoxTyp[7]->Visible());
    EXPECT_FALSE(page.ChBoxNak->Visible());
    EXPECT_EQ(page.CBoxNSLL1Z[2]->Left(), 318);
    const char* numbers[] = {"1", "1", "2", "2", "3", "3"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(page.LabelNr[k]->Caption(), numbers[k]);
    page.CBoxNSLL1Z[0]->UserSelect(2);
    page.LoadStore(1);
    EXPECT_EQ(W(E().Ziel[6]), 0u);
    EXPECT_EQ(W(E().Ziel[7]), 0u);
    EXPECT_EQ(W(E().Nak), 1u) << "always acknowledged without the option";
    EXPECT_EQ(W(E().Ziel[0]), 3u);

    // Without the pair option: four columns of two slots.
    K().OptFlags &= ~kCfgOptPrimAlter;
    TFrameEinzelMelder& plain = Open();
    EXPECT_TRUE(plain.CBoxNSLL1Z[7]->Visible());
    EXPECT_EQ(plain.CBoxNSLL1Z[6]->Left(), 669);
    EXPECT_EQ(plain.CBoxTyp[6]->Left(), 669 + plain.CBoxNSLL1Z[6]->Width() + 1);
    EXPECT_FALSE(plain.LabelSek1->Visible());
}

TEST_F(EinzelMelderPage, AnUntouchedPageStoresNothing) {
    E().Ziel[0] = 1; // shows none: the TELIM centre
    const auto before = std::make_unique<TCfgData>(D());
    TFrameEinzelMelder& page = Open();
    page.StorePage();
    EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0);
}

TEST_F(EinzelMelderPage, GoldenControlTree) {
    E().Ziel[0] = 2;
    D().ZielNsl[1].EinzelMelderTyp = 2;
    Open();
    kittest::ExpectGolden("EinzelMelder", harness.Dump());
}

} // namespace
