#pragma once
// What the password and key dialogs and the passwords page share: their language texts and
// the dialog layout.
#include "crypto/TextSource.h"

#include <cstdint>
#include <string>

class TCustomForm;
class TControl;
class TProgramContext;
class TTextService;

namespace cryptoforms {

/// The main window's result word: a dialog left without OK.
inline constexpr std::uint32_t kResultCancelled = 5;
/// The main window's result word: the password entry dialog accepted a password.
inline constexpr std::uint32_t kResultAccepted = 2;

/// The program's texts: the language file as the main window's context read it (no text,
/// so every lookup reads "**", without a main window).
const TTextService& ProgramTexts();

/// A text service as the key routines take their texts.
class ServiceTexts final : public crypto::TextSource {
public:
    explicit ServiceTexts(const TTextService& texts) : texts_(texts) {}
    const std::string* Find(std::string_view section, std::string_view key) const override;

private:
    const TTextService& texts_;
};

/// The dialog layout: the form's one panel at the top left corner, the form styled as the
/// main window is.
void ApplyDialogLayout(TCustomForm& form, TControl* panel);
/// The same for a dialog of a given program context: the form styled as the context says.
void ApplyDialogLayout(TCustomForm& form, TControl* panel, const TProgramContext& ctx);

/// Sets the main window's help context (1 when a dialog or page goes away).
void SetMainHelpContext(int context);

} // namespace cryptoforms
