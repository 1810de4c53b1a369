#pragma once
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/// A copy of both working blocks: the snapshot the Back button returns to, or the helpdesk save
/// copy that keeps the user's configuration while a device's configuration is in the working
/// blocks. The main form holds the working blocks and two of these as plain members.
struct TCfgCopy {
    TCfgData Data;
    TCfgKunde Kunde;
};

static_assert(std::is_trivially_copyable_v<TCfgCopy> && std::is_standard_layout_v<TCfgCopy>);

// Every operation moves a block as one byte range, because a page change takes a snapshot
// each time; none copies a single area.
namespace record {

/// Clears both working blocks (new configuration accepted, close, start of every read).
void ClearWorkingBlocks(TCfgData& data, TCfgKunde& kunde);

/// Working blocks to the snapshot (page change, save, new, open).
void TakeSnapshot(const TCfgData& data, const TCfgKunde& kunde, TCfgCopy& snapshot);

/// Working device block to the snapshot's device part only, as a hosted page does when it
/// closes; the snapshot's customer part stays.
void TakeDeviceSnapshot(const TCfgData& data, TCfgCopy& snapshot);

/// Snapshot to the working blocks (Back button, failed read).
void RestoreSnapshot(const TCfgCopy& snapshot, TCfgData& data, TCfgKunde& kunde);

/// Working blocks to the helpdesk save copy (helpdesk entry, start of an automatic update).
void SaveForHelpdesk(const TCfgData& data, const TCfgKunde& kunde, TCfgCopy& save);

/// Helpdesk exit and end of an automatic update: the save copy back to the working blocks, the
/// save copy cleared, and a new snapshot of the restored blocks so that Back returns to them.
void RestoreFromHelpdesk(TCfgCopy& save, TCfgData& data, TCfgKunde& kunde, TCfgCopy& snapshot);


/// Fills `CfgData.StaticRoute` with 0xFF, as every created or read record gets it: an unset
/// route holds 255 in every address byte.
void FillStaticRoutes(TCfgData& data);

} // namespace record
