// The protocol engine against the simulated device in-process, on the virtual clock: whole
// connections (configuration send and receive, clock, firmware, refusals, key, provider list,
// remote block mode), and seeded fault injection where every transfer must end with identical
// data or with its failure reported.
#include "link/CommandCatalogue.h"
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "SimDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using enginetest::Rig;
using Bytes = std::vector<std::uint8_t>;

/// The engine's writes go to the device at the virtual time they are made.
class SimLink : public devlink::ExternalLink {
public:
    // The link keeps references, so the device and the loop must outlive it.
    SimLink(sim::SimDevice& device, rtl::ManualLoop& loop) : device_(device), loop_(loop) {}
    // Nothing is answered from inside this call. The device's replies wait in the device until
    // Pump collects them with TakeDue, which keeps the engine from being re-entered in the middle
    // of a write.
    void Write(std::span<const std::uint8_t> bytes) override { device_.Receive(bytes, loop_.NowMs()); }

private:
    sim::SimDevice& device_;
    rtl::ManualLoop& loop_;
};

// A test sets up a Run, calls Start to connect the engine, then Pump to carry bytes and time until
// the end, and finally checks the rig's events and the device's state. The loop is shared by the
// Runs of one test, so virtual time goes on from one to the next instead of starting at zero.
class EngineSimTest : public ::testing::Test {
protected:
    EngineSimTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }

    /// Runs one connection to its end (or `limitMs` of virtual time): the device's bytes go to
    /// the owner as they fall due.
    struct Run {
        Rig rig;
        sim::SimDevice device;
        // Refers to the device member above, and the rig's host in turn holds a pointer to this
        // link. A Run must therefore stay where it was built and not be copied or moved.
        SimLink link;
        Run(EngineSimTest& t, int mode, sim::SimSettings s, std::string file = {})
            : rig(2, mode, {}, std::move(file)), device(std::move(s)), link(device, t.loop) {
            // The rig gets no address; its bytes travel through this link. It has to be set before
            // Start, which makes the engine.
            rig.host.external = &link;
        }
    };

    // Things the engine needs at the start, such as Konfig.bin or the host's settings, must be in
    // place before this call. What has to be written into the engine itself can follow only
    // afterwards, because the engine is made here.
    void Start(Run& r) {
        Cfg_Daten_Fkt& e = r.rig.Make(true);
        e.Connected = 1;
        e.Connect();
    }
    /// Until the owner was told the end (abort, or an error that resets it), or time ran out.
    bool Pump(Run& r, std::uint64_t limitMs = 600000, bool untilAbort = false,
              const std::function<bool()>& until = {}) {
        // The limit counts from the present virtual time, so a test can call Pump several times
        // and give each wait its own allowance.
        const std::uint64_t end = loop.NowMs() + limitMs;
        while (loop.NowMs() < end) {
            // Looked at before any delivery, and again after each one because of the continue
            // below, so the wait stops as soon as the condition holds and leaves later bytes for
            // the next Pump.
            if (until && until()) return true;
            // Bytes already due are handed over without moving the clock. The end is tested only
            // when none are left, so events caused by the last bytes are still recorded.
            const Bytes bytes = r.device.TakeDue(loop.NowMs());
            if (!bytes.empty()) {
                r.rig.Deliver(bytes);
                continue;
            }
            // With untilAbort set, an error report alone does not stop the pump. Connections that
            // report an error and then carry on need this, such as the remote update and the
            // helpdesk.
            if (r.rig.owner.ended || (!untilAbort && r.rig.owner.errors > 0)) return true;
            const auto wake = r.device.NextWake();
            // The step goes to the device's next wake time but stays between 1 and 1000 ms. A wake
            // 250 ms ahead gives 250, one 5000 ms ahead gives 1000, and one already past gives 1,
            // so the clock moves on in every idle pass and the loop reaches its limit.
            std::uint64_t step = 1000; // timers fire at their due times inside Advance
            if (wake)
                step = std::clamp<std::uint64_t>(*wake > loop.NowMs() ? *wake - loop.NowMs() : 1, 1, 1000);
            loop.Advance(step);
        }
        return false;
    }

    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

Bytes FileBytes(const std::string& path) {
    Bytes b;
    rtl::ReadFileBytes(path, b);
    return b;
}

