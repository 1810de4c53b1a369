// The interface page through its controls: the slot lists of the device types, loading and
// storing the slot records, the conflict rules and the reset question, the derived module
// entries, and the refusals that leave the record untouched.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/SchnittstWriters.h"
#include "rtl/Dialogs.h"
#include "support/ProcessTemp.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using IfPage = TFrame_System_Schnittst;

// Puts a page on a fresh document of device kind 4 and drives it through its controls. The records
// are not in slot order: X1 is port record 5, X2 is record 4, X3X5 is record 3 and X6 is record 6.
// Tests fill the records first and open the page afterwards, because the page takes its state from
// them when it opens.
class InterfacePage : public kittest::KitTest {
protected:
    InterfacePage() {
        RegisterProgramPages();
        Doc().CfgKunde.DevKind = 4;
        harness.Gf().ResetLinienFrom(0, 0); // lines and ports not in use
    }
    // The registry is shared through free functions, so the pages that a test registers, hosted
    // ones included, have to be taken out again before the next test.
    ~InterfacePage() override { pages::ClearRegistry(); }
    TCfgDocument& Doc() { return harness.Doc(); }
    TCfgData& D() { return Doc().CfgData; }
    // The cast is unchecked: it holds as long as the page registered for this table slot is the
    // interface page.
    IfPage& Open() { return static_cast<IfPage&>(harness.Open(TPageSlot::System_Schnittst, 42)); }
    // Writes straight into the port record and touches two words only. Active flag, parity, number
    // and type name keep what they held, and an already open page shows nothing of it.
    void SetSlot(int record, int function, int rate) {
        D().SchnittstPort[record].Funktion = static_cast<std::uint32_t>(function);
        D().SchnittstPort[record].Baudrate = static_cast<std::uint32_t>(rate);
    }
    static std::vector<std::string> Items(const TComboBox* c) { return c->Items().ToVector(); }
    static bool Offers(const TComboBox* c, const std::string& text) { return c->Items().IndexOf(text) >= 0; }
    // Gives -1 for a text the list does not hold, so a misspelt entry would reach UserSelect as
    // "nothing selected".
    static int IndexOf(const TComboBox* c, const std::string& text) { return c->Items().IndexOf(text); }
};

// Reopens the page for each pair of device type and ESPA switch, since the lists are checked as
// they stand after opening. Type 11 with the switch on offers remote access, UMTS and ESPA
// together; type 12 without it offers UMTS alone of the three.
TEST_F(InterfacePage, SlotListsFollowDeviceTypeAndEspaSwitch) {
    struct Case {
        int devTyp;
        int isEspa;
        bool fzs, umts, espa, espaTypEnabled, groupBox;
    };
    const Case cases[] = {
        {0, 0, true, false, false, false, false}, {12, 0, false, true, false, false, false},
        {11, 1, true, true, true, true, false},   {3, 1, true, false, true, true, true},
        {9, 0, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devTyp);
        D().Geraet.DevTyp = static_cast<std::uint32_t>(c.devTyp);
        harness.Ctx().IsEspa = c.isEspa;
        IfPage& page = Open();
        for (TComboBox* slot : {page.CoBoxX1, page.CoBoxX2}) {
            EXPECT_EQ(Offers(slot, "Remote access"), c.fzs);
            EXPECT_EQ(Offers(slot, "UMTS modem"), c.umts);
            EXPECT_EQ(Offers(slot, "ESPA interface"), c.espa);
        }
        EXPECT_EQ(Offers(page.CoBoxX3X5, "UMTS modem"), c.umts);
        EXPECT_EQ(Offers(page.CoBoxX3X5, "ESPA interface"), c.espa);
        // Unlike the other slots, X6 has the same two entries for every device type in the table.
        EXPECT_EQ(Items(page.CoBoxX6), (std::vector<std::string>{"No function", "ABI panel"}));
        EXPECT_EQ(page.CoBoxEspaTyp->Enabled(), c.espaTypEnabled);
        EXPECT_EQ(page.CoBoxEspaTyp->ItemIndex(), 0);
        EXPECT_EQ(page.GroupBoxWeg->Visible(), c.groupBox);
    }
}

