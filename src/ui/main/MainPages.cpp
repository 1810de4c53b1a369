// The page tree's dispatcher: a selected node becomes its editor page; at most one editor
// page lives besides the pages the page table keeps across nodes, which are re-initialised.
#include "core/Globalfkt.h"
#include "rtl/Timer.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PlaceholderPage.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Control.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// The main window's largest size.
constexpr int kMaxWidth = 1015;
constexpr int kMaxHeight = 760;

constexpr int kNodeLines = 23;
constexpr int kNodePorts = 24;
constexpr int kNodeRange = 32;

bool IsModuleNode(int node) {
    return (node >= 25 && node <= 33) || node == 35 || (node >= 37 && node <= 39) || node == 43 ||
           (node >= 45 && node <= 47) || node == 49;
}

/// A whole decimal number, as the slot prefix of a module node holds it.
bool ParseSlotNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

} // namespace

void TMainForm::InitPageSwitching() {
    if (TimerResize != nullptr) return;
    TimerResize = new TTimer(this);
    TimerResize->SetEnabled(false);
    TimerResize->SetInterval(300);
    TimerResize->OnTimer = [this](TObject* s) { TimerResizeTimer(s); };
    if (TreeView != nullptr) {
        TreeView->OnChanging = [this](TObject* s, TTreeNode* n, bool& allow) {
            TreeViewChanging(s, n, allow);
        };
        TreeView->OnChange = [this](TObject* s, TTreeNode* n) { TreeViewChange(s, n); };
        TreeView->OnMouseEnter = [this](TObject* s) { TreeViewMouseEnter(s); };
        TreeView->OnExit = [this](TObject* s) { TreeViewExit(s); };
    }
    // Opening a main menu leaves the focus on the page, so its exit checks run here.
    for (TMenuItem* top : {MenuItem(TMenuId::MenuDatei), MenuItem(TMenuId::MenuBearbeiten),
                           MenuItem(TMenuId::MenuExtra), MenuItem(TMenuId::MenuHilfe)})
        if (top != nullptr && !top->OnClick) top->OnClick = [this](TObject* s) { TreeViewMouseEnter(s); };
    if (!OnResize) OnResize = [this](TObject*) { FormCanResize(Width(), Height()); };
}

TPageArgs TMainForm::PageArgs() {
    TPageArgs args;
    args.Doc = doc_.get();
    args.Ctx = ctx_.get();
    args.GlobalFkt = GlobalFkt;
    args.Host = this;
    return args;
}

TWinControl* TMainForm::PagePanel() {
    return AdvSmoothPanelMain;
}

void TMainForm::PageGone(TCfgPage& page) {
    const int slot = page.PageSlot;
    if (slot >= 0 && slot < kPageSlotCount && PageFrame[slot] == &page) PageFrame[slot] = nullptr;
}

void TMainForm::SaveCfg() {
    AdvSmoothButtonSaveClick(nullptr);
}

void TMainForm::FocusTree() {
    if (TreeView != nullptr && TreeView->Visible() && !MeasurementOpen && TreeView->CanFocus())
        TreeView->SetFocus();
}

namespace {

bool IsKept(int slot) {
    return pages::Info(static_cast<TPageSlot>(slot)).Life == TPageLife::Kept;
}

} // namespace

TCfgPage* TMainForm::OpenPage() const {
    for (int i = 0; i < kPageSlotCount; ++i)
        if (!IsKept(i) && PageFrame[i] != nullptr) return PageFrame[i];
    return nullptr;
}

std::vector<TCfgPage*> TMainForm::KeptPages() const {
    std::vector<TCfgPage*> kept;
    for (int i = 0; i < kPageSlotCount; ++i)
        if (IsKept(i) && PageFrame[i] != nullptr) kept.push_back(PageFrame[i]);
    return kept;
}

TCfgPage* TMainForm::PageOfRole(TPageRole role) const {
    const int slot = pages::SlotOfRole(role);
    return slot >= 0 ? PageFrame[slot] : nullptr;
}

// ---- A. Before the selection changes ----------------------------------------------------

