/*
 * Reads the area's occupancy from the line records, not from the virtual lines, so the answer
 * depends on how lines are currently stored and assigned.
 */
#include "core/VirtLinieAreas.h"

#include "core/LinieAreas.h"
#include "record/CfgData.h"

#include <iterator>
#include <type_traits>

namespace lineareas {

bool VirtualAreaTaken(const TCfgData& d, int virtLine, int area) {
    constexpr int kVirt = static_cast<int>(std::extent_v<decltype(TCfgData::VirtLinie)>);
    if (virtLine < 1 || virtLine > kVirt || !AreaBound(d.Linie[virtLine - 1].LiFkt)) return false;
    for (int l = 0; l < static_cast<int>(std::size(d.Linie)); ++l) {
        if (l == virtLine - 1) continue;
        // Numbers count from 1, so the range test must precede `v - 1`: VirtLiNr 7 reads
        // VirtLinie[6].
        const std::uint32_t v = d.Linie[l].VirtLiNr;
        if (v < 1 || v > static_cast<std::uint32_t>(kVirt) || !AreaBound(d.Linie[l].LiFkt)) continue;
        if (static_cast<int>(d.VirtLinie[v - 1].Bereich) == area) return true;
    }
    return false;
}

} // namespace lineareas
