#pragma once
// Tree views: nodes with text, pictures and data, loaded from tab-indented text and found by
// absolute index. Selecting a node, from code or by the user, asks OnChanging (which can
// refuse) and then reports OnChange; expanding and collapsing ask OnExpanding/OnCollapsing.
#include "vcl/Control.h"
#include "vcl/DragDrop.h"

#include <memory>
#include <string>
#include <vector>

class TChangeLink;
class TImageList;
class TTreeNode;
class TTreeNodes;
class TTreeView;

using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

/// Where MoveTo puts a node, relative to the destination.
enum class TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

class TTreeNode {
public:
    ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    TTreeNodes* Owner() const { return owner_; }
    TTreeView* TreeView() const;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    /// The picture shown normally and while selected (indexes into the view's Images), and
    /// the state picture; new nodes show picture 0, as the platform's do.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

    /// nullptr for a top-level node.
    TTreeNode* Parent() const;
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    /// The position among its siblings.
    int Index() const;
    /// The position in the whole tree, counted depth-first from 0.
    int AbsoluteIndex() const;
    /// 0 for a top-level node.
    int Level() const;
    bool HasAsParent(const TTreeNode* ancestor) const;

    bool Expanded() const { return expanded_; }
    /// Asks OnExpanding or OnCollapsing, then reports OnExpanded or OnCollapsed.
    void SetExpanded(bool expanded);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    /// Children, or the button shown for children not loaded yet.
    bool HasChildren() const { return hasChildren_ || !children_.empty(); }
    void SetHasChildren(bool hasChildren);
    /// Every parent is expanded.
    bool IsVisible() const;
    void MakeVisible();

    bool Selected() const;
    /// Selects the node through the view's OnChanging and OnChange.
    void SetSelected(bool selected);

    TTreeNode* GetFirstChild() const;
    TTreeNode* GetLastChild() const;
    /// The next node depth-first, whatever is expanded.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    /// The next and previous node shown (its parents expanded).
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;

    /// Deletes the node and its children (the node object goes too).
    void Delete();
    void DeleteChildren();
    /// Moves the node and its children next to or under `destination` (nullptr: top level).
    void MoveTo(TTreeNode* destination, TNodeAttachMode mode);

private:
    friend class TTreeNodes;
    friend class TTreeView;
    TTreeNode(TTreeNodes* owner, TTreeNode* parent) : owner_(owner), parent_(parent) {}
    void Touch(bool structure) const;

    TTreeNodes* owner_;
    TTreeNode* parent_; // the hidden root above the top-level nodes
    std::vector<std::unique_ptr<TTreeNode>> children_;
    std::string text_;
    int imageIndex_ = 0;
    int selectedIndex_ = 0;
    int stateIndex_ = -1;
    void* data_ = nullptr;
    bool expanded_ = false;
    bool hasChildren_ = false;
    mutable int absoluteIndex_ = -1;
};

/// The nodes of a tree view. A `sibling` or `parent` of nullptr means the top level.
class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView& owner);
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    TTreeView& Owner() const { return owner_; }
    /// All nodes, at every level.
    int Count() const;
    /// The node at that absolute index, or nullptr.
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* operator[](int absoluteIndex) const { return Item(absoluteIndex); }
    TTreeNode* GetFirstNode() const;

    /// After the last sibling of `sibling`.
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    /// The last child of `parent`.
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    /// Just before `sibling` (at the end of the top level for nullptr).
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
    TTreeNode* InsertObject(TTreeNode* sibling, const std::string& text, void* data);
    void Delete(TTreeNode* node);
    void Clear();

    /// Changes between these reach the view once, at the end.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeNode;
    friend class TTreeView;
    TTreeNode* Place(TTreeNode* parent, std::size_t index, const std::string& text, void* data);
    /// Something changed; `structure` when nodes came, went or moved.
    void Touched(bool structure);
    const std::vector<TTreeNode*>& Flat() const;

    TTreeView& owner_;
    std::unique_ptr<TTreeNode> root_;
    mutable std::vector<TTreeNode*> flat_;
    mutable bool flatValid_ = true;
    int updating_ = 0;
    bool pending_ = false;
};

