#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The DSL modem addresses.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgDslModem {
    std::uint8_t Raw[40];
};

#pragma pack(pop)
