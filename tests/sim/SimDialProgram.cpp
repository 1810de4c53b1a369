/*
 * Plays a dial program over TCP: it takes text commands, places or offers calls, and carries bytes
 * between the program and a SimDevice while a call is up. In the new scheme commands have their
 * own connection and the data connection is opened towards the program; in the old scheme one
 * socket carries both, and "+++ATH" ends a call. A call is created by Dial, TakeCall or a
 * call-back connection, goes live in CallIsUp and is undone in EndCall. Work runs on the loop's
 * thread, where Turn moves due bytes; public methods enter through loop.Call or read the published
 * block.
 */
#include "SimDialProgram.h"

#include "Attachment.h"
#include "DeviceCommands.h"
#include "DialCommands.h"
#include "PeerFaults.h"
#include "PeerLoop.h"
#include "PeerNet.h"
#include "SimDevice.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace sim {

namespace {

// Bounds the command list and the transcript alike; the oldest line goes first.
constexpr std::size_t kDialTranscriptLines = 4000;
constexpr std::uint32_t kHeldFlushMs = 100; // "+" bytes that did not become "+++ATH" pass on
constexpr const char* kLineDropText = "DISCONNECT 16";

// The device is borrowed, not owned. It must outlive its use here, as the destructor still clears
// its wake hook when a call is up.
struct DialLine {
    SimDevice* device = nullptr;
    CallKind kind = CallKind::Isdn;
};

} // namespace

struct SimDialProgram::Impl {
    struct Call {
        // Timers and connect callbacks keep this number instead of a pointer and ask Current()
        // first, so one left over from an ended call cannot touch its successor.
        std::uint64_t serial = 0;
        DialLine line;
        std::string number;
        bool newScheme = true;
        bool up = false;
        std::unique_ptr<PeerStream> data; // new scheme: the connection to the program's port
        // -1 while no connect is under way.
        int connecting = -1;
        // Serves first the connect delay and later the planned call-back hang-up. The two cannot
        // overlap, as the second is set only once the call is up. 0 means none.
        PeerLoop::TimerId timer = 0;
        HangUpMatcher matcher; // old scheme
        PeerLoop::TimerId heldFlush = 0;
        DetectableFlipper toDevice, toProgram;
        std::deque<std::pair<std::uint64_t, std::vector<std::uint8_t>>> outQueue;
        std::uint64_t lastDue = 0;
        // Read from the device when the call comes up; a later change of the setting does not
        // alter this call.
        bool announcesCallBack = false;
        std::size_t userRequestsBefore = 0;
        bool callBackPlanned = false;
        std::uint64_t bytesToProgram = 0;
    };
    // Holds values rather than a reference to a Call, so `last` can outlive the call it describes.
    // There the id is of no use, and CallIn sets a new one.
    struct Incoming {
        std::string id;
        DialLine line;
        std::string number;
        bool newScheme = true;
    };

    explicit Impl(DialSettings settings) : s(std::move(settings)), rng(s.seed) {}

    // The loop's thread owns everything down to the published block.
    DialSettings s;
    SimRandom rng;
    // Declared ahead of the listeners, streams and call that refer to it: members are destroyed in
    // reverse order, so the loop goes after them.
    PeerLoop loop;
    PeerListener cmdListener{loop}, dataListener{loop}, callBackListener{loop};
    std::map<std::string, DialLine> numbers;
    std::optional<DialLine> defaultLine;
    std::unique_ptr<PeerStream> cmd, term; // command connection; the old scheme's data socket
    DialLineSplitter cmdLines, termLines;
    std::unique_ptr<Call> call;
    std::optional<Incoming> incoming, last; // the call offered; the last call placed or taken
    std::uint64_t nextSerial = 1;
    int nextCallId = 1;
    int commandsSeen = 0;
    // Stays set once silentAfterCommands has struck, until Configure clears it.
    bool silent = false;
    // Counts of dials still to spoil. A negative value spoils dials without end, because only
    // positive ones are counted down.
    int failDialsLeft = 0, errorDialsLeft = 0;

