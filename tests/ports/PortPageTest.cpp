// The module port page and its rows through their controls: every function's fields into the
// record and back through an image, for the board's ports and an extension module's; the
// refusals; what a change of function resets, and that a fill resets nothing.
#include "PortsFixture.h"
#include "ui/ports/FrameSumStoerP.h"

#include "rtl/Cp1252.h"

#include "support/Golden.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ScrollBox.h"

#include <algorithm>
#include <functional>

namespace {

using portstest::Bytes;
using portstest::PortsTest;
using portstest::W;

class PortPage : public PortsTest {
protected:
    void Choose(TFrame_PortRec& row, std::uint32_t code) const {
        const auto list = ports::FunctionList(
            ports::ConditionsOf(Doc(), false, row.NodeKind(), D().Port[row.PortIndex()].Fkt));
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Code == code) {
                row.CoBoxFkt1->UserSelect(static_cast<int>(i));
                return;
            }
        FAIL() << "no entry for function " << code;
    }
    static void Type(TEdit* edit, const std::string& text) {
        edit->SetFocus();
        edit->UserSetText(text);
    }
};

// Each function's fields typed into a row, stored, written as an image and read back, then
// shown by the page again: on the board (no modules) and on an extension module's ports.
TEST_F(PortPage, EveryFunctionsFieldsReachTheRecordAndComeBackThroughAnImage) {
    struct Setup {
        const char* what;
        int moduleTyp; // 0: the board alone
        int node, slot, row;
    };
    const Setup setups[] = {{"board", 0, 28, 0, 1}, {"module", 2, 26, kModuleSlot, 3}};
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.what);
        K().OptBereich = 1;
        K().OptLiFkt = 1; // the siren is offered
        if (s.moduleTyp != 0) Module(s.moduleTyp);
        const int port = static_cast<int>(Doc().ModulRange[s.slot].FirstPort) - 1 + s.row;
        ASSERT_GE(port, s.moduleTyp != 0 ? 8 : 0);

        struct Fn {
            std::uint32_t code;
            std::function<void(TFrame_PortRec&)> enter;
            std::function<void(const TCfgPort&)> check;
        };
        const Fn fns[] = {
            {0,
             [&](TFrame_PortRec& r) {
                 r.CBoxNSL1->UserClick();
                 r.CBoxHlpDsk1->UserClick();
                 r.CBoxDTMF1->UserClick();
                 Type(r.EditPortZeit1, "125");
                 r.CBoxInvers1->UserClick();
             },
             [](const TCfgPort& p) {
                 EXPECT_EQ(W(p.Nsl), 1u);
                 EXPECT_EQ(W(p.HlpDsk), 1u);
                 EXPECT_EQ(W(p.Dtmf), 1u);
                 EXPECT_EQ(W(p.Zeit1), 125u);
                 EXPECT_EQ(W(p.Invers), 1u);
             }},
            {3, [](TFrame_PortRec& r) { r.ChBoxP1[3]->UserClick(); },
             [](const TCfgPort& p) {
                 EXPECT_EQ(W(p.Bereiche[3]), 1u);
                 EXPECT_EQ(W(p.Bereiche[0]), 0u);
             }},
            {8, [&](TFrame_PortRec& r) { Type(r.EditFeld, "7"); },
             [](const TCfgPort& p) {
                 EXPECT_EQ(W(p.Zeit1), 20u);
                 EXPECT_EQ(W(p.Verzoegerung), 7u);
                 EXPECT_EQ(W(p.Weg), 1u); // the second path of type 2
             }},
            {11,
             [&](TFrame_PortRec& r) {
                 r.CBoxHlpDsk1->UserClick();
                 r.ChBoxP1[3]->UserClick();
             },
             [](const TCfgPort& p) {
                 EXPECT_EQ(W(p.Zeit1), 180u);
                 EXPECT_EQ(W(p.HlpDsk), 1u);
                 EXPECT_EQ(W(p.Bereiche[3]), 1u);
             }},
            {14, [&](TFrame_PortRec& r) { Type(r.EditPortZeit1, "3"); },
             [](const TCfgPort& p) { EXPECT_EQ(W(p.Zeit1), 5u); }},
        };
        for (const Fn& f : fns) {
            SCOPED_TRACE("function " + std::to_string(f.code));
            D().Linie[0].LiFkt = 2; // area 3 can be armed
            D().Linie[0].Bereich = 3;
            TFrame_Port& page = Open(s.node, s.slot);
            TFrame_PortRec& row = *page.Rows().at(static_cast<std::size_t>(s.row));
            ASSERT_EQ(row.PortIndex(), port);
            Type(row.EditPortBez1, "Port " + std::to_string(f.code));
            Choose(row, f.code);
            f.enter(row);
            ASSERT_TRUE(Store());
            const TCfgPort& p = D().Port[port];
            EXPECT_EQ(W(p.Fkt), f.code);
            EXPECT_STREQ(p.Bez, ("Port " + std::to_string(f.code)).c_str());
            EXPECT_EQ(W(p.Belegt), 1u);
            EXPECT_EQ(W(p.Modul), static_cast<std::uint32_t>(s.slot));
            EXPECT_EQ(W(p.ModulPos), static_cast<std::uint32_t>(s.row));
            EXPECT_EQ(W(p.ModulTyp), ports::ModulTypOfNode(s.node, 0));
            f.check(p);

            harness.Close();
            SaveAndOpenImage();
            EXPECT_EQ(W(p.Fkt), f.code);
            EXPECT_STREQ(p.Bez, ("Port " + std::to_string(f.code)).c_str());
            f.check(p);
            // The page shows what came back and stores it again (the arming line, which the
            // image does not keep unused, armed again first).
            D().Linie[0].LiFkt = 2;
            D().Linie[0].Bereich = 3;
            TFrame_Port& again = Open(s.node, s.slot);
            TFrame_PortRec& shown = *again.Rows().at(static_cast<std::size_t>(s.row));
            EXPECT_EQ(shown.SelectedCode(), f.code);
            EXPECT_EQ(shown.EditPortBez1->Text(), "Port " + std::to_string(f.code));
            ASSERT_TRUE(Store());
            f.check(p);
            EXPECT_EQ(W(p.Fkt), f.code);
            // Back to the default for the next function.
            std::memset(&D().Port[port], 0, sizeof D().Port[port]);
            harness.Close();
        }
    }
}

