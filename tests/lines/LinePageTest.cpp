// The line page through its controls: the header rows and the routing tabs stored as record
// bytes and through an image save and open, the group buttons, the rules between type and
// codes, the destination choice of TELIM centres, the default texts, the panel line numbers
// and the re-initialisation for another module node.
#include "LinePageFixture.h"
#include "ThroughImage.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieCodes.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using kittest::Bytes;
using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

// Every field of the four header rows, typed and clicked, lands at its offset of the line
// record; the page opened again shows it.
TEST_F(LinePage, HeaderRowsStoreEveryFieldAsRecordBytes) {
    K().OptBereich = 1;
    K().OptLiVerz = 1;
    K().OptLiFkt = 1;
    struct Row {
        const char* text;
        int rTyp; // item of the termination list D: 0 0, 1 1, 2 4, 3 5
        bool abs, neg, scharf, sirene;
        int area, delay;
        int fkt; // item; codes 0 1 2 3 then the line functions of the option
    };
    const Row rows[] = {
        {"Hall", 2, false, false, false, false, 3, 12, 2}, // arming: neither switchable nor released
        {"Stairs ÄÖÜ", 3, false, true, false, true, 15, 999, 0},
        {"Exactly sixty characters long line text, no terminator!!!!!", 1, true, true, true, true, 0, 0, 1},
        {"", 0, false, false, false, false, 7, 5, 3},
    };
    LinieP& page = Open();
    const int first = page.FirstLine();
    // The functions first: they decide which of the boxes may be ticked.
    for (int r = 0; r < 4; ++r)
        page.CBoxLiFkt[r]->UserSelect(rows[r].fkt);
    for (int r = 0; r < 4; ++r) {
        const Row& c = rows[r];
        page.EditLiTxt[r]->UserSetText(c.text);
        page.CBoxRTyp[r]->UserSelect(c.rTyp);
        if (page.ChBoxAbs[r]->Checked() != c.abs) page.ChBoxAbs[r]->UserClick();
        if (page.ChBoxNeg[r]->Checked() != c.neg) page.ChBoxNeg[r]->UserClick();
        if (page.ChBoxScharf[r]->Checked() != c.scharf) page.ChBoxScharf[r]->UserClick();
        if (page.ChBoxSirene[r]->Checked() != c.sirene) page.ChBoxSirene[r]->UserClick();
        page.CBoxBereich[r]->UserSelect(c.area);
        page.EditLVerz[r]->UserSetText(std::to_string(c.delay));
    }
    EXPECT_EQ(harness.Doc().CfgModified, 1);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    const std::uint32_t rTypCode[] = {0, 1, 4, 5};
    const std::uint32_t fktCode[] = {0, 1, 2, 3};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const Row& c = rows[r];
        const TCfgLinie& l = D().Linie[first + r];
        const std::string text = rtl::Utf8ToCp1252(c.text);
        EXPECT_EQ(Bytes(&l, 28, 60), text + std::string(60 - text.size(), '\0'));
        EXPECT_EQ(U32(&l, 0), c.abs ? 1u : 0u);
        EXPECT_EQ(U32(&l, 4), c.neg ? 1u : 0u);
        EXPECT_EQ(U32(&l, 8), rTypCode[c.rTyp]);
        EXPECT_EQ(U32(&l, 12), static_cast<std::uint32_t>(c.area));
        EXPECT_EQ(U32(&l, 16), static_cast<std::uint32_t>(first + r)) << "own line number";
        EXPECT_EQ(U32(&l, 24), static_cast<std::uint32_t>(c.delay));
        EXPECT_EQ(U32(&l, 104), c.scharf ? 1u : 0u);
        EXPECT_EQ(U32(&l, 108), fktCode[c.fkt]);
        EXPECT_EQ(U32(&l, 176), c.sirene ? 1u : 0u);
    }
    // A line with a function or a local alarm is in use and belongs to the module.
    EXPECT_EQ(+D().Linie[first + 0].ModulIdx, 1u);
    EXPECT_EQ(+D().Linie[first + 1].ModulAdr, 1u);
    EXPECT_EQ(+D().Linie[first + 3].ModulIdx, 1u) << "function 3";

    LinieP& again = Open();
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        if (*rows[r].text != 0) {
            EXPECT_EQ(again.EditLiTxt[r]->Text(), rows[r].text);
        }
        EXPECT_EQ(again.CBoxRTyp[r]->ItemIndex(), rows[r].rTyp);
        EXPECT_EQ(again.CBoxBereich[r]->ItemIndex(), rows[r].area);
        EXPECT_EQ(again.EditLVerz[r]->Text(), std::to_string(rows[r].delay));
        EXPECT_EQ(again.CBoxLiFkt[r]->ItemIndex(), rows[r].fkt);
        EXPECT_EQ(again.ChBoxSirene[r]->Checked(), rows[r].sirene);
    }
}

