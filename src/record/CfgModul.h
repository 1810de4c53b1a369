#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An extension-module slot: presence, module type, variant and interface number. `CfgData.Modul` holds 16 of
/// them back to back. The fields not named yet stay in `Raw` and `Raw2`; naming one keeps the size.
struct TCfgModul {
    std::uint8_t Raw[12];   ///< number, switched-off flag, S/U ML flag
    std::uint32_t Typ;      ///< module type code, 0 = empty slot
    std::uint32_t Variante; ///< panel variant of a derived module, 0 for bus modules
    std::uint8_t Raw2[20];  ///< direct number, interface number, two image values, link kind
};

#pragma pack(pop)

static_assert(sizeof(TCfgModul) == 40);
static_assert(offsetof(TCfgModul, Typ) == 12);
static_assert(offsetof(TCfgModul, Variante) == 16);
