#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// General system settings.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSysAllg {
    std::uint8_t Raw[182];
};

#pragma pack(pop)
