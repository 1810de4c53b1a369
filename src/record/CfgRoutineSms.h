#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A routine call by SMS. `CfgData.RoutineSms` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgRoutineSms {
    std::uint8_t Raw[171];
};

#pragma pack(pop)
