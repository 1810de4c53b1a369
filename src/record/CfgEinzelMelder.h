#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The single detectors.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgEinzelMelder {
    std::uint8_t Raw[72];
};

#pragma pack(pop)