class TTreeView : public TWinControl, public TDragDropControl {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;
    const char* ClassName() const override { return "TTreeView"; }

    TTreeNodes& Items() { return items_; }
    const TTreeNodes& Items() const { return items_; }

    /// Builds the tree from lines indented by tabs (spaces count as tabs, as the platform
    /// reads them): a line one step deeper than the one before is its child. Empty lines are
    /// skipped. Throws std::invalid_argument, leaving the tree as it was, when a line is more
    /// than one step deeper than the line before it.
    void LoadFromText(const std::string& text);
    /// The same from a file in code page 1252 (or UTF-8 with a byte-order mark); false when
    /// the file cannot be read.
    bool LoadFromFile(const std::string& path);
    /// The tree as LoadFromText reads it, CRLF line ends.
    std::string SaveToText() const;

    /// The pictures the nodes show; nullptr again once the image list is deleted.
    TImageList* Images() const;
    void SetImages(TImageList* images);

    TTreeNode* Selected() const { return selected_; }
    /// Asks OnChanging, which may refuse; then reports OnChange. nullptr selects nothing.
    /// Deleting the selected node (or a parent of it, or Clear) selects nothing without
    /// asking OnChanging, and reports OnChange with nullptr once, after the nodes are gone.
    void SetSelected(TTreeNode* node);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool show);
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool show);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool show);
    /// The colour of the drawing canvas's font, which every node's text is drawn in;
    /// clDefault draws them in the control's own font colour.
    TColor CanvasFontColor() const { return canvasFontColor_; }
    void SetCanvasFontColor(TColor color);
    /// The user's selection expands the node and collapses the one selected before (unless
    /// it is a parent of the new one).
    bool AutoExpand = false;

    /// Pixels per row (the widgetset draws rows this high).
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    /// The node shown in the first row.
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);
    /// The node in the row under a point of the client area, or nullptr.
    TTreeNode* GetNodeAt(int x, int y) const;
    /// Nodes whose parents are all expanded, in the order shown.
    std::vector<TTreeNode*> VisibleNodes() const;
    void FullExpand();
    void FullCollapse();

    TTVChangingEvent OnChanging;
    TTVChangedEvent OnChange;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    /// Runs for each node about to go, children before their parent.
    TTVExpandedEvent OnDeletion;

    // User entry points.
    /// The user selected the node (mouse down or keys): as SetSelected, plus AutoExpand.
    void UserSelect(TTreeNode* node);
    void UserExpand(TTreeNode* node);
    void UserCollapse(TTreeNode* node);
    /// OnDblClick, then the node opens or closes as the platform's tree does.
    void UserDblClickNode(TTreeNode* node);
    /// The user scrolled so that this row is the first shown.
    void UserScroll(int topRow);

protected:
    void KeyAction(WORD key, TShiftState shift) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    /// The change rule shared by code and user: false when OnChanging refused.
    bool ChangeSelection(TTreeNode* node);
    bool CanExpand(TTreeNode* node);
    bool CanCollapse(TTreeNode* node);
    void NodesChanged();
    /// A node (and its children) is about to go.
    void NodeDeleting(TTreeNode* node);
    void NodesDeleted();

    TTreeNodes items_;
    TTreeNode* selected_ = nullptr;
    bool selectionLost_ = false;
    std::unique_ptr<TChangeLink> imagesLink_;
    int itemHeight_ = 16;
    int topRow_ = 0;
    bool readOnly_ = false;
    bool hideSelection_ = true;
    bool showLines_ = true;
    bool showRoot_ = true;
    bool showButtons_ = true;
    TColor canvasFontColor_ = clDefault;
    bool destroying_ = false;
};