void TMainForm::TreeViewChanging(TObject*, TTreeNode*, bool& AllowChange) {
    if (TreeChanging) {
        // A second request before the first was carried out.
        AllowChange = false;
        TreeChanging = 0;
        return;
    }
    TreeChanging = 1;
    if (TCfgPage* page = OpenPage()) page->PrepareLeave();
    for (TCfgPage* kept : KeptPages())
        kept->PrepareLeave();
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    StoreFrames();
    Doc().FramesReady = ready;
    if (Doc().StoreError == 1) {
        AllowChange = false;
        TreeChanging = 0;
        return;
    }
    CloseFrames(false);
}

// ---- B. After the selection changed --------------------------------------------------------

namespace {

/// Creates the page of a slot when the slot is empty, and places it; null when it existed.
TCfgPage* CreateSlotPage(TMainForm& form, TPageSlot slot, const TPageArgs& args, bool placeAsPage) {
    const int i = static_cast<int>(slot);
    if (form.PageFrame[i] != nullptr) return nullptr;
    const TPageFactory& factory = pages::PageFactory(slot);
    TPageArgs handed = form.PageArgs();
    handed.Node = args.Node;
    handed.Module = args.Module;
    handed.Caption = args.Caption;
    TCfgPage* page = factory ? factory(&form, handed) : new TPlaceholderPage(&form, args.Caption, handed);
    page->PageSlot = i;
    page->PageModule = args.Module;
    page->PageNode = args.Node;
    form.PageFrame[i] = page;
    if (placeAsPage) form.PlaceFrame(page);
    return page;
}

/// The content group takes the page's place beside the tree, hidden, on the main panel.
void PlaceContentGroup(TMainForm& form, TCfgPage* page) {
    const int left = form.TreeView->Left() + form.TreeView->Width();
    // A page drawn wider than the room beside the tree keeps its width; the main panel grows
    // with it, so that the window shows it whole or scrolls to it.
    const int width = std::max(kMaxWidth - left - 10, page->AdvGroupBox1->Width());
    page->AdvGroupBox1->SetBounds(left, form.TreeView->Top(), width, static_cast<int>(form.TreeViewHeight));
    page->AdvGroupBox1->SetVisible(false);
    page->AdvGroupBox1->SetParent(form.AdvSmoothPanelMain);
    if (left + width + 10 > form.AdvSmoothPanelMain->Width())
        form.AdvSmoothPanelMain->SetWidth(left + width + 10);
}

/// Sub-steps of a new page: place it, its group, and show the group around AfterCreate.
void ShowNewPage(TMainForm& form, TCfgPage* page, int node) {
    PlaceContentGroup(form, page);
    page->SetParent(form.AdvSmoothPanelMain);
    const bool late = page->ShowAfterCreate(node);
    if (!late) page->ShowContent(true);
    page->AfterCreate(node);
    if (late) page->ShowContent(true);
}

/// The page of a slot for a node: a kept page that exists is re-initialised for it and shown,
/// another existing page stays as it is, and a missing one is made.
void OpenSlotPage(TMainForm& form, TPageSlot slot, const TPageArgs& args) {
    const int i = static_cast<int>(slot);
    if (TCfgPage* page = form.PageFrame[i]; page != nullptr && IsKept(i)) {
        // A page laid out again for its node shows, moves and repaints only what ends elsewhere.
        const TPlacementHold hold;
        page->Reinit(args);
        page->PageModule = args.Module;
        page->PageNode = args.Node;
        page->ShowContent(true);
        return;
    }
    if (TCfgPage* page = CreateSlotPage(form, slot, args, true)) ShowNewPage(form, page, args.Node);
}

} // namespace

