/*
 * Decides whether a MAC text names an address and whether the fixed reservations of a DHCP server
 * lie inside its range. CheckDhcpRange turns the index found by FirstReservationOutsideRange into
 * a message for the user.
 */
#include "core/DhcpRules.h"

#include "core/IpOctets.h"
#include "core/ProgramContext.h"
#include "record/CfgDhcpServer.h"

#include <algorithm>

namespace ipnet {

bool MacGiven(std::string_view macText) {
    return macText != "00-00-00-00-00-00" && macText != kEmptyMacText && !macText.empty();
}

bool MacCharactersValid(std::string_view macText) {
    return std::all_of(macText.begin(), macText.end(), [](char c) {
        return c == '-' || c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') ||
               (c >= 'a' && c <= 'f');
    });
}

int FirstReservationOutsideRange(const TCfgDhcpServer& server) {
    const std::uint32_t from = Value(server.RangeFrom);
    const std::uint32_t to = Value(server.RangeTo);
    if (from == 0 && to == 0) return -1;
    for (int i = 0; i < 10; ++i) {
        const std::uint32_t adr = Value(server.Reservierung[i].IpAdr);
        // The first empty reservation ends the list, so one defined behind a gap is not compared.
        if (adr == 0) return -1;
        if (adr < from || adr > to) return i;
    }
    return -1;
}

std::optional<std::string> CheckDhcpRange(const TCfgDhcpServer& server, const TProgramContext& ctx) {
    const int outside = FirstReservationOutsideRange(server);
    if (outside < 0) return std::nullopt;
    // The index counts from 0, the message from 1: index 2 reads as reservation 3.
    return ctx.Text("DHCPServer", "MsgIpAdrRangeError") + std::to_string(outside + 1);
}

} // namespace ipnet
