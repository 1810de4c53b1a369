#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A port forwarding rule. `CfgData.PortForward` holds 5 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgPortForward {
    std::uint8_t Raw[24];
};

#pragma pack(pop)