TEST_F(EngineSimTest, SendsTheConfigurationByteForByteWithEitherCounterNumbering) {
    // The numbering of the counter is the device's choice here; the engine gets no hint of it and
    // must give the same result in all three cases.
    for (const auto mode :
         {sim::CounterMode::FirstValueTwice, sim::CounterMode::Sequential, sim::CounterMode::None}) {
        sim::SimSettings s;
        s.counterMode = mode;
        Run r(*this, Cfg_Daten_Fkt::CFG_SENDEN, s);
        const Bytes image = enginetest::ImageWithSum(1000, 3);
        ASSERT_TRUE(rtl::WriteFileAtomic(r.rig.dir.Path() + "Konfig.bin", image));
        Start(r);
        ASSERT_TRUE(Pump(r));
        EXPECT_TRUE(r.rig.Saw("ERROR 98")) << static_cast<int>(mode);
        EXPECT_TRUE(r.rig.Saw("INFO <MsgKonfigOK>"));
        EXPECT_EQ(r.device.StoredImage(), image);
        EXPECT_TRUE(r.device.LoggedIn());
        ASSERT_TRUE(r.device.Clock().has_value());
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        // The device keeps a two-digit year and a month from 1, while std::tm counts years from
        // 1900 and months from 0: tm_year 126 becomes 26 and tm_mon 0 becomes 1. Only year and
        // month are compared, so the seconds that pass between setting and checking do not matter.
        EXPECT_EQ(r.device.Clock()->year, t.tm_year % 100);
        EXPECT_EQ(r.device.Clock()->month, t.tm_mon + 1);
        EXPECT_EQ(r.rig.host.deviceSerial, "12345678");
    }
}

TEST_F(EngineSimTest, ReceivesTheConfigurationAndRefusesAWrongSum) {
    {
        Run r(*this, Cfg_Daten_Fkt::CFG_EMPF, {});
        const Bytes image = enginetest::ImageWithSum(2000, 9);
        r.device.SetStoredImage(image);
        Start(r);
        ASSERT_TRUE(Pump(r));
        EXPECT_EQ(FileBytes(r.rig.dir.Path() + "Konfig.bin"), image);
        // The whole filtered list is compared, so an additional error or abort, or another order,
        // fails the test as well.
        EXPECT_EQ(r.rig.Only({"ERROR", "ABORT"}), (std::vector<std::string>{"ERROR 0", "ABORT 0"}));
    }
    {
        Run r(*this, Cfg_Daten_Fkt::CFG_EMPF, {});
        Bytes image = enginetest::ImageWithSum(500, 9);
        // The bit is flipped after the sum was made, so the image arrives undamaged by the line
        // but does not match its own sum.
        image[100] ^= 0x40;
        r.device.SetStoredImage(image);
        Start(r);
        ASSERT_TRUE(Pump(r));
        EXPECT_TRUE(r.rig.Saw("BOX <MsgKonfError>"));
        EXPECT_FALSE(rtl::FileExists(r.rig.dir.Path() + "Konfig.bin"));
    }
}

TEST_F(EngineSimTest, WrongPasswordAndRefusedRequestsEndWithTheirMessage) {
    {
        sim::SimSettings s;
        // Differs from the password the rig logs in with, so the login itself is refused and the
        // connection ends with abort 96.
        s.password = "9999";
        Run r(*this, Cfg_Daten_Fkt::CFG_SENDEN, s);
        Start(r);
        ASSERT_TRUE(Pump(r));
        EXPECT_EQ(r.rig.Only({"ERROR", "BOX", "ABORT"}),
                  (std::vector<std::string>{"ERROR 0", "BOX <MsgDeviceError> --> <MsgPwd>", "ABORT 96"}));
    }
    {
        sim::SimSettings s;
        // The rule picks out one request by type, command and sub-command and answers it with 'd'.
        // Other requests, the login among them, are handled as usual, which is why this case ends
        // with abort 0 and not with the password's 96.
        sim::RefusalRule rule;
        rule.type = '2';
        rule.cmd = 'D';
        rule.sub = 2; // the read request: no right
        rule.answer = 'd';
        s.refusals.push_back(rule);
        Run r(*this, Cfg_Daten_Fkt::CFG_EMPF, s);
        Start(r);
        ASSERT_TRUE(Pump(r));
        // The login went through: the device refuses the request, the password was right.
        EXPECT_EQ(r.rig.Only({"ERROR", "BOX", "ABORT"}),
                  (std::vector<std::string>{"ERROR 0", "BOX <MsgUnb>", "ABORT 0"}));
    }
}

