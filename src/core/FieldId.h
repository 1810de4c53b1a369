#pragma once
// The name of a row of the field catalogue: its record area and its place in the area's table.
// Light on purpose: a page's layout includes the ids of the areas it edits (core/fields/<Area>.h)
// and nothing of the tables behind them.
#include <cstdint>

namespace fields {

/// The record areas of the catalogue, in the order of core/fields/Areas.def.
enum class TAreaId : std::uint8_t {
#define ORVELL_AREA(id, ...) id,
#include "core/fields/Areas.def"
#undef ORVELL_AREA
};

inline constexpr int kAreaCount = 0
#define ORVELL_AREA(...) +1
#include "core/fields/Areas.def"
#undef ORVELL_AREA
    ;

/// A row of the catalogue. A default id names no row.
struct TFieldId {
    TAreaId Area{};
    std::uint16_t Index = 0xFFFF;

    constexpr bool Valid() const { return Index != 0xFFFF; }
    friend constexpr bool operator==(TFieldId, TFieldId) = default;
};

} // namespace fields
