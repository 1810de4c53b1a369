// The page tree built from the record: its text, the module ranges, the reselection.
#include "core/Globalfkt.h"
#include "ui/kit/PageTable.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/TreeView.h"

#include <cstring>
#include <string>
#include <vector>

namespace uicore_tests {
namespace {

// Node keys and texts as the shipped language file has them.
const char* const kNodes[51][2] = {
    {"0_Leer", "Configuration"},
    {"1_ISDN", "ISDN"},
    {"2_GSM", "GSM"},
    {"3_X31", "X.31"},
    {"4_ISDNGPRS", "ISDN/GPRS"},
    {"5_TCP", "TCP/IP"},
    {"6_IPGSM", "IP/GSM"},
    {"7_IPGPRS", "IP/GPRS"},
    {"8_ANALOG", "Analogue"},
    {"9_ANALOGGSM", "Analogue/GSM"},
    {"10_ANALOGIP", "Analogue/IP"},
    {"11_GPRS", "GPRS"},
    {"12_UMTS", "UMTS"},
    {"13_System", "System"},
    {"14_PPP", "PPP destinations"},
    {"15_Weg", "Transmission paths"},
    {"16_Ziele", "Destinations"},
    {"17_Knd", "Customer"},
    {"18_SysMeld", "System messages"},
    {"19_Routine", "Routine calls"},
    {"20_StoerRufKOZD", "Fault calls"},
    {"21_Pwd", "Passwords"},
    {"22_FernZu", "Remote access"},
    {"23_Linien", "Lines"},
    {"24_Port", "Outputs"},
    {"25_JVY", "JVY module"},
    {"26_JIV", "JIV module"},
    {"27_JUV", "JUV module"},
    {"28_JIQ3", "JIQ3 module"},
    {"29_JIQ3EM", "JIQ3 EM module"},
    {"30_JOQ1", "JOQ1 module"},
    {"31_JOQ3", "JOQ3 module"},
    {"32_GMAT", "Panel T"},
    {"33_GMAABI", "Panel ABI"},
    {"34_VIRTDEV", "Virtual devices"},
    {"35_GMA3216", "Panel 32/16"},
    {"36_GMAABIEINZEL", "Panel single detectors"},
    {"37_JIV_JAV", "JIV/JAV module"},
    {"38_GMAVDS", "Panel VdS"},
    {"39_JEZ", "JEZ module"},
    {"40_KZV", "Central server"},
    {"41_IO_PORTS", "I/O ports"},
    {"42_System_Schnittst", "System interfaces"},
    {"43_JUQ", "JUQ module"},
    {"44_JYPORT", "Acknowledge output"},
    {"45_JIZ", "JIZ module"},
    {"46_JEQ", "JEQ module"},
    {"47_JEQ_EM", "JEQ EM module"},
    {"48_GMASECONET", "Panel SN"},
    {"49_GMACM2031", "Panel CM"},
    {"50_GMA_TranspZiele", "Transparent destinations"},
};

// The device type is the index here and the entry becomes the root text: type 1 gives "ISDNGSM",
// type 12 "UMTSGPRS". Reordering the entries would change the root in each tree test.
const char* const kTypText[13] = {"ISDN",   "ISDNGSM",  "ISDNIP", "IPGSM", "PSTNGSM", "PSTNIP",  "PSTN",
                                  "IPGPRS", "ISDNGPRS", "IP",     "GSM",   "UMTSGSM", "UMTSGPRS"};

// Sets up texts, channels and numbering once, so a test states only what differs. Tests set the
// device type and module slots, call BuildTreeView, then compare the text, the nodes or the number
// ranges it leaves in the document.
class TreeTest : public UiCoreTest {
protected:
    TreeTest() {
        std::string lang = "[Version]\r\nVers=2.3\r\n[TreeView]\r\n";
        for (const auto& n : kNodes)
            lang += std::string(n[0]) + "=" + n[1] + "\r\n";
        // These keys lie outside the numbered list and replace a node's usual text in some
        // layouts: slot type 4 shows "JIQ4 module" and device type 12 shows "Remote server" where
        // others have "Remote access".
        lang += "28_JIQ4=JIQ4 module\r\n29_JIQ4EM=JIQ4 EM module\r\n_RemKZV=Remote server\r\n";
        lang += "[Baugruppe]\r\nJQI=Board JQI\r\nJQL=Board JQL\r\nNoBg=No board\r\n";
        WriteFile(LanguageFile(), lang);
        for (int i = 0; i < 51; ++i) {
            // The window already exists when the language file is written, so keys and texts are
            // also put straight into its context.
            form->Ctx().TreeNodeKey[i] = kNodes[i][0];
            form->Ctx().TreeNodeText[i] = kNodes[i][1];
        }
        for (int i = 0; i < 13; ++i)
            form->Ctx().TypText[i] = kTypText[i];
        TCfgKunde& k = form->Doc().CfgKunde;
        // With all four channels off the builder leaves out destinations, messages, routine calls,
        // lines and outputs, so they are on by default here.
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        // The value 1 packs the numbers without gaps and 0 gives each slot a fixed block. Tests
        // that need the blocks change it before they build.
        k.Numbering = 1;
    }

