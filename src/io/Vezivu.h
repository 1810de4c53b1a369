#pragma once
// Our stand-in for the maker's USB HID library: the five entry points the program calls, a
// callback thread of the library's own that reports arrival, removal and received data, and
// a backend behind it where the device side sits. Unless one is set, the backend is the
// system's: the hidraw nodes of the configured ids (HidrawDevices), found through udev or
// the stand-in a test gives for it.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" {

/// What the library reports to the program's callback.
struct VEZIVU_REPORT {
    std::uint32_t Handle;
    std::uint8_t Event; ///< VEZIVU_ARRIVAL, VEZIVU_REMOVAL or VEZIVU_DATA
    std::uint32_t Length;
    const std::uint8_t* Data; ///< valid during the callback only
};

/// Bytes for WriteVEZIVU.
struct VEZIVU_WRITE {
    std::uint32_t Length;
    const std::uint8_t* Data;
};

typedef void (*VEZIVU_CALLBACK)(const VEZIVU_REPORT* report);

/// Starts the library: the callback thread runs, and every device already present is reported
/// as arrived. A second call only replaces the callback.
void InitVEZIVU(VEZIVU_CALLBACK callback, int reserved);
/// Takes a device that arrived; false when it is gone or the backend refuses it. Only a taken
/// device's data are reported and only its writes reach the backend.
bool RegisterVEZIVU(std::uint32_t handle);
/// Sends bytes to a taken device.
void WriteVEZIVU(std::uint32_t handle, const VEZIVU_WRITE* data);
/// Releases a taken device; false when it was not taken.
bool UnregisterVEZIVU(std::uint32_t handle);
/// Stops the library: the callback thread ends (after the report it is delivering), reports
/// not yet delivered are dropped and every device is released. From the callback thread itself
/// it only stops the deliveries.
void StopVEZIVU();
}

constexpr std::uint8_t VEZIVU_ARRIVAL = 0;
constexpr std::uint8_t VEZIVU_REMOVAL = 1;
constexpr std::uint8_t VEZIVU_DATA = 2;

namespace io {

class HidNodes;
struct HidLayout;

/// The device side behind the library. Its calls come from the program's threads (the UI
/// thread and the library's callback thread), so it must be safe for that; it must not wait
/// for the program inside them.
class UsbBackend {
public:
    virtual ~UsbBackend() = default;
    /// Bytes the program wrote to a taken device.
    virtual void Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) = 0;
    /// The program takes or releases a device; false refuses.
    virtual bool Register(std::uint32_t) { return true; }
    virtual void Unregister(std::uint32_t) {}
};

/// Not owned; nullptr detaches (the system's devices serve the next start). Devices reported
/// before stay present.
void SetUsbBackend(UsbBackend* backend);

/// Where the system's devices are found from the next start on: not owned, nullptr for udev.
void SetHidNodes(HidNodes* nodes);
/// Which of the system's devices are taken and how their reports are laid out, from the next
/// start on.
void SetHidLayout(const HidLayout& layout);
/// Told of a device of the configured ids that could not be opened (its node, errno), on the
/// library's thread in order with the reports.
typedef void (*UsbRefusalCallback)(const char* node, int error);
void SetUsbRefusalCallback(UsbRefusalCallback callback);

// What the device side reports; safe from any thread. Reports reach the callback in order,
// on the library's thread, while the library runs.
void UsbDeviceArrived(std::uint32_t handle);
void UsbDeviceRemoved(std::uint32_t handle);
/// Dropped unless the device is taken.
void UsbDeviceData(std::uint32_t handle, const std::uint8_t* data, std::size_t n);
/// A device that could not be opened.
void UsbDeviceRefused(const std::string& node, int error);

/// True while the running library holds reports not yet delivered or is delivering one; a
/// test waits for it to turn false before it looks at what the callback did.
bool UsbReportsPending();

/// Removes every device and the backend and stops the library (between tests).
void ResetUsbLibrary();

} // namespace io
