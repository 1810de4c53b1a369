#pragma once
#include <cstddef>
#include <cstdint>

#include "record/CfgSumStoerPort.h"

#pragma pack(push, 1)

/// An output port. `CfgData.Port` holds 152; port number k + 1 is record k. Flags are 0 or 1.
struct TCfgPort {
    std::uint32_t PortNr;   ///< own index 0 to 151, rewritten on every store
    char Bez[21];           ///< port name, up to 20 characters
    std::uint32_t Modul;    ///< module slot while in use, else 0
    std::uint32_t ModulPos; ///< row index on the module page while in use, else 0
    std::uint32_t ModulTyp; ///< module type code while in use, else 0
    std::uint32_t Bereich;  ///< single area 0 to 15
    std::uint32_t Invers;   ///< output inverted
    std::uint32_t Fkt;      ///< port function code
    std::uint32_t Ausl;     ///< trigger code; 20 + i names panel IP destination i
    std::uint32_t GmaLiNr;  ///< panel line number, 0 = none
    std::uint32_t LiFkt;    ///< line function of the line that switches the port
    std::uint32_t Belegt;   ///< port in use
    std::uint32_t LiRolle;  ///< role of the port in the function of the line that switches it
    std::uint32_t Nsl;      ///< channel flag NSL; also the condition of the alarm simulation
    std::uint32_t Dtmf;
    std::uint32_t Sms;
    std::uint32_t HlpDsk;
    std::uint32_t Zeit1; ///< switching time, 0 to 9999
    std::uint8_t Res089[8];
    std::uint32_t Zeit2; ///< time to fault
    std::uint8_t Res101[8];
    std::uint32_t Modus; ///< acknowledge polarity, or the JEZ function code
    std::uint8_t Res113[8];
    std::uint32_t AlSim;         ///< alarm simulation
    std::uint32_t Verzoegerung;  ///< delay of function 8, 0 to 999
    std::uint32_t Weg;           ///< path whose modem function 8 powers down: 0 first, 1 second
    std::uint32_t LinkTmo2Reset; ///< function 8: settings [PowerDown] LinkTmo2Reset, taken at every save
    std::uint32_t LinkTmo2Retry; ///< function 8: settings [PowerDown] LinkTmo2Retry, taken at every save
    std::uint32_t Bereiche[16];  ///< area i selected
    TCfgSumStoerPort SumStoer;   ///< summary-fault sources of the port
};

#pragma pack(pop)

static_assert(sizeof(TCfgPort) == 305);
static_assert(offsetof(TCfgPort, PortNr) == 0);
static_assert(offsetof(TCfgPort, Bez) == 4);
static_assert(offsetof(TCfgPort, Modul) == 25);
static_assert(offsetof(TCfgPort, ModulPos) == 29);
static_assert(offsetof(TCfgPort, ModulTyp) == 33);
static_assert(offsetof(TCfgPort, Bereich) == 37);
static_assert(offsetof(TCfgPort, Invers) == 41);
static_assert(offsetof(TCfgPort, Fkt) == 45);
static_assert(offsetof(TCfgPort, Ausl) == 49);
static_assert(offsetof(TCfgPort, GmaLiNr) == 53);
static_assert(offsetof(TCfgPort, LiFkt) == 57);
static_assert(offsetof(TCfgPort, Belegt) == 61);
static_assert(offsetof(TCfgPort, LiRolle) == 65);
static_assert(offsetof(TCfgPort, Nsl) == 69);
static_assert(offsetof(TCfgPort, Dtmf) == 73);
static_assert(offsetof(TCfgPort, Sms) == 77);
static_assert(offsetof(TCfgPort, HlpDsk) == 81);
static_assert(offsetof(TCfgPort, Zeit1) == 85);
static_assert(offsetof(TCfgPort, Zeit2) == 97);
static_assert(offsetof(TCfgPort, Modus) == 109);
static_assert(offsetof(TCfgPort, AlSim) == 121);
static_assert(offsetof(TCfgPort, Verzoegerung) == 125);
static_assert(offsetof(TCfgPort, Weg) == 129);
static_assert(offsetof(TCfgPort, LinkTmo2Reset) == 133);
static_assert(offsetof(TCfgPort, LinkTmo2Retry) == 137);
static_assert(offsetof(TCfgPort, Bereiche) == 141);
static_assert(offsetof(TCfgPort, SumStoer) == 205);