    void Modul(int slot, std::uint32_t typ) { form->Doc().CfgData.Modul[slot].Typ = typ; }

    /// The tree as lines "depth:text".
    std::vector<std::string> Tree() const {
        // Reads the nodes in display order, each with its depth. This checks the control itself,
        // while TreeText checks the text it was built from.
        std::vector<std::string> out;
        const TTreeNodes& items = form->TreeView->Items();
        for (int i = 0; i < items.Count(); ++i)
            out.push_back(std::to_string(items.Item(i)->Level()) + ":" + items.Item(i)->Text());
        return out;
    }
    std::string Range(int slot) const {
        const TModulRange& r = form->Doc().ModulRange[slot];
        return std::to_string(r.FirstLine) + "-" + std::to_string(r.LastLine) + "/" +
               std::to_string(r.FirstPort) + "-" + std::to_string(r.LastPort);
    }
    Global_Fkt& G() { return *form->GlobalFkt; }
};

TEST_F(TreeTest, DeviceTypeOneExampleGivesTheWholeTree) {
    form->Doc().CfgData.Geraet.DevTyp = 1;
    Modul(0, 1);
    Modul(1, 2);
    G().BuildTreeView();
    // The root stands first without a line break. Each further node adds a break and one tab per
    // level, so the two paths under "Transmission paths" have two tabs.
    EXPECT_EQ(G().TreeText,
              "ISDNGSM\r\n\tCustomer\r\n\tSystem\r\n\tSystem interfaces\r\n\tTransmission paths"
              "\r\n\t\tISDN\r\n\t\tGSM\r\n\tDestinations\r\n\tSystem messages\r\n\tRoutine calls"
              "\r\n\tPasswords\r\n\tRemote access\r\n\tLines\r\n\t\t(0) Board JQI\r\n\t\t(1) JIV module"
              "\r\n\tOutputs\r\n\t\tAcknowledge output\r\n\t\t(0) Board JQI\r\n\t\t(1) JIV module");
    const std::vector<std::string> expected = {"0:ISDNGSM",
                                               "1:Customer",
                                               "1:System",
                                               "1:System interfaces",
                                               "1:Transmission paths",
                                               "2:ISDN",
                                               "2:GSM",
                                               "1:Destinations",
                                               "1:System messages",
                                               "1:Routine calls",
                                               "1:Passwords",
                                               "1:Remote access",
                                               "1:Lines",
                                               "2:(0) Board JQI",
                                               "2:(1) JIV module",
                                               "1:Outputs",
                                               "2:Acknowledge output",
                                               "2:(0) Board JQI",
                                               "2:(1) JIV module"};
    EXPECT_EQ(Tree(), expected);
    // Packed numbering with the first capacity set.
    EXPECT_EQ(Range(0), "1-8/1-2");
    EXPECT_EQ(Range(1), "9-23/3-10");
    // The build ends with tracking on, so edits made afterwards count as changes.
    EXPECT_EQ(form->Doc().FramesReady, 1);
    // Nothing was selected before: the customer page's node is selected.
    ASSERT_NE(form->TreeView->Selected(), nullptr);
    // Index 0 is the root, so 1 is the first page below it.
    EXPECT_EQ(form->TreeView->Selected()->AbsoluteIndex(), 1);
}

// One layout: the record fields that shape the tree, and the whole text expected from them. A
// false in channels means that all four channels are switched off together.
struct TreeCase {
    const char* name;
    std::uint32_t devTyp;
    bool channels;
    bool alarmBox;
    std::uint32_t grpTyp;
    std::uint32_t devKind;
    std::uint32_t slot0Typ;
    const char* tree;
};

class TreeCases : public TreeTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeCases, GiveTheirTreeText) {
    const TreeCase& c = GetParam();
    form->Doc().CfgData.Geraet.DevTyp = c.devTyp;
    form->Doc().CfgData.Geraet.GrpTyp = c.grpTyp;
    form->Doc().CfgKunde.DevKind = c.devKind;
    form->Ctx().AlarmBox = c.alarmBox ? 1 : 0;
    // The fixture has switched the channels on, so a case without them must clear all four before
    // the build.
    if (!c.channels)
        form->Doc().CfgKunde.UseNsl = form->Doc().CfgKunde.UseSms = form->Doc().CfgKunde.UseVoice =
            form->Doc().CfgKunde.UseEMail = 0;
    Modul(0, c.slot0Typ);
    G().BuildTreeView();
    EXPECT_EQ(G().TreeText, c.tree);
}

// Each row pins one rule. Without channels the lines and outputs go too, even with a module in
// slot 0. The alarm box keeps a short tree that still has outputs. Group type 1 adds a panel node
// between lines and outputs, and group type 5 drops the lines heading but keeps the outputs.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TreeCases,
    ::testing::Values(
        TreeCase{"NoChannels", 0, false, false, 0, 0, 1,
                 "ISDN\r\n\tCustomer\r\n\tSystem\r\n\tSystem interfaces\r\n\tTransmission paths\r\n\t\tISDN"
                 "\r\n\t\tX.31\r\n\tPasswords\r\n\tRemote access"},
        TreeCase{"AlarmBoxType3", 3, false, true, 0, 0, 1,
                 "IPGSM\r\n\tCustomer\r\n\tTransmission paths\r\n\t\tTCP/IP\r\n\tPasswords\r\n\tOutputs"
                 "\r\n\t\tAcknowledge output\r\n\t\t(0) Board JQI"},
        TreeCase{
            "Type12RemoteServer", 12, true, false, 0, 0, 0,
            "UMTSGPRS\r\n\tCustomer\r\n\tSystem\r\n\tSystem interfaces\r\n\tTransmission paths\r\n\t\tUMTS"
            "\r\n\t\tGPRS\r\n\tDestinations\r\n\tSystem messages\r\n\tRoutine calls\r\n\tPasswords"
            "\r\n\tRemote server\r\n\tLines\r\n\tOutputs\r\n\t\tAcknowledge output"},
        TreeCase{
            "GroupType1AddsReceiverEvents", 6, true, false, 1, 2, 4,
            "PSTN\r\n\tCustomer\r\n\tSystem\r\n\tSystem interfaces\r\n\tTransmission paths\r\n\t\tAnalogue"
            "\r\n\tDestinations\r\n\tSystem messages\r\n\tRoutine calls\r\n\tPasswords\r\n\tRemote access"
            "\r\n\tLines\r\n\t\t(0) JIQ4 module\r\n\tPanel SN\r\n\tOutputs\r\n\t\tAcknowledge output"
            "\r\n\t\t(0) JIQ4 module"},
        TreeCase{
            "GroupType5HasNoLines", 6, true, false, 5, 9, 0,
            "PSTN\r\n\tCustomer\r\n\tSystem\r\n\tSystem interfaces\r\n\tTransmission paths\r\n\t\tAnalogue"
            "\r\n\tDestinations\r\n\tSystem messages\r\n\tRoutine calls\r\n\tPasswords\r\n\tRemote access"
            "\r\n\tOutputs\r\n\t\tAcknowledge output"}),
    [](const ::testing::TestParamInfo<TreeCase>& p) { return std::string(p.param.name); });

