#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An alarm receiving centre destination. `CfgData.ZielNsl` holds 8 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgZielNsl {
    std::uint8_t Raw[1565];
};

#pragma pack(pop)
