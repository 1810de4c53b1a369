// The line page's line numbers through its controls: free numbers corrected on leaving and
// refused out of range, line number 7 shared by at most two lines, the virtual lines a line
// reports through, and the refusals of a store that leave the record as it was.
#include "LinePageFixture.h"

#include "core/ProgramContext.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;

class LineNumbers : public LinePage {
protected:
    // A row with message type item 3 and the first centre.
    static void Route(LinieP& page, int row) {
        page.CBoxTyp[row]->UserSelect(3);
        page.CBoxNSLL[0][row]->UserSelect(1);
    }
    // A line outside the page that reports code `code` to the first centre under number 7.
    void RouteElsewhere(int line, std::uint32_t code) {
        D().Linie[line].LiNr = 6;
        D().LinieNsl[line].Code = code;
        D().LinieNsl[line].Ziel[0] = 1;
    }
    // The user types a number into a row's combo and leaves it.
    static void TypeNumber(LinieP& page, int row, const std::string& text) {
        page.CBoxVritLi[row]->UserFocus();
        page.CBoxVritLi[row]->UserSetText(text);
        page.EditLiTxt[row]->UserFocus();
    }
    std::vector<char> Record() {
        std::vector<char> bytes(sizeof(TCfgData));
        std::memcpy(bytes.data(), &D(), sizeof(TCfgData));
        return bytes;
    }
};

