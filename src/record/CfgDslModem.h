#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The DSL modem.
struct TCfgDslModem {
    std::uint32_t Typ;     ///< 0 none, 1 Datus, 2 DSL1
    std::uint8_t IpAdr[4]; ///< modem address
    std::uint8_t Res008[12];
    std::uint32_t Vci;           ///< 0 to 65535
    std::uint32_t Vpi;           ///< 0 to 255
    std::uint32_t AtmEncap;      ///< 0 LLC, 1 VC
    std::uint32_t ModeProtEncap; ///< 0 PPPoE, 1 PPPoA
    std::uint32_t Annex;         ///< 0 A, 1 B, 2 J
};

#pragma pack(pop)

static_assert(sizeof(TCfgDslModem) == 40);
static_assert(offsetof(TCfgDslModem, Typ) == 0);
static_assert(offsetof(TCfgDslModem, IpAdr) == 4);
static_assert(offsetof(TCfgDslModem, Vci) == 20);
static_assert(offsetof(TCfgDslModem, Vpi) == 24);
static_assert(offsetof(TCfgDslModem, AtmEncap) == 28);
static_assert(offsetof(TCfgDslModem, ModeProtEncap) == 32);
static_assert(offsetof(TCfgDslModem, Annex) == 36);
