// The line page's routing rows of its voice and e-mail tabs through their own controls: the
// e-mail rows and the voice destination selectors are made when their tab first shows, stand
// under the tab's headings, store what is typed as record bytes, survive an image save and
// open, and refuse incomplete routing with the record unchanged.
#include "LinePageFixture.h"
#include "ThroughImage.h"

#include "core/ProgramContext.h"
#include "rtl/Files.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/lines/FrameLiEMailRec.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using kittest::Bytes;
using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

// Each test opens the page, works its controls as a user would and then reads the configuration
// record at fixed byte offsets. A row accessor dereferences what the rows object returns, so the
// row's tab must have been selected first. Entries reach the record when the tab is left, which is
// why the tests switch to TabSheetNSL before checking bytes.
class LineRouting : public LinePage {
protected:
    // The named destinations sit at scattered indexes, so a list position differs from the stored
    // number. A record holds index plus one: "Night" is the second e-mail name listed, at index 4,
    // and is stored as 5; "Owner" at voice index 6 is stored as 7.
    LineRouting() {
        K().UseEMail = 1;
        K().OptNakPort = 1;
        rtl::ToRecordText(D().ZielEMail[1].Name, "Desk");
        rtl::ToRecordText(D().ZielEMail[4].Name, "Night");
        rtl::ToRecordText(D().ZielVoice[0].Name, "Guard");
        rtl::ToRecordText(D().ZielVoice[6].Name, "Owner");
        const std::filesystem::path folder = rtl::ToFsPath(harness.Ctx().AnsagePath);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Gate.wav") << "RIFF";
        std::ofstream(folder / "Gate.PCM") << "device form"; // what the image takes of it
    }
    TLinieSecFktRows& Rows(LinieP& page) { return *static_cast<TLinieSecFktRows*>(page.SubPages()); }
    // EMailRow gives null until the e-mail tab has been shown, so select that tab before calling
    // this.
    TFrameLiEMail_Rec& Mail(LinieP& page, int r) { return *Rows(page).EMailRow(r); }
    TFrameZieleRec& Voice(LinieP& page, int r) { return *Rows(page).VoiceSelector(r); }
    // Moving the focus to another control is what makes the edit act on its new text; setting the
    // text alone would not count as leaving the field.
    static void Type(TEdit* edit, const std::string& text, TWinControl* next) {
        edit->UserFocus();
        edit->UserSetText(text);
        next->UserFocus();
    }
    // The converter stays null for the rest of the test, so call this after the steps on the page
    // that matter.
    std::unique_ptr<TCfgDocument> ThroughImage() {
        // The recordings are no real ones here: the image takes the names without converting.
        harness.Ctx().VoiceFileConverter = nullptr;
        return kittest::ThroughImage(harness, "linerouting.img");
    }
};

