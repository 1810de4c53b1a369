// Drag and drop between a tree view and a list box: the events in the platform's order, who
// accepts, and how a drag starts and ends.
#include "support/TestLoop.h"
#include "vcl/Form.h"
#include "vcl/ListBox.h"
#include "vcl/TreeView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// Drives drags through the controls' User calls and compares the events they fire with a log of
// strings. The fixture puts a tree view and two list boxes on one form and gives each the same
// four recording handlers, so one vector holds the whole exchange between source and targets in
// order. A target accepts unless its name stands in refuser. A test that needs another behaviour
// replaces a handler, and that event of that control then no longer reaches the log. The word for
// the drag state in an "over" entry comes from here.
const char* StateName(TDragState state) {
    switch (state) {
    case TDragState::dsDragEnter:
        return "enter";
    case TDragState::dsDragLeave:
        return "leave";
    case TDragState::dsDragMove:
        return "move";
    }
    return "";
}

class DragDropTest : public LoopTest {
protected:
    DragDropTest() {
        tree->SetParent(form.get());
        tree->SetBounds(0, 0, 150, 200);
        tree->LoadFromText("Zentrale\n\tLeitung 1\n\tLeitung 2\nMelder");
        // Gives the child nodes rows of their own, so "Melder" stands in row 3. Collapsed, it
        // would be in row 1, and the drop test that aims at three item heights would miss it.
        tree->FullExpand();
        list->SetParent(form.get());
        list->SetBounds(160, 0, 150, 200);
        list->Items().Assign(std::vector<std::string>{"Bewegung", "Rauch"});
        other->SetParent(form.get());
        other->SetBounds(0, 210, 150, 100);
        // The casts give the braced list one element type. Without them the loop could not deduce
        // it from a tree view and two list boxes.
        for (TDragDropControl* c :
             {static_cast<TDragDropControl*>(tree), static_cast<TDragDropControl*>(list),
              static_cast<TDragDropControl*>(other)})
            Record(*c);
    }
    // Null is a normal input here: a drag that nobody took ends with a null target, logged as
    // "nil". An object that is no component has no name to ask for and is logged as "object".
    std::string NameOf(TObject* object) const {
        if (!object) return "nil";
        if (auto* c = dynamic_cast<TComponent*>(object)) return c->Name();
        return "object";
    }
    void Record(TDragDropControl& c) {
        // Both list boxes have the same class name, so the second gets a "2" and the log can tell
        // them apart: "TListBox" and "TListBox2".
        c.DragControl().SetName(c.DragControl().ClassName() + std::string(&c == other ? "2" : ""));
        // Leaves the drag object parameter alone, so the targets see the dragged control itself as
        // the source.
        c.OnStartDrag = [this](TObject* sender, TObject*&) { log.push_back("start " + NameOf(sender)); };
        c.OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state,
                              bool& accept) {
            log.push_back("over " + NameOf(sender) + " " + StateName(state) + " from " + NameOf(source) +
                          " at " + std::to_string(x) + "," + std::to_string(y));
            // Runs after the entry is logged, so a refusing target still shows its enter, move and
            // leave.
            accept = NameOf(sender) != refuser;
        };
        c.OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
            log.push_back("drop " + NameOf(sender) + " from " + NameOf(source) + " at " + std::to_string(x) +
                          "," + std::to_string(y));
        };
        c.OnEndDrag = [this](TObject* sender, TObject* target, int x, int y) {
            log.push_back("end " + NameOf(sender) + " on " + NameOf(target) + " at " + std::to_string(x) +
                          "," + std::to_string(y));
        };
    }

    // Must stay ahead of the controls: members are initialised in the order of their declaration,
    // and the controls take this form as their owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TTreeView* tree = new TTreeView(form.get());
    TListBox* list = new TListBox(form.get());
    TListBox* other = new TListBox(form.get());
    std::vector<std::string> log;
    std::string refuser; // the control whose OnDragOver refuses
};

