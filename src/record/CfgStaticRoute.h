#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The static routes (4 routes of 12 bytes used); every create and read fills the area with 0xFF.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgStaticRoute {
    std::uint8_t Raw[144];
};

#pragma pack(pop)
