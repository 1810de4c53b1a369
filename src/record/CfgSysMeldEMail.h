#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// System messages by e-mail. `CfgData.SysMeldEMail` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSysMeldEMail {
    std::uint8_t Raw[506];
};

#pragma pack(pop)