TEST_F(DragDropTest, UserDragToRunsTheEventsInThePlatformsOrder) {
    list->DragMode = TDragMode::dmAutomatic;
    list->UserSelect(1);
    list->UserDragTo(*tree, 20, 18);
    // Entering gives two events at the same point, an enter and a move. The leave comes before the
    // drop, so a handler that tidies up on leave has already done so when its drop arrives.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "start TListBox",
                       "over TTreeView enter from TListBox at 20,18",
                       "over TTreeView move from TListBox at 20,18",
                       "over TTreeView leave from TListBox at 20,18",
                       "drop TTreeView from TListBox at 20,18",
                       "end TListBox on TTreeView at 20,18",
                   }));
    EXPECT_FALSE(list->Dragging());
}

TEST_F(DragDropTest, TheDropHandlerFindsTheNodeAndTheEntryUnderThePointer) {
    tree->DragMode = TDragMode::dmAutomatic;
    tree->OnDragDrop = [this](TObject*, TObject* source, int x, int y) {
        // The node under the pointer becomes the parent of the new one. Only OnDragDrop is
        // replaced here, so the fixture's OnDragOver still accepts the drag.
        if (source == list) tree->Items().AddChild(tree->GetNodeAt(x, y), list->Items()[list->ItemIndex()]);
    };
    list->OnDragDrop = [this](TObject*, TObject* source, int x, int y) {
        if (source != tree || !tree->Selected()) return;
        // With false, a point below the last entry gives the position after it instead of -1, so
        // such a drop would append.
        const int at = list->ItemAtPos(x, y, false);
        list->Items().Insert(at, tree->Selected()->Text());
    };
    tree->UserSelect(tree->Items().Item(2)); // Leitung 2
    // One item height plus 2 lies in row 1, the row of "Rauch", so the new entry goes in before
    // it.
    tree->UserDragTo(*list, 10, list->ItemHeight() + 2);
    EXPECT_EQ(list->Items().ToVector(), (std::vector<std::string>{"Bewegung", "Leitung 2", "Rauch"}));

    list->DragMode = TDragMode::dmAutomatic;
    // "Rauch" was entry 1 until the first drop put "Leitung 2" in front of it.
    list->UserSelect(2);
    list->UserDragTo(*tree, 10, tree->ItemHeight() * 3 + 2); // the row of "Melder"
    EXPECT_EQ(tree->Items().Item(3)->Text(), "Melder");
    EXPECT_EQ(tree->Items().Item(4)->Text(), "Rauch");
    EXPECT_EQ(tree->Items().Item(4)->Parent(), tree->Items().Item(3));
}

TEST_F(DragDropTest, MovingBetweenTargetsLeavesTheOldOneAndARefusingTargetGetsNoDrop) {
    list->DragMode = TDragMode::dmAutomatic;
    refuser = "TListBox2";
    list->UserDragOver(tree, 1, 2);
    // A second step over the same target logs only a move, without another enter.
    list->UserDragOver(tree, 3, 4);
    EXPECT_TRUE(list->DragAccepted());
    // The tree hears its leave at 3,4, the last point it saw, and not at 5,6, which belongs to the
    // new target. Only then does the other list get its enter.
    list->UserDragOver(other, 5, 6);
    EXPECT_FALSE(list->DragAccepted());
    // The refusing list still gets a leave but no drop, and the source's end event names no target
    // and the point 0,0.
    list->UserDrop();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "start TListBox",
                       "over TTreeView enter from TListBox at 1,2",
                       "over TTreeView move from TListBox at 1,2",
                       "over TTreeView move from TListBox at 3,4",
                       "over TTreeView leave from TListBox at 3,4",
                       "over TListBox2 enter from TListBox at 5,6",
                       "over TListBox2 move from TListBox at 5,6",
                       "over TListBox2 leave from TListBox at 5,6",
                       "end TListBox on nil at 0,0",
                   }));
}

