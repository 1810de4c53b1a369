// The security functions of the line rows through their own controls: one sub-page per row
// whose function needs it, placed beside the row's number; each function's fields as record
// bytes; the output port chosen in the port dialog and released again; the exit rules; the
// question before a change discards settings; and no sub-page outliving its page.
#include "LinePageFixture.h"
#include "ThroughImage.h"

#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/iface/FormPortAusw.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

class LineSecFkt : public LinePage {
protected:
    LineSecFkt() {
        K().OptLiFkt = 1;
        K().OptBereich = 1;
        harness.Doc().ModulRange[1].FirstPort = 1;
        harness.Doc().ModulRange[1].LastPort = 4;
    }
    ~LineSecFkt() override { Application->OnModalBegin = nullptr; }
    TFrame_SecFkt* Frame(LinieP& page, int r) {
        return static_cast<TLinieSecFktRows*>(page.SubPages())->Frame(r);
    }
    void Choose(LinieP& page, int r, std::uint32_t code) {
        page.CBoxLiFkt[r]->UserFocus();
        page.CBoxLiFkt[r]->UserSelect(page.FunctionCodeToItem(code));
        page.EditLiTxt[r]->UserFocus();
    }
    /// The port dialog's run: the port with number `portNr` taken over, or cancelled (0).
    void OnPortDialog(std::uint32_t portNr, const char* name = "Door") {
        Application->OnModalBegin = [portNr, name](TCustomForm& f) {
            auto* dlg = dynamic_cast<TFormPortAusw*>(&f);
            ASSERT_NE(dlg, nullptr);
            if (portNr == 0) {
                dlg->ButtonAbbruch->UserClick();
                return;
            }
            for (int i = 0; i < dlg->NodeCount(); ++i)
                if (dlg->Node(i).PortNr == portNr)
                    dlg->TreeViewL1->SetSelected(dlg->TreeViewL1->Items().Item(i));
            dlg->EditPortBez->UserSetText(name);
            dlg->ButtonUebern->UserClick();
        };
    }
};

