/*
 * The key filters reject a character by setting it to 0 in place and returning false. The entry
 * checks choose their GlobalFktControls helper by the control's class at run time.
 */
#include "ui/kit/Checks.h"

#include "core/FieldValues.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/PageKit.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <string_view>

namespace kit {

bool NoSemicolon(char& key) {
    if (key != ';') return true;
    key = 0;
    return false;
}

// A key that arrives as 0 skips the search and still returns false.
bool NoFileNameChar(char& key) {
    if (key == ';' || (key != 0 && fields::kFileNameChars.find(key) != std::string_view::npos)) key = 0;
    return key != 0;
}

void Digits(TPageKit& kit, TControl& control) {
    if (auto* mask = dynamic_cast<TMaskEdit*>(&control)) {
        GlobalFktControls::CheckNumericMaskEdit(kit.Gf(), mask);
        return;
    }
    if (auto* edit = dynamic_cast<TEdit*>(&control)) GlobalFktControls::CheckNumericEdit(kit.Gf(), edit);
}

// The returned check outlives this call, so it keeps its own copy of `extra`.
TEntryCheck DigitsPlus(std::string extra) {
    return [extra = std::move(extra)](TPageKit& kit, TControl& control) {
        if (auto* mask = dynamic_cast<TMaskEdit*>(&control)) {
            GlobalFktControls::CheckDigitsPlusEdit(kit.Gf(), true, nullptr, mask, extra);
            return;
        }
        if (auto* edit = dynamic_cast<TEdit*>(&control))
            GlobalFktControls::CheckDigitsPlusEdit(kit.Gf(), false, edit, nullptr, extra);
    };
}

} // namespace kit