    // Guards the members below it, which any thread may read. The loop's own state above is not
    // covered.
    mutable std::mutex pub;
    DialStats stats;
    bool callUp = false, newScheme = true;
    std::string lastNumber;
    CallKind lastKind = CallKind::Isdn;
    std::uint16_t cmdPort = 0, dataPort = 0;
    std::deque<std::string> commands, transcript;

    // `f` must not call Log, Fault or Publish: they take the same mutex, which is not recursive.
    template <class F> void Publish(F f) {
        std::lock_guard lock(pub);
        f();
    }
    void Log(std::string line) {
        std::lock_guard lock(pub);
        transcript.push_back(std::move(line));
        if (transcript.size() > kDialTranscriptLines) transcript.pop_front();
    }
    void Fault(const std::string& what) {
        Publish([&] { ++stats.faults; });
        Log("fault: " + what);
    }
    bool Current(std::uint64_t serial) const { return call && call->serial == serial; }
    // Decides which dial command is accepted: 326 and up take the new one, 325 and below the old
    // one, and the other gets ERROR.
    bool VersionIsNew() const { return DialVersionNumber(s.version) >= 326; }
    // Results go to the command connection in the new scheme and to the data socket in the old.
    // Either may be null, which Reply handles.
    PeerStream* ResultStream(bool forNewScheme) const { return forNewScheme ? cmd.get() : term.get(); }

    void Reply(PeerStream* to, const std::string& text);
    void Error(PeerStream* to);
    bool CountCommand(const std::string& line);
    void OnCmdAccept(int fd);
    void OnDataAccept(int fd, bool callBackPort);
    void OnCmdLine(const DialLineSplitter::Line& l);
    void OnTermLine(const DialLineSplitter::Line& l);
    void OnTermBytes(std::span<const std::uint8_t> bytes);
    void Dial(const std::string& number, bool newScheme, std::uint16_t port);
    std::optional<DialLine> Lookup(const std::string& number) const;
    void ConnectData(std::uint16_t port);
    void CallIsUp();
    void EndCall(const std::string& why);
    void ProgramHangUp(PeerStream* channel);
    void DropLine();
    void CallIn();
    void TakeCall(const std::string& id, std::uint16_t port);
    void ToDevice(std::vector<std::uint8_t> bytes);
    void ToProgram(std::vector<std::uint8_t> bytes);
    void Flush(std::uint64_t now);
    void PlanCallBack();
    std::optional<std::uint64_t> Turn();
};

void SimDialProgram::Impl::Reply(PeerStream* to, const std::string& text) {
    if (silent || s.faults.silent) return;
    if (!to || !to->IsOpen()) {
        Log("no connection for \"" + text + "\"");
        return;
    }
    Log("-> " + text);
    to->Send(text + "\r\n");
}

void SimDialProgram::Impl::Error(PeerStream* to) {
    // Tested here although Reply tests it too, so that an ERROR withheld by silence is not
    // counted.
    if (silent || s.faults.silent) return;
    Publish([&] { ++stats.errors; });
    Reply(to, "ERROR");
}

// Records a command and tells whether to act on it. On false the caller must neither carry it out
// nor answer.
bool SimDialProgram::Impl::CountCommand(const std::string& line) {
    ++commandsSeen;
    Publish([&] {
        commands.push_back(line);
        if (commands.size() > kDialTranscriptLines) commands.pop_front();
    });
    Log("<- " + line);
    // With silentAfterCommands at 2, commands 1 and 2 are served; the third is recorded, sets
    // `silent` and gets nothing. 0 silences the first, a negative value turns the fault off.
    if (s.faults.silentAfterCommands >= 0 && commandsSeen > s.faults.silentAfterCommands && !silent) {
        silent = true;
        Fault("the dial program falls silent");
    }
    return !(silent || s.faults.silent);
}

void SimDialProgram::Impl::OnCmdAccept(int fd) {
    Publish([&] { ++stats.commandConnections; });
    if (s.faults.refuseCommandConnections) {
        Fault("command connection refused");
        ::close(fd);
        return;
    }
    // The program's last words on the old connection (a hang-up, its close) came first.
    if (cmd) cmd->Drain();
    // Drops half a line left from the old connection, which would otherwise run into the first
    // line of the new one.
    cmdLines = {};
    cmd = std::make_unique<PeerStream>(
        loop, fd,
        [this](std::span<const std::uint8_t> b) {
            for (const auto& l : cmdLines.Feed(b))
                OnCmdLine(l);
        },
        [this] {
            Log("command connection closed by the program");
            cmd.reset();
            // A new-scheme call depends on the command connection. An old-scheme call lives on the
            // data socket and goes on.
            if (call && call->newScheme) EndCall("the command connection ended");
        });
    Log("command connection");
}

