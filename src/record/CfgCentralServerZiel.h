#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A central-server destination. `CfgData.CentralServerZiel` holds 8 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgCentralServerZiel {
    std::uint8_t Raw[196];
};

#pragma pack(pop)
