#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A virtual line. `CfgData.VirtLinie` holds 32 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgVirtLinie {
    std::uint8_t Raw[43];
};

#pragma pack(pop)
