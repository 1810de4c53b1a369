#pragma once
// What the password and key dialogs and the passwords page share: their language texts and
// the dialog layout.
#include <cstdint>
#include <string>

class TCustomForm;
class TControl;

namespace cryptoforms {

/// The main window's result word: a dialog left without OK.
inline constexpr std::uint32_t kResultCancelled = 5;
/// The main window's result word: the password entry dialog accepted a password.
inline constexpr std::uint32_t kResultAccepted = 2;

/// A text of the program's language file, "**" when it is missing.
std::string LangText(const std::string& section, const std::string& key);
/// An entry of the main window's program-wide table (section "Allg") by its key.
std::string MsgAllgText(const std::string& key);

/// The dialog layout: the form's one panel at the top left corner, the form styled as the
/// main window is.
void ApplyDialogLayout(TCustomForm& form, TControl* panel);

/// Sets the main window's help context (1 when a dialog or page goes away).
void SetMainHelpContext(int context);

} // namespace cryptoforms
