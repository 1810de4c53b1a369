// Tree views: the tree built from tab-indented text with its absolute indexes, the pictures
// per node, and selection, expansion and deletion from code and from the user.
#include "vcl/TreeView.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"
#include "vcl/ImageList.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// The line ends are mixed on purpose of the parser check: CRLF, plain LF, an empty line and a last
// line without an end. It gives seven nodes: 0 Anlage, 1 Zentrale, 2 Leitung 1, 3 Leitung 2, 4
// Melder, 5 System, 6 Info. The tests below use these numbers.
const char* const kTree = "Anlage\r\n"
                          "\tZentrale\r\n"
                          "\t\tLeitung 1\n"
                          "\t\tLeitung 2\n"
                          "\n"
                          "\tMelder\n"
                          "System\r\n"
                          "\tInfo";

// The log takes OnChanging and OnChange in the order they fire, and allowChange decides whether
// OnChanging lets a selection through. Tests load kTree, reach nodes by absolute index through
// Node, and clear the log before the step they want to check.
class TreeViewTest : public LoopTest {
protected:
    TreeViewTest() {
        tree->SetParent(form.get());
        tree->SetBounds(0, 0, 200, 160);
        tree->OnChanging = [this](TObject*, TTreeNode* node, bool& allow) {
            log.push_back("changing:" + Name(node));
            allow = allowChange;
        };
        tree->OnChange = [this](TObject*, TTreeNode* node) { log.push_back("change:" + Name(node)); };
    }
    // Clearing the selection passes a null node to the handlers, so they need a name for it as
    // well.
    static std::string Name(const TTreeNode* node) { return node ? node->Text() : "nil"; }
    // The index is looked up afresh on each call: after an insert or delete the same number can
    // mean another node. Keep the pointer to follow one node through changes.
    TTreeNode* Node(int absoluteIndex) const { return tree->Items().Item(absoluteIndex); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < tree->Items().Count(); ++i)
            texts.push_back(Node(i)->Text());
        return texts;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TTreeView* tree = new TTreeView(form.get());
    std::vector<std::string> log;
    bool allowChange = true;
};

TEST_F(TreeViewTest, LoadFromTextBuildsTheTreeWithAbsoluteIndexesDepthFirst) {
    tree->LoadFromText(kTree);
    ASSERT_EQ(tree->Items().Count(), 7);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Anlage", "Zentrale", "Leitung 1", "Leitung 2", "Melder",
                                                 "System", "Info"}));
    const std::vector<int> levels = {0, 1, 2, 2, 1, 0, 1};
    const std::vector<std::string> parents = {"nil",    "Anlage", "Zentrale", "Zentrale",
                                              "Anlage", "nil",    "System"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Node(i)->AbsoluteIndex(), i);
        EXPECT_EQ(Node(i)->Level(), levels[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Name(Node(i)->Parent()), parents[static_cast<std::size_t>(i)]);
    }
    TTreeNode* anlage = tree->Items().GetFirstNode();
    EXPECT_EQ(anlage->Count(), 2);
    // Item counts direct children only, so child 1 of Anlage is Melder, absolute index 4; the two
    // lines below Zentrale are passed over.
    EXPECT_EQ(anlage->Item(1), Node(4));
    EXPECT_EQ(anlage->getNextSibling(), Node(5));
    EXPECT_EQ(Node(4)->getPrevSibling(), Node(1));
    // GetNext and GetPrev follow the depth-first order across levels: from Leitung 2 on to Melder,
    // its parent's sibling.
    EXPECT_EQ(Node(3)->GetNext(), Node(4));
    EXPECT_EQ(Node(4)->GetPrev(), Node(3));
    EXPECT_TRUE(Node(1)->HasChildren());
    EXPECT_FALSE(Node(2)->HasChildren());
    EXPECT_EQ(tree->Items().Item(7), nullptr);
    // Saving evens out the text: each line ends in CRLF, the last one too, and the empty line is
    // gone.
    EXPECT_EQ(tree->SaveToText(),
              "Anlage\r\n\tZentrale\r\n\t\tLeitung 1\r\n\t\tLeitung 2\r\n\tMelder\r\nSystem\r\n\tInfo\r\n");
}

