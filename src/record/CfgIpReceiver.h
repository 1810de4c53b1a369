#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The IP receiver destination of group types 1 and 3.
struct TCfgIpReceiver {
    std::uint8_t Res000[4];
    char Name[31]; ///< at most 25 characters
    char Adr[21];  ///< "address:port"
    char User[21];
    char Pwd[21];
    std::uint8_t AdrOctets[4]; ///< numeric address; all 255 = none
    std::uint32_t Port;        ///< 0 and 255 = none
    std::uint32_t Opt1;        ///< IP way of the group, 0 or 1
};

#pragma pack(pop)

static_assert(sizeof(TCfgIpReceiver) == 110);
static_assert(offsetof(TCfgIpReceiver, Name) == 4);
static_assert(offsetof(TCfgIpReceiver, Adr) == 35);
static_assert(offsetof(TCfgIpReceiver, User) == 56);
static_assert(offsetof(TCfgIpReceiver, Pwd) == 77);
static_assert(offsetof(TCfgIpReceiver, AdrOctets) == 98);
static_assert(offsetof(TCfgIpReceiver, Port) == 102);
static_assert(offsetof(TCfgIpReceiver, Opt1) == 106);