// A port in use without a name is refused with the row's number; nothing of the page is
// written, not even the rows before it.
TEST_F(PortPage, ANamelessPortInUseIsRefusedAndTheRecordStaysAsItWas) {
    Module(2);
    TFrame_Port& page = Open(26, kModuleSlot);
    TFrame_PortRec& first = *page.Rows().at(0);
    TFrame_PortRec& third = *page.Rows().at(2);
    first.EditPortBez1->UserSetText("Siren");
    first.CBoxNSL1->UserClick();
    third.CBoxInvers1->UserClick(); // in use, and nameless
    const auto before = Bytes(D().Port);
    testing_support::ScriptedDialogs boxes;
    boxes.ExpectBox(" 3: ");
    EXPECT_FALSE(Store());
    EXPECT_EQ(Bytes(D().Port), before);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(harness.Ctx().Text("Ports", "MsgBezError")), std::string::npos);
    // Named, it stores.
    third.EditPortBez1->UserSetText("Horn");
    EXPECT_TRUE(Store());
    EXPECT_EQ(W(D().Port[third.PortIndex()].Invers), 1u);
    EXPECT_EQ(W(D().Port[first.PortIndex()].Nsl), 1u);
}

// The user's change of function resets what the new function does not keep; a fill that
// brings another function (a configuration received while the page is open) resets nothing.
TEST_F(PortPage, AFunctionChangeResetsTheRowButAFillDoesNot) {
    struct Case {
        std::uint32_t code;
        const char* time;
        bool timeEnabled;
    };
    const Case cases[] = {{8, "20", false}, {14, "5", true}, {11, "180", true}, {2, "0", true}};
    K().OptLiFkt = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TFrame_Port& page = Open(28, 0);
        TFrame_PortRec& row = *page.Rows().at(0);
        row.CBoxNSL1->UserClick();
        row.CBoxDTMF1->UserClick();
        Type(row.EditPortZeit1, "77");
        Choose(row, c.code);
        EXPECT_EQ(row.EditPortZeit1->Text(), c.time);
        EXPECT_EQ(row.EditPortZeit1->Enabled(), c.timeEnabled);
        EXPECT_FALSE(row.CBoxNSL1->Checked());
        EXPECT_FALSE(row.CBoxDTMF1->Checked());
        harness.Close();
    }
    // The record changes underneath the open page: the new function shows with its flags.
    TFrame_Port& page = Open(28, 0);
    TFrame_PortRec& row = *page.Rows().at(0);
    TCfgPort& p = D().Port[row.PortIndex()];
    p.Fkt = 14;
    p.Nsl = 1;
    p.HlpDsk = 1;
    p.Zeit1 = 9;
    page.FillPage();
    EXPECT_EQ(row.SelectedCode(), 14u);
    EXPECT_TRUE(row.CBoxHlpDsk1->Checked());
    EXPECT_EQ(row.EditPortZeit1->Text(), "9");
}

