#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// Interface and extension-bus settings: mains supply, maintenance functions, transmission mode, line
/// bundling, slot X7, the options of the extended configuration and the tamper message code.
struct TCfgSchnittstAllg {
    std::uint32_t NetzTyp;       ///< mains-fault mode: item of the mains-type list
    std::uint32_t NetzAnschluss; ///< 1 first, 0 second mains connection
    std::uint32_t WLokal;        ///< automatic maintenance function, local
    std::uint32_t WRemote;       ///< automatic maintenance function, remote
    std::uint32_t Uebertragung;  ///< transmission mode: 0 per device, 1 continuous line numbering
    std::uint32_t LiBuendel;     ///< line bundling (virtual lines, the extension-bus word)
    std::uint8_t Res024[8];
    std::uint32_t X7Funktion; ///< mode of the external LED output X7
    std::uint32_t X7SigDelay; ///< option value of X7; 20 while X7 is off
    std::uint32_t WaitQueue;  ///< kept; no page changes it
    std::uint32_t RemRCFreig; ///< release option of the options group
    std::uint32_t
        S1GerSeparat; ///< S1 device reported separately (extended system messages); 1 in a new record
    std::uint32_t FernzuFreigabeAbi; ///< remote-access release source while an interface has function 8
    std::uint32_t AbiStoeAus;        ///< 1 = fault reports of the panel on X6 switched off
    std::uint32_t VdsCode;           ///< VdS message-type code of tamper messages, 0 to 255
};

#pragma pack(pop)

static_assert(sizeof(TCfgSchnittstAllg) == 64);
static_assert(offsetof(TCfgSchnittstAllg, NetzTyp) == 0);
static_assert(offsetof(TCfgSchnittstAllg, NetzAnschluss) == 4);
static_assert(offsetof(TCfgSchnittstAllg, WLokal) == 8);
static_assert(offsetof(TCfgSchnittstAllg, WRemote) == 12);
static_assert(offsetof(TCfgSchnittstAllg, Uebertragung) == 16);
static_assert(offsetof(TCfgSchnittstAllg, LiBuendel) == 20);
static_assert(offsetof(TCfgSchnittstAllg, X7Funktion) == 32);
static_assert(offsetof(TCfgSchnittstAllg, X7SigDelay) == 36);
static_assert(offsetof(TCfgSchnittstAllg, WaitQueue) == 40);
static_assert(offsetof(TCfgSchnittstAllg, RemRCFreig) == 44);
static_assert(offsetof(TCfgSchnittstAllg, S1GerSeparat) == 48);
static_assert(offsetof(TCfgSchnittstAllg, FernzuFreigabeAbi) == 52);
static_assert(offsetof(TCfgSchnittstAllg, AbiStoeAus) == 56);
static_assert(offsetof(TCfgSchnittstAllg, VdsCode) == 60);
