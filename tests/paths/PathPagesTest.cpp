// The ISDN, PSTN and X.31 path pages driven as a user drives them: every field as record bytes
// and through an image save and open on each device type that has the path, the switches'
// rules, the refusals, the line parameters opened from the PSTN page, a read-only view.
#include "PathsFixture.h"

#include "core/fields/WegISDN.h"
#include "core/fields/WegPSTN.h"
#include "core/fields/WegX31.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/paths/FrameWegISDN.h"
#include "ui/paths/FrameWegPSTN.h"
#include "ui/paths/FrameWegX31.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace pathstest {
namespace {

// Fills the ISDN, PSTN and X.31 path pages through simulated user input and compares the stored
// record, byte by byte, with what was entered. A test first calls Device for a fresh record, then
// sets the options and record words it needs, and only then opens the page, because the controls
// are filled from the record. Store runs the open page's LoadStore(1) and is false when the
// document's StoreError is set. The round-trip tests then send the record through an image file
// and compare catalogue fields in both documents. A message box is announced to dialogs before the
// action that raises it.
class IsdnPage : public PathsTest {
protected:
    TFrame_WegISDN& Open() { return PathsTest::Open<TFrame_WegISDN>(TPageSlot::WegISDN, 1); }
};

TEST_F(IsdnPage, FieldsAreTheRecordsBytesAndSurviveTheImageOnEveryIsdnDevice) {
    // Device replaces the whole configuration record, so no typed number carries over from one
    // type to the next. The customer record is not reset, only its FernzuOn is set.
    for (std::uint32_t type : {0u, 1u, 2u, 8u}) {
        SCOPED_TRACE(type);
        Device(type);
        // Must be set before Open, which is when the sender panel's visibility is checked below.
        K().UseSms = 1;
        TFrame_WegISDN& p = Open();
        EXPECT_EQ(p.LabelWeg->Caption(), "ISDN");
        EXPECT_TRUE(p.PanelISDN->Visible());
        EXPECT_TRUE(p.PanelSMSServer->Visible());
        p.CBoxProtokoll->UserSelect(1);
        p.EditWegNr->UserType("4930123");
        p.EditFreischalt[0]->UserType("111");
        p.EditFreischalt[1]->UserType("222");
        p.EditFreischalt[2]->UserType("333");
        // Seventeen digits go in and sixteen come out. The record field has 21 bytes, so the limit
        // comes from the edit and not from the record.
        p.EditSMSServAbs1->UserType("12345678901234567");
        ASSERT_TRUE(Store());
        const TCfgWegISDN& w = D().WegISDN;
        // The offsets are written as numbers on purpose: a shift in the packed layout fails here,
        // although page and record would still agree with each other by member name.
        EXPECT_EQ(U32(&w, 168), 1u);
        EXPECT_EQ(Txt(&w, 0, 21), "4930123");
        EXPECT_EQ(Txt(&w, 63, 21), "111");
        EXPECT_EQ(Txt(&w, 84, 21), "222");
        EXPECT_EQ(Txt(&w, 105, 21), "333");
        EXPECT_EQ(Txt(&w, 21, 21), "1234567890123456") << "the sender takes 16 digits";
        EXPECT_TRUE(Doc().CfgModified);
        namespace F = fields::WegISDN;
        auto back = ThroughImage();
        // Amtshol is compared too, although the page has no control for it, so the image has to
        // carry it unchanged.
        ExpectSameFields(*back, {F::WegNr, F::SMSServAbs, F::Freischalt, F::Protokoll, F::Amtshol});
    }
}

TEST_F(IsdnPage, TheProtocolSwitchesTheNumbersAndNamesTheOwnNumber) {
    Device(0);
    // Both numbers go into the record before the page opens, with the protocol at 0, to see
    // whether a path that is off loses them.
    rtl::ToRecordText(D().WegISDN.WegNr, "55");
    rtl::ToRecordText(D().WegISDN.Amtshol, "0");
    D().WegISDN.Protokoll = 0;
    TFrame_WegISDN& p = Open();
    EXPECT_FALSE(p.EditWegNr->Enabled());
    EXPECT_FALSE(p.LabelFreischalt[2]->Enabled());
    // The protocol box has to stay usable, as it is the only way to switch the path back on.
    EXPECT_TRUE(p.CBoxProtokoll->Enabled());
    EXPECT_EQ(p.EditWegNr->Text(), "55") << "a path that is off keeps its numbers";
    p.CBoxProtokoll->UserSelect(2);
    EXPECT_TRUE(p.EditWegNr->Enabled());
    EXPECT_EQ(p.LabelWegNr->Caption(), p.Text("LabelWegNr"));
    // Item 1 gives the own number a different caption from item 2, so the label follows the
    // selection and not merely on or off.
    p.CBoxProtokoll->UserSelect(1);
    EXPECT_EQ(p.LabelWegNr->Caption(), p.Text("LabelWegNrDuWa"));
    // The selection has now gone 0, 2, 1, 0. The store then writes the disabled edit's text as
    // well, so "55" is still in the record.
    p.CBoxProtokoll->UserSelect(0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().WegISDN.Protokoll), 0u);
    EXPECT_STREQ(D().WegISDN.WegNr, "55");
    EXPECT_STREQ(D().WegISDN.Amtshol, "0") << "the prefix, never shown here, passes through";
}

