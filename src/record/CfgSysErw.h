#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// Further system words, shared by the interface and destination pages and the protocol.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSysErw {
    std::uint8_t Raw[48];
};

#pragma pack(pop)