// An empty slot is a valid state: "No function" is a real entry at index 0, while the rate has no
// entry for it and stays at -1. The store still writes the slot's own number into the inactive
// record.
TEST_F(InterfacePage, EmptySlotsLoadAsNoneAndStoreInactive) {
    IfPage& page = Open();
    for (TComboBox* c : {page.CoBoxX1, page.CoBoxX2, page.CoBoxX3X5, page.CoBoxX6})
        EXPECT_EQ(c->ItemIndex(), 0);
    for (TComboBox* c : {page.CoBoxBaudrX1, page.CoBoxBaudrX2, page.CoBoxBaudrX3X5, page.CoBoxBaudrX6})
        EXPECT_EQ(c->ItemIndex(), -1);
    page.LoadStore(1);
    for (int r : {3, 4, 5, 6}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(+D().SchnittstPort[r].Aktiv, 0);
        EXPECT_EQ(+D().SchnittstPort[r].Funktion, 0u);
        EXPECT_EQ(+D().SchnittstPort[r].SchnittstNr, static_cast<std::uint32_t>(r));
    }
}

// Loads one slot from its record, stores the page unchanged and checks both results: the port
// record and the module entry derived from the function. Remote access and UMTS derive no module,
// which the table marks with a wanted type of 0.
TEST_F(InterfacePage, StoredSlotRecordsAndDerivedModules) {
    struct Case {
        const char* what;
        int record, function, rate, variant;
        std::uint32_t wantRate, wantParity;
        int wantTyp, wantVariant;
    };
    // The loaded rate counts only where the function leaves it open: UMTS read with 9600 is stored
    // as 115200, remote access read with 9600 stays at 9600. ABI on X6 has no serial settings to
    // keep, so rate and parity end as 0xFFFFFFFF and 255.
    const Case cases[] = {
        {"UMTS on X1 is always 115200", 5, 11, 9600, 0, 115200, 'n', 0, 0},
        {"Sintony on X1", 5, 13, 1200, 0, 1200, 'e', 10, 26},
        {"remote access keeps its loaded rate", 5, 2, 9600, 0, 9600, 'n', 0, 0},
        {"Securiton type 2 on X3X5", 3, 5, 19200, 22, 19200, 'e', 10, 22},
        {"Hager on X2", 4, 4, 19200, 0, 19200, 'n', 9, 41},
        {"CM2031 on X2", 4, 6, 19200, 0, 19200, 'e', 10, 23},
        {"ABI protocol 1 on X6", 6, 8, 0, 12, 0xFFFFFFFF, 255, 7, 12},
    };
    // On a type without UMTS the first row would find no list entry, and its record would stay at
    // 9600 instead of becoming 115200.
    D().Geraet.DevTyp = 11; // offers UMTS
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ports and modules are wiped for each row; a module left from the row before would be
        // counted below as a second entry.
        std::memset(&D().SchnittstPort, 0, sizeof D().SchnittstPort);
        std::memset(&D().Modul, 0, sizeof D().Modul);
        SetSlot(c.record, c.function, c.rate);
        // Where a function has several panel types, the choice is read back from the module entry.
        // It is planted at index 1 on purpose: the store must carry variant 22 or 12 over without
        // leaving this entry beside the new one.
        if (c.variant != 0) {
            D().Modul[1].Typ = static_cast<std::uint32_t>(schnittst::DerivedModulTyp(c.function));
            D().Modul[1].Variante = static_cast<std::uint32_t>(c.variant);
        }
        IfPage& page = Open();
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 0);
        const TCfgSchnittstPort& p = D().SchnittstPort[c.record];
        EXPECT_EQ(+p.Funktion, static_cast<std::uint32_t>(c.function));
        // X6 stays inactive even with a function stored; the other slots become active.
        EXPECT_EQ(+p.Aktiv, c.record == 6 ? 0 : 1);
        EXPECT_EQ(+p.Baudrate, c.wantRate);
        EXPECT_EQ(+p.Paritaet, c.wantParity);
        // The derived entry is registered once, in the first empty slot, and no older copy stays.
        int entries = 0;
        // Walks the whole table, not just the first entry, so a stale copy at any index shows up
        // in the count.
        for (const TCfgModul& m : D().Modul)
            if (m.Typ != 0) {
                ++entries;
                EXPECT_EQ(+m.Typ, static_cast<std::uint32_t>(c.wantTyp));
                EXPECT_EQ(+m.Variante, static_cast<std::uint32_t>(c.wantVariant));
            }
        EXPECT_EQ(entries, c.wantTyp != 0 ? 1 : 0);
    }
}

