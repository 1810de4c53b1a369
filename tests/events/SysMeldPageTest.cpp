// The system-message page as the user meets it: every event of every channel through its row
// into its fields (code and text slots as the record keeps them), through an image and back;
// the sets; delays the list lacks; the defaults of unticked events; the code words in both
// modes; the checks that refuse a store, each leaving the record as it was; the layout by
// device type and options.
#include "EventsFixture.h"

#include "core/ProgramContext.h"
#include "support/Golden.h"
#include "ui/events/FrameSysMeldEvent.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/iface/FormS1Dev.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"

#include <string>

namespace {

using eventstest::Bytes;
using eventstest::W;

// The record's slots of each event, written down from the record layout: the code words of
// receiving centres and the texts of SMS and e-mail lie in slots of their own.
constexpr int kCodeSlot[10] = {0, 1, 2, 3, 4, 5, 9, 6, 8, 10};
// Event 2 has its text in slot 8, so events 3 to 8 move down by one: event 3 uses slot 2, event 8
// slot 7. Each text slot serves one event, while the code slots above leave 7 out.
constexpr int kTextSlot[10] = {0, 1, 8, 2, 3, 4, 5, 6, 7, 9};
// Delay list positions and their minutes: minutes, half hours, whole hours.
constexpr int kPosition[7] = {7, 60, 61, 66, 67, 86, 33};
// Read index by index with kPosition. Up to 60 the position is the minutes; each step from there
// to 66 adds 30 minutes, so 61 is 90 and 66 is 60 + 6 * 30 = 240. From 66 on a step adds 60: 86 is
// 240 + 20 * 60 = 1440.
constexpr std::uint32_t kMinutes[7] = {7, 60, 90, 240, 300, 1440, 33};

// Base of the tests below. It prepares destinations and one module before a page is opened, and
// wraps the user's steps that have side effects: changing tabs stores, and ticking one of the
// events opens a dialog.
class SysMeldPage : public eventstest::EventsTest {
protected:
    SysMeldPage() {
        // Destination 2 is left without a name on purpose. The lists then hold a gap, so position
        // and destination number differ: position 2 stores destination 3, and a mix-up of the two
        // shows.
        for (int c = 0; c < 4; ++c) {
            Name(c, 1, "First");
            Name(c, 3, "Third");
        }
        // A module in slot 1 for the interface-device event's dialog.
        D().Modul[1].Typ = 4;
    }
    // Hides the fixture's template of the same name, which is why the call has to name the base
    // class.
    TFrame_SysMeldg& Open() { return EventsTest::Open<TFrame_SysMeldg>(TPageSlot::SysMeldg, 18); }
    /// Shows a channel's tab as the user's click does (the tab left is stored first).
    bool Tab(TFrame_SysMeldg& p, int channel) {
        // The order here fixes the channel numbers used throughout: 0 receiving centre, 1 SMS, 2
        // voice, 3 e-mail. The result is false when the tab being left refuses to store, and the
        // page then stays on it.
        TTabSheet* sheets[4] = {p.TabSheetNSL, p.TabSheetSMS, p.TabSheetVoice, p.TabSheetEMail};
        return p.PageControlLinie->UserSelectTab(sheets[channel]);
    }
    /// Ticks an event as the user does; the interface-device event asks for its modules.
    void Tick(TFrame_SysMeldEvent& row) {
        // The answer has to be queued before the click, because the dialog runs inside UserClick
        // and is closed again when that returns.
        if (row.Event == sysmeld::kS1Dev)
            modal.Then<TFormS1Dev>([](TFormS1Dev& d) {
                d.ChBoxOpt[0]->UserClick();
                d.ButtonAktivieren->UserClick();
            });
        row.ChBoxEvent->UserClick();
    }
};

// Fields get values derived from the event number where their kind allows it, so that a value
// landing in a neighbour's slot is noticed. The expected record is computed from the tables above,
// not read back through the page.
TEST_F(SysMeldPage, EveryEventOfEveryChannelReachesItsFieldsAndComesBackFromAnImage) {
    Recordings({"Alarm", "Fault", "Mains"});
    K().DevKind = 2; // SMS and e-mail report the second LAN
    std::string chosen[10];
    TFrame_SysMeldg& p = Open();
    p.Button3->UserClick(); // set 3 is record 2
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        // Channel 0 is already showing after opening. Each later change of tab stores the channel
        // before it, so only the last channel is still unsaved when the loop ends.
        ASSERT_TRUE(c == 0 || Tab(p, c));
        p.Selector[c]->CBoxNSLL1Z[1]->UserSelect(2); // destination 3
        for (int e = 0; e < 10; ++e) {
            TFrame_SysMeldEvent& row = *p.Rows[c][e];
            ASSERT_TRUE(row.ChBoxEvent->Enabled()) << row.EventKey;
            Tick(row);
            // Some rows have no delay list. Seven delays serve ten events, so the index wraps:
            // event 9 takes 9 % 7 = 2, position 61, and is expected with 90 minutes.
            if (row.CoBoxDelayEvent != nullptr) row.CoBoxDelayEvent->UserSelect(kPosition[e % 7]);
            if (c == 0) {
                // The text is hexadecimal: event 6 types "16" and is expected as 0x16. Events 8
                // and 9 share 7F, which is why their slots are checked apart from the loop.
                row.EditEvMeldArt->UserSetText(e < 8 ? "1" + std::to_string(e) : "7F");
            } else if (c == 2) {
                // Positions 1 to 3 are used in turn; position 0 is avoided so that an announcement
                // is really chosen.
                row.CoBoxVoiceEvent->UserSelect(1 + e % 3);
                // The text is remembered because the record keeps the announcement by its text,
                // and the test need not know the order of the list.
                chosen[e] = row.CoBoxVoiceEvent->Text();
            } else {
                row.EditTextEvent->UserSetText("Text of event " + std::to_string(e));
            }
        }
    }
    ASSERT_TRUE(Store());

