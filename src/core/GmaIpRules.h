#pragma once
// The panel IP destinations without a window: who still uses a destination, and the module
// slot a named destination takes. Destination i is interface 20 + i for the lines and output
// ports assigned to it, and extension-module slot i + 1.
#include <cstdint>

struct TCfgData;

namespace gmaip {

inline constexpr int kDestinations = 4;
/// The module type of a panel reached over IP.
inline constexpr std::uint32_t kModulTyp = 10;

/// The interface number of destination `index`.
constexpr std::uint32_t InterfaceOf(int index) {
    return 20 + static_cast<std::uint32_t>(index);
}
/// The first line (record index) assigned to destination `index`; -1 when none is.
int FirstLineUsing(const TCfgData& d, int index);
/// The first output port (record index) assigned to destination `index`; -1 when none is.
int FirstPortUsing(const TCfgData& d, int index);
/// Module slot index + 1 after a store: a named destination is a panel module of the group
/// type's variant (24 for type 2, 27 for type 4, else the slot's variant stays) linked
/// directly; a destination without a name empties the slot.
void StoreModuleSlot(TCfgData& d, int index, bool named, std::uint32_t groupType);

} // namespace gmaip