TEST_F(IsdnPage, TheFaultDelayIsTheSpecialVariantsAndAPastedLetterEmptiesANumber) {
    Device(0);
    D().WegISDN.Protokoll = 2;
    // The value 17 is put in directly, because the first page has no control for it and must leave
    // it alone.
    D().WegISDN.TrblDelay = 17;
    TFrame_WegISDN& plain = Open();
    EXPECT_EQ(plain.EditTrblDelay, nullptr);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().WegISDN.TrblDelay), 17u) << "without the variant the word stays";

    // Set before the second Open, since the delay edit is created only with this switch on and the
    // pointer is null otherwise.
    harness.Ctx().SoAktiv = 1;
    TFrame_WegISDN& p = Open();
    ASSERT_NE(p.EditTrblDelay, nullptr);
    EXPECT_EQ(p.EditTrblDelay->Text(), "17");
    p.EditTrblDelay->UserSetText("250");
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgOnlyNumeric"));
    // One letter rejects the whole paste: "12a" leaves an empty edit, not "12". The store that
    // follows accepts the empty number.
    p.EditWegNr->UserPaste("12a");
    EXPECT_EQ(p.EditWegNr->Text(), "");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().WegISDN.TrblDelay), 250u);
    harness.Ctx().SoAktiv = 0;
}

TEST_F(IsdnPage, AReadOnlyViewShowsButWritesNothing) {
    Device(1);
    K().ViewOnly = 1;
    rtl::ToRecordText(D().WegISDN.WegNr, "77");
    TFrame_WegISDN& p = Open();
    EXPECT_FALSE(p.PanelISDN->Enabled());
    // Comparing the whole struct also catches writes to fields the page does not show.
    const TCfgWegISDN before = D().WegISDN;
    // SetText changes the edit from code, past the disabled panel, so the store really has a
    // different text that it must not write.
    p.EditWegNr->SetText("1");
    p.LoadStore(1);
    EXPECT_EQ(std::memcmp(&before, &D().WegISDN, sizeof before), 0);
}

class PstnPage : public PathsTest {
protected:
    TFrame_WegPSTN& Open() { return PathsTest::Open<TFrame_WegPSTN>(TPageSlot::WegPSTN, 8); }
};

TEST_F(PstnPage, FieldsAreTheRecordsBytesAndSurviveTheImageOnEveryPstnDevice) {
    for (std::uint32_t type : {4u, 5u, 6u}) {
        SCOPED_TRACE(type);
        Device(type);
        // Has to follow Device, which would wipe the defaults again. They supply the line
        // parameters and a ticked dial tone check.
        harness.Gf().SetWegPSTNDefaults();
        K().UseSms = 1;
        TFrame_WegPSTN& p = Open();
        EXPECT_EQ(p.LabelWeg->Caption(), "PSTN");
        EXPECT_TRUE(p.PanelSMSServer->Visible());
        p.CBoxPSTNActiv->UserSelect(1);
        // The characters are typed one by one, so the comma alone is dropped and "0*#9" stays,
        // unlike a paste, where one bad character empties the edit.
        p.EditAmtshPSTN->UserType("0*#9,");
        p.EditRingCnt->UserSetText("15");
        // The defaults have the check ticked, so this click clears it and the word at 1050 is
        // expected to be 0.
        p.ChBoxHTon->UserClick();
        p.EditSMSServAbs1->UserType("0301234");
        ASSERT_TRUE(Store());
        const TCfgWegPSTN& w = D().WegPSTN;
        EXPECT_EQ(U32(&w, 42), 1u);
        EXPECT_EQ(Txt(&w, 21, 21), "0*#9") << "the comma is no dial character";
        EXPECT_EQ(U32(&w, 1054), 15u);
        EXPECT_EQ(U32(&w, 1050), 0u);
        EXPECT_EQ(Txt(&w, 0, 21), "0301234");
        // The page stores only its own settings; the 500 set by the defaults must survive that
        // store.
        EXPECT_EQ(U32(&w, 1038), 500u) << "the line parameters are the dialog's";
        namespace F = fields::WegPSTN;
        auto back = ThroughImage();
        ExpectSameFields(*back, {F::SMSServAbs, F::Amtshol, F::Aktiv, F::HTon, F::RingCnt});
    }
}

