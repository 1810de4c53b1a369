#pragma once
// What the password and key dialogs and the passwords page share: the program's window they
// serve, their language texts and the dialog layout.
#include "crypto/TextSource.h"

#include <cstdint>
#include <string>

class TCustomForm;
class TControl;
class TProgramContext;
class TTextService;
struct TPageArgs;

namespace cryptoforms {

/// The main window's result word: a dialog left without OK.
inline constexpr std::uint32_t kResultCancelled = 5;
/// The main window's result word: the password entry dialog accepted a password.
inline constexpr std::uint32_t kResultAccepted = 2;

/// The window the dialogs serve: the main window's document, context, service object and
/// itself as the page kit's default args have them; every member null without a main window.
const TPageArgs& ProgramWindow();
/// The window's result word (kResultCancelled, kResultAccepted); a word of no one's without
/// a window.
std::uint32_t& ResultWord();

/// The masks of a key field: four blocks of eight characters (an AES key), five (a 160-bit key).
inline constexpr const char* kKeyMask4 = "cccccccc-cccccccc-cccccccc-cccccccc;0; ";
inline constexpr const char* kKeyMask5 = "cccccccc-cccccccc-cccccccc-cccccccc-cccccccc;0; ";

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
