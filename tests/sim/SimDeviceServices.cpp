// The device's services beyond the login and the data functions: the boot kernel, the helpdesk
// reports, the key check, the module uploads and the remote path to the unit behind the device.
#include "SimDevice.h"

#include "DeviceCommands.h"
#include "DeviceReports.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

/// Bytes of the unit carried in one '2' 'n' frame; a counted frame still fits 255 decoded bytes.
constexpr std::size_t kMaxWrapped = 240;

} // namespace

// ---- timed output ----

void SimDevice::QueueAt(std::uint64_t due, std::uint8_t type, std::uint8_t cmd,
                        std::vector<std::uint8_t> payload) {
    Frame f;
    f.type = type;
    f.cmd = cmd;
    f.payload = std::move(payload);
    // A frame already due, such as one planned with a delay of 0, goes straight to queue_ and is
    // sent behind what is queued there.
    if (due <= now_) {
        queue_.push_back(std::move(f));
        return;
    }
    timed_.emplace_back(due, std::move(f));
}

// Only the front is looked at, so timed frames leave in the order they were planned: with dues of
// 500 and then 200, both join queue_ at 500.
void SimDevice::ReleaseTimed() {
    while (!timed_.empty() && timed_.front().first <= now_) {
        queue_.push_back(std::move(timed_.front().second));
        timed_.pop_front();
    }
}

