// The routine-call page as the user meets it: every field of every channel through its frame into
// the record and back from an image; the trigger rules; the checks that refuse a store, each
// leaving every record of the tab as it was; inactive routines stored clean; the code word in
// both modes; paging between records 1-2 and 3-4; and the second path's fault routine.
#include "EventsFixture.h"

#include "support/Golden.h"
#include "ui/events/FrameRoutine.h"
#include "ui/events/FrameRoutine2Weg.h"
#include "ui/events/FrameRoutineRecord.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <string>

namespace {

using eventstest::Bytes;
using eventstest::W;

// Drives the routine-call page from its frames into the routine records of four channels, and on
// to an image and back. Records[c][0] and Records[c][1] are the two frames of channel c and show
// records 1 and 2, or 3 and 4 after paging. Changing the tab or the pair stores the current tab
// first, so a refusal keeps both where they are and leaves the records unchanged. The first tab
// also carries the fault routine of the second path, a single frame that is stored and checked
// together with it.
class RoutinePage : public eventstest::EventsTest {
protected:
    RoutinePage() {
        // Channels run from receiving centres through SMS and voice to e-mail, the order used for
        // Records and Tab as well. Destination lists read none, First, Second.
        for (int c = 0; c < 4; ++c) {
            Name(c, 1, "First");
            Name(c, 2, "Second");
        }
    }
    TFrame_Routine& Open() { return EventsTest::Open<TFrame_Routine>(TPageSlot::Routine, 19); }
    // Returns false when the page refuses to leave its tab, which happens when the store of that
    // tab finds an error.
    bool Tab(TFrame_Routine& p, int channel) {
        TTabSheet* sheets[4] = {p.TabSheetNSL, p.TabSheetSms, p.TabSheetVoice, p.TabSheetEMail};
        return p.PageControlRoutine->UserSelectTab(sheets[channel]);
    }
    /// Arming lines in areas 1 and 3, a callback of the first remote-access row.
    void LinesAndCallback() {
        // Together with the line in area 3 this gives the area list the entries whole system, 1
        // and 3, so an entry's position differs from its area number.
        D().Linie[0].LiFkt = 2;
        D().Linie[0].Bereich = 1;
        D().Linie[5].LiFkt = 4;
        D().Linie[5].Bereich = 3;
        D().WegISDN.Fernzugang[0].RRuf = 1;
    }
    template <class R> static std::uint32_t Days(const R& r) { return r.IntervTage; }
};

TEST_F(RoutinePage, EveryFieldOfEveryChannelReachesItsRecordAndComesBackFromAnImage) {
    LinesAndCallback();
    K().OptLiNr = 1;
    K().OptBereich = 1;
    K().OptFlags |= kCfgOptRoVorl | kCfgOptSia;
    // The recording must exist before the page opens, so that the voice list can offer it as entry
    // 1.
    Recordings({"Test call"});
    TFrame_Routine& p = Open();
    p.ButtonErweitert3_4->UserClick();
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        // The first channel's tab is already open. Moving on to each later tab stores the one
        // before it.
        ASSERT_TRUE(c == 0 || Tab(p, c));
        TFrame_Routine_Record& a = *p.Records[c][0];
        TFrame_Routine_Record& b = *p.Records[c][1];
        EXPECT_EQ(a.RecordIndex, 2);
        EXPECT_EQ(a.LabelRoutine1->Caption(), "3");
        // Record 3: at 07:30 on weekdays but Sunday, area 3, switched off, with a callback.
        a.CBoxAuslZeitStd1->UserSelect(8);
        // Entry 0 stands for no time, so entry n means the value n - 1: hour entry 8 is 07, and
        // minute entry 1 is 00. The record keeps the entry number, which is why 8 and 31 are
        // expected below for 07:30.
        EXPECT_EQ(a.CBoxAuslZeitMin1->ItemIndex(), 1) << "the minute follows the hour";
        a.CBoxAuslZeitMin1->UserSelect(31);
        ASSERT_TRUE(a.P_W_Tag->Visible());
        // The weekdays start out ticked, so one click takes this day out.
        a.CheckBox[6]->UserClick();
        // Position 2 in the list is area 3, and the record must receive the 3.
        a.CoBoxBerNr->UserSelect(2);
        EXPECT_EQ(a.CoBoxBerNr->Text(), "3");
        a.ChBoxAbs1->UserClick();
        a.ChBoxRRuf1->UserClick();
        a.Selector->CBoxNSLL1Z[0]->UserSelect(2);
        // Record 4: every 1 day, 2 hours and 3 minutes with a lead time of 30 minutes.
        b.CBoxIntervTage1->UserSelect(1);
        b.CBoxIntervStd1->UserSelect(2);
        b.CBoxIntervMin1->UserSelect(3);
        // An interval locks the time of day, since a routine has one trigger or the other.
        EXPECT_FALSE(b.CBoxAuslZeitStd1->Enabled());
        // The interval of 1 day, 2 hours and 3 minutes is 1440 + 120 + 3 = 1563 minutes, well
        // above this lead time.
        b.EditVorl1->UserSetText("30");
        b.Selector->CBoxNSLL1Z[1]->UserSelect(1);
        // The channels differ in what they send: a line number and a two-letter code to receiving
        // centres, a recording by voice, and a text by SMS and e-mail.
        if (c == 0) {
            a.EditNslLiNb1->UserSetText("17");
            a.EditSiaMldgArt->UserSetText("");
            // Typed key by key in lower case. The field turns the letters into capitals, as the
            // stored code shows.
            a.EditSiaMldgArt->UserType("r");
            a.EditSiaMldgArt->UserType("p");
            // 255 is the highest line number accepted. The refusal table tries 256.
            b.EditNslLiNb1->UserSetText("255");
        } else if (c == 2) {
            a.CBoxRVoice1->UserSelect(1);
            b.CBoxRVoice1->UserSelect(1);
            a.Selector->ChBoxQuitt[0]->UserClick();
        } else {
            a.EditRSMS1->UserSetText("Routine text");
            b.EditRSMS1->UserSetText("Interval text");
        }
    }
    // Stores the e-mail tab, which is the one open. The other three were stored when they were
    // left.
    ASSERT_TRUE(Store());