void SimDialProgram::Impl::OnDataAccept(int fd, bool callBackPort) {
    Publish([&] { ++stats.dataConnections; });
    if (term) term->Drain();
    // The old scheme's call runs over this very socket, so it cannot survive a replacement.
    if (call && !call->newScheme) EndCall("a new data connection replaced the old");
    termLines = {};
    term = std::make_unique<PeerStream>(
        loop, fd, [this](std::span<const std::uint8_t> b) { OnTermBytes(b); },
        [this] {
            Log("data connection closed by the program");
            term.reset();
            if (call && !call->newScheme) EndCall("the data connection ended");
        });
    Log(callBackPort ? "data connection on the call-back port" : "data connection");
    // No command follows in this case. The connection itself accepts the offer, so the call is
    // built here and skips the connect delay.
    if (callBackPort && incoming && !incoming->newScheme) {
        // The program took the incoming call by connecting: the call stands at once.
        Publish([&] { ++stats.callsTaken; });
        call = std::make_unique<Call>();
        call->serial = nextSerial++;
        call->line = incoming->line;
        call->number = incoming->number;
        call->newScheme = false;
        // Copied before the offer is cleared, so that CallIn can offer the same device again.
        last = incoming;
        incoming.reset();
        CallIsUp();
    }
}

void SimDialProgram::Impl::OnCmdLine(const DialLineSplitter::Line& l) {
    if (!CountCommand(l.tooLong ? "(line too long)" : l.text)) return;
    if (l.tooLong) {
        Error(cmd.get());
        return;
    }
    const DialCommand c = ParseDialCommand(l.text);
    switch (c.kind) {
    case DialCommand::Kind::Version:
        Publish([&] { ++stats.versionQueries; });
        Reply(cmd.get(), "v=" + s.version);
        Reply(cmd.get(), "OK");
        return;
    case DialCommand::Kind::DialNew:
        // Leaves the switch for the ERROR at the end, as an unknown command does.
        if (!VersionIsNew()) break;
        Dial(c.number, true, c.port);
        return;
    case DialCommand::Kind::Take:
        TakeCall(c.callId, c.port);
        return;
    case DialCommand::Kind::HangUp:
        ProgramHangUp(cmd.get());
        return;
    default:
        break;
    }
    Error(cmd.get());
}

void SimDialProgram::Impl::OnTermLine(const DialLineSplitter::Line& l) {
    if (!CountCommand(l.tooLong ? "(line too long)" : l.text)) return;
    const DialCommand c = l.tooLong ? DialCommand{} : ParseDialCommand(l.text);
    // Port 0 is a filler: the old scheme opens no connection of its own, and the call uses the
    // socket the command came on.
    if (c.kind == DialCommand::Kind::DialOld && !VersionIsNew()) {
        Dial(c.number, false, 0);
        return;
    }
    if (c.kind == DialCommand::Kind::HangUp) {
        ProgramHangUp(term.get());
        return;
    }
    Error(term.get());
}

// The old scheme's socket has two modes. Until the call is up its bytes are command lines; from
// then on they are device data, searched only for the hang-up sequence.
void SimDialProgram::Impl::OnTermBytes(std::span<const std::uint8_t> bytes) {
    if (!(call && !call->newScheme && call->up)) {
        for (const auto& l : termLines.Feed(bytes)) {
            OnTermLine(l);
            if (call && !call->newScheme && call->up) break; // what follows would be device bytes
        }
        return;
    }
    bool hungUp = false;
    std::vector<std::uint8_t> pass = call->matcher.Feed(bytes, hungUp);
    // Passed on before the hang-up is handled, so data ahead of "+++ATH" still reaches the device
    // while the call is up.
    ToDevice(std::move(pass));
    if (hungUp) {
        // The sequence counts as a command. Under a silence fault it is therefore recorded but
        // ignored, and the call stays up.
        if (CountCommand("+++ATH")) ProgramHangUp(term.get());
        return;
    }
    // A running timer is not restarted: a "+" at 0 ms and another at 60 ms both pass on at 100 ms.
    if (call->matcher.Holding() && !call->heldFlush) {
        const std::uint64_t serial = call->serial;
        call->heldFlush = loop.After(kHeldFlushMs, [this, serial] {
            if (!Current(serial)) return;
            call->heldFlush = 0;
            ToDevice(call->matcher.TakeHeld());
        });
    }
}

