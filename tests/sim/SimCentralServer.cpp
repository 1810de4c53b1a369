/*
 * Plays the central server for tests: it accepts the program's connection, takes it through key
 * exchange, registration and device connection, then relays bytes between the program and a
 * SimDevice. Incoming bytes pass from OnBytes through the reader to Handle, which checks the
 * sequence number and dispatches by type. Replies and device bytes pass through Send into a timed
 * queue that Flush empties. One loop thread runs all this and owns the single current session;
 * tests reach it through loop.Call or read copies published under a mutex. Settings can inject
 * losses, delays, bit flips and dropped connections.
 */
#include "SimCentralServer.h"

#include "Attachment.h"
#include "PeerFaults.h"
#include "PeerLoop.h"
#include "PeerNet.h"
#include "ServerWire.h"
#include "SimDevice.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>

namespace sim {

namespace {

constexpr std::size_t kServerTranscriptLines = 4000;

// The id ends at the first zero byte or after 13 bytes, so an id of full length needs no
// terminator. The longer KZVB_KT_CONGMA payload is read the same way, and its bytes from 13 on do
// not count towards the id.
std::string IdFrom(const std::vector<std::uint8_t>& payload) {
    std::string id;
    for (std::size_t i = 0; i < kConnPayload && i < payload.size() && payload[i] != 0; ++i)
        id += static_cast<char>(payload[i]);
    return id;
}

} // namespace

struct SimCentralServer::Impl {
    // Everything that belongs to one connection. A new connection gets a new Session, so sequence
    // numbers, keys and queued messages cannot carry over from the one before.
    struct Session {
        std::uint64_t serial = 0;
        std::unique_ptr<PeerStream> stream;
        ServerMessageReader reader;
        std::unique_ptr<ChainCipher> in, out; // present on an enciphered link
        enum class Phase { AwaitModi, AwaitRegist, Registered } phase = Phase::AwaitModi;
        bool anySeq = false;
        std::uint32_t lastSeq = 0;
        std::uint32_t step = 0;
        std::uint32_t outSeq = 0;
        // Makes the next Send advance the sequence number twice, which leaves a gap the program
        // can notice.
        bool skipNext = false;
        Words6 challenge{};
        SimDevice* device = nullptr;
        std::string deviceId;
        bool forwarding = false;
        int messagesIn = 0;
        // Once set, Send discards whatever it is given, while incoming messages are still checked
        // and handled.
        bool silent = false;
        bool closeWhenSent = false;
        // Each entry is the time it falls due and its wire bytes. Due times never decrease from
        // front to back, because lastDue is the lower limit for the next entry.
        std::deque<std::pair<std::uint64_t, std::vector<std::uint8_t>>> outQueue;
        std::uint64_t lastDue = 0;
        PeerLoop::TimerId keepAlive = 0;
        DetectableFlipper flipper;
    };

    // The seed is read from the member `s`, as the parameter has been moved from by then; this
    // relies on `s` being declared before `rng`.
    explicit Impl(ServerSettings settings) : s(std::move(settings)), rng(s.seed) {}

    // The loop's thread owns everything down to the published block.
    ServerSettings s;
    SimRandom rng;
    PeerLoop loop;
    // Declared after the loop, as are the session and the lingering streams, so that they are
    // destroyed before the loop they refer to.
    PeerListener listener{loop};
    std::map<std::string, SimDevice*> devices;
    std::unique_ptr<Session> session;
    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<PeerStream>> lingering; // closing once their bytes are out

    /// The session that `serial` names is still the current one (handlers outlive sessions).
    bool Current(std::uint64_t serial) const { return session && session->serial == serial; }

    // Guards the fields from here to the transcript, which the loop's thread writes and the tests'
    // threads read.
    mutable std::mutex pub;
    ServerStats stats;
    bool clientConnected = false, registered = false, deviceConnected = false, forwarding = false;
    std::string deviceId, user, lastError;
    std::uint32_t step = 0;
    std::uint16_t port = 0;
    std::deque<std::string> transcript;