    const TCfgSysMeldNsl& n = D().SysMeldNsl[2];
    for (int e = 0; e < 9; ++e)
        EXPECT_EQ(W(n.Ein[e]), 1u) << e;
    // For receiving centres the interface-device event is not part of Ein: its tick, delay and
    // modules have fields of their own, so the loop above stops at event 8.
    EXPECT_EQ(W(n.EinS1Dev), 1u);
    EXPECT_EQ(W(n.S1DevMod[1]), 1u) << "the dialog's module";
    // For event 6 this reads slot 9 and expects 0x16; using the event number as the slot would
    // look at event 7's code.
    for (int e = 0; e < 8; ++e)
        EXPECT_EQ(W(n.Kwz[kCodeSlot[e]]), static_cast<std::uint32_t>(0x10 + e)) << e;
    EXPECT_EQ(W(n.Kwz[8]), 0x7Fu);
    EXPECT_EQ(W(n.Kwz[10]), 0x7Fu);
    EXPECT_EQ(W(n.Kwz[7]), 0x53u) << "slot 7 belongs to no event";
    for (int e = 0; e < 7; ++e)
        EXPECT_EQ(W(n.Zeit[e]), kMinutes[e]) << e;
    EXPECT_EQ(W(n.ZeitS1Dev), kMinutes[9 % 7]);
    EXPECT_EQ(W(n.Ziel[1]), 3u);
    for (const TCfgSysMeldSms* r : {&D().SysMeldSms[2], &D().SysMeldEMail[2]})
        for (int e = 0; e < 10; ++e) {
            // In the SMS and e-mail records the interface-device event is an ordinary entry,
            // Ein[9], so this loop covers all ten events.
            EXPECT_EQ(W(r->Ein[e]), 1u) << e;
            EXPECT_EQ(rtl::FromRecordText(r->Txt[kTextSlot[e]]), "Text of event " + std::to_string(e)) << e;
            EXPECT_EQ(W(r->AlleZiele), 1u) << "SMS and e-mail always go to all";
        }
    const TCfgSysMeldVoice& v = D().SysMeldVoice[2];
    for (int e = 0; e < 10; ++e) {
        EXPECT_NE(chosen[e], "-----");
        EXPECT_EQ(rtl::FromRecordText(v.Ansage[e]), chosen[e]) << e;
    }
    EXPECT_EQ(W(v.Ziel[1]), 3u);
    EXPECT_EQ(W(v.AlleZiele), 0u);
    EXPECT_EQ(W(D().SysMeldNsl[0].Ein[0]), 0u) << "the other sets untouched";