TEST_F(TreeViewTest, LoadFromTextClimbsBackAnyNumberOfLevelsAndCountsSpacesAsTabs) {
    // From d at level 3 the next line drops straight to level 0, and the single space before f
    // counts as one level.
    tree->LoadFromText("a\n\tb\n\t\tc\n\t\t\td\ne\n f\n");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(Node(4)->Level(), 0);
    EXPECT_EQ(Name(Node(5)->Parent()), "e");
    EXPECT_EQ(Node(5)->Level(), 1);
}

TEST_F(TreeViewTest, LoadFromTextRefusesALineTwoLevelsDeeperAndKeepsTheTree) {
    tree->LoadFromText("old");
    // b stands at level 2 right after a at level 0, with no node at level 1 to hold it. The error
    // must come before the old tree is lost.
    EXPECT_THROW(tree->LoadFromText("a\n\t\tb\n"), std::invalid_argument);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"old"}));
}

TEST_F(TreeViewTest, AbsoluteIndexesFollowInsertsMovesAndDeletes) {
    tree->LoadFromText(kTree);
    TTreeNode* melder = Node(4);
    // Inserting in front of the first node moves each later index up by one, so melder goes from 4
    // to 5 and Zentrale from 1 to 2.
    tree->Items().Insert(tree->Items().GetFirstNode(), "Kopf");
    EXPECT_EQ(melder->AbsoluteIndex(), 5);
    EXPECT_EQ(Node(0)->Text(), "Kopf");
    // Three nodes go at once: the count falls from 8 to 5 and melder from 5 to 2.
    Node(2)->Delete(); // Zentrale with its two lines
    EXPECT_EQ(melder->AbsoluteIndex(), 2);
    EXPECT_EQ(tree->Items().Count(), 5);
    // With no target node, naAdd puts the node last at the top level. It was the only child left
    // under Anlage, which now has none.
    melder->MoveTo(nullptr, TNodeAttachMode::naAdd);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Kopf", "Anlage", "System", "Info", "Melder"}));
    EXPECT_FALSE(Node(1)->HasChildren());
    // The third argument is the pointer that Data gives back; the node pointer serves as a handy
    // value to compare.
    TTreeNode* child = tree->Items().AddChildObject(melder, "Bewegung", melder);
    EXPECT_EQ(child->Data(), melder);
    EXPECT_EQ(child->AbsoluteIndex(), 5);
}

TEST_F(TreeViewTest, NodesCarryTheirImageAndSelectedImage) {
    TImageList images(nullptr);
    tree->SetImages(&images);
    tree->LoadFromText(kTree);
    EXPECT_EQ(Node(0)->ImageIndex(), 0); // new nodes show picture 0
    EXPECT_EQ(Node(0)->SelectedIndex(), 0);
    EXPECT_EQ(Node(0)->StateIndex(), -1);
    for (int i = 0; i < 7; ++i) {
        Node(i)->SetImageIndex(i);
        // The offset of 10 keeps the two pictures of a node apart: node 3 has 3 and 13, so mixing
        // them up would show.
        Node(i)->SetSelectedIndex(10 + i);
    }
    EXPECT_EQ(Node(3)->ImageIndex(), 3);
    EXPECT_EQ(Node(3)->SelectedIndex(), 13);
    EXPECT_EQ(tree->Images(), &images);
}

TEST_F(TreeViewTest, ImagesForgetsAnImageListThatIsDeleted) {
    auto images = std::make_unique<TImageList>(nullptr);
    tree->SetImages(images.get());
    // The list goes first while the tree lives on; the tree must drop its pointer by itself, or
    // Images would return a dead object.
    images.reset();
    EXPECT_EQ(tree->Images(), nullptr);
}