    // `f` runs with the mutex held and must not call Publish, Log or Fault: std::mutex is not
    // recursive, so that would lock twice on one thread.
    template <class F> void Publish(F f) {
        std::lock_guard lock(pub);
        f();
    }
    void Log(std::string line) {
        std::lock_guard lock(pub);
        transcript.push_back(std::move(line));
        if (transcript.size() > kServerTranscriptLines) transcript.pop_front();
    }
    void Fault(const std::string& what) {
        Publish([&] { ++stats.faults; });
        Log("fault: " + what);
    }

    void OnAccept(int fd);
    void OnBytes(std::uint64_t serial, std::span<const std::uint8_t> bytes);
    void EndSession(const std::string& why);
    void ProtocolError(std::string why); // a copy: the text may live in the session it ends
    void Handle(const ServerMessage& m);
    void OnModi(const ServerMessage& m);
    void OnRegist(const ServerMessage& m);
    void OnConnect(const ServerMessage& m, bool gma);
    void OnTrenn(const ServerMessage& m);
    void OnData(const ServerMessage& m);
    void AttachDevice(SimDevice* d, const std::string& id, bool gma);
    void DetachDevice();
    void Send(std::uint8_t type, std::vector<std::uint8_t> payload, bool deviceBytes = false);
    void SendRaw(std::vector<std::uint8_t> bytes);
    void SendIdle();
    void ArmKeepAlive();
    void CloseWhenSent();
    void Flush(std::uint64_t now);
    std::optional<std::uint64_t> Turn();
};

void SimCentralServer::Impl::OnAccept(int fd) {
    Publish([&] { ++stats.connections; });
    // Refused before the current session is touched, so an existing connection goes on while new
    // ones are turned away.
    if (s.faults.refuseConnections) {
        Fault("connection refused");
        ::close(fd);
        return;
    }
    EndSession("replaced by a new connection");
    session = std::make_unique<Session>();
    const std::uint64_t serial = session->serial = nextSerial++;
    session->stream = std::make_unique<PeerStream>(
        loop, fd, [this, serial](std::span<const std::uint8_t> b) { OnBytes(serial, b); },
        [this, serial] {
            if (Current(serial)) EndSession("the program closed the connection");
        });
    // Only the incoming chain gets a key here, because the first message arrives under the module
    // key. OnModi gives both chains the connection key before it sends the challenge.
    if (s.moduleKey) {
        session->in = std::make_unique<ChainCipher>();
        session->out = std::make_unique<ChainCipher>();
        session->in->SetKey(*s.moduleKey);
    }
    Publish([&] {
        clientConnected = true;
        registered = deviceConnected = forwarding = false;
        deviceId.clear();
        step = 0;
    });
    Log(std::string("connection") + (s.moduleKey ? ", enciphered" : ", plain"));
}

// One read may hold several messages or part of one, so this loops until the reader wants more.
// The cipher is passed anew for each message, which lets the key set while handling KZVB_KT_MODI
// apply to a message that came in the same read.
void SimCentralServer::Impl::OnBytes(std::uint64_t serial, std::span<const std::uint8_t> bytes) {
    if (!Current(serial)) return;
    session->reader.Feed(bytes);
    for (;;) {
        ServerMessage m;
        const auto status = session->reader.Next(session->in.get(), m);
        if (status == ServerMessageReader::Status::NeedMore) return;
        if (status == ServerMessageReader::Status::Error) {
            ProtocolError(session->reader.ErrorText());
            return;
        }
        Handle(m);
        // Handling the message may have ended the session and destroyed the reader with it, so
        // this must be checked before the next round.
        if (!Current(serial)) return;
    }
}

// The one way a running session ends, whatever the reason. It does nothing without a session, so
// callers need not check first. The published step, user and last error stay readable afterwards.
void SimCentralServer::Impl::EndSession(const std::string& why) {
    if (!session) return;
    DetachDevice();
    // Published before the socket closes, so that a test that sees the end sees the count.
    Publish([&] {
        ++stats.connectionsLost;
        clientConnected = registered = deviceConnected = forwarding = false;
        deviceId.clear();
    });
    Log("connection ended: " + why);
    if (session->keepAlive) loop.Cancel(session->keepAlive);
    // The stream is null when Flush has moved it to `lingering` to finish writing; closing it here
    // would cut off its last bytes.
    if (session->stream) session->stream->Close();
    session.reset();
}

void SimCentralServer::Impl::ProtocolError(std::string why) {
    Publish([&] {
        ++stats.protocolErrors;
        lastError = why;
    });
    Log("protocol error: " + why);
    EndSession("protocol error");
}

void SimCentralServer::Impl::Handle(const ServerMessage& m) {
    Session& ss = *session;
    ++ss.messagesIn;
    Log("<- " + ServerTypeName(m.type, true) + " seq " + std::to_string(m.seq) + " size " +
        std::to_string(m.payload.size()));
    // The first message must carry 0, and each later one the previous number plus the step. With a
    // step of 7 from KZVB_KT_MODI the program sends 0, 7, 14; the unsigned sum wraps past the
    // 32-bit limit.
    const std::uint32_t expected = ss.anySeq ? ss.lastSeq + ss.step : 0;
    if (m.seq != expected) {
        ProtocolError("sequence number " + std::to_string(m.seq) + " where " + std::to_string(expected) +
                      " was due");
        return;
    }
    ss.anySeq = true;
    ss.lastSeq = m.seq;
    // With a limit of 2 the third message sets this off, and since it happens before the dispatch,
    // that message already gets no answer. A negative limit turns the fault off.
    if (s.faults.silentAfterMessages >= 0 && ss.messagesIn > s.faults.silentAfterMessages && !ss.silent) {
        ss.silent = true;
        Fault("the server falls silent");
    }
    // Covers the first phase for all types at once; the handlers check the later phases
    // themselves. KZVB_KT_MODI is accepted in every phase and starts the registration over.
    if (ss.phase == Session::Phase::AwaitModi && m.type != KZVB_KT_MODI) {
        ProtocolError(ServerTypeName(m.type, true) + " before KZVB_KT_MODI");
        return;
    }
    switch (m.type) {
    case KZVB_KT_MODI:
        OnModi(m);
        break;
    case KZVB_KT_REGIST:
        OnRegist(m);
        break;
    case KZVB_KT_CONN:
        OnConnect(m, false);
        break;
    case KZVB_KT_CONGMA:
        OnConnect(m, true);
        break;
    case KZVB_KT_TRENN:
        OnTrenn(m);
        break;
    case KZVB_KT_DATA:
        OnData(m);
        break;
    default:
        ProtocolError("unknown message " + ServerTypeName(m.type, true));
        return;
    }
    // Counted after the dispatch, so with a limit of 2 the second message is still handled before
    // the connection drops. The handler may have ended the session already, hence the test.
    if (session && s.faults.dropAfterMessages >= 0 && session->messagesIn >= s.faults.dropAfterMessages) {
        Fault("TCP connection dropped");
        EndSession("dropped by the server");
    }
}

// The payload holds the step in bytes 0 to 3 and, for an enciphered link, the built-in server key
// in bytes 4 to 19. The size check comes first because the reads below rely on it.
void SimCentralServer::Impl::OnModi(const ServerMessage& m) {
    if (m.payload.size() != kModiPayload) {
        ProtocolError("KZVB_KT_MODI with " + std::to_string(m.payload.size()) + " payload bytes");
        return;
    }
    Session& ss = *session;
    if (s.moduleKey) {
        if (!std::equal(s.builtInServerKey.begin(), s.builtInServerKey.end(), m.payload.begin() + 4)) {
            ProtocolError("KZVB_KT_MODI carries another built-in server key than the server's");
            return;
        }
        // The connection key is the built-in key XORed byte by byte with the module key: 0x5A and
        // 0x0F give 0x55. The message being handled is already deciphered, so the new key counts
        // from the next one.
        Key128 connection{};
        for (std::size_t i = 0; i < 16; ++i)
            connection[i] = static_cast<std::uint8_t>(s.builtInServerKey[i] ^ (*s.moduleKey)[i]);
        ss.in->SetKey(connection);
        ss.out->SetKey(connection);
        ss.out->RestartChain();
        connection.fill(0);
    }
    // Set only now, after Handle has checked this message's own number, so the new step applies
    // from the program's next message.
    ss.step = GetU32(m.payload, 0);
    ss.phase = Session::Phase::AwaitRegist;
    ss.challenge = s.fixedChallenge ? *s.fixedChallenge : RandomChallenge();
    Publish([&] {
        ++stats.modis;
        step = ss.step;
        registered = false;
    });
    Log("step " + std::to_string(ss.step));
    // The challenge words fill bytes 4 to 27, the last one starting at 4 + 4 * 5 = 24. The first
    // four bytes stay zero.
    std::vector<std::uint8_t> p(kMpassPayload, 0);
    for (std::size_t i = 0; i < 6; ++i)
        PutU32(p, 4 + 4 * i, ss.challenge[i]);
    // Refusing the version only sets this byte; the session stays open and still waits for a
    // registration.
    p[28] = s.refuseVersion ? 1 : 0;
    p[29] = s.keepAliveSeconds;
    Send(KZVB_TK_MPASS, std::move(p));
}

// Compares the six answer words with those computed from the password and this session's
// challenge. Success moves the phase on, so a second registration needs a new KZVB_KT_MODI first.
void SimCentralServer::Impl::OnRegist(const ServerMessage& m) {
    Session& ss = *session;
    if (ss.phase != Session::Phase::AwaitRegist) {
        ProtocolError("KZVB_KT_REGIST without a challenge");
        return;
    }
    if (m.payload.size() != kRegistPayload) {
        ProtocolError("KZVB_KT_REGIST with " + std::to_string(m.payload.size()) + " payload bytes");
        return;
    }
    Words6 answer{};
    for (std::size_t i = 0; i < 6; ++i)
        answer[i] = GetU32(m.payload, 4 * i);
    std::string who;
    // The user text takes the last 16 bytes and has no terminator when it fills them all.
    for (std::size_t i = 24; i < kRegistPayload && m.payload[i] != 0; ++i)
        who += static_cast<char>(m.payload[i]);
    const bool right = answer == RegistAnswer(s.password, ss.challenge);
    // Published before the verdict, so the name can be read after a refused attempt too.
    Publish([&] { user = who; });
    Log("registration of '" + who + "': answer " + (right ? "right" : "wrong"));
    if (!right || s.faults.refuseRegistration) {
        // Only a right answer that is turned away counts as an injected fault; a wrong one would
        // have been refused anyway.
        if (right) Fault("registration refused");
        Publish([&] {
            ++stats.refusedRegistrations;
            ++stats.connectionsEnded;
        });
        Send(KZVB_TK_TRKZV, {});
        CloseWhenSent();
        return;
    }
    ss.phase = Session::Phase::Registered;
    Publish([&] {
        ++stats.registrations;
        registered = true;
    });
    // Sending can end the session if the socket fails, which is why ArmKeepAlive looks for a
    // session again.
    Send(KZVB_TK_IDLE, {});
    ArmKeepAlive();
}

void SimCentralServer::Impl::OnConnect(const ServerMessage& m, bool gma) {
    const std::string name = gma ? "KZVB_KT_CONGMA" : "KZVB_KT_CONN";
    if (session->phase != Session::Phase::Registered) {
        ProtocolError(name + " before the registration");
        return;
    }
    if (m.payload.size() != (gma ? kCongmaPayload : kConnPayload)) {
        ProtocolError(name + " with " + std::to_string(m.payload.size()) + " payload bytes");
        return;
    }
    if (gma && m.payload[16] != 7) {
        ProtocolError("KZVB_KT_CONGMA byte 16 is " + std::to_string(m.payload[16]) + ", not 7");
        return;
    }
    const std::string id = IdFrom(m.payload);
    auto it = devices.find(id);
    // An unknown id is not a protocol error: the program gets a reason byte, the session goes on,
    // and a device attached earlier stays attached.
    if (it == devices.end()) {
        Publish([&] { ++stats.refusedDeviceConnects; });
        Log("no device '" + id + "'");
        Send(KZVB_TK_TRENN, {s.unknownDeviceReason});
        return;
    }
    // Device bytes are fetched only in Turn, so the confirmation sent next is queued ahead of the
    // new device's first data.
    AttachDevice(it->second, id, gma);
    Send(KZVB_TK_CONN, {});
}

void SimCentralServer::Impl::OnTrenn(const ServerMessage& m) {
    if (session->phase != Session::Phase::Registered) {
        ProtocolError("KZVB_KT_TRENN before the registration");
        return;
    }
    if (!m.payload.empty()) {
        ProtocolError("KZVB_KT_TRENN with " + std::to_string(m.payload.size()) + " payload bytes");
        return;
    }
    // The request is counted and answered even when no device is attached.
    DetachDevice();
    Publish([&] { ++stats.deviceDisconnects; });
    Send(KZVB_TK_TRENN, {s.disconnectReason});
}

void SimCentralServer::Impl::OnData(const ServerMessage& m) {
    if (session->phase != Session::Phase::Registered) {
        ProtocolError("KZVB_KT_DATA before the registration");
        return;
    }
    Publish([&] { ++stats.dataIn; });
    SimDevice* d = session->device;
    // Data can arrive with no device attached, for example after DisconnectDevice, so it is
    // dropped and logged without ending the session.
    if (!d) {
        Log("device bytes without a device, dropped");
        return;
    }
    if (rng.Chance(s.faults.dropToDevicePct)) {
        Fault("device bytes to the device lost");
        return;
    }
    Publish([&] { stats.bytesToDevice += m.payload.size(); });
    d->Receive(m.payload, PeerClockMs());
}

// Detaching first matters even for the same device: the old wake hook is cleared before the new
// one is set, not after.
void SimCentralServer::Impl::AttachDevice(SimDevice* d, const std::string& id, bool gma) {
    DetachDevice();
    session->device = d;
    session->deviceId = id;
    session->forwarding = gma;
    // Lets the device wake the loop when it has something to send, so that Turn runs and collects
    // the bytes.
    d->SetWakeHook([this] { loop.Wake(); });
    d->Connected(PeerClockMs());
    Publish([&] {
        ++stats.deviceConnects;
        deviceConnected = true;
        deviceId = id;
        forwarding = gma;
    });
    Log("device '" + id + "' connected" + (gma ? " for external software" : ""));
}

// Clears the hook so that the device, which the session does not own, no longer wakes this loop.
// Nothing is sent to the program; callers do that where it is wanted.
void SimCentralServer::Impl::DetachDevice() {
    if (!session || !session->device) return;
    session->device->SetWakeHook(nullptr);
    session->device = nullptr;
    Log("device '" + session->deviceId + "' disconnected");
    session->deviceId.clear();
    Publish([&] {
        deviceConnected = forwarding = false;
        deviceId.clear();
    });
}

// Turns a payload into a queued wire message. `deviceBytes` marks relayed traffic, and only that
// is subject to random loss, corruption and delay; control messages are held back only by silence
// or a pending close.
void SimCentralServer::Impl::Send(std::uint8_t type, std::vector<std::uint8_t> payload, bool deviceBytes) {
    if (!session || session->closeWhenSent) return;
    Session& ss = *session;
    if (ss.silent || s.faults.silent) return;
    // A lost message returns before the sequence number advances, so the program sees missing
    // device bytes but no gap in the numbers.
    if (deviceBytes && rng.Chance(s.faults.dropToProgramPct)) {
        Fault("device bytes to the program lost");
        return;
    }
    const bool corrupt = deviceBytes && rng.Chance(s.faults.corruptToProgramPct);
    bool corruptHead = corrupt && s.faults.corruptHeader;
    // The payload is flipped before it is enciphered, so the message still deciphers and passes
    // the format checks, and only the device bytes are wrong.
    if (corrupt && !s.faults.corruptHeader) {
        if (ss.flipper.Flip(payload, rng)) Fault("a bit of the device bytes flipped");
    } else if (deviceBytes) {
        ss.flipper.Pass(payload);
    }
    // The number advances before use, so the first message carries the step itself: with 7 the
    // server sends 7, then 14, and after a skip 28 instead of 21.
    const std::uint32_t by = s.sequenceStep ? s.sequenceStep : ss.step;
    ss.outSeq += by;
    if (ss.skipNext) {
        ss.outSeq += by;
        ss.skipNext = false;
    }
    std::vector<std::uint8_t> bytes = EncodeServerMessage(type, ss.outSeq, payload, ss.out.get());
    if (corruptHead) {
        // Enciphered, the head is the 4 clear bytes plus the first cipher block of 16, which hides
        // the header fields. The flip comes after encoding, so the outgoing chain itself stays
        // intact.
        const std::size_t head = ss.out ? 20 : kServerHeaderBytes;
        const std::size_t at = rng.Below(static_cast<std::uint32_t>(head));
        bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ (1u << rng.Below(8)));
        Fault("a bit of the message head flipped");
    }
    const std::uint64_t now = PeerClockMs();
    // A message may not overtake a delayed one. If one sent at 1000 is delayed by 200, another
    // sent at 1050 also falls due at 1200.
    std::uint64_t due = std::max(now, ss.lastDue);
    if (deviceBytes && rng.Chance(s.faults.delayToProgramPct)) {
        due += s.faults.delayMs;
        Fault("message delayed");
    }
    ss.lastDue = due;
    ss.outQueue.emplace_back(due, std::move(bytes));
    if (deviceBytes) {
        Publish([&] {
            ++stats.dataOut;
            stats.bytesFromDevice += payload.size();
        });
    }
    // Logged before Flush, because a failing socket there can destroy the session that `ss` refers
    // to.
    Log("-> " + ServerTypeName(type, false) + " seq " + std::to_string(ss.outSeq) + " size " +
        std::to_string(payload.size()));
    Flush(now);
}

