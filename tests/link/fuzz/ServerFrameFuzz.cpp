// Feeds the central-server receiver of a protocol engine with what a server might send. The
// first byte chooses the setting: plain or enciphered, the connection mode, the trace level,
// and whether the rest is taken as raw bytes (the reader's refusals) or as records from which
// the target builds well-formed messages, enciphered with the server's own cipher where the
// setting says so, numbered forward, some of them damaged on purpose (so the fuzzer gets past
// the reader to the handlers, the device's frame decoder and the login behind them).
//
// A record: control byte (bit 0: damage one byte, at the place the other bits tell), type,
// payload length, payload. With ORVELL_FUZZ_WRITE_SEEDS=<folder> the target writes a few such
// connections there and ends.
#include "crypto/Kzvaesfkt.h"
#include "link/Cfgdatenfkt.h"
#include "link/CfgdatenfktHost.h"
#include "link/FrameCodec.h"
#include "rtl/ManualLoop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// This hex text and kModuleKeyBytes hold the same sixteen bytes. The engine's constructor takes
// the text, while RunOne needs the bytes to work out the server's key, so a change to one must be
// made in the other as well.
constexpr const char* kModuleKey = "00112233445566778899aabbccddeeff";
// The same bytes stand as hex text in Host::Setting, from where the engine reads them. If the two
// drift apart, the target enciphers under another key than the engine uses, and the enciphered
// records no longer reach the handlers.
constexpr std::uint8_t kBuiltInKey[16] = {0x7b, 0x04, 0xc6, 0xe2, 0xa9, 0x5d, 0x1f, 0x80,
                                          0xc3, 0xb7, 0xe6, 0x4a, 0x02, 0xd9, 0x81, 0x5c};
