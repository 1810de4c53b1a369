// The interface page's extension bus frames through their controls: the lock between the two
// buses, the check and question before a module change moves the line and port ranges, the
// S/U ML set-up, the module count with an IP group, and the stores that keep slots apart.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/iface/FrameSystemSchnittstErw.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <cstring>
#include <string>

namespace {

using IfPage = TFrame_System_Schnittst;
using Erw = TFrame_System_Schnittst_Erw;

class ExtensionSlots : public kittest::KitTest {
protected:
    ExtensionSlots() {
        RegisterProgramPages();
        Doc().CfgKunde.DevKind = 4;
        Doc().CfgKunde.Numbering = 0; // fixed blocks: slot s has lines 15s-6.. and ports 8s-6..
        D().Geraet.DevTyp = 2;
        D().Modul[0].Typ = 4;
        harness.Gf().ResetLinienFrom(0, 0);
    }
    ~ExtensionSlots() override { pages::ClearRegistry(); }
    TCfgDocument& Doc() { return harness.Doc(); }
    TCfgData& D() { return Doc().CfgData; }
    void Bus(int record) { D().SchnittstPort[record].Funktion = 1; }
    void Fit(int slot, int typ, int bus) {
        D().Modul[slot].Typ = static_cast<std::uint32_t>(typ);
        D().Modul[slot].SchnittstNr = static_cast<std::uint32_t>(bus);
    }
    /// Opens the page with the ranges the page tree gives the record.
    IfPage& Open() {
        harness.Gf().ComposePageTree();
        return static_cast<IfPage&>(harness.Open(TPageSlot::System_Schnittst, 42));
    }
    static void Choose(Erw& f, int row, int typ) { f.CBoxType[row]->UserSelect(Erw::ItemOfType(typ)); }
};

TEST_F(ExtensionSlots, ABusFrameShowsWithItsSlotAndLocksThePartnerRow) {
    Bus(5);
    Bus(3);
    Fit(2, 15, 3);
    IfPage& page = Open();
    Erw& x1 = *page.FrameErw(Erw::kBusX1);
    Erw& x3 = *page.FrameErw(Erw::kBusX3X5);
    ASSERT_TRUE(x1.Shown());
    ASSERT_TRUE(x3.Shown());
    EXPECT_EQ(x1.CBoxType[0]->Items().Count(), Erw::kTypes);
    EXPECT_EQ(x1.CBoxType[0]->Text(), "None");
    // The X3X5 module of slot 2 is shown there and locks row 1 of X1.
    EXPECT_EQ(x3.RowType(1), 15);
    EXPECT_FALSE(x1.CBoxType[1]->Enabled());
    EXPECT_TRUE(x3.ChBoxAbge[1]->Enabled());
    EXPECT_FALSE(x3.ChBoxAbge[0]->Enabled());

    Choose(x1, 3, 5);
    EXPECT_FALSE(x3.CBoxType[3]->Enabled());
    EXPECT_EQ(+D().Modul[4].Typ, 5u);
    EXPECT_EQ(+D().Modul[4].SchnittstNr, 5u);
    EXPECT_EQ(+D().Modul[2].Typ, 15u); // the other bus's module stays
    Choose(x1, 3, 0);
    EXPECT_TRUE(x3.CBoxType[3]->Enabled());
    EXPECT_EQ(+D().Modul[4].Typ, 0u);

    // X1 back to no function: its frame goes and with it its modules, the partner rows open.
    Choose(x1, 4, 4);
    page.CoBoxX1->UserSelect(0);
    EXPECT_FALSE(x1.Shown());
    EXPECT_TRUE(x3.CBoxType[4]->Enabled());
    EXPECT_EQ(+D().Modul[5].Typ, 0u);
    EXPECT_EQ(+D().Modul[2].Typ, 15u);
}

TEST_F(ExtensionSlots, TheSecondListEntryFollowsTheDeviceKindAndStoresType4) {
    for (std::uint32_t kind : {4u, 2u}) {
        SCOPED_TRACE(kind);
        Doc().CfgKunde.DevKind = kind;
        Bus(3);
        std::memset(&D().Modul[1], 0, sizeof(TCfgModul));
        IfPage& page = Open();
        Erw& x3 = *page.FrameErw(Erw::kBusX3X5);
        EXPECT_EQ(x3.CBoxType[0]->Items().Strings(1), kind == 2 ? "JIQ4" : "JIQ3");
        x3.CBoxType[0]->UserSelect(1);
        EXPECT_EQ(+D().Modul[1].Typ, 4u);
        EXPECT_EQ(+D().Modul[1].SchnittstNr, 3u);
    }
}

// Slot 1 has lines 9..23 and ports 2..9, slot 2 lines 24..38 and ports 10..17.
TEST_F(ExtensionSlots, AModuleChangeAsksBeforeItMovesLinesAndPortsInUse) {
    struct Case {
        const char* what;
        int fitted1;        // module of slot 1 before (0 none)
        int usedLine;       // 0-based line in use, -1 none
        int refLineSlot;    // line 2 switches a port of this slot (-1 none)
        const char* expect; // part of the box shown, "" none
        int answer;
        bool changed; // the new module was taken
        bool lineReset;
    };
    const Case cases[] = {
        {"nothing later in use: no question", 4, -1, -1, "", 0, true, false},
        {"a line of the range in use, Yes", 4, 10, -1, " Linien: 9 --> 10 / Ports: 2 --> 3", rtl::IDYES, true,
         true},
        {"a line of the range in use, No", 4, 10, -1, " Linien: 9 --> 10", rtl::IDNO, false, false},
        {"empty row: the range starts at the next slot with lines", 0, 30, -1, " Linien: 24 --> 30",
         rtl::IDYES, true, true},
        {"a line before switches a port of a moved module", 4, 10, 2, "still switches a port", rtl::IDOK,
         false, false},
        {"a line before switching a base port is no obstacle", 4, 10, 0, " Linien: 9 --> 10", rtl::IDYES,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.Gf().ResetLinienFrom(0, 0);
        Bus(5);
        std::memset(&D().Modul[1], 0, sizeof(TCfgModul) * 15);
        if (c.fitted1 != 0) Fit(1, c.fitted1, 5);
        Fit(2, 4, 5);
        D().Linie[2].LiFkt = 2; // a line before every range, with a function
        if (c.refLineSlot >= 0) {
            D().Linie[2].SecPort[0].Belegt = 1;
            D().Linie[2].SecPort[0].ModulSlot = static_cast<std::uint32_t>(c.refLineSlot);
        }
        if (c.usedLine >= 0) D().Linie[c.usedLine].LiFkt = 3;
        IfPage& page = Open();
        Erw& x1 = *page.FrameErw(Erw::kBusX1);
        if (*c.expect != 0) dialogs.ExpectBox(c.expect, c.answer);
        Choose(x1, 0, 15);
        EXPECT_EQ(x1.RowType(0), c.changed ? 15 : c.fitted1);
        EXPECT_EQ(+D().Modul[1].Typ, static_cast<std::uint32_t>(c.changed ? 15 : c.fitted1));
        if (c.usedLine >= 0) {
            EXPECT_EQ(+D().Linie[c.usedLine].LiFkt, c.lineReset ? 0u : 3u);
        }
        EXPECT_EQ(+D().Linie[2].LiFkt, 2u); // before the range: never reset
    }
}

TEST_F(ExtensionSlots, TypesWithMoreFunctionsWarnAndTheSuMLLineComesAndGoes) {
    Bus(5);
    IfPage& page = Open();
    Erw& x1 = *page.FrameErw(Erw::kBusX1);
    dialogs.ExpectBox("extended line functions");
    Choose(x1, 0, 2);
    EXPECT_EQ(+D().Modul[1].Typ, 2u);
    EXPECT_FALSE(x1.ChBoxSuML[0]->Visible());

    // With the option the box shows; checking it sets up the slot's last line and two ports.
    Doc().CfgKunde.OptLiFkt = 1;
    harness.Gf().ComposePageTree();
    page.RefreshErwFrames();
    ASSERT_TRUE(x1.ChBoxSuML[0]->Visible());
    EXPECT_TRUE(x1.LabelSU_ML->Visible());
    const TModulRange r = Doc().ModulRange[1];
    ASSERT_GE(r.LastPort, 2u);
    const TCfgLinie& line = D().Linie[r.LastLine - 1];
    const TCfgPort& p1 = D().Port[r.LastPort - 2];
    const TCfgPort& p2 = D().Port[r.LastPort - 1];
    x1.ChBoxSuML[0]->UserClick();
    EXPECT_STREQ(line.Txt, "Dornavel Linie");
    EXPECT_EQ(+line.LiFkt, 4u);
    EXPECT_EQ(+line.ModulIdx, 1u);
    EXPECT_EQ(+line.SecPort[2].ModulAusgang, 8u);
    EXPECT_EQ(+p1.Modul, 1u);
    EXPECT_EQ(+p1.ModulPos, 8u);
    EXPECT_EQ(+p1.Fkt, 1u);
    EXPECT_EQ(+p2.ModulPos, 9u);
    EXPECT_EQ(+p2.Fkt, 3u);
    EXPECT_EQ(+Doc().CfgKunde.OptBereich, 1u);
    page.LoadStore(1);
    EXPECT_EQ(+D().Modul[1].SuML, 1u);

    // Loading a configuration with the flag checks the box and touches nothing.
    const TCfgData before = D();
    IfPage& again = Open();
    EXPECT_TRUE(again.FrameErw(Erw::kBusX1)->ChBoxSuML[0]->Checked());
    EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0);

    again.FrameErw(Erw::kBusX1)->ChBoxSuML[0]->UserClick();
    EXPECT_STREQ(line.Txt, "");
    EXPECT_EQ(+line.LiFkt, 0u);
    EXPECT_EQ(+p1.Modul, 0u);
    EXPECT_EQ(+p2.Fkt, 0u);
    EXPECT_EQ(+line.SecPort[2].ModulAusgang, 8u); // the third entry keeps its values
}

TEST_F(ExtensionSlots, TheSuMLFlagOfTheOtherBusSurvivesLoading) {
    Bus(5);
    Bus(3);
    Fit(3, 2, 3);
    D().Modul[3].SuML = 1;
    Doc().CfgKunde.OptLiFkt = 1;
    IfPage& page = Open();
    EXPECT_TRUE(page.FrameErw(Erw::kBusX3X5)->ChBoxSuML[2]->Checked());
    EXPECT_EQ(+D().Modul[3].SuML, 1u);
    page.LoadStore(1);
    EXPECT_EQ(+D().Modul[3].SuML, 1u);
}

TEST_F(ExtensionSlots, WithAnIpGroupTheFifteenthModuleIsRefused) {
    D().Geraet.DevTyp = 3;
    D().Geraet.GrpTyp = 1;
    Bus(5);
    Bus(3);
    for (int s = 1; s <= 14; ++s)
        Fit(s, 4, s <= 7 ? 5 : 3);
    IfPage& page = Open();
    Erw& x3 = *page.FrameErw(Erw::kBusX3X5);
    const TCfgModul before = D().Modul[15];
    dialogs.ExpectBox("at most 14");
    Choose(x3, 14, 5);
    EXPECT_EQ(Doc().StoreError, 1);
    EXPECT_EQ(x3.RowType(14), 0);
    EXPECT_EQ(std::memcmp(&before, &D().Modul[15], sizeof before), 0);
    EXPECT_EQ(x3.RowType(13), 4); // the modules that fit stay
}

TEST_F(ExtensionSlots, StoresKeepNoStaleEntryInSlotZero) {
    struct Case {
        const char* what;
        int record, function; // the slot that holds the derived entry
        int derivedTyp, anbindung;
    };
    const Case cases[] = {
        {"an ABI panel removed", 6, 8, 7, 2},
        {"a Hager panel removed", 4, 4, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(&D().SchnittstPort, 0, sizeof D().SchnittstPort);
        D().SchnittstPort[c.record].Funktion = static_cast<std::uint32_t>(c.function);
        D().Modul[0] = TCfgModul{};
        D().Modul[0].Typ = static_cast<std::uint32_t>(c.derivedTyp);
        D().Modul[0].Anbindung = static_cast<std::uint32_t>(c.anbindung);
        IfPage& page = Open();
        TComboBox* slot = c.record == 6 ? page.CoBoxX6 : page.CoBoxX2;
        slot->UserSelect(0);
        for (const TCfgModul& m : D().Modul)
            EXPECT_NE(+m.Typ, static_cast<std::uint32_t>(c.derivedTyp));
    }
}

TEST_F(ExtensionSlots, ARefusedStoreChangesNoSlot) {
    Bus(5);
    Bus(3);
    Fit(1, 4, 5);
    Fit(2, 15, 3);
    D().SchnittstAllg.X7Funktion = 1;
    D().SchnittstAllg.X7SigDelay = 5;
    IfPage& page = Open();
    page.FrameErw(Erw::kBusX1)->CBoxType[0]->SetItemIndex(0); // as it stands before its handler
    page.FrameErw(Erw::kBusX3X5)->CBoxType[1]->SetItemIndex(Erw::ItemOfType(5));
    Doc().FramesReady = 0;
    page.EditSigDelay->SetText("");
    Doc().FramesReady = 1;
    const TCfgData before = D();
    dialogs.ExpectBox("Please enter a number");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 1);
    EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0);
}

