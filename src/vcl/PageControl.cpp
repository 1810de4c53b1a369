/*
 * Keeps an ordered list of plain pointers to tab sheets plus one active sheet, and makes each
 * sheet's visibility follow that choice. A sheet joins or leaves through its SetParent, which
 * calls InsertPage and RemovePage, so the list and the sheet's back pointer change together.
 * Switches made in code go straight to ChangeActivePage, while the user's go through SwitchTo,
 * which puts OnChanging before it and OnChange after it. Index calls come in two kinds: places
 * among the pages and places among the visible tabs.
 */
#include "vcl/PageControl.h"

#include <algorithm>

namespace {
// The platform's page area inside a page control with one row of tabs.
constexpr int kSheetInset = 4;
constexpr int kTabHeight = 24;
} // namespace

// ---- TTabSheet --------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // A sheet shows only while it is the active page.
    TControl::SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // The page control holds a plain pointer to this sheet, so the sheet has to leave the list
    // before it goes.
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    SetParent(pageControl);
}

// Leaves the old page control before the parent changes and joins the new one afterwards.
// RemovePage clears pageControl_, so under a parent that is no page control the sheet belongs to
// none.
void TTabSheet::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    if (pageControl_) pageControl_->RemovePage(this);
    TWinControl::SetParent(parent);
    if (auto* pageControl = dynamic_cast<TPageControl*>(Parent())) pageControl->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool visible) {
    if (visible == tabVisible_) return;
    if (!pageControl_) {
        tabVisible_ = visible;
        return;
    }
    // Read before the flag changes, because TabIndex gives -1 once the tab is hidden.
    const int formerTab = TabIndex();
    tabVisible_ = visible;
    TPageControl& pc = *pageControl_;
    pc.Changed(Prop::Items);
    if (!visible && pc.active_ == this)
        pc.ActivateTabNear(formerTab);
    else if (visible && !pc.active_)
        pc.ChangeActivePage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    // A set pageControl_ means the sheet is in pages_, so the search finds it.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (!pageControl_) return;
    auto& pages = pageControl_->pages_;
    // The list holds at least this sheet, so the upper bound is never below 0.
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    const int current = PageIndex();
    if (index == current) return;
    pages.erase(pages.begin() + current);
    // The index counts in the list without this sheet, so the sheet ends up exactly there: moving
    // A to 2 in A B C D gives B C D, then B C A D.
    pages.insert(pages.begin() + index, this);
    pageControl_->Changed(Prop::Items);
}

int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) return index;
        if (page->tabVisible_) ++index;
    }
    return -1;
}

void TTabSheet::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    if (pageControl_) pageControl_->Changed(Prop::Image);
}

// ---- TPageControl -----------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 289, 193);
    imagesLink_.OnChange = [this] { Changed(Prop::Image); };
}

TPageControl::~TPageControl() {
    // The sheets go with the children later; they must not call back into this part.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
    active_ = nullptr;
}

