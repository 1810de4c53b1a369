/*
 * Keeps a tree of nodes under a hidden root and turns edits, selection and expansion into change
 * notices for the control and calls to its event handlers. Node edits pass through Touched, which
 * marks the flat index list stale when the structure changed and notifies the view, or leaves one
 * notice due while an update is open. Deleting reports the doomed nodes first, then frees them,
 * then reports a lost selection. Selection changes from code and user share ChangeSelection, where
 * a handler can refuse. Loading parses the whole text before it touches the old tree.
 */
#include "vcl/TreeView.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "vcl/ImageList.h"

#include <algorithm>
#include <stdexcept>

// ---- TTreeNode --------------------------------------------------------------------------

TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const {
    return &owner_->Owner();
}

void TTreeNode::Touch(bool structure) const {
    owner_->Touched(structure);
}

void TTreeNode::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Touch(false);
}

void TTreeNode::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Touch(false);
}

void TTreeNode::SetSelectedIndex(int index) {
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    Touch(false);
}

void TTreeNode::SetStateIndex(int index) {
    if (index == stateIndex_) return;
    stateIndex_ = index;
    Touch(false);
}

TTreeNode* TTreeNode::Parent() const {
    // Top-level nodes hang under the hidden root, which must not reach callers; upward walks
    // through Parent therefore end at the top level.
    return parent_ == owner_->root_.get() ? nullptr : parent_;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int TTreeNode::Index() const {
    // The hidden root has no parent, so it has no position; the sibling functions treat -1 as
    // having no neighbour.
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

int TTreeNode::AbsoluteIndex() const {
    // Flat writes absoluteIndex_ into the nodes when its list is stale, so it has to run before
    // the field is read.
    owner_->Flat();
    return absoluteIndex_;
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        ++level;
    return level;
}

bool TTreeNode::HasAsParent(const TTreeNode* ancestor) const {
    if (!ancestor) return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == ancestor) return true;
    return false;
}

// The flag changes only after the asking handler agrees, so a refusal leaves the node as it was
// and sends no notice. The reporting handler runs last and sees the new state.
void TTreeNode::SetExpanded(bool expanded) {
    if (expanded == expanded_) return;
    TTreeView& view = owner_->Owner();
    if (expanded) {
        // HasChildren also accepts a node that is merely marked as having children, so OnExpanding
        // can add the real ones at this moment.
        if (!HasChildren() || !view.CanExpand(this)) return;
        expanded_ = true;
        Touch(false);
        if (view.OnExpanded) view.OnExpanded(&view, this);
        return;
    }
    if (!view.CanCollapse(this)) return;
    expanded_ = false;
    Touch(false);
    if (view.OnCollapsed) view.OnCollapsed(&view, this);
    // A selection that the collapse hides moves up to this node, as the platform's tree does.
    if (view.selected_ && view.selected_->HasAsParent(this)) view.ChangeSelection(this);
}

void TTreeNode::Expand(bool recurse) {
    // The node opens before its children are walked, so children that an OnExpanding handler adds
    // here are expanded as well. Leaves fall out of SetExpanded without asking a handler.
    SetExpanded(true);
    if (!recurse) return;
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    // Closing the outer node first lifts a selection hidden below it straight to this node, rather
    // than one level at a time as the inner nodes close.
    SetExpanded(false);
    if (!recurse) return;
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->Collapse(true);
}

void TTreeNode::SetHasChildren(bool hasChildren) {
    if (hasChildren == hasChildren_) return;
    // The mark lasts until it is reset here or until the last child is deleted or moved away,
    // which clears it too.
    hasChildren_ = hasChildren;
    Touch(false);
}

bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_) return false;
    return true;
}

void TTreeNode::MakeVisible() {
    std::vector<TTreeNode*> parents;
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        parents.push_back(p);
    // The parents were gathered from the inside out; walking them backwards opens the outermost
    // first. A parent whose handler refuses stays closed, and the ones below it are still tried.
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
        (*it)->SetExpanded(true);
}

