#include "link/Seriellport.h"

#include "link/FrameCodec.h"
#include "link/LinkHost.h"
#include "rtl/Dialogs.h"
#include "rtl/Messages.h"
#include "rtl/SystemError.h"

#include <cstring>
#include <vector>

namespace {
bool TracesReceived(int level) {
    return level == 5 || level == 6 || level == 9;
}
} // namespace

SeriellPort::SeriellPort(HWND owner, const std::string& comName, bool /*createSuspended*/,
                         devlink::LinkHost& host)
    : owner_(owner), host_(host) {
    noPortText_ = host_.Text(devlink::kTextSection, "MsgKeineCom");
    initErrorText_ = host_.Text(devlink::kTextSection, "MsgInitComError");
    if (Open(comName)) Start();
}

SeriellPort::~SeriellPort() {
    Close();
}

bool SeriellPort::Open(const std::string& comName) {
    const std::string path = io::SerialPort::DevicePath(comName);
    int error = 0;
    if (path.empty() || !port_.Open(path, &error)) {
        rtl::SendMessage(owner_, WM_LINK_ERROR, 0, 0);
        // Why the port would not open (missing, in use, not permitted) tells what to do.
        rtl::ShowMessage(error == 0 ? noPortText_
                                    : rtl::WithSystemError(noPortText_ + " " + path, error,
                                                           [this](std::string_view section, std::string_view key) {
                                                               return host_.Text(section, key);
                                                           }));
        rtl::SendMessage(owner_, WM_LINK_ABORT, 0, 0);
        return false;
    }
    // The device's frames and acknowledgements end in bytes that never stand inside a frame.
    port_.SetChunkEnders({devlink::ETX, devlink::ACK, devlink::NAK});
    if (!port_.Configure(kBaud)) {
        port_.Close();
        rtl::ShowMessage(initErrorText_);
        rtl::SendMessage(owner_, WM_LINK_ABORT, 0, 0);
        return false;
    }
    return true;
}

std::uint32_t SeriellPort::Write(const std::uint8_t* p, std::uint32_t n) {
    if (!p || n == 0) return 0;
    return static_cast<std::uint32_t>(port_.Write(p, n));
}

void SeriellPort::TerminatedSet() {
    // A reader blocked in a handover or a read must see the end at once.
    handover_.Cancel();
    port_.Wake();
}

void SeriellPort::Close() {
    if (closed_) return;
    closed_ = true;
    Terminate();
    WaitFor();
    port_.Close();
    rxBuf_.fill(0);
}

void SeriellPort::Execute() {
    bool errorLogged = false;
    while (!Terminated()) {
        int error = 0;
        const long n = port_.ReadChunk(rxBuf_.data(), rxBuf_.size(), &error);
        if (Terminated()) break;
        if (n > 0) {
            errorLogged = false;
            Deliver(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0) {
            // The port went away (adapter unplugged, peer closed): nothing is reported, the
            // engine's answer supervision ends the connection; the reader only waits to be closed.
            if (!errorLogged) host_.WriteLog("SerielVERB: Lesefehler " + std::string(std::strerror(error)));
            errorLogged = true;
            ++failedReads_;
            port_.WaitWake(kErrorPauseMs);
        }
    }
}

void SeriellPort::Deliver(std::size_t n) {
    const std::span<const std::uint8_t> bytes(rxBuf_.data(), n);
    if (std::string echo; echo_.Take(echo)) masker_.ExpectEcho(std::move(echo));
    if (TracesReceived(host_.TraceLevel()))
        for (const std::string& line : devlink::TextDumpLines(bytes, "SerielVERB:", &masker_))
            host_.WriteLog(line);
    else
        masker_.Follow(bytes); // keeps the masker in step with the stream
    // The handler reads its own copy, so closing the port inside it cannot pull the bytes away.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    const HWND owner = owner_;
    handover_.Run([owner, data = std::move(data)] {
        rtl::SendMessage(owner, WM_LINK_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
    });
}
