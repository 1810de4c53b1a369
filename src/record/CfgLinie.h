#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A port action of the security function of a line: the port chosen and its switching time
/// (seconds; minutes for the hold-up function 5).
struct TCfgLinieSecPort {
    std::uint32_t Belegt;       ///< 1 = port chosen
    std::uint32_t ModulSlot;    ///< module slot 0 to 15
    std::uint32_t ModulAusgang; ///< output index inside the module, 0-based
    std::uint32_t Zeit;         ///< switching time
};

/// An alarm line. `CfgData.Linie` holds 256 of them; line number n is record n - 1. The line text fills
/// all 60 bytes when it has 60 characters (no terminating zero); readers take at most 60 bytes.
struct TCfgLinie {
    std::uint32_t Abschaltbar;    ///< 1 = line may be switched off
    std::uint32_t Negiert;        ///< 1 = input inverted
    std::uint32_t RTyp;           ///< termination / trigger type code
    std::uint32_t Bereich;        ///< area 0 to 15
    std::uint32_t LiNr;           ///< line number: the own index, or the chosen number with own line numbers
    std::uint32_t VirtLiNr;       ///< virtual line 1 to 32 the line belongs to, 0 = none
    std::uint32_t LiVerz;         ///< line delay in seconds, 0 to 999
    char Txt[60];                 ///< line text, up to 60 characters
    std::uint32_t ModulIdx;       ///< module slot of a line in use, 0 when not in use
    std::uint32_t ModulAdr;       ///< 0-based position inside its module, 0 when not in use
    std::uint32_t ModulArt;       ///< kind code of the hosting module, 0 when not in use
    std::uint32_t GmaLiNr;        ///< line number of the hazard panel 1 to 256, 0 = none
    std::uint32_t ScharfFreigabe; ///< 1 = arming and disarming permitted
    std::uint32_t LiFkt;          ///< line function code 0 to 12
    std::uint32_t SecBereich[16]; ///< one flag per area 0 to 15 of the security function
    std::uint32_t Sirene;         ///< 1 = local alarm
    std::uint32_t EspaFreigabe;   ///< 1 = reported over ESPA
    TCfgLinieSecPort SecPort[7];  ///< port actions; the security sub-frame edits entries 0 to 2
    std::uint32_t Freigabe;       ///< release time of the security function in minutes, default 15
    std::uint8_t Res300[4];
    std::uint32_t Flag;       ///< flag of the blocking function, default 1
    std::uint32_t SaboRueck;  ///< sabotage reset value 0 to 30
    std::uint32_t DisKamera;  ///< 1 = camera disabled, default 1
    std::uint32_t Vpn;        ///< VPN tunnel 0 to 7 of the VPN-status function, 8 = none matched
    std::uint32_t WertAlarm;  ///< alarm threshold of a fire-panel measuring line
    std::uint32_t WertRuhe;   ///< quiescent threshold of a fire-panel measuring line
    std::uint32_t Widerstand; ///< resistor code 16, 0 or 3
    std::uint32_t Option1;    ///< stored inverted: 1 = box not ticked; default 1
    std::uint32_t Option2;
    std::uint32_t Pol;         ///< polarity
    std::uint32_t Puls;        ///< pulse
    std::uint32_t ModulGruppe; ///< group 0 to 2 of a fire-panel interface module page
    std::uint8_t Res352[4];
    std::uint32_t LtgCheck; ///< 1 = line check on
    std::uint32_t Pulse;    ///< 1 = pulse input
    std::uint32_t ModulFkt; ///< function item of a fire-panel module, held in the first line of the group
};

#pragma pack(pop)

static_assert(sizeof(TCfgLinieSecPort) == 16);
static_assert(offsetof(TCfgLinieSecPort, Belegt) == 0);
static_assert(offsetof(TCfgLinieSecPort, ModulSlot) == 4);
static_assert(offsetof(TCfgLinieSecPort, ModulAusgang) == 8);
static_assert(offsetof(TCfgLinieSecPort, Zeit) == 12);
static_assert(sizeof(TCfgLinie) == 368);
static_assert(offsetof(TCfgLinie, Abschaltbar) == 0);
static_assert(offsetof(TCfgLinie, Negiert) == 4);
static_assert(offsetof(TCfgLinie, RTyp) == 8);
static_assert(offsetof(TCfgLinie, Bereich) == 12);
static_assert(offsetof(TCfgLinie, LiNr) == 16);
static_assert(offsetof(TCfgLinie, VirtLiNr) == 20);
static_assert(offsetof(TCfgLinie, LiVerz) == 24);
static_assert(offsetof(TCfgLinie, Txt) == 28);
static_assert(offsetof(TCfgLinie, ModulIdx) == 88);
static_assert(offsetof(TCfgLinie, ModulAdr) == 92);
static_assert(offsetof(TCfgLinie, ModulArt) == 96);
static_assert(offsetof(TCfgLinie, GmaLiNr) == 100);
static_assert(offsetof(TCfgLinie, ScharfFreigabe) == 104);
static_assert(offsetof(TCfgLinie, LiFkt) == 108);
static_assert(offsetof(TCfgLinie, SecBereich) == 112);
static_assert(offsetof(TCfgLinie, Sirene) == 176);
static_assert(offsetof(TCfgLinie, EspaFreigabe) == 180);
static_assert(offsetof(TCfgLinie, SecPort) == 184);
static_assert(offsetof(TCfgLinie, Freigabe) == 296);
static_assert(offsetof(TCfgLinie, Flag) == 304);
static_assert(offsetof(TCfgLinie, SaboRueck) == 308);
static_assert(offsetof(TCfgLinie, DisKamera) == 312);
static_assert(offsetof(TCfgLinie, Vpn) == 316);
static_assert(offsetof(TCfgLinie, WertAlarm) == 320);
static_assert(offsetof(TCfgLinie, WertRuhe) == 324);
static_assert(offsetof(TCfgLinie, Widerstand) == 328);
static_assert(offsetof(TCfgLinie, Option1) == 332);
static_assert(offsetof(TCfgLinie, Option2) == 336);
static_assert(offsetof(TCfgLinie, Pol) == 340);
static_assert(offsetof(TCfgLinie, Puls) == 344);
static_assert(offsetof(TCfgLinie, ModulGruppe) == 348);
static_assert(offsetof(TCfgLinie, LtgCheck) == 356);
static_assert(offsetof(TCfgLinie, Pulse) == 360);
static_assert(offsetof(TCfgLinie, ModulFkt) == 364);