bool TTreeNode::Selected() const {
    return owner_->Owner().Selected() == this;
}

void TTreeNode::SetSelected(bool selected) {
    TTreeView& view = owner_->Owner();
    if (selected) view.SetSelected(this);
    if (!selected && view.Selected() == this) view.SetSelected(nullptr);
}

TTreeNode* TTreeNode::GetFirstChild() const {
    return children_.empty() ? nullptr : children_.front().get();
}

TTreeNode* TTreeNode::GetLastChild() const {
    return children_.empty() ? nullptr : children_.back().get();
}

TTreeNode* TTreeNode::getNextSibling() const {
    const int i = Index();
    return i < 0 ? nullptr : parent_->Item(i + 1);
}

TTreeNode* TTreeNode::getPrevSibling() const {
    const int i = Index();
    return i <= 0 ? nullptr : parent_->Item(i - 1);
}

TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front().get();
    // Without children, the next node is the nearest following sibling of this node or of an
    // ancestor. In A(B(C)), D the step from C tries C, then B, then A, and finds D.
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* prev = getPrevSibling();
    if (!prev) return Parent();
    // The node before a sibling's branch end is its deepest last descendant: in A(B(C)), D the
    // step back from D goes to A, down to B and then to C.
    while (TTreeNode* last = prev->GetLastChild())
        prev = last;
    return prev;
}

TTreeNode* TTreeNode::GetNextVisible() const {
    TTreeNode* next = GetNext();
    while (next && !next->IsVisible())
        next = next->GetNext();
    return next;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    TTreeNode* prev = GetPrev();
    while (prev && !prev->IsVisible())
        prev = prev->GetPrev();
    return prev;
}

void TTreeNode::Delete() {
    // This object is destroyed inside the call, so nothing may use the node afterwards.
    owner_->Delete(this);
}

void TTreeNode::DeleteChildren() {
    // The update folds the item notices into one; OnDeletion still runs for each node, and a lost
    // selection is reported during the loop. Taking the last child each time avoids shifting the
    // others.
    owner_->BeginUpdate();
    while (!children_.empty())
        owner_->Delete(children_.back().get());
    owner_->EndUpdate();
}

// Unlinks the node from its old parent, works out the new parent and index, and links it there
// with its branch intact. Pointers to the node stay valid, and no deletion or selection event
// runs.
void TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode) {
    // Moving a node under itself or its own descendant would cut the branch off from the root, so
    // such a move does nothing, as does a destination in another tree.
    if (destination == this || (destination && destination->HasAsParent(this))) return;
    if (destination && destination->owner_ != owner_) return;
    TTreeNode* from = parent_;
    auto at = std::find_if(from->children_.begin(), from->children_.end(),
                           [this](const std::unique_ptr<TTreeNode>& n) { return n.get() == this; });
    // Ownership must leave the slot before the erase, or the erase would destroy the node being
    // moved.
    std::unique_ptr<TTreeNode> self = std::move(*at);
    from->children_.erase(at);
    if (from->children_.empty()) {
        from->hasChildren_ = false;
        from->expanded_ = false;
    }
    TTreeNode* root = owner_->root_.get();
    TTreeNode* parent = root;
    // Zero serves both modes that put the node first; the other modes set their own index.
    std::size_t index = 0;
    switch (mode) {
    case TNodeAttachMode::naAdd:
        parent = destination ? destination->parent_ : root;
        index = parent->children_.size();
        break;
    case TNodeAttachMode::naAddFirst:
        parent = destination ? destination->parent_ : root;
        break;
    case TNodeAttachMode::naAddChild:
        parent = destination ? destination : root;
        index = parent->children_.size();
        break;
    case TNodeAttachMode::naAddChildFirst:
        parent = destination ? destination : root;
        break;
    case TNodeAttachMode::naInsert:
        parent = destination ? destination->parent_ : root;
        // The index is taken after the node has left its old place, which matters among the same
        // siblings. Moving A before C in A, B, C leaves B, C, where C has index 1, and gives B, A,
        // C; the earlier index 2 would put A last.
        index = destination ? static_cast<std::size_t>(destination->Index()) : parent->children_.size();
        break;
    }
    parent_ = parent;
    parent->children_.insert(parent->children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    Touch(true);
}

// ---- TTreeNodes -------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TTreeView& owner) : owner_(owner), root_(new TTreeNode(this, nullptr)) {}

TTreeNodes::~TTreeNodes() = default;

// Rebuilds the depth-first list only when a structural change has made it stale, and numbers the
// nodes on the way. A(B), C gives A 0, B 1 and C 2, whatever is expanded.
const std::vector<TTreeNode*>& TTreeNodes::Flat() const {
    if (flatValid_) return flat_;
    flat_.clear();
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) {
        n->absoluteIndex_ = static_cast<int>(flat_.size());
        flat_.push_back(n);
    }
    flatValid_ = true;
    return flat_;
}

