#pragma once
// The link object of the USB way (link type 4): a device on the maker's USB HID library. The
// library's callback thread reports arrival, removal and data; arrival and removal reach the
// owner posted (WM_LINK_CONNECTED, WM_LINK_ABORT), data synchronously (WM_LINK_DATA).
#include "io/UiHandover.h"
#include "io/Vezivu.h"
#include "link/SecretMask.h"
#include "rtl/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace devlink {
class LinkHost;
}

class TFormUSB {
public:
    /// Starts the library; `address` is not used. One USB link exists at a time.
    TFormUSB(HWND owner, const std::string& address, devlink::LinkHost& host);
    /// Stops the library; no message reaches the owner after it returned.
    ~TFormUSB();
    TFormUSB(const TFormUSB&) = delete;
    TFormUSB& operator=(const TFormUSB&) = delete;

    /// The library's report, on its thread.
    void OnHidEvent(const VEZIVU_REPORT* r);
    /// A device of the set ids the library could not open, on its thread: told in the
    /// connection views, so that a missing permission is not taken for a missing device.
    void OnRefusal(const std::string& node, int error);
    /// Sends the bytes when a device is taken.
    void Write(const std::uint8_t* p, std::uint32_t n);
    /// Releases the device; one that arrives later is not taken.
    void Unregister();
    /// The console's next echo of its password is masked in the receive trace (any thread).
    void ExpectEcho(const std::string& secret) { echo_.Put(secret); }

    /// The flags are written on the library's thread and on the UI thread.
    std::atomic<bool> Connected{false};
    std::atomic<std::uint32_t> DeviceHandle{0};
    /// While set, received data are dropped (the helpdesk command front end sets it).
    std::atomic<bool> Stopped{false};
    /// Set by Unregister and after the device accepted a configuration.
    std::atomic<bool> Unregistered{false};
    /// MsgUSBgetrennt.
    std::string DisconnectedText;

private:
    static void Callback(const VEZIVU_REPORT* r);
    static void RefusalCallback(const char* node, int error);

    HWND owner_;
    devlink::LinkHost& host_;
    io::UiHandover handover_;
    devlink::SecretMasker masker_; // library thread only
    devlink::PendingEcho echo_;
};
