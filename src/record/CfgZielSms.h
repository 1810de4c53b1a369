#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An SMS destination. `CfgData.ZielSms` holds 32; destination number n is record n - 1 and an empty
/// name means not defined.
struct TCfgZielSms {
    char Name[21];                  ///< at most 20 characters
    std::uint32_t ServerCode;       ///< 1 own GSM modem; 2 to 6 the SMS servers of the settings file; 0 none
    char RufNr[63];                 ///< call number (an e-mail address with code 1)
    char ServerRufNr[21];           ///< number of the SMS server, "0" for the GSM path
    char GatewayRufNr[21];          ///< gateway number for numbers holding "@"
    std::uint32_t SperrLinieAll[4]; ///< page-wide blocking line numbers, equal in all 32 records
    std::uint32_t GsmFlag;          ///< 1 = sent through the own GSM modem
    std::uint32_t ServerFlag;
    std::uint32_t ServerParamA;
    std::uint32_t ServerParamB;
    std::uint32_t ServerParamC;
    std::uint32_t LineKind; ///< 255 GSM path; 1 analogue line, 0 other for a server path
    std::uint32_t IsdnParam;
    std::uint32_t PstnParam1;
    std::uint32_t PstnParam2;
    std::uint32_t PstnParam3;
    std::uint32_t PstnParam4;
    std::uint32_t PstnParam5;
    std::uint32_t PstnParam6;
    std::uint32_t SperrVon;      ///< blocking window start, minutes after midnight
    std::uint32_t SperrBis;      ///< blocking window end; both 0 = no window
    std::uint32_t SperrLinie[4]; ///< blocking line k, 255 = not blocked by it
};

#pragma pack(pop)

static_assert(sizeof(TCfgZielSms) == 222);
static_assert(offsetof(TCfgZielSms, Name) == 0);
static_assert(offsetof(TCfgZielSms, ServerCode) == 21);
static_assert(offsetof(TCfgZielSms, RufNr) == 25);
static_assert(offsetof(TCfgZielSms, ServerRufNr) == 88);
static_assert(offsetof(TCfgZielSms, GatewayRufNr) == 109);
static_assert(offsetof(TCfgZielSms, SperrLinieAll) == 130);
static_assert(offsetof(TCfgZielSms, GsmFlag) == 146);
static_assert(offsetof(TCfgZielSms, ServerFlag) == 150);
static_assert(offsetof(TCfgZielSms, ServerParamA) == 154);
static_assert(offsetof(TCfgZielSms, ServerParamB) == 158);
static_assert(offsetof(TCfgZielSms, ServerParamC) == 162);
static_assert(offsetof(TCfgZielSms, LineKind) == 166);
static_assert(offsetof(TCfgZielSms, IsdnParam) == 170);
static_assert(offsetof(TCfgZielSms, PstnParam1) == 174);
static_assert(offsetof(TCfgZielSms, PstnParam2) == 178);
static_assert(offsetof(TCfgZielSms, PstnParam3) == 182);
static_assert(offsetof(TCfgZielSms, PstnParam4) == 186);
static_assert(offsetof(TCfgZielSms, PstnParam5) == 190);
static_assert(offsetof(TCfgZielSms, PstnParam6) == 194);
static_assert(offsetof(TCfgZielSms, SperrVon) == 198);
static_assert(offsetof(TCfgZielSms, SperrBis) == 202);
static_assert(offsetof(TCfgZielSms, SperrLinie) == 206);
