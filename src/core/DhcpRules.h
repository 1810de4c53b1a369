#pragma once
// The rules of the LAN's DHCP server: a fixed reservation is complete (address and MAC) or
// empty, and every reservation lies inside the range the server hands out.
#include <optional>
#include <string>
#include <string_view>

class TProgramContext;
struct TCfgDhcpServer;

namespace ipnet {

/// The MAC field's text as it reads when nothing is typed.
inline constexpr const char* kEmptyMacText = "  -  -  -  -  -  ";

/// A MAC field's text names a MAC: it is neither empty nor all zeros.
bool MacGiven(std::string_view macText);
/// Every character of the MAC field is a hexadecimal digit, a "-" or a blank.
bool MacCharactersValid(std::string_view macText);

/// The first reservation (0 to 9) outside the range, comparing the addresses as 32-bit
/// numbers; reservations from the first one without an address (0.0.0.0) on are not looked
/// at, nor is any while the range is 0.0.0.0 to 0.0.0.0 (no range). -1 when all lie inside.
int FirstReservationOutsideRange(const TCfgDhcpServer& server);
/// The message of FirstReservationOutsideRange: the range text of section "DHCPServer"
/// followed by the reservation's number from 1.
std::optional<std::string> CheckDhcpRange(const TCfgDhcpServer& server, const TProgramContext& ctx);

} // namespace ipnet
