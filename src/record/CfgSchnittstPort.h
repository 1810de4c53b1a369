#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A serial interface port record. `CfgData.SchnittstPort` holds 10: record 0 the UMTS modem, 2 the
/// GSM/GPRS modem, 3 X3X5, 4 X2, 5 X1, 6 X6.
struct TCfgSchnittstPort {
    std::uint8_t Aktiv;        ///< 1 = port in use
    std::uint32_t SchnittstNr; ///< interface number
    std::uint32_t Funktion;    ///< slot function code
    std::uint32_t Baudrate;    ///< bit/s: 1200, 9600, 19200 or 115200
    std::uint32_t DatenBits;
    std::uint32_t StopBits;
    std::uint32_t Paritaet; ///< character code: 101 'e' or 110 'n'
    std::uint32_t PortOption;
    char TypName[21]; ///< name of the attached device
};

#pragma pack(pop)

static_assert(sizeof(TCfgSchnittstPort) == 50);
static_assert(offsetof(TCfgSchnittstPort, Aktiv) == 0);
static_assert(offsetof(TCfgSchnittstPort, SchnittstNr) == 1);
static_assert(offsetof(TCfgSchnittstPort, Funktion) == 5);
static_assert(offsetof(TCfgSchnittstPort, Baudrate) == 9);
static_assert(offsetof(TCfgSchnittstPort, DatenBits) == 13);
static_assert(offsetof(TCfgSchnittstPort, StopBits) == 17);
static_assert(offsetof(TCfgSchnittstPort, Paritaet) == 21);
static_assert(offsetof(TCfgSchnittstPort, PortOption) == 25);
static_assert(offsetof(TCfgSchnittstPort, TypName) == 29);
