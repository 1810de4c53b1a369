#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The PSTN path with its 8 remote-access rows.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWegPSTN {
    std::uint8_t Raw[1106];
};

#pragma pack(pop)
