#include "link/Formusb.h"

#include "link/LinkHost.h"
#include "rtl/Clock.h"
#include "rtl/Messages.h"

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
} // namespace

TFormUSB::TFormUSB(HWND owner, const std::string& /*address*/, devlink::LinkHost& host)
    : owner_(owner), host_(host) {
    DisconnectedText = host_.Text(devlink::kTextSection, "MsgUSBgetrennt");
    {
        std::lock_guard lock(currentMutex);
        current = this;
    }
    InitVEZIVU(&TFormUSB::Callback, 0);
}

TFormUSB::~TFormUSB() {
    host_.WriteLog("USB Destruktor");
    // First release a report waiting for the UI thread (this thread), then stop deliveries.
    handover_.Cancel();
    {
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

void TFormUSB::OnHidEvent(const VEZIVU_REPORT* r) {
    if (!r) return;
    switch (r->Event) {
    case VEZIVU_ARRIVAL:
        if (Connected) return;
        if (!RegisterVEZIVU(r->Handle) || Unregistered) return;
        host_.WriteLog("USB Neues Device");
        DeviceHandle = r->Handle;
        Connected = true;
        rtl::PostMessage(owner_, WM_LINK_CONNECTED, 1, 0);
        return;
    case VEZIVU_REMOVAL:
        if (!Connected || r->Handle != DeviceHandle) return;
        Connected = false;
        host_.WriteLog("USB Device entfernt");
        rtl::PostMessage(owner_, WM_LINK_ABORT, 99, 0);
        return;
    case VEZIVU_DATA: {
        if (!Connected || Stopped || !r->Data || r->Length == 0) return;
        std::vector<std::uint8_t> data(r->Data, r->Data + r->Length);
        if (std::string echo; echo_.Take(echo)) masker_.ExpectEcho(std::move(echo));
        if (TracesBytes(host_.TraceLevel()))
            for (const std::string& line :
                 devlink::ByteTraceLines(data, "<-- USB Hex ", "<-- USB ASCII ", &masker_))
                host_.WriteLog(line);
        else
            masker_.Follow(data);
        const HWND owner = owner_;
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
    Unregistered = true;
    Connected = false;
    DeviceHandle = 0;
}
