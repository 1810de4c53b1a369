// Page switching with probe pages: store, snapshot, Back, the kept line page, the save question.
#include "AppFixture.h"
#include "PageProbe.h"
#include "core/Globalfkt.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PlaceholderPage.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstring>

namespace apptest {
namespace {

// The tree of the configuration the fixture builds (device type 2, board JQW, a JIV module).
constexpr int kCustomer = 1, kSystem = 2, kSysMeld = 8, kPasswords = 10, kLineBoard = 13, kLineJiv = 14;

class PageSwitchTest : public AppTest {
protected:
    void SetUp() override {
        UseRegistryFolder();
        Start({}, true);
        pages::RegisterPage(TPageSlot::Kunde, Probe(log, "Kunde"));
        pages::RegisterPage(TPageSlot::System_All, Probe(log, "System"));
        pages::RegisterLinePage(Probe(log, "Linie"));
        TCfgKunde& k = form->Doc().CfgKunde;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.Numbering = 1;
        k.DevKind = 4;
        form->Doc().CfgData.Geraet.DevTyp = 2;
        form->Doc().CfgData.Modul[0].Typ = 1;
        form->Doc().CfgData.Modul[1].Typ = 2;
        form->GlobalFkt->BuildTreeView();
    }

    // The pages log into `log` until they go with the form.
    void TearDown() override { form.reset(); }

    TTreeNode* Node(int i) const { return form->TreeView->Items().Item(i); }
    int Selected() const {
        return form->TreeView->Selected() ? form->TreeView->Selected()->AbsoluteIndex() : -1;
    }
    void Select(int i) { form->TreeView->UserSelect(Node(i)); }
    TCfgPage* Slot(TPageSlot s) const { return form->PageFrame[static_cast<int>(s)]; }