// Bypasses the sequence count, the cipher and the silence settings, but still waits its turn
// behind delayed messages.
void SimCentralServer::Impl::SendRaw(std::vector<std::uint8_t> bytes) {
    if (!session) return;
    const std::uint64_t now = PeerClockMs();
    session->lastDue = std::max(now, session->lastDue);
    session->outQueue.emplace_back(session->lastDue, std::move(bytes));
    Log("-> raw bytes");
    Flush(now);
}

// Counts keep-alives only; the KZVB_TK_IDLE that confirms a registration goes straight through
// Send.
void SimCentralServer::Impl::SendIdle() {
    if (!session) return;
    Publish([&] { ++stats.keepAlivesSent; });
    Send(KZVB_TK_IDLE, {});
}

// Each firing sends one keep-alive and arms the next, reading the interval again, so a changed
// setting applies from the next round. An interval of 0 ends the chain.
void SimCentralServer::Impl::ArmKeepAlive() {
    if (!session || s.keepAliveEveryMs == 0) return;
    if (session->keepAlive) loop.Cancel(session->keepAlive);
    const std::uint64_t serial = session->serial;
    session->keepAlive = loop.After(s.keepAliveEveryMs, [this, serial] {
        if (!Current(serial)) return;
        // The timer has fired, so its id is cleared first; otherwise ArmKeepAlive would cancel an
        // id that is no longer pending.
        session->keepAlive = 0;
        SendIdle();
        ArmKeepAlive();
    });
}

