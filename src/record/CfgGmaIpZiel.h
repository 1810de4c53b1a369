#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A panel IP destination. `CfgData.GmaIpZiel` holds 4.
struct TCfgGmaIpZiel {
    std::uint8_t Res000[4];
    char Name[31];             ///< empty = not set; at most 25 characters
    char Adr[63];              ///< "address:port"
    std::uint8_t AdrOctets[4]; ///< numeric address; all 255 = none
    std::uint32_t Port;        ///< 0 and 255 = none
    std::uint32_t Opt1;        ///< IP way of the panel group, 0 or 1
    std::uint32_t Krypt;       ///< encrypted transmission
    std::uint32_t FastReq;
    std::uint32_t Poll;      ///< one digit; stored 8 when empty
    std::uint32_t StoreMark; ///< 1 after every store
    std::uint8_t Res126[8];
    std::uint16_t KeyFlag; ///< 1 = a transmission key is present
    std::uint8_t Key[16];  ///< the key bytes as the key generator writes them
    std::uint8_t Res152[320];
};

#pragma pack(pop)

static_assert(sizeof(TCfgGmaIpZiel) == 472);
static_assert(offsetof(TCfgGmaIpZiel, Name) == 4);
static_assert(offsetof(TCfgGmaIpZiel, Adr) == 35);
static_assert(offsetof(TCfgGmaIpZiel, AdrOctets) == 98);
static_assert(offsetof(TCfgGmaIpZiel, Port) == 102);
static_assert(offsetof(TCfgGmaIpZiel, Opt1) == 106);
static_assert(offsetof(TCfgGmaIpZiel, Krypt) == 110);
static_assert(offsetof(TCfgGmaIpZiel, FastReq) == 114);
static_assert(offsetof(TCfgGmaIpZiel, Poll) == 118);
static_assert(offsetof(TCfgGmaIpZiel, StoreMark) == 122);
static_assert(offsetof(TCfgGmaIpZiel, KeyFlag) == 134);
static_assert(offsetof(TCfgGmaIpZiel, Key) == 136);
