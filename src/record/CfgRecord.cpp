#include "record/CfgRecord.h"

#include <algorithm>
#include <cstring>

namespace record {

namespace {

// Files from before the length word keep the customer block this many bytes earlier.
constexpr std::size_t kLegacyLead = 4;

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
    ClearWorkingBlocks(save.Data, save.Kunde);
    TakeSnapshot(data, kunde, snapshot);
}

bool ReadCustomerBlock(const std::uint8_t* image, std::size_t available, std::size_t at, TCfgKunde& out) {
    if (at > available || available - at < sizeof(std::uint32_t)) return false;
    std::uint32_t length = 0;
    std::memcpy(&length, image + at, sizeof length);

    std::size_t from = at;
    std::size_t count = sizeof(TCfgKunde);
    if (length > 1) {
        count = std::min<std::size_t>(length, sizeof(TCfgKunde));
    } else {
        if (at < kLegacyLead) return false;
        from = at - kLegacyLead;
    }
    if (available - from < count) return false;

    std::memcpy(&out, image + from, count);
    out.SerNo[sizeof out.SerNo - 1] = '\0';
    std::memset(out.Reserved, 0, sizeof out.Reserved);
    return true;
}

void FillStaticRoutes(TCfgData& data) {
    std::memset(&data.StaticRoute, 0xFF, sizeof data.StaticRoute);
}

} // namespace record