    const TCfgRoutineNsl& n = D().RoutineNsl[2];
    EXPECT_EQ(W(n.AuslStd), 8u);
    EXPECT_EQ(W(n.AuslMin), 31u);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(W(n.WTag[d]), d == 6 ? 0u : 1u) << d;
    EXPECT_EQ(W(n.BerNr), 3u);
    EXPECT_EQ(W(n.Abs), 1u);
    EXPECT_EQ(W(n.RRuf), 1u);
    EXPECT_EQ(W(n.Ziel[0]), 2u);
    EXPECT_EQ(W(n.LiNr), 17u);
    // The first letter goes into the high byte: R is 0x52 and P is 0x50, so the code is 0x5250.
    EXPECT_EQ(W(n.SiaCode), static_cast<std::uint32_t>(('R' << 8) + 'P'));
    const TCfgRoutineNsl& n4 = D().RoutineNsl[3];
    EXPECT_EQ(W(n4.IntervTage), 1u);
    EXPECT_EQ(W(n4.IntervStd), 2u);
    EXPECT_EQ(W(n4.IntervMin), 3u);
    EXPECT_EQ(W(n4.Vorl), 30u);
    EXPECT_EQ(W(n4.LiNr), 255u);
    EXPECT_EQ(W(n4.BerNr), 255u) << "the first entry is the whole system";
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(W(n4.WTag[d]), 1u) << "an interval runs every day";
    // SMS and e-mail share one record type, so the same checks run over both.
    for (const TCfgRoutineSms* r : {&D().RoutineSms[2], &D().RoutineEMail[2]}) {
        EXPECT_EQ(rtl::FromRecordText(r->Txt), "Routine text");
        EXPECT_EQ(W(r->Eine), 1u) << "SMS and e-mail go to all";
        EXPECT_EQ(W(r->AuslStd), 8u);
    }
    EXPECT_EQ(rtl::FromRecordText(D().RoutineEMail[3].Txt), "Interval text");
    EXPECT_EQ(rtl::FromRecordText(D().RoutineVoice[2].Ansage), "Test call");
    // Bit 0 belongs to the first destination slot, whose acknowledgement was ticked.
    EXPECT_EQ(W(D().RoutineVoice[2].QuittMask) & 1u, 1u);
    EXPECT_EQ(W(D().RoutineNsl[0].AuslStd), 0u) << "records 1 and 2 untouched";

