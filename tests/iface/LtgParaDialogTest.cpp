// The analogue line parameters: the fifteen words after OK, nothing after Cancel or a refused
// OK, the dial-tone rule, the ring-pulse cap, the measured level and the main window's
// Extra menu opening the dialog.
#include "IfaceDialogsFixture.h"

#include "ui/iface/FormLtgPara.h"
#include "vcl/Form.h"

namespace {

// Opens the line parameter dialog on the harness document, works its fields and buttons, and
// compares the record with its state before. Open() marks the record and then builds the dialog
// with a host whose callbacks count the saves and keep the last help context. Unchanged() and
// ChangedOffsets() therefore speak of the time since the latest Open(), and a test puts its
// starting values into the record before that call.
class LtgParaTest : public ifacetest::IfaceDialogTest {
protected:
    TFormLtgPara& Open() {
        TLtgParaHost host;
        host.Save = [this] { ++saves; };
        host.SetHelpContext = [this](int c) { help = c; };
        Mark();
        // The new dialog is built before the assignment destroys the old one, so both exist for a
        // moment. References from an earlier Open() dangle afterwards.
        dlg = std::make_unique<TFormLtgPara>(&h.Form(), h.Doc(), h.Ctx(), h.Gf(), host);
        dlg->Show();
        return *dlg;
    }
    TCfgWegPSTN& W() { return h.Doc().CfgData.WegPSTN; }
    int saves = 0;
    int help = 0;
    // Declared after saves and help, so it is destroyed before them; the host callbacks given to
    // the dialog write into both.
    std::unique_ptr<TFormLtgPara> dlg;
};

TEST_F(LtgParaTest, OkWritesEachFieldIntoItsWordAndSaves) {
    struct Case {
        // A pointer to member names the field without a dialog, so one table serves every dialog
        // opened in the loop.
        TEdit* TFormLtgPara::*edit;
        std::size_t offset;
    };
    // The offsets are bytes from the start of TCfgWegPSTN, so the rows pin the record layout as
    // well as the word each field goes to.
    const Case cases[] = {
        {&TFormLtgPara::EditPegelOffen, 1038},       {&TFormLtgPara::EditRingPulseCnt, 1058},
        {&TFormLtgPara::EditRingPulsePause, 1062},   {&TFormLtgPara::EditTimeLtgBelHTon, 1070},
        {&TFormLtgPara::EditTimeDialedHTon, 1074},   {&TFormLtgPara::EditAmtHPause, 1078},
        {&TFormLtgPara::EditHTonFreeTime, 1082},     {&TFormLtgPara::EditHTonFreeToleranz, 1086},
        {&TFormLtgPara::EditHTonFreeBelCnt, 1090},   {&TFormLtgPara::EditHTonBusyTime, 1094},
        {&TFormLtgPara::EditHTonBusyToleranz, 1098}, {&TFormLtgPara::EditHTonBusyCnt, 1102},
    };
    // The changed offsets count from the start of TCfgData, those in the table from WegPSTN inside
    // it; area bridges the two.
    const std::size_t area = offsetof(TCfgData, WegPSTN);
    for (const Case& c : cases) {
        TFormLtgPara& d = Open();
        EXPECT_EQ(help, 21);
        Type(d.*c.edit, "7");
        d.ButtonOK->UserClick();
        ASSERT_TRUE(d.Stored) << (d.*c.edit)->Name();
        const auto changed = ChangedOffsets();
        ASSERT_FALSE(changed.empty()) << (d.*c.edit)->Name();
        EXPECT_EQ(changed.front(), area + c.offset) << (d.*c.edit)->Name();
        // Together with the check of front() this keeps the change inside one four-byte word: for
        // 1038, the bytes 1038 to 1041 of the area. It relies on the list being in ascending
        // order.
        EXPECT_LT(changed.back(), area + c.offset + 4) << (d.*c.edit)->Name();
        std::uint32_t v;
        // Copied bytewise because a word at an offset such as 1038, no multiple of four, need not
        // be aligned for a direct read.
        std::memcpy(&v, reinterpret_cast<const char*>(&W()) + c.offset, 4);
        EXPECT_EQ(v, 7u) << (d.*c.edit)->Name();
        dlg.reset();
        EXPECT_EQ(help, 1);
        // Back to the defaults, so that the 7 just stored is not part of the next row's starting
        // state.
        h.Gf().SetWegPSTNDefaults();
    }
    EXPECT_EQ(saves, static_cast<int>(std::size(cases)));
}

TEST_F(LtgParaTest, RefusedFieldsShowTheErrorAndStoreNothing) {
    struct Case {
        TEdit* TFormLtgPara::*edit;
        const char* text;
        std::uint32_t dialTone;
        bool paste = false;
    };
    const Case cases[] = {
        {&TFormLtgPara::EditPegelOffen, "", 1},
        {&TFormLtgPara::EditPegelOffen, "0", 1},
        {&TFormLtgPara::EditAmtHPause, "", 1},
        // Disabled by the dial-tone check, still checked.
        {&TFormLtgPara::EditTimeLtgBel, "0", 1},
        {&TFormLtgPara::EditTimeLtgBelHTon, "", 0},
        // A pasted text that is no number is refused, never stored as 0.
        {&TFormLtgPara::EditHTonBusyTime, "**", 1, true},
        {&TFormLtgPara::EditAmtHPause, "1x", 1, true},
        {&TFormLtgPara::EditMess, "**", 1, true},
    };
    for (const Case& c : cases) {
        // The word decides which waiting-time field is enabled: with 1 EditTimeLtgBel is disabled,
        // with 0 EditTimeLtgBelHTon. Both rows for these fields thus test a disabled one.
        W().HTon = c.dialTone;
        TFormLtgPara& d = Open();
        TEdit* e = d.*c.edit;
        if (c.paste) {
            e->SelectAll();
            e->UserPaste(c.text);
        } else {
            e->SetText(c.text);
        }
        dialogs.ExpectBox("needs a number");
        d.ButtonOK->UserClick();
        EXPECT_FALSE(d.Stored) << e->Name() << " '" << c.text << "'";
        EXPECT_TRUE(Unchanged()) << e->Name();
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(LtgParaTest, TwoZerosPassAndAreStoredAsZero) {
    TFormLtgPara& d = Open();
    Type(d.EditHTonFreeToleranz, "00");
    d.ButtonOK->UserClick();
    ASSERT_TRUE(d.Stored);
    EXPECT_EQ(systest::Word(W().HTonFreeToleranz), 0u);
}

TEST_F(LtgParaTest, DialToneCheckChoosesTheWaitingTimeFields) {
    for (std::uint32_t tone : {0u, 1u}) {
        W().HTon = tone;
        TFormLtgPara& d = Open();
        EXPECT_EQ(d.EditTimeLtgBel->Enabled(), tone == 0);
        EXPECT_EQ(d.EditTimeLtgBelHTon->Enabled(), tone != 0);
        EXPECT_EQ(d.EditTimeDialedHTon->Enabled(), tone != 0);
        EXPECT_FALSE(d.EditRuheLow->Visible());
        // Disabled with either tone: the value comes from the measured level, through ButtonGet or
        // OK.
        EXPECT_FALSE(d.EditRuheHigh->Enabled());
    }
}

TEST_F(LtgParaTest, RingPulseCountIsCappedWhenTheFieldIsLeft) {
    const std::pair<const char*, const char*> cases[] = {{"300", "255"}, {"3", "3"}, {"255", "255"}};
    for (const auto& [typed, shown] : cases) {
        TFormLtgPara& d = Open();
        Type(d.EditRingPulseCnt, typed);
        // Moving the focus away triggers the cap: 300 turns into 255, while 3 and the limit 255
        // itself stay.
        d.EditRingPulsePause->UserFocus();
        EXPECT_EQ(d.EditRingPulseCnt->Text(), shown);
    }
}

TEST_F(LtgParaTest, MeasuredLevelIsTakenOverByGetAndByOk) {
    TFormLtgPara& d = Open();
    Type(d.EditMess, "0");
    EXPECT_FALSE(d.ButtonGet->Enabled());
    Type(d.EditMess, "2650");
    ASSERT_TRUE(d.ButtonGet->Enabled());
    d.ButtonGet->UserClick();
    EXPECT_EQ(d.EditRuheHigh->Text(), "2650");
    // Get is not clicked for this second level, so a stored 2700 instead of 2650 shows that OK
    // reads EditMess itself.
    Type(d.EditMess, "2700");
    d.ButtonOK->UserClick();
    EXPECT_EQ(systest::Word(W().RuheHigh), 2700u);

    // This replaces the dialog behind d, so the lines below go through dlg.
    Open();
    Type(dlg->EditMess, "0");
    dlg->ButtonOK->UserClick();
    EXPECT_EQ(systest::Word(W().RuheHigh), 2700u) << "a measured 0 is not taken over";
}

TEST_F(LtgParaTest, DefaultThenCancelLeavesTheRecord) {
    // Both values differ from the defaults 500 and 4, so a default written to the record before OK
    // would show up as a change.
    W().PegelOffen = 777;
    W().HTonBusyCnt = 9;
    TFormLtgPara& d = Open();
    d.ButtonDefault->UserClick();
    EXPECT_EQ(d.EditPegelOffen->Text(), "500");
    EXPECT_EQ(d.EditHTonBusyCnt->Text(), "4");
    d.ButtonAbb->UserClick();
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(saves, 0);
    // Default, then OK: the defaults of a new configuration.
    Open().ButtonDefault->UserClick();
    dlg->ButtonOK->UserClick();
    EXPECT_EQ(systest::Word(W().PegelOffen), 500u);
    EXPECT_EQ(systest::Word(W().RuheHigh), 2800u);
    EXPECT_EQ(systest::Word(W().HTonBusyCnt), 4u);
    EXPECT_EQ(systest::Word(W().RingPulsePause), 1000u);
}

TEST_F(LtgParaTest, ReadOnlyOkChecksStoresNothingAndStillSaves) {
    h.Doc().CfgKunde.ViewOnly = 1;
    TFormLtgPara& d = Open();
    Type(d.EditPegelOffen, "123");
    // The host's Save is called although the typed 123 never reaches the record.
    d.ButtonOK->UserClick();
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(saves, 1);
}

TEST_F(LtgParaTest, ControlTree) {
    Open();
    // The control tree is compared with a stored one, so a deliberate change to the dialog's
    // controls needs that one updated too.
    systest::ExpectGolden("FormLtgPara", kit::DumpControlTree(*dlg));
}

} // namespace
