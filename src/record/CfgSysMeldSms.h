#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// System messages by SMS. `CfgData.SysMeldSms` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSysMeldSms {
    std::uint8_t Raw[506];
};

#pragma pack(pop)