void SimCentralServer::Impl::CloseWhenSent() {
    // From here on Send accepts nothing more, while messages already queued, delayed ones
    // included, still go out before the end.
    session->closeWhenSent = true;
    Flush(PeerClockMs());
}

// Hands over the messages that are due and carries out a pending close. The session may be gone on
// return, so callers must look at it again before using it.
void SimCentralServer::Impl::Flush(std::uint64_t now) {
    if (!session) return;
    const std::uint64_t serial = session->serial;
    // The entry is taken off the queue before it is sent and the session checked on every round,
    // since Send may destroy session and queue together.
    while (Current(serial) && !session->outQueue.empty() && session->outQueue.front().first <= now) {
        std::vector<std::uint8_t> bytes = std::move(session->outQueue.front().second);
        session->outQueue.pop_front();
        session->stream->Send(bytes); // a failing socket ends the session from inside
    }
    if (Current(serial) && session->closeWhenSent && session->outQueue.empty()) {
        // The stream finishes writing on its own; the session is over at once.
        session->stream->CloseWhenSent();
        // Moving the stream out keeps it alive until its bytes are written; Turn removes it once
        // it is closed.
        if (session->stream->IsOpen()) lingering.push_back(std::move(session->stream));
        EndSession("ended by the server");
    }
}