std::optional<DialLine> SimDialProgram::Impl::Lookup(const std::string& number) const {
    auto it = numbers.find(number);
    if (it != numbers.end()) return it->second;
    // May be empty as well, which Dial answers as an unknown number.
    return defaultLine;
}

void SimDialProgram::Impl::Dial(const std::string& number, bool scheme, std::uint16_t port) {
    PeerStream* results = ResultStream(scheme);
    // Published before any test, so refused and failed dials count too and show up in LastNumber.
    Publish([&] {
        ++stats.dials;
        lastNumber = number;
        newScheme = scheme;
    });
    if (call) {
        Log("a call stands already");
        Error(results);
        return;
    }
    // This fault answers ERROR without a CALL_START, unlike failDialsLeft, which fails the dial
    // after it. At 2, the next two dials get ERROR and the third goes on.
    if (errorDialsLeft != 0) {
        if (errorDialsLeft > 0) --errorDialsLeft;
        Publish([&] { ++stats.failedDials; });
        Fault("dial answered ERROR");
        Error(results);
        return;
    }
    const std::optional<DialLine> line = Lookup(number);
    Reply(results, "CALL_START");
    if (!line || failDialsLeft != 0) {
        std::string cause = s.unknownNumberCause;
        // An unknown number fails with its own cause and does not use up one of the failures
        // ordered.
        if (line) {
            if (failDialsLeft > 0) --failDialsLeft;
            Fault("dial failed");
            cause = s.faults.failCause;
        }
        Publish([&] { ++stats.failedDials; });
        Reply(results, "CONNECT_FAIL '" + cause);
        return;
    }
    Publish([&] { lastKind = line->kind; });
    call = std::make_unique<Call>();
    call->serial = nextSerial++;
    call->line = *line;
    call->number = number;
    call->newScheme = scheme;
    // Set before the call connects, so CallIn can offer this device even if the call never came
    // up.
    last = Incoming{"", *line, number, scheme};
    if (s.faults.neverConnect) {
        Fault("the call never connects");
        // The call stays without a timer and never goes up. It still blocks further dials with
        // ERROR until it is hung up or its connection ends.
        return;
    }
    const std::uint32_t delay = line->kind == CallKind::Isdn ? s.isdnConnectMs : s.modemConnectMs;
    const std::uint64_t serial = call->serial;
    call->timer = loop.After(delay, [this, serial, port] {
        if (!Current(serial)) return;
        call->timer = 0;
        // After the delay the new scheme still has to reach the program's port, and reports the
        // connect only when that succeeds. The old scheme has its socket already.
        if (call->newScheme) {
            ConnectData(port);
            return;
        }
        CallIsUp(); // published before the program can see the connect
        Reply(term.get(), call->line.kind == CallKind::Isdn ? s.isdnConnectText : s.modemConnectText);
    });
}

void SimDialProgram::Impl::ConnectData(std::uint16_t port) {
    const std::uint64_t serial = call->serial;
    call->connecting = ConnectTcp(loop, s.programHost, port, [this, serial](int fd) {
        if (!Current(serial)) {
            // The call ended during the connect, so no one else will take this socket.
            if (fd >= 0) ::close(fd);
            return;
        }
        call->connecting = -1;
        if (fd < 0) {
            Publish([&] { ++stats.failedDials; });
            Log("the program's data port does not answer");
            // A plain reset is enough: the call was never up, so there is no wake hook or stream
            // to undo.
            call.reset();
            Reply(cmd.get(), "CONNECT_FAIL '" + s.noDataPortCause);
            return;
        }
        call->data = std::make_unique<PeerStream>(
            loop, fd,
            [this](std::span<const std::uint8_t> b) {
                ToDevice({b.begin(), b.end()});
            },
            [this, serial] {
                if (!Current(serial)) return;
                Log("the program closed the data connection");
                // Dropped first, so that EndCall finds no stream to close.
                call->data.reset();
                EndCall("the program closed the data connection");
                Reply(cmd.get(), "CALL_END");
            });
        CallIsUp(); // published before the program can see the connect
        Reply(cmd.get(), call->line.kind == CallKind::Isdn ? s.isdnConnectText : s.modemConnectText);
    });
}

