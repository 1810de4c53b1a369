#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The source set of a summary-fault output: 14 source flags and 11 delays (0 to 65535). It is the
/// `CfgData.SumStoerPort` area and the `SumStoer` block at +205 of every `CfgData.Port` record.
struct TCfgSumStoerPort {
    std::uint32_t Weg1;   ///< fault of transmission path 1
    std::uint32_t Weg2;   ///< fault of transmission path 2
    std::uint32_t Weg1u2; ///< fault of both paths
    std::uint32_t Netz;   ///< mains fault
    std::uint32_t Batt;   ///< battery fault
    std::uint32_t S1;     ///< fault of the alarm-panel interface S1
    std::uint32_t Tfr;
    std::uint32_t SumRuheLiSt;
    std::uint32_t ZielRNrTest; ///< never shown
    std::uint32_t Sabo;
    std::uint32_t Lan2; ///< fault of the second IP interface
    std::uint32_t Key;
    std::uint32_t KozDAll;
    std::uint32_t S1Dev; ///< fault of the S1 device, reported separately
    std::uint32_t DelayWay1;
    std::uint32_t DelayWay2;
    std::uint32_t DelayNetz;
    std::uint32_t DelayBatt;
    std::uint32_t DelayS1;
    std::uint32_t DelayWay1u2;
    std::uint32_t DelayZielRNrTest;
    std::uint32_t DelayLan2;
    std::uint32_t DelayKey;
    std::uint32_t DelayKozDAll;
    std::uint32_t DelayS1Dev;
};

#pragma pack(pop)

static_assert(sizeof(TCfgSumStoerPort) == 100);
static_assert(offsetof(TCfgSumStoerPort, Weg1) == 0);
static_assert(offsetof(TCfgSumStoerPort, Weg2) == 4);
static_assert(offsetof(TCfgSumStoerPort, Weg1u2) == 8);
static_assert(offsetof(TCfgSumStoerPort, Netz) == 12);
static_assert(offsetof(TCfgSumStoerPort, Batt) == 16);
static_assert(offsetof(TCfgSumStoerPort, S1) == 20);
static_assert(offsetof(TCfgSumStoerPort, Tfr) == 24);
static_assert(offsetof(TCfgSumStoerPort, SumRuheLiSt) == 28);
static_assert(offsetof(TCfgSumStoerPort, ZielRNrTest) == 32);
static_assert(offsetof(TCfgSumStoerPort, Sabo) == 36);
static_assert(offsetof(TCfgSumStoerPort, Lan2) == 40);
static_assert(offsetof(TCfgSumStoerPort, Key) == 44);
static_assert(offsetof(TCfgSumStoerPort, KozDAll) == 48);
static_assert(offsetof(TCfgSumStoerPort, S1Dev) == 52);
static_assert(offsetof(TCfgSumStoerPort, DelayWay1) == 56);
static_assert(offsetof(TCfgSumStoerPort, DelayWay2) == 60);
static_assert(offsetof(TCfgSumStoerPort, DelayNetz) == 64);
static_assert(offsetof(TCfgSumStoerPort, DelayBatt) == 68);
static_assert(offsetof(TCfgSumStoerPort, DelayS1) == 72);
static_assert(offsetof(TCfgSumStoerPort, DelayWay1u2) == 76);
static_assert(offsetof(TCfgSumStoerPort, DelayZielRNrTest) == 80);
static_assert(offsetof(TCfgSumStoerPort, DelayLan2) == 84);
static_assert(offsetof(TCfgSumStoerPort, DelayKey) == 88);
static_assert(offsetof(TCfgSumStoerPort, DelayKozDAll) == 92);
static_assert(offsetof(TCfgSumStoerPort, DelayS1Dev) == 96);