TEST_F(LineRouting, EMailRowsStandUnderTheHeadingsAndStoreWhatIsTyped) {
    LinieP& page = Open();
    const int first = page.FirstLine();
    D().LinieEMail[first].Ziel[9] = 7; // a slot the row does not show
    // Starts at 0 so that the 1 found at offset 8 after the store must have been written by the
    // store.
    D().LinieEMail[first].Alle = 0;
    D().LinieEMail[first].ImageBit2 = 1;
    EXPECT_EQ(Rows(page).EMailRow(0), nullptr) << "made when their tab first shows";
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetEMail));
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        TFrameLiEMail_Rec& m = Mail(page, r);
        EXPECT_EQ(m.Parent(), page.TabSheetEMail);
        EXPECT_EQ(m.Name(), "FrameEMailZ" + std::to_string(r + 1));
        // The rows are 81 apart, the first 20 below the heading: row 3 stands at the heading's top
        // plus 263.
        EXPECT_EQ(m.Top(), page.LabelEMailText->Top() + 20 + 81 * r);
        EXPECT_EQ(m.LabelNr->Caption(), std::to_string(r + 1));
        EXPECT_EQ(m.EditEMailTxt->Left(), page.LabelEMailText->Left());
        // Checked although the first line's Alle is 0 here, and disabled, so the user cannot
        // change it.
        EXPECT_TRUE(m.ChBoxEMailOne->Checked());
        EXPECT_FALSE(m.ChBoxEMailOne->Enabled());
        // The three entries are the dashes for no destination, "Desk" and "Night"; unnamed
        // destinations are left out of the list.
        ASSERT_EQ(m.CBoxEMailZ[0]->Items().Count(), 3);
        EXPECT_EQ(m.CBoxEMailZ[0]->Items()[0], "----------");
        EXPECT_EQ(m.CBoxEMailZ[7]->Items()[2], "Night");
    }
    TFrameLiEMail_Rec& m = Mail(page, 0);
    Type(m.EditEMailTxt, "Door open", m.CBoxEMailAusl);
    // This is read before the tab is left, so the line's name follows on leaving the text field
    // and does not wait for the store.
    EXPECT_EQ(page.EditLiTxt[0]->Text(), "Door open (E-Mail)") << "a number name becomes the mail's";
    m.CBoxEMailAusl->UserSelect(2);
    m.ChBoxEMailNak->UserClick();
    m.CBoxEMailZ[0]->UserSelect(2);
    m.CBoxEMailZ[3]->UserSelect(1);
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    // A reference into the live record, so the later comparison with the reopened image uses the
    // stored bytes and no copy.
    const TCfgLinieEMail& e = D().LinieEMail[first];
    EXPECT_EQ(U32(&e, 0), 2u);
    EXPECT_EQ(U32(&e, 4), 1u) << "the image bit stays";
    EXPECT_EQ(U32(&e, 8), 1u) << "every store writes all destinations";
    EXPECT_EQ(U32(&e, 12), 1u);
    // Destination slots are four bytes each from offset 16. Item 2 is "Night" at index 4, hence 5;
    // slot 3 at offset 28 holds "Desk" at index 1, hence 2.
    EXPECT_EQ(U32(&e, 16), 5u);
    EXPECT_EQ(U32(&e, 16 + 3 * 4), 2u);
    EXPECT_EQ(U32(&e, 16 + 9 * 4), 7u);
    // The text field is 63 bytes: nine characters and 54 zeros, so no remains of a longer text may
    // stay behind.
    EXPECT_EQ(Bytes(&e, 127, 63), std::string("Door open") + std::string(54, '\0'));
    // The unary plus makes a plain value of the field, so the macro binds no reference into the
    // record.
    EXPECT_EQ(+D().Linie[first].ModulIdx, 1u) << "a line sending e-mail is in use";

    const std::unique_ptr<TCfgDocument> back = ThroughImage();
    const TCfgLinieEMail& b = back->CfgData.LinieEMail[first];
    for (std::size_t offset : {0, 12, 16, 28})
        EXPECT_EQ(U32(&b, offset), U32(&e, offset)) << "offset " << offset;
    // Ten bytes cover the nine characters and the terminating zero.
    EXPECT_EQ(Bytes(&b, 127, 10), Bytes(&e, 127, 10));

    // Opened again (another module and back), the rows show what was stored.
    Open(26, 2);
    LinieP& again = Open(25, 1);
    ASSERT_TRUE(again.PageControlLinie->UserSelectTab(again.TabSheetEMail));
    EXPECT_EQ(Mail(again, 0).EditEMailTxt->Text(), "Door open");
    EXPECT_EQ(Mail(again, 0).CBoxEMailZ[0]->Text(), "Night");
    EXPECT_EQ(Mail(again, 0).CBoxEMailAusl->ItemIndex(), 2);
}

