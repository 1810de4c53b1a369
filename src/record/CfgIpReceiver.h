#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The IP receiver destination.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgIpReceiver {
    std::uint8_t Raw[110];
};

#pragma pack(pop)