TEST_F(EngineSimTest, FirmwareGoesInThe750And250BlockPatternsNeverAcrossAChunk) {
    // The flag byte decides the block size: 0x20 gives blocks of 750 bytes, 0x00 blocks of 250.
    for (const std::uint8_t flags : {std::uint8_t{0x20}, std::uint8_t{0x00}}) {
        sim::SimSettings s;
        s.protokollFlags = flags;
        Bytes fw(10000);
        for (std::size_t i = 0; i < fw.size(); ++i)
            fw[i] = static_cast<std::uint8_t>(i * 31 + 7);
        fw[34] = 0xB0;
        const std::string text = "JQL V7.20";
        // Clears bytes 16 to 33 of the pattern before the nine characters go into 16 to 24, so the
        // text is followed by zeros. The end of the fill is exclusive, and byte 34 set above stays
        // as it is.
        std::fill(fw.begin() + 16, fw.begin() + 34, 0);
        std::copy(text.begin(), text.end(), fw.begin() + 16);
        enginetest::TempDir fwDir;
        const std::string file = fwDir.Path() + "fw.bin";
        ASSERT_TRUE(rtl::WriteFileAtomic(file, fw));
        Run r(*this, Cfg_Daten_Fkt::PRG_UPLOAD, s, file);
        Start(r);
        ASSERT_TRUE(Pump(r));
        const sim::FirmwareRecord rec = r.device.Firmware();
        EXPECT_TRUE(rec.complete) << int(flags);
        EXPECT_FALSE(rec.aborted);
        EXPECT_EQ(rec.bytes, fw);
        const std::size_t block = flags ? 750 : 250;
        // Adds up the blocks of the current 4096-byte chunk. The sum must hit 4096 exactly before
        // it starts again: five blocks of 750 make 3750, so the sixth may carry at most 346 bytes;
        // sixteen of 250 make 4000 and leave 96. The last chunk of the 10000 bytes is shorter and
        // simply ends the loop.
        std::size_t inChunk = 0;
        for (std::size_t n : rec.blockSizes) {
            EXPECT_LE(n, block);
            inChunk += n;
            EXPECT_LE(inChunk, 4096u);
            if (inChunk == 4096) inChunk = 0;
        }
        EXPECT_EQ(rec.blockSizes.front(), block);
        EXPECT_TRUE(r.rig.Saw("INFO <MsgPrgUpGesendet>"));
        EXPECT_EQ(r.rig.Only({"ERROR", "ABORT"}), (std::vector<std::string>{"ERROR 0", "ABORT 0"}));
    }
}

TEST_F(EngineSimTest, KeyCheckAndProviderListEndWithReasonOne) {
    {
        Run r(*this, Cfg_Daten_Fkt::KEY_CHECK, {});
        Start(r);
        ASSERT_TRUE(Pump(r));
        // valid: the user agrees, the key is stored, its acknowledgement ends the connection
        EXPECT_TRUE(r.rig.Saw("INFO <MsgKeyOk>"));
        EXPECT_TRUE(r.rig.Saw("INFO <MsgKeyStore>"));
        EXPECT_TRUE(r.rig.Saw("ABORT 1"));
        EXPECT_TRUE(r.device.StoredKey().has_value());
    }
    {
        sim::SimSettings s;
        // The device and the host's configuration (cfgDevType below) are given the same type.
        s.identity.devType = 4;
        s.gsm.entries[3] = {1, "NetzDrei", 26203};
        // Longer than the record's field on purpose, to see it cut from 29 digits to 20.
        s.gsm.simNumber = std::string(29, '7');
        Run r(*this, Cfg_Daten_Fkt::GSM_PROVIDER, s);
        r.rig.host.cfgDevType = 4;
        r.rig.host.gsmPageOpen = true;
        Start(r);
        ASSERT_TRUE(Pump(r));
        EXPECT_TRUE(r.rig.Saw("INFO NetzDrei:\r  -> State 1"));
        EXPECT_TRUE(r.rig.Saw("INFO <MsgProvLoaded>"));
        EXPECT_TRUE(r.rig.Saw("ABORT 1"));
        // Eight records of 22 bytes. Entry 3 starts at byte 66 and its name one byte later, at 67.
        // The size is asserted first because the next check reads at that offset, up to the
        // terminating zero.
        ASSERT_EQ(r.rig.host.providers.size(), 176u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.rig.host.providers[3 * 22 + 1])), "NetzDrei");
        EXPECT_EQ(r.rig.host.simNo.size(), 20u); // cut to the record's field
    }
}

