#pragma once
// The link object of the serial way (link type 2): the device cable on a local serial port,
// read on a thread of its own that hands each chunk of received bytes to the owner window as
// WM_LINK_DATA, synchronously, so the bytes stay valid while the owner handles them.
#include "io/SerialPort.h"
#include "io/UiHandover.h"
#include "link/SecretMask.h"
#include "rtl/Sync.h"
#include "rtl/WinTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace devlink {
class LinkHost;
}

class SeriellPort : public rtl::TThread {
public:
    /// Opens `comName` ("COM3" from the platform's port list, or a device path) at the link's
    /// settings and starts the reader. A port that is missing, in use or refuses the settings is
    /// reported to the owner (WM_LINK_ERROR and WM_LINK_ABORT with a message between them) and
    /// no thread starts. The reader always starts once the port is open; `createSuspended` is
    /// kept for the callers' sake.
    SeriellPort(HWND owner, const std::string& comName, bool createSuspended, devlink::LinkHost& host);
    /// Closes the port and ends the reader.
    ~SeriellPort() override;

    /// Called by the constructor.
    bool Open(const std::string& comName);
    /// The number of bytes handed to the port at once, or 0 (also when some are still going out
    /// in the background).
    std::uint32_t Write(const std::uint8_t* p, std::uint32_t n);
    /// Ends the reader and closes the port; a second call does nothing. Safe from inside the
    /// owner's WM_LINK_DATA handler.
    void Close();
    bool IsOpen() const { return port_.IsOpen(); }
    /// Reads that failed since the port opened (only the first is logged).
    unsigned FailedReads() const { return failedReads_; }

    /// The console's next echo of its password is masked in the receive trace (any thread).
    void ExpectEcho(const std::string& secret) { echo_.Put(secret); }

    static constexpr unsigned kBaud = 19200;
    static constexpr std::size_t kBufferSize = 8192;
    /// Pause after a failed read (a vanished peer or adapter), so the reader does not spin.
    static constexpr unsigned kErrorPauseMs = 100;

protected:
    void Execute() override;
    void TerminatedSet() override;

private:
    void Deliver(std::size_t n);

    std::array<std::uint8_t, kBufferSize> rxBuf_{};
    HWND owner_;
    devlink::LinkHost& host_;
    std::string noPortText_;
    std::string initErrorText_;
    io::SerialPort port_;
    io::UiHandover handover_;
    devlink::SecretMasker masker_; // reader thread only
    devlink::PendingEcho echo_;
    bool closed_ = false;
    std::atomic<unsigned> failedReads_{0};
};