void TMainForm::TreeViewChange(TObject*, TTreeNode* Node) {
    TreeChanging = 0;
    if (Node == nullptr) return; // the tree was emptied
    if (Node->AbsoluteIndex() == 0) {
        ImageMain->SetVisible(true);
        return;
    }
    if (!Doc().FramesReady) return;

    // The node's text without its slot prefix.
    std::string text = Node->Text();
    int slotNr = -1;
    const std::size_t open = text.find('('), close = text.find(')');
    const int p1 = open == std::string::npos ? 0 : static_cast<int>(open) + 1;
    const int p2 = close == std::string::npos ? 0 : static_cast<int>(close) + 1;
    if (p1 > 0 && p2 > 0) {
        const int len = p2 - 2;
        int value = 0;
        if (len > 0 && static_cast<std::size_t>(p1) < text.size() &&
            ParseSlotNumber(text.substr(static_cast<std::size_t>(p1), static_cast<std::size_t>(len)),
                            value) &&
            value != 255)
            slotNr = value;
    }
    if (p1 > 0) text.erase(static_cast<std::size_t>(p1 - 1), static_cast<std::size_t>(p2 + 1));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    for (const std::string& range : Ctx().LineRangeText)
        if (text == range) {
            text = Ctx().TreeNodeText[kNodeRange];
            break;
        }

    int node = -1;
    for (int i = 0; i <= 50; ++i)
        if (Ctx().TreeNodeText[i] == text) {
            node = i;
            break;
        }

    if (node >= 0) {
        ImageMain->SetVisible(false);
        TPageArgs args;
        args.Node = node;
        args.Caption = Node->Text();
        const int slot = pages::SlotOfNode(node);
        if (slot >= 0 && pages::Info(static_cast<TPageSlot>(slot)).Role == TPageRole::GroupOnly) {
            TCfgPage* page = PageFrame[slot];
            if (page == nullptr) page = CreateSlotPage(*this, static_cast<TPageSlot>(slot), args, false);
            PlaceContentGroup(*this, page);
            page->ShowContent(true);
        } else if (slot >= 0) {
            OpenSlotPage(*this, static_cast<TPageSlot>(slot), args);
        } else if (node == 0 || node == 6 || node == 15 || node == kNodeLines || node == kNodePorts) {
            ImageMain->SetVisible(true);
        } else if (IsModuleNode(node)) {
            // The heading above the node decides lines or ports and, without a slot prefix,
            // the module number.
            int kind = 0, module = 0;
            const int self = Node->AbsoluteIndex();
            for (int k = 0; k < self; ++k) {
                const std::string& t = TreeView->Items().Item(k)->Text();
                if (t == Ctx().TreeNodeText[kNodeLines]) {
                    kind = 1;
                    module = self - k - 1;
                } else if (t == Ctx().TreeNodeText[kNodePorts]) {
                    kind = 2;
                    module = self - k - 2;
                }
            }
            if (slotNr >= 0) module = slotNr;
            // A module number outside the slot table opens nothing.
            const int moduleSlot =
                kind == 0 ? -1 : pages::SlotOfRole(kind == 1 ? TPageRole::LineModules : TPageRole::PortModules);
            if (moduleSlot >= 0 && module >= 0 && module < 16) {
                args.Module = module;
                OpenSlotPage(*this, static_cast<TPageSlot>(moduleSlot), args);
            }
        }
    }
    if (StatusBar != nullptr) {
        const int w = StatusBar->Width();
        StatusBar->SetWidth(w - 1);
        StatusBar->SetWidth(w);
    }
}

// ---- C. Placement ----------------------------------------------------------------------------

void TMainForm::PlaceFrame(TFrame* page) {
    page->SetVisible(false);
    const int left = TreeView->Left() + TreeView->Width();
    // Every frame placed here is an editor page except the helpdesk view.
    if (dynamic_cast<TCfgPage*>(page) == nullptr) {
        // The view keeps its own width where the room beside the tree is smaller: the main
        // panel grows with it, so that the window scrolls to it rather than cutting it off.
        const int width = std::max(kMaxWidth - 10 - left, page->Width());
        page->SetBounds(left, TreeView->Top(), width,
                        std::max(static_cast<int>(TreeViewHeight), page->Height()));
        page->SetParent(AdvSmoothPanelMain);
        if (left + width + 10 > AdvSmoothPanelMain->Width()) AdvSmoothPanelMain->SetWidth(left + width + 10);
        page->SetVisible(true);
        return;
    }
    page->SetBounds(left, TreeView->Top(), 0, static_cast<int>(TreeViewHeight));
}

