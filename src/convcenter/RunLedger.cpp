/*
 * Keeps marks per record that tell a batch run which results, history copies and steps it has
 * already had; a new connection clears results and steps, while the copy counts last until the
 * next run.
 */
#include "convcenter/RunLedger.h"

namespace convcenter {

void TRunLedger::BeginRun() {
    historyCopies_.clear();
    BeginConnection();
}

void TRunLedger::BeginConnection() {
    resulted_.clear();
    lastStep_.clear();
}

bool TRunLedger::TakeResult(int record) {
    // The insertion reports false for a record already in the set.
    return resulted_.insert(record).second;
}

bool TRunLedger::TakeHistoryCopy(int record) {
    int& copies = historyCopies_[record];
    if (copies >= kHistoryCopiesPerRow) return false;
    ++copies;
    return true;
}

void TRunLedger::StepEnded(int record, std::uint32_t action) {
    lastStep_[record] = action;
}

bool TRunLedger::Repeats(int record, std::uint32_t action) const {
    const auto it = lastStep_.find(record);
    return it != lastStep_.end() && it->second == action;
}

} // namespace convcenter
