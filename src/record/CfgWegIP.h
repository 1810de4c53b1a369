#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The IP path: WAN settings, 8 remote-access rows, alarm box, LAN and ping supervision.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWegIP {
    std::uint8_t Raw[748];
};

#pragma pack(pop)
