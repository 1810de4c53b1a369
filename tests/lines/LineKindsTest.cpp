// The module kinds of the line page with a panel of their own: the fire-panel interface module
// and the output port of its groups, the bit-pattern module, and the S/U ML line of a
// sixteen-line module.
#include "LinePageFixture.h"

#include "core/ProgramContext.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

namespace {

using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

// Choosing a module function sets up the group's output port: the words at offsets 109, 85,
// 97 and 41 for the functions that switch it, all four cleared for the others.
TEST_F(LinePage, FirePanelInterfaceGroupSetsUpItsOutputPort) {
    struct Case {
        int node, group, item;
        std::uint32_t modus, zeit1, zeit2, invers;
    };
    const Case cases[] = {
        {30, 0, 2, 1, 2, 240, 1}, {30, 0, 4, 1, 2, 240, 0}, {30, 0, 5, 1, 2, 240, 0},
        {30, 0, 1, 0, 0, 0, 0},   {30, 0, 0, 0, 0, 0, 0},   {31, 1, 2, 1, 2, 240, 1},
    };
    const std::uint32_t firstPort = harness.Doc().ModulRange[1].FirstPort;
    ASSERT_GT(firstPort, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node * 10 + c.item);
        LinieP& page = Open(c.node, 1);
        if (c.group != 0) page.Button[c.group]->UserClick();
        ASSERT_EQ(page.Group(), c.group);
        const TCfgPort& port = D().Port[firstPort - 1 + static_cast<std::uint32_t>(c.group)];
        page.CBoxLiFkt[0]->UserSelect(c.item);
        page.LoadStore(1);
        ASSERT_EQ(harness.Doc().StoreError, 0);
        EXPECT_EQ(U32(&port, 109), c.modus);
        EXPECT_EQ(U32(&port, 85), c.zeit1);
        EXPECT_EQ(U32(&port, 97), c.zeit2);
        EXPECT_EQ(U32(&port, 41), c.invers);
        EXPECT_EQ(+D().Linie[page.FirstLine()].ModulFkt, static_cast<std::uint32_t>(c.item));
    }
    // The function kept: a port word set by hand stays.
    D().Port[firstPort - 1].Zeit1 = 17;
    LinieP& page = Open(30, 1);
    ASSERT_EQ(page.CBoxLiFkt[0]->ItemIndex(), 0);
    page.LoadStore(1);
    EXPECT_EQ(+D().Port[firstPort - 1].Zeit1, 17u);
}

TEST_F(LinePage, ModuleKindsLayOutTheirOwnColumns) {
    K().OptLiVerz = 1;
    K().OptBereich = 1;
    // Fire-panel interface: the module function in row 1, the line function, its negation,
    // delay and area in row 3 only.
    LinieP& fp = Open(31, 1);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(fp.CBoxLiFkt[r]->Visible(), r != 1);
        EXPECT_EQ(fp.ChBoxNeg[r]->Visible(), r == 2);
        EXPECT_EQ(fp.EditLVerz[r]->Visible(), r == 2);
        EXPECT_EQ(fp.CBoxBereich[r]->Visible(), r == 2);
        EXPECT_FALSE(fp.CBoxRTyp[r]->Visible());
        EXPECT_EQ(fp.LabelNr[r]->Left(), fp.EditLiTxt[r]->Left() - 15);
    }
    const std::string bma = harness.Ctx().Text("Linie", "TxtBMA");
    EXPECT_EQ(fp.Label10K->Caption(), fp.LabelLiFkt->Caption() + " ( " + bma + " 1 )");
    EXPECT_EQ(fp.CBoxLiFkt[0]->Items().Count(), 6) << "the detector kinds in the first group";
    const int fktRight = fp.CBoxLiFkt[2]->Left() + fp.CBoxLiFkt[2]->Width();
    EXPECT_GT(fp.CBoxLiFkt[2]->Left(), fp.ChBoxNeg[2]->Left());
    EXPECT_EQ(fp.EditLVerz[2]->Left(), fktRight + 40);
    fp.Button[2]->UserClick();
    EXPECT_EQ(fp.Label10K->Caption(), fp.LabelLiFkt->Caption() + " ( " + bma + " 3 )");
    EXPECT_EQ(fp.CBoxLiFkt[0]->Items().Count(), 4);

    // Bit-pattern module: the line text in the termination column, the area and the virtual
    // line after it.
    D().SchnittstAllg.LiBuendel = 1;
    LinieP& bm = Open(37, 2);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        for (TControl* c : {static_cast<TControl*>(bm.ChBoxScharf[r]),
                            static_cast<TControl*>(bm.CBoxLiFkt[r]), static_cast<TControl*>(bm.ChBoxAbs[r]),
                            static_cast<TControl*>(bm.ChBoxNeg[r]), static_cast<TControl*>(bm.ChBoxSirene[r]),
                            static_cast<TControl*>(bm.CBoxRTyp[r]), static_cast<TControl*>(bm.EditLVerz[r])})
            EXPECT_FALSE(c->Visible()) << c->Name();
        EXPECT_EQ(bm.EditLiTxt[r]->Left(), bm.CBoxRTyp[r]->Left());
        EXPECT_EQ(bm.CBoxBereich[r]->Left(), bm.EditLiTxt[r]->Left() + bm.EditLiTxt[r]->Width() + 5);
        EXPECT_TRUE(bm.CBoxVritLi[r]->Visible());
        EXPECT_EQ(bm.CBoxVritLi[r]->Left(), bm.CBoxBereich[r]->Left() + bm.CBoxBereich[r]->Width() + 5);
    }
    EXPECT_FALSE(bm.LabelLiFkt->Visible());
    EXPECT_TRUE(bm.LabelVirtLi->Visible());
    EXPECT_EQ(bm.LabelBereich->Left(), bm.CBoxBereich[0]->Left() - 4);
}

