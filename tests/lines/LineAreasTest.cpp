// The line functions that act on areas, through the line page's controls: the function lists,
// one arming or blocking line per area (the message without the areas option, the area choice
// with it), the area combo's exit check and a store while a combo still has the focus, the
// switchable and release boxes; and the SIA code key, the first tab and the line-check boxes
// of the function modules.
#include "LinePageFixture.h"

#include "core/ProgramContext.h"
#include "ui/lines/FormBereichAuswahl.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

class LineAreas : public LinePage {
protected:
    LineAreas() {
        K().OptLiFkt = 1;
        K().OptBereich = 1;
    }
    ~LineAreas() override { Application->OnModalBegin = nullptr; }
    /// Another module's line that arms (2) or blocks (4) an area.
    int Elsewhere(std::uint32_t fkt, std::uint32_t area, int n = 0) {
        const int line = First(2) + n;
        D().Linie[line].LiFkt = fkt;
        D().Linie[line].Bereich = area;
        return line;
    }
    /// Chooses function `code` in row `r` as the user does: into the combo, choose, leave.
    void ChooseFunction(LinieP& page, int r, std::uint32_t code) {
        page.CBoxLiFkt[r]->UserFocus();
        page.CBoxLiFkt[r]->UserSelect(page.FunctionCodeToItem(code));
        page.EditLiTxt[r]->UserFocus();
    }
    void ChooseArea(LinieP& page, int r, int area) {
        page.CBoxBereich[r]->UserFocus();
        page.CBoxBereich[r]->UserSelect(area);
        page.EditLiTxt[r]->UserFocus();
    }
    /// The area choice's run: what it offered and its caption, then `act` on it.
    void OnAreaBox(std::function<void(TFormBereichAuswahl&)> act) {
        Application->OnModalBegin = [this, act](TCustomForm& f) {
            auto* box = dynamic_cast<TFormBereichAuswahl*>(&f);
            ASSERT_NE(box, nullptr);
            offered = box->CBoxBereich->Items().ToVector();
            caption = box->Caption();
            message = box->LabelMsg->Caption();
            act(*box);
            if (f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
        };
    }
    std::string Msg() { return harness.Ctx().Text("Linie", "MsgNurEineBlSuJeBereich"); }
    std::vector<std::string> offered;
    std::string caption, message;
};

std::vector<std::string> Numbers(std::initializer_list<int> n) {
    std::vector<std::string> v;
    for (int i : n)
        v.push_back(std::to_string(i));
    return v;
}

TEST_F(LineAreas, FunctionListFollowsTheOptions) {
    D().Geraet.GrpTyp = 2;
    D().Geraet.DevTyp = 3;
    K().OptWartHlpdsk = 1;
    LinieP& page = Open();
    const std::vector<std::uint32_t> order = {0, 1, 2, 11, 10, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(page.CBoxLiFkt[0]->Items().Count(), static_cast<int>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(page.FunctionCodeToItem(order[i]), static_cast<int>(i)) << "code " << order[i];
    EXPECT_EQ(page.FunctionCodeToItem(3), 0) << "no switching point on a hazard-panel system";
    EXPECT_EQ(page.FunctionCodeToItem(12), 0) << "no ESPA blocking without the ESPA interface";
}

// Without the areas option a second arming line in an area is refused with the message and
// the combo returns to the stored function; the record keeps it.
TEST_F(LineAreas, SecondArmingLineWithoutTheOptionIsRefused) {
    K().OptBereich = 0;
    struct Case {
        const char* what;
        std::uint32_t code, otherFkt;
        bool refused;
    };
    const Case cases[] = {
        {"arming beside a blocking line", 2, 4, true},
        {"blocking beside an arming line", 4, 2, true},
        {"arming beside a release line", 2, 1, false},
        {"a release line beside an arming line", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Elsewhere(c.otherFkt, 0);
        LinieP& page = Open();
        const int first = page.FirstLine();
        if (c.refused) dialogs.ExpectBox(Msg());
        ChooseFunction(page, 0, c.code);
        EXPECT_EQ(page.RowFunctionCode(0), c.refused ? 0u : c.code);
        page.LoadStore(1);
        EXPECT_EQ(U32(&D().Linie[first], 108), c.refused ? 0u : c.code);
        D().Linie[first].LiFkt = 0;
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

// Choosing the function the combo had changes nothing and asks nothing.
TEST_F(LineAreas, TheSameFunctionAgainAsksNothing) {
    Elsewhere(2, 0);
    LinieP& page = Open();
    D().Linie[page.FirstLine()].LiFkt = 2; // the row's own stored arming in area 0
    page.LoadStore(0);
    ChooseFunction(page, 0, 2);
    EXPECT_TRUE(dialogs.Shown().empty());
}

// With the option the area choice offers the areas no arming or blocking line holds; its
// take-over moves the line there and the row follows; cancel refuses the change.
TEST_F(LineAreas, AreaChoiceMovesTheLineOrRefuses) {
    Elsewhere(2, 0, 0);
    Elsewhere(2, 3, 1);
    LinieP& page = Open();
    const int first = page.FirstLine();
    page.CBoxLiFkt[1]->UserSelect(page.FunctionCodeToItem(4));
    page.CBoxBereich[1]->UserSelect(5); // the shown row 2 blocks area 5
    OnAreaBox([](TFormBereichAuswahl& box) {
        box.CBoxBereich->UserSelect(box.CBoxBereich->Items().IndexOf("7"));
        box.ButtonUebern->UserClick();
    });
    ChooseFunction(page, 0, 2); // row 1 arms area 0
    EXPECT_EQ(offered, Numbers({1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(caption, harness.Ctx().Text("AuswahlBox", "FormNameBer") + std::to_string(first + 1));
    EXPECT_EQ(caption.rfind("**", 0), std::string::npos) << "the box has its texts";
    EXPECT_EQ(message.rfind(Msg() + "  " + page.LabelLinien->Caption() + ":", 0), 0u) << message;
    EXPECT_EQ(page.CBoxBereich[0]->ItemIndex(), 7);
    EXPECT_EQ(page.RowFunctionCode(0), 2u);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(U32(&D().Linie[first], 12), 7u);
    EXPECT_EQ(U32(&D().Linie[first], 108), 2u);

    // Cancel: the row 3 arming into area 3 goes back, its record unchanged.
    int result = -1;
    OnAreaBox([&result](TFormBereichAuswahl& box) {
        box.ButtonAbb->UserClick();
        result = box.DialogResult;
    });
    page.CBoxBereich[2]->UserSelect(3);
    ChooseFunction(page, 2, 2);
    EXPECT_EQ(result, 5);
    EXPECT_EQ(page.RowFunctionCode(2), 0u);
    EXPECT_EQ(U32(&D().Linie[first + 2], 108), 0u);
}

// Every area held: the list is empty and a take-over leaves the line where it was, so the
// change is refused rather than the line dropped into area 0.
TEST_F(LineAreas, NoFreeAreaMovesNothing) {
    for (int a = 0; a < 16; ++a)
        Elsewhere(a % 2 == 0 ? 2 : 4, static_cast<std::uint32_t>(a), a);
    LinieP& page = Open();
    page.CBoxBereich[0]->UserSelect(9);
    page.LoadStore(1);
    OnAreaBox([](TFormBereichAuswahl& box) { box.ButtonUebern->UserClick(); });
    ChooseFunction(page, 0, 4);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(page.RowFunctionCode(0), 0u);
    EXPECT_EQ(U32(&D().Linie[page.FirstLine()], 12), 9u);
}

// The area combo of an arming row: an area held elsewhere is refused (back to the area the
// combo had when the choice is cancelled), a free one stands.
TEST_F(LineAreas, AreaComboExitCheck) {
    Elsewhere(4, 6);
    LinieP& page = Open();
    const int first = page.FirstLine();
    D().Linie[first].LiFkt = 2;
    D().Linie[first].Bereich = 2;
    page.LoadStore(0);
    OnAreaBox([](TFormBereichAuswahl& box) { box.ButtonAbb->UserClick(); });
    ChooseArea(page, 0, 6);
    EXPECT_EQ(page.CBoxBereich[0]->ItemIndex(), 2);
    ChooseArea(page, 0, 8);
    EXPECT_EQ(page.CBoxBereich[0]->ItemIndex(), 8);
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[first], 12), 8u);
    EXPECT_EQ(offered.size(), 14u) << "asked once, for area 6";
}

// A store while the function combo still has the focus runs its exit check first.
TEST_F(LineAreas, StoreWithTheFocusInAFunctionComboChecksIt) {
    K().OptBereich = 0;
    Elsewhere(2, 0);
    LinieP& page = Open();
    page.CBoxLiFkt[0]->UserFocus();
    page.CBoxLiFkt[0]->UserSelect(page.FunctionCodeToItem(4));
    dialogs.ExpectBox(Msg());
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 1);
    EXPECT_EQ(U32(&D().Linie[page.FirstLine()], 108), 0u);
}

// The switchable box needs areas in use; when the last arming, blocking or key-switch line
// goes, no line of any module stays switchable.
TEST_F(LineAreas, SwitchableBoxNeedsAreasInUse) {
    const int other = Elsewhere(0, 0);
    D().Linie[other].Abschaltbar = 1;
    LinieP& page = Open();
    EXPECT_FALSE(page.ChBoxAbs[0]->Enabled());
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[other], 0), 0u) << "another module's stale flag";

    page.CBoxLiFkt[3]->UserSelect(page.FunctionCodeToItem(9)); // a key switch: areas in use
    EXPECT_TRUE(page.ChBoxAbs[0]->Enabled());
    EXPECT_FALSE(page.ChBoxAbs[3]->Enabled());
    EXPECT_TRUE(page.ChBoxScharf[3]->Checked());
    EXPECT_FALSE(page.ChBoxScharf[3]->Enabled());
    page.ChBoxAbs[0]->UserClick();
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[page.FirstLine()], 0), 1u);
    page.CBoxLiFkt[3]->UserSelect(0);
    EXPECT_FALSE(page.ChBoxAbs[0]->Checked());
    EXPECT_FALSE(page.ChBoxAbs[0]->Enabled());
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[page.FirstLine()], 0), 0u);
}