// A store rebuilds the derived entry each time, so it must replace its former one and not append.
// Bus modules are judged by the slot they hang on: the one on X3X5 stays at index 2, the one on X1
// goes because X1 carries no bus.
TEST_F(InterfacePage, RepeatedStoresKeepOneDerivedEntryAndTheBusModules) {
    SetSlot(3, 1, 9600);  // X3X5 extension bus
    SetSlot(4, 4, 19200); // X2 Hager is excluded by a bus on X3X5 only when chosen by the user
    D().Modul[2] = TCfgModul{};
    D().Modul[2].Typ = 15;
    D().Modul[2].SchnittstNr = 3;
    D().Modul[3].Typ = 4;
    D().Modul[3].SchnittstNr = 5; // on X1, which has no bus: removed
    IfPage& page = Open();
    for (int i = 0; i < 3; ++i)
        page.LoadStore(1);
    EXPECT_EQ(+D().Modul[2].Typ, 15u);
    EXPECT_EQ(+D().Modul[3].Typ, 0u);
    int hager = 0;
    // Each comparison adds 0 or 1; three stores that only appended would give 3 here.
    for (const TCfgModul& m : D().Modul)
        hager += m.Typ == 9 && m.Variante == 41;
    EXPECT_EQ(hager, 1);
}

TEST_F(InterfacePage, ASlotWhoseFunctionItsListLacksKeepsItsPortRecord) {
    // X3X5 takes no serial remote access, device type 0 no UMTS: the records stay as read.
    for (const auto& [record, function] : {std::pair{3, 2}, std::pair{5, 11}}) {
        SCOPED_TRACE(record);
        std::memset(&D().SchnittstPort, 0, sizeof D().SchnittstPort);
        SetSlot(record, function, 9600);
        // A name that the page would not produce itself, so a rewritten record differs even if
        // function and rate happen to match.
        std::strcpy(D().SchnittstPort[record].TypName, "own device");
        const TCfgSchnittstPort before = D().SchnittstPort[record];
        IfPage& page = Open();
        // Index -1 stands for a function the list does not know. It must not be confused with
        // index 0, which is "No function" and would be stored as such.
        EXPECT_EQ((record == 3 ? page.CoBoxX3X5 : page.CoBoxX1)->ItemIndex(), -1);
        // Changes another control, so the page has real input to store while the unknown slot is
        // left out.
        page.CoBoxX7->UserSelect(2);
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(std::memcmp(&before, &D().SchnittstPort[record], sizeof before), 0);
    }
}

// The delay has to be checked before the first word is written. X2 is changed as well, so a store
// that wrote the slots first and refused afterwards would be caught by the comparison of the whole
// record.
TEST_F(InterfacePage, RefusedSigDelayChangesNoWord) {
    D().SchnittstAllg.X7Funktion = 1;
    D().SchnittstAllg.X7SigDelay = 5;
    SetSlot(4, 4, 19200);
    // Type 9 with variant 41 is the entry derived from a Hager panel, so the module table agrees
    // with X2 at the start.
    D().Modul[0].Typ = 9;
    D().Modul[0].Variante = 41;
    IfPage& page = Open();
    EXPECT_EQ(page.EditSigDelay->Text(), "5");
    page.CoBoxX2->SetItemIndex(0); // changed without a handler: a store would clear X2
    // "0" is refused although it is a number, and "7a" although it begins with one.
    for (const char* bad : {"", "0", "**", "7a"}) {
        SCOPED_TRACE(bad);
        Doc().FramesReady = 0; // the text as it may stand before the change check sees it
        page.EditSigDelay->SetText(bad);
        Doc().FramesReady = 1;
        const TCfgData before = D();
        dialogs.ExpectBox("Please enter a number");
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0);
    }
}

