// The reporting modules of a system message: one box per slot, the four channels' flag
// tables, Store and Cancel, and the result flag the event row reads.
#include "IfaceDialogsFixture.h"

#include "ui/iface/FormS1Dev.h"

namespace {

// Opens the reporting module dialog for one channel and one event record, ticks boxes, and checks
// the stored flags and DevGewaehlt. Fit() puts a module into a slot and has to run before Open()
// for the box to be enabled. Open() marks the record first, so Unchanged() and ChangedOffsets()
// refer to the current dialog. Slots count from 1 and boxes from 0: slot k has ChBoxOpt[k - 1],
// but Modul[k] and S1DevMod[k].
class S1DevTest : public ifacetest::IfaceDialogTest {
protected:
    TFormS1Dev& Open(int channel, int index) {
        Mark();
        dlg = std::make_unique<TFormS1Dev>(&h.Form(), h.Doc(), h.Ctx(), h.Gf(), channel, index);
        dlg->Show();
        return *dlg;
    }
    void Fit(int slot, std::uint32_t typ) { h.Doc().CfgData.Modul[slot].Typ = typ; }
    std::unique_ptr<TFormS1Dev> dlg;
};

TEST_F(S1DevTest, WithoutModulesEveryBoxIsAnEmptySlotAndStoreClearsAllFlags) {
    // The flag belongs to a slot without a module. Its box is disabled and the user cannot clear
    // it, so Store has to.
    h.Doc().CfgData.SysMeldSms[1].S1DevMod[4] = 1;
    TFormS1Dev& d = Open(1, 1);
    for (int k = 1; k <= TFormS1Dev::kSlots; ++k) {
        EXPECT_EQ(d.ChBoxOpt[k - 1]->Caption(), std::to_string(k) + " ---");
        EXPECT_FALSE(d.ChBoxOpt[k - 1]->Enabled());
        EXPECT_FALSE(d.ChBoxOpt[k - 1]->Checked()) << "a flag without a module shows unticked";
    }
    d.ButtonAktivieren->UserClick();
    EXPECT_EQ(d.DevGewaehlt, 0);
    EXPECT_EQ(systest::Word(h.Doc().CfgData.SysMeldSms[1].S1DevMod[4]), 0u);
}

// Each channel's table at its place: flag k of record i at area + i * size + offset + 4 (k - 1).
TEST_F(S1DevTest, EachChannelWritesItsOwnTable) {
    struct Case {
        int channel;
        std::size_t area, size, offset;
    };
    const Case cases[] = {
        {0, offsetof(TCfgData, SysMeldNsl), 348, 52},
        {1, offsetof(TCfgData, SysMeldSms), 506, 44},
        {2, offsetof(TCfgData, SysMeldVoice), 696, 44},
        {3, offsetof(TCfgData, SysMeldEMail), 506, 44},
    };
    Fit(3, 5);
    Fit(15, 9);
    // Each row writes to another channel's table, so nothing needs to be reset between them.
    for (const Case& c : cases) {
        TFormS1Dev& d = Open(c.channel, 2);
        EXPECT_EQ(d.ChBoxOpt[2]->Caption(), "3 " + h.Gf().GetZusatzBgName(5));
        EXPECT_TRUE(d.ChBoxOpt[2]->Enabled());
        d.ChBoxOpt[2]->UserClick();
        d.ChBoxOpt[14]->UserClick();
        d.ButtonAktivieren->UserClick();
        EXPECT_EQ(d.DevGewaehlt, 1);
        const std::size_t rec = c.area + 2 * c.size + c.offset;
        // Slots 3 and 15 lie at 4 * 2 = 8 and 4 * 14 = 56 in the table. A flag fills four bytes,
        // but going from 0 to 1 changes only its lowest, which comes first, hence one offset per
        // flag.
        EXPECT_EQ(ChangedOffsets(), (std::vector<std::size_t>{rec + 8, rec + 56})) << "channel " << c.channel;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&h.Doc().CfgData);
        EXPECT_EQ(bytes[rec + 8], 1);
        EXPECT_EQ(bytes[rec + 56], 1);
    }
}

TEST_F(S1DevTest, CancelPutsTheTicksBackAndReportsTheStoredOnes) {
    Fit(3, 5);
    Fit(4, 6);
    h.Doc().CfgData.SysMeldNsl[0].S1DevMod[3] = 1;
    struct Case {
        bool untick3, tick4;
        std::uint8_t result;
    };
    // Both rows expect 1, because after Cancel the stored flag of slot 3 counts and not the ticks:
    // neither removing that tick nor adding one for slot 4 matters.
    const Case cases[] = {{true, false, 1}, {false, true, 1}};
    for (const Case& c : cases) {
        TFormS1Dev& d = Open(0, 0);
        EXPECT_TRUE(d.ChBoxOpt[2]->Checked());
        if (c.untick3) d.ChBoxOpt[2]->UserClick();
        if (c.tick4) d.ChBoxOpt[3]->UserClick();
        d.ButtonAbbruch->UserClick();
        EXPECT_TRUE(Unchanged());
        EXPECT_EQ(d.DevGewaehlt, c.result);
        // The dialog object is still held by dlg after Cancel, so its boxes can be read.
        EXPECT_TRUE(d.ChBoxOpt[2]->Checked());
        EXPECT_FALSE(d.ChBoxOpt[3]->Checked());
    }
    // Unticking the only ticked box and storing clears the event.
    TFormS1Dev& d = Open(0, 0);
    d.ChBoxOpt[2]->UserClick();
    d.ButtonAktivieren->UserClick();
    EXPECT_EQ(d.DevGewaehlt, 0);
    EXPECT_EQ(systest::Word(h.Doc().CfgData.SysMeldNsl[0].S1DevMod[3]), 0u);
}

TEST_F(S1DevTest, ClosingByTheWindowStoresNothing) {
    Fit(2, 3);
    TFormS1Dev& d = Open(3, 0);
    d.ChBoxOpt[1]->UserClick();
    d.Close();
    EXPECT_TRUE(Unchanged());
    // Slot 2 has no stored flag, so the dropped tick leaves the result at 0.
    EXPECT_EQ(d.DevGewaehlt, 0);
}

// Without modules: the module names are the interface page's texts, checked above by lookup.
TEST_F(S1DevTest, ControlTree) {
    h.Doc().CfgData.SysMeldVoice[0].S1DevMod[3] = 1;
    Open(2, 0);
    systest::ExpectGolden("FormS1Dev", kit::DumpControlTree(*dlg));
}

} // namespace
