#include "ui/kit/PageTexts.h"

#include "core/TextService.h"
#include "vcl/Control.h"

namespace kit {

TPageTexts::TPageTexts(const TTextService& texts, std::string section)
    : texts_(texts), section_(std::move(section)) {}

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

std::string TPageTexts::Caption(std::string_view controlName) const {
    return Text(Key(controlName));
}

void TPageTexts::Captioned(std::initializer_list<TControl*> controls) {
    captioned_.insert(captioned_.end(), controls.begin(), controls.end());
}

void TPageTexts::Apply(TComponent& owner) const {
    for (TControl* control : captioned_)
        control->SetCaption(Caption(control->Name()));
    std::string hintKey = "Hint";
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(owner.Components(i));
        if (control == nullptr || control->Name().empty()) continue;
        hintKey.resize(4);
        hintKey += Key(control->Name());
        if (const std::string* hint = texts_.Find(section_, hintKey)) control->SetHint(*hint);
    }
}

void TPageTexts::Items(TStrings& items, std::initializer_list<std::string_view> keys) const {
    items.BeginUpdate();
    items.Clear();
    for (std::string_view key : keys)
        items.Add(Text(key));
    items.EndUpdate();
}

void TPageTexts::Items(TStrings& items, std::string_view prefix, int first, int count) const {
    items.BeginUpdate();
    items.Clear();
    std::string key(prefix);
    for (int n = first; n < first + count; ++n) {
        key.resize(prefix.size());
        key += std::to_string(n);
        items.Add(Text(key));
    }
    items.EndUpdate();
}

} // namespace kit
