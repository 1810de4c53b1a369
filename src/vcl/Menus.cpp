/*
 * Keeps trees of menu items and turns user choices and key presses into item clicks. An item
 * setter that alters a value climbs the parent links to the root item, which holds the pointer to
 * its menu, and calls a virtual notification there. A main menu passes that on to the forms
 * showing it, while an open popup menu is shown again through the installed presenter. User
 * choices and shortcuts must pass AcceptsInput before Click runs; code that calls Click directly
 * needs just the item itself enabled.
 */
#include "vcl/Menus.h"

#include "vcl/Application.h"
#include "vcl/Form.h"

#include <algorithm>
#include <cctype>

namespace {
// Held by pointer, not copied, so the presenter must outlive its use here. While it is null, popup
// menus still keep their open state and run their events.
const TPopupPresenter* popupPresenter = nullptr;

std::string KeyName(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    // Counts from VK_F1: VK_F1 + 4 gives "F5".
    if (key >= VK_F1 && key < VK_F1 + 12) return "F" + std::to_string(key - VK_F1 + 1);
    switch (key) {
    case VK_BACK:
        return "BkSp";
    case VK_TAB:
        return "Tab";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Esc";
    case VK_SPACE:
        return "Space";
    case VK_PRIOR:
        return "PgUp";
    case VK_NEXT:
        return "PgDn";
    case VK_END:
        return "End";
    case VK_HOME:
        return "Home";
    case VK_LEFT:
        return "Left";
    case VK_UP:
        return "Up";
    case VK_RIGHT:
        return "Right";
    case VK_DOWN:
        return "Down";
    case VK_INSERT:
        return "Ins";
    case VK_DELETE:
        return "Del";
    default:
        return {};
    }
}
} // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
    // The key keeps to the low byte so that it cannot run into the shift bits. Ctrl with 'S'
    // (0x53) gives 0x4053.
    TShortCut sc = key & 0xFF;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(static_cast<WORD>(shortCut & 0xFF));
    // A key without a name makes the whole text empty, even when shift bits are set, so no
    // dangling "Ctrl+" comes out.
    if (name.empty()) return {};
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

// "Save && E&xit" becomes "Save & Exit"; a single '&' at the very end is dropped too.
std::string StripHotkey(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

// Steps over "&&" as a pair, so its second '&' is not taken for a mark: "A&&B &c" gives 'C'. The
// loop ends one short of the last character because a mark needs one after it.
char GetHotkey(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

// ---- TMenuItem --------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// A child loses its parent link before it is deleted; otherwise its own destructor would call
// Remove on the list being emptied here.
TMenuItem::~TMenuItem() {
    if (parent_) parent_->Remove(this);
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        child->parent_ = nullptr;
        delete child;
    }
}

void TMenuItem::Changed() {
    TMenu* menu = GetParentMenu();
    // While the menu is being destroyed its derived part is already gone, so the notification is
    // held back. A detached item has no menu to tell.
    if (menu && !menu->destroying_) menu->MenuChanged();
}

void TMenuItem::StateChanged() {
    TMenu* menu = GetParentMenu();
    if (menu && !menu->destroying_) menu->MenuStateChanged();
}

void TMenuItem::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    // The siblings' marks are written before the one notification, which therefore covers them as
    // well.
    if (checked_ && radioItem_) TurnSiblingsOff();
    StateChanged();
}

