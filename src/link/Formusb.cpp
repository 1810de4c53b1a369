/*
 * Ties one USB HID device to its owner's window. The constructor publishes the object in
 * `current`, sets the report layout and starts the library, whose static callbacks forward to that
 * object under currentMutex. OnHidEvent keeps the connection flags and passes data on through
 * handover_, while Write goes straight to the device. The destructor has to release a waiting
 * report before it takes the lock.
 */
#include "link/Formusb.h"

#include "io/HidReports.h"
#include "link/LinkHost.h"
#include "rtl/Clock.h"
#include "rtl/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {
// The library calls one plain function; it goes to the current link object. The lock keeps
// the object alive while a report is delivered to it.
std::mutex currentMutex;
TFormUSB* current = nullptr;

bool TracesBytes(int level) {
    return level == 10 || level == 11;
}

// Replaces the first occurrence only; a text without the mark, such as the "**" of a missing
// entry, comes back unchanged.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    const std::size_t at = text.find(mark);
    return at == std::string::npos ? text : text.replace(at, mark.size(), by);
}

// A number of the [USB] section; `fallback` (and a log line) when it is not one in range.
unsigned long UsbSetting(devlink::LinkHost& host, const char* key, const char* fallback, int base,
                         unsigned long low, unsigned long high) {
    const std::string text = host.Setting("USB", key, fallback);
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, base);
    // The whole text must be a number: "64x" leaves `end` on the x and falls back. "-1" wraps to a
    // huge value and fails the upper bound, so the casts in LayoutFromSettings cut nothing off.
    if (!text.empty() && end != nullptr && *end == '\0' && v >= low && v <= high) return v;
    host.WriteLog(std::string("USB Einstellung ungültig: ") + key + "=" + text + ", genommen: " + fallback);
    return std::strtoul(fallback, nullptr, base);
}

// Which devices the USB way takes and how their reports are laid out: docs/links.md.
io::HidLayout LayoutFromSettings(devlink::LinkHost& host) {
    io::HidLayout layout;
    layout.vendorId = static_cast<std::uint16_t>(UsbSetting(host, "VendorId", "1209", 16, 0, 0xFFFF));
    layout.productId = static_cast<std::uint16_t>(UsbSetting(host, "ProductId", "0001", 16, 0, 0xFFFF));
    layout.reportSize = UsbSetting(host, "ReportSize", "64", 10, 2, 4096);
    layout.reportId = static_cast<std::uint8_t>(UsbSetting(host, "ReportId", "0", 10, 0, 255));
    return layout;
}
} // namespace

TFormUSB::TFormUSB(HWND owner, const std::string& /*address*/, devlink::LinkHost& host)
    : owner_(owner), host_(host) {
    DisconnectedText = host_.Text(devlink::kTextSection, "MsgUSBgetrennt");
    {
        std::lock_guard lock(currentMutex);
        // Must come before InitVEZIVU, because Callback drops a report that comes while current is
        // null.
        current = this;
    }
    io::SetHidLayout(LayoutFromSettings(host_));
    io::SetUsbRefusalCallback(&TFormUSB::RefusalCallback);
    InitVEZIVU(&TFormUSB::Callback, 0);
}

TFormUSB::~TFormUSB() {
    host_.WriteLog("USB Destruktor");
    // First release a report waiting for the UI thread (this thread), then stop deliveries.
    handover_.Cancel();
    {
        // Callback holds this mutex for the whole delivery. Were the lock taken before Cancel,
        // this thread could wait for a report that itself waits for this thread.
        std::lock_guard lock(currentMutex);
        if (current == this) current = nullptr;
    }
    StopVEZIVU();
    host_.WriteLog("USB StopVEZIVU ausgeführt");
    rtl::Sleep(500);
}

void TFormUSB::Callback(const VEZIVU_REPORT* r) {
    std::lock_guard lock(currentMutex);
    if (current) current->OnHidEvent(r);
}

void TFormUSB::RefusalCallback(const char* node, int error) {
    std::lock_guard lock(currentMutex);
    if (current) current->OnRefusal(node != nullptr ? node : "", error);
}

void TFormUSB::OnRefusal(const std::string& node, int error) {
    const bool permission = error == EACCES || error == EPERM;
    std::string text = Replaced(host_.Text(devlink::kTextSection, permission ? "MsgUSBNoAccess" : "MsgUSBOpenError"),
                                "%1", node);
    if (!permission) text = Replaced(text, "%2", std::strerror(error));
    host_.WriteLog("USB " + node + ": " + std::strerror(error));
    // The views belong to the UI thread and this runs on the library's, so the line is handed
    // over; WriteLog may be called directly.
    handover_.Run([this, text] { host_.AddVerbInfo(text); });
}

void TFormUSB::OnHidEvent(const VEZIVU_REPORT* r) {
    if (!r) return;
    switch (r->Event) {
    case VEZIVU_ARRIVAL:
        if (Connected) return;
        if (!RegisterVEZIVU(r->Handle) || Unregistered) return;
        host_.WriteLog("USB Neues Device");
        // Stored before Connected is set, since Write tests Connected first and then uses the
        // handle.
        DeviceHandle = r->Handle;
        Connected = true;
        rtl::PostMessage(owner_, WM_LINK_CONNECTED, 1, 0);
        return;
    case VEZIVU_REMOVAL:
        // Unregister clears Connected, so unplugging a released device raises no abort.
        if (!Connected || r->Handle != DeviceHandle) return;
        Connected = false;
        host_.WriteLog("USB Device entfernt");
        rtl::PostMessage(owner_, WM_LINK_ABORT, 99, 0);
        return;
    case VEZIVU_DATA: {
        if (!Connected || Stopped || !r->Data || r->Length == 0) return;
        std::vector<std::uint8_t> data(r->Data, r->Data + r->Length);
        // masker_ is used on this thread only, so a secret put into echo_ elsewhere is fetched
        // here, before the chunk that may echo it is traced.
        if (std::string echo; echo_.Take(echo)) masker_.ExpectEcho(std::move(echo));
        if (TracesBytes(host_.TraceLevel()))
            for (const std::string& line :
                 devlink::ByteTraceLines(data, "<-- USB Hex ", "<-- USB ASCII ", &masker_))
                host_.WriteLog(line);
        else
            masker_.Follow(data);
        const HWND owner = owner_;
        // The lambda owns the bytes, so they outlive r. The owner's handler gets a pointer into
        // them that ends with the call; it must copy what it keeps.
        handover_.Run([owner, data = std::move(data)] {
            rtl::SendMessage(owner, WM_LINK_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
        });
        return;
    }
    default:
        return;
    }
}

void TFormUSB::Write(const std::uint8_t* p, std::uint32_t n) {
    if (!Connected || !p || n == 0) return;
    const VEZIVU_WRITE data{n, p};
    WriteVEZIVU(DeviceHandle, &data);
}

void TFormUSB::Unregister() {
    if (!Connected || !UnregisterVEZIVU(DeviceHandle)) return;
    host_.WriteLog("USB Abgemeldet");
    // Set before Connected is cleared, so that an arrival between the two is still turned away.
    Unregistered = true;
    Connected = false;
    DeviceHandle = 0;
}