// Covers the change check, which acts while typing, as opposed to the refusal at store time. An
// emptied field turns into 20 without a message being expected, and "**" does so with one. The 20
// is stored even though X7 is switched off at the end.
TEST_F(InterfacePage, SigDelayEmptiedByTheUserBecomesTwenty) {
    D().SchnittstAllg.X7Funktion = 2;
    D().SchnittstAllg.X7SigDelay = 7;
    IfPage& page = Open();
    page.EditSigDelay->UserSetText("");
    EXPECT_EQ(page.EditSigDelay->Text(), "20");
    dialogs.ExpectBox("Please enter a number");
    page.EditSigDelay->UserSetText("**");
    EXPECT_EQ(page.EditSigDelay->Text(), "20");
    page.CoBoxX7->UserSelect(0);
    page.LoadStore(1);
    EXPECT_EQ(+D().SchnittstAllg.X7Funktion, 0u);
    EXPECT_EQ(+D().SchnittstAllg.X7SigDelay, 20u);
}

// The page must write back a group type that it cannot show, rather than the value of an empty
// selection. Type 4 additionally brings a module entry of type 10, variant 27.
TEST_F(InterfacePage, GroupTypesTheListLacksSurviveOpenAndStore) {
    D().Geraet.DevTyp = 3;
    for (std::uint32_t grp : {2u, 4u}) {
        SCOPED_TRACE(grp);
        D().Geraet.GrpTyp = grp;
        // Leaves the module table to this pass alone, so an entry found below was written by this
        // store.
        std::memset(&D().Modul, 0, sizeof D().Modul);
        IfPage& page = Open();
        page.LoadStore(1);
        EXPECT_EQ(+D().Geraet.GrpTyp, grp);
        bool video = false;
        for (const TCfgModul& m : D().Modul)
            video = video || (m.Typ == 10 && m.Variante == 27 && m.Anbindung == 1);
        EXPECT_EQ(video, grp == 4);
    }
}

// The way is one choice for the whole group but is held in every destination. One destination with
// the option set is enough to show index 1, and the store then brings all of them into line.
TEST_F(InterfacePage, GroupWayOfPanelDestinations) {
    D().Geraet.DevTyp = 3;
    D().Geraet.GrpTyp = 2;
    D().GmaIpZiel[2].Opt1 = 1;
    IfPage& page = Open();
    EXPECT_EQ(page.CoBoxGrpWay->ItemIndex(), 1);
    page.LoadStore(1);
    for (const TCfgGmaIpZiel& z : D().GmaIpZiel)
        EXPECT_EQ(+z.Opt1, 1u);
}

