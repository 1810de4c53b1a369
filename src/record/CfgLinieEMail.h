#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The e-mail routing of one line. `CfgData.LinieEMail` holds 256 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgLinieEMail {
    std::uint8_t Raw[194];
};

#pragma pack(pop)
