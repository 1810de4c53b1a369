#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The bit patterns of one module slot. `CfgData.BitMuster` holds 16 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgBitMuster {
    std::uint8_t Raw[165];
};

#pragma pack(pop)