// Loads up to four functions, lets the user choose one more and checks which slots give way, first
// on the page and then in the records. For example, a bus on X1 and a Securiton panel on X3X5 are
// both cleared when ABI is chosen on X6, leaving 0, 0, 0, 8.
TEST_F(InterfacePage, ConflictRulesClearTheExcludedSlots) {
    struct Case {
        const char* what;
        int x1, x2, x3, x6; // loaded functions
        TFrame_System_Schnittst::TSlot changed;
        const char* choose;
        int wantX1, wantX2, wantX3, wantX6;
    };
    using S = TFrame_System_Schnittst;
    const Case cases[] = {
        {"two buses stay", 0, 0, 1, 0, S::SlotX1, "Extension bus", 1, 0, 1, 0},
        {"remote access on one slot", 0, 2, 0, 0, S::SlotX1, "Remote access", 2, 0, 0, 0},
        {"a panel excludes a bus", 1, 0, 0, 0, S::SlotX2, "Hager panel", 0, 4, 0, 0},
        {"ABI clears panels and buses", 1, 0, 5, 0, S::SlotX6, "ABI panel", 0, 0, 0, 8},
        {"Sintony on X3X5 clears the X1 bus", 1, 0, 0, 0, S::SlotX3X5, "Sintony panel", 0, 0, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four slots are set in each pass because the handler stored the outcome of the pass
        // before.
        SetSlot(5, c.x1, 9600);
        SetSlot(4, c.x2, 9600);
        SetSlot(3, c.x3, 9600);
        SetSlot(6, c.x6, 9600);
        IfPage& page = Open();
        // The last branch takes whatever is not X1, X2 or X6, so a case for a further slot needs
        // its own branch.
        TComboBox* combo = c.changed == S::SlotX1   ? page.CoBoxX1
                           : c.changed == S::SlotX2 ? page.CoBoxX2
                           : c.changed == S::SlotX6 ? page.CoBoxX6
                                                    : page.CoBoxX3X5;
        // List positions are not function numbers, so the entry is found by its text and the
        // result is compared as a function, such as 13 for Sintony. UserSelect also runs the
        // handler, which SetItemIndex would not.
        combo->UserSelect(IndexOf(combo, c.choose));
        EXPECT_EQ(page.SlotFunction(S::SlotX1), c.wantX1);
        EXPECT_EQ(page.SlotFunction(S::SlotX2), c.wantX2);
        EXPECT_EQ(page.SlotFunction(S::SlotX3X5), c.wantX3);
        EXPECT_EQ(page.SlotFunction(S::SlotX6), c.wantX6);
        // The handler stored the page: the records say the same.
        EXPECT_EQ(+D().SchnittstPort[5].Funktion, static_cast<std::uint32_t>(c.wantX1));
        EXPECT_EQ(+D().SchnittstPort[4].Funktion, static_cast<std::uint32_t>(c.wantX2));
        EXPECT_EQ(+D().SchnittstPort[3].Funktion, static_cast<std::uint32_t>(c.wantX3));
        EXPECT_EQ(+D().SchnittstPort[6].Funktion, static_cast<std::uint32_t>(c.wantX6));
    }
}

// A rate read from the record survives opening, while a function picked by the user brings its
// own: CM2031 turns 9600 into 19200 and locks the field.
TEST_F(InterfacePage, RatePresetsAndLockedRates) {
    // Remote access on both X1 and X2 breaks the one-slot rule, yet both stay after loading; the
    // rule acts on a user's choice.
    SetSlot(5, 2, 9600);
    SetSlot(4, 2, 9600);
    IfPage& page = Open();
    // The first fill keeps the loaded rate.
    EXPECT_EQ(page.CoBoxBaudrX1->Text(), "9600");
    EXPECT_EQ(page.CoBoxBaudrX2->Text(), "9600");
    page.CoBoxX2->UserSelect(IndexOf(page.CoBoxX2, "CM2031 panel"));
    EXPECT_EQ(page.CoBoxBaudrX2->Text(), "19200");
    EXPECT_FALSE(page.CoBoxBaudrX2->Enabled());
    EXPECT_FALSE(page.CoBoxGmaTypX2->Enabled()); // a single panel type is no choice
    page.CoBoxX3X5->UserSelect(IndexOf(page.CoBoxX3X5, "Securiton panel"));
    EXPECT_TRUE(page.CoBoxGmaTypX3X5->Enabled());
    EXPECT_EQ(page.CoBoxGmaTypX3X5->Items().Count(), 2);
    // The Securiton panel just chosen on X3X5 has pushed the CM2031 panel off X2.
    EXPECT_EQ(page.SlotFunction(TFrame_System_Schnittst::SlotX2), 0);
}

// Choosing a panel would remove the bus on X1, and with a line in use the user is asked first.
// "No" must put the selection back and leave line, module and port alone; "Yes" clears them and
// stores the panel.
TEST_F(InterfacePage, ResetQuestionBothWays) {
    SetSlot(5, 1, 9600); // X1 bus with a module
    D().Modul[1].Typ = 4;
    D().Modul[1].SchnittstNr = 5;
    D().Linie[3].LiFkt = 2; // a line in use
    {
        // The refusal changes nothing in the checked records, so the second half can start from
        // them without a new setup. The block also keeps this page reference from being used after
        // the page is opened again.
        IfPage& page = Open();
        dialogs.ExpectBox("", rtl::IDNO);
        page.CoBoxX2->UserSelect(IndexOf(page.CoBoxX2, "Hager panel"));
        EXPECT_EQ(page.SlotFunction(TFrame_System_Schnittst::SlotX2), 0);
        EXPECT_EQ(page.SlotFunction(TFrame_System_Schnittst::SlotX1), 1);
        EXPECT_EQ(+D().Linie[3].LiFkt, 2u);
        EXPECT_EQ(+D().Modul[1].Typ, 4u);
        EXPECT_EQ(+D().SchnittstPort[4].Funktion, 0u);
    }
    IfPage& page = Open();
    dialogs.ExpectBox("", rtl::IDYES);
    page.CoBoxX2->UserSelect(IndexOf(page.CoBoxX2, "Hager panel"));
    EXPECT_EQ(page.SlotFunction(TFrame_System_Schnittst::SlotX1), 0);
    // The answer reaches beyond the slots: the line's function is reset too.
    EXPECT_EQ(+D().Linie[3].LiFkt, 0u);
    EXPECT_EQ(+D().SchnittstPort[5].Funktion, 0u);
    EXPECT_EQ(+D().SchnittstPort[4].Funktion, 4u);
    EXPECT_EQ(+D().Modul[1].Typ, 0u); // the bus module went with its bus
    EXPECT_TRUE(Doc().CfgModified != 0);
}

// A slot the device kind cannot use reads as function 0 even though its record holds a Hager
// panel. Kind 2 keeps X2 usable and so shows 4; kind 3 locks X1 and X2.
TEST_F(InterfacePage, SlotsUnusableForTheDeviceKind) {
    for (std::uint32_t kind : {3u, 2u}) {
        SCOPED_TRACE(kind);
        Doc().CfgKunde.DevKind = kind;
        SetSlot(4, 4, 19200);
        IfPage& page = Open();
        EXPECT_FALSE(page.CoBoxX1->Enabled());
        EXPECT_EQ(page.CoBoxX2->Enabled(), kind == 2);
        EXPECT_EQ(page.SlotFunction(TFrame_System_Schnittst::SlotX2), kind == 2 ? 4 : 0);
    }
}

TEST_F(InterfacePage, ReadOnlyViewStoresNothing) {
    Doc().CfgKunde.ViewOnly = 1;
    SetSlot(5, 2, 9600);
    IfPage& page = Open();
    EXPECT_FALSE(page.GroupBoxCom->Enabled());
    // Leaves page and record in disagreement, so a store that ignored the read-only flag would
    // clear X1 and fail the comparison.
    page.CoBoxX1->SetItemIndex(0);
    const TCfgData before = D();
    page.LoadStore(1);
    EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0);
}

