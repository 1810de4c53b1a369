#pragma once
// Menus: items with accelerators, check marks, radio groups and shortcuts, a form's main menu
// and popup menus. An item's OnClick runs from Click() (code) and from the user's choice.
#include "rtl/Classes.h"
#include "vcl/Keys.h"

#include <functional>
#include <string>
#include <vector>

class TMenu;
class TImageList;
class TCustomForm;

/// A key with its shift states, as the platform stores shortcuts: the virtual key in the low
/// byte, scShift, scCtrl and scAlt above it.
using TShortCut = WORD;
constexpr TShortCut scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(WORD key, TShiftState shift);
/// "Ctrl+S", "Shift+F5"; "" for none.
std::string ShortCutToText(TShortCut shortCut);
/// The caption without its '&' marks ("&&" is a literal '&').
std::string StripHotkey(const std::string& caption);
/// The accelerator letter of a caption, upper case; 0 when it has none.
char GetHotkey(const std::string& caption);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    /// Takes itself out of its parent item and deletes its own items, as on the platform.
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    /// '&' marks the accelerator; "-" makes the item a separator line.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsLine() const { return caption_ == "-"; }

    bool Checked() const { return checked_; }
    /// Checking a radio item unchecks the radio items of the same GroupIndex under the same
    /// parent. Fires no OnClick.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool radioItem);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex);
    /// The click toggles Checked before OnClick runs.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool autoCheck);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    /// Shown in bold; a double click on the popup's owner would choose it.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    /// The picture of the menu's Images shown beside the caption; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    TNotifyEvent OnClick;

    // The items below this one.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    TMenuItem* operator[](int index) const { return Items(index); }
    /// Appends an item (taking it out of its former parent item).
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    /// Takes the item at `index` out and deletes it.
    void Delete(int index);
    /// Takes the item out without deleting it.
    void Remove(TMenuItem* item);
    /// Deletes every item below this one.
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    /// An item below this one whose caption matches, '&' marks aside and without regard to case.
    TMenuItem* Find(const std::string& caption) const;
    TMenuItem* Parent() const { return parent_; }
    /// The place under the parent item; -1 without one.
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    /// The menu this item belongs to, through its parents; nullptr when detached.
    TMenu* GetParentMenu() const;

    /// As the platform's Click: when enabled, AutoCheck toggles and OnClick runs.
    virtual void Click();
    /// The user chose the item: nothing happens when it, a parent or the menu's form cannot
    /// take input.
    void UserClick();
    /// Whether the user could reach the item now (itself and its parents visible and enabled).
    bool AcceptsInput() const;

private:
    friend class TMenu;
    void Changed();
    /// Only enabled or checked marks changed: what shows the menu need not build it anew.
    void StateChanged();
    void TurnSiblingsOff();
    std::string caption_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool default_ = false;
    TShortCut shortCut_ = scNone;
    std::string hint_;
    int imageIndex_ = -1;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on the root item only
    std::vector<TMenuItem*> items_;
};

/// A tree of menu items under a root item.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    const char* ClassName() const override { return "TMenu"; }

    /// The root item: its items are the menu's entries.
    TMenuItem* Items() const { return items_; }
    TImageList* Images = nullptr;
    /// Chooses the visible, enabled item with that shortcut as the user's key would; false
    /// when there is none.
    bool IsShortCut(WORD key, TShiftState shift);
    /// The item with that shortcut anywhere in the menu, or nullptr.
    TMenuItem* FindItem(TShortCut shortCut) const;

    /// The form the menu shows on (its owner, through the owners), or nullptr.
    TCustomForm* OwnerForm() const;

protected:
    /// Any item of the menu changed (caption, state, added, removed).
    virtual void MenuChanged() {}
    /// An item was enabled, disabled, checked or unchecked; nothing else changed.
    virtual void MenuStateChanged() { MenuChanged(); }

private:
    friend class TMenuItem;
    TMenuItem* items_;
    bool destroying_ = false;
};

/// A form's menu bar; the form's `Menu` shows it.
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
    const char* ClassName() const override { return "TMainMenu"; }

protected:
    /// Tells the forms that show this menu, so that the menu bar is built anew.
    void MenuChanged() override;
    /// Tells the forms that show this menu, so that the menu bar shows the items' new marks.
    void MenuStateChanged() override;

private:
    /// The forms showing the menu: the whole menu changed, or only the items' marks.
    void TellForms(bool marksOnly);
};

class TPopupMenu;

/// How a popup menu shows on screen; the widgetset installs one. Headless runs have none.
struct TPopupPresenter {
    std::function<void(TPopupMenu& menu)> Show;
    std::function<void(TPopupMenu& menu)> Hide;
};
void SetPopupPresenter(const TPopupPresenter* presenter);

/// A context menu. Popup shows it at a screen position and it stays open until the user
/// chooses an item or closes it.
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }

    /// Fires OnPopup, then opens the menu at (x, y) in screen pixels.
    void Popup(int x, int y);
    bool PoppedUp() const { return poppedUp_; }
    int PopupX() const { return popupX_; }
    int PopupY() const { return popupY_; }
    /// The control whose context menu it opened as (set by the caller of Popup).
    TComponent* PopupComponent = nullptr;
    bool AutoPopup = true;

    TNotifyEvent OnPopup;

    /// The user chose an item of the open menu: the menu closes, then the item's click runs.
    /// Nothing happens when the menu is not open or the item is not one of its items.
    void UserChoose(TMenuItem* item);
    /// The user closed the menu without a choice (Escape, a click elsewhere).
    void UserClose();

protected:
    /// An open menu shows its items anew when they change.
    void MenuChanged() override;

private:
    void ClosePopup();
    bool poppedUp_ = false;
    int popupX_ = 0, popupY_ = 0;
};
