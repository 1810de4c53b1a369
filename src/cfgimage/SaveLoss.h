#pragma once
// What a save does not keep: the user's values that the image file has no place for, found by
// opening the image a save would write and comparing it with the record.
#include "core/FieldId.h"

#include <string_view>
#include <vector>

struct TCfgCopy;

namespace cfgimage {

/// A field of one record and element of the catalogue.
struct TLostValue {
    fields::TFieldId Field;
    int Record = 0;
    int Element = 0;
};

/// The text fields that `changed` holds differently from `before` (the record as the last open or
/// save left it) and that `reread` (the record the image of `changed` opens into) does not give
/// back: what was changed and the file will not keep. Only a text is surely the user's; which of
/// them are the user's own and not the program's (names it gives itself) the caller knows.
/// `lineWord` is the language's word of the line page's number names ("Line" of "Line12").
std::vector<TLostValue> LostValues(const TCfgCopy& before, const TCfgCopy& changed, const TCfgCopy& reread,
                                   std::string_view lineWord = "Linie");

} // namespace cfgimage
