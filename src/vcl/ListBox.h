#pragma once
// List boxes, with one or many selected entries. Selection from code fires nothing; the
// user's click fires OnClick. Entries can be dragged to and from other controls.
#include "vcl/Control.h"
#include "vcl/DragDrop.h"
#include "vcl/ItemTracker.h"

#include <vector>

class TListBox : public TWinControl, public TDragDropControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;
    const char* ClassName() const override { return "TListBox"; }

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    void Clear() { items_.Clear(); }
    /// Entries are kept in order without regard to letter case; switching it on sorts them.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    /// The selected entry; with MultiSelect, the entry that has the focus rectangle.
    int ItemIndex() const { return itemIndex_; }
    /// Fires nothing. With MultiSelect the entry becomes the only selected one (-1: none).
    void SetItemIndex(int index);

    bool MultiSelect() const { return multiSelect_; }
    /// Switching keeps the focused entry selected and drops the other selections.
    void SetMultiSelect(bool multiSelect);
    /// With MultiSelect: Shift extends and Ctrl toggles when true; a click toggles when false.
    bool ExtendedSelect = true;
    bool Selected(int index) const;
    /// Fires nothing. Without MultiSelect this moves ItemIndex (or clears it).
    void SetSelected(int index, bool selected);
    /// The number of selected entries; -1 without MultiSelect, as the platform answers.
    int SelCount() const;
    void ClearSelection();
    void SelectAll();

    /// The first entry shown at the top.
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);
    /// Pixels per entry (the widgetset draws entries this high).
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    /// The entry under a point of the client area; outside any entry -1 when `existing`,
    /// else Count.
    int ItemAtPos(int x, int y, bool existing = true) const;

    // User entry points.
    /// A click on an entry, with the Shift and Ctrl keys held then: OnClick follows.
    void UserSelect(int index, TShiftState shift = 0);
    /// The user scrolled the list.
    void UserScroll(int topIndex);

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;

private:
    void ItemsChanged();
    void Remap(const std::vector<int>& map);
    /// Moves the focus by the keyboard: selects as a click there does (Shift extends).
    void MoveFocus(int to, TShiftState shift);
    void SelectRange(int from, int to, bool keepOthers);
    void Click();

    TStrings items_;
    TItemTracker tracker_{items_};
    std::vector<bool> selected_; // with MultiSelect
    int itemIndex_ = -1;
    int anchor_ = -1; // where a Shift range starts
    int topIndex_ = 0;
    int itemHeight_ = 13;
    bool multiSelect_ = false;
    bool sorted_ = false;
};
