/*
 * Moves the device and customer blocks between the working pair, the snapshot and the helpdesk
 * copy as whole byte ranges. The caller owns all the buffers and no state is kept here, so a
 * restore returns whatever its source copy last received.
 */
#include "record/CfgRecord.h"

#include <cstring>

namespace record {

namespace {

// Source and destination must be different objects, because memcpy does not allow overlap.
void CopyBlocks(const TCfgData& fromData, const TCfgKunde& fromKunde, TCfgData& toData, TCfgKunde& toKunde) {
    std::memcpy(&toData, &fromData, sizeof(TCfgData));
    std::memcpy(&toKunde, &fromKunde, sizeof(TCfgKunde));
}

} // namespace

void ClearWorkingBlocks(TCfgData& data, TCfgKunde& kunde) {
    // memset, not assignment from a value: a temporary of the device block would be 377 KB of stack.
    std::memset(&data, 0, sizeof(TCfgData));
    std::memset(&kunde, 0, sizeof(TCfgKunde));
}

void TakeSnapshot(const TCfgData& data, const TCfgKunde& kunde, TCfgCopy& snapshot) {
    CopyBlocks(data, kunde, snapshot.Data, snapshot.Kunde);
}

void TakeDeviceSnapshot(const TCfgData& data, TCfgCopy& snapshot) {
    std::memcpy(&snapshot.Data, &data, sizeof(TCfgData));
}

void RestoreSnapshot(const TCfgCopy& snapshot, TCfgData& data, TCfgKunde& kunde) {
    CopyBlocks(snapshot.Data, snapshot.Kunde, data, kunde);
}

void SaveForHelpdesk(const TCfgData& data, const TCfgKunde& kunde, TCfgCopy& save) {
    CopyBlocks(data, kunde, save.Data, save.Kunde);
}

void RestoreFromHelpdesk(TCfgCopy& save, TCfgData& data, TCfgKunde& kunde, TCfgCopy& snapshot) {
    CopyBlocks(save.Data, save.Kunde, data, kunde);
    // Must follow the copy out; a second restore without a new save would zero the working blocks
    // and the snapshot.
    ClearWorkingBlocks(save.Data, save.Kunde);
    TakeSnapshot(data, kunde, snapshot);
}

void FillStaticRoutes(TCfgData& data) {
    // Covers all 144 bytes, the 96 reserved ones included.
    std::memset(&data.StaticRoute, 0xFF, sizeof data.StaticRoute);
}

} // namespace record