    // Records 3 and 4 of every channel come back from an image as they were stored.
    const auto records = [this] {
        // Reads the records at the time of the call, so one list of areas serves for the state
        // before the image and for the state after it.
        return std::vector<std::vector<std::uint8_t>>{Bytes(D().RoutineNsl[2]),   Bytes(D().RoutineNsl[3]),
                                                      Bytes(D().RoutineSms[2]),   Bytes(D().RoutineSms[3]),
                                                      Bytes(D().RoutineVoice[2]), Bytes(D().RoutineVoice[3]),
                                                      Bytes(D().RoutineEMail[2]), Bytes(D().RoutineEMail[3])};
    };
    harness.Close();
    // The image takes the voice channel's all-destinations flag from the acknowledgements.
    D().RoutineVoice[2].Eine = D().RoutineVoice[2].QuittMask != 0 ? 1 : 0;
    // Taken after the flag above is adjusted. Otherwise the voice record would differ although the
    // image kept everything it should.
    const auto stored = records();
    SaveAndOpenImage();
    const auto read = records();
    // The index counts two records per channel, so a difference at 4 means voice record 3.
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(eventstest::Diff(stored[i], read[i]), "") << "record " << i;
    TFrame_Routine& q = Open();
    q.ButtonErweitert3_4->UserClick();
    // Hour entry 8 comes back as the text 07, and minute entry 31 as 30.
    EXPECT_EQ(q.Records[0][0]->CBoxAuslZeitStd1->Text(), "07");
    EXPECT_EQ(q.Records[0][0]->CBoxAuslZeitMin1->Text(), "30");
    EXPECT_FALSE(q.Records[0][0]->CheckBox[6]->Checked());
    EXPECT_EQ(q.Records[0][1]->EditVorl1->Text(), "30");
}

TEST_F(RoutinePage, ATimeOfDayAndAnIntervalExcludeEachOtherAndAWeekdayStaysChosen) {
    TFrame_Routine& p = Open();
    TFrame_Routine_Record& r = *p.Records[0][0];
    r.CBoxAuslZeitStd1->UserSelect(8);
    // Choosing an hour fills in the minute, as an hour by itself would be half a time.
    EXPECT_EQ(r.CBoxAuslZeitMin1->Text(), "00");
    EXPECT_TRUE(r.P_W_Tag->Visible());
    EXPECT_FALSE(r.CBoxIntervTage1->Enabled());
    EXPECT_FALSE(r.LabelInterv1->Visible());
    // Six clicks leave one day ticked. The click on that last day has no effect, so a routine with
    // a time of day runs on at least one weekday.
    for (int d = 0; d < 6; ++d)
        r.CheckBox[d]->UserClick();
    r.CheckBox[6]->UserClick();
    EXPECT_TRUE(r.CheckBox[6]->Checked()) << "the last weekday cannot go";
    // It works in this direction too: taking out the minute takes out the hour, which hides the
    // weekdays and frees the interval.
    r.CBoxAuslZeitMin1->UserSelect(0);
    EXPECT_EQ(r.CBoxAuslZeitStd1->ItemIndex(), 0);
    EXPECT_FALSE(r.P_W_Tag->Visible());
    EXPECT_TRUE(r.CBoxIntervMin1->Enabled());
    r.CBoxIntervMin1->UserSelect(5);
    EXPECT_FALSE(r.CBoxAuslZeitStd1->Enabled());
    EXPECT_FALSE(r.CBoxAuslZeitMin1->Enabled());
    r.CBoxIntervMin1->UserSelect(0);
    // With neither trigger set, all five lists are open again, so the user can choose either kind.
    for (TComboBox* c :
         {r.CBoxIntervTage1, r.CBoxAuslZeitStd1, r.CBoxIntervStd1, r.CBoxAuslZeitMin1, r.CBoxIntervMin1})
        EXPECT_TRUE(c->Enabled()) << c->Name();
}