// The loop's turn hook: collects what the device has ready, sends what is due and returns the time
// of the next work, or nothing when there is none to wait for.
std::optional<std::uint64_t> SimCentralServer::Impl::Turn() {
    std::erase_if(lingering, [](const std::unique_ptr<PeerStream>& p) { return !p->IsOpen(); });
    if (!session) return std::nullopt;
    const std::uint64_t now = PeerClockMs();
    std::optional<std::uint64_t> wake;
    if (SimDevice* d = session->device) {
        std::vector<std::uint8_t> bytes = d->TakeDue(now);
        for (std::size_t off = 0; off < bytes.size() && session;) {
            // Cuts the bytes to the payload limit: 2500 bytes with a limit of 1000 go out as 1000,
            // 1000 and 500. The minimum of 1 keeps the loop advancing when the limit is set to 0.
            const std::size_t n = std::min(std::max<std::size_t>(s.maxDataPayload, 1), bytes.size() - off);
            Send(KZVB_TK_DATA,
                 {bytes.begin() + static_cast<std::ptrdiff_t>(off),
                  bytes.begin() + static_cast<std::ptrdiff_t>(off + n)},
                 true);
            off += n;
        }
        if (session && session->device) wake = session->device->NextWake();
    }
    if (!session) return std::nullopt;
    Flush(now);
    // The front entry is the earliest, so comparing it with the device's own wake time is enough.
    if (session && !session->outQueue.empty())
        wake = std::min(wake.value_or(UINT64_MAX), session->outQueue.front().first);
    return wake;
}

