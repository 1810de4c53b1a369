#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An e-mail server account. `CfgData.EMailKonto` holds 8.
struct TCfgEMailKonto {
    std::uint32_t Aktiv; ///< 1 = account defined
    char Bez[31];        ///< account name
    char Adr[61];        ///< sender address
    char Abs[61];        ///< outgoing mail server
    char AbsPort[73];    ///< port as decimal text, empty = 25
    char User[61];
    char Pwd[21];
};

#pragma pack(pop)

static_assert(sizeof(TCfgEMailKonto) == 312);
static_assert(offsetof(TCfgEMailKonto, Aktiv) == 0);
static_assert(offsetof(TCfgEMailKonto, Bez) == 4);
static_assert(offsetof(TCfgEMailKonto, Adr) == 35);
static_assert(offsetof(TCfgEMailKonto, Abs) == 96);
static_assert(offsetof(TCfgEMailKonto, AbsPort) == 157);
static_assert(offsetof(TCfgEMailKonto, User) == 230);
static_assert(offsetof(TCfgEMailKonto, Pwd) == 291);
