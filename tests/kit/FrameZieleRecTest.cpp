// The destination selector in a page's kit: the lists offer the channel's destinations as they
// are defined at each load, a slot stores its destination's number and 0 for one the lists lack,
// a list without destinations offers nothing, the window moves the slots to another record, the
// acknowledgement boxes make the mask of the slots shown, and the receiving centres' pairs
// leave the last two slots empty.
#include "KitFixture.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/fields/SysMeldNsl.h"
#include "core/fields/SysMeldVoice.h"
#include "rtl/Cp1252.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FrameZieleRec.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <memory>

namespace {

/// A word of the packed record, copied out so that a check can bind to it.
std::uint32_t W(std::uint32_t value) {
    return value;
}

class FrameZieleRecTest : public kittest::KitTest {
protected:
    FrameZieleRecTest() : page(std::make_unique<TCfgPage>(&harness.Form(), harness.Args())) {
        TCfgData& d = harness.Doc().CfgData;
        std::strcpy(d.ZielNsl[0].Name, "Centre A");
        std::strcpy(d.ZielNsl[2].Name, "Centre C");
        std::strcpy(d.ZielNsl[4].Name, "Centre E");
        std::strcpy(d.ZielVoice[1].Name, "Voice B");
        std::strcpy(d.ZielVoice[9].Name, "Voice J");
    }
    TFrameZieleRec* Make(int channel, bool ack, int slots) {
        auto* z = new TFrameZieleRec(page.get(), page->Kit(), channel, ack, 660, slots, true);
        z->SetParent(page->AdvGroupBox1);
        return z;
    }
    bool Store() {
        page->LoadStore(1);
        return harness.Doc().StoreError == 0;
    }
    std::unique_ptr<TCfgPage> page;
};

TEST_F(FrameZieleRecTest, SlotsOfferTheDefinedDestinationsAndStoreTheirNumbers) {
    TCfgSysMeldNsl& rec = harness.Doc().CfgData.SysMeldNsl[1];
    const std::uint32_t slots[12] = {3, 0, 5, 7, 1, 0, 0, 0, 2, 0, 0, 4};
    std::memcpy(rec.Ziel, slots, sizeof slots);
    int set = 1;
    TFrameZieleRec* z = Make(0, false, 8);
    z->Bind(fields::SysMeldNsl::Ziel, fields::SysMeldNsl::QuittMask, 0, &set);
    rec.QuittMask = 0xABCD;
    page->LoadStore(0);

    EXPECT_EQ(z->DestinationCount(), 3);
    ASSERT_EQ(z->CBoxNSLL1Z[0]->Items().Count(), 4);
    EXPECT_EQ(z->CBoxNSLL1Z[0]->Items()[2], "Centre C");
    EXPECT_EQ(z->CBoxNSLL1Z[0]->ItemIndex(), 2);
    EXPECT_EQ(z->CBoxNSLL1Z[1]->ItemIndex(), 0);
    EXPECT_EQ(z->CBoxNSLL1Z[2]->ItemIndex(), 3);
    EXPECT_EQ(z->CBoxNSLL1Z[3]->ItemIndex(), 0) << "destination 7 is not defined: none";
    EXPECT_EQ(z->CBoxNSLL1Z[8], nullptr) << "eight slots shown";
    EXPECT_FALSE(z->ChBoxQuitt[0]->Visible());

    z->CBoxNSLL1Z[1]->UserSelect(3);
    ASSERT_TRUE(Store());
    const std::uint32_t stored[12] = {3, 5, 5, 0, 1, 0, 0, 0, 2, 0, 0, 4};
    EXPECT_EQ(std::memcmp(rec.Ziel, stored, sizeof stored), 0)
        << "slots 9 to 12 kept, the unknown 7 stored 0";
    EXPECT_EQ(W(rec.QuittMask), 0xABCDu) << "no boxes: the mask is kept";
    EXPECT_EQ(harness.Doc().CfgModified, 1);

    // The window shows another set; a destination named since the last load is offered.
    set = 3;
    std::strcpy(harness.Doc().CfgData.ZielNsl[7].Name, "Centre H");
    harness.Doc().CfgData.SysMeldNsl[3].Ziel[0] = 8;
    page->LoadStore(0);
    EXPECT_EQ(z->DestinationCount(), 4);
    EXPECT_EQ(z->CBoxNSLL1Z[0]->ItemIndex(), 4);
    EXPECT_EQ(z->CBoxNSLL1Z[1]->ItemIndex(), 0);
}

TEST_F(FrameZieleRecTest, VoiceShowsTwelveSlotsWhoseBoxesEditTheirBitsOnly) {
    TCfgSysMeldVoice& rec = harness.Doc().CfgData.SysMeldVoice[0];
    rec.Ziel[0] = 2;
    rec.Ziel[11] = 10;
    rec.QuittMask = 0xF001; // bit 0 and bits beyond the twelve slots
    TFrameZieleRec* z = Make(2, false, 8);
    z->Bind(fields::SysMeldVoice::Ziel, fields::SysMeldVoice::QuittMask);
    page->LoadStore(0);

    EXPECT_EQ(z->ShownSlots(), 12);
    EXPECT_TRUE(z->ChBoxQuitt[11]->Visible());
    EXPECT_TRUE(z->ChBoxQuitt[0]->Checked());
    EXPECT_TRUE(z->ChBoxQuitt[11]->Enabled());
    EXPECT_FALSE(z->ChBoxQuitt[5]->Enabled()) << "an empty slot offers no acknowledgement";

    z->ChBoxQuitt[11]->UserClick();
    z->CBoxNSLL1Z[5]->UserSelect(1);
    EXPECT_TRUE(z->ChBoxQuitt[5]->Enabled());
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(rec.QuittMask), 0x001u | (1u << 11)) << "the bits of the twelve slots only";
    EXPECT_EQ(W(rec.Ziel[5]), 2u);