SimCentralServer::SimCentralServer(ServerSettings settings)
    : impl_(std::make_unique<Impl>(std::move(settings))) {}

SimCentralServer::~SimCentralServer() {
    // The loop stops first, because the steps below touch its thread's state from this one. The
    // hook is then cleared, as the device may outlive the server.
    impl_->loop.Stop();
    if (impl_->session && impl_->session->device) impl_->session->device->SetWakeHook(nullptr);
    impl_->session.reset();
    impl_->lingering.clear();
    impl_->listener.Close();
}

bool SimCentralServer::Start(std::string* error) {
    Impl& d = *impl_;
    if (!d.listener.Listen(
            d.s.bindAddress, d.s.port, [&d](int fd) { d.OnAccept(fd); }, error))
        return false;
    // The port is taken from the listener and published before the loop starts, so Port() is valid
    // as soon as Start has succeeded.
    d.Publish([&] { d.port = d.listener.Port(); });
    d.loop.SetTurnHook([&d] { return d.Turn(); });
    return d.loop.Start(error);
}

std::uint16_t SimCentralServer::Port() const {
    std::lock_guard lock(impl_->pub);
    return impl_->port;
}

// The server keeps only a pointer: the device must stay alive until RemoveDevice or the server's
// end. Adding an id again replaces the table entry, but a session already attached keeps its
// device.
void SimCentralServer::AddDevice(const std::string& id, SimDevice& device) {
    impl_->loop.Call([&] { impl_->devices[id] = &device; });
}

