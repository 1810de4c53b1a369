#pragma once
// The device side of the device link as a state machine without threads or clocks of its own:
// bytes from the program go in with the time they arrived, the device's bytes come out when
// they are due. Attachments (pseudo-terminal, TCP) drive it from a reader thread; tests drive it
// directly on their own time. Every call is safe from any thread.
//
// Every good frame of the program gets a lone ACK first (a wrong sum a NAK), then:
//   '0' '%'            -> '0' '%' with the block flags
//   '1' 'A'            -> the user string; starts a new session (logged out, counter from bit 6)
//   '1' 'B'            -> BSTAT_ACK, or the wrong-password refusal
//   '1' 'D', '1' 'H'   -> nothing more (clock stored; logged out)
//   '1' 'C', '1' 'I'   -> BSTAT_ACK
//   '2' 'D' 1, 2, 5    -> BSTAT_ACK (write or read session; delete)
//   '2' 'D' 4          -> size report: the stored size and the capacity of the data type
//   '2' 'D' 6          -> read blocks of the range asked for, each sent when the last was ACKed
//   '2' 'D' 7          -> nothing more (block stored), BSTAT_NAK past the capacity
//   '2' 'D' 3          -> after a configuration write the verdict report, else BSTAT_ACK
//   '2' 'Z'            -> nothing more
//   anything else      -> BSTAT_NAK; before the login BSTAT_NAK_PWD; other frame types nothing
// The device sends one frame at a time and waits for its ACK; a NAK or the time-out resends it.
#include "DeviceMemory.h"
#include "FrameDecoder.h"
#include "SimFrame.h"
#include "SimRandom.h"
#include "SimSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sim {

/// The clock as the program last set it (two-digit year).
struct DeviceClock {
    std::uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const DeviceClock&) const = default;
};

struct SimStats {
    int framesIn = 0;    ///< good frames of the program that the device took
    int badFramesIn = 0; ///< frames of the program answered with NAK for a wrong sum
    int acksOut = 0;
    int naksOut = 0;
    int framesOut = 0; ///< the device's frames, first transmissions
    int resends = 0;
    int framesGivenUp = 0;
    int faults = 0; ///< faults injected
    int logins = 0;
    int failedLogins = 0;
    int refusals = 0;
    int imagesAccepted = 0;
    int imagesRejected = 0;
};

/// One request of the program as the device took it.
struct TakenCommand {
    std::uint8_t type = 0;
    std::uint8_t cmd = 0;
    int sub = -1; ///< data function, helpdesk request code or key function; -1 for others
    bool operator==(const TakenCommand&) const = default;
};

class SimDevice {
public:
    explicit SimDevice(SimSettings settings = {});

    /// Bytes from the program, arrived at nowMs.
    void Receive(std::span<const std::uint8_t> bytes, std::uint64_t nowMs);
    /// Runs the resend timer and returns the device's bytes due by nowMs, in order.
    std::vector<std::uint8_t> TakeDue(std::uint64_t nowMs);
    /// When TakeDue has something to do next (absolute ms), or nothing when idle.
    std::optional<std::uint64_t> NextWake() const;
    /// A new link session (a TCP client came): output, frame state and login are dropped.
    void Connected(std::uint64_t nowMs);

    void Configure(const std::function<void(SimSettings&)>& change);
    SimSettings Settings() const;

    /// Asks the program for a new login (frame '1' 'i').
    void SendRelogin();
    /// Any frame, numbered and faulted as the device's own.
    void SendFrame(std::uint8_t type, std::uint8_t cmd, std::vector<std::uint8_t> payload);

    std::vector<std::uint8_t> StoredImage() const;
    void SetStoredImage(std::vector<std::uint8_t> image);
    /// Raised each time a written image was accepted.
    std::uint64_t ImageGeneration() const;
    std::vector<std::uint8_t> VoiceMemory() const;
    std::optional<DeviceClock> Clock() const;
    bool LoggedIn() const;
    SimStats Stats() const;
    std::vector<TakenCommand> Commands() const;
    /// What the device did, one line per step; login payloads are masked.
    std::vector<std::string> Transcript() const;

    /// Called (outside the device's lock) when output was queued other than from Receive, so a
    /// waiting attachment looks again.
    void SetWakeHook(std::function<void()> hook);

    /// Lets a test answer requests the device has no answer of its own for (or replace one):
    /// when the hook returns frames, they are the device's answer after its lone ACK. It runs
    /// under the device's lock and must not call the device.
    using RequestHook = std::function<std::optional<std::vector<Frame>>(const Frame& request)>;
    void SetRequestHook(RequestHook hook);

private:
    struct OutItem {
        std::uint64_t due;
        std::vector<std::uint8_t> bytes;
    };
    struct InFlight {
        bool active = false;
        std::vector<std::uint8_t> bytes;
        std::uint64_t sentAt = 0;
        std::uint64_t deadline = 0;
        int retriesLeft = 0;
    };
    enum class Session { None, Read, Write };

    void OnFrame(const Frame& f);
    void OnProgramAck(std::uint8_t b);
    void Handle(const Frame& f);
    bool Refused(const Frame& f);
    bool NeedsLogin();
    void Login(const Frame& f);
    void SetClock(const Frame& f);
    void DataFunction(const Frame& f);
    void StartSession();

    void Queue(std::uint8_t type, std::uint8_t cmd, std::vector<std::uint8_t> payload = {});
    void QueueStatus(std::uint8_t cmd) { Queue('1', cmd); }
    void SendLone(std::uint8_t b);
    void Pump();
    void Transmit();
    std::vector<std::uint8_t> Corrupted(const std::vector<std::uint8_t>& frame);
    void PushOut(std::uint64_t due, std::vector<std::uint8_t> bytes);
    std::optional<std::uint8_t> NextCounter();
    void Log(std::string line);
    void Wake();

    mutable std::mutex mutex_;
    SimSettings s_;
    SimRandom rng_;
    FrameDecoder decoder_;
    DeviceMemory memory_;
    std::uint64_t now_ = 0;

    std::deque<Frame> queue_;
    InFlight flight_;
    std::deque<OutItem> outbox_;
    std::uint64_t lastDue_ = 0;

    bool loggedIn_ = false;
    bool counterFirst_ = true;
    bool counterRepeat_ = false;
    std::uint8_t counter_ = 0;
    int goodFrames_ = 0;
    Session session_ = Session::None;
    std::uint8_t sessionType_ = 0;
    std::optional<DeviceClock> clock_;
    std::uint64_t imageGeneration_ = 0;

    SimStats stats_;
    std::vector<TakenCommand> commands_;
    std::deque<std::string> transcript_;
    std::function<void()> wake_;
    RequestHook requestHook_;
};

} // namespace sim