TEST_F(PstnPage, AMissingOrZeroRingCountIsTwo) {
    Device(6);
    D().WegPSTN.Aktiv = 1;
    TFrame_WegPSTN& p = Open();
    // "00" is in the list because the rule goes by the number and not by the text "0". 5 and 15
    // show that other counts pass unchanged.
    for (const auto& [typed, stored] : {std::pair{"", 2u}, {"0", 2u}, {"00", 2u}, {"5", 5u}, {"15", 15u}}) {
        SCOPED_TRACE(typed);
        p.EditRingCnt->UserSetText(typed);
        ASSERT_TRUE(Store());
        EXPECT_EQ(W(D().WegPSTN.RingCnt), stored);
        // The edit has to show the replaced value too, so after "" the user sees 2 and not an
        // empty field.
        EXPECT_EQ(p.EditRingCnt->Text(), std::to_string(stored));
    }
}

TEST_F(PstnPage, OffLocksThePathsSettingsButNotTheSender) {
    Device(4);
    K().UseSms = 1;
    TFrame_WegPSTN& p = Open();
    EXPECT_EQ(p.CBoxPSTNActiv->ItemIndex(), 0);
    for (TControl* c :
         std::initializer_list<TControl*>{p.EditAmtshPSTN, p.EditRingCnt, p.ChBoxHTon, p.ButtonLtgPara})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    // The sender goes with the SMS panel and not with dialling out on this path, so the switch
    // leaves it alone.
    EXPECT_TRUE(p.EditSMSServAbs1->Enabled());
    p.CBoxPSTNActiv->UserSelect(1);
    EXPECT_TRUE(p.ButtonLtgPara->Enabled());
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgOnlyNumeric"));
    p.EditAmtshPSTN->UserPaste("0a");
    EXPECT_EQ(p.EditAmtshPSTN->Text(), "");
}

TEST_F(PstnPage, TheLineParametersSeeTheDialToneCheckAsShownAndOkSaves) {
    Device(5);
    harness.Gf().SetWegPSTNDefaults();
    D().WegPSTN.Aktiv = 1;
    TFrame_WegPSTN& p = Open();
    ASSERT_TRUE(p.ChBoxHTon->Checked());
    p.ChBoxHTon->UserClick();
    // Written inside the dialog's callback and checked afterwards. Capturing it by reference works
    // because the button click returns only after the modal form has closed.
    bool storedFirst = false;
    OnModal([&](TCustomForm& f) {
        // A cast to a reference throws std::bad_cast if some other form opens, so a wrong dialog
        // cannot pass unnoticed.
        auto& d = dynamic_cast<TFormLtgPara&>(f);
        // The record had HTon ticked and the click cleared it only on the page. Finding 0 here
        // proves that the page was stored before the dialog came up.
        storedFirst = D().WegPSTN.HTon == 0;
        EXPECT_EQ(harness.HelpContext(), 21);
        d.ButtonOK->UserClick();
    });
    p.ButtonLtgPara->UserClick();
    EXPECT_TRUE(modalShown);
    EXPECT_TRUE(storedFirst) << "the page is stored before the dialog opens";
    EXPECT_EQ(harness.SaveRequests(), 1) << "OK runs the window's save action";
    EXPECT_EQ(harness.HelpContext(), 4) << "the page's help again";
}

class X31Page : public PathsTest {
protected:
    TFrame_WegX31& Open() { return PathsTest::Open<TFrame_WegX31>(TPageSlot::WegX31, 3); }
    // Switches the path on and selects sharing of the channels. Together with OptX31Op these are
    // the conditions under which the channel counts are checked on storing.
    void Shared(TFrame_WegX31& p) {
        p.CBoxX31Activ->UserSelect(1);
        p.CBoxPrtkInt->UserSelect(1);
    }
};