// Every function with settings has its sub-page beside the row's number on the security tab,
// with the controls of that function; a function without settings has none.
TEST_F(LineSecFkt, OneSubPagePerRowWithTheFunctionsControls) {
    struct Case {
        std::uint32_t code;
        bool frame, port1, port2, port3, release, flag, areas, sabo;
    };
    const Case cases[] = {
        {1, true, true, false, false, true, false, false, false},
        {2, true, true, false, true, false, false, true, false},
        {3, true, true, false, false, false, false, false, false},
        {4, true, true, true, true, false, true, true, false},
        {5, true, true, false, false, false, false, false, false},
        {7, true, false, false, false, false, false, false, true},
        {6, false},
        {8, false},
        {9, false},
        {0, false},
    };
    LinieP& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Choose(page, 1, c.code);
        TFrame_SecFkt* f = Frame(page, 1);
        ASSERT_EQ(f != nullptr, c.frame);
        if (!c.frame) continue;
        EXPECT_EQ(f->Parent(), page.TabSheetSecFct);
        EXPECT_EQ(f->Left(), page.LabelSecFkt[1]->Left() + 15);
        EXPECT_EQ(f->Top(), page.LabelSecFkt[1]->Top());
        EXPECT_EQ(f->Name(), "FrameZ2");
        EXPECT_EQ(f->PortRow[0]->Visible(), c.port1);
        EXPECT_EQ(f->PortRow[1]->Visible(), c.port2);
        EXPECT_EQ(f->PortRow[2]->Visible(), c.port3);
        EXPECT_EQ(f->EditFreigabe->Visible(), c.release);
        EXPECT_EQ(f->ChBoxFlag->Visible(), c.flag);
        EXPECT_EQ(f->PanelBereich->Visible(), c.areas);
        EXPECT_EQ(f->EditSaboRueck->Visible(), c.sabo);
        EXPECT_TRUE(page.TabSheetSecFct->TabVisible());
        // Back to no function: no sub-page. Only the blocking flag, ticked by default, counts
        // as a setting that asks first.
        if (c.code == 4) dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgFktDelete"), rtl::IDYES);
        Choose(page, 1, 0);
        EXPECT_EQ(Frame(page, 1), nullptr);
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

// What is typed into each function's sub-page lands at its offsets of the line record.
TEST_F(LineSecFkt, FieldsStoreAsRecordBytes) {
    LinieP& page = Open();
    const int line = page.FirstLine();
    Choose(page, 0, 1);
    page.PageControlLinie->UserSelectTab(page.TabSheetSecFct);
    TFrame_SecFkt* f = Frame(page, 0);
    f->EditFreigabe->UserFocus();
    f->EditFreigabe->UserSetText("42");
    f->TimeEdit[0]->UserFocus();
    f->TimeEdit[0]->UserSetText("7");
    page.EditLiTxt[0]->UserFocus();
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(U32(&D().Linie[line], 108), 1u);
    EXPECT_EQ(U32(&D().Linie[line], 296), 42u);
    EXPECT_EQ(U32(&D().Linie[line], 184 + 12), 0u) << "a slot without a port keeps no time";

    Choose(page, 1, 7);
    Frame(page, 1)->EditSaboRueck->UserFocus();
    Frame(page, 1)->EditSaboRueck->UserSetText("45");
    page.EditLiTxt[1]->UserFocus();
    EXPECT_EQ(Frame(page, 1)->EditSaboRueck->Text(), "30");
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[line + 1], 308), 30u);

    // Blocking: the flag (default ticked) and the areas it blocks.
    D().Linie[First(2)].LiFkt = 2; // another module arms area 4
    D().Linie[First(2)].Bereich = 4;
    page.CBoxBereich[2]->UserSelect(1);
    Choose(page, 2, 4);
    TFrame_SecFkt* b = Frame(page, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ChBoxFlag->Checked());
    EXPECT_EQ(b->TimeEdit[1]->Text(), "10");
    EXPECT_TRUE(b->AreaBoxes[4]->Enabled());
    EXPECT_FALSE(b->AreaBoxes[1]->Enabled()) << "its own area";
    EXPECT_FALSE(b->AreaBoxes[7]->Enabled()) << "no line arms area 7";
    b->AreaBoxes[4]->UserClick();
    b->ChBoxFlag->UserClick();
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[line + 2], 112 + 4 * 4), 1u);
    EXPECT_EQ(U32(&D().Linie[line + 2], 304), 0u);
    // Opened again, the page shows what it stored.
    LinieP& again = Open();
    ASSERT_NE(Frame(again, 2), nullptr);
    EXPECT_TRUE(Frame(again, 2)->AreaBoxes[4]->Checked());
    EXPECT_FALSE(Frame(again, 2)->ChBoxFlag->Checked());
    EXPECT_EQ(Frame(again, 0)->EditFreigabe->Text(), "42");
}

// A port chosen in the port dialog fills the slot and the port's record; cancel changes
// nothing; emptying the slot frees the port unless another line's slot still uses it.
TEST_F(LineSecFkt, PortChoiceWritesSlotAndPortRecord) {
    LinieP& page = Open();
    const int line = page.FirstLine();
    Choose(page, 0, 4);
    page.PageControlLinie->UserSelectTab(page.TabSheetSecFct);
    TFrame_SecFkt* f = Frame(page, 0);
    OnPortDialog(0);
    f->PortButton[1]->UserClick();
    EXPECT_EQ(f->PortLabel[1]->Caption(), "---");
    EXPECT_EQ(U32(&D().Linie[line], 200), 0u);

    OnPortDialog(3, "Gate");
    f->PortButton[1]->UserClick();
    EXPECT_NE(f->PortLabel[1]->Caption().find("(1) "), std::string::npos) << f->PortLabel[1]->Caption();
    const TCfgLinieSecPort& slot = D().Linie[line].SecPort[1];
    EXPECT_EQ(+slot.Belegt, 1u);
    EXPECT_EQ(+slot.ModulSlot, 1u);
    EXPECT_EQ(+slot.ModulAusgang, 2u);
    const TCfgPort& port = D().Port[2];
    EXPECT_EQ(std::string(port.Bez), "Gate");
    EXPECT_EQ(+port.Fkt, 1u);
    EXPECT_EQ(+port.LiFkt, 4u);
    EXPECT_EQ(+port.Belegt, 1u);
    EXPECT_EQ(+port.LiRolle, 2u) << "the second port of a blocking line";

    // Another line shares the port: emptying this slot leaves the port configured.
    D().Linie[First(2)].SecPort[0] = slot;
    Application->OnModalBegin = [](TCustomForm& form) {
        auto& dlg = dynamic_cast<TFormPortAusw&>(form);
        dlg.ButtonDelPort->UserClick();
    };
    f->PortButton[1]->UserClick();
    EXPECT_EQ(U32(&D().Linie[line], 200), 0u);
    EXPECT_EQ(+D().Port[2].Fkt, 1u);
    D().Linie[First(2)].SecPort[0].Belegt = 0;
}

