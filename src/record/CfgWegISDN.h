#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The ISDN path with its 8 remote-access rows.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWegISDN {
    std::uint8_t Raw[1500];
};

#pragma pack(pop)
