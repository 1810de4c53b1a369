#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The UMTS settings of the external unit.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgExtUnit {
    std::uint8_t Raw[1164];
};

#pragma pack(pop)