TEST_F(LineRouting, EMailRowsRefuseIncompleteRoutingAndLeaveTheRecord) {
    struct Case {
        const char* text;
        int trigger, slot;
        const char* message;
    };
    // A row needs text, trigger and at least one destination together. A missing text is reported
    // first, whichever of the other two is set; with a text, the missing part picks the message.
    const Case cases[] = {
        {"", 0, 1, "MsgKonfigError"},
        {"", 1, 0, "MsgKonfigError"},
        {"Alarm", 1, 0, "MsgDestError"},
        {"Alarm", 0, 1, "MsgAuslError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LinieP& page = Open();
        ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetEMail));
        TFrameLiEMail_Rec& m = Mail(page, 1);
        // The text is set before the two choices because leaving an emptied text clears the row,
        // which would wipe choices made earlier.
        m.EditEMailTxt->UserSetText(c.text);
        m.CBoxEMailAusl->UserSelect(c.trigger);
        m.CBoxEMailZ[5]->UserSelect(c.slot);
        // Taken after the controls are set and just before the tab change, so the comparison
        // covers the whole configuration and not just this row.
        const auto before = std::make_unique<TCfgData>(D());
        // The expected box must be announced before the tab change that raises it; AllUsed at the
        // end proves that each one really appeared.
        dialogs.ExpectBox(harness.Ctx().MsgAllgText(c.message));
        EXPECT_FALSE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
        EXPECT_EQ(page.ActiveTab(), LinieP::TabEMail);
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0) << "a refused store leaves the record";
        // Mended, the tab can be left.
        m.EditEMailTxt->UserSetText("Alarm");
        m.CBoxEMailAusl->UserSelect(1);
        m.CBoxEMailZ[5]->UserSelect(1);
        EXPECT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
        // Row 1 belongs to the second line shown, hence the plus one. Slot 5 lies at offset 36,
        // and list item 1 is "Desk" at index 1, stored as 2.
        EXPECT_EQ(U32(&D().LinieEMail[page.FirstLine() + 1], 16 + 5 * 4), 2u);
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST_F(LineRouting, EMailRowsWithoutDestinationsAndAfterAClearedText) {
    // The record is prepared before the page opens, so the rows load these values when the tab
    // first shows.
    const int first = First(1);
    D().LinieEMail[first].Ziel[2] = 5;
    D().LinieEMail[first].Ausl = 1;
    rtl::ToRecordText(D().LinieEMail[first].Text, "Old");
    D().ZielEMail[4].Name[0] = '\0'; // destination 5 was deleted on the destination page
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetEMail));
    TFrameLiEMail_Rec& m = Mail(page, 0);
    EXPECT_EQ(m.CBoxEMailZ[2]->ItemIndex(), 0) << "a deleted destination shows none";
    // Clearing the text empties the row on the screen; the record follows with the next store.
    Type(m.EditEMailTxt, "", m.CBoxEMailAusl);
    EXPECT_EQ(m.CBoxEMailAusl->ItemIndex(), 0);
    // The screen already shows no trigger while the record still holds the old 1.
    EXPECT_EQ(U32(&D().LinieEMail[first], 0), 1u);
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    // A row with neither text, trigger nor destination is complete in its emptiness: the store
    // accepts it and writes zeros instead of refusing.
    EXPECT_EQ(U32(&D().LinieEMail[first], 0), 0u);
    EXPECT_EQ(U32(&D().LinieEMail[first], 16 + 2 * 4), 0u);

    // No e-mail destination at all: nothing to choose and no text to type.
    D().ZielEMail[1].Name[0] = '\0';
    LinieP& none = Open(26, 2);
    ASSERT_TRUE(none.PageControlLinie->UserSelectTab(none.TabSheetEMail));
    // Both names are cleared by now, so just the dashes remain in the list.
    EXPECT_EQ(Mail(none, 2).CBoxEMailZ[0]->Items().Count(), 1);
    EXPECT_FALSE(Mail(none, 2).EditEMailTxt->Enabled());
}

