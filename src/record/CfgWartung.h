#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// Maintenance time: maximum, lead time and extension.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWartung {
    std::uint8_t Raw[12];
};

#pragma pack(pop)
