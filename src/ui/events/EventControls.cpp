#include "ui/events/EventControls.h"

#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/PageKit.h"
#include "vcl/Button.h"

#include <stdexcept>

namespace events {

kit::TBinding& BindField(kit::TPageKit& kit, TControl& control, const kit::TEntry& entry, const int* window) {
    kit::detail::PlaceField(control, entry, 0, 0, nullptr, kit, window);
    kit::TBinding* binding = kit.Bindings().Find(&control);
    if (binding == nullptr) throw std::logic_error("the field has no binding of the kit");
    return *binding;
}

void Mark(TButton* button, bool marked) {
    TFont f = button->Font();
    f.Bold = marked;
    f.Underline = marked;
    button->SetFont(f);
}

bool Marked(const TButton* button) {
    return button->Font().Bold && button->Font().Underline;
}

std::string PadTwo(const std::string& text) {
    if (text.empty()) return "00";
    if (text.size() == 1) return "0" + text;
    return text;
}

char Upper(char key) {
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

} // namespace events