TEST_F(DragDropTest, ControlsWithoutOnDragOverOrDisabledOnesNeverAccept) {
    list->DragMode = TDragMode::dmAutomatic;
    tree->OnDragOver = nullptr;
    list->UserDragTo(*tree, 5, 5);
    other->SetEnabled(false);
    list->UserDragTo(*other, 5, 5);
    list->UserDragTo(*form, 5, 5); // not a drop target at all
    // Three drags leave three pairs of start and end. The disabled list still has its OnDragOver,
    // yet no "over" entry appears, so it is not even asked.
    EXPECT_EQ(log, (std::vector<std::string>{"start TListBox", "end TListBox on nil at 0,0", "start TListBox",
                                             "end TListBox on nil at 0,0", "start TListBox",
                                             "end TListBox on nil at 0,0"}));
}

TEST_F(DragDropTest, ManualModeDragsOnlyWhatCodeBegan) {
    // DragMode is left at its default here, so moving the pointer starts nothing by itself.
    list->UserDragTo(*tree, 5, 5);
    EXPECT_TRUE(log.empty());

    list->BeginDrag(false); // waits for the pointer to move: a release first was a click
    EXPECT_TRUE(list->Dragging());
    // Dragging() is already true, but OnStartDrag waits for the first move. A release before it
    // ends the drag without a start or an end event.
    list->UserDrop();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(list->Dragging());

    list->BeginDrag(false);
    list->UserDragTo(*tree, 5, 5);
    // Guards front() and back(), which must not be called on an empty vector. The six entries are
    // start, enter, move, leave, drop and end.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front(), "start TListBox");
    EXPECT_EQ(log.back(), "end TListBox on TTreeView at 5,5");
}

TEST_F(DragDropTest, EscapeCancelsAndTheSourceHearsThatNobodyTookIt) {
    list->BeginDrag(true);
    list->UserDragOver(tree, 7, 8);
    // Drops what the drag has logged so far, so that the comparison below holds only what Escape
    // causes.
    log.clear();
    list->UserKeyDown(VK_ESCAPE);
    EXPECT_FALSE(list->Dragging());
    EXPECT_EQ(log, (std::vector<std::string>{"over TTreeView leave from TListBox at 7,8",
                                             "end TListBox on nil at 0,0"}));
}

TEST_F(DragDropTest, ADragObjectFromOnStartDragIsTheSourceTheTargetsSee) {
    TObject payload;
    list->DragMode = TDragMode::dmAutomatic;
    // Sets the object through the reference parameter. The payload is a local of the test and has
    // to outlive the drag, which ends inside UserDragTo.
    list->OnStartDrag = [&](TObject*, TObject*& dragObject) { dragObject = &payload; };
    std::vector<TObject*> sources;
    // The accept flag is left untouched and the drop still arrives, so it comes in as true.
    tree->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState, bool&) {
        sources.push_back(source);
    };
    tree->OnDragDrop = [&](TObject*, TObject* source, int, int) { sources.push_back(source); };
    list->UserDragTo(*tree, 1, 1);
    // One entry each for enter, move, leave and drop, and none of them is the list box itself.
    EXPECT_EQ(sources, (std::vector<TObject*>{&payload, &payload, &payload, &payload}));
}

TEST_F(DragDropTest, ASourceMayDropOnItselfAndATargetDeletedMidwayIsForgotten) {
    list->DragMode = TDragMode::dmAutomatic;
    list->UserDragTo(*list, 2, 2);
    EXPECT_EQ(log.back(), "end TListBox on TListBox at 2,2");

    log.clear();
    list->UserDragOver(other, 1, 1);
    // The drag still has this list as its current target. The source has to forget it here, or
    // UserDrop would send its leave to a deleted control.
    delete other;
    other = nullptr;
    list->UserDrop();
    EXPECT_EQ(log.back(), "end TListBox on nil at 0,0");
}

} // namespace