// Stored values the lists do not offer are kept: a termination code of another list, a
// function the device does not offer shows item 0 and stores its code.
TEST_F(LinePage, ValuesWithoutAnEntryAreKeptOrFallBack) {
    LinieP& page = Open();
    const int first = page.FirstLine();
    D().Linie[first].RTyp = 6;      // not in list D
    D().Linie[first + 1].LiFkt = 9; // key switch: not offered without the line-function option
    D().Linie[first + 2].RTyp = 0;
    page.LoadStore(0);
    EXPECT_EQ(page.CBoxRTyp[0]->ItemIndex(), -1);
    EXPECT_EQ(page.CBoxLiFkt[1]->ItemIndex(), 0);
    EXPECT_EQ(page.CBoxRTyp[2]->ItemIndex(), 0) << "code 0 is the first item";
    page.LoadStore(1);
    EXPECT_EQ(+D().Linie[first].RTyp, 6u);
    EXPECT_EQ(+D().Linie[first + 1].LiFkt, 0u);
}

// The routing tabs: each stores its own rows when it is left, the header edits made meanwhile
// are kept, and the NSL, SMS and voice fields land at their offsets.
TEST_F(LinePage, RoutingTabsStoreTheirRowsWhenLeftAndKeepUnstoredEdits) {
    K().OptNakPort = 1;
    LinieP& page = Open();
    const int first = page.FirstLine();
    ASSERT_EQ(page.ActiveTab(), LinieP::TabNsl);
    ASSERT_EQ(page.CBoxNSLL[0][0]->Items().ToVector(),
              (std::vector<std::string>{"----------", "Centre North", "Centre South"}));
    page.EditLiTxt[1]->UserSetText("Office");
    page.CBoxTyp[0]->UserSelect(Index(page.CBoxTyp[0], "Message type 16"));
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "10");
    page.CBoxNSLL[0][0]->UserSelect(2);
    page.CBoxNSLL[7][0]->UserSelect(1);
    page.ChBoxNslOne[0]->UserClick();
    page.EditCodeAusg[1]->UserSetText("21");
    page.CBoxNSLL[2][1]->UserSelect(1);
    EXPECT_EQ(page.CBoxTyp[1]->Text(), "Message type 33");

    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSms));
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Office");
    const TCfgLinieNsl& n0 = D().LinieNsl[first];
    EXPECT_EQ(U32(&n0, 0), 0x10u);
    EXPECT_EQ(U32(&n0, 48), 3u) << "second listed centre is record 3";
    EXPECT_EQ(U32(&n0, 48 + 7 * 4), 1u);
    EXPECT_EQ(U32(&n0, 32), 1u);
    EXPECT_EQ(U32(&D().LinieNsl[first + 1], 0), 0x21u);
    EXPECT_EQ(U32(&D().LinieNsl[first + 1], 48 + 2 * 4), 1u);
    EXPECT_EQ(U32(&D().LinieNsl[first + 2], 0), 255u) << "row without type keeps no code";
    EXPECT_EQ(+D().Linie[first + 1].ModulIdx, 1u) << "a routed line is in use";

    page.EditSMSText[2]->UserSetText("Door open");
    page.CBoxSmsAusl[2]->UserSelect(3);
    page.CBoxSmsL[1][2]->UserSelect(1);
    page.ChBoxSmsNak[2]->UserClick();
    std::memcpy(D().LinieVoice[first].Ansage, "Elsewhere", 10);
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    const TCfgLinieSms& s = D().LinieSms[first + 2];
    EXPECT_EQ(U32(&s, 0), 3u);
    EXPECT_EQ(U32(&s, 8), 1u);
    EXPECT_EQ(U32(&s, 12), 1u) << "one destination is always on";
    EXPECT_EQ(U32(&s, 16 + 4), 5u);
    EXPECT_EQ(Bytes(&s, 64, 10), std::string("Door open\0", 10));

    // An announcement the folder here does not hold shows no entry and stays as it was.
    EXPECT_EQ(page.CBoxVoice[0]->ItemIndex(), -1);
    page.CBoxVoAusl[3]->UserSelect(2);
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgAnsError"));
    EXPECT_FALSE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL)) << "a trigger needs an announcement";
    EXPECT_EQ(page.ActiveTab(), LinieP::TabVoice);
    page.CBoxVoAusl[3]->UserSelect(0);
    page.ChBoxVoNak[3]->UserClick();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    EXPECT_EQ(Bytes(&D().LinieVoice[first], 64, 10), std::string("Elsewhere\0", 10));
    EXPECT_EQ(U32(&D().LinieVoice[first + 3], 12), 1u);
    EXPECT_EQ(page.CBoxTyp[0]->Text(), "Message type 16") << "the NSL rows load again";
}