int TTreeNodes::Count() const {
    return static_cast<int>(Flat().size());
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
    const auto& flat = Flat();
    if (absoluteIndex < 0 || absoluteIndex >= static_cast<int>(flat.size())) return nullptr;
    return flat[static_cast<std::size_t>(absoluteIndex)];
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return root_->GetFirstChild();
}

void TTreeNodes::Touched(bool structure) {
    // Marked stale even while an update is open, so that lookups by absolute index inside the
    // update already see the new structure.
    if (structure) flatValid_ = false;
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    owner_.NodesChanged();
}

void TTreeNodes::BeginUpdate() {
    ++updating_;
}

void TTreeNodes::EndUpdate() {
    // Nested updates count, and only the outermost end sends the notice, and only if something
    // changed. An end without a begin is ignored rather than driving the count below zero.
    if (updating_ == 0 || --updating_ > 0 || !pending_) return;
    pending_ = false;
    owner_.NodesChanged();
}

// All the adding and inserting functions end here. The index must lie between 0 and the number of
// children; the returned pointer stays valid when siblings move, because the vector holds owning
// pointers and not the nodes themselves.
TTreeNode* TTreeNodes::Place(TTreeNode* parent, std::size_t index, const std::string& text, void* data) {
    // The constructor is private and open to this class as a friend; std::make_unique could not
    // call it.
    auto node = std::unique_ptr<TTreeNode>(new TTreeNode(this, parent));
    node->text_ = text;
    node->data_ = data;
    TTreeNode* raw = node.get();
    parent->children_.insert(parent->children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
    Touched(true);
    return raw;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    return AddObject(sibling, text, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
    // Uses parent_ rather than Parent(), which gives nullptr at the top level; here the hidden
    // root itself is needed to hold the new node.
    TTreeNode* parent = sibling ? sibling->parent_ : root_.get();
    return Place(parent, parent->children_.size(), text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return Place(sibling ? sibling->parent_ : root_.get(), 0, text, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
    TTreeNode* p = parent ? parent : root_.get();
    return Place(p, p->children_.size(), text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
    return Place(parent ? parent : root_.get(), 0, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    return InsertObject(sibling, text, nullptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* sibling, const std::string& text, void* data) {
    if (!sibling) return Place(root_.get(), root_->children_.size(), text, data);
    return Place(sibling->parent_, static_cast<std::size_t>(sibling->Index()), text, data);
}

void TTreeNodes::Delete(TTreeNode* node) {
    // A null node, the hidden root or a node of another tree is ignored, so the search below is
    // sure to find its entry.
    if (!node || node == root_.get() || node->owner_ != this) return;
    // Must come before the erase: the view clears a selection inside the branch and runs
    // OnDeletion while the nodes can still be read.
    owner_.NodeDeleting(node);
    TTreeNode* parent = node->parent_;
    auto& siblings = parent->children_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [node](const std::unique_ptr<TTreeNode>& n) { return n.get() == node; }));
    // A parent without children loses its button and its open state, so children added later start
    // out collapsed.
    if (siblings.empty()) {
        parent->hasChildren_ = false;
        parent->expanded_ = false;
    }
    Touched(true);
    // Comes last so that an OnChange handler meets a tree without the deleted nodes and with
    // indexes already marked stale.
    owner_.NodesDeleted();
}

void TTreeNodes::Clear() {
    if (root_->children_.empty()) return;
    for (const auto& node : root_->children_)
        owner_.NodeDeleting(node.get());
    root_->children_.clear();
    Touched(true);
    owner_.NodesDeleted();
}

// ---- TTreeView --------------------------------------------------------------------------

TTreeView::TTreeView(TComponent* owner)
    : TWinControl(owner), TDragDropControl(static_cast<TControl&>(*this)), items_(*this),
      imagesLink_(std::make_unique<TChangeLink>()) {
    StoreBounds(0, 0, 121, 97);
    SetColor(clWindow);
    imagesLink_->OnChange = [this] { Changed(Prop::Image); };
}

TTreeView::~TTreeView() {
    // Set before anything is torn down, so that changes and deletions of nodes from here on send
    // no notices and call neither OnDeletion nor OnChange.
    destroying_ = true;
    DestroyPeers(); // the peer reads the nodes while it goes
}

void TTreeView::NodesChanged() {
    if (destroying_) return;
    Changed(Prop::Items);
}

void TTreeView::NodeDeleting(TTreeNode* node) {
    if (destroying_) return;
    // Walks the whole branch from the last child to the first, so each node is reported while its
    // parent still exists.
    for (std::size_t i = node->children_.size(); i-- > 0;)
        NodeDeleting(node->children_[i].get());
    if (node == selected_) {
        // The pointer is dropped before OnDeletion sees the node; the flag carries the loss to
        // NodesDeleted, which reports it once the nodes are freed.
        selected_ = nullptr;
        selectionLost_ = true;
    }
    if (OnDeletion) OnDeletion(this, node);
}

void TTreeView::NodesDeleted() {
    if (!selectionLost_ || destroying_) return;
    // Reset before the handler runs, so a deletion made inside OnChange does not report the same
    // loss again.
    selectionLost_ = false;
    Changed(Prop::ItemIndex);
    if (OnChange) OnChange(this, nullptr);
}

bool TTreeView::ChangeSelection(TTreeNode* node) {
    // What the old node's handler hides and the new one's shows again (a page kept for both)
    // stays on screen as it was.
    const TPlacementHold hold;
    bool allow = true;
    // The old node is still the selected one while the handler decides, so it can read both.
    if (OnChanging) OnChanging(this, node, allow);
    if (!allow) return false;
    selected_ = node;
    Changed(Prop::ItemIndex);
    if (OnChange) OnChange(this, node);
    return true;
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (node == selected_) return;
    ChangeSelection(node);
}

bool TTreeView::CanExpand(TTreeNode* node) {
    bool allow = true;
    if (OnExpanding) OnExpanding(this, node, allow);
    return allow;
}

bool TTreeView::CanCollapse(TTreeNode* node) {
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, node, allow);
    return allow;
}

namespace {
struct Line {
    int level;
    std::string text;
};

// Splits the text into lines with checked levels. "a", tab "b", two tabs "c", "d" give levels 0,
// 1, 2, 0; two tabs right after "a" throw, because 2 is more than 0 + 1.
std::vector<Line> ParseIndented(const std::string& text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    int previous = -1; // the level of the node made for the line before
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string raw = text.substr(pos, end - pos);
        pos = end;
        // Takes CR, LF or CRLF as one line end.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        if (raw.empty()) continue;
        const std::size_t indent = raw.find_first_not_of("\t ");
        // A line of nothing but tabs and spaces is not empty: it becomes a node without text, as
        // deep as the line is long.
        int level = static_cast<int>(indent == std::string::npos ? raw.size() : indent);
        const std::string item = indent == std::string::npos ? std::string() : raw.substr(indent);
        // The first line is a top-level node however deep it stands; each later one is a
        // sibling, a child, or a sibling of an ancestor of the line before.
        if (previous < 0)
            level = 0;
        else if (level > previous + 1)
            throw std::invalid_argument("Invalid level (" + std::to_string(level) + ") for item \"" + item +
                                        "\"");
        lines.push_back({level, item});
        previous = level;
    }
    return lines;
}
} // namespace

void TTreeView::LoadFromText(const std::string& text) {
    // Parsing comes first because it can throw; the old tree is cleared only once the new text is
    // known to be well formed.
    const std::vector<Line> lines = ParseIndented(text);
    items_.BeginUpdate();
    items_.Clear();
    std::vector<TTreeNode*> path; // path[k]: the last node made at level k
    for (const Line& line : lines) {
        // Cuts the path back to the ancestors of this line. After levels 0, 1, 2 a line at level 1
        // keeps only the node at level 0, which becomes its parent. The parser's level check means
        // this never lengthens the path with null entries.
        path.resize(static_cast<std::size_t>(line.level));
        TTreeNode* parent = line.level == 0 ? nullptr : path.back();
        path.push_back(items_.AddChild(parent, line.text));
    }
    items_.EndUpdate();
}

// False stands only for a file that cannot be read; badly indented text still throws from
// LoadFromText.
bool TTreeView::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!rtl::ReadFileBytes(path, bytes)) return false;
    // The three bytes of the mark are cut off, or they would become part of the first node's text.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        LoadFromText(bytes.substr(3));
    else
        LoadFromText(rtl::Cp1252ToUtf8(bytes));
    return true;
}

std::string TTreeView::SaveToText() const {
    std::string out;
    // GetNext ignores the expanded state, so collapsed branches are written too. A node "b" at
    // level 1 becomes a tab, "b" and CRLF.
    for (TTreeNode* n = items_.GetFirstNode(); n; n = n->GetNext()) {
        out.append(static_cast<std::size_t>(n->Level()), '\t');
        out += n->Text();
        out += "\r\n";
    }
    return out;
}

TImageList* TTreeView::Images() const {
    return imagesLink_->Sender();
}

void TTreeView::SetImages(TImageList* images) {
    if (images == Images()) return;
    imagesLink_->SetSender(images);
    Changed(Prop::Image);
}

void TTreeView::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    Changed(Prop::ReadOnly);
}

