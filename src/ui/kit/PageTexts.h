#pragma once
// A page's texts by control name: captions, hints and item lists from the page's language
// section, with an alias table where a key differs from the control's name.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TComponent;
class TControl;
class TStrings;
class TTextService;

namespace kit {

/// A control whose caption key is not its name (`{"LabelKndNr", "LabelAnlNr"}`).
struct TAlias {
    std::string_view Control;
    std::string_view Key;
};

class TPageTexts {
public:
    TPageTexts(const TTextService& texts, std::string section);

    const std::string& Section() const { return section_; }
    void SetSection(std::string section) { section_ = std::move(section); }
    /// The aliases must outlive the page (a constant table beside it).
    void SetAliases(std::span<const TAlias> aliases) { aliases_ = aliases; }

    /// The key of a control's caption: its alias, else its name.
    std::string_view Key(std::string_view controlName) const;
    /// A text of the page's section, or of another one; "**" when missing.
    std::string Text(std::string_view key) const;
    std::string Text(std::string_view section, std::string_view key) const;
    /// The caption of a control name through the aliases. A row control without a key of its
    /// own takes the key of its name without the row number ("CheckKozd3" -> "CheckKozd").
    std::string Caption(std::string_view controlName) const;

    /// Marks a control as taking its caption from the language file.
    void Captioned(TControl* control) { captioned_.push_back({control, {}, {}}); }
    void Captioned(std::initializer_list<TControl*> controls);
    /// Marks a control as taking its caption from a key of its own (a field's label).
    void Captioned(TControl* control, std::string section, std::string key) {
        captioned_.push_back({control, std::move(section), std::move(key)});
    }
    /// Sets the caption of every marked control, and the hint of every control of `owner`
    /// whose key (or row key) with "Hint" before it ("HintEditPlz") is in the section.
    void Apply(TComponent& owner) const;
    /// Item lists: one entry per key, or keys prefix + first .. prefix + (first + count - 1).
    void Items(TStrings& items, std::initializer_list<std::string_view> keys) const;
    void Items(TStrings& items, std::string_view prefix, int first, int count) const;

private:
    /// The text of `prefix` + the control's key, else of its row key; null when neither is.
    const std::string* Find(std::string_view prefix, std::string_view controlName) const;

    const TTextService& texts_;
    std::string section_;
    std::span<const TAlias> aliases_;
    struct TCaptioned {
        TControl* Control;
        /// The key when the control's caption is not its name's.
        std::string Section;
        std::string Key;
    };
    std::vector<TCaptioned> captioned_;
};

} // namespace kit