TEST_F(EngineSimTest, RemoteBlockModeUpdatesTheUnitIn83ByteBlocks) {
    sim::SimSettings unit;
    unit.requireLogin = false;
    unit.identity.boardType = devlink::kBoardZoq;
    sim::SimSettings s;
    // The settings are copied into the shared object here, so the unit must be fully set up before
    // this line.
    s.remote.unit = std::make_shared<const sim::SimSettings>(unit);
    Bytes fw(5000);
    for (std::size_t i = 0; i < fw.size(); ++i)
        fw[i] = static_cast<std::uint8_t>(i * 17 + 3);
    // The same board type as the simulated unit's identity, so the file fits the unit it is sent
    // to.
    fw[34] = devlink::kBoardZoq;
    enginetest::TempDir fwDir;
    const std::string file = fwDir.Path() + "zoq.bin";
    ASSERT_TRUE(rtl::WriteFileAtomic(file, fw));
    Run r(*this, Cfg_Daten_Fkt::PRG_UPLOAD_REMOTE, s, file);
    r.rig.boardIndex = 1;
    Start(r);
    // HD_REMOTE resets the owner's controls; the update goes on to its end.
    ASSERT_TRUE(Pump(r, 600000, true));
    // The firmware arrives at the unit behind the device and is read from there; the pointer is
    // asserted because the next line follows it.
    ASSERT_NE(r.device.Unit(), nullptr);
    const sim::FirmwareRecord rec = r.device.Unit()->Firmware();
    EXPECT_TRUE(rec.complete);
    EXPECT_EQ(rec.bytes, fw);
    // Makes sure that the indexes up to 49 exist before they are used. A 4096-byte chunk takes 49
    // full blocks, 49 * 83 = 4067 bytes, and a fiftieth with the remaining 29.
    ASSERT_GE(rec.blockSizes.size(), 50u);
    for (std::size_t i = 0; i < 49; ++i)
        EXPECT_EQ(rec.blockSizes[i], 83u) << i;
    EXPECT_EQ(rec.blockSizes[49], 4096u - 49 * 83);
    EXPECT_TRUE(r.rig.Saw("INFO <MsgPrgUpGesendet>"));
    EXPECT_TRUE(r.rig.host.Logged("<-- ACK ohne Auswertung"));
}

