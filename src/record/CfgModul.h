#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An extension-module slot: presence, module type, variant and interface. `CfgData.Modul` holds 16 of
/// them back to back; the extension rows of the interface page edit slots 1 to 15.
struct TCfgModul {
    std::uint32_t Nummer;       ///< module number from the configuration image
    std::uint32_t Abgeschaltet; ///< 1 = module switched off; 0 while `Typ` is 0
    std::uint32_t SuML;         ///< 1 = S/U ML line set up (module type 2 only)
    std::uint32_t Typ;          ///< module type code, 0 = empty slot
    std::uint32_t Variante;     ///< panel variant of a derived module, 0 for bus modules
    std::uint32_t DirektNr;     ///< number of a directly linked module
    std::uint32_t
        SchnittstNr;      ///< bus of a bus module (5 X1, 3 X3X5); port-record index for derived panel modules
    std::uint32_t Wert28; ///< value from the configuration image, kept
    std::uint32_t Wert32; ///< value from the configuration image, kept
    std::uint32_t Anbindung; ///< link kind: 0 on an interface, 1 direct (group types), 2 ABI panel
};

#pragma pack(pop)

static_assert(sizeof(TCfgModul) == 40);
static_assert(offsetof(TCfgModul, Nummer) == 0);
static_assert(offsetof(TCfgModul, Abgeschaltet) == 4);
static_assert(offsetof(TCfgModul, SuML) == 8);
static_assert(offsetof(TCfgModul, Typ) == 12);
static_assert(offsetof(TCfgModul, Variante) == 16);
static_assert(offsetof(TCfgModul, DirektNr) == 20);
static_assert(offsetof(TCfgModul, SchnittstNr) == 24);
static_assert(offsetof(TCfgModul, Wert28) == 28);
static_assert(offsetof(TCfgModul, Wert32) == 32);
static_assert(offsetof(TCfgModul, Anbindung) == 36);