// Relies on the harness starting with the ESPA switch off; the store then resets the three words
// to 0 instead of keeping what was loaded.
TEST_F(InterfacePage, EspaWordsClearedWithoutTheSwitch) {
    D().SysErw.KOZDVerb = 1;
    D().SysErw.JQPoll = 1;
    D().SysErw.EspaTyp = 1;
    IfPage& page = Open();
    page.LoadStore(1);
    EXPECT_EQ(+D().SysErw.KOZDVerb, 0u);
    EXPECT_EQ(+D().SysErw.JQPoll, 0u);
    EXPECT_EQ(+D().SysErw.EspaTyp, 0u);
}

TEST_F(InterfacePage, GoldenControlTrees) {
    for (int devTyp : {0, 2, 9, 12}) {
        SCOPED_TRACE(devTyp);
        D().Geraet.DevTyp = static_cast<std::uint32_t>(devTyp);
        // X1 needs a function its list offers, otherwise the tree would show an empty selection:
        // type 12 has UMTS but no remote access, the others the reverse.
        SetSlot(5, devTyp == 12 ? 11 : 2, 19200);
        SetSlot(4, 4, 19200);
        D().SchnittstAllg.NetzTyp = 3;
        D().SchnittstAllg.X7Funktion = 1;
        D().SchnittstAllg.X7SigDelay = 5;
        Open();
        // Each device type has a reference tree of its own, so another type in the loop needs
        // another reference.
        kittest::ExpectGolden("Schnittst_dev" + std::to_string(devTyp), harness.Dump());
    }
}

