// The engine with hostile or damaged input: buffers at their worst case, blocks beyond the
// image buffer, short user strings, announcement names with path characters, secrets in the
// trace, and message boxes that open while bytes keep arriving.
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using enginetest::DeviceFrame;
using enginetest::Rig;

class EngineSafetyTest : public ::testing::Test {
protected:
    EngineSafetyTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

using enginetest::DecodeFrame;

TEST_F(EngineSafetyTest, WorstCaseWrappedFrameIsSentWhole) {
    Rig rig(2, Cfg_Daten_Fkt::PRG_UPLOAD);
    Cfg_Daten_Fkt& e = rig.Make();
    e.RemoteBlockMode = 1;
    std::vector<std::uint8_t> payload(devlink::kMaxPayload);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i % 2 ? 0x01 : 0x02); // every byte escaped, no runs
    std::copy(payload.begin(), payload.end(), e.PayloadBuf.begin());
    e.SendCmd('0', '"', static_cast<std::uint16_t>(payload.size()));
    const auto& outer = rig.wire.writes.back();
    EXPECT_GT(outer.size(), 2000u); // far beyond a 1,024-byte frame buffer
    EXPECT_EQ(e.KeptLen, outer.size());
    const auto outerDecoded = DecodeFrame(outer);
    ASSERT_GE(outerDecoded.size(), 3u);
    EXPECT_EQ(outerDecoded[0], '2');
    EXPECT_EQ(outerDecoded[1], 'N');
    const std::vector<std::uint8_t> inner(outerDecoded.begin() + 2, outerDecoded.end() - 1);
    const auto innerDecoded = DecodeFrame(inner);
    ASSERT_EQ(innerDecoded.size(), payload.size() + 3);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), innerDecoded.begin() + 2));
}

TEST_F(EngineSafetyTest, ImageLargerThanTheBufferOrBlockPastItIsRefused) {
    struct Case {
        std::uint32_t size;
        std::uint32_t offset;
    };
    for (const Case c : {Case{40000, 0}, Case{35476, 35400}, Case{35476, 0xFFFFFF00u}}) {
        Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF);
        Cfg_Daten_Fkt& e = rig.Make();
        std::vector<std::uint8_t> size{0, 1};
        for (int i = 0; i < 4; ++i)
            size.push_back(static_cast<std::uint8_t>(c.size >> (8 * i)));
        size.insert(size.end(), 4, 0);
        rig.Deliver(DeviceFrame('2', 'f', size));
        if (!rig.owner.ended) {
            std::vector<std::uint8_t> block{0, 2};
            for (int i = 0; i < 4; ++i)
                block.push_back(static_cast<std::uint8_t>(c.offset >> (8 * i)));
            block.push_back(240);
            block.insert(block.end(), 240, 0x55);
            e.HandleBlockMsg('f', block.data(), static_cast<std::uint16_t>(block.size()));
        }
        EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}),
                  (std::vector<std::string>{"ERROR 0", "BOX <MsgKonfError>", "ABORT 0"}))
            << c.size << " " << c.offset;
        EXPECT_FALSE(std::filesystem::exists(rig.dir.Path() + "Konfig.bin"));
    }
}

TEST_F(EngineSafetyTest, CountByteBeyondTheFrameTakesOnlyTheBytesReceived) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF);
    Cfg_Daten_Fkt& e = rig.Make();
    const auto image = enginetest::ImageWithSum(10, 1);
    std::vector<std::uint8_t> size{0, 1, 10, 0, 0, 0, 0, 0, 0, 0};
    rig.Deliver(DeviceFrame('2', 'f', size));
    std::vector<std::uint8_t> block{0, 2, 0, 0, 0, 0, 200}; // claims 200, carries 10
    block.insert(block.end(), image.begin(), image.end());
    e.HandleBlockMsg('f', block.data(), static_cast<std::uint16_t>(block.size()));
    EXPECT_TRUE(rtl::FileExists(rig.dir.Path() + "Konfig.bin"));
    EXPECT_EQ(e.ExpectedAnswer, 3u);
}

TEST_F(EngineSafetyTest, WrongImageSumIsRefusedAndTheFileIsNotTouched) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF);
    Cfg_Daten_Fkt& e = rig.Make();
    ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", std::string("old")));
    auto image = enginetest::ImageWithSum(20, 2);
    image[7] ^= 1;
    rig.Deliver(DeviceFrame('2', 'f', {0, 1, 20, 0, 0, 0, 0, 0, 0, 0}));
    std::vector<std::uint8_t> block{0, 2, 0, 0, 0, 0, 20};
    block.insert(block.end(), image.begin(), image.end());
    e.HandleBlockMsg('f', block.data(), static_cast<std::uint16_t>(block.size()));
    EXPECT_TRUE(rig.Saw("BOX <MsgKonfError>"));
    std::string content;
    ASSERT_TRUE(rtl::ReadFileBytes(rig.dir.Path() + "Konfig.bin", content));
    EXPECT_EQ(content, "old");
}