    RegistryGuard guard;
    ProbeLog log;
};

TEST_F(PageSwitchTest, TheTreeOpensTheCustomerPage) {
    ASSERT_EQ(Node(kLineJiv)->Text(), "(1) JIV module");
    EXPECT_EQ(Selected(), kCustomer);
    ASSERT_NE(Slot(TPageSlot::Kunde), nullptr);
    EXPECT_EQ(Slot(TPageSlot::Kunde)->AdvGroupBox1->Parent(), form->AdvSmoothPanelMain);
    EXPECT_TRUE(Slot(TPageSlot::Kunde)->AdvGroupBox1->Visible());
    EXPECT_EQ(form->Doc().FramesReady, 1);
}

TEST_F(PageSwitchTest, ARefusedStoreKeepsTheNodeAndTheNextRequestIsHandled) {
    TCfgPage* kunde = Slot(TPageSlot::Kunde);
    log.refusing = {"Kunde"};
    Select(kSystem);
    EXPECT_EQ(Selected(), kCustomer);
    EXPECT_EQ(Slot(TPageSlot::Kunde), kunde);
    EXPECT_EQ(Slot(TPageSlot::System_All), nullptr);
    EXPECT_EQ(form->TreeChanging, 0u);
    EXPECT_EQ(form->Doc().StoreError, 1);

    log.refusing.clear();
    Select(kSystem);
    EXPECT_EQ(Selected(), kSystem);
    EXPECT_EQ(Slot(TPageSlot::Kunde), nullptr);
    EXPECT_EQ(log.Count("Kunde:delete"), 1);
    EXPECT_NE(Slot(TPageSlot::System_All), nullptr);
}

TEST_F(PageSwitchTest, BackRestoresBothBlocksByteForByte) {
    Select(kSystem); // the customer page stores, then the snapshot is taken
    const auto snapshot = std::make_unique<TCfgCopy>(form->Doc().CfgSnapshot);
    EXPECT_EQ(std::memcmp(&snapshot->Data, &form->Doc().CfgData, sizeof(TCfgData)), 0);
    EXPECT_EQ(snapshot->Kunde.Firma[0], 'P'); // the store reached the snapshot

    // Edits everywhere in both blocks.
    auto* data = reinterpret_cast<std::uint8_t*>(&form->Doc().CfgData);
    for (std::size_t i = 0; i < sizeof(TCfgData); i += 997)
        data[i] ^= 0x5A;
    std::memset(form->Doc().CfgKunde.Memo, 'x', 20);
    form->Doc().BackEnabled = 1;
    form->Doc().StoreError = 1;

    form->RestoreCfgSnapshot();
    EXPECT_EQ(std::memcmp(&snapshot->Data, &form->Doc().CfgData, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::memcmp(&snapshot->Kunde, &form->Doc().CfgKunde, sizeof(TCfgKunde)), 0);
    EXPECT_EQ(log.Count("System:Reload restoring=1"), 1);
    EXPECT_EQ(form->Doc().Restoring, 0);
    EXPECT_EQ(form->Doc().BackEnabled, 0);
    EXPECT_EQ(form->Doc().StoreError, 0);
}

TEST_F(PageSwitchTest, ThePointerOnBackIsToldToThePagesUntilItLeavesOrBackIsDone) {
    TControl& back = *form->AdvSmoothButtonBack;
    back.UserMouseEnter();
    EXPECT_EQ(form->BackHover, 1);
    ASSERT_NE(Slot(TPageSlot::Kunde), nullptr);
    EXPECT_TRUE(Slot(TPageSlot::Kunde)->Host()->PointerOnBack());
    back.UserMouseLeave();
    EXPECT_EQ(form->BackHover, 0);
    EXPECT_FALSE(Slot(TPageSlot::Kunde)->Host()->PointerOnBack());

    // Back restores and reloads with the pointer still there: what follows is a new edit.
    back.UserMouseEnter();
    form->Doc().BackEnabled = 1;
    back.SetEnabled(true);
    back.UserClick();
    EXPECT_EQ(log.Count("Kunde:Reload restoring=1"), 1);
    EXPECT_EQ(form->BackHover, 0);
}

TEST_F(PageSwitchTest, TheLinePageIsReinitialisedNotRebuilt) {
    Select(kLineJiv);
    TCfgPage* line = Slot(TPageSlot::Linie);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(log.Count("Linie:create 26/1"), 1);

    // Another page: the page the table keeps stores, stays alive and hides.
    Select(kCustomer);
    EXPECT_EQ(Slot(TPageSlot::Linie), line);
    EXPECT_EQ(log.Count("Linie:PrepareLeave"), 1);
    EXPECT_EQ(log.Count("Linie:StorePage"), 1);
    EXPECT_EQ(log.Count("Linie:Suspend"), 1);
    EXPECT_FALSE(line->AdvGroupBox1->Visible());

    // The board's line node: the same object, re-initialised for module 0.
    Select(kLineBoard);
    EXPECT_EQ(Slot(TPageSlot::Linie), line);
    EXPECT_EQ(log.Count("Linie:Reinit 25/0"), 1);
    EXPECT_EQ(log.Count("Linie:delete"), 0);
    EXPECT_EQ(line->PageModule, 0);
    EXPECT_TRUE(line->AdvGroupBox1->Visible());

    int lineCreates = 0;
    for (const std::string& c : log.calls)
        lineCreates += c.rfind("Linie:create", 0) == 0;
    EXPECT_EQ(lineCreates, 1);

    form->RunMenuCommand(TMenuId::MenuDateiClose, nullptr);
    EXPECT_EQ(log.Count("Linie:delete"), 1);
    EXPECT_EQ(Slot(TPageSlot::Linie), nullptr);
}

TEST_F(PageSwitchTest, ADoubleRequestIsRefusedOnce) {
    // A request that arrives while the previous one is being carried out (here: from inside
    // the store) is refused; the first goes through.
    bool nested = false;
    log.onStore = [&] {
        if (nested) return;
        nested = true;
        Select(kSysMeld);
    };
    Select(kSystem);
    EXPECT_TRUE(nested);
    EXPECT_EQ(Selected(), kSystem);
    EXPECT_NE(Slot(TPageSlot::System_All), nullptr);
    EXPECT_EQ(form->TreeChanging, 0u);

    // A request left pending is refused once, and clears the state.
    log.onStore = nullptr;
    form->TreeChanging = 1;
    Select(kCustomer);
    EXPECT_EQ(Selected(), kSystem);
    EXPECT_EQ(form->TreeChanging, 0u);
    Select(kCustomer);
    EXPECT_EQ(Selected(), kCustomer);
}

TEST_F(PageSwitchTest, AStoreErrorOfTheOpenPageSkipsTheLinePage) {
    Select(kLineJiv);
    Select(kCustomer);
    log.calls.clear();
    log.refusing = {"Kunde"};
    form->StoreFrames();
    EXPECT_EQ(log.Count("Kunde:LoadStore(1)"), 1);
    EXPECT_EQ(log.Count("Linie:LoadStore(1)"), 0);
    log.refusing = {"Linie"};
    form->StoreFrames();
    EXPECT_EQ(log.Count("Linie:StorePage"), 1);
    EXPECT_EQ(log.Count("Linie:LoadStore(1)"), 1);
    EXPECT_EQ(form->Doc().FramesReady, 1);
}

TEST_F(PageSwitchTest, AnUnregisteredPageIsAPlaceholderWithTheNodeText) {
    Select(kPasswords);
    auto* page = dynamic_cast<TPlaceholderPage*>(Slot(TPageSlot::Passwort));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LabelCaption->Caption(), "Passwords");
    EXPECT_TRUE(page->AdvGroupBox1->Visible());
    Select(kCustomer);
    EXPECT_EQ(Slot(TPageSlot::Passwort), nullptr);
}

TEST_F(PageSwitchTest, EnablingUsesControlsOrTheContentGroupBySlot) {
    form->EnableAllFrames(false); // the customer page: content group
    EXPECT_FALSE(Slot(TPageSlot::Kunde)->AdvGroupBox1->Enabled());
    EXPECT_EQ(log.Count("Kunde:EnableControls 0"), 0);
    Select(kSystem);
    form->EnableAllFrames(false); // the system page: its own controls
    EXPECT_EQ(log.Count("System:EnableControls 0"), 1);
}

TEST_F(PageSwitchTest, TheRootNodeOnlyShowsThePicture) {
    TCfgPage* kunde = Slot(TPageSlot::Kunde);
    form->TreeViewChange(nullptr, Node(0));
    EXPECT_TRUE(form->ImageMain->Visible());
    EXPECT_EQ(Slot(TPageSlot::Kunde), kunde);
}

TEST_F(PageSwitchTest, ModuleNodesTakeTheirSlotPrefixElseTheirPosition) {
    const struct {
        int node;
        const char* text;
        const char* call;
    } cases[] = {
        {kLineJiv, "(12) JIV module", "26/12"}, // the prefix wins over the position
        {kLineJiv, "(255) JIV module", "26/1"}, // 255 is no slot number
        {kLineJiv, "(x) JIV module", "26/1"},   // nor is a text
        {kLineBoard, "1-16", "32/0"},           // a range label is the range node
    };
    for (const auto& c : cases) {
        Select(kCustomer);
        Node(c.node)->SetText(c.text);
        Select(c.node);
        const std::string created = "Linie:create " + std::string(c.call);
        const std::string reinit = "Linie:Reinit " + std::string(c.call);
        EXPECT_EQ(log.Count(created) + log.Count(reinit), 1) << c.text;
        log.calls.clear();
    }
}

TEST_F(PageSwitchTest, EnteringTheTreeRunsTheExitChecksOfTheKeptPagesFirst) {
    Select(kLineJiv);
    Select(kCustomer); // the line page stays, hidden
    log.calls.clear();
    form->TreeViewMouseEnter(nullptr);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0], "Linie:RunExitChecks");
    EXPECT_EQ(log.calls[1], "Kunde:RunExitChecks");
    EXPECT_EQ(form->Doc().FramesReady, 1); // put back afterwards