// The port's name as typed in the chooser, letters of code page 1252 up to the edit's 20
// characters, is what the port record holds and what the chooser shows again.
TEST_F(LineSecFkt, APortNameTypedInTheChooserKeepsItsLetters) {
    const std::string name = "Tür ä ö ü ß é €äöüßé"; // 20 characters, 34 bytes as UTF-8
    LinieP& page = Open();
    Choose(page, 0, 4);
    page.PageControlLinie->UserSelectTab(page.TabSheetSecFct);
    Application->OnModalBegin = [&name](TCustomForm& f) {
        auto& dlg = dynamic_cast<TFormPortAusw&>(f);
        for (int i = 0; i < dlg.NodeCount(); ++i)
            if (dlg.Node(i).PortNr == 3) dlg.TreeViewL1->UserSelect(dlg.TreeViewL1->Items().Item(i));
        dlg.EditPortBez->UserFocus();
        dlg.EditPortBez->SelectAll();
        dlg.EditPortBez->UserType(name + "x"); // one past the limit
        dlg.ButtonUebern->UserClick();
    };
    Frame(page, 0)->PortButton[1]->UserClick();
    page.EditLiTxt[0]->UserFocus();
    page.StorePage();
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(rtl::FromRecordText(D().Port[2].Bez), name);

    std::string shown;
    Application->OnModalBegin = [&shown](TCustomForm& f) {
        auto& dlg = dynamic_cast<TFormPortAusw&>(f);
        shown = dlg.EditPortBez->Text();
        dlg.ButtonAbbruch->UserClick();
    };
    Frame(page, 0)->PortButton[1]->UserClick();
    EXPECT_EQ(shown, name);
}

// A change that would discard the sub-page's settings asks; No keeps function and settings.
TEST_F(LineSecFkt, ChangingAwayFromSettingsAsks) {
    LinieP& page = Open();
    Choose(page, 0, 1);
    page.PageControlLinie->UserSelectTab(page.TabSheetSecFct);
    Frame(page, 0)->EditFreigabe->UserSetText("30");
    page.LoadStore(1);
    dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgFktDelete"), rtl::IDNO);
    Choose(page, 0, 0);
    EXPECT_EQ(page.RowFunctionCode(0), 1u);
    ASSERT_NE(Frame(page, 0), nullptr);
    EXPECT_EQ(Frame(page, 0)->EditFreigabe->Text(), "30");
    dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgChangeFktCfg"), rtl::IDYES);
    Choose(page, 0, 2);
    ASSERT_NE(Frame(page, 0), nullptr);
    EXPECT_EQ(Frame(page, 0)->Fkt, 2);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(U32(&D().Linie[page.FirstLine()], 296), 15u) << "the new function starts from the defaults";
    EXPECT_TRUE(dialogs.AllUsed());
}

// The sub-pages go with the page, with another page and with other sub-pages set in: none is
// used afterwards (the sanitizer sees any use).
TEST_F(LineSecFkt, NoSubPageOutlivesItsPage) {
    LinieP& page = Open();
    Choose(page, 0, 2);
    page.CBoxBereich[1]->UserSelect(1);
    Choose(page, 1, 4);
    page.LoadStore(1);
    page.Suspend();
    EXPECT_EQ(Frame(page, 0), nullptr);
    page.LoadStore(0);
    ASSERT_NE(Frame(page, 0), nullptr);
    page.SetSubPages(std::make_unique<TLinieSecFktRows>(page));
    page.LoadStore(0);
    page.CBoxBereich[0]->UserSelect(3);
    harness.Close();
}

} // namespace