TEST_F(EngineSafetyTest, ShortUserStringReadsNothingOfTheFrameBefore) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF);
    Cfg_Daten_Fkt& e = rig.Make();
    rig.Deliver(DeviceFrame('1', 'a', enginetest::UserString("ABCDEFGHIJ")));
    EXPECT_EQ(e.DevSerial, "ABCDEFGH");
    EXPECT_EQ(e.FwVersion, 711u);
    rig.Deliver(DeviceFrame('1', 'a', {'X', 'Y', 0}));
    EXPECT_EQ(e.DevSerial, "XY");
    EXPECT_EQ(e.FwMajor, 0u);
    EXPECT_EQ(e.BoardType, 0u);
    EXPECT_EQ(e.DevTypeText, "");
}

TEST_F(EngineSafetyTest, AnnouncementNamesWithPathCharactersNeverBecomeFileNames) {
    for (const char* bad : {"../evil", "a/b", "a\\b", "C:x", "", "..", "x\x01y"})
        EXPECT_FALSE(devlink::SafeAnnouncementName(bad)) << bad;
    for (const char* good : {"Ansage1", "Feuer Alarm", "a.b"})
        EXPECT_TRUE(devlink::SafeAnnouncementName(good)) << good;

    Rig rig(2, Cfg_Daten_Fkt::VOICE_EMPF);
    Cfg_Daten_Fkt& e = rig.Make();
    auto& dev = rig.host.announcements->device;
    dev[0].name = "../../escape";
    dev[0].size = 10;
    dev[1].name = "Gut";
    dev[1].size = 10;
    dev[1].dataOffset = 64;
    EXPECT_FALSE(e.CheckVoiceFiles());
    EXPECT_FALSE(dev[0].fetch);
    EXPECT_TRUE(dev[1].fetch);
    e.VoiceDirState = 2;
    e.AnnIndex = 0;
    // The fetch asks for the good one only.
    e.HandleBlockMsg('f', std::vector<std::uint8_t>{0, 2, 0, 0, 0, 0, 0}.data(), 7);
    EXPECT_EQ(e.AnnIndex, 2u);
    EXPECT_TRUE(rig.Saw("INFO <MsgVoiceDownStart>Gut"));
}

TEST_F(EngineSafetyTest, PasswordIsMaskedInEveryTraceLine) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF);
    rig.host.traceLevel = 9;
    rig.Make();
    rig.Deliver(DeviceFrame('1', 'a', enginetest::UserString()));
    ASSERT_TRUE(rig.host.Logged("--> BCTRL_LOGIN"));
    const std::string clear = "26-25-24-23"; // "1234" as the login carries it
    bool masked = false;
    for (const auto& line : rig.host.Log()) {
        EXPECT_EQ(line.find(clear), std::string::npos) << line;
        EXPECT_EQ(line.find("1234"), std::string::npos) << line;
        masked |= line.find("**-") != std::string::npos;
    }
    EXPECT_TRUE(masked);
}

TEST_F(EngineSafetyTest, BytesArrivingDuringABoxAreParsedAfterTheHandler) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    rig.wire.onWrite = [&](std::span<const std::uint8_t> b) {
        rig.events.push_back(b.size() == 1 ? "WRITE " + std::to_string(b[0]) : "WRITE frame");
    };
    rig.boxes.during = [&] {
        EXPECT_TRUE(e.Decoder().Dispatching());
        rig.Deliver(DeviceFrame('1', 'i')); // a re-login request meanwhile
        EXPECT_GT(e.Decoder().QueuedBytes(), 0u);
    };
    rig.Deliver(DeviceFrame('1', 'c'));
    const auto order = rig.Only({"BOX", "ABORT", "WRITE"});
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "WRITE 6"); // the refusal's ACK
    EXPECT_EQ(order[1].rfind("BOX", 0), 0u);
    EXPECT_EQ(order[2], "ABORT 96");
    EXPECT_EQ(order[3], "WRITE 6"); // the queued frame, parsed after the refusal's handler
    EXPECT_EQ(order[4], "WRITE frame");
}

} // namespace
