#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The announcement name of one voice function. `CfgData.AnsageName` holds 16 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgAnsageName {
    std::uint8_t Raw[50];
};

#pragma pack(pop)
