#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// System messages to a receiving centre. `CfgData.SysMeldNsl` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSysMeldNsl {
    std::uint8_t Raw[348];
};

#pragma pack(pop)
