// The step acknowledgement BSTAT_ACK by connection mode: which request follows.
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include <gtest/gtest.h>

namespace {

using enginetest::DeviceFrame;
using enginetest::Rig;

// The loop is a member, so it exists before a test builds its Rig and outlives it. Its clock is
// virtual, so timers need no real waiting, and a loop that gets stuck fails the test with its
// reason.
class EngineStepsTest : public ::testing::Test {
protected:
    EngineStepsTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

/// Type, command and payload of the last frame written.
std::vector<std::uint8_t> LastFrame(const enginetest::WireLink& wire) {
    // Searches from the end because a lone ACK or another short write may follow the frame. It
    // looks through all writes, so an older frame comes back if the last step sent none, and an
    // empty vector if there was no frame at all.
    for (auto it = wire.writes.rbegin(); it != wire.writes.rend(); ++it)
        if (it->size() > 3 && (*it)[0] == devlink::STX) {
            auto decoded = enginetest::DecodeFrame(*it);
            decoded.pop_back(); // the sum
            return decoded;
        }
    return {};
}

// The device's acknowledgement of a step, a whole frame of its own. It is not the single ACK byte
// that confirms a frame.
void Ack(Rig& rig) {
    rig.Deliver(DeviceFrame('1', 'b'));
}

TEST_F(EngineStepsTest, FirmwareUpdateAlternatesSoftwareRequestAndBootMode) {
    Rig rig(2, Cfg_Daten_Fkt::PRG_UPLOAD, {}, "/nonexistent/fw.bin");
    rig.host.noCheck = true;
    Cfg_Daten_Fkt& e = rig.Make();
    Ack(rig);
    EXPECT_EQ(LastFrame(rig.wire), (std::vector<std::uint8_t>{'1', 'C', 15, 0}));
    Ack(rig); // the boot mode: the firmware file is missing, so the connection ends
    // The boot mode step has cleared the marker, so the third acknowledgement starts again with
    // the software request.
    EXPECT_EQ(e.SoftwareReqSent, 0);
    EXPECT_TRUE(rig.Saw("ABORT 0"));
    Ack(rig);
    EXPECT_EQ(LastFrame(rig.wire), (std::vector<std::uint8_t>{'1', 'C', 15, 0}));
}

TEST_F(EngineStepsTest, ProviderRequestPayloadFollowsTheDeviceType) {
    struct Case {
        int devTyp;
        std::vector<std::uint8_t> frame;
    };
    // Types 12 and 11 get the two extra bytes 1 and 0, type 4 the bare command.
    for (const Case& c : {Case{12, {'2', 'T', 1, 0}}, Case{11, {'2', 'T', 1, 0}}, Case{4, {'2', 'T'}}}) {
        Rig rig(2, Cfg_Daten_Fkt::GSM_PROVIDER);
        rig.host.cfgDevType = c.devTyp;
        rig.Make();
        Ack(rig);
        EXPECT_EQ(LastFrame(rig.wire), c.frame) << c.devTyp;
        EXPECT_TRUE(rig.Saw("INFO <MsgLoadProv>"));
    }
}

TEST_F(EngineStepsTest, ServiceModesStepOnEachAcknowledgement) {
    struct Case {
        int mode;
        // Goes into ExpectedAnswer before the acknowledgement. Together with the mode it decides
        // the step, which is why several modes appear twice: CFG_DELETE sends a request at 0x42
        // but only reports at 2.
        std::uint32_t expected;
        std::vector<std::uint8_t> frame; // empty: nothing sent
        const char* event;               // expected event, or nullptr
    };
    const std::vector<Case> cases = {
        {Cfg_Daten_Fkt::HELPDESK, 0x42, {'2', 'Q', 3}, nullptr},
        {Cfg_Daten_Fkt::HELPDESK, 6, {}, nullptr},
        {Cfg_Daten_Fkt::KEY_CHECK, 0x42, {'2', 'S', 1, 0}, nullptr},
        {Cfg_Daten_Fkt::KEY_PROVIDER, 2, {}, "ABORT 1"},
        {Cfg_Daten_Fkt::WEITERLEITEN, 0, {'1', 'I'}, nullptr},
        {Cfg_Daten_Fkt::TERMINAL, 0x42, {}, "HLPDSK 1 0 0"},
        {Cfg_Daten_Fkt::HISTORY, 0x42, {}, "HLPDSK 3 0 0"},
        {Cfg_Daten_Fkt::JEZ_MESS_RUHE, 0x42, {'2', 'Q', 12, 0, 0}, nullptr},
        {Cfg_Daten_Fkt::JEZ_MESS_ALARM, 12, {}, "HLPDSK 4 0 0"},
        {Cfg_Daten_Fkt::CFG_DELETE, 0x42, {'2', 'Y'}, "INFO <MsgWerksEinstellung>"},
        {Cfg_Daten_Fkt::CFG_DELETE, 2, {}, "INFO <MsgCFGDelete>"},
        {Cfg_Daten_Fkt::PRG_UPLOAD_REMOTE, 0x42, {'2', 'Q', 13, 1, 1}, nullptr},
        {99, 0x42, {}, "ERROR 0"},
        {Cfg_Daten_Fkt::CFG_EMPF, 0x42, {'2', 'D', 1, 2}, nullptr},
        {Cfg_Daten_Fkt::CFG_EMPF, 2, {'2', 'D', 1, 4}, nullptr},
        {Cfg_Daten_Fkt::VOICE_EMPF, 3, {'2', 'D', 1, 2}, nullptr},
        {Cfg_Daten_Fkt::VOICE_SENDEN, 3, {'2', 'D', 1, 1}, nullptr},
    };
    for (const Case& c : cases) {
        Rig rig(2, c.mode);
        Cfg_Daten_Fkt& e = rig.Make();
        e.ExpectedAnswer = c.expected;
        const auto before = rig.wire.writes.size();
        Ack(rig);
        // The engine answers the acknowledgement frame with one ACK write, so a request shows as
        // at least two new writes.
        const bool sent = rig.wire.writes.size() > before + 1; // more than the lone ACK
        if (c.frame.empty()) {
            EXPECT_FALSE(sent) << "mode " << c.mode;
        } else {
            const auto frame = LastFrame(rig.wire);
            // Just the beginning is compared, so bytes after the listed ones go unchecked. The
            // minimum keeps the range inside a frame that is shorter than expected.
            EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(),
                                                frame.begin() + std::min(frame.size(), c.frame.size())),
                      c.frame)
                << "mode " << c.mode;
        }
        if (c.event) {
            EXPECT_TRUE(rig.Saw(c.event)) << "mode " << c.mode << " " << c.event;
        }
    }
}