// Each node kind's rows, group buttons and function column.
TEST_F(LinePage, NodeKindsDecideRowsButtonsAndColumns) {
    struct Case {
        int node, module;
        int rows, buttons;
        bool fkt1, fkt2, rTyp, neg;
        const char* button4;
    };
    const Case cases[] = {
        {25, 1, 4, 2, true, true, true, true, nullptr},     {26, 2, 4, 4, true, true, true, true, "13 - 15"},
        {27, 1, 2, 0, false, false, false, false, nullptr}, {30, 1, 3, 0, true, false, false, false, nullptr},
        {31, 1, 3, 3, true, false, false, false, nullptr},  {32, 1, 4, 4, true, true, true, true, "13 - 16"},
        {34, 0, 4, 8, true, true, true, false, "13 - 16"},  {39, 1, 2, 0, true, false, false, false, nullptr},
        {43, 1, 4, 0, true, true, true, false, nullptr},    {35, 1, 4, 0, true, true, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        LinieP& page = Open(c.node, c.module);
        EXPECT_EQ(page.RowsShown(), c.rows);
        int shown = 0;
        for (TButton* b : page.Button)
            shown += b->Visible() ? 1 : 0;
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(page.CBoxLiFkt[0]->Visible(), c.fkt1);
        EXPECT_EQ(page.CBoxLiFkt[1]->Visible(), c.fkt2);
        EXPECT_EQ(page.CBoxRTyp[0]->Visible(), c.rTyp);
        EXPECT_EQ(page.ChBoxNeg[0]->Visible(), c.neg);
        if (c.button4 != nullptr) {
            EXPECT_EQ(page.Button[3]->Caption(), c.button4);
        }
        if (c.node == 31) {
            EXPECT_EQ(page.Button[1]->Caption(), harness.Ctx().Text("Linie", "TxtBMA") + " 2");
        }
        EXPECT_EQ(page.PGlobHideLine4->Visible(),
                  c.rows == 4 || c.node == 34 || c.node == 32 || c.node == 35);
    }
}

// The group buttons of 8, 16 and 32 lines show their lines, store the group they leave, and a
// refused store keeps the old group.
TEST_F(LinePage, GroupButtonsShowTheirLinesAndKeepTheOldGroupWhenRefused) {
    struct Case {
        int node, module, button;
        int firstLine; // record index of row 1 after the click
        const char* number;
    };
    const Case cases[] = {
        {25, 1, 1, 8 + 4, "5"},    // 8 lines: the second button shows lines 5 to 8
        {26, 2, 3, 23 + 12, "13"}, // 16 lines: the fourth button
        {34, 0, 4, 16, "17"},      // 32 virtual device lines: Button5 shows lines 17 to 20
        {34, 0, 7, 28, "29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node * 100 + c.button);
        LinieP& page = Open(c.node, c.module);
        const int before = page.FirstLine();
        page.EditLiTxt[0]->UserSetText("Left behind");
        page.Button[c.button]->UserClick();
        EXPECT_EQ(page.FirstLine(), c.firstLine);
        EXPECT_EQ(page.LabelNr[0]->Caption(), c.number);
        EXPECT_EQ(page.LabelNslNr[0]->Caption(), c.number);
        EXPECT_EQ(page.Group(), c.button);
        if (c.node == 26) {
            EXPECT_EQ(page.RowsShown(), 3) << "lines 13 to 15 without the S/U ML line";
            EXPECT_FALSE(page.PGlobHideLine4->Visible());
        }
        EXPECT_TRUE(page.Button[c.button]->Font().Bold);
        EXPECT_FALSE(page.Button[0]->Font().Bold);
        EXPECT_EQ(rtl::FromRecordText(D().Linie[before].Txt), "Left behind") << "the group left is stored";
        EXPECT_EQ(page.EditLiTxt[0]->Text(), "Line" + std::to_string(c.firstLine + 1));
    }

    // A row with a message type and no destination refuses the store: the group stays.
    LinieP& page = Open(25, 1);
    page.CBoxTyp[1]->UserSelect(3);
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgDestError"));
    page.Button[1]->UserClick();
    EXPECT_EQ(page.FirstLine(), 8);
    EXPECT_EQ(page.Group(), 0);
    EXPECT_TRUE(page.Button[0]->Font().Bold);
    EXPECT_FALSE(page.Button[1]->Font().Bold);
    EXPECT_EQ(page.CBoxTyp[1]->ItemIndex(), 3) << "the user's entry stays";
    // Clicking the marked button again stores nothing.
    page.Button[0]->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
}

// Type and code keep each other consistent; a code of one character is completed on leaving.
TEST_F(LinePage, TypeAndCodeFollowEachOther) {
    LinieP& page = Open();
    struct Case {
        const char* typed;
        const char* code; // after leaving the edit
        const char* type;
    };
    const Case cases[] = {
        {"10", "10", "Message type 16"},
        {"5", "50", "Message type 80"},
        {"A7", "FF", "No message type"}, // neither A7 nor its group A0 is a type
        {"", "FF", "No message type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page.EditCodeAusg[0]->SetFocus();
        page.EditCodeAusg[0]->UserSetText(c.typed);
        page.EditLiTxt[0]->SetFocus();
        EXPECT_EQ(page.EditCodeAusg[0]->Text(), c.code);
        EXPECT_EQ(page.CBoxTyp[0]->Text(), c.type);
    }
    // A code without a type of its own takes its group's type and keeps the code.
    page.EditCodeAusg[1]->UserSetText("6A");
    EXPECT_EQ(page.CBoxTyp[1]->Text(), "Message type 96");
    EXPECT_EQ(page.EditCodeAusg[1]->Text(), "6A");
    // Choosing a type writes its code.
    page.CBoxTyp[2]->UserSelect(Index(page.CBoxTyp[2], "Message type 33"));
    EXPECT_EQ(page.EditCodeAusg[2]->Text(), "21");
    EXPECT_EQ(page.EditLiTxt[2]->Text(), "Message type 33") << "the default text follows the type";
    // A row left without a type loses its destinations and its LED.
    page.CBoxNSLL[0][3]->UserSelect(1);
    page.CBoxTyp[3]->SetFocus();
    page.EditLiTxt[3]->SetFocus();
    EXPECT_EQ(page.CBoxNSLL[0][3]->ItemIndex(), 0);
}

TEST_F(LinePage, SiaCodesCompleteWithLettersAndSelectTheFreeCodeType) {
    K().OptFlags |= kCfgOptSia;
    LinieP& page = Open();
    EXPECT_TRUE(page.EditCodeRuhe[0]->Visible());
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "--");
    page.EditCodeAusg[0]->SetFocus();
    page.EditCodeAusg[0]->UserSetText("B");
    page.EditLiTxt[0]->SetFocus();
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "BA");
    EXPECT_EQ(page.CBoxTyp[0]->Text(), "Burglary");
    EXPECT_EQ(page.EditCodeRuhe[0]->Text(), "BR") << "the type's restore code";
    page.CBoxNSLL[0][0]->UserSelect(1);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(U32(&D().LinieNsl[page.FirstLine()], 8), (static_cast<std::uint32_t>('B') << 8) | 'A');
    EXPECT_EQ(U32(&D().LinieNsl[page.FirstLine()], 12), (static_cast<std::uint32_t>('B') << 8) | 'R');
    page.EditCodeAusg[0]->SetFocus();
    page.EditCodeAusg[0]->UserSetText("-");
    page.EditLiTxt[0]->SetFocus();
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "--");
    EXPECT_EQ(page.CBoxTyp[0]->Text(), "No message type");
    page.EditCodeAusg[0]->UserSetText("ZQ");
    EXPECT_EQ(page.CBoxTyp[0]->Text(), "Other code") << "a code outside the list takes the free-code type";
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "ZQ");
}