void SimCentralServer::RemoveDevice(const std::string& id) {
    impl_->loop.Call([&] {
        Impl& d = *impl_;
        // Detached before the entry goes, so the session keeps no pointer to a device the caller
        // may now destroy. The program is not told.
        if (d.session && d.session->device && d.session->deviceId == id) d.DetachDevice();
        d.devices.erase(id);
    });
}

void SimCentralServer::Configure(const std::function<void(ServerSettings&)>& change) {
    // Runs on the loop's thread, so no handler sees half a change. The random seed was used at
    // construction, so changing it here has no effect.
    impl_->loop.Call([&] { change(impl_->s); });
}

ServerSettings SimCentralServer::Settings() const {
    ServerSettings copy;
    impl_->loop.Call([&] { copy = impl_->s; });
    return copy;
}

void SimCentralServer::SendKeepAlive() {
    impl_->loop.Call([d = impl_.get()] { d->SendIdle(); });
}

void SimCentralServer::DisconnectDevice(std::uint8_t reason) {
    impl_->loop.Call([d = impl_.get(), reason] {
        if (!d->session) return;
        d->DetachDevice();
        d->Send(KZVB_TK_TRENN, {reason});
    });
}

// The orderly end: the program gets KZVB_TK_TRKZV and the queue empties before the close.
// DropConnection sends no message and discards what is still queued.
void SimCentralServer::EndConnection() {
    impl_->loop.Call([d = impl_.get()] {
        if (!d->session) return;
        d->Publish([&] { ++d->stats.connectionsEnded; });
        d->Send(KZVB_TK_TRKZV, {});
        d->CloseWhenSent();
    });
}