void TTreeView::SetHideSelection(bool hide) {
    if (hide == hideSelection_) return;
    hideSelection_ = hide;
    Changed(Prop::Style);
}

void TTreeView::SetShowLines(bool show) {
    if (show == showLines_) return;
    showLines_ = show;
    Changed(Prop::Style);
}

void TTreeView::SetShowRoot(bool show) {
    if (show == showRoot_) return;
    showRoot_ = show;
    Changed(Prop::Style);
}

void TTreeView::SetShowButtons(bool show) {
    if (show == showButtons_) return;
    showButtons_ = show;
    Changed(Prop::Style);
}

void TTreeView::SetCanvasFontColor(TColor color) {
    if (color == canvasFontColor_) return;
    canvasFontColor_ = color;
    // Goes straight to the view and not through Touched, so an open update does not hold this
    // notice back.
    NodesChanged();
}

void TTreeView::SetItemHeight(int height) {
    // GetNodeAt divides by the height, so zero and negative values become 1.
    height = std::max(height, 1);
    if (height == itemHeight_) return;
    itemHeight_ = height;
    Changed(Prop::Layout);
}

// Lists a node, then goes down only if it is open, so closed branches are skipped whole and no
// node needs its ancestors checked.
std::vector<TTreeNode*> TTreeView::VisibleNodes() const {
    std::vector<TTreeNode*> shown;
    TTreeNode* n = items_.GetFirstNode();
    while (n) {
        shown.push_back(n);
        if (n->expanded_ && !n->children_.empty()) {
            n = n->GetFirstChild();
            continue;
        }
        // At the end of a branch, climbs to the nearest ancestor with a following sibling; running
        // out of ancestors ends the list.
        while (n && !n->getNextSibling())
            n = n->Parent();
        if (n) n = n->getNextSibling();
    }
    return shown;
}

