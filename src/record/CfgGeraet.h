#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The device area: device type and variant, the group type of the interface page, the remote-access
/// release source, the dial-attempt counts and NSL event options of the general system page and the
/// password lock settings.
struct TCfgGeraet {
    std::uint32_t DevTyp;    ///< device type 0 to 12, the combination of transmission paths
    std::uint32_t DevSubTyp; ///< device variant (IP type); variant 3 changes destination defaults and layouts
    std::uint32_t TextMode;  ///< 1: the image holds its texts twice; every store of the interface page sets 0
    std::uint8_t Res012[4];
    std::uint32_t NewRecordFlag; ///< 1 in a new record, 0 when created under a special function
    std::uint32_t GrpTyp; ///< group type: 0 none, 1 and 3 IP receiver, 2 panel IP destinations, 4 video
    std::uint32_t FernzuFreigabe;    ///< remote-access release source while no interface has function 8
    std::uint32_t AnwahlNsl;         ///< dial attempts of the NSL channel, 0 = not set
    std::uint32_t AnwahlSms;         ///< dial attempts of the SMS channel (kept, never shown)
    std::uint32_t AnwahlVoice;       ///< dial attempts of the voice channel (kept, never shown)
    std::uint32_t AnwahlEMail;       ///< dial attempts of the e-mail channel, 0 = not set
    std::uint32_t PwdRetries;        ///< password retries, 0 = no limit, 1 to 9
    std::uint32_t PwdLockTime;       ///< lock time after the retries in minutes: 0, 5, 10 ... 60
    std::uint32_t EvtZielPrioOff;    ///< NSL event transmission without destination priority
    std::uint32_t FctNslEvtAnwahlen; ///< passes of the NSL event transmission: 0 = 24 hours, 1 to 7
    std::uint8_t Res060[42];
};

#pragma pack(pop)

static_assert(sizeof(TCfgGeraet) == 102);
static_assert(offsetof(TCfgGeraet, DevTyp) == 0);
static_assert(offsetof(TCfgGeraet, DevSubTyp) == 4);
static_assert(offsetof(TCfgGeraet, TextMode) == 8);
static_assert(offsetof(TCfgGeraet, NewRecordFlag) == 16);
static_assert(offsetof(TCfgGeraet, GrpTyp) == 20);
static_assert(offsetof(TCfgGeraet, FernzuFreigabe) == 24);
static_assert(offsetof(TCfgGeraet, AnwahlNsl) == 28);
static_assert(offsetof(TCfgGeraet, AnwahlSms) == 32);
static_assert(offsetof(TCfgGeraet, AnwahlVoice) == 36);
static_assert(offsetof(TCfgGeraet, AnwahlEMail) == 40);
static_assert(offsetof(TCfgGeraet, PwdRetries) == 44);
static_assert(offsetof(TCfgGeraet, PwdLockTime) == 48);
static_assert(offsetof(TCfgGeraet, EvtZielPrioOff) == 52);
static_assert(offsetof(TCfgGeraet, FctNslEvtAnwahlen) == 56);
