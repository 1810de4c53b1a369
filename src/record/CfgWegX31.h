#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The X.31 path.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWegX31 {
    std::uint8_t Raw[24];
};

#pragma pack(pop)