// A TELIM centre takes a line only inside the blocks its identifiers cover, and only with a
// TELIM code.
TEST_F(LinePage, TelimDestinationRefusesLinesOutsideItsIdentifiersAndForeignCodes) {
    struct Case {
        bool telim16;
        const char* ids[4];
        int line; // the number in the row's label plus the module's first line - 1
        const char* code;
        const char* refusal; // key, or null when accepted
    };
    const Case cases[] = {
        {false, {"A1", "", "", ""}, 9, "FF", "MsgTelimError"},
        {false, {"", "B2", "", ""}, 9, "FF", nullptr},
        {true, {"A1", "", "", ""}, 9, "61", nullptr},
        {false, {"", "B2", "", ""}, 9, "62", "MsgTelimZielError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TCfgZielNsl& z = D().ZielNsl[2];
        z.Typ = 1;
        z.Telim16 = c.telim16 ? 1 : 0;
        for (int i = 0; i < 4; ++i)
            rtl::ToRecordText(z.ID[i], c.ids[i]);
        LinieP& page = Open();
        page.EditCodeAusg[0]->UserSetText(c.code);
        if (c.refusal != nullptr) dialogs.ExpectBox(harness.Ctx().Text("Linie", c.refusal));
        page.CBoxNSLL[0][0]->UserSelect(Index(page.CBoxNSLL[0][0], "Centre South"));
        EXPECT_EQ(page.CBoxNSLL[0][0]->ItemIndex() == 0, c.refusal != nullptr);
        EXPECT_TRUE(dialogs.AllUsed());
    }
    EXPECT_TRUE(liniecodes::IsTelimCode("71"));
    EXPECT_FALSE(liniecodes::IsTelimCode("7")) << "a part of a code is no code";
    EXPECT_FALSE(liniecodes::IsTelimCode("47"));
}

// The kept page shows another module's lines; the first module's stored lines stay.
TEST_F(LinePage, ReinitForAnotherModuleKeepsTheFirstModulesStoredLines) {
    LinieP& page = Open(25, 1);
    page.EditLiTxt[0]->UserSetText("First module");
    page.StorePage();
    TPageArgs next = harness.Args(26, 2);
    page.Reinit(next);
    EXPECT_EQ(harness.Page(), &page) << "kept, not rebuilt";
    EXPECT_EQ(page.Module(), 2);
    EXPECT_EQ(page.NodeKind(), 26);
    EXPECT_EQ(page.FirstLine(), First(2));
    EXPECT_EQ(page.Group(), 0);
    EXPECT_EQ(page.EditLiTxt[0]->Text(), "Line" + std::to_string(First(2) + 1));
    EXPECT_EQ(rtl::FromRecordText(D().Linie[First(1)].Txt), "First module");
    page.EditLiTxt[1]->UserSetText("Second module");
    page.StorePage();
    page.Reinit(harness.Args(25, 1));
    EXPECT_EQ(page.EditLiTxt[0]->Text(), "First module");
    EXPECT_EQ(rtl::FromRecordText(D().Linie[First(2) + 1].Txt), "Second module");
    int shown = 0;
    for (TButton* b : page.Button)
        shown += b->Visible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

// What the main window asks of the page it keeps: its store checks the stored lines, its exit
// checks hand the focus to the tree but on the measurement nodes, and Back puts the module's own
// defaults in first.
TEST_F(LinePage, TheKeptPagesHooksCheckTheStoreFocusTheTreeAndReloadWithTheDefaults) {
    LinieP& page = Open();
    page.ChBoxScharf[2]->UserClick();
    dialogs.ExpectBox("3" + harness.Ctx().MsgAllgText("MsgNoEventBySU"));
    page.StorePage();
    EXPECT_EQ(harness.Doc().StoreError, 1);
    page.ChBoxScharf[2]->UserClick();
    page.StorePage();
    EXPECT_EQ(harness.Doc().StoreError, 0);

    page.RunExitChecks();
    EXPECT_EQ(harness.TreeFocusRequests(), 1);
    page.Reinit(harness.Args(39, 1));
    page.RunExitChecks();
    EXPECT_EQ(harness.TreeFocusRequests(), 1) << "the measurement node keeps the focus";

    page.Reinit(harness.Args(31, 1));
    const int first = First(1);
    D().Linie[first].Txt[0] = 0;
    page.Reload();
    EXPECT_NE(rtl::FromRecordText(D().Linie[first].Txt), "");
    EXPECT_EQ(page.EditLiTxt[0]->Text(), rtl::FromRecordText(D().Linie[first].Txt));
}

// Entering a panel line number offers the numbers 1 to 8 that lines of termination code 0 or 1
// leave free; a stored number above 8 stays offered and stored.
TEST_F(LinePage, PanelLineNumbersOfferFreeNumbersAndKeepNumbersAbove8) {
    D().Geraet.GrpTyp = 2; // panel lines with devices
    LinieP& page = Open();
    const int first = page.FirstLine();
    for (TComboBox* c : page.CoBoxGMALiNr)
        c->SetVisible(true);
    D().Linie[first + 1].GmaLiNr = 40;
    D().Linie[100].GmaLiNr = 3;
    D().Linie[100].RTyp = 1;
    page.LoadStore(0);
    EXPECT_EQ(page.CoBoxGMALiNr[1]->Text(), "40");
    page.CoBoxGMALiNr[0]->SetFocus();
    page.CoBoxGMALiNr[0]->UserSelect(Index(page.CoBoxGMALiNr[0], "5"));
    page.CoBoxGMALiNr[1]->SetFocus();
    EXPECT_EQ(page.CoBoxGMALiNr[1]->Items().ToVector(),
              (std::vector<std::string>{"---", "1", "2", "4", "6", "7", "8", "40"}));
    EXPECT_EQ(page.CoBoxGMALiNr[1]->Text(), "40");
    page.CoBoxGMALiNr[2]->SetFocus();
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[first + 1], 100), 40u) << "never 0 for a number the list did not show";
    EXPECT_EQ(U32(&D().Linie[first], 100), 5u);
}