    // A kept page's checks hand the focus to the tree while no measurement is open.
    form->SetActiveControl(nullptr);
    form->MeasurementOpen = 1;
    Slot(TPageSlot::Kunde)->Host()->FocusTree();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    form->MeasurementOpen = 0;
    Slot(TPageSlot::Kunde)->Host()->FocusTree();
    EXPECT_EQ(form->ActiveControl(), form->TreeView);
}

TEST_F(PageSwitchTest, ScrollBarsFollowTheSizeOnceTheTimerRan) {
    form->FormCanResize(1015, 760);
    EXPECT_EQ(form->Resize.HorzScrollRange, 983);
    loop.Advance(300);
    EXPECT_FALSE(form->Resize.HorzScrollVisible);
    EXPECT_FALSE(form->Resize.VertScrollVisible);
    form->FormCanResize(900, 600);
    loop.Advance(299);
    EXPECT_FALSE(form->Resize.HorzScrollVisible); // gathered until the user stops
    loop.Advance(1);
    EXPECT_TRUE(form->Resize.HorzScrollVisible);
    EXPECT_TRUE(form->Resize.VertScrollVisible);
}

// The save question lets the caller go on only when the configuration is safe.
struct SaveCase {
    const char* name;
    int kind;
    int answer;         // 0: no box expected
    int writer;         // 0 fails, 1 writes
    bool storeRefused;  // the open page refuses its value during the save
    bool storeErrorSet; // a refused value is pending before the question
    bool goOn;
    bool stillModified;
};

