#pragma once
// The plausibility checks of one VPN tunnel: its ports, its server address, the identity fields
// and the two remote networks with their masks. They read the texts the tunnel's page shows (or
// a record given as such texts) and say what is refused, so that the page, the report and the
// update files judge a tunnel alike.
#include "core/IpOctets.h"

#include <optional>
#include <string>
#include <vector>

class TProgramContext;
struct TCfgVpn;

namespace ipnet {

/// What a tunnel's page shows, as texts.
struct TVpnTunnelTexts {
    /// The tunnel number 0 to 7, as the messages name it.
    int Tunnel = 0;
    /// 0 off, 1 static, 2 dynamic; a tunnel that is off is not checked.
    int Typ = 0;
    std::string ClientPort;
    std::string ServerPort;
    TOctetTexts Server;
    TOctetTexts Net1Adr;
    TOctetTexts Net1Mask;
    TOctetTexts Net2Adr;
    TOctetTexts Net2Mask;
    std::string DevID;
    std::string Ident;
    std::string AuthKey;
    std::string VPNKey;
};

/// The texts a page shows for a tunnel record: addresses not set (all 255) as empty entries.
TVpnTunnelTexts TunnelTexts(const TCfgVpn& record, int tunnel);

struct TVpnVerdict {
    /// The messages in the order they are shown; empty when the tunnel may be stored. A mask
    /// fault does not end the checks, so a second message may follow it.
    std::vector<std::string> Messages;
    /// The client port as the page shows it after the checks (its number in decimal).
    std::string ClientPort;
    /// The net's address is empty, so its mask is emptied as well (the page empties its edits).
    bool ClearNet1Mask = false;
    bool ClearNet2Mask = false;

    bool Refused() const { return !Messages.empty(); }
};

/// The checks of a store, in their order: client port, server port, server address, the net
/// masks, device id, identity, authentication key, tunnel key, a net at all, the nets' masks and
/// the rule that a net 0.0.0.0 (all networks) stands alone.
TVpnVerdict CheckVpnTunnel(const TVpnTunnelTexts& tunnel, const TProgramContext& ctx);
/// A filled mask that is no valid mask, net 1 first; the check of a change between the net tabs.
std::optional<std::string> CheckVpnNetMasks(const TVpnTunnelTexts& tunnel, const TProgramContext& ctx);

} // namespace ipnet
