#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The DHCP server with its 10 reservations.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgDhcpServer {
    std::uint8_t Raw[446];
};

#pragma pack(pop)
