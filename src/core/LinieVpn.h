#pragma once
// The tunnels a VPN-status line can report: those with a designation whose function is the
// one lines switch and that a line activates. The line's security sub-page lists them by
// designation and stores the tunnel number its choice names.
#include <cstdint>
#include <string>
#include <vector>

struct TCfgData;

namespace linievpn {

/// Stored for a choice that names no tunnel.
constexpr std::uint32_t kNoTunnel = 8;

/// The listed tunnel numbers (0..7), in tunnel order.
std::vector<int> ListedTunnels(const TCfgData& d);

/// The list position that shows stored tunnel `vpnNr`: the last listed tunnel at or before
/// it (8 and above: the last one); -1 when none is.
int ItemOfStored(const std::vector<int>& listed, std::uint32_t vpnNr);

/// The first tunnel whose designation is `text`; kNoTunnel for an empty text or a text that
/// names no tunnel.
std::uint32_t TunnelOfText(const TCfgData& d, const std::string& text);

} // namespace linievpn