TEST_F(ExtensionSlots, ReloadShowsTheRecordAgain) {
    Bus(5);
    Fit(1, 4, 5);
    D().Modul[1].Abgeschaltet = 1;
    IfPage& page = Open();
    Erw& x1 = *page.FrameErw(Erw::kBusX1);
    EXPECT_TRUE(x1.ChBoxAbge[0]->Checked());
    Choose(x1, 1, 13);
    EXPECT_EQ(+D().Modul[2].Typ, 13u);
    D().Modul[2].Typ = 0; // Back restored a record without it
    page.Reload();
    EXPECT_EQ(x1.RowType(1), 0);
    EXPECT_EQ(x1.RowType(0), 4);
    EXPECT_TRUE(x1.ChBoxAbge[0]->Checked());
}

TEST_F(ExtensionSlots, GoldenControlTreeWithBothBusesAndTheStatusFrame) {
    Bus(5);
    Bus(3);
    D().SchnittstPort[4].Funktion = 5; // a Securiton panel on X2 shows the status frame
    Fit(1, 4, 5);
    Fit(2, 6, 5);
    Fit(3, 5, 3);
    D().Modul[1].Abgeschaltet = 1;
    D().GmaStatus.Nak = 1;
    Open();
    kittest::ExpectGolden("Schnittst_modules", harness.Dump());
}

} // namespace