TEST_F(LineRouting, VoiceSelectorsStandBesideTheAnnouncementsAndStoreDestinationsAndAcknowledgements) {
    LinieP& page = Open();
    const int first = page.FirstLine();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    // Rows 1 and 2 on the tab, rows 3 and 4 in their row panels; each ends above the next row
    // and the tab's acknowledgement caption.
    TWinControl* parents[] = {page.TabSheetVoice, page.TabSheetVoice, page.PVoiceHideLine3,
                              page.PVoiceHideLine4};
    constexpr int kTops[] = {1, 102, 187, 268}; // on the tab
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        TFrameZieleRec& z = Voice(page, r);
        EXPECT_EQ(z.Parent(), parents[r]);
        EXPECT_EQ(z.Name(), "Z_VO" + std::to_string(first + r));
        EXPECT_EQ(z.Left(), 184);
        // Rows 3 and 4 give their top relative to their panel, so the panel's own top is added
        // before comparing positions on the tab.
        const int top = z.Top() + (r >= 2 ? parents[r]->Top() : 0);
        EXPECT_EQ(top, kTops[r]);
        EXPECT_EQ(z.ShownSlots(), 12);
        const int next = r < 3 ? kTops[r + 1] : page.LabelDestAck->Top();
        EXPECT_LT(top + z.Height(), next);
        // A child reaching below its panel would be cut off, so the selector must also fit the
        // panel's height.
        if (r >= 2) {
            EXPECT_LE(z.Top() + z.Height(), parents[r]->Height());
        }
        EXPECT_EQ(z.LabelZiele->Visible(), r == 0) << "the heading once";
    }
    EXPECT_TRUE(page.LabelDestAck->Visible());
    page.CBoxVoice[1]->UserSelect(1);
    EXPECT_EQ(page.CBoxVoice[1]->Text(), "Gate");
    page.CBoxVoAusl[1]->UserSelect(3);
    TFrameZieleRec& z = Voice(page, 1);
    // Item 2 is "Owner" at index 6, stored as 7; item 1 in the next line is "Guard" at index 0,
    // stored as 1.
    z.CBoxNSLL1Z[0]->UserSelect(2);
    z.CBoxNSLL1Z[7]->UserSelect(1);
    z.ChBoxQuitt[7]->UserClick();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    const TCfgLinieVoice& v = D().LinieVoice[first + 1];
    EXPECT_EQ(U32(&v, 0), 3u);
    EXPECT_EQ(U32(&v, 16), 7u) << "the second listed destination is record 7";
    EXPECT_EQ(U32(&v, 16 + 7 * 4), 1u);
    // Acknowledgements share one word with a bit per slot: box 7 gives 128. The exact match also
    // shows that no other bit was set.
    EXPECT_EQ(U32(&v, 118), 1u << 7);
    // The recording is stored without its file extension; the fifth byte is the terminating zero.
    EXPECT_EQ(Bytes(&v, 64, 5), std::string("Gate\0", 5));
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Gate (Voice)");

    const std::unique_ptr<TCfgDocument> back = ThroughImage();
    const TCfgLinieVoice& b = back->CfgData.LinieVoice[first + 1];
    for (std::size_t offset : {0, 16, 16 + 7 * 4})
        EXPECT_EQ(U32(&b, offset), U32(&v, offset)) << "offset " << offset;
    // Only the low sixteen bits are compared after the image; the bit for slot 7 lies among them.
    EXPECT_EQ(U32(&b, 118) & 0xFFFF, 1u << 7);

    // The next group shows its own lines' destinations.
    page.Button[1]->UserClick();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    // A group has four lines, so row 1 of the next group is first + 4 + 1. `first` still means the
    // group shown before the click.
    EXPECT_EQ(Voice(page, 1).Name(), "Z_VO" + std::to_string(first + 5));
    EXPECT_EQ(Voice(page, 1).CBoxNSLL1Z[0]->ItemIndex(), 0);
}

TEST_F(LineRouting, VoiceRowsRefuseIncompleteRoutingAndNoAnnouncementClearsTheSelector) {
    struct Case {
        bool announcement;
        int trigger, slot;
        const char* message;
    };
    // Without an announcement, a trigger alone or a destination alone gives the same message; with
    // one, the missing part decides it.
    const Case cases[] = {
        {false, 0, 1, "MsgAnsError"},
        {false, 2, 0, "MsgAnsError"},
        {true, 2, 0, "MsgDestError"},
        {true, 0, 1, "MsgAuslError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LinieP& page = Open();
        ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
        // Every case sets all three controls again, so nothing left over from the refused case
        // before it decides the result.
        page.CBoxVoice[2]->UserSelect(c.announcement ? 1 : 0);
        page.CBoxVoAusl[2]->UserSelect(c.trigger);
        Voice(page, 2).CBoxNSLL1Z[3]->UserSelect(c.slot);
        const auto before = std::make_unique<TCfgData>(D());
        dialogs.ExpectBox(harness.Ctx().MsgAllgText(c.message));
        EXPECT_FALSE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0) << "a refused store leaves the record";
    }
    EXPECT_TRUE(dialogs.AllUsed());

    // Leaving a row without announcement takes its destinations away.
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    Voice(page, 0).CBoxNSLL1Z[0]->UserSelect(1);
    Voice(page, 0).ChBoxQuitt[0]->UserClick();
    // Focus enters the row's announcement box and moves on to the next row's; this leaving, with
    // no announcement chosen, clears the selector on the screen without a tab change.
    page.CBoxVoice[0]->UserFocus();
    page.CBoxVoice[1]->UserFocus();
    EXPECT_EQ(Voice(page, 0).CBoxNSLL1Z[0]->ItemIndex(), 0);
    EXPECT_FALSE(Voice(page, 0).ChBoxQuitt[0]->Checked());
}

} // namespace
