#pragma once
// What a batch run has done to its rows, so that no result is taken twice: one connection ends
// in at most one result per row, a row gets at most one history copy of its configuration per
// run, and an action whose result leaves the chosen action as it was is not started again on
// the same row in the same connection.
#include <cstdint>
#include <map>
#include <set>

namespace convcenter {

class TRunLedger {
public:
    /// History copies a row's configuration gets in one run.
    static constexpr int kHistoryCopiesPerRow = 1;

    /// The operator's Dial: a new run, and a new connection of it.
    void BeginRun();
    /// A row's connection is set up (a new engine, or a device session through the server).
    void BeginConnection();
    /// A result of `record` ends the connection's action: true the first time in this
    /// connection, false for every further one (it must be dropped).
    bool TakeResult(int record);
    /// Whether the save of `record`'s configuration may make its history copy now; counts it.
    bool TakeHistoryCopy(int record);
    /// A step of `action` (an engine mode) on `record` ended in this connection.
    void StepEnded(int record, std::uint32_t action);
    /// Starting `action` on `record` now would only repeat the step that ended there last in
    /// this connection.
    bool Repeats(int record, std::uint32_t action) const;

private:
    std::set<int> resulted_;
    std::map<int, std::uint32_t> lastStep_;
    std::map<int, int> historyCopies_;
};

} // namespace convcenter