// The fourth line of the last group of a sixteen-line module with its S/U ML line set up has
// a fixed function: shown by name, not editable, and no port is asked for it.
TEST_F(LinePage, SuMlLineShowsItsFixedFunction) {
    D().Modul[2].SuML = 1;
    const int line16 = First(2) + 15;
    D().Linie[line16].LiFkt = 4;
    LinieP& page = Open(26, 2);
    page.Button[3]->UserClick();
    ASSERT_EQ(page.Group(), 3);
    EXPECT_EQ(page.RowsShown(), 4);
    EXPECT_EQ(page.CBoxLiFkt[3]->Text(), harness.Ctx().Text("Linie", "StrSoFktMl"));
    EXPECT_FALSE(page.CBoxLiFkt[3]->Enabled());
    EXPECT_FALSE(page.CBoxRTyp[3]->Enabled());
    EXPECT_FALSE(page.ChBoxNeg[3]->Enabled());
    page.Button[0]->UserClick();
    ASSERT_EQ(page.Group(), 0) << "no port is asked for the S/U ML function";
    EXPECT_EQ(+D().Linie[line16].LiFkt, 4u);
    EXPECT_TRUE(page.CBoxLiFkt[3]->Enabled());
    EXPECT_EQ(page.CBoxLiFkt[3]->Style(), TComboBoxStyle::csDropDownList);
    EXPECT_TRUE(page.ChBoxNeg[3]->Enabled());
}

// The ESPA type word of the interface page decides between the release column (type 0) and
// the blocking line function (any other type).
TEST_F(LinePage, EspaTypeChoosesTheReleaseColumnOrTheBlockingFunction) {
    D().SchnittstPort[6].Funktion = 7; // an ESPA interface
    const std::string blocking = harness.Ctx().Text("Linie", "TxtEspaSperr");
    for (std::uint32_t type : {0u, 1u}) {
        SCOPED_TRACE(type);
        D().SysErw.EspaTyp = type;
        LinieP& page = Open();
        EXPECT_EQ(page.ChBoxEspa[0]->Visible(), type == 0);
        EXPECT_EQ(page.LabelEspa->Visible(), type == 0);
        EXPECT_EQ(page.CBoxLiFkt[0]->Items().IndexOf(blocking) >= 0, type != 0);
    }
}

// The extended-options dialog lays the columns out again after a change of options.
TEST_F(LinePage, OptionColumnsFollowOptionsChangedWhileThePageIsOpen) {
    LinieP& page = Open();
    ASSERT_FALSE(page.ChBoxNak[0]->Visible());
    ASSERT_FALSE(page.CBoxVritLi[0]->Visible());
    K().OptNakPort = 1;
    K().OptLiNr1 = 1;
    page.UpdateOptionColumns();
    page.UpdateLineNumberLabels();
    EXPECT_TRUE(page.ChBoxNak[0]->Visible());
    EXPECT_TRUE(page.LabelNak->Visible());
    EXPECT_TRUE(page.CBoxVritLi[0]->Visible());
    EXPECT_EQ(page.CBoxVritLi[0]->Items().Count(), 255);
    D().SchnittstAllg.LiBuendel = 1;
    page.UpdateOptionColumns();
    page.UpdateLineNumberLabels();
    EXPECT_EQ(page.CBoxVritLi[0]->Items().Count(), 33) << "the virtual lines";
    EXPECT_EQ(page.CBoxVritLi[0]->Width(), 100);
}

} // namespace
