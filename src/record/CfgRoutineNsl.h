#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A routine call to a receiving centre. `CfgData.RoutineNsl` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgRoutineNsl {
    std::uint8_t Raw[172];
};

#pragma pack(pop)