TEST_F(EngineStepsTest, KeyCheckSendsTheCheckAndStoresOnYes) {
    Rig rig(2, Cfg_Daten_Fkt::KEY_CHECK);
    // The host's key record goes out as it holds it, behind function, kind and two zeros.
    for (std::size_t i = 0; i < rig.host.key40.size(); ++i)
        rig.host.key40[i] = static_cast<std::uint8_t>(0xA0 + i);
    std::vector<std::uint8_t> keyBytes(rig.host.key40.begin(), rig.host.key40.end());
    Cfg_Daten_Fkt& e = rig.Make();
    e.ExpectedAnswer = 0x42;
    Ack(rig);
    std::vector<std::uint8_t> frame = LastFrame(rig.wire);
    // Type and command, then 28 bytes: the 4 in front of the key record and the record's own 24.
    ASSERT_EQ(frame.size(), 2u + 28u);
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin() + 2, frame.begin() + 6),
              (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin() + 6, frame.end()), keyBytes);
    // A payload of 1 is the device's Yes. The same record then goes out again, with the function
    // byte changed from 1 to 2.
    rig.Deliver(DeviceFrame('2', 's', {1}));
    frame = LastFrame(rig.wire);
    EXPECT_EQ(frame.at(2), 2); // FCT_SAVE_KEY after Yes
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin() + 6, frame.end()), keyBytes);
    Ack(rig);
    // The filter names one INFO text in full, so other INFO events do not disturb the list.
    EXPECT_EQ(rig.Only({"INFO <MsgKeyStore>", "ERROR", "ABORT"}),
              (std::vector<std::string>{"INFO <MsgKeyStore>", "ERROR 0", "ABORT 1"}));
}

