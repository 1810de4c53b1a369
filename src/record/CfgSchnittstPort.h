#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A serial interface port record. `CfgData.SchnittstPort` holds 10 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSchnittstPort {
    std::uint8_t Raw[50];
};

#pragma pack(pop)