TEST_F(TreeViewTest, SelectionFromCodeAsksOnChangingWhichCanRefuse) {
    tree->LoadFromText(kTree);
    allowChange = false;
    // A refusal leaves the question in the log without a "change" entry, and nothing is selected.
    tree->SetSelected(Node(2));
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"changing:Leitung 1"}));

    log.clear();
    allowChange = true;
    // Selecting through the node asks and reports just as selecting through the tree does.
    Node(2)->SetSelected(true);
    EXPECT_EQ(tree->Selected(), Node(2));
    EXPECT_TRUE(Node(2)->Selected());
    EXPECT_EQ(log, (std::vector<std::string>{"changing:Leitung 1", "change:Leitung 1"}));
    log.clear();
    tree->SetSelected(Node(2)); // already selected
    EXPECT_TRUE(log.empty());
    // Dropping the selection is a change like others: it is asked first and then reported, both
    // with a null node.
    tree->SetSelected(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"changing:nil", "change:nil"}));
}

TEST_F(TreeViewTest, UserSelectionKeepsTheSameRuleAndIsIgnoredWhileDisabled) {
    tree->LoadFromText(kTree);
    tree->UserSelect(Node(5));
    allowChange = false;
    tree->UserSelect(Node(6));
    EXPECT_EQ(tree->Selected(), Node(5));
    EXPECT_EQ(log, (std::vector<std::string>{"changing:System", "change:System", "changing:Info"}));
    log.clear();
    allowChange = true;
    // The disabled form stops the user before OnChanging is asked, so the log stays empty although
    // allowChange is true again.
    form->SetEnabled(false);
    tree->UserSelect(Node(6));
    EXPECT_EQ(tree->Selected(), Node(5));
    EXPECT_TRUE(log.empty());
}

TEST_F(TreeViewTest, DeletingTheSelectedNodeSelectsNothingAndReportsOnChangeOnce) {
    tree->LoadFromText(kTree);
    tree->SetSelected(Node(3)); // Leitung 2
    std::vector<std::string> deleted;
    tree->OnDeletion = [&](TObject*, TTreeNode* node) { deleted.push_back(node->Text()); };
    // Drops the entries of the selection made above, so that only the events of the deletion are
    // left to compare.
    log.clear();
    // The selected node goes with its parent. OnChanging is not asked, as a deletion leaves
    // nothing to refuse, and OnChange comes once with no node. OnDeletion reports children before
    // their parent, here the last child first.
    Node(1)->Delete(); // its parent
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"change:nil"}));
    EXPECT_EQ(deleted, (std::vector<std::string>{"Leitung 2", "Leitung 1", "Zentrale"}));

    log.clear();
    // Index 1 is Melder now that Zentrale is gone; after this delete the same index means System,
    // which the next line selects.
    Node(1)->Delete(); // not selected: no selection event
    tree->SetSelected(Node(1));
    log.clear();
    tree->Items().Clear();
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"change:nil"}));
    EXPECT_EQ(tree->Items().Count(), 0);
}

TEST_F(TreeViewTest, ExpandingAndCollapsingAskFirstAndCollapseMovesAHiddenSelectionUp) {
    tree->LoadFromText(kTree);
    bool allowExpand = false;
    // allowExpand is captured by reference, so changing it later in the test changes the handler's
    // answer.
    tree->OnExpanding = [&](TObject*, TTreeNode* node, bool& allow) {
        log.push_back("expanding:" + node->Text());
        allow = allowExpand;
    };
    tree->OnExpanded = [&](TObject*, TTreeNode* node) { log.push_back("expanded:" + node->Text()); };
    // The allow argument is left untouched here, and the collapse goes ahead: permission is the
    // default.
    tree->OnCollapsing = [&](TObject*, TTreeNode* node, bool&) {
        log.push_back("collapsing:" + node->Text());
    };
    TTreeNode* anlage = Node(0);
    anlage->Expand(false);
    EXPECT_FALSE(anlage->Expanded());
    allowExpand = true;
    // true opens the nodes below as well, each with its own pair of events, the parent's pair
    // before the child's. The leaves have nothing to open and fire none.
    anlage->Expand(true);
    EXPECT_TRUE(Node(1)->Expanded());
    Node(2)->Expand(false); // no children: nothing to open
    EXPECT_EQ(log, (std::vector<std::string>{"expanding:Anlage", "expanding:Anlage", "expanded:Anlage",
                                             "expanding:Zentrale", "expanded:Zentrale"}));

    tree->SetSelected(Node(3));
    log.clear();
    // Leitung 2 would be hidden, so the selection moves up to the collapsed node itself. That move
    // is an ordinary selection: OnChanging is asked before OnChange.
    anlage->Collapse(false);
    EXPECT_FALSE(anlage->Expanded());
    EXPECT_EQ(tree->Selected(), anlage);
    EXPECT_EQ(log, (std::vector<std::string>{"collapsing:Anlage", "changing:Anlage", "change:Anlage"}));
}

