#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The seven panel status options.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgGmaStatus {
    std::uint8_t Raw[28];
};

#pragma pack(pop)
