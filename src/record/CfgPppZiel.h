#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A PPP destination. `CfgData.PppZiel` holds 8 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgPppZiel {
    std::uint8_t Raw[228];
};

#pragma pack(pop)
