#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A routine call by e-mail. `CfgData.RoutineEMail` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgRoutineEMail {
    std::uint8_t Raw[171];
};

#pragma pack(pop)
