#pragma once
// A stand-in central server on a loopback TCP port, for the program's central-server link.
// It serves one program connection at a time (a new connection replaces the old one) and
// speaks, on its own thread:
//   program                                   server
//   KZVB_KT_MODI (seq 0, the step)       ->
//                                        <-   KZVB_TK_MPASS (challenge, keep-alive seconds)
//   KZVB_KT_REGIST (answer, user text)   ->
//                                        <-   KZVB_TK_IDLE (registered), or KZVB_TK_TRKZV
//   KZVB_KT_CONN / _CONGMA (device id)   ->
//                                        <-   KZVB_TK_CONN, or KZVB_TK_TRENN (unknown id)
//   KZVB_KT_DATA (device bytes)          <->  KZVB_TK_DATA (the device's bytes)
//   KZVB_KT_TRENN                        ->
//                                        <-   KZVB_TK_TRENN (reason)
//                                        <-   KZVB_TK_IDLE now and then (keep-alive)
// The wire format is in ServerWire.h, the registration answer in ServerRegistration.h.
//
// Encryption: with a module key every message body is AES-128-CBC. The program's MODI comes
// under the module key with a fresh chain; after it both directions use the connection key
// (built-in server key XOR module key); the program's chain runs on, the server's first reply
// after each MODI starts a new chain. A new TCP connection starts everything afresh.
//
// Sequence numbers: the program's must run 0 (the first MODI), then each the last plus the
// step of the last MODI (mod 2^32); anything else is a protocol error. The server numbers its
// own messages the same way from 0 with the program's step (the MPASS carries one step), or
// with ServerSettings::sequenceStep when that is set.
//
// Whatever breaks the protocol (format, sequence, a message out of turn, a wrong payload
// size) counts as a protocol error, is kept as LastError and ends the TCP connection.
//
// Every call is safe from any thread (but not from the device's own hooks); an action has run
// on the server's thread when the call returns, observations read what the thread published.
#include "ChainCipher.h"
#include "ServerRegistration.h"
#include "SimRandom.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class SimDevice;

/// Faults the server injects; percentages of the messages of that kind, drawn from one
/// generator seeded by ServerSettings::seed.
struct ServerFaults {
    double dropToProgramPct = 0; ///< the device's bytes of one KZVB_TK_DATA are lost
    double dropToDevicePct = 0;  ///< one KZVB_KT_DATA never reaches the device
    double corruptToProgramPct = 0;
    /// Where a corrupted KZVB_TK_DATA is hit: true, one bit of the message head (plain) or of
    /// the first cipher block (enciphered), which the program's reader must refuse; false, one
    /// bit of the device bytes where the device frame's sum shows it.
    bool corruptHeader = true;
    double delayToProgramPct = 0; ///< the message, and all after it, go out delayMs later
    std::uint32_t delayMs = 0;
    bool silent = false;             ///< answers nothing: no MPASS, no IDLE, no device bytes
    int silentAfterMessages = -1;    ///< falls silent after this many messages of the program
    int dropAfterMessages = -1;      ///< closes the TCP connection after this many messages
    bool refuseConnections = false;  ///< closes each new TCP connection at once
    bool refuseRegistration = false; ///< answers KZVB_TK_TRKZV even to a right answer
};

struct ServerSettings {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 0; ///< 0 takes a free port; Port() tells which
    /// Nothing: plain messages. A program that sends the other kind is refused.
    std::optional<Key128> moduleKey;
    /// The key the program must send in its MODI (with a module key), and with the module key
    /// the connection key; tests take it from the shipped settings file (ReadBuiltInServerKey).
    Key128 builtInServerKey{};
    /// The registration password the program must prove (its first 24 characters count).
    std::string password;
    std::uint8_t keepAliveSeconds = 60; ///< announced in the MPASS (byte 29); 0 keeps the program's
    /// KZVB_TK_IDLE every this many ms (steady clock) once registered; 0: only SendKeepAlive.
    std::uint32_t keepAliveEveryMs = 0;
    bool refuseVersion = false;           ///< MPASS byte 28 set: the program version is refused
    std::uint8_t disconnectReason = 0;    ///< in the KZVB_TK_TRENN that answers the program's
    std::uint8_t unknownDeviceReason = 1; ///< in the KZVB_TK_TRENN for an id not served
    std::size_t maxDataPayload = 1024;    ///< device bytes per KZVB_TK_DATA
    std::uint32_t sequenceStep = 0;       ///< step of the server's numbers; 0: the program's step
    std::optional<Words6> fixedChallenge; ///< nothing: random
    ServerFaults faults;
    std::uint64_t seed = 1;
};

