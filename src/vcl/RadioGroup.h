#pragma once
// A group box of radio buttons made from a list of captions, laid out in columns. The
// buttons are real child radio buttons (Controls(i) reaches them, so a page can disable one)
// and show as the group box's children; checking one, from code through ItemIndex or by the
// user, fires the group's OnClick.
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"

#include <vector>

class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;
    const char* ClassName() const override { return "TRadioGroup"; }

    /// One button per entry; changing the entries keeps ItemIndex where it can (fires nothing).
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    /// Checks that button, which fires OnClick when the index changes to a button; -1 only
    /// clears the check and fires nothing.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    /// The buttons fill the columns from top to bottom, left to right.
    void SetColumns(int columns);
    /// The button for an entry (nullptr out of range).
    TRadioButton* Buttons(int index) const;

    /// The user clicked the button of that entry.
    void UserSelect(int index);

protected:
    void DoResize() override;

private:
    void ItemsChanged();
    void ButtonClicked(int index);
    void ArrangeButtons();

    TStrings items_;
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false; // checks made while the buttons are rebuilt are not clicks
};
