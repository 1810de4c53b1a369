#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// General system settings: the disconnect options of the four channels (rows L, S and R of 16 bytes,
/// columns NSL, SMS, voice, e-mail), the remote-access time, the device texts of SMS and e-mail and the
/// call retry, delay and DTMF timings. Delays are in tenths of a second.
struct TCfgSysAllg {
    std::uint32_t TrennenL_NSL;
    std::uint32_t TrennenL_SMS;
    std::uint32_t TrennenL_Voice;
    std::uint32_t TrennenL_EMail; ///< never shown
    std::uint32_t TrennenS_NSL;
    std::uint32_t TrennenS_SMS;
    std::uint32_t TrennenS_Voice;
    std::uint32_t TrennenS_EMail; ///< never shown
    std::uint32_t TrennenR_NSL;
    std::uint32_t TrennenR_SMS;
    std::uint32_t TrennenR_Voice;
    std::uint32_t TrennenR_EMail; ///< never shown
    std::uint32_t RemoteTime;     ///< remote-access time 0 to 15 (remote-access page)
    std::uint32_t TrennenPPP;     ///< disconnect option of the PPP data path
    char SmsDeviceText[31];       ///< device text heading SMS messages
    char EMailDeviceText[31];     ///< device text heading e-mail messages
    std::uint8_t Res118[28];
    std::uint32_t RetryCnt;         ///< item index 0 to 9 of the call attempts "1" to "10"
    std::uint32_t DelayStart;       ///< start delay, 0 to 255
    std::uint32_t DelayRetry;       ///< delay between attempts, 0 to 255
    std::uint32_t DelayEinzel;      ///< single delay, 0 to 255
    std::uint32_t DtmfEingabePause; ///< seconds, 1 to 99
    std::uint32_t DtmfWaitOut;      ///< seconds, 1 to 99
    std::uint32_t DtmfWaitIn;       ///< seconds, 1 to 99
    std::uint32_t ZielWWCnt;        ///< item index 0 to 9 of the destination repetitions "1" to "10"
    std::uint32_t UseGsm;           ///< use of the GSM path
};

#pragma pack(pop)

static_assert(sizeof(TCfgSysAllg) == 182);
static_assert(offsetof(TCfgSysAllg, TrennenL_NSL) == 0);
static_assert(offsetof(TCfgSysAllg, TrennenL_SMS) == 4);
static_assert(offsetof(TCfgSysAllg, TrennenL_Voice) == 8);
static_assert(offsetof(TCfgSysAllg, TrennenL_EMail) == 12);
static_assert(offsetof(TCfgSysAllg, TrennenS_NSL) == 16);
static_assert(offsetof(TCfgSysAllg, TrennenS_SMS) == 20);
static_assert(offsetof(TCfgSysAllg, TrennenS_Voice) == 24);
static_assert(offsetof(TCfgSysAllg, TrennenS_EMail) == 28);
static_assert(offsetof(TCfgSysAllg, TrennenR_NSL) == 32);
static_assert(offsetof(TCfgSysAllg, TrennenR_SMS) == 36);
static_assert(offsetof(TCfgSysAllg, TrennenR_Voice) == 40);
static_assert(offsetof(TCfgSysAllg, TrennenR_EMail) == 44);
static_assert(offsetof(TCfgSysAllg, RemoteTime) == 48);
static_assert(offsetof(TCfgSysAllg, TrennenPPP) == 52);
static_assert(offsetof(TCfgSysAllg, SmsDeviceText) == 56);
static_assert(offsetof(TCfgSysAllg, EMailDeviceText) == 87);
static_assert(offsetof(TCfgSysAllg, RetryCnt) == 146);
static_assert(offsetof(TCfgSysAllg, DelayStart) == 150);
static_assert(offsetof(TCfgSysAllg, DelayRetry) == 154);
static_assert(offsetof(TCfgSysAllg, DelayEinzel) == 158);
static_assert(offsetof(TCfgSysAllg, DtmfEingabePause) == 162);
static_assert(offsetof(TCfgSysAllg, DtmfWaitOut) == 166);
static_assert(offsetof(TCfgSysAllg, DtmfWaitIn) == 170);
static_assert(offsetof(TCfgSysAllg, ZielWWCnt) == 174);
static_assert(offsetof(TCfgSysAllg, UseGsm) == 178);