    // Through an image and back, the page shows what was stored.
    const auto stored = Bytes(D().SysMeldNsl);
    const auto storedSms = Bytes(D().SysMeldSms);
    const auto storedVoice = Bytes(D().SysMeldVoice);
    // The page is closed before the image is loaded, so that what the reopened page shows comes
    // from the record and not from controls still filled.
    harness.Close();
    SaveAndOpenImage();
    EXPECT_EQ(Bytes(D().SysMeldNsl), stored);
    EXPECT_EQ(Bytes(D().SysMeldSms), storedSms);
    EXPECT_EQ(Bytes(D().SysMeldVoice), storedVoice);
    TFrame_SysMeldg& q = Open();
    q.Button3->UserClick();
    EXPECT_TRUE(q.Rows[0][6]->Ticked());
    // Event 6 is read back from code slot 9 and shown in hexadecimal without a prefix.
    EXPECT_EQ(q.Rows[0][6]->EditEvMeldArt->Text(), "16");
    EXPECT_EQ(q.Rows[0][3]->CoBoxDelayEvent->Text(), "4.0 h");
    ASSERT_TRUE(Tab(q, 1));
    EXPECT_EQ(q.Rows[1][2]->EditTextEvent->Text(), "Text of event 2");
}

TEST_F(SysMeldPage, ADelayTheListLacksShowsNoEntryAndIsKept) {
    TCfgSysMeldNsl& n = D().SysMeldNsl[0];
    // Both events must be ticked: storing an unticked event puts its default delay in place of the
    // one in the record.
    n.Ein[3] = n.Ein[4] = 1;
    // Ticked events need a destination, otherwise the store below would be refused.
    n.Ziel[0] = 1;
    // 61 minutes lies between the entries for 60 and 90, so no position matches and the list shows
    // -1. The store must then leave the number alone instead of deriving one from -1.
    n.Zeit[3] = 61;
    n.Zeit[4] = 90;
    n.Zeit[5] = 1440;
    TFrame_SysMeldg& p = Open();
    EXPECT_EQ(p.Rows[0][3]->CoBoxDelayEvent->ItemIndex(), -1);
    EXPECT_EQ(p.Rows[0][4]->CoBoxDelayEvent->Text(), "1.5 h");
    EXPECT_EQ(p.Rows[0][5]->CoBoxDelayEvent->Text(), "24.0 h");
    // Only this row is changed. Position 2 means 2 minutes, which shows that the store did write
    // delays while leaving the unlisted 61 in place.
    p.Rows[0][4]->CoBoxDelayEvent->UserSelect(2);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(n.Zeit[3]), 61u);
    EXPECT_EQ(W(n.Zeit[4]), 2u);
}

TEST_F(SysMeldPage, UntickedEventsAreStoredWithTheirDefaultsAndNoDestination) {
    TCfgSysMeldNsl& n = D().SysMeldNsl[1];
    n.Zeit[3] = 7;
    // Code slot 9 belongs to event 6, the sabotage message; with its row unticked the store brings
    // back the default code.
    n.Kwz[9] = 0x44;
    n.Ziel[4] = 3;
    n.AlleZiele = 1;
    n.LiNr[2] = 99;
    K().OptLiNr = 1;
    TFrame_SysMeldg& p = Open();
    // Set 2 is record 1, the one prepared above. Changing sets also stores set 1, which passes
    // because nothing is ticked there.
    p.Button2->UserClick();
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(n.Zeit[3]), 60u);
    EXPECT_EQ(W(n.Kwz[9]), 0x23u);
    EXPECT_EQ(W(n.LiNr[2]), 0u);
    EXPECT_EQ(W(n.Ziel[4]), 0u);
    EXPECT_EQ(W(n.AlleZiele), 0u);
    // Having no destination is an error only when a message is ticked.
    EXPECT_EQ(Doc().StoreError, 0);
}