TTreeNode* TTreeView::TopItem() const {
    const auto shown = VisibleNodes();
    if (shown.empty()) return nullptr;
    // The stored row can lie past the end after nodes are deleted or collapsed: row 10 with 4
    // nodes shown gives the last one, row 3.
    return shown[static_cast<std::size_t>(std::clamp(topRow_, 0, static_cast<int>(shown.size()) - 1))];
}

void TTreeView::SetTopItem(TTreeNode* node) {
    const auto shown = VisibleNodes();
    const auto it = std::find(shown.begin(), shown.end(), node);
    // A null node, or one inside a collapsed branch, has no row and leaves the view where it is.
    if (it == shown.end()) return;
    const int row = static_cast<int>(it - shown.begin());
    if (row == topRow_) return;
    topRow_ = row;
    Changed(Prop::Layout);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return nullptr;
    const auto shown = VisibleNodes();
    // With first row 2 and height 16, y = 35 gives 2 + 35 / 16 = 4, the fifth shown node; a row
    // below the last node gives nullptr.
    const int row = std::max(topRow_, 0) + y / itemHeight_;
    return row < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row)] : nullptr;
}

void TTreeView::FullExpand() {
    for (TTreeNode* n = items_.GetFirstNode(); n; n = n->getNextSibling())
        n->Expand(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* n = items_.GetFirstNode(); n; n = n->getNextSibling())
        n->Collapse(true);
}