// The default line text follows type, announcement and SMS text; an own text stays.
TEST_F(LinePage, DefaultLineTextFollowsTheRowsMessages) {
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSms));
    page.EditSMSText[0]->UserSetText("Water alarm");
    page.EditSMSText[0]->SetFocus();
    page.EditLiTxt[1]->SetFocus();
    EXPECT_EQ(page.EditLiTxt[0]->Text(), "Water alarm (SMS)");
    page.EditLiTxt[1]->UserSetText("Garage");
    page.EditSMSText[1]->UserSetText("Gate");
    page.EditSMSText[1]->SetFocus();
    page.EditLiTxt[0]->SetFocus();
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Gate (SMS)") << "leaving the SMS text replaces an own text";
    page.EditSMSText[0]->UserSetText("");
    page.EditSMSText[0]->SetFocus();
    page.EditLiTxt[0]->SetFocus();
    EXPECT_EQ(page.EditLiTxt[0]->Text(), "Line" + std::to_string(page.FirstLine() + 1));
}

// Before another group shows, an arm release with nothing to report refuses; a read-only
// configuration stores nothing.
TEST_F(LinePage, ChecksBeforeTheGroupSwitchAndReadOnlyStores) {
    LinieP& page = Open();
    page.ChBoxScharf[2]->UserClick();
    dialogs.ExpectBox("3" + harness.Ctx().MsgAllgText("MsgNoEventBySU"));
    page.Button[1]->UserClick();
    EXPECT_EQ(page.Group(), 0);
    EXPECT_EQ(harness.Doc().StoreError, 1);
    page.ChBoxScharf[2]->UserClick();
    page.Button[1]->UserClick();
    EXPECT_EQ(page.Group(), 1);

    K().ViewOnly = 1;
    LinieP& locked = Open();
    const int first = locked.FirstLine();
    const std::string before = rtl::FromRecordText(D().Linie[first].Txt);
    locked.EditLiTxt[0]->SetText("Not stored");
    harness.Doc().StoreError = 0;
    locked.LoadStore(1);
    EXPECT_EQ(rtl::FromRecordText(D().Linie[first].Txt), before);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_FALSE(locked.PanelSperr1->Enabled());
}