TEST_F(SysMeldPage, SetButtonsShowTheirSetOnEveryTabAfterStoringTheOneLeft) {
    D().SysMeldSms[3].Ein[1] = 1;
    D().SysMeldSms[3].Ziel[0] = 1;
    TFrame_SysMeldg& p = Open();
    p.Rows[0][0]->ChBoxEvent->UserClick();
    // Without a destination the ticked event would make the store on leaving set 1 fail, and the
    // page would not change sets.
    p.Selector[0]->CBoxNSLL1Z[0]->UserSelect(1);
    p.Button4->UserClick();
    EXPECT_EQ(p.CurrentSet(), 3);
    // All four labels follow the button at once, although only the first channel's tab is showing.
    for (TLabel* l : {p.LabelNrNsl, p.LabelNrSms, p.LabelNrVo, p.LabelNrEMail})
        EXPECT_EQ(l->Caption(), "4");
    EXPECT_TRUE(p.Button4->Font().Bold);
    EXPECT_FALSE(p.Button1->Font().Bold);
    EXPECT_EQ(W(D().SysMeldNsl[0].Ein[0]), 1u) << "set 1 was stored on leaving it";
    EXPECT_FALSE(p.Rows[0][0]->Ticked());
    ASSERT_TRUE(Tab(p, 1));
    EXPECT_TRUE(p.Rows[1][1]->Ticked());
    EXPECT_EQ(p.Selector[1]->CBoxNSLL1Z[0]->ItemIndex(), 1);
}

// One refused store: the setup, the row to tick, the destination to choose and the message
// expected.
struct Refusal {
    const char* what;
    int channel;
    // 0 stands for the ordinary case and is written to the record as 1.
    std::uint32_t subTyp;
    /// Prepares the record; the test then ticks `event` and chooses `slot` destination.
    int event;
    // Destination number counted from 1, or 0 to choose none. Outside channel 0 only zero or not
    // zero matters, since the test then takes the list's first destination.
    int slotDestination;
    // Counted from 0, while the messages count from 1: slot 2 is reported as "slot #3".
    int slot;
    const char* message;
};