// ---- E, H, I. Refill, show and enable -----------------------------------------------------

void TMainForm::LoadFrames() {
    if (TCfgPage* page = OpenPage()) page->FillPage();
    for (TCfgPage* kept : KeptPages())
        kept->FillPage();
}

void TMainForm::ShowActiveFrame(bool show) {
    bool first = true;
    for (TPageSlot slot : pages::ListOrder()) {
        TCfgPage* page = PageFrame[static_cast<int>(slot)];
        if (page == nullptr) continue;
        if (first) page->SetVisible(show);
        first = false;
    }
    // A kept page that another page's opening suspended stays hidden behind that page: shown
    // with it, the two would be drawn over each other.
    const bool pageOpen = OpenPage() != nullptr;
    for (TPageSlot slot : pages::ListOrder()) {
        TCfgPage* page = PageFrame[static_cast<int>(slot)];
        if (page == nullptr) continue;
        if (show && pageOpen && IsKept(static_cast<int>(slot))) continue;
        page->ShowContent(show);
    }
}

void TMainForm::EnableAllFrames(bool enable) {
    for (int i = 0; i < kPageSlotCount; ++i) {
        TCfgPage* page = PageFrame[i];
        if (page == nullptr) continue;
        if (pages::Info(static_cast<TPageSlot>(i)).Enable == TPageEnableKind::Controls)
            page->EnableControls(enable);
        else
            page->AdvGroupBox1->SetEnabled(enable);
    }
}

// ---- L. Exit checks when the mouse enters the tree or a menu opens ------------------------------

void TMainForm::TreeViewMouseEnter(TObject*) {
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    // The kept pages first: their checks may hand the focus to the tree (FocusTree).
    for (TCfgPage* kept : KeptPages())
        kept->RunExitChecks();
    for (int i = 0; i < kPageSlotCount; ++i)
        if (!IsKept(i) && PageFrame[i] != nullptr) PageFrame[i]->RunExitChecks();
    Doc().FramesReady = ready;
}

void TMainForm::TreeViewExit(TObject*) {
    TreeChanging = 0;
}

// ---- M. Resizing ---------------------------------------------------------------------------------

void TMainForm::FormCanResize(int newWidth, int newHeight) {
    if (static_cast<std::uint32_t>(newWidth) == Resize.ReqWidth &&
        static_cast<std::uint32_t>(newHeight) == Resize.ReqHeight)
        return;
    Resize.HorzScrollRange = 983;
    Resize.VertScrollRange = 703;
    Resize.ReqWidth = static_cast<std::uint32_t>(newWidth);
    Resize.ReqHeight = static_cast<std::uint32_t>(newHeight);
    if (TimerResize != nullptr) {
        TimerResize->SetEnabled(false);
        TimerResize->SetEnabled(true);
    }
}

void TMainForm::TimerResizeTimer(TObject*) {
    TimerResize->SetEnabled(false);
    AdjustScrollBars();
}

void TMainForm::AdjustScrollBars() {
    if (HlpDskFrame != nullptr && AdvSmoothPanelMain != nullptr) {
        // The helpdesk view is the one frame on the main panel that is no editor page.
        for (int i = 0; i < AdvSmoothPanelMain->ControlCount(); ++i) {
            auto* frame = dynamic_cast<TFrame*>(AdvSmoothPanelMain->Controls(i));
            if (frame != nullptr && dynamic_cast<TCfgPage*>(frame) == nullptr && frame->Visible()) {
                PlaceFrame(frame);
                break;
            }
        }
    }
    const int statusHeight = StatusBar != nullptr ? StatusBar->Height() : 0;
    Resize.VertScrollVisible = kMaxHeight - statusHeight > static_cast<int>(Resize.ReqHeight);
    Resize.HorzScrollVisible = static_cast<int>(Resize.ReqWidth) < kMaxWidth;
}
