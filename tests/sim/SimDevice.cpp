/*
 * Plays the device end of the link without a thread of its own: time comes in as nowMs, and bytes
 * leave only when the caller fetches them. Received bytes run through the decoder; a good frame is
 * acknowledged, then handled, and its answers collect in queue_. Pump moves one queued frame at a
 * time into flight_ and its encoded bytes into outbox_, from which TakeDue hands over what is due.
 * An ACK, or running out of retries, frees the flight for the next frame. Entry points lock
 * mutex_; helpers such as Queue, Pump and Log expect it held, while Wake must be called without
 * it.
 */
#include "SimDevice.h"

#include "ByteCursor.h"
#include "DeviceCommands.h"
#include "DeviceReports.h"
#include "FrameEncoder.h"
#include "Scramble.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

constexpr std::size_t kTranscriptLines = 4000;
// A read answer puts seven bytes before its data (type, function, four of offset, one of count),
// so a full block makes a payload of 250 bytes, and the count still fits its single byte.
constexpr std::size_t kMaxReadBlock = 243;

// -1 means the frame has no sub code. For DKMD_DAFCT the function is in byte 1, since byte 0 holds
// the data type; the other two commands carry theirs in byte 0.
int SubCode(const Frame& f) {
    if (f.type != kTypeData || f.payload.empty()) return -1;
    if (f.cmd == DKMD_DAFCT) return f.payload.size() > 1 ? f.payload[1] : -1;
    if (f.cmd == HDREQ || f.cmd == BKMD_KEY_REQ) return f.payload[0];
    return -1;
}

// Builds the transcript text for a frame. The payload of a login is masked, so the password never
// reaches the transcript through here.
std::string Describe(const Frame& f) {
    char head[64];
    std::snprintf(head, sizeof head, "%c 0x%02X len %zu", f.type, f.cmd, f.payload.size());
    std::string s = head;
    if (f.type == kTypeCtrl && f.cmd == BCTRL_LOGIN) return s + " payload ****";
    const int sub = SubCode(f);
    if (sub >= 0) s += " sub " + std::to_string(sub);
    return s;
}

// Uses a decoder of its own, so the state of the device's decoder_ is untouched. One good frame
// anywhere in the bytes is enough for true.
bool DecodesAsGoodFrame(const std::vector<std::uint8_t>& bytes) {
    FrameDecoder d;
    for (std::uint8_t b : bytes)
        if (d.Feed(b) == DecodeEvent::Frame) return true;
    return false;
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

// The generator and the memory are built from s_, not from the moved-from parameter, so s_ has to
// stay declared before both members.
SimDevice::SimDevice(SimSettings settings)
    : s_(std::move(settings)), rng_(s_.seed), memory_(s_.imageCapacity, s_.voiceCapacity, s_.moduleCapacity) {
}

void SimDevice::SetWakeHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(hook);
}

void SimDevice::SetRequestHook(RequestHook hook) {
    std::lock_guard lock(mutex_);
    requestHook_ = std::move(hook);
}

// The hook is copied under the lock and called after its release, so a hook that calls back into
// the device does not meet a mutex its own thread still holds.
void SimDevice::Wake() {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        hook = wake_;
    }
    if (hook) hook();
}

void SimDevice::Log(std::string line) {
    transcript_.push_back(std::move(line));
    if (transcript_.size() > kTranscriptLines) transcript_.pop_front();
}

// ---- input ----

void SimDevice::Receive(std::span<const std::uint8_t> bytes, std::uint64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Time only moves forward here; a caller with an older nowMs works at the latest time seen.
    now_ = std::max(now_, nowMs);
    if (s_.silent || LinkDown()) return;
    for (std::uint8_t b : bytes) {
        // Ctrl-C outside a frame reads as a stray end byte; the console takes it all the same.
        if (b == kEtx && !decoder_.InFrame()) terminalInput_.push_back(static_cast<char>(b));
        switch (decoder_.Feed(b)) {
        case DecodeEvent::Frame:
            OnFrame(decoder_.LastFrame());
            break;
        case DecodeEvent::BadSum:
            ++stats_.badFramesIn;
            Log("<-- frame with a wrong sum");
            SendLone(kNak);
            break;
        case DecodeEvent::TooShort:
            Log("<-- frame too short, dropped");
            break;
        case DecodeEvent::Ack:
        case DecodeEvent::Nak:
            OnProgramAck(b);
            break;
        case DecodeEvent::NotTaken:
            ConsoleInput(b);
            break;
        case DecodeEvent::Taken:
            break;
        }
        // OnFrame can switch the device to silent in the middle of a block; the remaining bytes
        // are then dropped and Pump is not run.
        if (s_.silent) return;
    }
    Pump();
}