void TTreeView::UserSelect(TTreeNode* node) {
    if (!AcceptsInput() || !node || node == selected_) return;
    TTreeNode* old = selected_;
    // A refused selection must not open or close anything either.
    if (!ChangeSelection(node)) return;
    if (!AutoExpand) return;
    // An old selection above the new node stays open, since closing it would hide the new node and
    // pull the selection back up.
    if (old && !node->HasAsParent(old)) old->SetExpanded(false);
    node->SetExpanded(true);
}

void TTreeView::UserExpand(TTreeNode* node) {
    if (!AcceptsInput() || !node) return;
    node->SetExpanded(true);
}

void TTreeView::UserCollapse(TTreeNode* node) {
    if (!AcceptsInput() || !node) return;
    node->SetExpanded(false);
}

void TTreeView::UserDblClickNode(TTreeNode* node) {
    if (!AcceptsInput()) return;
    // Runs even when the click hit no node. The node's state is read after the handler, so the
    // toggle starts from whatever the handler left.
    if (OnDblClick) OnDblClick(this);
    if (node && node->HasChildren()) node->SetExpanded(!node->Expanded());
}

void TTreeView::UserScroll(int topRow) {
    // Only records the row, without the notice SetTopItem sends; the upper limit is applied when
    // TopItem reads it.
    topRow_ = std::max(topRow, 0);
}

// Moves go through the User methods, so AcceptsInput and the handlers apply. UserSelect ignores
// nullptr, so a key pressed at either end of the tree keeps the selection.
void TTreeView::KeyAction(WORD key, TShiftState) {
    TTreeNode* current = selected_;
    switch (key) {
    case VK_ESCAPE:
        if (Dragging()) UserCancelDrag();
        return;
    case VK_DOWN:
        // Without a selection, Down starts at the first node, while Up does nothing.
        UserSelect(current ? current->GetNextVisible() : items_.GetFirstNode());
        return;
    case VK_UP:
        if (current) UserSelect(current->GetPrevVisible());
        return;
    case VK_HOME:
        UserSelect(items_.GetFirstNode());
        return;
    case VK_END: {
        const auto shown = VisibleNodes();
        if (!shown.empty()) UserSelect(shown.back());
        return;
    }
    case VK_RIGHT:
        if (!current || !current->HasChildren()) return;
        // The first press opens the node and the next one steps to its first child; Left mirrors
        // this by closing first and then stepping to the parent.
        if (!current->Expanded())
            UserExpand(current);
        else
            UserSelect(current->GetFirstChild());
        return;
    case VK_LEFT:
        if (!current) return;
        if (current->Expanded())
            UserCollapse(current);
        else
            UserSelect(current->Parent());
        return;
    default:
        return;
    }
}