void SimCentralServer::DropConnection() {
    impl_->loop.Call([d = impl_.get()] { d->EndSession("dropped by the server"); });
}

void SimCentralServer::SendMessage(std::uint8_t type, std::vector<std::uint8_t> payload) {
    // Sent as a control message with the next sequence number; neither type nor payload is
    // checked, so tests can send malformed content in a valid frame.
    impl_->loop.Call(
        [d = impl_.get(), type, p = std::move(payload)]() mutable { d->Send(type, std::move(p)); });
}

void SimCentralServer::SendRaw(std::vector<std::uint8_t> bytes) {
    impl_->loop.Call([d = impl_.get(), b = std::move(bytes)]() mutable { d->SendRaw(std::move(b)); });
}

// A flag, not a count: two calls before the next message still skip one number. Without a session
// it does nothing.
void SimCentralServer::SkipSequenceNumber() {
    impl_->loop.Call([d = impl_.get()] {
        if (d->session) d->session->skipNext = true;
    });
}

// This and the getters below each lock on their own, so two calls in a row may show different
// moments; the counters within one Stats result belong together.
ServerStats SimCentralServer::Stats() const {
    std::lock_guard lock(impl_->pub);
    return impl_->stats;
}

bool SimCentralServer::ClientConnected() const {
    std::lock_guard lock(impl_->pub);
    return impl_->clientConnected;
}

bool SimCentralServer::Registered() const {
    std::lock_guard lock(impl_->pub);
    return impl_->registered;
}

bool SimCentralServer::DeviceConnected() const {
    std::lock_guard lock(impl_->pub);
    return impl_->deviceConnected;
}

std::string SimCentralServer::ConnectedDeviceId() const {
    std::lock_guard lock(impl_->pub);
    return impl_->deviceId;
}

bool SimCentralServer::Forwarding() const {
    std::lock_guard lock(impl_->pub);
    return impl_->forwarding;
}

std::string SimCentralServer::RegisteredUser() const {
    std::lock_guard lock(impl_->pub);
    return impl_->user;
}

// Keeps its value after the connection ends; the next accepted connection sets it to 0.
std::uint32_t SimCentralServer::ProgramStep() const {
    std::lock_guard lock(impl_->pub);
    return impl_->step;
}

std::string SimCentralServer::LastError() const {
    std::lock_guard lock(impl_->pub);
    return impl_->lastError;
}

std::vector<std::string> SimCentralServer::Transcript() const {
    std::lock_guard lock(impl_->pub);
    return {impl_->transcript.begin(), impl_->transcript.end()};
}

// Reads the file line by line and lets the first matching entry in the section decide. Section and
// key names match in any case, and lines starting with a semicolon are skipped.
bool ReadBuiltInServerKey(const std::string& settingsFile, Key128& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = settingsFile + ": " + why;
        return false;
    };
    std::ifstream in(settingsFile);
    if (!in) return fail("cannot be read");
    auto lower = [](std::string t) {
        for (char& c : t)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    // Also strips the carriage return that getline may leave on files with CRLF line ends, which
    // would otherwise spoil the section match and the key digits.
    auto trim = [](std::string t) {
        const auto b = t.find_first_not_of(" \t\r");
        const auto e = t.find_last_not_of(" \t\r");
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    };
    bool inCrypto = false;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            inCrypto = lower(line) == "[crypto]";
            continue;
        }
        const auto eq = line.find('=');
        // The test for a missing equals sign must come before the name is cut out, so that a line
        // without one is skipped.
        if (!inCrypto || eq == std::string::npos || lower(trim(line.substr(0, eq))) != "builtinserverkey")
            continue;
        if (!ParseKey128(trim(line.substr(eq + 1)), out))
            return fail("BuiltInServerKey is not 32 hexadecimal digits");
        return true;
    }
    return fail("no BuiltInServerKey in [Crypto]");
}

} // namespace sim