void SimDevice::OnFrame(const Frame& f) {
    // goodFrames_ counts the frames that got past the fault draws. With silentAfterFrames = 2 two
    // frames are handled; the third finds the count at 2 and gets not even an ACK.
    if (s_.silentAfterFrames >= 0 && goodFrames_ >= s_.silentAfterFrames) {
        s_.silent = true;
        Log("falls silent");
        return;
    }
    if (s_.silentAtCfgStop && f.type == '2' && f.cmd == 'D' && f.payload.size() > 1 && f.payload[0] == 1 &&
        f.payload[1] == 3) {
        s_.silent = true;
        Log("falls silent at the configuration's stop request");
        return;
    }
    if (rng_.Chance(s_.inFrames.dropPct)) {
        ++stats_.faults;
        Log("fault: program frame lost (" + Describe(f) + ")");
        return;
    }
    // The frame is neither counted nor handled, so when the program repeats it after the NAK it is
    // treated as a new one.
    if (rng_.Chance(s_.inFrames.corruptPct) || rng_.Chance(s_.nakPct)) {
        ++stats_.faults;
        Log("fault: program frame answered with NAK (" + Describe(f) + ")");
        SendLone(kNak);
        return;
    }
    ++goodFrames_;
    ++stats_.framesIn;
    // The ACK goes straight to outbox_ while answers wait in queue_ for Pump, so sending it before
    // Handle puts it ahead of the answers. commands_ also records frames that Handle then refuses.
    SendLone(kAck);
    commands_.push_back({f.type, f.cmd, SubCode(f)});
    Log("<-- " + Describe(f));
    Handle(f);
}

void SimDevice::OnProgramAck(std::uint8_t b) {
    if (rng_.Chance(s_.inAckDropPct)) {
        ++stats_.faults;
        Log(b == kAck ? "fault: program ACK lost" : "fault: program NAK lost");
        return;
    }
    // An answer can only belong to a frame that has gone out.
    if (!flight_.active || flight_.sentAt > now_) {
        // sentAt can lie ahead of now_ for a delayed frame: one due at 1500 cannot be answered by
        // an ACK that arrives at 1200, so that ACK is stray and the frame stays in flight.
        Log(b == kAck ? "<-- stray ACK" : "<-- stray NAK");
        return;
    }
    if (b == kAck) {
        Log("<-- ACK");
        flight_.active = false;
        return;
    }
    Log("<-- NAK");
    // NAKs and time-outs draw on the same retry count. With frameRetries = 2 a frame goes through
    // Transmit at most three times; then it is given up and the next queued frame gets its turn.
    if (flight_.retriesLeft <= 0) {
        ++stats_.framesGivenUp;
        Log("frame given up after NAK");
        flight_.active = false;
        return;
    }
    --flight_.retriesLeft;
    ++stats_.resends;
    Transmit();
}

// ---- requests ----

bool SimDevice::Refused(const Frame& f) {
    const int sub = SubCode(f);
    // The first matching rule answers. A positive times counts down in s_ itself, 0 is a rule used
    // up, and a negative value never runs out: times = 2 refuses two matching frames and lets the
    // third through. A negative sub or dataType matches anything; a set dataType matches only
    // DKMD_DAFCT frames.
    for (RefusalRule& r : s_.refusals) {
        if (r.type != f.type || r.cmd != f.cmd || r.times == 0) continue;
        if (r.sub >= 0 && r.sub != sub) continue;
        if (r.dataType >= 0 && (f.cmd != DKMD_DAFCT || f.payload.empty() || f.payload[0] != r.dataType))
            continue;
        if (r.times > 0) --r.times;
        ++stats_.refusals;
        Log(std::string("--> refusal ") + static_cast<char>(r.answer));
        QueueStatus(r.answer);
        return true;
    }
    return false;
}

// True means the caller may go on, because no login is required or one has been made. On false the
// refusal is already queued, so callers simply return.
bool SimDevice::NeedsLogin() {
    if (!s_.requireLogin || loggedIn_) return true;
    Log("--> BSTAT_NAK_PWD (no login)");
    QueueStatus(BSTAT_NAK_PWD);
    return false;
}

