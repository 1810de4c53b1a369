#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// Acknowledge-port settings.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgPortAllg {
    std::uint8_t Raw[20];
};

#pragma pack(pop)
