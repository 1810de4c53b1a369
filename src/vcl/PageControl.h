#pragma once
// Page controls and their tab sheets. The sheets are the page control's children; the user's
// switch of tab asks OnChanging (which can refuse) and then fires OnChange, while setting the
// active page from code fires neither. Sheets whose tab is hidden keep their PageIndex and
// are passed over by the user's switch.
#include "vcl/Control.h"
#include "vcl/ImageList.h"

#include <functional>
#include <vector>

class TPageControl;

/// AllowChange starts true; a handler sets it false to keep the current page.
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    const char* ClassName() const override { return "TTabSheet"; }

    TPageControl* PageControl() const { return pageControl_; }
    /// Makes the sheet the last page of `pageControl` (its parent), or takes it out.
    void SetPageControl(TPageControl* pageControl);
    void SetParent(TWinControl* parent) override;

    /// A hidden tab keeps its page and PageIndex; only the tab goes. Hiding the active page's
    /// tab activates the tab that moves into its place (the one before it when it was the
    /// last; none when no tab is left), as the platform's tab control selects; showing a tab
    /// while no page is active activates it. Neither fires OnChanging or OnChange.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    /// The place among all pages, hidden tabs included; -1 outside a page control.
    int PageIndex() const;
    /// Moves the page to another place among the pages.
    void SetPageIndex(int index);
    /// The place among the visible tabs; -1 when the tab is hidden.
    int TabIndex() const;
    /// The picture of the page control's Images shown on the tab; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    const char* ClassName() const override { return "TPageControl"; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(static_cast<std::size_t>(index)); }

    TTabSheet* ActivePage() const { return active_; }
    /// Shows the page (also one whose tab is hidden); fires neither OnChanging nor OnChange.
    void SetActivePage(TTabSheet* page);
    /// -1 with no active page.
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    /// The active page's place among the visible tabs; -1 when none or when its tab is hidden.
    int TabIndex() const;
    /// Shows the page of that visible tab; fires nothing.
    void SetTabIndex(int visibleIndex);
    int TabCount() const;
    /// The page of a visible tab.
    TTabSheet* TabPage(int visibleIndex) const;

    /// The next (or previous) page after `current`, wrapping round; with `checkTabVisible`
    /// pages with a hidden tab are passed over. nullptr when there is none.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    /// As Ctrl+Tab does: asks OnChanging and fires OnChange like the user's switch.
    void SelectNextPage(bool goForward, bool checkTabVisible = true);

    /// Pictures for the tabs (the sheets' ImageIndex).
    TImageList* Images() const { return imagesLink_.Sender(); }
    void SetImages(TImageList* images);
    bool MultiLine = false;

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

    /// The user clicked a tab. Passes over hidden tabs; false when nothing changed (the tab was
    /// already active, OnChanging refused, or the control takes no input).
    bool UserSelectTab(int visibleIndex);
    bool UserSelectTab(TTabSheet* page);

protected:
    void DoResize() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    /// Stores the new active page and shows it; events are the caller's business.
    void ChangeActivePage(TTabSheet* page);
    /// After a tab was hidden or removed at `formerTabIndex`: the tab now at that place (or the
    /// last one) becomes active, as the platform's tab control selects.
    void ActivateTabNear(int formerTabIndex);
    void PlaceSheet(TTabSheet* page);
    bool SwitchTo(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    TChangeLink imagesLink_;
};
