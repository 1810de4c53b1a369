#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An event group of the IP receiver. `CfgData.IpReceiverEvt` holds 4.
struct TCfgIpReceiverEvt {
    char Name[336];          ///< group name, at most 80 characters
    std::uint32_t State[32]; ///< 1 = state j is reported by the group
    std::uint32_t Opt2;
    std::uint32_t Opt1;
    std::uint32_t Ziel[12]; ///< SMS destination numbers 1 to 32, 0 = none
};

#pragma pack(pop)

static_assert(sizeof(TCfgIpReceiverEvt) == 520);
static_assert(offsetof(TCfgIpReceiverEvt, Name) == 0);
static_assert(offsetof(TCfgIpReceiverEvt, State) == 336);
static_assert(offsetof(TCfgIpReceiverEvt, Opt2) == 464);
static_assert(offsetof(TCfgIpReceiverEvt, Opt1) == 468);
static_assert(offsetof(TCfgIpReceiverEvt, Ziel) == 472);
