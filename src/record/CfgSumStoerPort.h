#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The summary fault port: 25 words of sources and delays.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSumStoerPort {
    std::uint8_t Raw[100];
};

#pragma pack(pop)