namespace {

// A VPN-status line lists the tunnels a line activates, by designation, and stores the number
// of the tunnel its choice names.
TEST_F(LineSecFkt, VpnStatusChoosesAmongTheTunnelsALineActivates) {
    D().Geraet.DevTyp = 3;
    const auto tunnel = [this](int k, const char* name, std::uint32_t typ, bool byLine, bool byLine2) {
        rtl::ToRecordText(D().Vpn[k].VPNBez, name);
        D().Vpn[k].Typ = typ;
        D().Vpn[k].Line = byLine ? 1 : 0;
        D().Vpn[k].Line1 = byLine2 ? 1 : 0;
    };
    tunnel(0, "North", 2, true, false);
    tunnel(1, "Static", 1, true, false);  // not switched by lines
    tunnel(2, "South", 2, false, true);   // activated by the second row
    tunnel(3, "Manual", 2, false, false); // no line activates it
    tunnel(4, "", 2, true, true);         // no designation
    struct Case {
        const char* what;
        std::uint32_t stored;
        int item;
    };
    // Item positions among the listed tunnels 0 and 2.
    const Case cases[] = {
        {"tunnel 2", 2, 1},
        {"tunnel 1, not listed: the one before it", 1, 0},
        {"no tunnel matched", 8, 1},
        {"tunnel 0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D().Linie[First(1)].LiFkt = 11;
        D().Linie[First(1)].Vpn = c.stored;
        LinieP& page = Open();
        TFrame_SecFkt* f = Frame(page, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->CoBoxVPN->Visible());
        EXPECT_TRUE(f->LabelVPN->Visible());
        EXPECT_FALSE(f->PortRow[0]->Visible());
        EXPECT_EQ(f->CoBoxVPN->Items().ToVector(), (std::vector<std::string>{"North", "South"}));
        EXPECT_EQ(f->CoBoxVPN->ItemIndex(), c.item);
    }
    // Chosen, typed and stored: the tunnel's number, 8 for a text that names none.
    LinieP& page = Open();
    page.PageControlLinie->UserSelectTab(page.TabSheetSecFct);
    TFrame_SecFkt* f = Frame(page, 0);
    ASSERT_NE(f, nullptr);
    const int line = page.FirstLine();
    f->CoBoxVPN->UserSelect(1);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0) << (dialogs.Shown().empty() ? "" : dialogs.Shown().back().text);
    EXPECT_EQ(U32(&D().Linie[line], 316), 2u);
    for (const char* typed : {"Elsewhere", ""}) {
        f->CoBoxVPN->UserSetText(typed);
        page.LoadStore(1);
        EXPECT_EQ(U32(&D().Linie[line], 316), 8u) << '"' << typed << '"';
    }
    f->CoBoxVPN->UserSetText("Static"); // a tunnel's designation, listed or not
    page.LoadStore(1);
    EXPECT_EQ(U32(&D().Linie[line], 316), 1u);
    // Chosen for a row that had no function: stored with the page.
    Choose(page, 1, 11);
    page.PageControlLinie->UserSelectTab(page.TabSheetSecFct);
    ASSERT_NE(Frame(page, 1), nullptr);
    Frame(page, 1)->CoBoxVPN->UserSelect(1);
    page.StorePage();
    EXPECT_EQ(U32(&D().Linie[line + 1], 108), 11u);
    EXPECT_EQ(U32(&D().Linie[line + 1], 316), 2u);
    // Another function hides the tunnel choice.
    Choose(page, 0, 1);
    ASSERT_NE(Frame(page, 0), nullptr);
    EXPECT_FALSE(Frame(page, 0)->CoBoxVPN->Visible());
}

} // namespace

namespace {

// What the user changes on a sub-page alone counts as a change of the line page: leaving the
// page stores it.
TEST_F(LineSecFkt, ChangesOnASubPageAloneAreStoredWithThePage) {
    const int line = First(1);
    D().Linie[line].LiFkt = 1;
    D().Linie[line + 1].LiFkt = 4;
    D().Linie[line + 1].SecPort[1] = {1, 1, 0, 10}; // a blocking line's release port
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSecFct));
    ASSERT_FALSE(page.Touched());
    TFrame_SecFkt* f = Frame(page, 0);
    f->EditFreigabe->UserFocus();
    f->EditFreigabe->UserSetText("42");
    EXPECT_TRUE(page.Touched());
    page.StorePage();
    EXPECT_EQ(U32(&D().Linie[line], 296), 42u);

    page.LoadStore(0);
    ASSERT_FALSE(page.Touched());
    Frame(page, 1)->ChBoxFlag->UserClick();
    EXPECT_TRUE(page.Touched());
    OnPortDialog(3, "Gate");
    page.LoadStore(0);
    Frame(page, 1)->PortButton[0]->UserClick();
    EXPECT_TRUE(page.Touched()) << "a port chosen is a change";
    Frame(page, 1)->TimeEdit[0]->UserSetText("25");
    page.StorePage();
    EXPECT_EQ(U32(&D().Linie[line + 1], 184), 1u);
    EXPECT_EQ(U32(&D().Linie[line + 1], 184 + 12), 25u);
}

} // namespace

