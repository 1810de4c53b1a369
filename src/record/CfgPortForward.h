#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A port-forwarding rule. `CfgData.PortForward` holds 5.
struct TCfgPortForward {
    std::uint32_t Active;   ///< rule in use
    std::uint32_t Protocol; ///< item of the protocol list
    std::uint32_t ExtPort;  ///< 0 to 65535
    std::uint32_t IntPort;  ///< 0 to 65535
    std::uint8_t IpAdr[4];  ///< internal host
    std::uint8_t Res020[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgPortForward) == 24);
static_assert(offsetof(TCfgPortForward, Active) == 0);
static_assert(offsetof(TCfgPortForward, Protocol) == 4);
static_assert(offsetof(TCfgPortForward, ExtPort) == 8);
static_assert(offsetof(TCfgPortForward, IntPort) == 12);
static_assert(offsetof(TCfgPortForward, IpAdr) == 16);