// Function 8 on device type 3 offers the first path, disabled, and keeps the stored path word;
// a port whose function the list does not offer keeps its code.
TEST_F(PortPage, PowerDownPathAndUnlistedFunctionsKeepTheirWords) {
    D().Geraet.DevTyp = 3;
    TFrame_Port& page = Open(28, 0);
    TFrame_PortRec& row = *page.Rows().at(0);
    row.EditPortBez1->UserSetText("Modem");
    Choose(row, 8);
    EXPECT_TRUE(row.CoBoxWeg->Visible());
    EXPECT_FALSE(row.CoBoxWeg->Enabled());
    EXPECT_EQ(row.EditFeld->Text(), "5");
    D().Port[row.PortIndex()].Weg = 1;
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().Port[row.PortIndex()].Weg), 1u);
    EXPECT_EQ(W(D().Port[row.PortIndex()].Verzoegerung), 5u);
    harness.Close();

    // Device type 1 offers no power-down: the stored 8 shows no entry and is kept.
    D().Geraet.DevTyp = 1;
    TFrame_Port& other = Open(28, 0);
    TFrame_PortRec& r = *other.Rows().at(0);
    EXPECT_EQ(r.CoBoxFkt1->ItemIndex(), -1);
    r.EditPortBez1->UserSetText("Modem 2");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().Port[r.PortIndex()].Fkt), 8u);
    // The internal function shows last, selected, with the list disabled.
    harness.Close();
    D().Port[0].Fkt = 1;
    TFrame_Port& internal = Open(28, 0);
    TFrame_PortRec& i = *internal.Rows().at(0);
    EXPECT_FALSE(i.CoBoxFkt1->Enabled());
    EXPECT_EQ(i.CoBoxFkt1->ItemIndex(), i.CoBoxFkt1->Items().Count() - 1);
    EXPECT_EQ(i.SelectedCode(), 1u);
}

// Without the area option a port that follows areas follows area 0 too; storing an untouched
// default row writes no module data.
TEST_F(PortPage, AreasWithoutTheOptionAndUnusedRows) {
    D().Linie[0].LiFkt = 4;
    D().Linie[0].Bereich = 2;
    TFrame_Port& page = Open(28, 0);
    TFrame_PortRec& row = *page.Rows().at(0);
    row.EditPortBez1->UserSetText("Armed");
    Choose(row, 3);
    ASSERT_TRUE(Store());
    const TCfgPort& p = D().Port[row.PortIndex()];
    EXPECT_EQ(W(p.Bereiche[0]), 1u);
    const TCfgPort& unused = D().Port[page.Rows().at(1)->PortIndex()];
    EXPECT_EQ(W(unused.Belegt), 0u);
    EXPECT_EQ(W(unused.ModulTyp), 0u);
    EXPECT_EQ(W(unused.Modul), 0u);
}