// Needs `call` with its line set and, in the new scheme, its data stream in place, because bytes
// can flow from the next Turn on.
void SimDialProgram::Impl::CallIsUp() {
    Call& c = *call;
    c.up = true;
    SimDevice* d = c.line.device;
    // Lets output queued by a test, outside Receive, wake the loop. EndCall takes the hook away
    // again.
    d->SetWakeHook([this] { loop.Wake(); });
    // Starts a new session, so nothing left from an earlier call is sent into this one.
    d->Connected(PeerClockMs());
    c.announcesCallBack = d->Settings().identity.callback;
    if (c.announcesCallBack) {
        // The device's list may hold requests from earlier calls. With two in it now, PlanCallBack
        // waits for a third.
        const auto taken = d->Commands();
        c.userRequestsBefore = static_cast<std::size_t>(
            std::count(taken.begin(), taken.end(), TakenCommand{kTypeCtrl, BCTRL_REQUSER, -1}));
    }
    Publish([&] {
        ++stats.callsUp;
        callUp = true;
    });
    Log("call up to " + c.number + (c.newScheme ? "" : " (old scheme)"));
}

// Does nothing without a call, so it can be called untested. It sends no result text; that is left
// to the caller, because it differs by who ended the call.
void SimDialProgram::Impl::EndCall(const std::string& why) {
    if (!call) return;
    Call& c = *call;
    if (c.up) c.line.device->SetWakeHook(nullptr);
    if (c.timer) loop.Cancel(c.timer);
    if (c.heldFlush) loop.Cancel(c.heldFlush);
    CancelConnect(loop, c.connecting);
    if (c.data) c.data->Close();
    // Copied because `c` refers to the object that reset() destroys. Only calls that were up count
    // as ended.
    const bool wasUp = c.up;
    call.reset();
    Publish([&] {
        if (wasUp) ++stats.callsEnded;
        callUp = false;
    });
    Log("call ended: " + why);
}

void SimDialProgram::Impl::ProgramHangUp(PeerStream* channel) {
    Publish([&] { ++stats.hangUps; });
    // Noted before EndCall clears it. A hang-up without a call gets a plain OK and no CALL_END.
    const bool had = call != nullptr;
    EndCall("hung up by the program");
    // One write: the program searches each piece it reads as a whole, so the answer must not
    // come in one piece or in two as the loopback happens to split it.
    Reply(channel, had ? "OK\r\nCALL_END" : "OK");
}

void SimDialProgram::Impl::DropLine() {
    if (!call) return;
    // EndCall destroys the call, yet the result must still go to the stream of its scheme.
    const bool scheme = call->newScheme;
    Publish([&] { ++stats.lineDrops; });
    EndCall("the line dropped");
    Reply(ResultStream(scheme), kLineDropText);
}

void SimDialProgram::Impl::CallIn() {
    if (call) {
        Log("no incoming call while a call stands");
        return;
    }
    if (!last) {
        Log("no device to call in");
        return;
    }
    // A second CallIn replaces an offer not yet taken. Its id is new, so a take with the old id
    // gets ERROR.
    incoming = *last;
    incoming->id = std::to_string(nextCallId++);
    Publish([&] { ++stats.incomingCalls; });
    std::uint16_t port = dataListener.Port();
    // The old scheme announces the call-back port instead, since connecting there is how the
    // program accepts. That listener opens at the first need and then stays.
    if (!incoming->newScheme) {
        if (!callBackListener.Listening()) {
            std::string error;
            if (!callBackListener.Listen(
                    s.bindAddress, s.callBackPort, [this](int fd) { OnDataAccept(fd, true); }, &error))
                Log("call-back port: " + error);
        }
        port = callBackListener.Port();
    }
    // Each field has an opening quote only: id 1, caller 555 and port 7000 give CALL_TERM '1 '555
    // '7000.
    Reply(ResultStream(incoming->newScheme),
          "CALL_TERM '" + incoming->id + " '" + s.callerNumber + " '" + std::to_string(port));
}

