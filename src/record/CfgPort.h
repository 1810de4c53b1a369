#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An output port. `CfgData.Port` holds 152 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgPort {
    std::uint8_t Raw[305];
};

#pragma pack(pop)