// One store that must be refused. Lead time and line number are texts because they are typed into
// edit fields.
struct RoutineRefusal {
    const char* what;
    int channel;
    /// 0 time of day, 1 interval of one hour, 2 none
    int trigger;
    // Entry in the list of the first slot, where 0 leaves the slot empty.
    int destination;
    const char* lead;
    const char* line;
    std::uint32_t subTyp;
    const char* message;
};

TEST_F(RoutinePage, ARefusedStoreTellsWhyAndLeavesEveryRecordOfTheTabAsItWas) {
    K().OptLiNr = 1;
    K().OptFlags |= kCfgOptRoVorl;
    Recordings({"Test call"});
    const RoutineRefusal cases[] = {
        {"no destination", 0, 0, 0, "0", "0", 1,
         "Routine call 2: A message is set up, but no destination is chosen for it: "
         "choose a destination, or take the message out."},
        {"SMS without destination", 1, 0, 0, "0", "0", 1,
         "2: A message is set up, but no destination is chosen for it: "
         "choose a destination, or take the message out."},
        {"voice without destination", 2, 1, 0, "0", "0", 1,
         "Routine call 2: A message is set up, but no destination is chosen for it: "
         "choose a destination, or take the message out."},
        {"lead time not below the interval", 0, 1, 1, "60", "0", 1,
         "Routine call 2: The lead time must be shorter than the interval."},
        {"line number above 255", 0, 0, 1, "0", "256", 1, "Routine call 2: Invalid line number."},
        {"bank variant: 2 without 1", 0, 0, 2, "0", "0", 3, "Routine call 2: Invalid QIJ destination."},
        {"voice without announcement", 2, 1, 1, "0", "0", 1, "Routine call 2: No announcement selected."},
    };
    for (const RoutineRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the page opens. Device variant 3 brings the bank rule, by which the second
        // destination is not accepted without the first.
        D().Geraet.DevSubTyp = c.subTyp;
        TFrame_Routine& p = Open();
        if (c.channel != 0) {
            ASSERT_TRUE(Tab(p, c.channel));
        }
        // Record 1 is changed and would store; record 2 fails and takes record 1 back with it.
        p.Records[c.channel][0]->CBoxIntervStd1->UserSelect(3);
        // Record 1 gets an interval of three hours and a destination, so it is complete and would
        // pass if it were checked alone.
        p.Records[c.channel][0]->Selector->CBoxNSLL1Z[0]->UserSelect(1);
        // A voice routine also needs a recording. Without it record 1 would be refused before
        // record 2.
        if (c.channel == 2) p.Records[2][0]->CBoxRVoice1->UserSelect(1);
        TFrame_Routine_Record& r = *p.Records[c.channel][1];
        // Entry 7 is 06:00, as entry 0 means no time.
        if (c.trigger == 0) r.CBoxAuslZeitStd1->UserSelect(7);
        if (c.trigger == 1) r.CBoxIntervStd1->UserSelect(1);
        if (c.destination != 0) r.Selector->CBoxNSLL1Z[0]->UserSelect(c.destination);
        if (c.channel == 0) r.EditNslLiNb1->UserSetText(c.line);
        // 60 minutes against an interval of one hour are equal and so refused. The next test
        // passes with 59.
        r.EditVorl1->UserSetText(c.lead);
        // Copied after the edits, which have reached the frames but not the records.
        const auto nsl = Bytes(D().RoutineNsl), sms = Bytes(D().RoutineSms), voice = Bytes(D().RoutineVoice);
        // Registered before the click on the tab, because that click starts the store.
        dialogs.ExpectBox(c.message);
        // Any other tab will do as the target: e-mail from the first tab, and the first tab from
        // the others.
        EXPECT_FALSE(Tab(p, c.channel == 0 ? 3 : 0));
        EXPECT_EQ(p.ActiveChannel(), c.channel);
        // The frame keeps the text of the refusal, the same as in the box.
        EXPECT_EQ(r.ErrorText(), c.message);
        EXPECT_EQ(Bytes(D().RoutineNsl), nsl);
        EXPECT_EQ(Bytes(D().RoutineSms), sms);
        EXPECT_EQ(Bytes(D().RoutineVoice), voice);
        // The fault is still there, so paging meets the same refusal and needs an expectation of
        // its own.
        dialogs.ExpectBox(c.message);
        p.ButtonErweitert3_4->UserClick();
        EXPECT_EQ(p.Base(), 0) << "the records stay";
        harness.Close();
        // The document keeps the flag after the page closes, so it is cleared for the next case.
        Doc().StoreError = 0;
    }
}