TEST_F(EngineStepsTest, ReceiveDuringAnAutomaticUpdateKeepsTheLink) {
    for (const bool autoUpdate : {false, true}) {
        Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF);
        rig.host.autoUpdate = autoUpdate;
        Cfg_Daten_Fkt& e = rig.Make();
        e.ExpectedAnswer = 3;
        Ack(rig);
        // Both ways report the end of the transfer with ERROR 0. The automatic update then hands
        // over the received configuration where the normal one aborts.
        EXPECT_EQ(rig.Only({"ERROR", "ABORT", "CFG_RECEIVED"}),
                  autoUpdate ? (std::vector<std::string>{"ERROR 0", "CFG_RECEIVED"})
                             : (std::vector<std::string>{"ERROR 0", "ABORT 0"}));
    }
}

TEST_F(EngineStepsTest, RemoteBlockPayloadWithTwoInnerFramesIsAcknowledgedWrappedTwice) {
    Rig rig(2, Cfg_Daten_Fkt::TERMINAL_REMOTE);
    Cfg_Daten_Fkt& e = rig.Make();
    // This answer switches the block mode on, so the frame delivered below is unpacked and its
    // contents are handled as frames.
    rig.Deliver(DeviceFrame('2', 'q', {11, 1})); // the remote path is up
    EXPECT_EQ(e.RemoteBlockMode, 1);
    EXPECT_TRUE(rig.Saw("HLPDSK 1 0 0"));
    std::vector<std::uint8_t> inner = DeviceFrame('1', 'i');
    // The engine has no command for 'g' (103), as the log line checked below shows. The frame must
    // be acknowledged all the same, or the count would be 1.
    const auto second = DeviceFrame('2', 'g');
    inner.insert(inner.end(), second.begin(), second.end());
    // Counting starts here so that writes from setting up the remote path are left out.
    const auto before = rig.wire.writes.size();
    rig.Deliver(DeviceFrame('2', 'n', inner));
    int wrappedAcks = 0;
    for (std::size_t i = before; i < rig.wire.writes.size(); ++i) {
        const auto& w = rig.wire.writes[i];
        // An acknowledgement wrapped in a '2' 'N' frame, where ESC and 0x26 stand in place of the
        // bare ACK.
        wrappedAcks += w.size() == 7 && w[1] == '2' && w[2] == 'N' && w[3] == devlink::ESC && w[4] == 0x26;
    }
    EXPECT_EQ(wrappedAcks, 2);
    EXPECT_TRUE(rig.host.Logged("default: Zweig kein gültiges Kommando103"));
    EXPECT_EQ(e.WrapAckNak, 0);
}

TEST_F(EngineStepsTest, AFirmwareFileForAnotherBoardIsRefusedInAWholeSentence) {
    // The file's board byte against the device's board: the box names both and ends with its
    // full stop; a board code the program does not know ends the sentence all the same.
    struct Case {
        const char* what;
        std::uint8_t deviceBoard, fileBoard;
        const char* box;
    } cases[] = {
        {"another board", 0xB6, 0xB0, "BOX <MsgBgTypError> (<JQW>)."},
        {"an unknown board", 0, 0x01, "BOX <MsgBgTypError>."},
    };
    for (const Case& c : cases) {
        Rig rig(2, Cfg_Daten_Fkt::PRG_UPLOAD);
        std::vector<std::uint8_t> file(200, 0);
        // The one byte that matters in this file. The other 199 are zero, as the refusal comes
        // from the board byte.
        file[34] = c.fileBoard;
        const std::string path = rig.dir.Path() + "fw.bin";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(file.data(), 1, file.size(), f);
        // Closing writes the buffered bytes to disk, so it must come before the engine opens the
        // file.
        std::fclose(f);
        Cfg_Daten_Fkt& e = rig.Make();
        e.FileName = path;
        e.BoardType = c.deviceBoard;
        // Called directly, which skips the acknowledgements that would normally lead here.
        e.SendEnterBootMode('1', 'C');
        const std::vector<std::string> boxes = rig.Only({"BOX"});
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0], c.box) << c.what;
    }
}

