/*
 * Gives the event frames one way to tie controls they made themselves to catalogue fields, and
 * shares the text and key rules of their code edits. BindField() lets the kit set up and bind a
 * control, while NumberAt() only yields a reference for a binding the frame writes itself.
 */
#include "ui/events/EventControls.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/PageKit.h"

#include <stdexcept>

namespace events {

kit::TBinding& BindField(kit::TPageKit& kit, TControl& control, const kit::TEntry& entry, const int* window) {
    kit::detail::PlaceField(control, entry, 0, 0, nullptr, kit, window);
    // PlaceField() registers the binding under the control's address; the caller gets it back to
    // chain further rules onto it.
    kit::TBinding* binding = kit.Bindings().Find(&control);
    if (binding == nullptr) throw std::logic_error("the field has no binding of the kit");
    return *binding;
}

kit::TNumberRef NumberAt(kit::TPageKit& kit, fields::TFieldId id, int element, const int* window) {
    TCfgDocument& doc = kit.Doc();
    const fields::TArea& area = fields::Area(id.Area);
    // The area's record size is the stride and its record count the limit for moving by `*window`.
    const kit::TFieldAt at{fields::Locate(doc.CfgData, doc.CfgKunde, id, 0, element), window,
                           static_cast<std::ptrdiff_t>(area.Size), 0, area.Count};
    return kit::TNumberRef(at, fields::Field(id).Size, fields::Field(id).Signed);
}

std::string PadTwo(const std::string& text) {
    if (text.empty()) return "00";
    if (text.size() == 1) return "0" + text;
    return text;
}

char Upper(char key) {
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

void CodeWordKey(char& key, bool upper) {
    if (upper) key = Upper(key);
    Global_Fkt::KeyPressHexW(key);
}

void SiaCodeKey(char& key, bool sia) {
    // Upper-cased before filtering, so the filter sees the capital: a typed "r" reaches it as "R".
    key = Upper(key);
    if (sia)
        Global_Fkt::KeyPressLettersHyphenW(key);
    else
        Global_Fkt::KeyPressHexW(key);
}

} // namespace events