TEST_F(SysMeldPage, ARefusedStoreTellsWhyAndLeavesTheRecordAsItWas) {
    const Refusal cases[] = {
        {"no destination", 0, 0, 0, 0, 0,
         "A message is set up, but no destination is chosen for it: "
         "choose a destination, or take the message out."},
        {"bank variant: 2 without 1", 0, 3, 0, 2, 0, "Invalid QIJ destination."},
        {"TELIM and sabotage", 0, 0, 6, 3, 2,
         "TELIM: this system message must not go to a TELIM destination, slot #3"},
        {"TELIM without path reports", 0, 0, 1, 3, 0,
         "TELIM: this destination reports no path faults, slot #1"},
        {"TELIM without power reports", 0, 0, 4, 3, 5,
         "TELIM: this destination reports no power faults, slot #6"},
        {"SMS without destination", 1, 0, 0, 0, 0,
         "A message is set up, but no destination is chosen for it: "
         "choose a destination, or take the message out."},
        {"e-mail without destination", 3, 0, 9, 0, 0,
         "A message is set up, but no destination is chosen for it: "
         "choose a destination, or take the message out."},
        {"voice without announcement", 2, 0, 3, 1, 0, "No announcement selected."},
    };
    // The cases share one document, so each sets its fields again and ends by closing the page and
    // clearing the store error.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        Name(0, 2, "Second");
        Name(0, 3, "Telim");
        // Destination 3 lies at index 2. Type 1 makes it a TELIM destination for the checks, and
        // the two zero flags below make it refuse path faults and power faults.
        D().ZielNsl[2].Typ = 1;
        D().ZielNsl[2].ShowWayTrbl = 0;
        D().ZielNsl[2].ShowVoltTrbl = 0;
        D().Geraet.DevSubTyp = c.subTyp == 0 ? 1 : c.subTyp;
        // The record differs from what the page would store of an unticked event.
        for (TCfgSysMeldSms* r : {&D().SysMeldSms[0], &D().SysMeldEMail[0]})
            r->Zeit[0] = 7;
        D().SysMeldVoice[0].Zeit[0] = 7;
        D().SysMeldNsl[0].Zeit[0] = 7;
        TFrame_SysMeldg& p = Open();
        // Going to another channel stores channel 0 on the way and may change its record, so the
        // copies for comparison are taken only after this step.
        if (c.channel != 0) {
            ASSERT_TRUE(Tab(p, c.channel));
        }
        TFrame_SysMeldEvent& row = *p.Rows[c.channel][c.event];
        if (c.event == sysmeld::kS1Dev) {
            modal.Then<TFormS1Dev>([](TFormS1Dev& d) {
                d.ChBoxOpt[0]->UserClick();
                d.ButtonAktivieren->UserClick();
            });
        }
        row.ChBoxEvent->UserClick();
        if (c.slotDestination != 0) {
            TComboBox* slot = p.Selector[c.channel]->CBoxNSLL1Z[c.slot];
            // The destination is looked up by name because its position depends on which
            // destinations have names. The search starts at 1, past the entry that stands for no
            // choice.
            for (int i = 1; i < slot->Items().Count(); ++i) {
                if (D().ZielNsl[c.slotDestination - 1].Name == slot->Items()[i]) slot->UserSelect(i);
            }
            // The other channels have destination lists of their own, where the receiving centre's
            // name need not occur, so the first destination is taken by position.
            if (c.channel != 0) slot->UserSelect(1);
        }
        // The record as the refused store finds it (the device dialog stores its modules itself).
        const auto before = Bytes(D().SysMeldNsl), beforeSms = Bytes(D().SysMeldSms),
                   beforeVoice = Bytes(D().SysMeldVoice), beforeEMail = Bytes(D().SysMeldEMail);
        // Announced before the click, since the box appears while the tab change is still running.
        dialogs.ExpectBox(c.message);
        // Leaving the tab stores it: the store is refused and the tab stays.
        EXPECT_FALSE(Tab(p, c.channel == 0 ? 1 : 0));
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(p.ActiveChannel(), c.channel);
        EXPECT_EQ(p.StoreMessage(), c.message);
        EXPECT_EQ(Bytes(D().SysMeldNsl), before);
        EXPECT_EQ(Bytes(D().SysMeldSms), beforeSms);
        EXPECT_EQ(Bytes(D().SysMeldVoice), beforeVoice);
        EXPECT_EQ(Bytes(D().SysMeldEMail), beforeEMail);
        // The set buttons are refused as well.
        dialogs.ExpectBox(c.message);
        p.Button2->UserClick();
        EXPECT_EQ(p.CurrentSet(), 0);
        harness.Close();
        // The error stays in the document after the page is closed; left at 1 it would carry over
        // into the next case.
        Doc().StoreError = 0;
    }
}

