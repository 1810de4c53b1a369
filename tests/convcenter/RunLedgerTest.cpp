// What a batch run has done to its rows: one result per row and connection, one history copy
// per row and run, and no step started again on the row where it just ended.
#include "convcenter/RunLedger.h"

#include <gtest/gtest.h>

namespace convcenter_tests {
namespace {

using convcenter::TRunLedger;

constexpr std::uint32_t kReceive = 5, kHelpdesk = 6;

TEST(RunLedger, AConnectionTakesOneResultPerRowAndANewConnectionAnother) {
    TRunLedger ledger;
    ledger.BeginRun();
    EXPECT_TRUE(ledger.TakeResult(3));
    EXPECT_FALSE(ledger.TakeResult(3)) << "the same connection's second result of the row";
    EXPECT_TRUE(ledger.TakeResult(4));
    ledger.BeginConnection();
    EXPECT_TRUE(ledger.TakeResult(3));
}

TEST(RunLedger, ARowGetsOneHistoryCopyPerRunWhateverItsConnections) {
    TRunLedger ledger;
    ledger.BeginRun();
    EXPECT_TRUE(ledger.TakeHistoryCopy(0));
    ledger.BeginConnection();
    EXPECT_FALSE(ledger.TakeHistoryCopy(0));
    EXPECT_TRUE(ledger.TakeHistoryCopy(1));
    ledger.BeginRun();
    EXPECT_TRUE(ledger.TakeHistoryCopy(0));
}

TEST(RunLedger, AStepIsNotStartedAgainOnTheRowWhereItJustEnded) {
    TRunLedger ledger;
    ledger.BeginRun();
    EXPECT_FALSE(ledger.Repeats(2, kReceive)) << "nothing ended yet";
    ledger.StepEnded(2, kReceive);
    EXPECT_TRUE(ledger.Repeats(2, kReceive));
    EXPECT_FALSE(ledger.Repeats(2, kHelpdesk)) << "the helpdesk follows a receive";
    EXPECT_FALSE(ledger.Repeats(1, kReceive)) << "another row";
    ledger.StepEnded(2, kHelpdesk);
    EXPECT_FALSE(ledger.Repeats(2, kReceive)) << "only the last step counts";
    ledger.StepEnded(2, kReceive);
    ledger.BeginConnection();
    EXPECT_FALSE(ledger.Repeats(2, kReceive)) << "a new connection";
}

} // namespace
} // namespace convcenter_tests
