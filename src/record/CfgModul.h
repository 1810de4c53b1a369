#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An extension-module slot: presence, module type, variant and interface number. `CfgData.Modul` holds 16 of
/// them back to back. Raw until the page that edits it names the fields; those replace `Raw` without changing
/// the size.
struct TCfgModul {
    std::uint8_t Raw[40];
};

#pragma pack(pop)