TEST_F(PortPage, RowsStackAndTheScrollBoxFitsThem) {
    Module(2);
    TFrame_Port& page = Open(26, kModuleSlot);
    ASSERT_EQ(page.Rows().size(), 8u);
    int top = 1;
    for (TFrame_PortRec* r : page.Rows()) {
        EXPECT_EQ(r->Top(), top);
        top += r->Height() + 1;
    }
    EXPECT_EQ(page.ScrollBoxPort->Height(), 1 + 8 * 51 - 1 + 2);
    harness.Close();
    // With line functions a JIV module shows its ports but the last two, and the siren's row
    // grows and re-stacks the rows below it.
    K().OptLiFkt = 1;
    TFrame_Port& fewer = Open(26, kModuleSlot);
    ASSERT_EQ(fewer.Rows().size(), 6u);
    Choose(*fewer.Rows().at(0), 11);
    EXPECT_EQ(fewer.Rows().at(0)->Height(), 80);
    EXPECT_EQ(fewer.Rows().at(1)->Top(), 1 + 80 + 1);
}

// In a panel group a port's trigger is a panel IP destination (interface 20 + i) with one of
// its 32 lines; what the page shows of them is what the record holds, and a summary-fault port
// shows the sources of panel line 1 or 2 only.
TEST_F(PortPage, APanelGroupsPortKeepsItsTriggerAndShowsTheSummaryByPanelLine) {
    D().Geraet.GrpTyp = 2;
    D().SchnittstAllg.NetzTyp = 1; // the mains source offered
    rtl::ToRecordText(D().GmaIpZiel[0].Name, "Panel A");
    TFrame_Port& probe = Open(25, 0);
    ASSERT_GE(probe.Rows().size(), 2u);
    const int first = probe.Rows()[0]->PortIndex(), second = probe.Rows()[1]->PortIndex();
    harness.Close();
    const auto set = [this](int port, std::uint32_t line, std::uint32_t trigger) {
        TCfgPort& p = D().Port[port];
        p.Fkt = ports::kFktSum;
        p.Ausl = trigger;
        p.GmaLiNr = line;
        rtl::ToRecordText(p.Bez, "Sum " + std::to_string(line));
    };
    set(first, 5, 20);  // line 5 of destination 0
    set(second, 2, 21); // destination 1, which has no name
    D().Port[second].SumStoer.Netz = 1;
    TFrame_Port& page = Open(25, 0);
    TFrame_PortRec& a = *page.Rows()[0];
    TFrame_PortRec& b = *page.Rows()[1];
    EXPECT_EQ(a.CBoxAusl->Text(), "Panel A");
    EXPECT_EQ(a.CoBoxGMALiNr->Text(), "5") << "a panel IP destination has 32 lines";
    EXPECT_TRUE(a.FrameSum == nullptr || !a.FrameSum->Visible()) << "line 5 has no summary sources";
    ASSERT_NE(b.FrameSum, nullptr);
    EXPECT_TRUE(b.FrameSum->Visible()) << "panel line 2";
    EXPECT_TRUE(b.FrameSum->ChBoxNetz->Checked());
    ASSERT_TRUE(b.FrameSum->ChBoxNetz->Enabled());
    b.FrameSum->ChBoxNetz->UserClick();
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().Port[first].Ausl), 20u);
    EXPECT_EQ(W(D().Port[first].GmaLiNr), 5u);
    EXPECT_EQ(W(D().Port[second].Ausl), 21u) << "a trigger the list cannot show is kept";
    EXPECT_EQ(W(D().Port[second].GmaLiNr), 2u);
    EXPECT_EQ(W(D().Port[second].SumStoer.Netz), 0u) << "the summary sources of the port stored";
}

TEST_F(PortPage, GoldenControlTrees) {
    Module(2);
    Open(26, kModuleSlot);
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "PortModulePage", harness.Dump());
    Open(28, 0);
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "PortBoardPage", harness.Dump());
}

} // namespace
