// The fault-call page as the user meets it: a record through its frame into the record and back
// from an image, the phase chain and the KOZD destination, the findings of a store in the notice
// window (the records left as they were, the pair kept), the code word, and read-only mode.
#include "EventsFixture.h"

#include "support/Golden.h"
#include "ui/cfgimage/FormCheckCfgBeforStore.h"
#include "ui/events/FrameStoerRufKOZDRec.h"
#include "ui/events/FrameStroerrufKOZD.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <string>
#include <vector>

namespace {

using eventstest::Bytes;
using eventstest::W;

// Drives the fault-call page from the user's edits through its two frames into the Stoerruf
// records, and on to an image and back. Rec1 and Rec2 show one pair of records at a time, so after
// a click on Button3_4 they stand for indexes 2 and 3. Edits stay in the frames until a store,
// which the pair buttons also start. A finding in either frame stops the store for both, keeps the
// pair in view and lists its text in the notice window.
class FaultCallPage : public eventstest::EventsTest {
protected:
    FaultCallPage() {
        K().OptFlags |= kCfgOptStoerRKOZD;
        Name(0, 1, "Centre A");
        Name(0, 2, "Centre B");
        Name(0, 4, "KOZD D");
        // Three destinations have names but two have the KOZD flag, so the KOZD list reads none,
        // Centre B, KOZD D. Entry 2 therefore stores destination number 4, not 2.
        D().ZielNsl[3].Kozd = 1;
        D().ZielNsl[1].Kozd = 1;
    }
    TFrameStroerrufKOZD& Open() {
        // The qualified name is needed because this Open hides the base class template of the same
        // name.
        return EventsTest::Open<TFrameStroerrufKOZD>(TPageSlot::StroerrufKOZD, 20);
    }
    /// Phase 0 of one hour every 10 to 20 minutes to destination 1, KOZD destination D.
    static void Fill(TFrameStoerRufKOZDRec& r) {
        // Comes first, because the phase fields stay disabled until a KOZD destination is chosen.
        r.CoBoxKOZDZiel->UserSelect(2);
        r.EditStd[0]->UserSetText("1");
        r.EditMin[0]->UserSetText("0");
        r.EditIntv[0]->UserSetText("10");
        r.EditIntvBis[0]->UserSetText("20");
        r.CBoxR2WegZ[0]->UserSelect(1);
    }
    std::vector<std::string> Notice(TFrameStroerrufKOZD& p) const {
        std::vector<std::string> lines;
        // An empty result can mean that there is no window or that it has no lines. Tests that
        // need to know ask for NoticeWindow() itself.
        if (p.NoticeWindow() == nullptr) return lines;
        const TStrings& l = p.NoticeWindow()->RichEditMsg->Lines();
        for (int i = 0; i < l.Count(); ++i)
            lines.push_back(l[i]);
        return lines;
    }
};

TEST_F(FaultCallPage, ARecordReachesItsFieldsThroughTheFrameAndComesBackFromAnImage) {
    // Makes the line number field available, which this test fills and reads back.
    K().OptLiNr = 1;
    TFrameStroerrufKOZD& p = Open();
    p.Button3_4->UserClick();
    TFrameStoerRufKOZDRec& r = *p.Rec2; // record 4
    EXPECT_EQ(r.LabelNr->Caption(), "4:");
    ASSERT_EQ(r.CoBoxKOZDZiel->Items().Count(), 3) << "destinations B and D take fault calls";
    EXPECT_FALSE(r.EditStd[0]->Enabled()) << "nothing to edit without a KOZD destination";
    r.CoBoxKOZDZiel->UserSelect(2);
    EXPECT_TRUE(r.EditStd[0]->Enabled());
    EXPECT_FALSE(r.EditStd[1]->Enabled());
    r.EditStd[0]->UserSetText("2");
    r.EditIntv[0]->UserSetText("15");
    EXPECT_TRUE(r.EditStd[1]->Enabled()) << "phase 1 opens phase 2";
    r.EditIntvBis[0]->UserSetText("30");
    r.EditMin[1]->UserSetText("45");
    r.EditIntv[1]->UserSetText("5");
    r.EditDelay->UserSetText("10");
    // The upper delay opens once the lower one has a value.
    EXPECT_TRUE(r.EditDelayBis->Enabled());
    r.EditDelayBis->UserSetText("20");
    // One click switches the delay's unit from seconds to minutes, stored as DelayInMinutes 1.
    r.ButtonSekMin->UserClick();
    r.EditStoeRNb->UserSetText("7");
    r.CBoxEine3->UserClick();
    r.CBoxR2WegZ[0]->UserSelect(1);
    // This list holds every named destination, with or without KOZD: none, Centre A, Centre B,
    // KOZD D. Entry 3 is stored as destination 4.
    r.CBoxR2WegZ[7]->UserSelect(3);
    ASSERT_TRUE(Store());
    const TCfgStoerruf& s = D().Stoerruf[3];
    EXPECT_EQ(W(s.KozdZiel), 4u);
    EXPECT_EQ(W(s.Window[0].Hour), 2u);
    EXPECT_EQ(W(s.Window[0].IntvMin), 15u);
    EXPECT_EQ(W(s.Window[0].IntvMax), 30u);
    EXPECT_EQ(W(s.Window[1].Minute), 45u);
    // Phase 2 has no upper interval and is still accepted, so the rule that the maximum must be
    // higher applies when a maximum is given.
    EXPECT_EQ(W(s.Window[1].IntvMin), 5u);
    EXPECT_EQ(W(s.DelayMin), 10u);
    EXPECT_EQ(W(s.DelayMax), 20u);
    EXPECT_EQ(W(s.DelayInMinutes), 1u);
    EXPECT_EQ(W(s.LineNo), 7u);
    EXPECT_EQ(W(s.Eine), 1u);
    EXPECT_EQ(W(s.Ziel[0]), 1u);
    EXPECT_EQ(W(s.Ziel[7]), 4u);
    EXPECT_EQ(r.EditStoeRNb->Text(), "07") << "a store leaves two digits";
    EXPECT_EQ(p.NoticeWindow(), nullptr);

    // Copied after the store and before the image is written. SaveAndOpenImage clears the record
    // areas before reading, so equality proves that the values came from the file.
    const auto stored = Bytes(D().Stoerruf[3]);
    harness.Close();
    SaveAndOpenImage();
    EXPECT_EQ(eventstest::Diff(stored, Bytes(D().Stoerruf[3])), "");
    TFrameStroerrufKOZD& q = Open();
    // A newly opened page starts with records 1 and 2, so the pair has to be chosen again.
    q.Button3_4->UserClick();
    EXPECT_EQ(q.Rec2->CoBoxKOZDZiel->Text(), "KOZD D");
    EXPECT_EQ(q.Rec2->EditStd[0]->Text(), "02");
    EXPECT_EQ(q.Rec2->EditStoeRNb->Text(), "7") << "the line number loads unpadded";
    EXPECT_EQ(q.Rec2->ButtonSekMin->Caption(), "Min.");
}

// A row of the findings table. The edits capture nothing, so a plain function pointer is enough.
struct Finding {
    const char* what;
    void (*edit)(TFrameStoerRufKOZDRec&);
    const char* remark;
};

TEST_F(FaultCallPage, FindingsOfAStoreAreListedAndTheRecordsStayAsTheyWere) {
    // The rows that call Fill start from a valid record and spoil one thing in it. The first row
    // chooses a KOZD destination and nothing else.
    const Finding cases[] = {
        {"phase 1 empty", [](TFrameStoerRufKOZDRec& r) { r.CoBoxKOZDZiel->UserSelect(1); },
         "   --> Phase 1 has no duration and no interval."},
        {"minute 75",
         [](TFrameStoerRufKOZDRec& r) {
             Fill(r);
             // 75 lies above 59 and is not 99, the one higher value that is allowed.
             r.EditMin[0]->UserSetText("75");
         },
         "   --> A phase's minutes must lie from 0 to 59 (or be 99)."},
        {"a duration without interval",
         [](TFrameStoerRufKOZDRec& r) {
             Fill(r);
             // Both ends of the interval are emptied while the duration of one hour stays.
             r.EditIntvBis[0]->UserSetText("0");
             r.EditIntv[0]->UserSetText("0");
         },
         "   --> A phase with a duration needs an interval."},
        {"interval 10 to 10",
         [](TFrameStoerRufKOZDRec& r) {
             Fill(r);
             // Equal ends are refused: from 10, the smallest valid maximum is 11.
             r.EditIntvBis[0]->UserSetText("10");
         },
         "   --> An interval's maximum must be above its minimum."},
        {"delay 30 to 20",
         [](TFrameStoerRufKOZDRec& r) {
             Fill(r);
             r.EditDelay->UserSetText("30");
             r.EditDelayBis->UserSetText("20");
         },
         "   --> The delay's maximum must be above its minimum."},
        {"no destination",
         [](TFrameStoerRufKOZDRec& r) {
             Fill(r);
             r.CBoxR2WegZ[0]->UserSelect(0);
         },
         "   --> A phase is set but no destination is chosen."},
        {"a pasted letter",
         [](TFrameStoerRufKOZDRec& r) {
             Fill(r);
             // Sets the text as a whole, as pasting does, so the store has to find the letter. The
             // field belongs to phase 2, which shows that later phases are checked too.
             r.EditIntv[1]->UserSetText("1x");
         },
         "   --> Only digits are allowed."},
    };
    for (const Finding& c : cases) {
        SCOPED_TRACE(c.what);
        TFrameStroerrufKOZD& p = Open();
        p.Button3_4->UserClick();
        c.edit(*p.Rec1);
        // Taken after the edits, which so far exist in the frame and not in the record.
        const auto before = Bytes(D().Stoerruf);
        // Changing the pair stores the current one first, and the finding cancels the change.
        p.Button1_2->UserClick();
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(Bytes(D().Stoerruf), before);
        EXPECT_EQ(p.Rec1->RecordIndex, 2) << "records 3 and 4 stay";
        // The focus goes back to the button of the pair still shown, not to the one clicked.
        EXPECT_TRUE(p.Button3_4->Focused());
        const std::vector<std::string> lines = Notice(p);
        // One heading with the record number counted from 1, then the remark. Index 2 is therefore
        // listed as 3.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "3: fault call");
        EXPECT_EQ(lines[1], c.remark);
        EXPECT_TRUE(p.NoticeWindow()->Visible());
        harness.Close();
        // The flag is in the document and outlives the page, so the next case would start with
        // this one's error.
        Doc().StoreError = 0;
    }
}

TEST_F(FaultCallPage, FindingsOfTheLowerRecordFollowAnEmptyLineAndAStoreWithoutGoesWithTheWindow) {
    TFrameStroerrufKOZD& p = Open();
    Fill(*p.Rec1);
    p.Rec2->CoBoxKOZDZiel->UserSelect(1);
    EXPECT_FALSE(Store());
    const std::vector<std::string> lines = Notice(p);
    // The first record has no finding and adds no heading, yet the empty line still comes before
    // the second record's two lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "2: fault call");
    EXPECT_EQ(W(D().Stoerruf[0].KozdZiel), 0u) << "the first record stays as it was too";
    // Without a KOZD destination the second record counts as empty, so nothing is left to find.
    p.Rec2->CoBoxKOZDZiel->UserSelect(0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(p.NoticeWindow(), nullptr);
    EXPECT_EQ(W(D().Stoerruf[0].KozdZiel), 4u);
}

TEST_F(FaultCallPage, WithoutAKozdDestinationTheRecordIsEmptiedAndALostOneShowsNone) {
    K().OptLiNr = 1;
    TCfgStoerruf& s = D().Stoerruf[0];
    s.KozdZiel = 4;
    // One hour and no minutes, every 10 minutes, without an upper interval.
    s.Window[0] = {1, 0, 10, 0};
    s.DelayMin = 5;
    s.LineNo = 9;
    s.Ziel[0] = 1;
    s.Ziel[9] = 2; // a slot no page shows
    TFrameStroerrufKOZD& p = Open();
    TFrameStoerRufKOZDRec& r = *p.Rec1;
    ASSERT_EQ(r.CoBoxKOZDZiel->Text(), "KOZD D");
    // Empties the fields of the frame at once. The record follows with the store below.
    r.CoBoxKOZDZiel->UserSelect(0);
    EXPECT_EQ(r.EditStd[0]->Text(), "00");
    EXPECT_FALSE(r.EditStd[0]->Enabled());
    EXPECT_EQ(r.EditDelay->Text(), "00");
    EXPECT_EQ(r.EditStoeRNb->Text(), "0");
    EXPECT_EQ(r.CBoxR2WegZ[0]->ItemIndex(), 0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(s.KozdZiel), 0u);
    EXPECT_EQ(W(s.Window[0].Hour), 0u);
    EXPECT_EQ(W(s.Ziel[0]), 0u);
    EXPECT_EQ(W(s.Ziel[9]), 2u) << "slots beyond the eighth are kept";
    harness.Close();

    // A destination that lost its KOZD flag shows none; the next store clears the record.
    s.KozdZiel = 4;
    s.Ziel[0] = 1;
    D().ZielNsl[3].Kozd = 0;
    TFrameStroerrufKOZD& q = Open();
    // The record still holds destination 4 at this point. Opening the page does not change it.
    EXPECT_EQ(q.Rec1->CoBoxKOZDZiel->ItemIndex(), 0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(s.KozdZiel), 0u);
    EXPECT_EQ(W(s.Ziel[0]), 0u);
}

TEST_F(FaultCallPage, APhaseWithoutADurationOpensNoFurtherPhase) {
    TFrameStroerrufKOZD& p = Open();
    TFrameStoerRufKOZDRec& r = *p.Rec1;
    r.CoBoxKOZDZiel->UserSelect(2);
    // A phase opens the next one when it has a duration and an interval. Here the duration is
    // missing, and further down 1:30 with interval 0 lacks the other half.
    r.EditIntv[0]->UserSetText("5");
    r.CBoxR2WegZ[0]->UserSelect(1);
    EXPECT_FALSE(r.EditStd[1]->Enabled());
    EXPECT_TRUE(Store()) << "an interval without a duration is no finding";
    r.EditStd[0]->UserSetText("1");
    r.EditMin[0]->UserSetText("30");
    r.EditIntv[0]->UserSetText("0");
    EXPECT_FALSE(r.EditStd[1]->Enabled());
    r.EditIntv[0]->UserSetText("5");
    r.EditMin[1]->UserSetText("10");
    r.EditIntv[1]->UserSetText("3");
    EXPECT_TRUE(r.EditStd[2]->Enabled());
    // Emptying phase 1 resets the phases after it.
    r.EditIntv[0]->UserSetText("0");
    // The 10 minutes typed for phase 2 are gone, not merely disabled.
    EXPECT_EQ(r.EditMin[1]->Text(), "00");
    EXPECT_FALSE(r.EditStd[1]->Enabled());
    EXPECT_FALSE(r.EditIntvBis[1]->Enabled());
}

TEST_F(FaultCallPage, TheCodeWordTakesTwoHexadecimalDigitsInTheSpecialFunctionMode) {
    // Set before the page opens, since the code word field is shown in this mode.
    harness.Ctx().SoAktiv = 1;
    K().OptLiNr = 1;
    D().Stoerruf[0].CodeWord = 10;
    TFrameStroerrufKOZD& p = Open();
    TFrameStoerRufKOZDRec& r = *p.Rec1;
    ASSERT_TRUE(r.EditKwz3->Visible());
    // The decimal 10 in the record shows as two padded hexadecimal digits.
    EXPECT_EQ(r.EditKwz3->Text(), "0A");
    Fill(r);
    r.EditKwz3->UserSetText("");
    r.EditKwz3->UserType("f");
    EXPECT_EQ(r.EditKwz3->Text(), "F");
    r.EditKwz3->UserType("f");
    EXPECT_EQ(r.EditKwz3->Text(), "0") << "FF is never kept";
    // FE is 254, the highest code word that can be kept, as FF turns into 0.
    r.EditKwz3->UserSetText("FE");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().Stoerruf[0].CodeWord), 0xFEu);
}

