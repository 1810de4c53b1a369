#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The fault call on a second-path fault.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgStoerruf2Weg {
    std::uint8_t Raw[172];
};

#pragma pack(pop)
