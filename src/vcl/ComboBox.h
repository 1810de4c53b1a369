#pragma once
// Combo boxes: a list to choose from, with an edit (csDropDown, csSimple) or without one
// (csDropDownList). Setting ItemIndex or Text from code fires nothing; the user's choice
// fires OnClick, then OnSelect when it is assigned and OnChange otherwise, as the platform's
// combo does.
#include "vcl/ItemTracker.h"
#include "vcl/TextEntry.h"

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TTextEntry {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    const char* ClassName() const override { return "TComboBox"; }

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    /// Entries are kept in order without regard to letter case; switching it on sorts them.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    int ItemIndex() const { return itemIndex_; }
    /// Fires nothing. The edit styles show the entry's text (-1 clears it).
    void SetItemIndex(int index);

    /// csDropDownList: the selected entry's text, "" with no selection. The edit styles: the
    /// edit's text, whatever the list holds.
    std::string Text() const override;
    /// Fires nothing. Selects the entry of that text without regard to letter case, or none;
    /// csDropDownList then shows only what it selected ("" for a text not in the list).
    void SetText(const std::string& text) override;
    void Clear();

    TComboBoxStyle Style() const { return style_; }
    /// May change at run time; the edit styles keep the text, csDropDownList keeps only an
    /// entry (selecting the one whose text the edit held).
    void SetStyle(TComboBoxStyle style);
    /// The width that shows every entry whole as the platform draws the list; never less than
    /// its width now (its width where nothing draws).
    int WidthForEntries() const;
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count);
    // MaxLength, the caret and the selection are the edit's.

    bool DroppedDown() const { return droppedDown_; }
    /// Opens or closes the list; fires OnDropDown or OnCloseUp (as from the platform's code).
    void SetDroppedDown(bool dropped);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // User entry points.
    /// The user chose an entry from the list (also the same one again): OnClick, then OnSelect
    /// or OnChange.
    void UserSelect(int index);
    void UserDropDown();
    void UserCloseUp();
    /// The user replaced the edit's text by an edit the control cannot see key by key.
    void UserSetText(const std::string& utf8);

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;
    bool Editable() const override { return HasEdit(); }
    /// The entry of the new text becomes the selection.
    void TextEdited(std::string text, int caret) override;

private:
    bool HasEdit() const { return style_ != TComboBoxStyle::csDropDownList; }
    void ItemsChanged();
    /// Makes `index` (-1: none) the selection; the edit styles show its text, all of it selected.
    void Select(int index);
    std::string ShownText(int index) const;
    void Change();

    TStrings items_;
    TItemTracker tracker_{items_};
    int itemIndex_ = -1;
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    bool sorted_ = false;
    int dropDownCount_ = 8;
    bool droppedDown_ = false;
};
