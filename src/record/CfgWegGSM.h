#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The GSM path with 8 fixed-provider entries and 8 remote-access rows.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWegGSM {
    std::uint8_t Raw[1198];
};

#pragma pack(pop)
