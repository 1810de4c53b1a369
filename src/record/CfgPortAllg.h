#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The acknowledge-port settings of the port page.
struct TCfgPortAllg {
    std::uint32_t QuittPortFkt;  ///< 0 negative, 1 positive acknowledgement
    std::uint32_t PQuittSchaltz; ///< switching time, 1 to 1023 (the image holds 10 bits)
    std::uint32_t PQuittRuhe;    ///< rest-state option
    std::uint32_t ZeitBisStoe;   ///< time to fault, 0 to 9999
    std::uint32_t SekMin;        ///< unit of the switching time: 1 minutes, 0 seconds
};

#pragma pack(pop)

static_assert(sizeof(TCfgPortAllg) == 20);
static_assert(offsetof(TCfgPortAllg, QuittPortFkt) == 0);
static_assert(offsetof(TCfgPortAllg, PQuittSchaltz) == 4);
static_assert(offsetof(TCfgPortAllg, PQuittRuhe) == 8);
static_assert(offsetof(TCfgPortAllg, ZeitBisStoe) == 12);
static_assert(offsetof(TCfgPortAllg, SekMin) == 16);