TEST_F(RoutinePage, ALeadTimeBelowTheIntervalAndAlternationBetweenTwoDestinationsPass) {
    D().Geraet.DevTyp = 1; // ISDN and GSM dial destinations in turn
    K().OptFlags |= kCfgOptRoVorl;
    TFrame_Routine& p = Open();
    TFrame_Routine_Record& r = *p.Records[0][0];
    ASSERT_TRUE(r.ChBoxAltern1->Visible());
    r.CBoxIntervStd1->UserSelect(1);
    // The largest lead time that fits: 59 is below the interval of 60 minutes.
    r.EditVorl1->UserSetText("59");
    r.CBoxEine1->UserClick();
    // Alternating between two destinations contradicts calling all of them, so that tick is
    // removed and locked.
    r.ChBoxAltern1->UserClick();
    EXPECT_FALSE(r.CBoxEine1->Checked());
    EXPECT_FALSE(r.CBoxEine1->Enabled());
    // One destination leaves nothing to alternate with, so the store is refused until the second
    // slot is filled too.
    r.Selector->CBoxNSLL1Z[0]->UserSelect(1);
    dialogs.ExpectBox(
        "Routine call 1: An alternating routine call needs destinations in its first two slots.");
    EXPECT_FALSE(Store());
    r.Selector->CBoxNSLL1Z[1]->UserSelect(2);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().RoutineNsl[0].Altern), 1u);
    EXPECT_EQ(W(D().RoutineNsl[0].Eine), 0u);
    EXPECT_EQ(W(D().RoutineNsl[0].Vorl), 59u);
    r.ChBoxAltern1->UserClick();
    EXPECT_TRUE(r.CBoxEine1->Enabled());
    // Ending the alternation unlocks the box but does not bring the earlier tick back.
    EXPECT_FALSE(r.CBoxEine1->Checked());
}