constexpr std::uint8_t kModuleKeyBytes[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                              0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
// RunOne indexes this table with the upper five bits of the first input byte modulo 6. The order
// is therefore part of the input format: moving an entry changes what stored inputs and the seeds
// mean, and adding one needs the 6 in RunOne changed too.
constexpr std::uint32_t kModes[] = {Cfg_Daten_Fkt::CFG_SENDEN, Cfg_Daten_Fkt::CFG_EMPF,
                                    Cfg_Daten_Fkt::TERMINAL,   Cfg_Daten_Fkt::HELPDESK,
                                    Cfg_Daten_Fkt::KZV_GMA,    Cfg_Daten_Fkt::HISTORY};

// Swallows what the engine writes to an external link. Host hands out this one object for every
// link number, so the engine gets a link it can write to whichever it asks for.
class NullLink : public devlink::ExternalLink {
public:
    void Write(std::span<const std::uint8_t>) override {}
};

// The main window's part: the server's device connection starts the login as the dialog does.
class Host : public devlink::EngineHost {
public:
    void WriteLog(const std::string&) override {}
    int TraceLevel() const override { return traceLevel; }
    void AddVerbInfo(const std::string&) override {}
    std::string Text(std::string_view, std::string_view key) const override { return std::string(key); }
    // One key gets a fixed answer, because the cipher in RunOne is built from the same value. For
    // the rest the engine's own default comes back, so a run does not depend on settings of the
    // machine.
    std::string Setting(std::string_view section, std::string_view key, std::string_view def) const override {
        if (section == "Crypto" && key == "BuiltInServerKey") return "7b04c6e2a95d1f80c3b7e64a02d9815c";
        return std::string(def);
    }
    devlink::ExternalLink* ExternalLinkFor(int) override { return &link; }
    // Both records are filled to their full length, so what the engine reads does not depend on
    // what the arrays held before the call and an input repeats with the same result.
    void KeyRecords(std::array<std::uint8_t, 24>& k40, std::array<std::uint8_t, 18>& k32) const override {
        k40.fill(0);
        k32.fill(0);
    }
    // The engine pointer is null until RunOne has set it after the constructor, so a call that
    // early is ignored. Connected is set before Connect, so a repeated notice, even one arriving
    // from inside Connect, returns at the first line instead of starting a second login.
    void ShowServerDeviceConnected() override {
        if (!engine || engine->Connected) return;
        engine->Connected = 1;
        engine->Connect();
    }
    // What the engine stores through SetKZVState it reads back here for the rest of the run. The
    // value lives in the Host, so the next input starts afresh.
    std::uint32_t KZVState() const override { return kzvState; }
    void SetKZVState(std::uint32_t state) override { kzvState = state; }
    std::string PendingFileError() const override { return pendingFileError; }
    void SetPendingFileError(const std::string& text) override { pendingFileError = text; }

    // The rest of the program is not there: nothing to show, store or ask.
    std::string UserPath() const override { return {}; }
    std::string AnsagePath() const override { return {}; }
    bool NoCheck() const override { return false; }
    void SetDeviceSerial(const std::string&) override {}
    std::string DeviceSerial() const override { return {}; }
    std::string CfgSerialNumber() const override { return "----"; }
    void SetCfgSerialNumber(const std::string&) override {}
    int CfgDevType() const override { return 0; }
    void StoreCustomerFileAfterSerialChange() override {}
    void SetResultWord(int) override {}
    // Reports success while dropping the image, so the engine goes on along the path it takes
    // after a stored image.
    bool StoreReceivedImage(std::span<const std::uint8_t>) override { return true; }
    void SetCallbackPending(bool) override {}
    void SetCurConn(Cfg_Daten_Fkt*) override {}
    bool ServiceCenterMode() const override { return false; }
    bool ServerMode() const override { return false; }
    bool ExternalSoftware() const override { return false; }
    bool CallbackPending() const override { return false; }
    bool KeepLink() const override { return false; }
    void RestartCfgDataTimer() override {}
    void ShowDialLinkStart() override {}
    void ShowDeviceInStatusBar(const std::string&) override {}
    void SetHelpdeskLocalLink(bool) override {}
    void FillAcceptanceInput(devlink::AcceptanceInput&) const override {}
    std::string FormatDevTypText(const std::string& text) const override { return text; }
    std::string ScrambleText(const std::string& text) const override { return text; }
    void SetMinFwVersion(int) override {}
    void StoreAutoUpdateValues(int, const std::string&, int) override {}
    bool AutoUpdateActive() const override { return false; }
    bool AutoUpdateBeforeFinalStep() const override { return false; }
    bool AutoUpdateDevRead() const override { return false; }
    bool AutoUpdateContinuesWithCfg() const override { return false; }
    void SetAutoUpdateStep(int) override {}
    void SetAutoUpdateFirmwareFirst(bool) override {}
    void BeginAutoUpdate(int, const std::string&, int) override {}
    void HlpDskCommand(int, std::uint8_t, std::uint8_t, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&) override {}
    // Null also in the HELPDESK mode that kModes can choose, so engine code reached from here has
    // to manage without a view.
    devlink::HelpdeskView* Helpdesk() override { return nullptr; }
    void ProgressMax(std::uint32_t) override {}
    void ProgressPosition(std::uint32_t) override {}
    void ProgressStep(std::uint32_t) override {}
    void ProgressVisible(bool) override {}
    void ShowRemaining(std::int32_t) override {}
    void ShowConnectionPanels(int) override {}
    void HideDataPanel() override {}
    bool GsmPageOpen() const override { return false; }
    bool UmtsPageOpen() const override { return false; }
    void StoreProviders(bool, const std::uint8_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                        const std::string&, const std::string&) override {}
    std::string ProviderStateText(int state) const override { return std::to_string(state); }
    // The first level goes through unscaled and the other two are ignored: a level of 57 comes
    // back as 57.
    std::uint32_t SignalLevelToPercent(int level1, int, int) const override {
        return static_cast<std::uint32_t>(level1);
    }
    std::string HighTypeCodeText() const override { return {}; }
    void SetMeasurementKind(int) override {}
    int MeasurementLine() const override { return 0; }
    void StoreMeasurementResult(const std::uint8_t*, std::size_t) override {}
    int SelectedHlpDskNumber() const override { return 0; }
    bool ConvertVoiceFile(const std::string&, bool) override { return false; }
    devlink::AnnouncementTables* Announcements() override { return nullptr; }
    std::string CfgUserText() const override { return {}; }
    void RestartServerKeepAlive() override {}
    void SetServerKeepAliveInterval(int) override {}
    void ShowServerRegistered() override {}
    void ShowServerDisconnectReason(int) override {}
    void SetServerConn(Cfg_Daten_Fkt*) override {}
    void TermReceiveChar(std::uint8_t, std::size_t, std::size_t) override {}

    int traceLevel = 0;
    std::uint32_t kzvState = 0;
    std::string pendingFileError;
    // Borrowed, not owned: RunOne holds the engine in a unique_ptr and sets this pointer once the
    // constructor has returned.
    Cfg_Daten_Fkt* engine = nullptr;
    NullLink link;
};

// The one object that outlives an input. It is made before the first input and run until idle
// after each one, while Host, engine and cipher are new every time.
std::unique_ptr<rtl::ManualLoop> gLoop;

// Builds one server message as it goes over the wire: a body of sequence number, 'Z', type,
// payload length and payload, behind a four-byte head with the body's length and the cipher flag.
// All numbers are high byte first. A plain message with 30 bytes of payload has a body of 8 + 30 =
// 38 bytes, so the wire form is 42 bytes and starts 00 26 00 00.
Bytes Message(std::uint32_t seq, std::uint8_t type, const Bytes& payload, crypto::KZVAES_Fkt* cipher) {
    Bytes body{static_cast<std::uint8_t>(seq >> 24),
               static_cast<std::uint8_t>(seq >> 16),
               static_cast<std::uint8_t>(seq >> 8),
               static_cast<std::uint8_t>(seq),
               'Z',
               type,
               static_cast<std::uint8_t>(payload.size() >> 8),
               static_cast<std::uint8_t>(payload.size())};
    body.insert(body.end(), payload.begin(), payload.end());
    // The output has room for 16 bytes more than the body, and is then cut to the length
    // EncryptCbc reports. The swap comes before the head is built, because the head counts the
    // enciphered length, not the plain one.
    if (cipher) {
        Bytes out(body.size() + 16);
        std::uint32_t n = 0;
        cipher->EncryptCbc(body.data(), static_cast<std::uint32_t>(body.size()), out.data(), n);
        out.resize(n);
        body.swap(out);
    }
    // Two length bytes are enough here: a record carries at most 255 bytes of payload, so the body
    // is at most 263 bytes, or 279 with the cipher's extra room. The head itself stays
    // unenciphered.
    Bytes wire{static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size()), 0,
               static_cast<std::uint8_t>(cipher ? 1 : 0)};
    wire.insert(wire.end(), body.begin(), body.end());
    return wire;
}

