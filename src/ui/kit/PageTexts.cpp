/*
 * Finds a page's texts by control name in its language section and puts them into captions, hints
 * and item lists. Controls are marked through Captioned first; Apply then sets their captions and
 * walks the owner's components for hints. Section and aliases are read at lookup time, so they
 * must be in place before Apply. Marked controls are held as plain pointers and must still exist
 * then.
 */
#include "ui/kit/PageTexts.h"

#include "core/TextService.h"
#include "vcl/Control.h"

namespace kit {

TPageTexts::TPageTexts(const TTextService& texts, std::string section)
    : texts_(texts), section_(std::move(section)) {}

// With duplicate aliases the first one wins.
std::string_view TPageTexts::Key(std::string_view controlName) const {
    for (const TAlias& alias : aliases_)
        if (alias.Control == controlName) return alias.Key;
    return controlName;
}

std::string TPageTexts::Text(std::string_view key) const {
    return texts_.Text(section_, key);
}

std::string TPageTexts::Text(std::string_view section, std::string_view key) const {
    return texts_.Text(section, key);
}

namespace {

/// A row control's name without its row number ("EditPoll3" -> "EditPoll"); empty when the
/// name ends in no digit.
std::string_view RowKey(std::string_view name) {
    // Strips all trailing digits: "EditPoll12" gives "EditPoll", while a name of digits only gives
    // an empty key.
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    return end == name.size() || end == 0 ? std::string_view() : name.substr(0, end);
}

} // namespace

const std::string* TPageTexts::Find(std::string_view prefix, std::string_view controlName) const {
    // The rows of a row table share one key: their name without the row number.
    std::string key(prefix);
    // For "Hint" and "EditPoll3" this tries "HintEditPoll3", then "HintEditPoll". The full key
    // goes first so that a single row can have its own text, and one alias for the row name serves
    // all its rows.
    key += Key(controlName);
    if (const std::string* text = texts_.Find(section_, key)) return text;
    const std::string_view row = RowKey(controlName);
    if (row.empty()) return nullptr;
    key.resize(prefix.size());
    key += Key(row);
    return texts_.Find(section_, key);
}

std::string TPageTexts::Caption(std::string_view controlName) const {
    const std::string* text = Find("", controlName);
    return text != nullptr ? *text : std::string(TTextService::kMissing);
}

void TPageTexts::Captioned(std::initializer_list<TControl*> controls) {
    for (TControl* control : controls)
        Captioned(control);
}

void TPageTexts::Apply(TComponent& owner) const {
    // An empty Key means lookup by control name; a caption without a text shows the missing mark.
    for (const TCaptioned& c : captioned_)
        c.Control->SetCaption(c.Key.empty() ? Caption(c.Control->Name()) : texts_.Text(c.Section, c.Key));
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(owner.Components(i));
        if (control == nullptr || control->Name().empty()) continue;
        // Unlike a caption, a hint without a text keeps its present value.
        if (const std::string* hint = Find("Hint", control->Name())) control->SetHint(*hint);
    }
}

void TPageTexts::Items(TStrings& items, std::initializer_list<std::string_view> keys) const {
    items.BeginUpdate();
    items.Clear();
    // A missing text still adds an entry, so item indexes keep matching the key order.
    for (std::string_view key : keys)
        items.Add(Text(key));
    items.EndUpdate();
}

void TPageTexts::Items(TStrings& items, std::string_view prefix, int first, int count) const {
    items.BeginUpdate();
    items.Clear();
    std::string key(prefix);
    // Prefix "Art", first 2, count 3 gives Art2, Art3, Art4; a count of 0 leaves the list empty.
    for (int n = first; n < first + count; ++n) {
        key.resize(prefix.size());
        key += std::to_string(n);
        items.Add(Text(key));
    }
    items.EndUpdate();
}

} // namespace kit