class SaveQuestion : public PageSwitchTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveQuestion, GoesOnOnlyWhenSavedOrDeclined) {
    const SaveCase& c = GetParam();
    form->Doc().CfgModified = 1;
    form->CfgFileWriter = [&c] { return c.writer == 1; };
    if (c.storeRefused) log.refusing = {"Kunde"};
    if (c.storeErrorSet) form->Doc().StoreError = 1;
    if (c.answer != 0) dialogs.ExpectBox("", c.answer);
    EXPECT_EQ(form->QuerySaveCfg(c.kind), c.goOn);
    EXPECT_EQ(form->Doc().CfgModified != 0, c.stillModified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveQuestion,
    ::testing::Values(SaveCase{"YesAndWritten", 0, rtl::IDYES, 1, false, false, true, false},
                      SaveCase{"YesButWriteFailed", 0, rtl::IDYES, 0, false, false, false, true},
                      SaveCase{"YesButStoreRefused", 0, rtl::IDYES, 1, true, false, false, true},
                      SaveCase{"No", 0, rtl::IDNO, 1, false, false, true, true},
                      SaveCase{"Cancel", 0, rtl::IDCANCEL, 1, false, false, false, true},
                      SaveCase{"LockKindOk", 1, rtl::IDOK, 1, false, false, true, false},
                      SaveCase{"OtherKindAsksNothing", 3, 0, 1, false, false, true, true},
                      SaveCase{"PendingStoreError", 0, 0, 1, false, true, false, true}),
    [](const ::testing::TestParamInfo<SaveCase>& p) { return std::string(p.param.name); });

TEST_F(PageSwitchTest, TheConversionCenterQuestionAnswersWithCodes) {
    EXPECT_EQ(form->QuerySaveCfgResult(), 2);
    form->Doc().CfgModified = 1;
    form->Doc().StoreError = 1;
    EXPECT_EQ(form->QuerySaveCfgResult(), 6);
    form->Doc().StoreError = 0;
    form->CfgFileWriter = [] { return false; };
    dialogs.ExpectBox("", rtl::IDYES);
    EXPECT_EQ(form->QuerySaveCfgResult(), 5); // not saved: do not go on
    form->CfgFileWriter = [] { return true; };
    dialogs.ExpectBox("", rtl::IDYES);
    EXPECT_EQ(form->QuerySaveCfgResult(), 2);
}

} // namespace
} // namespace apptest