// Writes the marks directly instead of through SetChecked, so it notifies nobody; the callers do
// that afterwards.
void TMenuItem::TurnSiblingsOff() {
    if (!parent_) return;
    for (TMenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
            sibling->checked_ = false;
}

void TMenuItem::SetRadioItem(bool radioItem) {
    if (radioItem == radioItem_) return;
    radioItem_ = radioItem;
    if (radioItem_ && checked_) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetGroupIndex(int groupIndex) {
    if (groupIndex == groupIndex_) return;
    groupIndex_ = groupIndex;
    // A checked radio item that moves to another group keeps its mark, and the one checked there
    // gives way.
    if (radioItem_ && checked_) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetAutoCheck(bool autoCheck) {
    if (autoCheck == autoCheck_) return;
    autoCheck_ = autoCheck;
    Changed();
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    StateChanged();
}

void TMenuItem::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

void TMenuItem::SetDefault(bool isDefault) {
    if (isDefault == default_) return;
    default_ = isDefault;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    if (shortCut == shortCut_) return;
    shortCut_ = shortCut;
    Changed();
}

void TMenuItem::SetHint(const std::string& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    Changed();
}

void TMenuItem::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Changed();
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

// Taking the item out of its old parent comes before the clamp, so the index counts the list
// without it. With A, B, C, inserting A at 3 leaves two items, clamps to 2 and gives B, C, A.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    for (TMenuItem* p = this; p; p = p->parent_)
        if (p == item) return; // an item cannot hold its own parent
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (item->radioItem_ && item->checked_) item->TurnSiblingsOff();
    Changed();
}

// Deletes nothing: the item is left detached. An item that is not directly below this one is
// ignored.
void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    delete Items(index); // takes itself out
}

void TMenuItem::Clear() {
    // Ends because a deleted item's destructor removes it from this list.
    while (!items_.empty())
        Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Looks at the direct children and returns the first match. Case is folded byte by byte.
TMenuItem* TMenuItem::Find(const std::string& caption) const {
    const std::string wanted = StripHotkey(caption);
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (TMenuItem* item : items_)
        if (same(StripHotkey(item->caption_), wanted)) return item;
    return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_;
}

void TMenuItem::Click() {
    if (!enabled_) return;
    // Toggled first, so the OnClick handler reads the new state.
    if (autoCheck_) SetChecked(!checked_);
    if (OnClick) OnClick(this);
}

bool TMenuItem::AcceptsInput() const {
    for (const TMenuItem* item = this; item; item = item->parent_) {
        if (!item->enabled_) return false;
        // The root item's visibility is not considered, though its enabled flag is. A menu without
        // an owning form can still accept input; a detached item cannot.
        if (!item->visible_ && item->parent_) return false;
    }
    const TMenu* menu = GetParentMenu();
    if (!menu) return false;
    if (const TCustomForm* form = menu->OwnerForm(); form && (form->BlockedByModal() || !form->Enabled()))
        return false;
    return true;
}

void TMenuItem::UserClick() {
    if (IsLine() || !AcceptsInput()) return;
    Click();
}

// ---- TMenu ------------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
    // The root gets no owner, so the menu's destructor deletes it.
    items_->menu_ = this;
}

TMenu::~TMenu() {
    // Must be set before the root goes, since the items' destructors report changes through this
    // menu.
    destroying_ = true;
    delete items_;
}

TCustomForm* TMenu::OwnerForm() const {
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

TMenuItem* TMenu::FindItem(TShortCut shortCut) const {
    // Items without a shortcut hold scNone, so searching for it would match them.
    if (shortCut == scNone) return nullptr;
    // A stack of items whose children are still to be checked. Disabled and hidden items are found
    // too; IsShortCut turns them down afterwards.
    std::vector<const TMenuItem*> todo{items_};
    while (!todo.empty()) {
        const TMenuItem* item = todo.back();
        todo.pop_back();
        for (TMenuItem* child : item->items_) {
            if (child->shortCut_ == shortCut) return child;
            todo.push_back(child);
        }
    }
    return nullptr;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift) {
    TMenuItem* item = FindItem(ShortCut(key, shift));
    if (!item || !item->AcceptsInput()) return false;
    item->Click();
    return true;
}

void TMainMenu::MenuChanged() {
    TellForms(false);
}

void TMainMenu::MenuStateChanged() {
    TellForms(true);
}

void TMainMenu::TellForms(bool marksOnly) {
    // A form's Items are its menu bar; its State the marks the bar shows.
    const Prop what = marksOnly ? Prop::State : Prop::Items;
    // The owner is told even when its Menu is another one, and the loop skips it so that it is not
    // told twice.
    TCustomForm* owner = OwnerForm();
    if (owner) owner->Changed(what);
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* form = Screen->Forms(i); form != owner && form->Menu == this) form->Changed(what);
}

// ---- TPopupMenu -------------------------------------------------------------------------

void SetPopupPresenter(const TPopupPresenter* presenter) {
    popupPresenter = presenter;
}

TPopupMenu::~TPopupMenu() {
    // Done here, while the items still exist for the presenter's Hide.
    ClosePopup();
}

void TPopupMenu::Popup(int x, int y) {
    popupX_ = x;
    popupY_ = y;
    if (OnPopup) OnPopup(this);
    // Set after OnPopup, so a handler that fills a closed menu does not cause a Show per change;
    // the one below shows the result.
    poppedUp_ = true;
    if (popupPresenter && popupPresenter->Show) popupPresenter->Show(*this);
}

void TPopupMenu::ClosePopup() {
    if (!poppedUp_) return;
    // Cleared before Hide, so a nested close returns at once and Hide runs once per opening.
    poppedUp_ = false;
    if (popupPresenter && popupPresenter->Hide) popupPresenter->Hide(*this);
}

void TPopupMenu::UserChoose(TMenuItem* item) {
    if (!poppedUp_ || !item || item->GetParentMenu() != this) return;
    if (item->IsLine() || !item->AcceptsInput()) return;
    // Closed before the click, so the handler finds PoppedUp() false and may open the menu again.
    ClosePopup();
    item->Click();
}

void TPopupMenu::UserClose() {
    ClosePopup();
}

void TPopupMenu::MenuChanged() {
    // Show can thus arrive repeatedly without a Hide between. Mark changes come here as well,
    // through the base MenuStateChanged.
    if (poppedUp_ && popupPresenter && popupPresenter->Show) popupPresenter->Show(*this);
}