TEST_F(RoutinePage, AnInactiveRoutineIsStoredClean) {
    LinesAndCallback();
    K().OptLiNr = 1;
    K().OptFlags |= kCfgOptRoVorl;
    // The record holds leftovers in many fields but neither a time nor an interval, and that makes
    // the routine inactive.
    TCfgRoutineNsl& n = D().RoutineNsl[0];
    n.LiNr = 12;
    n.Abs = 1;
    n.Eine = 1;
    n.BerNr = 3;
    n.Vorl = 7;
    n.Ziel[0] = 1;
    TFrame_Routine& p = Open();
    // 999 would be refused in an active routine, where 255 is the limit. Here it is dropped
    // without a message.
    p.Records[0][0]->EditNslLiNb1->UserSetText("999");
    ASSERT_TRUE(Store()) << "an inactive routine's line number goes back to 0";
    EXPECT_EQ(W(n.LiNr), 0u);
    EXPECT_EQ(W(n.Abs), 0u);
    EXPECT_EQ(W(n.Eine), 0u);
    // The neutral area is 255, the whole system, and not 0.
    EXPECT_EQ(W(n.BerNr), 255u);
    EXPECT_EQ(W(n.Vorl), 0u);
    EXPECT_EQ(W(n.Ziel[0]), 0u);
    harness.Close();
    // Alternating primary and secondary destinations keep the all-destinations flag.
    K().OptFlags |= kCfgOptPrimAlter;
    // The store above set the flag to 0, so it is put back to see whether this option keeps it.
    n.Eine = 1;
    Open();
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(n.Eine), 1u);
}

TEST_F(RoutinePage, TheCodeWordIsDecimalOrTwoHexadecimalDigitsInTheSpecialFunctionMode) {
    K().OptLiNr = 1;
    for (int so = 0; so < 2; ++so) {
        SCOPED_TRACE(so ? "special-function mode" : "decimal");
        // Set before the page opens, since the mode decides whether the field is visible.
        harness.Ctx().SoAktiv = static_cast<std::uint8_t>(so);
        TFrame_Routine& p = Open();
        TFrame_Routine_Record& r = *p.Records[0][0];
        ASSERT_EQ(r.EditKwz1->Visible(), so == 1);
        // The hexadecimal field is hidden in decimal mode, so there is nothing to type into it.
        if (so == 0) {
            harness.Close();
            continue;
        }
        r.EditKwz1->UserSetText("");
        r.EditKwz1->UserType("f");
        r.EditKwz1->UserType("e");
        EXPECT_EQ(r.EditKwz1->Text(), "FE");
        // FF set as a whole is turned into 0 just as it is in the fault-call frame when typed.
        r.EditKwz1->UserSetText("FF");
        EXPECT_EQ(r.EditKwz1->Text(), "0");
        r.EditKwz1->UserSetText("FE");
        // With the destination below, this trigger makes the routine active. An inactive one would
        // have its fields reset by the store.
        r.CBoxIntervMin1->UserSelect(30);
        r.Selector->CBoxNSLL1Z[0]->UserSelect(1);
        ASSERT_TRUE(Store());
        EXPECT_EQ(W(D().RoutineNsl[0].Kwz), 0xFEu);
        harness.Close();
    }
}

TEST_F(RoutinePage, PagingStoresTheTabAndMovesEveryFrameWithItsSelector) {
    // Records 1 and 3 get different destinations, so the list entry tells which record a frame is
    // showing.
    D().RoutineSms[2].Ziel[0] = 2;
    D().RoutineSms[0].Ziel[0] = 1;
    K().UseEMail = 0;
    TFrame_Routine& p = Open();
    EXPECT_FALSE(p.TabSheetEMail->TabVisible());
    ASSERT_TRUE(Tab(p, 1));
    // The first pair is in view, so this is record 1 with destination 1. After paging the same
    // control shows 2, from record 3.
    EXPECT_EQ(p.Records[1][0]->Selector->CBoxNSLL1Z[0]->ItemIndex(), 1);
    ASSERT_TRUE(Tab(p, 0));
    p.Records[0][0]->CBoxIntervMin1->UserSelect(10);
    p.Records[0][0]->Selector->CBoxNSLL1Z[0]->UserSelect(1);
    p.ButtonErweitert3_4->UserClick();
    EXPECT_EQ(W(D().RoutineNsl[0].IntervMin), 10u) << "records 1-2 stored on leaving";
    EXPECT_EQ(p.Records[1][0]->RecordIndex, 2) << "the SMS frames follow though not shown";
    EXPECT_EQ(p.Records[1][1]->LabelRoutine1->Caption(), "4");
    // Bold type marks the button of the pair in view.
    EXPECT_TRUE(p.ButtonErweitert3_4->Font().Bold);
    ASSERT_TRUE(Tab(p, 1));
    EXPECT_EQ(p.Records[1][0]->Selector->CBoxNSLL1Z[0]->ItemIndex(), 2);
    ASSERT_TRUE(Tab(p, 2));
    EXPECT_EQ(p.Records[2][0]->RecordIndex, 2) << "frames made later start at records 3-4";
}

