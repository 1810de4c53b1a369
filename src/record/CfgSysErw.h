#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// Further system words; the ESPA details of the interface page are named (1 = checked), the words
/// before them come only from older images.
struct TCfgSysErw {
    std::uint8_t Res000[20];
    std::uint32_t KOZDVerb;
    std::uint32_t SVCVerb;
    std::uint32_t BusPoll;
    std::uint32_t JQPoll;  ///< 1 in a new record while ESPA is offered
    std::uint32_t EspaTyp; ///< ESPA type: 0 FAT, 1 SMS (lines blocked by SMS: the line function offered)
    std::uint32_t EspaDelay;
    std::uint8_t Res044[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgSysErw) == 48);
static_assert(offsetof(TCfgSysErw, KOZDVerb) == 20);
static_assert(offsetof(TCfgSysErw, SVCVerb) == 24);
static_assert(offsetof(TCfgSysErw, BusPoll) == 28);
static_assert(offsetof(TCfgSysErw, JQPoll) == 32);
static_assert(offsetof(TCfgSysErw, EspaTyp) == 36);
static_assert(offsetof(TCfgSysErw, EspaDelay) == 40);
