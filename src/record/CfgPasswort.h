#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A device password: 14 right flags, the valid flag and the password text held scrambled.
/// `CfgData.Passwort` holds 10 of them back to back; an empty `Pwd` marks a free record.
struct TCfgPasswort {
    std::uint32_t Sp[14]; ///< right flags 1 to 14 (index 0 = right 1), 0 or 1
    std::uint32_t Valid;  ///< 1 for every record the password page stored
    char Pwd[21];         ///< password, scrambled, zero-terminated
};

#pragma pack(pop)

static_assert(sizeof(TCfgPasswort) == 81);
static_assert(offsetof(TCfgPasswort, Sp) == 0);
static_assert(offsetof(TCfgPasswort, Valid) == 56);
static_assert(offsetof(TCfgPasswort, Pwd) == 60);