void SimDialProgram::Impl::TakeCall(const std::string& id, std::uint16_t port) {
    // Old-scheme offers are refused here; they are taken through the call-back port.
    if (call || !incoming || !incoming->newScheme || incoming->id != id) {
        Error(cmd.get());
        return;
    }
    Publish([&] {
        ++stats.callsTaken;
        lastNumber = incoming->number;
        lastKind = incoming->line.kind;
        newScheme = true;
    });
    call = std::make_unique<Call>();
    call->serial = nextSerial++;
    call->line = incoming->line;
    call->number = incoming->number;
    call->newScheme = true;
    last = incoming;
    // The offer is used up even if the program's port then fails to answer; another try needs a
    // new CallIn.
    incoming.reset();
    ConnectData(port);
}

void SimDialProgram::Impl::ToDevice(std::vector<std::uint8_t> bytes) {
    // Bytes that arrive before the call is up are discarded without a fault entry.
    if (bytes.empty() || !call || !call->up) return;
    if (rng.Chance(s.faults.dropToDevicePct)) {
        Fault("bytes to the device lost");
        return;
    }
    if (rng.Chance(s.faults.corruptToDevicePct) && call->toDevice.Flip(bytes, rng)) {
        Fault("a bit of the bytes to the device flipped");
    } else {
        // Untouched bytes are shown to the flipper too, so it follows everything in this direction
        // that is not lost.
        call->toDevice.Pass(bytes);
    }
    Publish([&] { stats.bytesToDevice += bytes.size(); });
    call->line.device->Receive(bytes, PeerClockMs());
}

// Turn calls this only with a call that is up, so `call` is used untested.
void SimDialProgram::Impl::ToProgram(std::vector<std::uint8_t> bytes) {
    Call& c = *call;
    if (rng.Chance(s.faults.dropToProgramPct)) {
        Fault("bytes to the program lost");
        return;
    }
    if (rng.Chance(s.faults.corruptToProgramPct) && c.toProgram.Flip(bytes, rng)) {
        Fault("a bit of the bytes to the program flipped");
    } else {
        c.toProgram.Pass(bytes);
    }
    const std::uint64_t now = PeerClockMs();
    // Never earlier than the piece before, which keeps the order. With a delay of 300, a piece at
    // 1000 is due at 1300; an undelayed one at 1050 then also waits until 1300.
    std::uint64_t due = std::max(now, c.lastDue);
    if (rng.Chance(s.faults.delayToProgramPct)) {
        due += s.faults.delayMs;
        Fault("bytes to the program delayed");
    }
    c.lastDue = due;
    c.outQueue.emplace_back(due, std::move(bytes));
}

void SimDialProgram::Impl::Flush(std::uint64_t now) {
    while (call && !call->outQueue.empty() && call->outQueue.front().first <= now) {
        std::vector<std::uint8_t> bytes = std::move(call->outQueue.front().second);
        call->outQueue.pop_front();
        PeerStream* to = call->newScheme ? call->data.get() : term.get();
        // The piece is already off the queue, so without a connection it is lost and not counted.
        if (!to) continue;
        Publish([&] { stats.bytesToProgram += bytes.size(); });
        // Total and serial are copied because Send may destroy the call, after which `call` must
        // not be read.
        const std::uint64_t total = call->bytesToProgram += bytes.size();
        const std::uint64_t serial = call->serial;
        to->Send(bytes); // a failing socket ends the call from inside
        if (!Current(serial)) return;
        // Checked after whole pieces: with a limit of 100 and pieces of 60, the line drops after
        // the second, at 120 bytes. The total starts at 0 with each call.
        if (s.faults.hangUpAfterBytes >= 0 &&
            total >= static_cast<std::uint64_t>(s.faults.hangUpAfterBytes)) {
            Fault("the line drops");
            DropLine();
            return;
        }
    }
}