TEST_F(X31Page, FieldsAreTheRecordsBytesAndSurviveTheImage) {
    Device(0);
    K().OptX31Op = 1;
    D().WegX31.ChanExt = 1;
    TFrame_WegX31& p = Open();
    EXPECT_TRUE(p.PanelX31Op->Visible());
    // The external list has one entry more than the internal one: items 0 to 62 are in both, and
    // item 63 is the automatic setting.
    EXPECT_EQ(p.CBoxX31Tei->Items().Count(), 64);
    EXPECT_EQ(p.CBoxX31TeiInt->Items().Count(), 63);
    Shared(p);
    p.CBoxX31Tei->UserSelect(63);
    p.CBoxX31TeiInt->UserSelect(9);
    ASSERT_TRUE(Store());
    const TCfgWegX31& w = D().WegX31;
    EXPECT_EQ(U32(&w, 0), 63u) << "Auto";
    EXPECT_EQ(U32(&w, 4), 1u);
    // The record began with one external channel and the test picks no count. Sharing raised it to
    // 2 and put the internal count at 1, which satisfies the rule of more outside than inside.
    EXPECT_EQ(U32(&w, 8), 2u) << "the count, not the item";
    EXPECT_EQ(U32(&w, 12), 1u);
    EXPECT_EQ(U32(&w, 16), 1u);
    EXPECT_EQ(U32(&w, 20), 9u);
    namespace F = fields::WegX31;
    auto back = ThroughImage();
    ExpectSameFields(*back, {F::Tei, F::Aktiv, F::ChanExt, F::PrtkInt, F::ChanInt, F::TeiInt});
}

TEST_F(X31Page, SharedChannelsNeedMoreOutsideThanInside) {
    Device(0);
    K().OptX31Op = 1;
    D().WegX31.ChanExt = 1;
    TFrame_WegX31& p = Open();
    Shared(p);
    // Item 0 stands for one channel. With one internal channel, 1 against 1 is not more, so the
    // store has to refuse.
    p.CBoxChanExt->UserSelect(0);
    const TCfgWegX31 before = D().WegX31;
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgX31ChanError"));
    p.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 1);
    EXPECT_EQ(p.CBoxChanExt->Text(), "2") << "one more external channel is offered";
    EXPECT_EQ(std::memcmp(&before, &D().WegX31, sizeof before), 0) << "nothing stored";
    // The refusal already moved the box to 2, so a second store passes without further input.
    ASSERT_TRUE(Store());

    // Without the option, off, or without sharing there is no check.
    for (const auto& setup : std::initializer_list<std::function<void()>>{
             [&] { K().OptX31Op = 0; }, [&] { p.CBoxX31Activ->UserSelect(0); },
             [&] { p.CBoxPrtkInt->UserSelect(0); }}) {
        // Each pass first restores all conditions and then removes one. setup has to come after
        // Shared, which would otherwise switch the path or the sharing on again.
        K().OptX31Op = 1;
        Shared(p);
        setup();
        p.CBoxChanExt->UserSelect(0);
        EXPECT_TRUE(Store());
    }
}

TEST_F(X31Page, SwitchingOffResetsTheTeisAndTheProtocolButOpeningChangesNothing) {
    Device(0);
    K().OptX31Op = 1;
    // The order is Tei 5, Aktiv 1, ChanExt 2, PrtkInt 0, ChanInt 0, TeiInt 7. Two external
    // channels without sharing would be lost if filling the page ran the same resets as a user's
    // selection.
    D().WegX31 = TCfgWegX31{5, 1, 2, 0, 0, 7};
    TFrame_WegX31& p = Open();
    EXPECT_EQ(p.CBoxChanExt->Text(), "2") << "filling shows the record's counts";
    const TCfgWegX31 loaded = D().WegX31;
    ASSERT_TRUE(Store());
    EXPECT_EQ(std::memcmp(&loaded, &D().WegX31, sizeof loaded), 0) << "opening and leaving keeps the record";
    p.CBoxX31Activ->UserSelect(0);
    EXPECT_EQ(p.CBoxX31Tei->ItemIndex(), 0);
    EXPECT_EQ(p.CBoxX31TeiInt->ItemIndex(), 0);
    EXPECT_EQ(p.CBoxPrtkInt->ItemIndex(), 0);
    // The counts fall back as well: the external one from 2 to 1, the internal one to 0.
    EXPECT_EQ(p.CBoxChanExt->Text(), "1");
    EXPECT_EQ(p.CBoxChanInt->Text(), "0");
    EXPECT_FALSE(p.CBoxX31Tei->Enabled());
}

} // namespace
} // namespace pathstest