TEST_F(TreeTest, FixedNumberingGivesEverySlotItsBlock) {
    form->Doc().CfgData.Geraet.DevTyp = 1;
    form->Doc().CfgKunde.Numbering = 0;
    Modul(0, 1);
    Modul(3, 2);
    G().BuildTreeView();
    EXPECT_EQ(Range(0), "1-8/1-2");
    // A slot's block does not depend on what is plugged in before it. Slot 0 has 8 lines and later
    // slots have 15 each, so slot 3 starts at 9 + 2 * 15 = 39 and ends at 53, although slots 1 and
    // 2 are empty.
    EXPECT_EQ(Range(3), "39-53/18-25");
    // An empty slot gets zeros for its range, not the numbers of its reserved block.
    EXPECT_EQ(Range(1), "0-0/0-0");
    const std::vector<std::string> tree = Tree();
    // The module has both lines and ports, so its node must appear once under each of the two
    // headings.
    EXPECT_EQ(std::count(tree.begin(), tree.end(), "2:(3) JIV module"), 2);
}

TEST_F(TreeTest, ConsecutiveNumberingWithTheSecondSetLeavesLineLessModulesOutOfTheLines) {
    form->Doc().CfgData.Geraet.DevTyp = 1;
    // Selects the second set of capacities: the module in slot 1 now has 16 lines and 10 ports,
    // where the first set gave it 15 and 8.
    form->Doc().CfgKunde.OptLiFkt = 1;
    Modul(0, 1);
    Modul(1, 2);
    Modul(2, 13);
    G().BuildTreeView();
    EXPECT_EQ(Range(1), "9-24/3-12");
    // A module without lines gets a last line one below its first, 24 after 25, which makes the
    // range empty. Code that walks from first to last then does nothing, and the next slot could
    // go on at 25. The 8 ports count as usual, 13 to 20.
    EXPECT_EQ(Range(2), "25-24/13-20");
    // The searched text runs from the lines heading to the last output without a gap, so a "(2)
    // JUQ module" under the lines would make it fail.
    EXPECT_NE(G().TreeText.find(
                  "\r\n\tLines\r\n\t\t(0) Board JQI\r\n\t\t(1) JIV module\r\n\tOutputs\r\n\t\tAcknowledge "
                  "output\r\n\t\t(0) Board JQI\r\n\t\t(1) JIV module\r\n\t\t(2) JUQ module"),
              std::string::npos)
        << G().TreeText;
}

