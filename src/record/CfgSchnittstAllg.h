#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// Interface and extension-bus settings.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSchnittstAllg {
    std::uint8_t Raw[64];
};

#pragma pack(pop)
