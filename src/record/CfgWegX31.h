#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The X.31 path; words are combo item indexes except `ChanExt`.
struct TCfgWegX31 {
    std::uint32_t Tei;     ///< 0 to 62 for TEI 1 to 63, 63 automatic
    std::uint32_t Aktiv;   ///< path on
    std::uint32_t ChanExt; ///< external channels, 1 or 2
    std::uint32_t PrtkInt; ///< internal protocol: 0 none, 1 shared access
    std::uint32_t ChanInt; ///< internal channels, 0 or 1
    std::uint32_t TeiInt;  ///< 0 to 62 for TEI 1 to 63
};

#pragma pack(pop)

static_assert(sizeof(TCfgWegX31) == 24);
static_assert(offsetof(TCfgWegX31, Tei) == 0);
static_assert(offsetof(TCfgWegX31, Aktiv) == 4);
static_assert(offsetof(TCfgWegX31, ChanExt) == 8);
static_assert(offsetof(TCfgWegX31, PrtkInt) == 12);
static_assert(offsetof(TCfgWegX31, ChanInt) == 16);
static_assert(offsetof(TCfgWegX31, TeiInt) == 20);
