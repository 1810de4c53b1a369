#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A panel IP destination. `CfgData.GmaIpZiel` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgGmaIpZiel {
    std::uint8_t Raw[472];
};

#pragma pack(pop)
