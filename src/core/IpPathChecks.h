#pragma once
// The store checks of the IP path's interfaces that need no window: the WAN interface's ports,
// its address, mask and gateway, the external unit it may use, and the LAN interface's function
// against its address, mask and the VPN tunnels.
#include "core/IpOctets.h"

#include <array>
#include <optional>
#include <string>

class TProgramContext;
struct TCfgExtUnit;
struct TCfgVpn;

namespace ipnet {

/// One of WAN 1's port edits: source, remote access, panel interface, serial interface.
struct TPortEdit {
    std::string Text;
    bool Visible = true;
};

struct TWanPortsVerdict {
    /// The four texts as the page shows them after the check: their numbers in decimal, "0" for
    /// a text that is no number.
    std::array<std::string, 4> Texts;
    /// Empty when the ports may be stored.
    std::string Message;
};

/// The source port (first) and every port at most 65535; no two visible ports above 0 alike.
TWanPortsVerdict CheckWanPorts(const std::array<TPortEdit, 4>& ports, const TProgramContext& ctx);

/// An interface's own address, mask and gateway (the entries shown; `maskShown`, `gateShown`
/// say whether the mask and the gateway entry are): the mask must be a mask, and a gateway that
/// is not 0.0.0.0 must lie in the own subnet. An own address or gateway that is not four
/// numbers cannot be placed in a subnet: it is refused with its entry's text (label, " --> ",
/// the address text), as its entry would.
std::optional<std::string> CheckInterfaceAddresses(const TOctetTexts& own, const TOctetTexts& mask,
                                                   const TOctetTexts& gate, bool maskShown, bool gateShown,
                                                   const TProgramContext& ctx);

/// The external unit has an access point and an operator code.
bool ExtUnitConfigured(const TCfgExtUnit& unit);

/// The LAN function's checks before anything is stored: an own address 0.0.0.0 with a function
/// that needs one (not off, not the switch), a mask that is none while the function is on.
/// `item` is the function list's entry (0 off), `value` the function it stands for.
std::optional<std::string> CheckLanFunction(int item, int value, const TOctetTexts& own,
                                            const TOctetTexts& mask, const TProgramContext& ctx);
/// The VPN function needs a server address in the first or the second tunnel (neither 0.0.0.0
/// nor the empty 255.255.255.255).
bool VpnServerGiven(const TCfgVpn* tunnels);

} // namespace ipnet