TEST_F(SysMeldPage, ALineNumberAbove255IsRefusedAndNothingOfTheSetStored) {
    K().OptLiNr = 1;
    TFrame_SysMeldg& p = Open();
    const auto before = Bytes(D().SysMeldNsl);
    TFrame_SysMeldEvent& row = *p.Rows[0][0];
    row.ChBoxEvent->UserClick();
    p.Selector[0]->CBoxNSLL1Z[0]->UserSelect(1);
    // With the line number option on, a receiving-centre row uses its text field for the line
    // number.
    ASSERT_TRUE(row.EditTextEvent->Visible());
    // 256 is the first number beyond the limit. An empty field is refused too, not taken as 0.
    for (const char* text : {"256", ""}) {
        row.EditTextEvent->UserSetText(text);
        dialogs.ExpectBox("Invalid line number.");
        EXPECT_FALSE(Store()) << text;
        // The new tick and destination must be missing from the record as well, not just the bad
        // number.
        EXPECT_EQ(Bytes(D().SysMeldNsl), before) << text;
    }
    row.EditTextEvent->UserSetText("255");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SysMeldNsl[0].LiNr[0]), 255u);
}

TEST_F(SysMeldPage, HexCodeWordsKeepTheirRangeAndTheMessageTypeListsFillThem) {
    Name(0, 1, "First");
    TFrame_SysMeldg& p = Open();
    TFrame_SysMeldEvent& weg1 = *p.Rows[0][sysmeld::kWeg1];
    weg1.ChBoxEvent->UserClick();
    EXPECT_TRUE(p.ComboBoxWeg1Stoer->Enabled());
    EXPECT_EQ(p.ComboBoxWeg1Stoer->ItemIndex(), 2) << "the default 3A is path-specific";
    p.ComboBoxWeg1Stoer->UserSelect(1);
    EXPECT_EQ(weg1.EditEvMeldArt->Text(), "34");
    weg1.EditEvMeldArt->UserSetText("");
    // The first digit 8 does not stay, as codes from 80 up are out of range, so the 0 typed next
    // stands alone.
    weg1.EditEvMeldArt->UserType("8");
    weg1.EditEvMeldArt->UserType("0");
    EXPECT_EQ(weg1.EditEvMeldArt->Text(), "0");
    weg1.EditEvMeldArt->UserSetText("7f");
    EXPECT_EQ(weg1.EditEvMeldArt->Text(), "7f");
    weg1.EditEvMeldArt->UserSetText("");
    weg1.EditEvMeldArt->UserType("g");
    EXPECT_EQ(weg1.EditEvMeldArt->Text(), "") << "no hexadecimal digit";

    // The reset message: a restart message has no code word of its own.
    TFrame_SysMeldEvent& reset = *p.Rows[0][sysmeld::kReset];
    reset.ChBoxEvent->UserClick();
    EXPECT_TRUE(reset.EditEvMeldArt->Enabled());
    reset.CoBoxResetR->UserSelect(1);
    EXPECT_FALSE(reset.EditEvMeldArt->Enabled());
    reset.CoBoxResetR->UserSelect(0);
    EXPECT_TRUE(reset.EditEvMeldArt->Enabled());
    // Set back to restart so that the store below has a ResetArt other than 0 to write.
    reset.CoBoxResetR->UserSelect(1);
    p.Selector[0]->CBoxNSLL1Z[0]->UserSelect(1);
    weg1.EditEvMeldArt->UserSetText("7f");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SysMeldNsl[0].Kwz[0]), 0x7Fu);
    EXPECT_EQ(W(D().SysMeldNsl[0].ResetArt), 1u);
}