TEST_F(EngineSimTest, AnnouncementsGoUpBeforeTheConfigurationAndComeBack) {
    const std::vector<std::pair<std::string, Bytes>> local = {{"Feuer", Bytes(400, 0x11)},
                                                              {"Einbruch", Bytes(1000, 0x22)}};
    // Copied out of the first block, because the device that stored it goes away with its Run. The
    // second connection loads the copy into a new device.
    sim::Announcement kept;
    std::vector<Bytes> sent;
    Bytes image = enginetest::ImageWithSum(600, 2);
    {
        Run r(*this, Cfg_Daten_Fkt::VOICE_SENDEN, {});
        ASSERT_TRUE(rtl::WriteFileAtomic(r.rig.dir.Path() + "Konfig.bin", image));
        auto& tables = *r.rig.host.announcements;
        std::uint32_t start = 0;
        for (std::size_t i = 0; i < local.size(); ++i) {
            Bytes data = local[i].second;
            // Adds the position to each byte, so the data is no longer one repeated value and a
            // shifted or misplaced block shows up in the comparison.
            for (std::size_t k = 0; k < data.size(); ++k)
                data[k] = static_cast<std::uint8_t>(data[k] + k);
            ASSERT_TRUE(rtl::WriteFileAtomic(r.rig.dir.Path() + local[i].first + ".pcm", data));
            sent.push_back(data);
            auto& e = tables.local[i];
            e.name = local[i].first;
            e.size = static_cast<std::uint32_t>(data.size());
            e.start = start;
            // Each entry begins where the one before it ended. With 400 bytes the first runs from
            // 0 to 468; the second, with 1000 bytes, from 468 to 1536. The size is rounded down to
            // a multiple of four, which changes nothing for these two.
            e.end = start + (e.size & ~3u) + 68;
            e.number = static_cast<std::uint32_t>(i + 1);
            std::uint32_t sum = 0;
            for (std::uint8_t b : data)
                sum += b;
            e.checksum = sum;
            start = e.end;
            // The total counts 64 bytes on top of each size, not the 68 used for the end: 464 +
            // 1064 = 1528.
            tables.localTotal += e.size + 64;
        }
        tables.localCount = static_cast<std::uint32_t>(local.size());
        Start(r);
        ASSERT_TRUE(Pump(r));
        EXPECT_TRUE(r.rig.Saw("INFO <MsgVoiceGesendet>"));
        EXPECT_TRUE(r.rig.Saw("INFO <MsgKonfigOK>"));
        EXPECT_EQ(r.device.StoredImage(), image);
        const auto stored = r.device.Announcements();
        // The sizes must agree before the loop indexes both lists, and before entry 1 is kept.
        ASSERT_EQ(stored.size(), local.size());
        for (std::size_t i = 0; i < local.size(); ++i) {
            EXPECT_EQ(stored[i].name, local[i].first);
            EXPECT_EQ(stored[i].data, sent[i]);
            EXPECT_TRUE(stored[i].complete);
        }
        kept = stored[1];
    }
    {
        Run r(*this, Cfg_Daten_Fkt::VOICE_EMPF, {});
        // "Feuer" gets another length and content than in the first part, so its check cannot be
        // met by the data sent earlier, while "Einbruch" makes the full round from the host to a
        // device and back.
        r.device.SetAnnouncements({{"Feuer", Bytes(300, 0x33)}, kept});
        r.device.SetStoredImage(image);
        Start(r);
        ASSERT_TRUE(Pump(r));
        // Asserted before the lookup by name, since operator[] would add an empty entry for a
        // missing name.
        ASSERT_EQ(r.rig.host.converted.count("Einbruch"), 1u);
        EXPECT_EQ(r.rig.host.converted["Einbruch"], kept.data);
        EXPECT_EQ(r.rig.host.converted["Feuer"], Bytes(300, 0x33));
        EXPECT_EQ(FileBytes(r.rig.dir.Path() + "Konfig.bin"), image);
    }
}

// Puts the calls of the helpdesk view into one list in the order they come, so that a test can
// check the order across different methods, for example that the buttons are enabled before the
// system information is shown.
class RecordingView : public enginetest::RecordingHelpdeskView {
public:
    void ShowSystemInfo(const std::uint8_t*, std::size_t, int, const std::string&, const std::string& version,
                        int) override {
        shown.push_back("SYSINFO " + version);
    }
    void ShowReport(int sub, const std::uint8_t*, std::size_t) override {
        shown.push_back("REPORT " + std::to_string(sub));
    }
    void EnableCommandButtons(bool on) override { shown.push_back(on ? "BUTTONS ON" : "BUTTONS OFF"); }
    void LoadLineFktFlags() override { shown.push_back("LINE FUNCTIONS"); }
    void LoadZielTable() override { shown.push_back("FAULT CALLS"); }
    std::vector<std::string> shown;
};

TEST_F(EngineSimTest, HelpdeskShowsTheReportsUntilTheDeviceEndsIt) {
    {
        sim::SimSettings s;
        s.helpdesk.endAfterReports = 3; // the reports of the device's state
        Run r(*this, Cfg_Daten_Fkt::HELPDESK, s);
        RecordingView view;
        r.rig.host.helpdesk = &view;
        Start(r);
        // Runs until the abort, because ERROR 0 comes before the reports are finished and would
        // otherwise end the pump early.
        ASSERT_TRUE(Pump(r, 600000, true));
        EXPECT_EQ(view.shown.at(0), "BUTTONS ON");
        EXPECT_EQ(view.shown.at(1), "SYSINFO 711");
        // Counts entries that begin with "REPORT", whatever their number. More than three are
        // accepted, and so are other entries between them.
        EXPECT_GE(std::count_if(view.shown.begin(), view.shown.end(),
                                [](const std::string& v) { return v.rfind("REPORT", 0) == 0; }),
                  3);
        EXPECT_TRUE(r.rig.Saw("HLPDSK 9 1 0")); // the keep-alive timers on
        EXPECT_EQ(r.rig.Only({"ERROR", "BOX", "ABORT"}),
                  (std::vector<std::string>{"ERROR 0", "BOX <MsgHlpDskRemote>", "ABORT 1"}));
    }
    {
        sim::SimSettings s;
        s.helpdesk.accessGranted = false;
        Run r(*this, Cfg_Daten_Fkt::HELPDESK, s);
        RecordingView view;
        r.rig.host.helpdesk = &view;
        Start(r);
        ASSERT_TRUE(Pump(r, 600000, true));
        EXPECT_EQ(r.rig.Only({"ERROR", "BOX", "ABORT"}),
                  (std::vector<std::string>{"ERROR 0", "BOX <MsgHelpDskError>", "ABORT 0"}));
        // Without access, the last thing the view is told is to switch the buttons off.
        EXPECT_EQ(view.shown.back(), "BUTTONS OFF");
    }
}

