// The clock command from the service object through the main window to the wire.
#include "AppFixture.h"
#include "core/Globalfkt.h"
#include "link/EngineHarness.h"
#include "ui/transfer/ConnectionState.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

class SendClockTest : public AppTest {
protected:
    SendClockTest() : rig(2, 0) {}
    /// The command and payload of the frames the engine wrote.
    std::vector<std::vector<std::uint8_t>> Sent() const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& w : rig.wire.writes)
            if (w.size() > 2 && w.front() == devlink::STX) out.push_back(enginetest::DecodeFrame(w));
        return out;
    }
    enginetest::Rig rig;
};

TEST_F(SendClockTest, RegionalTextsBecomeTheSixClockBytesOnALoggedInLink) {
    Start();
    Cfg_Daten_Fkt& engine = rig.Make();
    engine.Connected = 1;
    form->Connection().ActiveEngine = &engine;
    MainForm->GlobalFkt->SendClock("2019-05-28", "9:05:03");
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    const std::vector<std::uint8_t> expect{'1', 'D', 19, 5, 28, 9, 5, 3};
    ASSERT_GE(sent.back().size(), expect.size());
    EXPECT_EQ(std::vector<std::uint8_t>(sent.back().begin(), sent.back().begin() + 8), expect);
    form->Connection().ActiveEngine = nullptr;
}

TEST_F(SendClockTest, NothingGoesOutWithoutALoggedInConnection) {
    Start();
    MainForm->GlobalFkt->SendClock("28.05.2019", "10:15:00"); // no connection at all
    Cfg_Daten_Fkt& engine = rig.Make();
    form->Connection().ActiveEngine = &engine; // connected but not logged in
    MainForm->GlobalFkt->SendClock("28.05.2019", "10:15:00");
    EXPECT_TRUE(Sent().empty());
    engine.Connected = 1;
    form->SendSwitchOrClock(0, 0, 2, "garbage"); // a text of another shape sets no clock
    form->SendSwitchOrClock(0, 0, 1, "10:15:00 28.05.2019");
    EXPECT_TRUE(Sent().empty());
    form->Connection().ActiveEngine = nullptr;
}

} // namespace
} // namespace apptest