// Calls the writer without a page. The record is static and therefore starts zeroed, and the calls
// build on each other, with record 3 written twice.
TEST(SchnittstWriters, PortRecordDefaults) {
    static TCfgData d;
    schnittst::StoreSlotRecord(d, 6, 2, 8, "", -1, 255);
    EXPECT_EQ(+d.SchnittstPort[6].Aktiv, 0);
    EXPECT_EQ(+d.SchnittstPort[6].SchnittstNr, 6u);
    schnittst::StoreSlotRecord(d, 5, 5, 11, "x", 0, 101);
    // The function decides here as it does on the page: 11 brings 115200 and no parity, 13 brings
    // 1200 and even parity.
    EXPECT_EQ(+d.SchnittstPort[5].Baudrate, 115200u);
    EXPECT_EQ(+d.SchnittstPort[5].Paritaet, static_cast<std::uint32_t>('n'));
    schnittst::StoreSlotRecord(d, 3, 3, 13, "", -1, 255);
    EXPECT_STREQ(d.SchnittstPort[3].TypName, "GMA2465");
    EXPECT_EQ(+d.SchnittstPort[3].Baudrate, 1200u);
    EXPECT_EQ(+d.SchnittstPort[3].Paritaet, static_cast<std::uint32_t>('e'));
    schnittst::StoreSlotRecord(d, 3, 3, 2, "a name longer than twenty characters", 1, 255);
    // The name is cut after 20 characters, so a longer one cannot run into the fields behind it.
    EXPECT_EQ(std::string(d.SchnittstPort[3].TypName), "a name longer than t");
    const TCfgData before = d;
    // There is no slot record 7 to write: the call must leave the whole document as it was, not
    // just the ports.
    schnittst::StoreSlotRecord(d, 7, 7, 2, "", -1, 255);
    EXPECT_EQ(std::memcmp(&before, &d, sizeof d), 0);
}

// Entries go into the first empty place of the module table, under two limits: a group entry of
// type 18 anywhere in the table stops further ones, and a full table is left unchanged.
TEST(SchnittstWriters, DerivedModuleSlots) {
    static TCfgData d;
    schnittst::AddInterfaceModule(d, 8, 11, 0, 6);
    EXPECT_EQ(+d.Modul[0].Typ, 7u);
    EXPECT_EQ(+d.Modul[0].Anbindung, 2u);
    d.Modul[5].Typ = 18;
    schnittst::AddInterfaceModule(d, 3, 42, 0, 4);
    EXPECT_EQ(+d.Modul[1].Typ, 0u); // a group entry blocks further entries
    d.Modul[5].Typ = 0;
    // Fills every place, so the next call finds no empty one and must not write past the end or
    // over an entry.
    for (TCfgModul& m : d.Modul)
        m.Typ = 4;
    const TCfgData before = d;
    schnittst::AddInterfaceModule(d, 3, 42, 0, 4);
    EXPECT_EQ(std::memcmp(&before, &d, sizeof d), 0);
}

