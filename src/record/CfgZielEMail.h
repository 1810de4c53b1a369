#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An e-mail destination. `CfgData.ZielEMail` holds 32; destination number n is record n - 1.
struct TCfgZielEMail {
    char Name[21];        ///< empty = not defined
    std::uint32_t Server; ///< account record 0 to 7 of `CfgData.EMailKonto`, 255 = none
    char Adresse[61];     ///< recipient address, at most 60 characters
    std::uint8_t Res086[2];
    std::uint32_t Weg; ///< transmission path: item of the path list
    std::uint8_t Res092[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgZielEMail) == 96);
static_assert(offsetof(TCfgZielEMail, Name) == 0);
static_assert(offsetof(TCfgZielEMail, Server) == 21);
static_assert(offsetof(TCfgZielEMail, Adresse) == 25);
static_assert(offsetof(TCfgZielEMail, Weg) == 88);