namespace {

// Four sub-pages fit their tab, also on the virtual device page, whose group buttons take the
// room below the tabs.
TEST_F(LineSecFkt, FourSubPagesFitTheirTab) {
    for (const auto& [node, module] : {std::pair{25, 1}, std::pair{34, 0}}) {
        SCOPED_TRACE(node);
        const int first = node == 34 ? 0 : First(module);
        for (int r = 0; r < 4; ++r)
            D().Linie[first + r].LiFkt = 1; // offered on every node

        LinieP& page = Open(node, module);
        ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSecFct));
        for (int r = 0; r < 4; ++r) {
            ASSERT_NE(Frame(page, r), nullptr);
            EXPECT_LE(Frame(page, r)->Top() + Frame(page, r)->Height(), page.TabSheetSecFct->Height()) << r;
        }
        const int tabsEnd = page.PageControlLinie->Top() + page.PageControlLinie->Height();
        EXPECT_LT(tabsEnd, page.Button[0]->Top()) << "the tabs end above the group buttons";
    }
}

} // namespace

namespace {

// Every function's fields, typed into its sub-page, stand at their offsets of the line record
// and come back unchanged out of an image file.
TEST_F(LineSecFkt, EveryFunctionsFieldsSurviveAnImageSaveAndOpen) {
    D().Geraet.DevTyp = 3; // offers the VPN status
    rtl::ToRecordText(D().Vpn[0].VPNBez, "North");
    rtl::ToRecordText(D().Vpn[2].VPNBez, "South");
    for (int k : {0, 2}) {
        D().Vpn[k].Typ = 2;
        D().Vpn[k].Line = 1;
    }
    using Field = std::pair<std::size_t, std::uint32_t>;
    struct Case {
        std::uint32_t code;
        std::vector<int> ports;                   // slots given ports 1, 2, 3 in turn
        std::function<void(TFrame_SecFkt&)> type; // what else is typed
        std::vector<Field> fields;                // offset, value
    };
    const auto time = [](int slot, const char* t) {
        return [slot, t](TFrame_SecFkt& f) {
            f.TimeEdit[static_cast<std::size_t>(slot)]->UserFocus();
            f.TimeEdit[static_cast<std::size_t>(slot)]->UserSetText(t);
        };
    };
    const Case cases[] = {
        {1,
         {0},
         [&](TFrame_SecFkt& f) {
             time(0, "7")(f);
             f.EditFreigabe->UserFocus();
             f.EditFreigabe->UserSetText("42");
         },
         {{184, 1}, {184 + 8, 0}, {184 + 12, 7}, {296, 42}}},
        {2,
         {0, 2},
         [&](TFrame_SecFkt& f) {
             time(2, "9")(f);
             f.AreaBoxes[6]->UserClick();
         },
         {{184, 1}, {200, 0}, {216, 1}, {216 + 8, 1}, {216 + 12, 9}, {112 + 6 * 4, 1}}},
        {3, {0, 1, 2}, time(1, "4"), {{184, 1}, {200, 1}, {200 + 8, 1}, {200 + 12, 4}, {216 + 8, 2}}},
        {4,
         {0, 1},
         [&](TFrame_SecFkt& f) {
             f.ChBoxFlag->UserClick();
             f.AreaBoxes[6]->UserClick();
         },
         {{184, 1}, {200, 1}, {216, 0}, {304, 0}, {112 + 6 * 4, 1}}},
        {5, {0}, [](TFrame_SecFkt& f) { f.ChBoxDisKamera->UserClick(); }, {{184, 1}, {312, 0}}},
        {7,
         {},
         [](TFrame_SecFkt& f) {
             f.EditSaboRueck->UserFocus();
             f.EditSaboRueck->UserSetText("12");
         },
         {{308, 12}}},
        {11, {}, [](TFrame_SecFkt& f) { f.CoBoxVPN->UserSelect(1); }, {{316, 2}}},
    };
    const TCfgLinie pristine = D().Linie[First(1)];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        D().Linie[First(2)].LiFkt = 4; // another module blocks area 6: the row may act on it
        D().Linie[First(2)].Bereich = 6;
        LinieP& page = Open();
        const int line = page.FirstLine();
        page.CBoxBereich[0]->UserSelect(1);
        Choose(page, 0, c.code);
        ASSERT_EQ(page.RowFunctionCode(0), c.code);
        ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSecFct));
        TFrame_SecFkt* f = Frame(page, 0);
        ASSERT_NE(f, nullptr);
        std::uint32_t port = 1;
        for (int s : c.ports) {
            OnPortDialog(port++);
            f->PortButton[static_cast<std::size_t>(s)]->UserClick();
        }
        c.type(*f);
        page.EditLiTxt[0]->UserFocus();
        page.StorePage();
        ASSERT_EQ(harness.Doc().StoreError, 0)
            << (dialogs.Shown().empty() ? "" : dialogs.Shown().back().text);
        EXPECT_EQ(U32(&D().Linie[line], 108), c.code);
        for (const auto& [offset, value] : c.fields)
            EXPECT_EQ(U32(&D().Linie[line], offset), value) << "offset " << offset;
        // The security fields, from the function to the VPN tunnel, out of the image (the image
        // keeps the time of a slot only with its port).
        const std::unique_ptr<TCfgDocument> image = kittest::ThroughImage(harness, "secfkt.img");
        const auto portless = [&](std::size_t offset) {
            const std::size_t s = (offset - 184) / 16;
            return offset >= 184 && s < 7 && (offset - 184) % 16 == 12 &&
                   D().Linie[line].SecPort[s].Belegt == 0;
        };
        for (std::size_t offset = 108; offset < 320; offset += 4) {
            if (portless(offset)) continue;
            EXPECT_EQ(U32(&image->CfgData.Linie[line], offset), U32(&D().Linie[line], offset))
                << "offset " << offset;
        }
        // The next function starts from the line as it was.
        for (int s = 0; s < TFrame_SecFkt::kSlots; ++s)
            f->ReleasePort(s, true);
        harness.Close();
        D().Linie[line] = pristine;
    }
}

} // namespace

