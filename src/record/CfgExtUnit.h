#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The UMTS settings of the external unit, edited by the UMTS page in external-unit mode; meanings as
/// for the same fields of `CfgData.WegUMTS`.
struct TCfgExtUnit {
    std::uint8_t Res000[8];
    char Pin[21];
    char Amtshol[21];
    std::uint32_t ModemTyp; ///< 3 automatic, 4 HC25
    std::uint32_t Aktiv;    ///< always stored 1
    std::uint32_t OpMode;   ///< always stored 1
    std::uint32_t OpCode;   ///< operator code
    std::uint32_t WayAct;
    char ProvIni[41];
    std::uint8_t Res111[1012];
    char Apn[41];
};

#pragma pack(pop)

static_assert(sizeof(TCfgExtUnit) == 1164);
static_assert(offsetof(TCfgExtUnit, Pin) == 8);
static_assert(offsetof(TCfgExtUnit, Amtshol) == 29);
static_assert(offsetof(TCfgExtUnit, ModemTyp) == 50);
static_assert(offsetof(TCfgExtUnit, Aktiv) == 54);
static_assert(offsetof(TCfgExtUnit, OpMode) == 58);
static_assert(offsetof(TCfgExtUnit, OpCode) == 62);
static_assert(offsetof(TCfgExtUnit, WayAct) == 66);
static_assert(offsetof(TCfgExtUnit, ProvIni) == 70);
static_assert(offsetof(TCfgExtUnit, Apn) == 1123);
