#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An e-mail destination. `CfgData.ZielEMail` holds 32 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgZielEMail {
    std::uint8_t Raw[96];
};

#pragma pack(pop)
