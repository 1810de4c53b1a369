#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A VPN record. `CfgData.Vpn` holds 8 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgVpn {
    std::uint8_t Raw[320];
};

#pragma pack(pop)
