#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The SMS routing and text of one line. `CfgData.LinieSms` holds 256 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgLinieSms {
    std::uint8_t Raw[109];
};

#pragma pack(pop)