void SimDialProgram::Impl::PlanCallBack() {
    Call& c = *call;
    if (!s.autoCallBack || !c.announcesCallBack || c.callBackPlanned) return;
    SimDevice* d = c.line.device;
    if (d->NextWake()) return; // the user string is still on its way, or waits for its ACK
    const auto taken = d->Commands();
    const auto requests = static_cast<std::size_t>(
        std::count(taken.begin(), taken.end(), TakenCommand{kTypeCtrl, BCTRL_REQUSER, -1}));
    // Commands only grows during the call, so a higher count means the user string was asked for
    // in this one.
    if (requests <= c.userRequestsBefore) return;
    c.callBackPlanned = true;
    Log("the device will call back");
    const std::uint64_t serial = c.serial;
    c.timer = loop.After(s.callBackHangUpMs, [this, serial, d] {
        if (!Current(serial)) return;
        call->timer = 0;
        // Switched off before the device calls in; otherwise that call would announce a call-back
        // again and be hung up in turn.
        d->Configure([](SimSettings& ds) { ds.identity.callback = false; });
        DropLine();
        // Needs no serial, as the call is over by now. Should the program have dialled again,
        // CallIn sees the standing call and does nothing.
        loop.After(s.callBackDelayMs, [this] { CallIn(); });
    });
}

// The loop's turn hook: it moves device output and returns when to run next. Without a live call
// it returns nothing, and the loop waits for events.
std::optional<std::uint64_t> SimDialProgram::Impl::Turn() {
    if (!call || !call->up) return std::nullopt;
    const std::uint64_t now = PeerClockMs();
    std::vector<std::uint8_t> bytes = call->line.device->TakeDue(now);
    if (!bytes.empty()) ToProgram(std::move(bytes));
    Flush(now);
    // Flush can end the call through a failed socket or the drop fault.
    if (!call || !call->up) return std::nullopt;
    PlanCallBack();
    std::optional<std::uint64_t> wake = call->line.device->NextWake();
    // Takes the earlier of the two times. UINT64_MAX stands for a device with nothing planned, so
    // the queued piece then decides.
    if (!call->outQueue.empty()) wake = std::min(wake.value_or(UINT64_MAX), call->outQueue.front().first);
    return wake;
}