TEST_F(SysMeldPage, SiaCodesShowTwoFieldsAndAreCompletedFromTheDefaults) {
    // Set before opening, because the page lays out its code fields for the mode when it opens.
    K().OptFlags |= kCfgOptSia;
    Name(0, 1, "First");
    TFrame_SysMeldg& p = Open();
    EXPECT_FALSE(p.ComboBoxWeg1Stoer->Visible());
    EXPECT_FALSE(p.LabelMeld->Visible());
    TFrame_SysMeldEvent& sabotage = *p.Rows[0][sysmeld::kSabotage];
    EXPECT_TRUE(sabotage.EditEvMeldArtRuhe->Visible());
    EXPECT_EQ(sabotage.EditEvMeldArt->Text(), "TA");
    EXPECT_EQ(sabotage.EditEvMeldArtRuhe->Text(), "TR");
    sabotage.ChBoxEvent->UserClick();
    sabotage.EditEvMeldArt->UserSetText("");
    sabotage.EditEvMeldArt->UserType("x");
    EXPECT_EQ(sabotage.EditEvMeldArt->Text(), "X") << "upper-cased";
    sabotage.EditEvMeldArt->UserType("1");
    EXPECT_EQ(sabotage.EditEvMeldArt->Text(), "X") << "letters and hyphens only";
    // Both fields now hold a single letter, "X" and "Q". A code needs two, so the store replaces
    // them with the defaults TA and TR instead of refusing.
    sabotage.EditEvMeldArtRuhe->UserSetText("Q");
    p.Selector[0]->CBoxNSLL1Z[0]->UserSelect(1);
    ASSERT_TRUE(Store());
    // The first letter goes into the high byte: 'T' is 0x54 and 'A' is 0x41, giving 0x5441.
    EXPECT_EQ(W(D().SysMeldNsl[0].Kwz[9]), static_cast<std::uint32_t>(('T' << 8) + 'A'));
    EXPECT_EQ(W(D().SysMeldNsl[0].KwzRuhe[9]), static_cast<std::uint32_t>(('T' << 8) + 'R'));
    TFrame_SysMeldEvent& reset = *p.Rows[0][sysmeld::kReset];
    EXPECT_EQ(reset.EditEvMeldArt->Text(), "--");
    EXPECT_EQ(W(D().SysMeldNsl[0].Kwz[6]), 0u) << "\"--\" is 0";
}

TEST_F(SysMeldPage, RowsFollowTheDeviceTypeAndChannelsNotInUseHaveNoTab) {
    struct Case {
        std::uint32_t devTyp;
        bool lan2;
        bool weg2;
    };
    for (const Case& c :
         {Case{2, true, true}, Case{10, false, false}, Case{9, true, false}, Case{0, false, true}}) {
        SCOPED_TRACE("device type " + std::to_string(c.devTyp));
        D().Geraet.DevTyp = c.devTyp;
        K().UseSms = 0;
        TFrame_SysMeldg& p = Open();
        EXPECT_EQ(p.Rows[0][sysmeld::kLan2]->Visible(), c.lan2);
        EXPECT_EQ(p.Rows[2][sysmeld::kLan2]->Visible(), c.lan2);
        EXPECT_EQ(p.Rows[0][sysmeld::kWeg2]->Visible(), c.weg2);
        EXPECT_EQ(p.ComboBoxWeg2Stoer->Visible(), c.weg2);
        EXPECT_FALSE(p.TabSheetSMS->TabVisible());
        // A channel not in use gets no rows at all, so its pointers are null and must be checked
        // before use.
        EXPECT_EQ(p.Rows[1][0], nullptr);
        harness.Close();
    }
    // Without mains supply, no mains or battery fault can be reported.
    D().Geraet.DevTyp = 2;
    // Changed while no page is open; the rows take their enabled state from the record on opening.
    D().SchnittstAllg.NetzTyp = 0;
    TFrame_SysMeldg& p = Open();
    EXPECT_FALSE(p.Rows[0][sysmeld::kNetzStoeAL]->ChBoxEvent->Enabled());
    EXPECT_FALSE(p.Rows[0][sysmeld::kAkkuStoeAL]->ChBoxEvent->Enabled());
    EXPECT_TRUE(p.Rows[0][sysmeld::kSabotage]->ChBoxEvent->Enabled());
    // The greyed boxes name the setting, its page and its value.
    const TProgramContext& ctx = harness.Ctx();
    for (int e : {sysmeld::kNetzStoeAL, sysmeld::kAkkuStoeAL}) {
        const TCheckBox& box = *p.Rows[0][e]->ChBoxEvent;
        EXPECT_TRUE(box.ShowHint);
        // The expected parts come from the same text lookup as the program's own captions, so the
        // check does not depend on fixed wording.
        for (const std::string& part : {ctx.Text("FrameSystemSchnittSt", "LabelNetzTyp"),
                                        ctx.Text("TreeView", "42_System_Schnittst"),
                                        ctx.Text("FrameSystemSchnittSt", "SpgStoerGesperrt")})
            EXPECT_NE(box.Hint().find(part), std::string::npos) << box.Hint();
    }
    EXPECT_FALSE(p.Rows[0][sysmeld::kSabotage]->ChBoxEvent->ShowHint);
}

