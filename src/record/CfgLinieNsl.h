#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The routing of one line to the receiving centres. `CfgData.LinieNsl` holds 256 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgLinieNsl {
    std::uint8_t Raw[100];
};

#pragma pack(pop)