TEST_F(LineAreas, SiaCodeKeyIsUpperCased) {
    K().OptFlags |= kCfgOptSia;
    LinieP& page = Open();
    page.EditCodeAusg[0]->UserFocus();
    page.EditCodeAusg[0]->SetText("");
    page.EditCodeAusg[0]->UserType("ba");
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "BA");
    page.EditLiTxt[0]->UserFocus();
    page.CBoxNSLL[0][0]->UserSelect(1); // a code needs a destination
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(U32(&D().LinieNsl[page.FirstLine()], 8), 'B' * 256u + 'A');
}

TEST_F(LineAreas, SecurityTabComesBeforeSmsWithoutReceivingCentres) {
    K().UseNsl = 0;
    D().Linie[First(1)].LiFkt = 1;
    LinieP& page = Open();
    EXPECT_EQ(page.ActiveTab(), LinieP::TabSecFct);
    D().Linie[First(1)].LiFkt = 0;
    LinieP& plain = Open();
    EXPECT_EQ(plain.ActiveTab(), LinieP::TabSms);
}

TEST_F(LineAreas, FunctionModulesShowTheLineCheckBoxes) {
    for (int kind : {30, 31}) {
        SCOPED_TRACE(kind);
        LinieP& page = Open(kind, 1);
        EXPECT_FALSE(page.CheckLtgCheck->Visible());
        page.CBoxLiFkt[0]->UserSelect(1);
        EXPECT_TRUE(page.CheckLtgCheck->Visible());
        EXPECT_TRUE(page.CheckBoxPulse->Visible());
        page.CheckLtgCheck->UserClick();
        page.CBoxLiFkt[0]->UserSelect(0);
        EXPECT_FALSE(page.CheckLtgCheck->Visible());
        EXPECT_FALSE(page.CheckLtgCheck->Checked());
    }
}

} // namespace
