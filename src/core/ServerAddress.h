#pragma once
// The address texts of the server destinations (central server, IP receiver, panels over IP):
// one "address:port" text in the record, shown as an address and a port, or as four octets
// where host names are not enabled. Window-free, so that each row's checks are tested alone.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace serveraddr {

/// A record's "address:port" split at its first colon.
struct TSplit {
    std::string Address;
    bool HasColon = false;
    /// The decimal number after the colon; 0 when there is none or it is no number.
    long long Port = 0;
};
TSplit SplitAtColon(std::string_view text);

/// A port as the port edit shows it: empty for 0 and 255 (no port).
std::string PortShown(long long port);

/// The octets of an address text: each of the first three up to its ".", the fourth up to the
/// ":" (or the end of a text without port), decimal (0 when no number), its low eight bits; a
/// "." that is missing gives 0 and leaves the text. A host name gives four octets of 0.
std::array<std::uint8_t, 4> TextToOctets(std::string_view text);

/// The dotted text of four octets; empty when all four and the port are 255 (no address).
std::string OctetsToText(const std::uint8_t* octets, std::uint32_t port);

/// "255.255.255.255", the address of none.
bool IsNoAddress(std::string_view address);

/// The main window's message key that refuses `address` with `port`: a numeric address must be
/// four octets and a port from 1 (MsgIpErrorDatF), a host name needs a port up to 65535
/// (MsgHostPortError). nullptr when the address passes.
const char* AddressRefusal(const std::string& address, const std::string& port);

/// The texts of a row's refusal, each followed by ", ", then the closing text; empty when
/// there is nothing to refuse.
std::string ErrorList(const std::vector<std::string>& texts, const std::string& closing);

/// The path list of a central-server destination on a device type: the item chosen and
/// whether the user can change it.
struct TWayChoice {
    int Item = 0;
    bool Enabled = true;
};
TWayChoice CentralServerWay(std::uint32_t devTyp);

} // namespace serveraddr
