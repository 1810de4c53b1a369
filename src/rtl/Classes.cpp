/*
 * Keeps a tree of components in which the owner's list and the child's owner pointer change
 * together, and a string list that reports edits through one gate. A component joins its owner
 * while it is constructed and leaves it while it is destroyed, so deleting an owner takes its
 * owned components with it. In the string list, edits of text end in Changed, which calls OnChange
 * or holds the call back until the outermost EndUpdate.
 */
#include "rtl/Classes.h"

#include "rtl/Cp1252.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Names and list entries compare as the platform does, umlauts included.
bool SameName(const std::string& a, const std::string& b) {
    return rtl::SameText(a, b);
}
} // namespace

// The key starts as the hash of an empty name, so it agrees with name_ before SetName is first
// called.
TComponent::TComponent(TComponent* owner) : nameKey_(rtl::FoldedHash({})) {
    if (owner) owner->InsertComponent(this);
}

void TComponent::SetName(const std::string& name) {
    name_ = name;
    nameKey_ = rtl::FoldedHash(name_);
}

TComponent::~TComponent() {
    // Finds an empty list if a subclass has already called it. Run only from here, Notification
    // would reach no subclass override, since those parts are already destroyed.
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    destroying_ = true;
    // Last created first; each child removes itself from the list as it goes.
    while (!components_.empty()) {
        TComponent* child = components_.back();
        Notification(child, true);
        delete child;
        if (!components_.empty() && components_.back() == child) components_.pop_back();
    }
}

void TComponent::InsertComponent(TComponent* child) {
    // Leaving the old owner first keeps the child in one list; otherwise two owners would both
    // delete it.
    if (child->owner_) child->owner_->RemoveComponent(child);
    child->owner_ = this;
    components_.push_back(child);
}

void TComponent::RemoveComponent(TComponent* child) {
    auto it = std::find(components_.begin(), components_.end(), child);
    if (it == components_.end()) return;
    components_.erase(it);
    child->owner_ = nullptr;
}

void TComponent::Notification(TComponent*, bool) {}

TComponent* TComponent::FindComponent(const std::string& name) const {
    const std::uint32_t key = rtl::FoldedHash(name);
    for (TComponent* c : components_)
        if (c->nameKey_ == key && SameName(c->Name(), name)) return c;
    return nullptr;
}

void TStrings::Changed() {
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (OnChange) OnChange();
}

// Brackets nest: after two BeginUpdate calls and three edits, the first EndUpdate takes the count
// from 2 to 1 and the second to 0, which gives one OnChange.
void TStrings::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        Changed();
    }
}

void TStrings::SetString(int index, const std::string& text) {
    items_.at(static_cast<std::size_t>(index)).text = text;
    Changed();
}

void TStrings::SetObject(int index, void* object) {
    items_.at(static_cast<std::size_t>(index)).object = object;
}

int TStrings::Add(const std::string& text, void* object) {
    items_.push_back({text, object});
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& text, void* object) {
    // An index equal to Count() appends. The check comes first because forming an iterator outside
    // the vector is undefined.
    if (index < 0 || index > Count()) throw std::out_of_range("TStrings::Insert");
    items_.insert(items_.begin() + index, Item{text, object});
    Changed();
}

void TStrings::Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("TStrings::Delete");
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void TStrings::Exchange(int a, int b) {
    std::swap(items_.at(static_cast<std::size_t>(a)), items_.at(static_cast<std::size_t>(b)));
    Changed();
}

void TStrings::Assign(const TStrings& other) {
    items_ = other.items_;
    Changed();
}

void TStrings::Assign(const std::vector<std::string>& lines) {
    items_.clear();
    for (const auto& line : lines)
        items_.push_back({line, nullptr});
    Changed();
}

int TStrings::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameName(items_[static_cast<std::size_t>(i)].text, text)) return i;
    return -1;
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& item : items_)
        out.push_back(item.text);
    return out;
}

std::string TStrings::Text() const {
    std::string out;
    for (const auto& item : items_) {
        out += item.text;
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(const std::string& text) {
    items_.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.push_back({line, nullptr});
            line.clear();
            // Takes CRLF as one break: "a\r\n\r\nb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        line += c;
    }
    // A final break adds no empty entry, so what Text() writes reads back with the same count as
    // long as no entry holds a break itself.
    if (!line.empty()) items_.push_back({line, nullptr});
    Changed();
}

std::string TStrings::Values(const std::string& name) const {
    for (const auto& item : items_) {
        // Splits at the first '=', so "a=b=c" gives "b=c" for "a". A missing name and an empty
        // value both give an empty string.
        auto eq = item.text.find('=');
        if (eq != std::string::npos && SameName(item.text.substr(0, eq), name))
            return item.text.substr(eq + 1);
    }
    return {};
}