TEST_F(EngineSimTest, ModuleUploadSendsTheAddressedCodeAndReturnsToTheHelpdesk) {
    // The first 16 bytes are the file's head, which the engine evaluates but does not send as
    // code: of these 700 bytes, 684 reach the module, as the comparison from begin() + 16 shows.
    Bytes code(700);
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    code[0] = 4;  // major
    code[1] = 5;  // minor
    code[2] = 16; // JEZ
    enginetest::TempDir fwDir;
    const std::string file = fwDir.Path() + "jez.cod";
    ASSERT_TRUE(rtl::WriteFileAtomic(file, code));
    Run r(*this, Cfg_Daten_Fkt::JEZ_PRG_UPLOAD, {}, file);
    Start(r);
    Cfg_Daten_Fkt& e = *r.rig.engine;
    // Can be filled in only after Start has made the engine, and must be there before the upload
    // looks at it. The values differ from the version in the file's head, which leads to the
    // version-change box checked below.
    const std::uint32_t installed[4] = {16, 4, 0, 3};
    std::copy(std::begin(installed), std::end(installed), e.ModuleInfoA);
    // The helpdesk front end asks for the login itself in the module modes.
    ASSERT_TRUE(Pump(r, 60000, false, [&] { return e.ProtokollDone && e.AnswerPending == 0; }));
    e.SendCmd('1', 'A', 0);
    ASSERT_TRUE(Pump(r, 60000, false, [&] { return r.device.LoggedIn() && e.AnswerPending == 0; }));
    e.SendHdReq(5, 0, 0); // the helpdesk front end stops the status stream first
    // The upload is over when the engine has gone back to helpdesk mode. Pump also returns true
    // when the connection ends or reports an error first, so the checks that follow are what prove
    // the upload.
    ASSERT_TRUE(Pump(r, 60000, false, [&] { return e.ConnMode == Cfg_Daten_Fkt::HELPDESK; }));
    EXPECT_TRUE(r.rig.Saw("BOX <MsgJEZVersionChange>"));
    const auto uploads = r.device.ModuleUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].dataType, 4);
    EXPECT_TRUE(uploads[0].lengthRight);
    EXPECT_EQ(uploads[0].code, Bytes(code.begin() + 16, code.end()));
    EXPECT_TRUE(r.rig.Saw("HLPDSK 9 1 0"));
}

// ---- Fault injection ------------------------------------------------------------------------

enum class Fault { FramesLost, FramesCorrupted, AcksLost, AcksCorrupted };

// Turns one kind of fault on and leaves the other rates at their defaults, so a bad cell points to
// a single cause. FramesLost with 5 sets the drop rate of outgoing and incoming frames to 5
// percent. Corrupted acknowledgements are set for the outgoing side alone. The seed makes a run
// repeatable.
sim::SimSettings Faulty(Fault f, double pct, std::uint64_t seed) {
    sim::SimSettings s;
    s.seed = seed;
    switch (f) {
    case Fault::FramesLost:
        s.outFrames.dropPct = pct;
        s.inFrames.dropPct = pct;
        break;
    case Fault::FramesCorrupted:
        s.outFrames.corruptPct = pct;
        s.inFrames.corruptPct = pct;
        break;
    case Fault::AcksLost:
        s.outAcks.dropPct = pct;
        s.inAckDropPct = pct;
        break;
    case Fault::AcksCorrupted:
        s.outAcks.corruptPct = pct;
        break;
    }
    return s;
}