// A sheet already listed is ignored. The first sheet with a visible tab becomes active when none
// is, which fires its OnShow.
void TPageControl::InsertPage(TTabSheet* page) {
    if (std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    pages_.push_back(page);
    page->pageControl_ = this;
    PlaceSheet(page);
    Changed(Prop::Items);
    if (!active_ && page->tabVisible_) ChangeActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // Chosen while the page is still listed, since the search starts from its PageIndex. It wraps:
    // removing active C from A B C activates A, whereas hiding C's tab activates B.
    TTabSheet* next = active_ == page ? FindNextPage(page, true, true) : active_;
    // The search comes back to the page itself when no other tab is visible.
    if (next == page) next = nullptr;
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (active_ == page) {
        // Cleared here, so the ChangeActivePage below sees no old page and the removed sheet gets
        // no OnHide.
        active_ = nullptr;
        page->TControl::SetVisible(false);
    }
    Changed(Prop::Items);
    if (next != active_) ChangeActivePage(next);
}

void TPageControl::ChangeActivePage(TTabSheet* page) {
    if (page == active_) return;
    TTabSheet* old = active_;
    // Stored before the handlers run, so OnShow and OnHide already see the new active page. The
    // new sheet is shown before the old one is hidden.
    active_ = page;
    if (page) {
        page->TControl::SetVisible(true);
        if (page->OnShow) page->OnShow(page);
    }
    if (old) {
        old->TControl::SetVisible(false);
        if (old->OnHide) old->OnHide(old);
    }
    Changed(Prop::ItemIndex);
}

void TPageControl::ActivateTabNear(int formerTabIndex) {
    const int count = TabCount();
    if (count == 0) {
        ChangeActivePage(nullptr);
        return;
    }
    // The tab is already gone from the count: hiding B of A B C gives min(1, 1), which is C, and
    // hiding C gives min(2, 1), which is B.
    ChangeActivePage(TabPage(std::min(formerTabIndex, count - 1)));
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    ChangeActivePage(page);
}

int TPageControl::ActivePageIndex() const {
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range leaves no page active, unlike SetTabIndex, which ignores one.
    SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

int TPageControl::TabIndex() const {
    return active_ ? active_->TabIndex() : -1;
}

void TPageControl::SetTabIndex(int visibleIndex) {
    if (TTabSheet* page = TabPage(visibleIndex)) ChangeActivePage(page);
}

int TPageControl::TabCount() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](TTabSheet* p) { return p->tabVisible_; }));
}

TTabSheet* TPageControl::TabPage(int visibleIndex) const {
    if (visibleIndex < 0) return nullptr;
    // The index counts down only on visible tabs: with A, hidden B and C, index 1 drops to 0 at A,
    // skips B and returns C.
    for (TTabSheet* page : pages_)
        if (page->tabVisible_ && visibleIndex-- == 0) return page;
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    if (pages_.empty()) return nullptr;
    const int count = PageCount();
    int start = current ? current->PageIndex() : -1;
    // Without a usable start, the first step must land on an end of the list: forward from count -
    // 1 wraps to 0, backward from 0 wraps to count - 1.
    if (start < 0 || start >= count) start = goForward ? count - 1 : 0;
    int i = start;
    for (int step = 0; step < count; ++step) {
        // Adding count keeps the left side from going negative, where % would give a negative
        // index. The last of the count steps reaches the start again, so current itself can be
        // returned.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = pages_[static_cast<std::size_t>(i)];
        if (!checkTabVisible || page->tabVisible_) return page;
    }
    return nullptr;
}

bool TPageControl::SwitchTo(TTabSheet* page) {
    // These cases end before OnChanging, so handlers are asked only about a real switch.
    if (!page || page == active_ || page->pageControl_ != this) return false;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return false;
    ChangeActivePage(page);
    if (OnChange) OnChange(this);
    return true;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    if (!AcceptsInput()) return;
    SwitchTo(FindNextPage(active_, goForward, checkTabVisible));
}

bool TPageControl::UserSelectTab(int visibleIndex) {
    if (!AcceptsInput()) return false;
    return SwitchTo(TabPage(visibleIndex));
}

bool TPageControl::UserSelectTab(TTabSheet* page) {
    // SwitchTo does not look at tab visibility, so it is checked here; the overload by index gets
    // the same from TabPage.
    if (!AcceptsInput() || !page || !page->tabVisible_) return false;
    return SwitchTo(page);
}

void TPageControl::SetImages(TImageList* images) {
    if (images == Images()) return;
    imagesLink_.SetSender(images);
    Changed(Prop::Image);
}

void TPageControl::PlaceSheet(TTabSheet* page) {
    // At the initial 289 x 193 a sheet gets 281 x 165. The lower limit of 0 keeps a very small
    // control from giving negative sizes.
    page->SetBounds(kSheetInset, kTabHeight, std::max(Width() - 2 * kSheetInset, 0),
                    std::max(Height() - kTabHeight - kSheetInset, 0));
}

void TPageControl::DoResize() {
    // Hidden sheets are placed too, so a later switch needs no new layout.
    for (TTabSheet* page : pages_)
        PlaceSheet(page);
    TWinControl::DoResize();
}