void SimDevice::Handle(const Frame& f) {
    // Refusal rules come before the hook, and the hook before the built-in answers. An answer from
    // the hook that holds no frames still ends the handling, leaving the program with just the
    // ACK. The hook runs with mutex_ held, so it must not call the device's locking methods.
    if (Refused(f)) return;
    if (requestHook_) {
        if (auto answer = requestHook_(f)) {
            for (Frame& a : *answer)
                Queue(a.type, a.cmd, std::move(a.payload));
            return;
        }
    }
    if (f.type == kTypeBoot) {
        if (f.cmd == CMD_PROTOKOLL) {
            if (s_.answerProtokoll) {
                protokollSent_ = true;
                Queue(kTypeBoot, CMD_PROTOKOLL, {s_.protokollFlags});
            }
            return;
        }
        if (f.cmd == CMD_ENTER_BM || f.cmd == CMD_PUT_DATA || f.cmd == CMD_EXIT_BM) {
            BootFrame(f);
            return;
        }
        QueueStatus(BSTAT_NAK);
        return;
    }
    if (f.type == kTypeCtrl) {
        switch (f.cmd) {
        case BCTRL_REQUSER:
            // Must come before the answer is queued, because starting a session empties queue_.
            StartSession();
            Log("--> BSTAT_USERSTR");
            Queue(kTypeCtrl, BSTAT_USERSTR, UserStringPayload(s_.identity));
            return;
        case BCTRL_LOGIN:
            Login(f);
            return;
        case BCTRL_LOGOUT:
            loggedIn_ = false;
            Log("logged out");
            return;
        default:
            break;
        }
        // The user string request, login and logout are handled above this check, since a program
        // has to be able to use them before it is logged in.
        if (!NeedsLogin()) return;
        switch (f.cmd) {
        case BCTRL_UHR:
            SetClock(f);
            return;
        case BCTRL_SOFTWARE:
        case BCTRL_WEITERLEITEN:
            QueueStatus(BSTAT_ACK);
            return;
        default:
            QueueStatus(BSTAT_NAK);
            return;
        }
    }
    if (f.type == kTypeData) {
        if (!NeedsLogin()) return;
        switch (f.cmd) {
        case DKMD_DAFCT:
            DataFunction(f);
            return;
        case BKMD_REM_KEEPALIVE:
            return;
        case HDREQ:
            HelpdeskRequest(f);
            return;
        case BKMD_SCHALT_REQ:
        case BKMD_HELPCALL: {
            HdOutput out;
            helpdesk_.Request(s_, f.cmd, f.payload, now_, out);
            HelpdeskOut(out);
            return;
        }
        case BKMD_KEY_REQ:
            KeyRequest(f);
            return;
        case BKMD_GSM_PROVIDER_REQ:
            providerRequests_.push_back(f.payload);
            Log("--> BMLD_GSM_PROVIDER_RESP");
            Queue(kTypeData, BMLD_GSM_PROVIDER_RESP, GsmProviderReport(s_.gsm));
            return;
        case BKMD_DELETE_CFG:
            memory_.SetImage({});
            ++configDeletes_;
            Log("configuration deleted");
            if (s_.confirmDelete) QueueStatus(BSTAT_ACK);
            return;
        case BKMD_REM_BLKPROT:
            RemoteIn(f);
            return;
        default:
            QueueStatus(BSTAT_NAK);
            return;
        }
    }
    // Other frame types are acknowledged and dropped.
}

void SimDevice::StartSession() {
    // outbox_ is left alone: when BCTRL_REQUSER starts the session, the ACK for that very request
    // is already waiting there. Connected clears outbox_ itself.
    counterFirst_ = true;
    counterRepeat_ = false;
    loggedIn_ = false;
    session_ = Session::None;
    queue_.clear();
    timed_.clear();
    flight_.active = false;
    helpdesk_.SessionStarted();
}

void SimDevice::Login(const Frame& f) {
    const std::string given(f.payload.begin(), f.payload.end());
    const std::string expected = s_.loginInClear ? s_.password : ScramblePassword(s_.password);
    if (given == expected) {
        loggedIn_ = true;
        ++stats_.logins;
        Log("login accepted");
        QueueStatus(BSTAT_ACK);
        return;
    }
    // A failed attempt also ends an earlier successful login.
    loggedIn_ = false;
    ++stats_.failedLogins;
    Log("login refused");
    QueueStatus(s_.wrongPasswordAnswer);
}