// The button depends on two things: the group type must have a destinations page, and that page
// must be registered with a way to create it. The test takes away first the one and at the end the
// other.
TEST_F(InterfacePage, TheGroupDestinationsButtonOpensItsHostDialogWherePageExists) {
    Doc().CfgKunde.ViewOnly = 1; // the destinations are shown in a locked view too
    {
        // Without the page there is nothing to open: the panel group's page of kind "8".
        D().Geraet.GrpTyp = 4;
        // An empty factory makes the kind known but leaves no page to create.
        pages::RegisterHostedPage("8", {});
        IfPage& page = Open();
        EXPECT_FALSE(page.ButtonCfg->Enabled());
    }
    D().Geraet.GrpTyp = 1; // a server group: its destinations page is kind "5"
    pages::RegisterHostedPage(
        "5", [](TComponent* owner, const TPageArgs& args) -> TCfgPage* { return new TCfgPage(owner, args); });
    IfPage& page = Open();
    ASSERT_TRUE(page.ButtonCfg->Enabled());
    std::string opened;
    // Runs when the dialog goes modal, notes what it hosts and ends it with Cancel; without a
    // result the modal call would have nobody to close it. The hook holds a reference to a local
    // string, so it is removed right after the click.
    Application->OnModalBegin = [&opened](TCustomForm& f) {
        if (auto* host = dynamic_cast<TFormNeutral*>(&f))
            opened = host->Kind + (host->FrameJulK5 ? " with its page" : "");
        f.SetModalResult(mrCancel);
    };
    page.ButtonCfg->Click(); // its group box shows only for the group paths
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(opened, "5 with its page");
    // A group type without destinations leaves the button off.
    page.CoBoxGrpTyp->SetItemIndex(0);
    // Setting the index from code does not run the handler, so it is called by hand.
    page.CoBoxGrpTyp->OnChange(page.CoBoxGrpTyp);
    EXPECT_FALSE(page.ButtonCfg->Enabled());
}

} // namespace

// Whatever the user picks in a slot's list comes back after the image is saved and opened
// again, on every device type.
TEST_F(InterfacePage, PickedFunctionsSurviveTheImage) {
    const std::string file = testing_support::ProcessTempFile("iface.img");
    dialogs.AnswerAllBoxes(rtl::IDYES); // a reset question or a conflict message on the way
    for (int devTyp = 0; devTyp <= 12; ++devTyp) {
        for (const char* slot : {"CoBoxX1", "CoBoxX2", "CoBoxX3X5", "CoBoxX6"}) {
            D().Geraet.DevTyp = static_cast<std::uint32_t>(devTyp);
            Open();
            // The first opening serves just to count the entries, which depend on the device type.
            // Item 0 is "No function" and is skipped below.
            const int count = harness.Find<TComboBox>(slot)->Items().Count();
            for (int item = 1; item < count; ++item) {
                // The pass before ended by reading an image into the same document, so ports,
                // modules and device type are set afresh before each pick.
                std::memset(&D().SchnittstPort, 0, sizeof D().SchnittstPort);
                std::memset(&D().Modul, 0, sizeof D().Modul);
                D().Geraet.DevTyp = static_cast<std::uint32_t>(devTyp);
                D().Geraet.DevSubTyp = devTyp == 2 ? 1 : 0; // a type-2 image names its variant
                Open();
                // Looked up again because the page has been opened anew since the count.
                auto* combo = harness.Find<TComboBox>(slot);
                // A locked slot is locked for each of its entries, so the remaining ones are
                // skipped as well.
                if (!combo->Enabled()) break;
                // Kept as a copy, since it must outlast the page, which is closed before the image
                // is written.
                const std::string picked = combo->Items()[item];
                SCOPED_TRACE("device type " + std::to_string(devTyp) + ", " + slot + " " + picked);
                combo->UserSelect(item);
                harness.Page()->LoadStore(1);
                if (Doc().StoreError != 0) continue; // refused with its message: nothing to keep
                harness.Close();
                ASSERT_EQ(Dyna_Speicher_Fkt::WriteCfgImage(Doc(), harness.Ctx(), 0, file).Value, 1);
                const TImageResult read = Dyna_Speicher_Fkt(Doc(), harness.Ctx()).ReadCfgFile(file, 0);
                ASSERT_EQ(read.Value, 1) << read.MsgKey;
                Open();
                // Compared by the text the user picked, after the value has gone through record,
                // file, record and a newly opened page.
                EXPECT_EQ(harness.Find<TComboBox>(slot)->Text(), picked);
            }
        }
    }
}