struct ServerStats {
    int connections = 0;
    int modis = 0;
    int registrations = 0;        ///< right answers confirmed with KZVB_TK_IDLE
    int refusedRegistrations = 0; ///< answered with KZVB_TK_TRKZV
    int deviceConnects = 0;
    int refusedDeviceConnects = 0;
    int deviceDisconnects = 0; ///< KZVB_KT_TRENN of the program
    int dataIn = 0;            ///< KZVB_KT_DATA messages
    int dataOut = 0;           ///< KZVB_TK_DATA messages
    std::uint64_t bytesToDevice = 0;
    std::uint64_t bytesFromDevice = 0;
    int keepAlivesSent = 0; ///< KZVB_TK_IDLE after the registration
    int protocolErrors = 0;
    int faults = 0;
    int connectionsEnded = 0; ///< KZVB_TK_TRKZV sent
    int connectionsLost = 0;  ///< the program's TCP connection ended, either side
};

class SimCentralServer {
public:
    explicit SimCentralServer(ServerSettings settings);
    ~SimCentralServer();
    SimCentralServer(const SimCentralServer&) = delete;
    SimCentralServer& operator=(const SimCentralServer&) = delete;

    /// Listens and starts the thread.
    bool Start(std::string* error = nullptr);
    std::uint16_t Port() const;

    /// The device served under `id` (at most 12 characters); it must outlive the server or be
    /// removed. A connected device starts a new link session (SimDevice::Connected); while
    /// connected here it takes no other attachment. A removed device simply stops answering.
    void AddDevice(const std::string& id, SimDevice& device);
    void RemoveDevice(const std::string& id);

    void Configure(const std::function<void(ServerSettings&)>& change);
    ServerSettings Settings() const;

    // The server's own moves.
    void SendKeepAlive();
    /// The device is gone: KZVB_TK_TRENN with this reason.
    void DisconnectDevice(std::uint8_t reason);
    /// KZVB_TK_TRKZV, then the TCP connection is closed.
    void EndConnection();
    /// Closes the TCP connection without a word.
    void DropConnection();
    /// Any message, numbered and enciphered as the server's own.
    void SendMessage(std::uint8_t type, std::vector<std::uint8_t> payload);
    /// Bytes as they are (a malformed message, say), between the server's messages.
    void SendRaw(std::vector<std::uint8_t> bytes);
    /// The next message's number is one step further than it should be.
    void SkipSequenceNumber();

    // What the server saw.
    ServerStats Stats() const;
    bool ClientConnected() const;
    bool Registered() const;
    bool DeviceConnected() const;
    /// The id of the connected device, "" when none.
    std::string ConnectedDeviceId() const;
    /// The device was connected with KZVB_KT_CONGMA.
    bool Forwarding() const;
    /// The user text of the last registration (payload bytes 24-39 up to the first zero).
    std::string RegisteredUser() const;
    /// The program's current sequence step.
    std::uint32_t ProgramStep() const;
    /// The last protocol error, "" when none.
    std::string LastError() const;
    /// One line per message and event; never a key, password or answer.
    std::vector<std::string> Transcript() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// BuiltInServerKey of section [Crypto] of a settings file; false with a message for a missing
/// file, key or a value that is not 32 hexadecimal digits.
bool ReadBuiltInServerKey(const std::string& settingsFile, Key128& out, std::string* error = nullptr);

} // namespace sim