TEST_F(TreeViewTest, KeysWalkTheVisibleNodes) {
    tree->LoadFromText(kTree);
    // With nothing selected yet, the first Down takes the first node.
    tree->UserKeyDown(VK_DOWN);
    EXPECT_EQ(tree->Selected(), Node(0));
    tree->UserKeyDown(VK_DOWN); // Anlage is closed: on to System
    EXPECT_EQ(tree->Selected(), Node(5));
    tree->UserKeyDown(VK_UP);
    tree->UserKeyDown(VK_RIGHT); // opens
    EXPECT_TRUE(Node(0)->Expanded());
    // Right has two meanings: it opens a closed node, and on an open one it goes to the first
    // child. Left mirrors this: up from a child, then closing the open node.
    tree->UserKeyDown(VK_RIGHT); // into the first child
    EXPECT_EQ(tree->Selected(), Node(1));
    tree->UserKeyDown(VK_LEFT); // up to the parent
    EXPECT_EQ(tree->Selected(), Node(0));
    tree->UserKeyDown(VK_LEFT); // closes
    EXPECT_FALSE(Node(0)->Expanded());
}

TEST_F(TreeViewTest, AutoExpandOpensTheUsersNodeAndClosesThePreviousOne) {
    tree->LoadFromText(kTree);
    tree->AutoExpand = true;
    tree->UserSelect(Node(0));
    EXPECT_TRUE(Node(0)->Expanded());
    tree->UserSelect(Node(1)); // a child: its parent stays open
    EXPECT_TRUE(Node(0)->Expanded());
    EXPECT_TRUE(Node(1)->Expanded());
    // System lies outside the Anlage branch, so the earlier node Zentrale closes while System
    // opens.
    tree->UserSelect(Node(5));
    EXPECT_FALSE(Node(1)->Expanded());
    EXPECT_TRUE(Node(5)->Expanded());
}

TEST_F(TreeViewTest, DoubleClickFiresOnDblClickThenTogglesTheNode) {
    tree->LoadFromText(kTree);
    // The handler notes the state it finds: "closed" before the first toggle and "open" before the
    // second, which proves that the event comes before the change.
    tree->OnDblClick = [this](TObject*) {
        log.push_back(std::string("dblclick:") + (Node(0)->Expanded() ? "open" : "closed"));
    };
    tree->UserDblClickNode(Node(0));
    EXPECT_TRUE(Node(0)->Expanded());
    tree->UserDblClickNode(Node(0));
    EXPECT_FALSE(Node(0)->Expanded());
    EXPECT_EQ(log, (std::vector<std::string>{"dblclick:closed", "dblclick:open"}));
}

TEST_F(TreeViewTest, GetNodeAtCountsTheShownRowsFromTheTopItem) {
    tree->LoadFromText(kTree);
    // false opens Anlage alone. Zentrale stays closed, so its two lines take no row and four rows
    // are shown.
    Node(0)->Expand(false);
    const int row = tree->ItemHeight();
    EXPECT_EQ(tree->GetNodeAt(5, 0), Node(0));
    // Three full rows and one pixel more lies inside the fourth row, System. One row further is
    // below the last node and gives null.
    EXPECT_EQ(tree->GetNodeAt(5, row * 3 + 1), Node(5)); // Anlage, Zentrale, Melder, System
    EXPECT_EQ(tree->GetNodeAt(5, row * 4 + 1), nullptr);
    EXPECT_EQ(tree->GetNodeAt(-1, 0), nullptr);
    tree->SetTopItem(Node(4));
    EXPECT_EQ(tree->TopItem(), Node(4));
    // Rows are counted from the top item: Melder fills row 0 now, so one pixel into the next row
    // is System.
    EXPECT_EQ(tree->GetNodeAt(5, row + 1), Node(5));
}

} // namespace
