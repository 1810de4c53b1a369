#pragma once
// The texts of the widgetset's own dialogs and menus (the file dialog's labels, the message
// boxes' buttons, a text field's context menu) in the program's language. The program hands in
// where it reads them, by key; a key the lookup lacks keeps the widgetset's own text.
#include <functional>
#include <string>
#include <string_view>

/// The text of a key (UTF-8), or nullptr when the language has none.
using ToolkitTextLookup = std::function<const std::string*(std::string_view key)>;

/// Takes the lookup of `owner` (nullptr: none) and tells the widgetset that its texts changed,
/// so that open dialogs read them again.
void SetToolkitTexts(ToolkitTextLookup lookup, const void* owner);
/// Drops the lookup when `owner` set it: what it reads from goes away.
void ClearToolkitTexts(const void* owner);
/// Tells the widgetset that the texts behind the lookup changed (a language switch).
void ToolkitTextsChanged();
/// The text of the key from the installed lookup, nullptr without one.
const std::string* ToolkitText(std::string_view key);
/// The widgetset's handler for a change of the texts (nullptr: none).
void SetToolkitTextsChanged(std::function<void()> changed);

/// The language file's section that holds these texts.
inline constexpr std::string_view kToolkitTextSection = "Toolkit";
