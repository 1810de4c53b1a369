#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An alarm line. `CfgData.Linie` holds 256 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgLinie {
    std::uint8_t Raw[368];
};

#pragma pack(pop)