TEST_F(SysMeldPage, TheRevisionRowOffByTheExtendedConfigurationNamesTheOption) {
    K().OptWartHlpdsk = 0;
    TFrame_SysMeldg& p = Open();
    const TCheckBox& box = *p.Rows[0][sysmeld::kRevision]->ChBoxEvent;
    EXPECT_FALSE(box.Enabled());
    EXPECT_TRUE(box.ShowHint);
    EXPECT_NE(box.Hint().find(harness.Ctx().Text("FormErwCfg", "ChWartHlpdsk")), std::string::npos) << box.Hint();
    // The page is reopened because the option is applied when the rows are set up.
    harness.Close();
    // Switched on there, the row takes a tick and says nothing.
    K().OptWartHlpdsk = 1;
    TFrame_SysMeldg& on = Open();
    EXPECT_TRUE(on.Rows[0][sysmeld::kRevision]->ChBoxEvent->Enabled());
    EXPECT_FALSE(on.Rows[0][sysmeld::kRevision]->ChBoxEvent->ShowHint);
}

TEST_F(SysMeldPage, TheDeviceDialogCancelledWithoutModulesUnticksTheEvent) {
    TFrame_SysMeldg& p = Open();
    TFrame_SysMeldEvent& row = *p.Rows[0][sysmeld::kS1Dev];
    modal.Then<TFormS1Dev>([](TFormS1Dev& d) { d.ButtonAbbruch->UserClick(); });
    row.ChBoxEvent->UserClick();
    // Taking the tick back must not open the dialog a second time.
    EXPECT_EQ(modal.Runs(), 1);
    EXPECT_FALSE(row.Ticked());
    EXPECT_FALSE(row.ButtonS1Cfg->Enabled());
}

TEST_F(SysMeldPage, AResizeKeepsWhatIsNotStoredYet) {
    TFrame_SysMeldg& p = Open();
    p.Rows[0][0]->ChBoxEvent->UserClick();
    p.Rows[0][0]->CoBoxDelayEvent->UserSelect(9);
    // First the whole page shrinks, then the group box grows. Either may arrange the rows anew,
    // but must not refill them from the record, which still lacks the tick and the delay.
    p.SetBounds(0, 0, 500, 300);
    p.AdvGroupBox1->SetBounds(0, 0, 900, 700);
    EXPECT_TRUE(p.Rows[0][0]->Ticked());
    EXPECT_EQ(p.Rows[0][0]->CoBoxDelayEvent->ItemIndex(), 9);
}

TEST_F(SysMeldPage, GoldenControlTrees) {
    struct Case {
        const char* name;
        std::uint32_t devTyp, subTyp, flags;
    };
    const Case cases[] = {
        {"SysMeldg_2", 2, 0, 0},
        {"SysMeldg_10_sia", 10, 0, kCfgOptSia | kCfgOptBlockSts},
        {"SysMeldg_3_bank", 3, 3, kCfgOptQIJBBank | kCfgOptPrimAlter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D().Geraet.DevTyp = c.devTyp;
        D().Geraet.DevSubTyp = c.subTyp == 0 ? 1 : c.subTyp;
        K().OptFlags = c.flags;
        K().OptLiNr = 1;
        Open();
        // The name also selects the stored dump to compare with, so renaming a case means renaming
        // its golden file.
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, c.name, harness.Dump());
        EXPECT_EQ(Doc().CfgModified, 0) << "opening marks nothing modified";
        harness.Close();
    }
}

} // namespace