    z->ClearSlots();
    ASSERT_TRUE(Store());
    const std::uint32_t empty[12] = {};
    EXPECT_EQ(std::memcmp(rec.Ziel, empty, sizeof empty), 0);
    EXPECT_EQ(W(rec.QuittMask), 0u) << "cleared boxes";
    EXPECT_FALSE(z->ChBoxQuitt[0]->Enabled());
}

TEST_F(FrameZieleRecTest, AlternatingCentresShowThreePairsAndStoreTheLastTwoSlotsEmpty) {
    TCfgSysMeldNsl& rec = harness.Doc().CfgData.SysMeldNsl[0];
    for (int i = 0; i < 8; ++i)
        rec.Ziel[i] = 1;
    TFrameZieleRec* z = Make(0, false, 8);
    z->Bind(fields::SysMeldNsl::Ziel, fields::SysMeldNsl::QuittMask);
    page->LoadStore(0);
    z->UpdateLayout();
    EXPECT_FALSE(z->LabelPrim->Visible());
    EXPECT_TRUE(z->CBoxNSLL1Z[7]->Visible());

    harness.Doc().CfgKunde.OptFlags |= kCfgOptPrimAlter;
    z->UpdateLayout();
    EXPECT_TRUE(z->LabelPrim->Visible());
    EXPECT_TRUE(z->LabelSek->Visible());
    EXPECT_FALSE(z->CBoxNSLL1Z[6]->Visible());
    EXPECT_FALSE(z->CBoxNSLL1Z[7]->Visible());
    // A pair stands one above the other.
    EXPECT_EQ(z->CBoxNSLL1Z[0]->Left(), z->CBoxNSLL1Z[1]->Left());
    EXPECT_LT(z->CBoxNSLL1Z[0]->Top(), z->CBoxNSLL1Z[1]->Top());
    EXPECT_EQ(z->LabelNr[1]->Caption(), "1");
    EXPECT_EQ(z->LabelNr[5]->Caption(), "3");
    ASSERT_TRUE(Store());
    const std::uint32_t stored[8] = {1, 1, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(std::memcmp(rec.Ziel, stored, sizeof stored), 0);
}

TEST_F(FrameZieleRecTest, AListWithoutDestinationsOffersNothingAndAnEmptySlotNoAcknowledgement) {
    TCfgSysMeldVoice& rec = harness.Doc().CfgData.SysMeldVoice[0];
    rec.Ziel[3] = 30; // a voice destination that is not defined
    rec.QuittMask = 1u << 3;
    TFrameZieleRec* sms = Make(1, false, 8);
    TFrameZieleRec* voice = Make(2, false, 8);
    voice->Bind(fields::SysMeldVoice::Ziel, fields::SysMeldVoice::QuittMask);
    sms->Bind(fields::SysMeldVoice::Ziel, fields::SysMeldVoice::QuittMask, 1);
    page->LoadStore(0);
    EXPECT_FALSE(sms->CBoxNSLL1Z[0]->Enabled()) << "no SMS destination defined";
    EXPECT_TRUE(voice->CBoxNSLL1Z[0]->Enabled());
    EXPECT_FALSE(voice->ChBoxQuitt[3]->Checked()) << "the bit of an empty slot shows unticked";
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(rec.Ziel[3]), 0u);
    EXPECT_EQ(W(rec.QuittMask), 0u);
}

} // namespace