void RunOne(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no setting to read, and size - 1 further down would wrap to a
    // huge length.
    if (size == 0) return;
    // Bit 0 enciphers, bit 1 selects records, bit 2 turns tracing on and bits 3 to 7 choose the
    // mode. So 0x1B is enciphered records without trace, and 0x1B >> 3 = 3 picks HELPDESK.
    const std::uint8_t setting = data[0];
    const bool enciphered = setting & 1;
    const bool structured = setting & 2;
    // Declared before the engine, which keeps working with it through callbacks. Locals are
    // destroyed in reverse order, so the engine goes first and the Host is still there during its
    // destructor.
    Host host;
    host.traceLevel = (setting & 4) ? 9 : 0;
    host.SetKZVState(1);
    auto engine = std::make_unique<Cfg_Daten_Fkt>(
        nullptr, 0, 5, "", "", static_cast<int>(kModes[(setting >> 3) % 6]), "password", nullptr, nullptr,
        nullptr, 0, enciphered ? kModuleKey : "", "", host);
    // Has to be set before the first ServerFeed, or ShowServerDeviceConnected would find null and
    // the login would not start.
    host.engine = engine.get();
    engine->ServerStart();
    engine->ServerDevId = "4711";

    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    // Raw bytes go in as a single piece, without sequence numbers or encipherment added, even when
    // the setting gave the engine a key.
    if (!structured) {
        engine->ServerFeed(rest);
        return;
    }
    // The server's cipher: a fresh chain under the connection key, as after the start message.
    std::unique_ptr<crypto::KZVAES_Fkt> cipher;
    // One cipher object serves the whole connection, so the messages have to be enciphered in the
    // order in which they are fed.
    if (enciphered) {
        std::uint8_t key[16];
        // The connection key is the built-in key XORed byte by byte with the module key. The
        // engine has the same two parts, one from its setting and one from its constructor
        // argument.
        for (int i = 0; i < 16; ++i)
            key[i] = static_cast<std::uint8_t>(kBuiltInKey[i] ^ kModuleKeyBytes[i]);
        cipher = std::make_unique<crypto::KZVAES_Fkt>();
        cipher->SetKey(key);
    }
    std::uint32_t seq = 1;
    // A record needs its three head bytes; one or two bytes left at the end are dropped. Each pass
    // moves on by at least 3, so the loop ends also when every payload is empty.
    for (std::size_t i = 0; i + 3 <= rest.size();) {
        const std::uint8_t control = rest[i];
        const std::uint8_t type = rest[i + 1];
        // The length byte is a wish, cut to what is left. With 10 bytes in rest and i = 0, a
        // length of 200 gives 7. The loop condition keeps the subtraction from going below zero.
        const std::size_t n = std::min<std::size_t>(rest[i + 2], rest.size() - i - 3);
        Bytes payload(rest.begin() + static_cast<std::ptrdiff_t>(i + 3),
                      rest.begin() + static_cast<std::ptrdiff_t>(i + 3 + n));
        i += 3 + n;
        // The top two bits skip up to three numbers, so numbering runs forward with gaps. From the
        // start value 1, a control byte of 0 makes the first message number 2, and 0xC0 makes it
        // 5.
        seq += 1 + (control >> 6);
        Bytes wire = Message(seq, type, payload, cipher.get());
        // The damage is done after encipherment, so it hits the head or the bytes as sent. Control
        // 0x05 gives 5 >> 1 = 2 and turns the third head byte from 0 into 0x5A. A message has at
        // least 12 bytes, so the modulo has no zero divisor, and XOR with a nonzero value surely
        // changes the byte. Bits 6 and 7 count towards the place as well as the number gap.
        if (control & 1) wire[(control >> 1) % wire.size()] ^= 0x5A;
        engine->ServerFeed(wire);
    }
}

