#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The panel-transparent routing.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgTranspZiele {
    std::uint8_t Raw[68];
};

#pragma pack(pop)