TEST_F(LineNumbers, FreeNumbersAreCorrectedOnLeavingAndStoredAsShown) {
    K().OptLiNr1 = 1;
    LinieP& page = Open();
    const int first = page.FirstLine();
    ASSERT_TRUE(page.CBoxVritLi[0]->Visible());
    EXPECT_EQ(page.CBoxVritLi[0]->Text(), std::to_string(first + 1)) << "the own number to start with";
    struct Case {
        const char* typed;
        const char* shown; // after leaving the combo
    };
    const Case cases[] = {{"12", "12"}, {"255", "255"}, {"0", "1"},
                          {"", "1"},    {"300", "255"}, {"1000", "255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeNumber(page, 1, c.typed);
        EXPECT_EQ(page.CBoxVritLi[1]->Text(), c.shown);
        page.LoadStore(1);
        ASSERT_EQ(harness.Doc().StoreError, 0);
        EXPECT_EQ(D().Linie[first + 1].LiNr + 1, static_cast<std::uint32_t>(std::stoi(c.shown)));
    }
    // Without free numbers leaving the column changes nothing.
    K().OptLiNr1 = 0;
    LinieP& plain = Open();
    plain.CBoxVritLi[1]->SetText("0");
    plain.CBoxVritLi1Exit(plain.CBoxVritLi[1]);
    EXPECT_EQ(plain.CBoxVritLi[1]->Text(), "0");
}

// With the pointer on Back the user is throwing the edit away: leaving the number combo (or
// changing the type, which runs the same check) corrects nothing; once it is off Back the check
// runs again. A store in between (a key, not the mouse) refuses the uncorrected number.
TEST_F(LineNumbers, ThePointerOnBackKeepsTheNumberCheckQuiet) {
    K().OptLiNr1 = 1;
    LinieP& page = Open();
    const int first = page.FirstLine();
    harness.SetPointerOnBack(true);
    TypeNumber(page, 1, "300");
    EXPECT_EQ(page.CBoxVritLi[1]->Text(), "300");
    page.CBoxTyp[1]->UserSelect(3);
    EXPECT_EQ(page.CBoxVritLi[1]->Text(), "300");
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgAnzLine"));
    page.LoadStore(1);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(harness.Doc().StoreError, 1);
    EXPECT_EQ(D().Linie[first + 1].LiNr + 0, static_cast<std::uint32_t>(first + 1)) << "kept";

    harness.SetPointerOnBack(false);
    TypeNumber(page, 1, "0");
    EXPECT_EQ(page.CBoxVritLi[1]->Text(), "1") << "the check runs again";
    TypeNumber(page, 2, "300");
    EXPECT_EQ(page.CBoxVritLi[2]->Text(), "255");
}

// Every refusal of a store shows its message and leaves every byte of the record as it was;
// the user's entries stay in the controls.
TEST_F(LineNumbers, RefusedStoresLeaveTheRecordAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> setup; // before the page opens
        std::function<void(LinieP&)> edit;
        std::string message;
    };
    const auto allg = [this](const char* key) { return harness.Ctx().MsgAllgText(key); };
    const auto linie = [this](const char* key) { return harness.Ctx().Text("Linie", key); };
    const Case cases[] = {
        {"number above 255", [this] { K().OptLiNr1 = 1; },
         [](LinieP& p) { p.CBoxVritLi[2]->UserSetText("300"); }, allg("MsgAnzLine")},
        {"no number", [this] { K().OptLiNr1 = 1; }, [](LinieP& p) { p.CBoxVritLi[0]->UserSetText(""); },
         allg("MsgAnzLine")},
        {"virtual line without messages", [this] { D().SchnittstAllg.LiBuendel = 1; },
         [](LinieP& p) { p.CBoxVritLi[1]->UserSelect(5); }, allg("MsgNoMeldVirtLi") + " 5"},
        {"second centre alone", [this] { D().Geraet.DevSubTyp = 3; },
         [](LinieP& p) {
             p.CBoxTyp[3]->UserSelect(3);
             p.CBoxNSLL[4][3]->UserSelect(2);
         },
         allg("MsgQIJZielError")},
        {"type without centre", [] {}, [](LinieP& p) { p.CBoxTyp[0]->UserSelect(2); }, allg("MsgDestError")},
        {"number 7 twice on the page",
         [this] {
             K().OptLiNr1 = 1;
             D().Modul[3].Typ = 3;
         },
         [](LinieP& p) {
             Route(p, 0);
             Route(p, 1);
             p.CBoxVritLi[0]->UserSetText("7");
             p.CBoxVritLi[1]->UserSetText("7");
         },
         linie("MsgJUVLiError")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        LinieP& page = Open();
        page.EditLiTxt[1]->UserSetText("Not stored");
        c.edit(page);
        const std::vector<char> before = Record();
        dialogs.ExpectBox(c.message);
        page.LoadStore(1);
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_EQ(harness.Doc().StoreError, 1);
        EXPECT_TRUE(Record() == before) << "the record is untouched";
        EXPECT_EQ(page.EditLiTxt[1]->Text(), "Not stored");
        // Back to a plain record for the next case.
        K().OptLiNr1 = 0;
        D().SchnittstAllg.LiBuendel = 0;
        D().Geraet.DevSubTyp = 0;
        D().Modul[3].Typ = 0;
    }
    // With the first centre beside the second the variant's rule is kept.
    D().Geraet.DevSubTyp = 3;
    LinieP& page = Open();
    page.CBoxTyp[3]->UserSelect(3);
    page.CBoxNSLL[4][3]->UserSelect(2);
    page.CBoxNSLL[5][3]->UserSelect(1);
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(+D().LinieNsl[page.FirstLine() + 3].Ziel[4], 3u);
}

// With a module of its own numbering fitted, number 7 is shared by two lines at most: a
// second row or a third line is refused and the number given back; a line elsewhere shares
// its routing with the row.
TEST_F(LineNumbers, LineSevenIsSharedByTwoLinesAtMost) {
    K().OptLiNr1 = 1;
    D().Modul[3].Typ = 3;
    LinieP* page = &Open();
    const int first = page->FirstLine();
    ASSERT_GT(first, 6);
    const std::string ownNumber1 = std::to_string(first + 2);

    // A second row with 7 on the page.
    Route(*page, 0);
    Route(*page, 1);
    TypeNumber(*page, 0, "7");
    dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgJUVLiError"));
    TypeNumber(*page, 1, "7");
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(page->CBoxVritLi[1]->Text(), ownNumber1) << "the row gets its number back";
    EXPECT_EQ(page->CBoxVritLi[0]->Text(), "7");

    // A third user: two lines elsewhere already report under 7.
    RouteElsewhere(100, 0x20);
    RouteElsewhere(101, 0x20);
    page = &Open();
    Route(*page, 2);
    dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgJUVLiOnly2"));
    TypeNumber(*page, 2, "7");
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(page->CBoxVritLi[2]->Text(), std::to_string(first + 3));

    // One line elsewhere: the row takes that line's routing and shows it.
    D().LinieNsl[101] = D().LinieNsl[0];
    D().Linie[101].LiNr = 101;
    D().LinieNsl[100].Ziel[0] = 3;
    D().LinieNsl[100].NslOne = 1;
    page = &Open();
    Route(*page, 2);
    TypeNumber(*page, 2, "7");
    EXPECT_EQ(page->EditCodeAusg[2]->Text(), "20");
    EXPECT_EQ(page->CBoxNSLL[0][2]->Text(), "Centre South");
    EXPECT_TRUE(page->ChBoxNslOne[2]->Checked());
    EXPECT_EQ(+D().LinieNsl[first + 2].Code, 0x20u) << "the routing is the shared one";
    page->LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(+D().Linie[first + 2].LiNr, 6u);

    // Storing a row under 7 hands its routing to the line elsewhere.
    page->EditCodeAusg[2]->UserSetText("31");
    page->LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(+D().LinieNsl[100].Code, 0x31u);
    EXPECT_EQ(+D().LinieNsl[100].Ziel[0], 3u);

    // Without such a module two rows may both use 7.
    D().Modul[3].Typ = 0;
    page = &Open();
    Route(*page, 0);
    Route(*page, 1);
    TypeNumber(*page, 0, "7");
    TypeNumber(*page, 1, "7");
    page->LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(+D().Linie[first + 1].LiNr, 6u);
}

// With line bundling a line reports through a virtual line that must have messages; a virtual
// line that lines report through keeps its type.
TEST_F(LineNumbers, VirtualLinesMustReportAndKeepTheirTypeWhileUsed) {
    D().SchnittstAllg.LiBuendel = 1;
    rtl::ToRecordText(D().VirtLinie[4].Txt, "Gate");
    D().LinieNsl[4].Code = 0x10;
    D().LinieNsl[4].Ziel[0] = 1;
    LinieP& page = Open();
    const int first = page.FirstLine();
    ASSERT_EQ(page.CBoxVritLi[0]->Items().Count(), 33);
    EXPECT_EQ(page.CBoxVritLi[0]->Items()[5], "5:Gate");
    EXPECT_EQ(page.CBoxVritLi[0]->Items()[6], "6");
    page.CBoxVritLi[1]->UserSelect(5);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(+D().Linie[first + 1].VirtLiNr, 5u);
    EXPECT_EQ(+D().Linie[first + 1].LiNr, static_cast<std::uint32_t>(first + 1)) << "its own number";

    LinieP& device = Open(34, 0);
    device.Button[1]->UserClick();
    ASSERT_EQ(device.FirstLine(), 4);
    ASSERT_GT(device.CBoxTyp[0]->ItemIndex(), 0);
    const int type = device.CBoxTyp[0]->ItemIndex();
    dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgVirtLiUsed") + " " + std::to_string(first + 2));
    device.CBoxTyp[0]->UserSelect(0);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(device.CBoxTyp[0]->ItemIndex(), type);
    EXPECT_EQ(device.EditCodeAusg[0]->Text(), "10");
    // An unused virtual line may lose its type.
    device.CBoxTyp[1]->UserSelect(0);
    EXPECT_EQ(device.CBoxTyp[1]->ItemIndex(), 0);
}

// A store lets an output port bound to areas keep only the areas that some line still arms
// (port function 4) or blocks (function 3, lines of function 2 or 4).
TEST_F(LineNumbers, PortAreasFollowTheLinesAreas) {
    struct Case {
        std::uint32_t portFkt;
        bool areas;                      // the area option
        std::uint32_t scharf, fkt, area; // of a line outside the page
        std::vector<int> kept;           // of the areas 0, 3 and 5 the port had
    };
    const Case cases[] = {
        {4, true, 1, 0, 3, {3}},       {4, false, 1, 0, 3, {0, 3}}, {4, true, 0, 2, 3, {}},
        {3, true, 0, 2, 5, {5}},       {3, true, 0, 4, 5, {5}},     {3, true, 1, 0, 5, {}},
        {1, true, 0, 0, 0, {0, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portFkt * 100 + c.fkt * 10 + c.area);
        K().OptBereich = c.areas ? 1 : 0;
        TCfgPort& port = D().Port[7];
        port.Fkt = c.portFkt;
        std::memset(port.Bereiche, 0, sizeof port.Bereiche);
        port.Bereiche[0] = port.Bereiche[3] = port.Bereiche[5] = 1;
        TCfgLinie& l = D().Linie[200];
        l.ScharfFreigabe = c.scharf;
        l.LiFkt = c.fkt;
        l.Bereich = c.area;
        Open().LoadStore(1);
        ASSERT_EQ(harness.Doc().StoreError, 0);
        for (int a : {0, 3, 5}) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), a) != c.kept.end();
            EXPECT_EQ(+D().Port[7].Bereiche[a], kept ? 1u : 0u) << "area " << a;
        }
    }
}

} // namespace