SimDialProgram::SimDialProgram(DialSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {
    impl_->failDialsLeft = impl_->s.faults.failDials;
    impl_->errorDialsLeft = impl_->s.faults.errorDials;
}

SimDialProgram::~SimDialProgram() {
    // Comes first, so that no callback runs on the loop's thread while the call and streams are
    // taken apart here.
    impl_->loop.Stop();
    // The hook points into Impl, and a device that lives on would call into freed memory.
    if (impl_->call && impl_->call->up) impl_->call->line.device->SetWakeHook(nullptr);
    if (impl_->call) CancelConnect(impl_->loop, impl_->call->connecting);
    impl_->call.reset();
    impl_->cmd.reset();
    impl_->term.reset();
}

bool SimDialProgram::Start(std::string* error) {
    Impl& d = *impl_;
    if (!d.cmdListener.Listen(
            d.s.bindAddress, d.s.commandPort, [&d](int fd) { d.OnCmdAccept(fd); }, error))
        return false;
    if (!d.dataListener.Listen(
            d.s.bindAddress, d.s.dataPort, [&d](int fd) { d.OnDataAccept(fd, false); }, error))
        return false;
    d.Publish([&] {
        d.cmdPort = d.cmdListener.Port();
        d.dataPort = d.dataListener.Port();
    });
    // Set before the loop starts, so its first turn already serves calls.
    d.loop.SetTurnHook([&d] { return d.Turn(); });
    return d.loop.Start(error);
}

std::uint16_t SimDialProgram::CommandPort() const {
    std::lock_guard lock(impl_->pub);
    return impl_->cmdPort;
}

std::uint16_t SimDialProgram::DataPort() const {
    std::lock_guard lock(impl_->pub);
    return impl_->dataPort;
}

void SimDialProgram::AddNumber(const std::string& number, SimDevice& device, CallKind kind) {
    // Adding a number again replaces its device for later dials. A standing call keeps the line it
    // copied.
    impl_->loop.Call([&] { impl_->numbers[number] = DialLine{&device, kind}; });
}

void SimDialProgram::SetDefaultLine(SimDevice& device, CallKind kind) {
    impl_->loop.Call([&] { impl_->defaultLine = DialLine{&device, kind}; });
}

void SimDialProgram::Configure(const std::function<void(DialSettings&)>& change) {
    impl_->loop.Call([&] {
        Impl& d = *impl_;
        const DialFaults before = d.s.faults;
        change(d.s);
        // Reloaded only when the setting itself changes: with 2 set and one used, changing
        // something else leaves 1. Setting 2 again does not refill it.
        if (d.s.faults.failDials != before.failDials) d.failDialsLeft = d.s.faults.failDials;
        if (d.s.faults.errorDials != before.errorDials) d.errorDialsLeft = d.s.faults.errorDials;
        // Only with both silence faults off does the program speak again. commandsSeen runs on:
        // after 5 commands, a new limit of 3 silences the sixth.
        if (!d.s.faults.silent && d.s.faults.silentAfterCommands < 0) d.silent = false;
    });
}

DialSettings SimDialProgram::Settings() const {
    DialSettings copy;
    // `copy` is filled on the loop's thread, so this relies on Call returning only after the
    // function has run.
    impl_->loop.Call([&] { copy = impl_->s; });
    return copy;
}

void SimDialProgram::DropLine() {
    impl_->loop.Call([d = impl_.get()] { d->DropLine(); });
}

void SimDialProgram::CallIn() {
    impl_->loop.Call([d = impl_.get()] { d->CallIn(); });
}

void SimDialProgram::DropCommandConnection() {
    impl_->loop.Call([d = impl_.get()] {
        if (!d->cmd) return;
        d->Fault("command connection dropped");
        d->cmd.reset();
        // No result text is sent, since the connection that would carry it is gone.
        if (d->call && d->call->newScheme) d->EndCall("the command connection ended");
    });
}

void SimDialProgram::DropDataConnection() {
    impl_->loop.Call([d = impl_.get()] {
        // In the new scheme EndCall closes the call's own stream and the command connection stays,
        // without a CALL_END. In the old scheme the socket itself goes, with or without a call.
        if (d->call && d->call->newScheme && d->call->data) {
            d->Fault("data connection dropped");
            d->EndCall("the data connection was dropped");
            return;
        }
        if (!d->term) return;
        d->Fault("data connection dropped");
        d->term.reset();
        if (d->call && !d->call->newScheme) d->EndCall("the data connection was dropped");
    });
}

void SimDialProgram::SendResult(std::string text) {
    impl_->loop.Call([d = impl_.get(), t = std::move(text)] {
        // Follows the standing call's scheme, or the version's when there is none. The text goes
        // out as given, with no line end added, no log entry and no regard to silence.
        PeerStream* to = d->ResultStream(d->call ? d->call->newScheme : d->VersionIsNew());
        if (to) to->Send(t);
    });
}

// This and the getters below take only `pub`, so they do not wait for the loop's thread.
DialStats SimDialProgram::Stats() const {
    std::lock_guard lock(impl_->pub);
    return impl_->stats;
}

bool SimDialProgram::CallUp() const {
    std::lock_guard lock(impl_->pub);
    return impl_->callUp;
}

bool SimDialProgram::NewScheme() const {
    std::lock_guard lock(impl_->pub);
    return impl_->newScheme;
}

std::string SimDialProgram::LastNumber() const {
    std::lock_guard lock(impl_->pub);
    return impl_->lastNumber;
}

CallKind SimDialProgram::LastKind() const {
    std::lock_guard lock(impl_->pub);
    return impl_->lastKind;
}

std::vector<std::string> SimDialProgram::Commands() const {
    std::lock_guard lock(impl_->pub);
    return {impl_->commands.begin(), impl_->commands.end()};
}

std::vector<std::string> SimDialProgram::Transcript() const {
    std::lock_guard lock(impl_->pub);
    return {impl_->transcript.begin(), impl_->transcript.end()};
}

} // namespace sim