// Each run adds to exactly one of the counters, so they come to 20 for a finished cell.
struct Tally {
    int identical = 0, failureReported = 0, bad = 0;
};

enum class Direction { Send, Receive };

/// One cell of the soak: a direction, a fault and its rate, over 20 seeds.
struct SoakCell {
    Direction direction;
    Fault fault;
    double pct;
};

const char* FaultName(Fault f) {
    // Indexed by the enum's value, so the order must follow that of Fault, and a new fault needs
    // its name here.
    const char* names[] = {"frames lost", "frames corrupted", "acks lost", "acks corrupted"};
    return names[static_cast<int>(f)];
}

class FaultSoak : public EngineSimTest, public ::testing::WithParamInterface<SoakCell> {};

TEST_P(FaultSoak, EndsWithIdenticalDataOrAReportedFailure) {
    const auto [direction, f, pct] = GetParam();
    Tally t;
    // The seed also shapes the image, so the 20 runs differ in their data as well as in their
    // faults.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Bytes image = enginetest::ImageWithSum(1200, static_cast<std::uint8_t>(seed));
        if (direction == Direction::Send) {
            Run r(*this, Cfg_Daten_Fkt::CFG_SENDEN, Faulty(f, pct, seed));
            ASSERT_TRUE(rtl::WriteFileAtomic(r.rig.dir.Path() + "Konfig.bin", image));
            Start(r);
            const bool ended = Pump(r);
            const bool success = r.rig.Saw("INFO <MsgKonfigOK>");
            // Tells whether the device took over an image at all. It catches a wrong image stored
            // without a success message. If the right image was stored but the confirmation got
            // lost, the run counts as a reported failure and not as bad.
            const bool changed = r.device.ImageGeneration() > 0;
            if (!ended || (success && r.device.StoredImage() != image) ||
                (changed && r.device.StoredImage() != image))
                ++t.bad;
            else if (success)
                ++t.identical;
            else
                ++t.failureReported;
        } else {
            // Receives use seeds 101 to 120, so they do not repeat the fault seeds of the sends.
            Run r(*this, Cfg_Daten_Fkt::CFG_EMPF, Faulty(f, pct, seed + 100));
            r.device.SetStoredImage(image);
            Start(r);
            const bool ended = Pump(r);
            const std::string path = r.rig.dir.Path() + "Konfig.bin";
            const bool written = rtl::FileExists(path);
            // On a receive the file stands for success: once it exists it must equal the device's
            // image, and a connection that ended without it counts as failed. Running out of time
            // is bad in either direction.
            if (!ended || (written && FileBytes(path) != image))
                ++t.bad;
            else if (written)
                ++t.identical;
            else
                ++t.failureReported;
        }
    }
    const char* way = direction == Direction::Send ? "send" : "receive";
    std::printf("%-17s %4.0f %%: %-7s %2d identical %2d failed %d bad\n", FaultName(f), pct, way, t.identical,
                t.failureReported, t.bad);
    EXPECT_EQ(t.bad, 0) << way << " " << FaultName(f) << " " << pct;
    // At higher rates a cell may fail as often as it likes as long as nothing is bad. At 1 percent
    // at least 15 of the 20 runs must get through, so an engine that merely gives up does not
    // pass.
    if (pct <= 1.0) {
        EXPECT_GE(t.identical, 15) << way << " " << FaultName(f);
    }
}

// Two directions, four faults and three rates make 24 cells, each a test of its own.
std::vector<SoakCell> SoakCells() {
    std::vector<SoakCell> cells;
    for (const Direction d : {Direction::Send, Direction::Receive})
        for (const Fault f :
             {Fault::FramesLost, Fault::FramesCorrupted, Fault::AcksLost, Fault::AcksCorrupted})
            for (const double pct : {1.0, 5.0, 20.0})
                cells.push_back({d, f, pct});
    return cells;
}

std::string CellName(const ::testing::TestParamInfo<SoakCell>& cell) {
    std::string name = cell.param.direction == Direction::Send ? "Send_" : "Receive_";
    for (const char c : std::string(FaultName(cell.param.fault)))
        name += c == ' ' ? '_' : c;
    return name + "_" + std::to_string(static_cast<int>(cell.param.pct)) + "pct";
}

INSTANTIATE_TEST_SUITE_P(Cells, FaultSoak, ::testing::ValuesIn(SoakCells()), CellName);

} // namespace