TEST_F(TreeTest, TransparentLayoutShowsRangeNodes) {
    form->Doc().CfgData.Geraet.DevTyp = 2;
    form->Doc().CfgData.Geraet.GrpTyp = 2;
    Modul(0, 1);
    G().BuildTreeView();
    // In this layout the nodes name number ranges instead of modules, so the board in slot 0 does
    // not appear. There are 16 line nodes of 16 each, the last one "241-256".
    std::string lines = "\r\n\tLines";
    for (int s = 0; s < 16; ++s)
        lines += "\r\n\t\tPanel T " + std::to_string(16 * s + 1) + "-" + std::to_string(16 * s + 16);
    std::string ports = "\r\n\tOutputs\r\n\t\tAcknowledge output";
    // Four port nodes of 8 each are shown, 1 to 32, although the ranges below are still worked out
    // up to slot 15.
    for (int s = 0; s < 4; ++s)
        ports += "\r\n\t\tPanel T " + std::to_string(8 * s + 1) + "-" + std::to_string(8 * s + 8);
    EXPECT_NE(G().TreeText.find(lines + ports), std::string::npos) << G().TreeText;
    // Slot 15 follows the same steps as the nodes: lines from 16 * 15 + 1 = 241 and ports from 8 *
    // 15 + 1 = 121.
    EXPECT_EQ(Range(15), "241-256/121-128");
}

