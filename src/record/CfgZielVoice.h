#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A voice destination. `CfgData.ZielVoice` holds 32; destination number n is record n - 1.
struct TCfgZielVoice {
    char Name[21];         ///< empty = not defined
    std::uint32_t Weg;     ///< path: item of the path list
    char Ansage[50];       ///< announcement name; "**" = the standard announcement
    char RufNr[21];        ///< call number
    char Dtmf[21];         ///< DTMF text, at most 10 characters
    std::uint32_t VbTry;   ///< call tries
    std::uint32_t VbDelay; ///< pause between tries
    std::uint32_t Rufzeit; ///< ringing time, default 30
    std::uint32_t Quitt;   ///< acknowledgement required, default 1
};

#pragma pack(pop)

static_assert(sizeof(TCfgZielVoice) == 133);
static_assert(offsetof(TCfgZielVoice, Name) == 0);
static_assert(offsetof(TCfgZielVoice, Weg) == 21);
static_assert(offsetof(TCfgZielVoice, Ansage) == 25);
static_assert(offsetof(TCfgZielVoice, RufNr) == 75);
static_assert(offsetof(TCfgZielVoice, Dtmf) == 96);
static_assert(offsetof(TCfgZielVoice, VbTry) == 117);
static_assert(offsetof(TCfgZielVoice, VbDelay) == 121);
static_assert(offsetof(TCfgZielVoice, Rufzeit) == 125);
static_assert(offsetof(TCfgZielVoice, Quitt) == 129);