void SimDevice::SendText(const std::string& text) {
    // Text bypasses queue_, so it carries no counter and waits for no ACK.
    PushOut(now_, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void SimDevice::ConsoleInput(std::uint8_t b) {
    // Recorded ahead of the login test, so TerminalInput also shows what came before the login and
    // bytes that are not echoed. Ctrl-C (0x03), for one, is kept here but never echoed.
    terminalInput_.push_back(static_cast<char>(b));
    // The console echoes what it gets once the program is logged in; a carriage return ends
    // the line.
    if (!loggedIn_ || (b < 0x20 && b != '\r' && b != '\b')) return;
    Log("console echo");
    SendText(b == '\r' ? std::string("\r\n") : std::string(1, static_cast<char>(b)));
}

std::string SimDevice::TerminalInput() const {
    std::lock_guard lock(mutex_);
    return terminalInput_;
}

// ---- boot kernel ----

std::size_t SimDevice::FirmwareBlockSize() const {
    // A set block size wins over everything, then the remote path's size. Large blocks need both
    // the flag in the settings and its announcement on this link; a program that never asked gets
    // small ones.
    if (s_.boot.blockSize != 0) return s_.boot.blockSize;
    if (s_.behindRemotePath) return kBlockRemote;
    return protokollSent_ && (s_.protokollFlags & kProtokollLargeBlocks) != 0 ? kBlockLarge : kBlockSmall;
}

void SimDevice::BootFrame(const Frame& f) {
    switch (f.cmd) {
    case CMD_ENTER_BM:
        Log("boot kernel runs, blocks of " + std::to_string(FirmwareBlockSize()));
        BootNext(boot_.Enter(FirmwareBlockSize(), s_.boot), 0);
        return;
    case CMD_PUT_DATA:
        if (!boot_.Active()) {
            Log("--> BSTAT_NAK (firmware block outside the boot kernel)");
            QueueStatus(BSTAT_NAK);
            return;
        }
        // The programming time delays only a request for the next chunk. BootNext ignores it for a
        // block inside a chunk and for an abort, which is queued at once.
        BootNext(boot_.PutData(f.payload), s_.boot.programMs);
        return;
    case CMD_EXIT_BM:
        if (!boot_.Active()) return;
        boot_.Exit();
        Log("firmware complete, " + std::to_string(boot_.Record().bytes.size()) + " bytes");
        // ApplyFirmware reads boot_.Record(), which has to keep the received bytes after Exit.
        ApplyFirmware();
        return;
    default:
        return;
    }
}

void SimDevice::BootNext(BootKernel::Next next, std::uint64_t delayMs) {
    switch (next) {
    case BootKernel::Next::Nothing:
        return;
    case BootKernel::Next::AskChunk:
        Log("--> CMD_GET_4KB");
        QueueAt(now_ + delayMs, kTypeBoot, CMD_GET_4KB);
        return;
    case BootKernel::Next::Abort:
        Log("--> CMD_ABORT " + std::to_string(boot_.AbortCode()));
        Queue(kTypeBoot, CMD_ABORT, {boot_.AbortCode()});
        return;
    }
}

// Gives the device the identity found in the uploaded bytes. If FirmwareIdentity finds none, the
// old text and version stay, but fwKind becomes 0 either way.
void SimDevice::ApplyFirmware() {
    if (!s_.boot.applyFirmware) return;
    std::string text;
    std::uint8_t major = s_.identity.fwMajor, minor = s_.identity.fwMinor;
    if (FirmwareIdentity(boot_.Record().bytes, text, major, minor)) {
        s_.identity.devTypeText = text;
        s_.identity.fwMajor = major;
        s_.identity.fwMinor = minor;
    }
    s_.identity.fwKind = 0;
}

// ---- helpdesk ----

void SimDevice::HelpdeskRequest(const Frame& f) {
    // Without a first byte there is no request code, and the payload[0] below would read past the
    // end.
    if (f.payload.empty()) {
        QueueStatus(BSTAT_NAK);
        return;
    }
    // A missing argument counts as 0, so a remote request of one byte closes the path.
    const std::uint8_t a = f.payload.size() > 1 ? f.payload[1] : 0;
    switch (f.payload[0]) {
    case HDREQ_JEZ_MESS: {
        const HelpdeskSettings& h = s_.helpdesk;
        const bool alarm = f.payload.size() > 2 && f.payload[2] != 0;
        Log("helpdesk: measure module " + std::to_string(a) + (alarm ? " alarm" : " quiescent"));
        // Queued ahead of the ACK status, so the program meets a measuring result before its own
        // request is confirmed.
        if (!h.measStrayReport.empty())
            Queue(kTypeData, BMLD_HELPDESK, HelpdeskReport(HD_JEZ_MESS_RES, h.measStrayReport));
        QueueStatus(BSTAT_ACK);
        if (!h.measAnswers) return;
        // An alarm request falls back to the quiescent result when no alarm result is set.
        const std::vector<std::uint8_t>& result =
            alarm && !h.measAlarmResult.empty() ? h.measAlarmResult : h.measResult;
        QueueAt(now_ + h.measDelayMs, kTypeData, BMLD_HELPDESK, HelpdeskReport(HD_JEZ_MESS_RES, result));
        return;
    }
    case HDREQ_REMOTE: {
        // The unit behind the path opens no further path, so units never nest deeper than one.
        if (s_.behindRemotePath) return;
        if (a == 0) {
            // Closing leaves unit_ in place. Opening the path again reaches the same unit with its
            // state, and pointers from Unit() stay valid.
            remoteUp_ = false;
            Log("remote path closed");
            return;
        }
        remoteUp_ = s_.remote.available && s_.remote.unit != nullptr;
        // The unit is built once, from a copy of the settings as they are at the first opening.
        // Later changes to s_.remote.unit do not reach it.
        if (remoteUp_ && !unit_) {
            SimSettings unit = *s_.remote.unit;
            unit.behindRemotePath = true;
            unit_ = std::make_unique<SimDevice>(std::move(unit));
        }
        Log(remoteUp_ ? "--> HD_REMOTE (up)" : "--> HD_REMOTE (down)");
        Queue(kTypeData, BMLD_HELPDESK, {HD_REMOTE, static_cast<std::uint8_t>(remoteUp_ ? 1 : 0)});
        return;
    }
    default: {
        HdOutput out;
        helpdesk_.Request(s_, f.cmd, f.payload, now_, out);
        HelpdeskOut(out);
        return;
    }
    }
}

// Carries out what the helpdesk side collected. The link drop comes last, so it also clears frames
// and text queued by this same call.
void SimDevice::HelpdeskOut(HdOutput& out) {
    for (std::string& line : out.log)
        Log(std::move(line));
    for (Frame& f : out.frames)
        Queue(f.type, f.cmd, std::move(f.payload));
    if (!out.text.empty()) SendText(out.text);
    if (out.dropLink) {
        // Two flags for one drop: linkDropped_ keeps the device silent, while linkDropPending_
        // waits for TakeLinkDrop to tell the attachment. With now_ at 1000 and linkDownMs at 200,
        // the link is back at 1200.
        linkDropped_ = true;
        linkDropPending_ = true;
        linkBackAt_ = now_ + s_.helpdesk.linkDownMs;
        queue_.clear();
        timed_.clear();
        outbox_.clear();
        // Without this the resend timer would repeat a frame from before the drop.
        flight_.active = false;
    }
}

void SimDevice::HelpdeskPump() {
    HdOutput timed;
    helpdesk_.Tick(s_, now_, timed);
    HelpdeskOut(timed);
    // A report is built only when nothing is queued or waits for its ACK. It then shows the newest
    // state, and changes made in the meantime share one report instead of piling up.
    if (linkDropped_ || flight_.active || !queue_.empty()) return;
    HdOutput out;
    if (auto report = helpdesk_.NextReport(s_, now_, out)) {
        Log("--> BMLD_HELPDESK " + (report->empty() ? std::string("(empty)") : std::to_string((*report)[0])) +
            " len " + std::to_string(report->size()));
        Queue(kTypeData, BMLD_HELPDESK, std::move(*report));
    }
    // Handled after the report is queued: a drop carried in `out` has to clear that report too, or
    // it would stay queued on a dead link.
    HelpdeskOut(out);
}

void SimDevice::EndHelpdesk() {
    {
        std::lock_guard lock(mutex_);
        helpdesk_.StopStream();
        Log("--> BMLD_HELPDESK_END");
        Queue(kTypeData, BMLD_HELPDESK_END);
    }
    // Called after the block has released mutex_, because the hook may lead an attachment straight
    // back into the device and the mutex is not recursive.
    Wake();
}

HelpdeskState SimDevice::Helpdesk() const {
    std::lock_guard lock(mutex_);
    return s_.helpdesk.state;
}

void SimDevice::ChangeHelpdesk(const std::function<void(HelpdeskState&)>& change) {
    {
        std::lock_guard lock(mutex_);
        // Runs under the lock, so `change` must not call the device. Nothing is queued here;
        // HelpdeskPump finds the altered bytes.
        change(s_.helpdesk.state);
    }
    Wake();
}

void SimDevice::PrintText(const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        Log("console prints " + std::to_string(text.size()) + " bytes");
        SendText(text);
    }
    Wake();
}

std::vector<HdRequest> SimDevice::HelpdeskRequests() const {
    std::lock_guard lock(mutex_);
    return helpdesk_.Requests();
}

bool SimDevice::TakeLinkDrop() {
    std::lock_guard lock(mutex_);
    return std::exchange(linkDropPending_, false);
}

// ---- key check ----

void SimDevice::KeyRequest(const Frame& f) {
    const std::uint8_t fct = f.payload.empty() ? 0 : f.payload[0];
    // Recorded before the function code is looked at, so requests answered with BSTAT_NAK are
    // listed as well.
    keyRequests_.push_back(f.payload);
    if (fct == FCT_CHECK_KEY) {
        Log("--> BMLD_KEY_RESP " + std::to_string(s_.keyCheckResult));
        Queue(kTypeData, BMLD_KEY_RESP, {s_.keyCheckResult});
        return;
    }
    if (fct == FCT_SAVE_KEY) {
        // Byte 0 is the function code and is left out of the stored record.
        storedKey_ = std::vector<std::uint8_t>(f.payload.begin() + 1, f.payload.end());
        Log("key stored");
        QueueStatus(BSTAT_ACK);
        return;
    }
    QueueStatus(BSTAT_NAK);
}

// ---- module uploads ----

void SimDevice::ModuleStop(std::uint8_t type) {
    const std::vector<std::uint8_t>& got = memory_.Module(type);
    ModuleUpload up;
    up.dataType = type;
    // An upload shorter than its header is still recorded, with no code and lengthRight false, and
    // so gets a NAK. A bare header with length 0 is accepted.
    if (got.size() >= 4) {
        up.address = got[0];
        up.code.assign(got.begin() + 4, got.end());
        // The length is low byte first and leaves out the header: 0x04, 0x01 means 260, so 264
        // bytes must have arrived.
        up.lengthRight = static_cast<std::size_t>(got[2] | (got[3] << 8)) == up.code.size();
    }
    moduleUploads_.push_back(std::move(up));
    const bool ok = moduleUploads_.back().lengthRight;
    Log(ok ? "module code complete" : "--> BSTAT_NAK (module code length does not fit)");
    QueueStatus(ok ? BSTAT_ACK : BSTAT_NAK);
}

// ---- remote path ----

void SimDevice::RemoteIn(const Frame& f) {
    // remoteUp_ has to be tested as well, since unit_ outlives a closed path.
    if (!remoteUp_ || !unit_) {
        Log("wrapped frame without a remote path, dropped");
        return;
    }
    // The unit runs on this device's time, so the due times of both can be compared.
    unit_->Receive(f.payload, now_);
}

void SimDevice::RemoteOut() {
    if (!unit_) return;
    const std::vector<std::uint8_t> bytes = unit_->TakeDue(now_);
    // Cuts by size without regard to the unit's own frames: 500 bytes travel as 240, 240 and 20,
    // and the receiver has to join them.
    for (std::size_t at = 0; at < bytes.size(); at += kMaxWrapped) {
        const std::size_t n = std::min(kMaxWrapped, bytes.size() - at);
        Queue(kTypeData, BMLD_REM_BLKPROT,
              {bytes.begin() + static_cast<std::ptrdiff_t>(at),
               bytes.begin() + static_cast<std::ptrdiff_t>(at + n)});
    }
}

// ---- observation ----

std::size_t SimDevice::AnnouncementRecord() const {
    // The version becomes one number, major times 100 plus minor: 4 and 5 give 405.
    return AnnouncementRecordSize(s_.announcementRecords, s_.identity.fwMajor * 100 + s_.identity.fwMinor);
}

FirmwareRecord SimDevice::Firmware() const {
    std::lock_guard lock(mutex_);
    return boot_.Record();
}

std::vector<Announcement> SimDevice::Announcements() const {
    std::lock_guard lock(mutex_);
    // The record size is worked out on each call, so the same voice memory can read differently
    // after a firmware update.
    return ReadAnnouncements(memory_.Voice(), AnnouncementRecord());
}

void SimDevice::SetAnnouncements(const std::vector<Announcement>& list) {
    std::lock_guard lock(mutex_);
    memory_.SetVoice(LayoutAnnouncements(list, AnnouncementRecord()));
}

std::vector<ModuleUpload> SimDevice::ModuleUploads() const {
    std::lock_guard lock(mutex_);
    return moduleUploads_;
}

std::optional<std::vector<std::uint8_t>> SimDevice::StoredKey() const {
    std::lock_guard lock(mutex_);
    return storedKey_;
}

std::vector<std::vector<std::uint8_t>> SimDevice::KeyRequests() const {
    std::lock_guard lock(mutex_);
    return keyRequests_;
}

std::vector<std::vector<std::uint8_t>> SimDevice::ProviderRequests() const {
    std::lock_guard lock(mutex_);
    return providerRequests_;
}

int SimDevice::ConfigDeletes() const {
    std::lock_guard lock(mutex_);
    return configDeletes_;
}

bool SimDevice::StatusStreamOn() const {
    std::lock_guard lock(mutex_);
    return helpdesk_.StreamOn();
}

bool SimDevice::RemotePathUp() const {
    std::lock_guard lock(mutex_);
    return remoteUp_;
}

SimDevice* SimDevice::Unit() {
    std::lock_guard lock(mutex_);
    // Null until the path first came up.
    return unit_.get();
}

} // namespace sim