void SimDevice::SetClock(const Frame& f) {
    ByteCursor c(f.payload);
    DeviceClock k;
    k.year = c.U8();
    k.month = c.U8();
    k.day = c.U8();
    k.hour = c.U8();
    k.minute = c.U8();
    k.second = c.U8();
    // Checked once after the six reads, so clock_ is replaced whole or not at all. Success queues
    // no status; the lone ACK is the answer.
    if (!c.Ok()) {
        QueueStatus(BSTAT_NAK);
        return;
    }
    clock_ = k;
    helpdesk_.ClockSet(s_);
    Log("clock set");
}

void SimDevice::DataFunction(const Frame& f) {
    ByteCursor c(f.payload);
    const std::uint8_t type = c.U8();
    const std::uint8_t fct = c.U8();
    if (!c.Ok() || !memory_.Knows(type)) {
        QueueStatus(BSTAT_NAK);
        return;
    }
    // A case that returns has settled its answer; one that breaks ends in the BSTAT_NAK at the
    // bottom.
    switch (fct) {
    case DKMD_DAFCT_WR_REQ:
    case DKMD_DAFCT_RD_REQ:
        // Remembered for the stop request, which decides from the open session and its type
        // whether something was written.
        session_ = fct == DKMD_DAFCT_WR_REQ ? Session::Write : Session::Read;
        sessionType_ = type;
        if (fct == DKMD_DAFCT_WR_REQ) memory_.ClearModule(type);
        QueueStatus(BSTAT_ACK);
        return;
    case DKMD_DAFCT_GETSIZE: {
        std::vector<std::uint8_t> p{type, DMLD_VFCT_SIZE};
        PutU32(p, memory_.Size(type));
        PutU32(p, memory_.Capacity(type));
        Queue(kTypeData, BMLD_DATA_ACCESS, std::move(p));
        return;
    }
    case DKMD_DAFCT_DELETE: {
        const std::uint32_t first = c.U32le();
        const std::uint32_t count = c.U32le();
        if (!c.Ok()) break;
        memory_.Erase(type, first, count);
        QueueStatus(BSTAT_ACK);
        return;
    }
    case DKMD_DAFCT_READ: {
        const std::uint32_t offset = c.U32le();
        const std::uint32_t count = c.U32le();
        const std::vector<std::uint8_t> data = memory_.Read(type, offset, count);
        if (!c.Ok() || data.empty()) break;
        // The lower bound keeps the loop advancing when readBlockSize is 0. With a block of 243,
        // 600 bytes go out as three frames of 243, 243 and 114 bytes, at the requested offset plus
        // 0, 243 and 486.
        const std::size_t block = std::clamp<std::size_t>(s_.readBlockSize, 1, kMaxReadBlock);
        for (std::size_t at = 0; at < data.size(); at += block) {
            const std::size_t n = std::min(block, data.size() - at);
            std::vector<std::uint8_t> p{type, DMLD_VFCT_READ};
            PutU32(p, offset + static_cast<std::uint32_t>(at));
            p.push_back(static_cast<std::uint8_t>(n));
            p.insert(p.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                     data.begin() + static_cast<std::ptrdiff_t>(at + n));
            Queue(kTypeData, BMLD_DATA_ACCESS, std::move(p));
        }
        return;
    }
    case DKMD_DAFCT_WRITE: {
        const std::uint32_t offset = c.U32le();
        const std::uint8_t n = c.U8();
        const auto data = c.Bytes(n);
        if (!c.Ok() || !memory_.Write(type, offset, data)) break;
        return; // the lone ACK was the answer
    }
    case DKMD_DAFCT_STOP: {
        // Byte 2: 1 while an automatic update has further steps to run.
        Log(std::string("data stop type ") + std::to_string(type) + (c.U8() != 0 ? " (update goes on)" : ""));
        // An image is committed only if the write session was opened for the configuration and the
        // stop names it too. A stop after a read, without a session or for another type gets a
        // plain BSTAT_ACK. Both flags are worked out before session_ is reset, since they read it.
        const bool imageWritten =
            session_ == Session::Write && sessionType_ == kDataConfig && type == kDataConfig;
        const bool moduleWritten =
            session_ == Session::Write && sessionType_ == type && type >= kDataModuleJez;
        session_ = Session::None;
        if (moduleWritten) {
            ModuleStop(type);
            return;
        }
        if (!imageWritten) {
            QueueStatus(BSTAT_ACK);
            return;
        }
        // The answer frame carries the verdict as its last byte, 1 or 0. Only an accepted image
        // advances imageGeneration_ and clears noCfg.
        const bool accepted = memory_.CommitImage(s_.configVerdict);
        if (accepted) {
            ++stats_.imagesAccepted;
            ++imageGeneration_;
            s_.identity.noCfg = false;
        } else {
            ++stats_.imagesRejected;
        }
        Log(accepted ? "--> configuration accepted" : "--> configuration rejected");
        Queue(kTypeData, BMLD_DATA_ACCESS,
              {kDataConfig, DMLD_VFCT_CFGRES, static_cast<std::uint8_t>(accepted)});
        return;
    }
    default:
        break;
    }
    Log("--> BSTAT_NAK (data function refused)");
    QueueStatus(BSTAT_NAK);
}