TEST_F(TreeTest, RebuildSelectsTheSameNodeUnderTheSameHeadingOnce) {
    form->Doc().CfgData.Geraet.DevTyp = 1;
    Modul(0, 1);
    Modul(1, 2);
    G().BuildTreeView();
    // The JIV node under the outputs heading, not the one of the same text under the lines.
    TTreeNode* portNode = form->TreeView->Items().Item(18);
    // Guards the index used above. The same text also stands at index 14 under the lines, so a
    // reselection by text alone would land there and the check for 18 would catch it.
    ASSERT_EQ(portNode->Text(), "(1) JIV module");
    form->TreeView->SetSelected(portNode);
    // Selecting the node has opened its page. The pointer is kept to see later whether the rebuild
    // replaced the page.
    const TCfgPage* page = form->PageFrame[static_cast<int>(TPageSlot::Port)];
    ASSERT_NE(page, nullptr);

    int changes = 0;
    // The window's own handler is kept and called from the counting one, because it reacts to the
    // selection. Replacing it outright would change what the test observes.
    const TTVChangedEvent handler = form->TreeView->OnChange;
    form->TreeView->OnChange = [&](TObject* s, TTreeNode* n) {
        // Changes to no node are not counted, as they can occur while the tree is emptied. What
        // counts is that the rebuild settles on a node once and does not pass through others,
        // which could open their pages.
        if (n != nullptr) ++changes;
        handler(s, n);
    };
    G().BuildTreeView();
    ASSERT_NE(form->TreeView->Selected(), nullptr);
    EXPECT_EQ(form->TreeView->Selected()->AbsoluteIndex(), 18);
    EXPECT_EQ(changes, 1);
    // The open page stays the same object across the rebuild.
    EXPECT_EQ(form->PageFrame[static_cast<int>(TPageSlot::Port)], page);
    EXPECT_EQ(form->Doc().FramesReady, 1);
}

TEST_F(TreeTest, AfterAllPagesClosedTheRebuildOpensTheReselectedPageOnce) {
    form->Doc().CfgData.Geraet.DevTyp = 1;
    Modul(0, 1);
    G().BuildTreeView();
    form->TreeView->SetSelected(form->TreeView->Items().Item(2)); // System
    // Closes the pages but leaves the tree with its selection, so the rebuild still has a node to
    // return to.
    form->CloseFrames(true);
    form->Doc().FramesReady = 0; // as after closing or before a new configuration
    // Makes sure that no page is open before the rebuild, otherwise the check at the end could
    // pass with a page left from before.
    ASSERT_EQ(form->OpenPage(), nullptr);
    G().BuildTreeView();
    // The earlier selection wins over the default customer page, and selecting it again must also
    // open its page, since there is none to keep.
    EXPECT_EQ(form->TreeView->Selected()->Text(), "System");
    EXPECT_NE(form->PageFrame[static_cast<int>(TPageSlot::System_All)], nullptr);
}

TEST_F(TreeTest, LineAddressTextNamesSlotAndPosition) {
    // Within each range the line bounds come before the port bounds. The ranges are set by hand,
    // so this test needs no built tree.
    form->Doc().ModulRange[0] = {1, 1, 8, 1, 2};
    form->Doc().ModulRange[1] = {2, 9, 23, 3, 10};
    EXPECT_EQ(MainForm->GlobalFkt->LinieAddressText(8), "(Ger:0 Adr:8)");
    EXPECT_EQ(MainForm->GlobalFkt->LinieAddressText(9), "(Ger:1 Adr:1)");
    EXPECT_EQ(MainForm->GlobalFkt->LinieAddressText(23), "(Ger:1 Adr:15)");
    EXPECT_EQ(MainForm->GlobalFkt->LinieAddressText(24), "");
}

} // namespace
} // namespace uicore_tests
