// The panel status frame of the interface page: its seven switches against one status record,
// the mains and battery switches following the mains-fault mode, and stores that write the
// seven words of the record and nothing beside them.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "ui/iface/FrameGMASts.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <memory>

namespace {

class GmaStatusFrame : public kittest::KitTest {
protected:
    GmaStatusFrame() {
        RegisterProgramPages();
        Doc().CfgKunde.DevKind = 4;
        D().SchnittstPort[4].Funktion = 6; // a CM2031 panel on X2 shows the frame
    }
    ~GmaStatusFrame() override { pages::ClearRegistry(); }
    TCfgDocument& Doc() { return harness.Doc(); }
    TCfgData& D() { return Doc().CfgData; }
    TFrame_System_Schnittst& Open() {
        return static_cast<TFrame_System_Schnittst&>(harness.Open(TPageSlot::System_Schnittst, 42));
    }
    std::uint32_t Word(int record, int offset) {
        std::uint32_t v = 0;
        std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&D().GmaStatus) + 32 * record + offset, 4);
        return v;
    }
    void SetWord(int record, int offset, std::uint32_t v) {
        std::memcpy(reinterpret_cast<std::uint8_t*>(&D().GmaStatus) + 32 * record + offset, &v, 4);
    }
};

TEST_F(GmaStatusFrame, ShowsAndStoresRecordZeroOnly) {
    SetWord(0, 28, 0xA5A5A5A5); // not part of the record
    TFrame_System_Schnittst& page = Open();
    TFrameGMASts& f = *page.FrameGMASts;
    ASSERT_TRUE(f.Visible());
    for (TCheckBox* b : {f.ChBoxSum, f.ChBoxNak, f.ChBoxMeldBuff, f.ChBoxWegUnKrit, f.ChBoxWegKrit,
                         f.ChBoxNetz, f.ChBoxAkku})
        EXPECT_FALSE(b->Checked());
    f.ChBoxSum->UserClick();
    EXPECT_NE(Doc().CfgModified, 0);
    page.LoadStore(1);
    EXPECT_EQ(Word(0, 0), 1u);
    for (int off = 4; off < 28; off += 4)
        EXPECT_EQ(Word(0, off), 0u) << off;
    EXPECT_EQ(Word(0, 28), 0xA5A5A5A5u);

    // Moved away from X2 the frame goes, and the store leaves its record alone.
    page.CoBoxX2->UserSelect(0);
    EXPECT_FALSE(f.Visible());
    SetWord(0, 4, 1);
    page.LoadStore(1);
    EXPECT_EQ(Word(0, 4), 1u);
}

TEST_F(GmaStatusFrame, ReadOnlyViewStoresNothing) {
    Doc().CfgKunde.ViewOnly = 1;
    TFrame_System_Schnittst& page = Open();
    page.FrameGMASts->ChBoxNak->SetChecked(true);
    const TCfgData before = D();
    page.FrameGMASts->LoadStore(1);
    EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0);
}

TEST_F(GmaStatusFrame, MainsAndBatteryFollowTheMainsModeAtOnce) {
    TFrame_System_Schnittst& page = Open();
    TFrameGMASts& f = *page.FrameGMASts;
    EXPECT_FALSE(f.ChBoxNetz->Enabled());
    EXPECT_FALSE(f.ChBoxAkku->Enabled());
    page.CoBoxNetzTyp->UserSelect(2);
    EXPECT_TRUE(f.ChBoxNetz->Enabled());
    EXPECT_TRUE(f.ChBoxAkku->Enabled());
    EXPECT_EQ(+D().SchnittstAllg.NetzTyp, 0u); // not stored yet
    f.EnablePowerChecks(false, 1);             // neither given nor asked: unchanged
    EXPECT_TRUE(f.ChBoxNetz->Enabled());
}

TEST_F(GmaStatusFrame, TheLastRecordEndsBeforeTheNextArea) {
    TFrame_System_Schnittst& page = Open();
    SetWord(3, 28, 0x12345678); // the first word of the area after the records
    auto frame = std::make_unique<TFrameGMASts>(page, page.AdvGroupBox1, 3, 0, 0);
    for (TCheckBox* b : {frame->ChBoxSum, frame->ChBoxNak, frame->ChBoxMeldBuff, frame->ChBoxWegUnKrit,
                         frame->ChBoxWegKrit, frame->ChBoxNetz, frame->ChBoxAkku})
        b->SetChecked(true);
    frame->LoadStore(1);
    for (int off = 0; off < 28; off += 4)
        EXPECT_EQ(Word(3, off), 1u) << off;
    EXPECT_EQ(Word(3, 28), 0x12345678u);
    EXPECT_EQ(Word(0, 0), 0u);
    frame->ClearChecks();
    EXPECT_FALSE(frame->ChBoxSum->Checked());
    EXPECT_EQ(Word(3, 0), 1u);
}

} // namespace