TEST_F(FaultCallPage, AReadOnlyConfigurationShowsTheRecordsAndStoresNothing) {
    K().ViewOnly = 1;
    D().Stoerruf[1].KozdZiel = 2;
    TFrameStroerrufKOZD& p = Open();
    EXPECT_FALSE(p.AdvGroupBox1->Enabled());
    EXPECT_EQ(p.Rec2->CoBoxKOZDZiel->Text(), "Centre B");
    const auto before = Bytes(D().Stoerruf);
    // Set from code, because the group box is disabled for the user. The frame now differs from
    // the record, so a store that ran would change bytes.
    p.Rec2->CoBoxKOZDZiel->SetItemIndex(0);
    p.LoadStore(1);
    EXPECT_EQ(Bytes(D().Stoerruf), before);
}

TEST_F(FaultCallPage, GoldenControlTrees) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::uint8_t soAktiv;
    };
    for (const Case& c :
         {Case{"StoerrufKOZD", 0, 0}, Case{"StoerrufKOZD_pairs_sia", kCfgOptPrimAlter | kCfgOptSia, 1}}) {
        SCOPED_TRACE(c.name);
        // Assigned and not added, so the flags of the first case do not carry over into the
        // second.
        K().OptFlags = kCfgOptStoerRKOZD | c.flags;
        K().OptLiNr = 1;
        harness.Ctx().SoAktiv = c.soAktiv;
        D().Stoerruf[0].KozdZiel = 2;
        D().Stoerruf[0].Window[0] = {1, 30, 10, 20};
        Open();
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, c.name, harness.Dump());
        EXPECT_EQ(Doc().CfgModified, 0) << "opening marks nothing modified";
        harness.Close();
    }
}

} // namespace
