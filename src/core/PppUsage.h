#pragma once
// Who still uses a PPP destination: the parts of the configuration that name a destination by
// its record number, asked before a destination loses its name or changes its direction.
#include <cstdint>

struct TCfgData;

namespace ppp {

/// The first user of PPP destination `row` (0 to 7) the record names, in this order.
enum class TPppUse : std::uint8_t {
    None = 0,
    /// An ISDN remote-access row works over it.
    RemoteAccess = 1,
    /// The LAN side of the IP path (device variant 4), or VPN tunnel 1 or 2 (device type 7).
    IpPath = 2,
    /// A receiving centre sends over the packet-data link through it.
    PacketDestination = 3,
    /// A named receiving centre sends over the IP path while the WAN interface runs PPP.
    IpDestination = 4,
};

/// Reads the stored record only: this destination's direction and the other records as they
/// were last stored, not what another page shows.
TPppUse PppUse(const TCfgData& d, int row);

/// The message key (section "PPP") for a use found when the name was emptied, or when the
/// direction was changed; "" where that change brings no message.
const char* NameInUseKey(TPppUse use);
const char* DirectionInUseKey(TPppUse use);

} // namespace ppp