// A few connections in records: the registration, a device connection with the device's
// acknowledgement and user string, terminal text, the server's device disconnect and end.
void WriteSeeds(const std::string& folder) {
    // Control byte 0 means undamaged and numbered on by one. The length goes into a single byte,
    // so a payload must stay within 255 bytes or the reader in RunOne would split the record
    // wrongly.
    auto record = [](Bytes& out, std::uint8_t type, const Bytes& payload) {
        out.push_back(0);
        out.push_back(type);
        out.push_back(static_cast<std::uint8_t>(payload.size()));
        out.insert(out.end(), payload.begin(), payload.end());
    };
    Bytes mpass(30);
    mpass[29] = 60;
    Bytes user(62, 0);
    const char serial[] = "12345678";
    // Eight characters are copied without the closing zero; the byte after them is zero from the
    // vector's fill.
    std::copy(serial, serial + 8, user.begin());
    user[14] = 7;
    user[15] = 11;
    user[18] = 0x57;
    user[19] = 0x07;
    user[34] = 0xB0;
    // The buffer is first made as large as a frame of this payload can get, then cut to the length
    // BuildFrame returns, so no unused tail enters the record.
    Bytes frame(devlink::MaxFrameLen(user.size()));
    frame.resize(devlink::BuildFrame('1', 'a', user, frame));
    int written = 0;
    // Each setting has bit 1 set, since the bytes that follow are records. 0x02 and 0x03 are
    // CFG_SENDEN plain and enciphered, 0x06 adds the trace, 0x12 is TERMINAL, 0x1B is HELPDESK
    // enciphered and 0x22 is KZV_GMA.
    for (std::uint8_t setting : {0x02, 0x03, 0x06, 0x12, 0x1B, 0x22}) {
        Bytes seed{setting};
        record(seed, 0x01, mpass);
        record(seed, 0x00, {});
        record(seed, 0x03, {});
        record(seed, 0x40, {devlink::ACK});
        record(seed, 0x40, frame);
        record(seed, 0x40, {'t', 'e', 'x', 't', '\r'});
        record(seed, 0x04, {2});
        record(seed, 0x02, {});
        // The stream is a temporary, so each file is closed at the end of the statement, before
        // the next one is opened.
        std::ofstream(folder + "/seed" + std::to_string(written++), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    std::printf("%d server seeds written to %s\n", written, folder.c_str());
}

} // namespace

// libFuzzer calls this once before the first input. A variable that is set but empty counts as not
// set. Writing seeds ends the process here, before a loop exists or an input runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("ORVELL_FUZZ_WRITE_SEEDS"); seeds != nullptr && *seeds != 0) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    gLoop = std::make_unique<rtl::ManualLoop>(rtl::ManualLoop::Clock::Virtual);
    return 0;
}

// RunOne has destroyed engine and Host by the time the loop runs, so work still queued is done
// without them. Emptying the queue here keeps one input's leftovers out of the next, which a
// repeatable finding depends on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunOne(data, size);
    gLoop->RunUntilIdle();
    return 0;
}