bool SimDevice::LinkDown() {
    // Tells whether the link is down, and also brings it back when its time is up: with
    // linkBackAt_ = 5000 a call at 4999 returns true, one at 5000 starts a fresh session and
    // returns false. Callers update now_ first.
    if (!linkDropped_ || now_ < linkBackAt_) return linkDropped_;
    // Back after its time down, as a device whose line was plugged in again.
    linkDropped_ = false;
    decoder_.Reset();
    StartSession();
    Log("link back");
    return false;
}

// ---- output ----

void SimDevice::Queue(std::uint8_t type, std::uint8_t cmd, std::vector<std::uint8_t> payload) {
    // The frame is only stored; its counter and encoding follow when Pump takes it.
    Frame f;
    f.type = type;
    f.cmd = cmd;
    f.payload = std::move(payload);
    queue_.push_back(std::move(f));
}

void SimDevice::PushOut(std::uint64_t due, std::vector<std::uint8_t> bytes) {
    // Later items never overtake earlier ones: a delay holds back what follows it.
    due = std::max(due, lastDue_);
    // After a frame due at 1500, a byte wanted at 1000 is also due at 1500. The outbox therefore
    // stays sorted by due time, which lets TakeDue and NextWake look at its front alone.
    lastDue_ = due;
    outbox_.push_back({due, std::move(bytes)});
}

// Lone bytes bypass queue_ and flight_, so an ACK need not wait for the frame in flight. The
// counters include bytes that a fault then loses.
void SimDevice::SendLone(std::uint8_t b) {
    b == kAck ? ++stats_.acksOut : ++stats_.naksOut;
    if (rng_.Chance(s_.outAcks.dropPct)) {
        ++stats_.faults;
        Log(b == kAck ? "fault: ACK lost" : "fault: NAK lost");
        return;
    }
    std::uint64_t due = now_;
    if (rng_.Chance(s_.outAcks.corruptPct)) {
        ++stats_.faults;
        b = static_cast<std::uint8_t>(b ^ (1u << rng_.Below(8)));
        Log("fault: lone byte corrupted");
    }
    if (rng_.Chance(s_.outAcks.delayPct)) {
        ++stats_.faults;
        due += s_.outAcks.delayMs;
        Log("fault: lone byte delayed");
    }
    PushOut(due, {b});
}

std::optional<std::uint8_t> SimDevice::NextCounter() {
    // The value has three bits and wraps after 7. From firstCounter = 6 the frames carry 6 with
    // the first flag, then 7, 0, 1; with FirstValueTwice they carry 6 with the flag, 6 without it,
    // then 7, 0.
    if (s_.counterMode == CounterMode::None) return std::nullopt;
    if (counterFirst_) {
        counterFirst_ = false;
        counterRepeat_ = s_.counterMode == CounterMode::FirstValueTwice;
        counter_ = s_.firstCounter & 0x07;
        return static_cast<std::uint8_t>(kCounterFlag | kCounterFirst | counter_);
    }
    if (counterRepeat_) {
        counterRepeat_ = false;
        return static_cast<std::uint8_t>(kCounterFlag | counter_);
    }
    counter_ = (counter_ + 1) & 0x07;
    return static_cast<std::uint8_t>(kCounterFlag | counter_);
}