TEST_F(EngineStepsTest, MissingImageFileEndsTheSendInsteadOfWritingZeros) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    // At this step the engine reads the image from the rig's directory, where the test has put no
    // Konfig.bin.
    e.ExpectedAnswer = 5;
    Ack(rig);
    EXPECT_EQ(
        rig.Only({"ERROR", "INFO", "BOX", "ABORT"}),
        (std::vector<std::string>{"ERROR 0", "INFO <MsgKonfBinError>",
                                  "BOX <MsgKonfBinError> :" + rig.dir.Path() + "Konfig.bin: <ENOENT>", "ABORT 0"}));
    // No '2' 'D' frame may appear among all the writes, so the device gets no data block in place
    // of the missing file.
    for (const auto& w : rig.wire.writes)
        EXPECT_FALSE(w.size() > 3 && w[1] == '2' && w[2] == 'D');
}

TEST_F(EngineStepsTest, UnwrappedBytesGoBackAsInnerDataOnTheCentralServerWay) {
    for (const int linkType : {2, 5}) {
        Rig rig(linkType, Cfg_Daten_Fkt::HELPDESK);
        Cfg_Daten_Fkt& e = rig.Make();
        // Set by hand instead of through the device's '2' 'q' answer.
        e.RemoteBlockMode = 1;
        rig.Deliver(DeviceFrame('2', 'n', DeviceFrame('1', 'i')));
        // The two link types differ only in this event; the inner frame leads to the same next
        // request on both.
        EXPECT_EQ(rig.Saw("INNERDATA"), linkType == 5);
        EXPECT_TRUE(rig.host.Logged("--> BCTRL_REQUSER")) << linkType; // the inner frame was handled
    }
}

TEST_F(EngineStepsTest, UserAbortEndsOnTheNextAckWithAPostedAbort) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    // Sends a data frame first, so that the device's ACK below has something to confirm.
    e.SendDataFct(1, 1);
    e.UserAbort = 1;
    rig.Deliver({devlink::ACK});
    // The error is reported within Deliver, but the abort is posted and comes out once the loop
    // has run. Code that waits for the end therefore has to let the loop turn.
    EXPECT_EQ(rig.Only({"ERROR", "ABORT"}), (std::vector<std::string>{"ERROR 0"}));
    loop.RunUntilIdle();
    EXPECT_EQ(rig.Only({"ERROR", "ABORT"}), (std::vector<std::string>{"ERROR 0", "ABORT 99"}));
}

TEST_F(EngineStepsTest, UserStringChecksEndTheConnectionBeforeTheLogin) {
    struct Case {
        const char* what;
        int devKind;
        std::string cfgSerial;
        bool answerYes;
        std::vector<std::string> events;
        bool login;
    };
    // The board kind is refused without a question, the serial number only after a No. The
    // placeholder "----" skips the question altogether, so its row expects no box.
    const std::vector<Case> cases = {
        {"board of another kind",
         3,
         "----",
         true,
         {"ERROR 0", "INFO <MsgBgNotAllow> <HAQ><MsgBgNotAllowWhat>", "BOX <MsgBgNotAllow> <HAQ><MsgBgNotAllowWhat>",
          "ABORT 0"},
         false},
        {"other serial, No", 2, "87654321", false, {"BOX <MsgSerienNo>", "ERROR 0", "ABORT 0"}, false},
        {"other serial, Yes", 2, "87654321", true, {"BOX <MsgSerienNo>"}, true},
        {"placeholder serial", 2, "----", true, {}, true},
    };
    for (const Case& c : cases) {
        Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
        rig.host.devKind = c.devKind;
        rig.host.cfgSerial = c.cfgSerial;
        rig.boxes.yes = c.answerYes;
        rig.Make();
        rig.Deliver(DeviceFrame('1', 'a', enginetest::UserString()));
        EXPECT_EQ(rig.Only({"ERROR", "INFO", "BOX", "ABORT"}), c.events) << c.what;
        // The login must go out in exactly the rows that let the connection live, so a refusal
        // after the login would fail here.
        EXPECT_EQ(rig.host.Logged("--> BCTRL_LOGIN"), c.login) << c.what;
    }
}

} // namespace
