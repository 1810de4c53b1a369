#pragma once
// Controls bound by catalogue row (core/FieldCatalogue.h): what a layout row that names a field
// (ui/kit/Layout.h, TEntry) gets from it, and the page's offer of part of a choice's list.
#include <span>

class TControl;

namespace kit {

class TBinding;
class TPageKit;
class TPageTexts;
struct TEntry;

namespace detail {
/// Labels, limits and binds the control of a field row of row `row` (0 outside a row table);
/// throws std::logic_error for a control the field's kind has no binding for.
void PlaceField(TControl& control, const TEntry& entry, int row, unsigned flags, TPageTexts* texts,
                TPageKit& kit, const int* window);
} // namespace detail

/// Binds a control the page made and filled itself to a catalogue row, for a page that binds
/// other records at every fill (the line page's rows). Unlike a layout row it neither labels,
/// limits nor fills the control: the entries of a choice's combo stand for the list's values in
/// their order. A secret has no binding of the kit (std::logic_error).
TBinding& Bind(TPageKit& kit, TControl& control, const TEntry& entry);

/// The choices a combo box or radio group bound to a list field offers now, in this order: the
/// items become the entries' texts and entry n stands for values[n]; a value the list lacks is
/// a fault of the page (std::logic_error). The interface page offers a slot's functions so.
void Offer(TBinding& binding, std::span<const long long> values);
/// The same by the list's entry positions, for lists where two entries store one value (the
/// protocol types VdS and VdS over IP).
void OfferEntries(TBinding& binding, std::span<const int> entries);

} // namespace kit
