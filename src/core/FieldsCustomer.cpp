// The catalogue's table of the customer block (core/fields/Kunde.def).
#include "core/FieldTable.h"
#include "record/CfgKunde.h"

#include <cstddef>

namespace fields::table {

namespace kunde {
using S = TCfgKunde;
#define ORVELL_AREA_FILE "core/fields/Kunde.def"
#include "core/fields/AreaTable.inc"
} // namespace kunde

constexpr TArea kKundeArea{"Kunde", TBlock::Kunde, 0, sizeof(TCfgKunde), 1, kunde::kFields, {}, {}};

} // namespace fields::table