TEST_F(RoutinePage, TheSecondPathsFaultRoutineOpensItsPhasesInOrderAndChecksItsRanges) {
    K().OptStoerR = 1;
    K().OptLiNr = 1;
    D().Geraet.DevTyp = 3; // IP and GSM: the routine calls the first path's destinations
    // Path 1 makes First the one destination offered. The list has two entries because none counts
    // as one.
    D().ZielNsl[0].Weg = 1;
    D().ZielNsl[1].Weg = 0;
    TFrame_Routine& p = Open();
    ASSERT_NE(p.FaultRoutine, nullptr);
    // The reference can be kept for the whole test, since the page makes this frame once and keeps
    // it across stores and tab changes.
    TFrame_Routine2Weg_Record& f = *p.FaultRoutine;
    EXPECT_TRUE(p.PanelStoerruf->Visible());
    ASSERT_EQ(f.CBoxR2WegZ[0]->Items().Count(), 2) << "only destination 1 is on the path";
    EXPECT_FALSE(f.EditStd[1]->Enabled());
    f.EditStd[0]->UserSetText("1");
    f.EditMin[0]->UserSetText("30");
    f.EditIntv[0]->UserSetText("10");
    EXPECT_TRUE(f.EditStd[1]->Enabled()) << "phase 1 has a duration and an interval";
    // Leaves three faults in place: interval 10 to 10, delay 5 to 5, and no destination. The
    // stores below report them one at a time in the order delay, destination, interval, and each
    // is put right before the next store.
    f.EditIntvBis[0]->UserSetText("10");
    f.EditDelay->UserSetText("5");
    f.EditDelayBis->UserSetText("5");
    f.EditStoeRNb->UserSetText("5");
    const auto before = Bytes(D().Stoerruf2Weg);
    // Delay and interval share this text, so the order of the corrections tells which of them is
    // meant.
    dialogs.ExpectBox("A range's maximum must be above its minimum.");
    EXPECT_FALSE(Store()) << "delay 5 to 5";
    EXPECT_EQ(Bytes(D().Stoerruf2Weg), before);
    // A maximum of 0 means that no range is given, so the delay is simply 5.
    f.EditDelayBis->UserSetText("0");
    dialogs.ExpectBox("A message is set up, but no destination is chosen for it: "
                      "choose a destination, or take the message out.");
    EXPECT_FALSE(Store()) << "a phase without destination";
    EXPECT_EQ(Bytes(D().Stoerruf2Weg), before);
    f.CBoxR2WegZ[0]->UserSelect(1);
    dialogs.ExpectBox("A range's maximum must be above its minimum.");
    EXPECT_FALSE(Store()) << "interval 10 to 10";
    EXPECT_EQ(Bytes(D().Stoerruf2Weg), before);
    f.EditIntvBis[0]->UserSetText("20");
    // 60 is the first value above the normal range. 99, tried next, is the one exception.
    f.EditMin[0]->UserSetText("60");
    dialogs.ExpectBox("A phase's minutes must lie from 0 to 59, or be 99.");
    EXPECT_FALSE(Store()) << "minute 60";
    EXPECT_EQ(Bytes(D().Stoerruf2Weg), before);
    f.EditMin[0]->UserSetText("99");
    ASSERT_TRUE(Store());
    const TCfgStoerruf2Weg& r = D().Stoerruf2Weg;
    EXPECT_EQ(W(r.Window[0].Hour), 1u);
    EXPECT_EQ(W(r.Window[0].Minute), 99u);
    EXPECT_EQ(W(r.Window[0].IntvMin), 10u);
    EXPECT_EQ(W(r.Window[0].IntvMax), 20u);
    EXPECT_EQ(W(r.DelayMin), 5u);
    EXPECT_EQ(W(r.Ziel[0]), 1u);
    EXPECT_EQ(W(r.LineNo), 5u);
    EXPECT_EQ(f.EditStoeRNb->Text(), "05") << "a store leaves two digits";

    // Emptying phase 1 resets the phases after it; without phases nothing is kept.
    f.EditIntv[0]->UserSetText("0");
    // Taking the interval from phase 1 closes phase 2 and sets its fields back.
    EXPECT_EQ(f.EditStd[1]->Text(), "00");
    EXPECT_FALSE(f.EditStd[1]->Enabled());
    // These are the fields of phase 1 still filled. Once they are 0 no phase is left, and the
    // store clears delay, destination and flag as well.
    for (TEdit* e : {f.EditStd[0], f.EditMin[0], f.EditIntvBis[0]})
        e->UserSetText("0");
    // Ticks the box for all destinations, to show that the flag is not stored without a phase.
    f.CBoxEine3->UserClick();
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(r.DelayMin), 0u);
    EXPECT_EQ(W(r.Eine), 0u);
    EXPECT_EQ(W(r.Ziel[0]), 0u);

    // The SMS tab shows no fault routine.
    ASSERT_TRUE(Tab(p, 1));
    EXPECT_FALSE(p.PanelStoerruf->Visible());
    ASSERT_TRUE(Tab(p, 0));
    EXPECT_TRUE(p.PanelStoerruf->Visible());
    EXPECT_EQ(p.FaultRoutine, &f) << "made once";

    // Switched off in the extended options, the record goes (but for the image's word).
    D().Stoerruf2Weg.Window[0].Hour = 4;
    // This bit has to survive, so clearing the whole structure would fail here.
    D().Stoerruf2Weg.ImageBit6 = 1;
    K().OptStoerR = 0;
    // Clears the record directly, without a store. The panel is checked after the page has loaded
    // again.
    p.UpdateLayout();
    EXPECT_EQ(W(D().Stoerruf2Weg.Window[0].Hour), 0u);
    EXPECT_EQ(W(D().Stoerruf2Weg.ImageBit6), 1u);
    p.LoadStore(0);
    EXPECT_FALSE(p.PanelStoerruf->Visible());
}

TEST_F(RoutinePage, GoldenControlTrees) {
    struct Case {
        const char* name;
        std::uint32_t devTyp, flags;
        int tab;
    };
    const Case cases[] = {
        {"Routine_nsl", 1, kCfgOptRoVorl | kCfgOptPrimAlter, 0},
        {"Routine_voice", 2, kCfgOptSia, 2},
        {"Routine_sms", 9, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D().Geraet.DevTyp = c.devTyp;
        // Assigned for every case, so no flag is left over from the one before.
        K().OptFlags = c.flags;
        K().OptStoerR = 1;
        K().OptLiNr = 1;
        TFrame_Routine& p = Open();
        // The first tab is open from the start, so it needs no selection.
        if (c.tab != 0) {
            ASSERT_TRUE(Tab(p, c.tab));
        }
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, c.name, harness.Dump());
        // Covers loading the page and, for the voice and SMS cases, the change of tab as well.
        EXPECT_EQ(Doc().CfgModified, 0) << "opening marks nothing modified";
        harness.Close();
    }
}

} // namespace
