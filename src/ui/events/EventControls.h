#pragma once
// What the frames of the event report pages share in building and binding their controls.
#include "core/FieldId.h"
#include "ui/kit/Layout.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

class TComponent;
class TControl;
class TWinControl;

namespace kit {
class TBinding;
class TNumberRef;
class TPageKit;
} // namespace kit

namespace events {

/// Makes a control of `owner` on `parent` at its place.
template <class C> C* Make(TComponent* owner, TWinControl* parent, const std::string& name, kit::TBounds b) {
    auto* c = new C(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(b.Left, b.Top, b.Width, b.Height);
    return c;
}

/// Binds a control the frame made to a catalogue row in `kit`, limited and (a list) filled as a
/// layout row would do, moved by `*window` records where one is given.
kit::TBinding& BindField(kit::TPageKit& kit, TControl& control, const kit::TEntry& entry,
                         const int* window = nullptr);

/// Whether a word is one of the values (device types, variants, kinds).
inline bool In(std::uint32_t value, std::initializer_list<std::uint32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

/// A whole-number field of a catalogue row for a binding the frame declares itself (a custom
/// or a hexadecimal one), at record 0 moved by `*window` records where one is given.
kit::TNumberRef NumberAt(kit::TPageKit& kit, fields::TFieldId id, int element = 0,
                         const int* window = nullptr);

/// An edit's text with a leading "0" when it has one character and "00" when it is empty.
std::string PadTwo(const std::string& text);

/// The key upper-cased (ASCII letters).
char Upper(char key);

/// A code word's key filter: hexadecimal digits, upper-cased where `upper` (the special-function
/// mode).
void CodeWordKey(char& key, bool upper);
/// A SIA code's key filter, upper-cased: letters and the hyphen with the SIA option, hexadecimal
/// digits without.
void SiaCodeKey(char& key, bool sia);

} // namespace events