std::vector<std::uint8_t> SimDevice::Corrupted(const std::vector<std::uint8_t>& frame) {
    // The 8-bit sum cannot see every flip: a run count of zero bytes may change and still add up.
    // Only flips that the receiver can tell from a good frame are injected.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::vector<std::uint8_t> bytes = frame;
        // The first and last bytes are never hit: in a frame of 10 bytes the position is 1 to 8.
        // The frame must be longer than two bytes, which Transmit checks.
        const std::size_t at = 1 + rng_.Below(static_cast<std::uint32_t>(bytes.size() - 2));
        bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ (1u << rng_.Below(8)));
        if (!s_.corruptDetectably || !DecodesAsGoodFrame(bytes)) return bytes;
    }
    // No detectable flip was found in 16 tries; the caller treats the empty result as a lost
    // frame.
    return {};
}

// Serves first sendings and resends alike, drawing the faults anew each time.
void SimDevice::Transmit() {
    std::uint64_t due = now_;
    flight_.deadline = due + s_.ackTimeoutMs;
    if (rng_.Chance(s_.outFrames.dropPct)) {
        ++stats_.faults;
        // A lost frame still counts as sent and keeps its deadline, so the time-out in Pump brings
        // the resend.
        flight_.sentAt = now_;
        Log("fault: frame lost");
        return;
    }
    std::vector<std::uint8_t> bytes = flight_.bytes;
    if (rng_.Chance(s_.outFrames.corruptPct) && bytes.size() > 2) {
        ++stats_.faults;
        bytes = Corrupted(flight_.bytes);
        Log(bytes.empty() ? "fault: frame corrupted beyond recognition, lost" : "fault: frame corrupted");
        if (bytes.empty()) {
            flight_.sentAt = now_;
            return;
        }
    }
    if (rng_.Chance(s_.outFrames.delayPct)) {
        ++stats_.faults;
        due += s_.outFrames.delayMs;
        Log("fault: frame delayed");
    }
    if (!outbox_.empty() && outbox_.back().bytes.size() == 1 && rng_.Chance(s_.ackInsideFramePct)) {
        // Full duplex: the answer to the program's frame may cut into the device's own frame.
        ++stats_.faults;
        const std::uint8_t lone = outbox_.back().bytes[0];
        // The merged frame leaves no earlier than the lone byte would have. With that byte's own
        // item removed, lastDue_ falls back to the item before it, or to now_.
        due = std::max(due, outbox_.back().due);
        outbox_.pop_back();
        lastDue_ = outbox_.empty() ? now_ : outbox_.back().due;
        // The position runs from 1 to size - 1, so the byte lands after the frame's first byte and
        // before its last.
        const std::size_t at = 1 + rng_.Below(static_cast<std::uint32_t>(bytes.size() - 1));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), lone);
        Log("fault: lone byte inside the frame");
    }
    PushOut(due, std::move(bytes));
    // PushOut may have moved the frame behind earlier items, so both times come from lastDue_
    // rather than due. A frame leaving at 1300 with ackTimeoutMs = 2000 is given until 3300.
    flight_.sentAt = lastDue_;
    flight_.deadline = lastDue_ + s_.ackTimeoutMs;
}

void SimDevice::Pump() {
    ReleaseTimed();
    RemoteOut();
    // A frame given up here frees the flight at once, so the next queued frame can start in the
    // same call.
    if (flight_.active && now_ >= flight_.deadline) {
        if (flight_.retriesLeft > 0) {
            --flight_.retriesLeft;
            ++stats_.resends;
            Log("--> resend after time-out");
            Transmit();
        } else {
            ++stats_.framesGivenUp;
            Log("frame given up after time-out");
            flight_.active = false;
        }
    }
    HelpdeskPump();
    if (flight_.active || queue_.empty()) return;
    Frame f = std::move(queue_.front());
    queue_.pop_front();
    // Counter and encoding are fixed once per frame. A resend reuses flight_.bytes and so repeats
    // the same counter value.
    f.counter = NextCounter();
    flight_.active = true;
    flight_.bytes = EncodeFrame(f);
    flight_.retriesLeft = s_.frameRetries;
    ++stats_.framesOut;
    Transmit();
}