// Two arming or blocking lines whose functions act on each other's area would lock each other
// out: after a change on the page the group switch is refused with both areas and both lines.
// Flags left on a line whose function acts on no area refuse nothing; a line's own area is no
// box its sub-page offers, so a change stores it unticked. A page the user did not change
// refuses nothing: the record stays as it came.
TEST_F(LinePage, LinesActingOnEachOthersAreaRefuseTheGroupSwitch) {
    K().OptBereich = 1;
    struct Case {
        const char* name;
        std::uint32_t otherFkt; // of line 100, area 3, acting on area 1
        bool ownArea;           // the shown line acts on its own area 1 too
        const char* areas;      // empty: accepted
    };
    const Case cases[] = {
        {"arming and blocking", 4, false, "1/3"},
        {"arming and arming", 2, false, "1/3"},
        {"flags of a plain line", 0, false, ""},
        {"its own area", 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.Gf().ResetLinien();
        const int first = First(1);
        D().Linie[first].LiFkt = 2;
        D().Linie[first].Bereich = 1;
        D().Linie[first].SecBereich[3] = 1;
        D().Linie[first].SecBereich[1] = c.ownArea ? 1 : 0;
        D().Linie[100].LiFkt = c.otherFkt;
        D().Linie[100].Bereich = 3;
        D().Linie[100].SecBereich[1] = 1;
        {
            LinieP& untouched = Open();
            untouched.Button[1]->UserClick();
            EXPECT_EQ(untouched.Group(), 1) << "an untouched page refused the switch";
        }
        LinieP& page = Open();
        page.EditLiTxt[0]->UserSetText(std::string("Changed: ") + c.name);
        if (*c.areas != 0) dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgBereichError") + c.areas);
        page.Button[1]->UserClick();
        EXPECT_TRUE(dialogs.AllUsed());
        if (*c.areas != 0) {
            // The message names the lines by their numbers, so the user knows where to look.
            const std::string told = dialogs.Shown().back().text;
            EXPECT_NE(told.find("Line " + std::to_string(first + 1) + " "), std::string::npos) << told;
            if (c.otherFkt != 0) {
                EXPECT_NE(told.find("line 101"), std::string::npos) << told;
            }
        }
        EXPECT_EQ(page.Group(), *c.areas != 0 ? 0 : 1);
        if (c.ownArea) {
            EXPECT_EQ(std::uint32_t{D().Linie[first].SecBereich[1]}, 0u) << "the own area stays ticked";
        }
    }
}

// What the page stored goes into an image file and comes back out of it field by field.
TEST_F(LinePage, StoredRowsSurviveAnImageSaveAndOpen) {
    K().OptBereich = 1;
    K().OptLiVerz = 1;
    K().OptNakPort = 1;
    LinieP& page = Open();
    const int first = page.FirstLine();
    for (int r = 0; r < 4; ++r) {
        page.EditLiTxt[r]->UserSetText("Zone " + std::to_string(r) + " ß");
        page.CBoxRTyp[r]->UserSelect(r);
        page.ChBoxAbs[r]->UserClick();
        page.CBoxBereich[r]->UserSelect(r + 4);
        page.EditLVerz[r]->UserSetText(std::to_string(100 + r));
        page.CBoxLiFkt[r]->UserSelect(r % 3);
        page.EditCodeAusg[r]->UserSetText(std::to_string(21 + r));
        page.CBoxNSLL[r][r]->UserSelect(1 + r % 2);
        page.ChBoxNak[r]->UserClick();
    }
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    const std::unique_ptr<TCfgDocument> image = kittest::ThroughImage(harness, "linepage.img");
    const TCfgDocument& back = *image;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const TCfgLinie& a = D().Linie[first + r];
        const TCfgLinie& b = back.CfgData.Linie[first + r];
        for (std::size_t offset : {0, 8, 12, 16, 24, 88, 92, 96, 104, 108})
            EXPECT_EQ(U32(&b, offset), U32(&a, offset)) << "offset " << offset;
        EXPECT_EQ(Bytes(&b, 28, 60), Bytes(&a, 28, 60));
        const TCfgLinieNsl& na = D().LinieNsl[first + r];
        const TCfgLinieNsl& nb = back.CfgData.LinieNsl[first + r];
        for (std::size_t offset : {0, 28, 32, 36, 48, 52, 56, 60})
            EXPECT_EQ(U32(&nb, offset), U32(&na, offset)) << "offset " << offset;
    }
    EXPECT_EQ(U32(&back.CfgData.LinieNsl[first + 2], 0), 0x23u);
}

// The control trees of a module of eight lines and of the thirty-two virtual device lines.
TEST_F(LinePage, GoldenControlTrees) {
    K().OptBereich = 1;
    rtl::ToRecordText(D().Linie[First(1)].Txt, "Entrance");
    D().LinieNsl[First(1)].Code = 0x10;
    D().LinieNsl[First(1)].Ziel[0] = 1;
    Open(25, 1);
    kittest::ExpectGolden("Linie_8", harness.Dump());
    Open(34, 0);
    kittest::ExpectGolden("Linie_32", harness.Dump());
}

} // namespace