namespace {

// With virtual lines a module page has no routing tabs; a row whose function has settings
// still reaches its sub-page: the security tab shows alone, and goes with the last such row.
TEST_F(LineSecFkt, WithVirtualLinesTheSecurityTabShowsAloneWhileARowNeedsIt) {
    D().SchnittstAllg.LiBuendel = 1;
    D().Linie[First(1) + 1].LiFkt = 2; // stored: the page opens on the security tab
    LinieP& page = Open();
    for (TTabSheet* t : {page.TabSheetNSL, page.TabSheetSms, page.TabSheetVoice, page.TabSheetEMail})
        EXPECT_FALSE(t->TabVisible()) << t->Name();
    EXPECT_TRUE(page.PageControlLinie->Visible());
    EXPECT_TRUE(page.TabSheetSecFct->TabVisible());
    EXPECT_EQ(page.PageControlLinie->ActivePage(), page.TabSheetSecFct);
    ASSERT_NE(Frame(page, 1), nullptr);
    EXPECT_EQ(Frame(page, 1)->Parent(), page.TabSheetSecFct);

    Choose(page, 1, 0);
    EXPECT_EQ(Frame(page, 1), nullptr);
    EXPECT_FALSE(page.PageControlLinie->Visible()) << "no row needs it any more";
    Choose(page, 3, 1);
    EXPECT_TRUE(page.PageControlLinie->Visible());
    EXPECT_EQ(page.PageControlLinie->ActivePage(), page.TabSheetSecFct);
    ASSERT_NE(Frame(page, 3), nullptr);
    Frame(page, 3)->EditFreigabe->UserFocus();
    Frame(page, 3)->EditFreigabe->UserSetText("33");
    page.EditLiTxt[3]->UserFocus();
    page.StorePage();
    EXPECT_EQ(U32(&D().Linie[First(1) + 3], 296), 33u);
    EXPECT_EQ(U32(&D().Linie[First(1) + 1], 108), 0u);

    // Another module without such functions: no tabs at all.
    LinieP& other = Open(26, 2);
    EXPECT_FALSE(other.PageControlLinie->Visible());
}

} // namespace
