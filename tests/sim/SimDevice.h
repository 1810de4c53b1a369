#pragma once
// The device side of the device link as a state machine without threads or clocks of its own:
// bytes from the program go in with the time they arrived, the device's bytes come out when
// they are due. Attachments (pseudo-terminal, TCP) drive it from a reader thread; tests drive it
// directly on their own time. Every call is safe from any thread.
//
// Every good frame of the program gets a lone ACK first (a wrong sum a NAK), then:
//   '0' '%'            -> '0' '%' with the block flags
//   '0' 0x20           -> the boot kernel starts: '0' '!' asks for the first 4,096-byte chunk
//   '0' '"'            -> a firmware block; a completed chunk asks for the next one after the
//                         programming time, a block off the pattern gets '0' '$' with the code
//   '0' '#'            -> nothing more (the firmware is complete and runs)
//   '1' 'A'            -> the user string; starts a new session (logged out, counter from bit 6)
//   '1' 'B'            -> BSTAT_ACK, or the wrong-password refusal
//   '1' 'D', '1' 'H'   -> nothing more (clock stored; logged out)
//   '1' 'C', '1' 'I'   -> BSTAT_ACK
//   '2' 'D' 1, 2, 5    -> BSTAT_ACK (write or read session; delete)
//   '2' 'D' 4          -> size report: the stored size and the capacity of the data type
//   '2' 'D' 6          -> read blocks of the range asked for, each sent when the last was ACKed
//   '2' 'D' 7          -> nothing more (block stored), BSTAT_NAK past the capacity
//   '2' 'D' 3          -> after a configuration write the verdict report; after a module upload
//                         BSTAT_ACK when its length field fits what arrived (else BSTAT_NAK);
//                         else BSTAT_ACK
//   '2' 'Q', 'P', 'O'  -> the helpdesk side (HelpdeskSide.h): reports built from the helpdesk
//                         state, the status stream, the tests and commands; '2' 'Q' 12 BSTAT_ACK
//                         and HD_JEZ_MESS_RES; '2' 'Q' 13 HD_REMOTE (the remote path up or down)
//   '2' 'S' 1, 2       -> key check: BMLD_KEY_RESP with the result; key save: BSTAT_ACK
//   '2' 'T'            -> BMLD_GSM_PROVIDER_RESP
//   '2' 'Y'            -> nothing more, or BSTAT_ACK when set (configuration deleted)
//   '2' 'N'            -> while the remote path is up: the payload goes to the unit behind it,
//                         whose bytes come back wrapped in '2' 'n' frames
//   '2' 'Z'            -> nothing more
//   bytes outside frames -> console input, echoed once logged in (a carriage return as CR LF)
//   anything else      -> BSTAT_NAK; before the login BSTAT_NAK_PWD; other frame types nothing
// The device sends one frame at a time and waits for its ACK; a NAK or the time-out resends it.
#include "Announcements.h"
#include "BootKernel.h"
#include "DeviceMemory.h"
#include "FrameDecoder.h"
#include "HelpdeskSide.h"
#include "SimFrame.h"
#include "SimRandom.h"
#include "SimSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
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

/// An extension-module upload as the device took it (data types 4, 5, 6).
struct ModuleUpload {
    std::uint8_t dataType = 0;
    std::uint8_t address = 0;       ///< byte 0 of what arrived: the module's line
    std::vector<std::uint8_t> code; ///< the payload after the four header bytes
    bool lengthRight = false;       ///< the u16 at bytes 2-3 equals the payload length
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

    /// The last (or running) firmware update.
    FirmwareRecord Firmware() const;
    /// The announcement memory as a directory, in the record size of the firmware or setting.
    std::vector<Announcement> Announcements() const;
    void SetAnnouncements(const std::vector<Announcement>& list);
    std::vector<ModuleUpload> ModuleUploads() const;
    /// The key record of the last key save (key kind, then the key bytes), if any.
    std::optional<std::vector<std::uint8_t>> StoredKey() const;
    /// Every byte the program sent outside frames (console input, Ctrl-C included).
    std::string TerminalInput() const;
    /// Payloads of the key requests taken (key check and key save), whole.
    std::vector<std::vector<std::uint8_t>> KeyRequests() const;
    /// Payloads of the GSM provider requests taken.
    std::vector<std::vector<std::uint8_t>> ProviderRequests() const;
    int ConfigDeletes() const;
    bool StatusStreamOn() const;
    /// The device ends the helpdesk access (BMLD_HELPDESK_END).
    void EndHelpdesk();
    /// The helpdesk state as it stands now.
    HelpdeskState Helpdesk() const;
    /// Changes the helpdesk state. While the status stream runs, each report whose bytes the
    /// change alters goes out at once (changes made before it goes out travel together).
    void ChangeHelpdesk(const std::function<void(HelpdeskState&)>& change);
    /// The console prints text outside frames unasked (a message of its own).
    void PrintText(const std::string& text);
    /// The helpdesk requests, output switches and help calls the device took, in order.
    std::vector<HdRequest> HelpdeskRequests() const;
    /// True once when the device dropped its link (HelpdeskSettings::dropLinkAfterReports): a
    /// TCP attachment hangs up. The device answers nothing until the next link session, or
    /// until HelpdeskSettings::linkDownMs have passed.
    bool TakeLinkDrop();
    bool RemotePathUp() const;
    /// The unit behind the remote path, once it came up; lives as long as this device.
    SimDevice* Unit();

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
    void BootFrame(const Frame& f);
    void BootNext(BootKernel::Next next, std::uint64_t delayMs);
    void ApplyFirmware();
    std::size_t FirmwareBlockSize() const;
    void HelpdeskRequest(const Frame& f);
    void HelpdeskOut(HdOutput& out);
    void HelpdeskPump();
    /// The link is down after a drop; comes back by itself after its time.
    bool LinkDown();
    void KeyRequest(const Frame& f);
    void RemoteIn(const Frame& f);
    void RemoteOut();
    void ModuleStop(std::uint8_t type);
    std::size_t AnnouncementRecord() const;

    void Queue(std::uint8_t type, std::uint8_t cmd, std::vector<std::uint8_t> payload = {});
    void QueueStatus(std::uint8_t cmd) { Queue('1', cmd); }
    /// A frame that joins the queue at `due`.
    void QueueAt(std::uint64_t due, std::uint8_t type, std::uint8_t cmd,
                 std::vector<std::uint8_t> payload = {});
    void ReleaseTimed();
    /// Bytes outside any frame (terminal text).
    void SendText(const std::string& text);
    /// A byte outside frames: the console's input.
    void ConsoleInput(std::uint8_t b);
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
    std::deque<std::pair<std::uint64_t, Frame>> timed_;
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

    bool protokollSent_ = false; // the block flags were announced on this link
    BootKernel boot_;
    HelpdeskSide helpdesk_;
    bool linkDropped_ = false; // silent until the next link session or linkBackAt_
    std::uint64_t linkBackAt_ = 0;
    bool linkDropPending_ = false; // the attachment has not seen the drop yet
    std::optional<std::vector<std::uint8_t>> storedKey_;
    std::string terminalInput_;
    std::vector<std::vector<std::uint8_t>> keyRequests_;
    std::vector<std::vector<std::uint8_t>> providerRequests_;
    std::vector<ModuleUpload> moduleUploads_;
    int configDeletes_ = 0;
    bool remoteUp_ = false;
    std::unique_ptr<SimDevice> unit_;

    SimStats stats_;
    std::vector<TakenCommand> commands_;
    std::deque<std::string> transcript_;
    std::function<void()> wake_;
    RequestHook requestHook_;
};

} // namespace sim
