#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A device password: 14 right flags, the valid flag and the password text held scrambled. `CfgData.Passwort`
/// holds 10 of them back to back. Raw until the page that edits it names the fields; those replace `Raw`
/// without changing the size.
struct TCfgPasswort {
    std::uint8_t Raw[81];
};

#pragma pack(pop)