std::vector<std::uint8_t> SimDevice::TakeDue(std::uint64_t nowMs) {
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, nowMs);
    if (s_.silent || LinkDown()) {
        // Output not yet fetched is lost as well, including the ACK of a frame that was taken
        // before the device fell silent.
        queue_.clear();
        timed_.clear();
        outbox_.clear();
        flight_.active = false;
        return {};
    }
    std::vector<std::uint8_t> out;
    // A frame released by an ACK can go out in the same call.
    for (int round = 0; round < 2; ++round) {
        Pump();
        while (!outbox_.empty() && outbox_.front().due <= now_) {
            out.insert(out.end(), outbox_.front().bytes.begin(), outbox_.front().bytes.end());
            outbox_.pop_front();
        }
    }
    return out;
}

// Gives the earliest time at which TakeDue has work, or nothing when no event is pending. While
// the link is down only its return counts.
std::optional<std::uint64_t> SimDevice::NextWake() const {
    std::lock_guard lock(mutex_);
    if (s_.silent) return std::nullopt;
    if (linkDropped_) return linkBackAt_;
    std::optional<std::uint64_t> wake;
    auto take = [&wake](std::uint64_t t) { wake = wake ? std::min(*wake, t) : t; };
    if (!outbox_.empty()) take(outbox_.front().due);
    if (flight_.active) take(flight_.deadline);
    // now_ asks for a call at once, as the next frame is free to go.
    if (!flight_.active && !queue_.empty()) take(now_);
    if (!timed_.empty()) take(timed_.front().first);
    // A report that cannot go out while a frame waits for its ACK is no work in hand: a device
    // whose program has gone waits for its frame's time-out instead.
    const bool canSend = !flight_.active && queue_.empty();
    if (const auto helpdeskWake = helpdesk_.NextWake(canSend)) take(*helpdeskWake);
    if (unit_)
        if (const auto unitWake = unit_->NextWake()) take(*unitWake);
    return wake;
}

void SimDevice::Connected(std::uint64_t nowMs) {
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, nowMs);
    decoder_.Reset();
    outbox_.clear();
    // A delay left over from the previous link must not hold back the new session's output. Stored
    // memory, clock and statistics survive a new connection.
    lastDue_ = now_;
    protokollSent_ = false;
    linkDropped_ = false;
    linkDropPending_ = false;
    StartSession();
    Log("link session started");
}

// ---- settings and observation ----

void SimDevice::Configure(const std::function<void(SimSettings&)>& change) {
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t seed = s_.seed;
        change(s_);
        // The generator restarts only for a new seed, so changing another setting leaves the
        // sequence of fault draws running. The change function runs under the lock and must not
        // call the device's locking methods.
        if (s_.seed != seed) rng_.Seed(s_.seed);
    }
    Wake();
}

SimSettings SimDevice::Settings() const {
    std::lock_guard lock(mutex_);
    return s_;
}

void SimDevice::SendRelogin() {
    SendFrame(kTypeCtrl, BSTAT_RELOGIN, {});
}

void SimDevice::SendFrame(std::uint8_t type, std::uint8_t cmd, std::vector<std::uint8_t> payload) {
    {
        // No login or session check applies: the frame joins the end of queue_, and a session
        // start before its turn discards it.
        std::lock_guard lock(mutex_);
        Queue(type, cmd, std::move(payload));
    }
    Wake();
}

std::vector<std::uint8_t> SimDevice::StoredImage() const {
    std::lock_guard lock(mutex_);
    return memory_.Image();
}

void SimDevice::SetStoredImage(std::vector<std::uint8_t> image) {
    // Replaces the image directly, without the verdict of a stop request; imageGeneration_ and
    // noCfg stay as they are.
    std::lock_guard lock(mutex_);
    memory_.SetImage(std::move(image));
}

std::uint64_t SimDevice::ImageGeneration() const {
    std::lock_guard lock(mutex_);
    return imageGeneration_;
}

std::vector<std::uint8_t> SimDevice::VoiceMemory() const {
    std::lock_guard lock(mutex_);
    return memory_.Voice();
}

std::optional<DeviceClock> SimDevice::Clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

bool SimDevice::LoggedIn() const {
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

SimStats SimDevice::Stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

std::vector<TakenCommand> SimDevice::Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> SimDevice::Transcript() const {
    std::lock_guard lock(mutex_);
    return {transcript_.begin(), transcript_.end()};
}

} // namespace sim
