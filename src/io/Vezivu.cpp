/*
 * Keeps one process-wide registry of USB devices and delivers their arrivals, removals, data and
 * refusals to C callbacks on a thread of its own. The UsbDevice functions turn what a backend sees
 * into reports on a queue, and Library::Run takes them off one by one in order. One mutex guards
 * the shared state, and it is released around callbacks and calls into the backend, since these
 * may come back into the library. InitVEZIVU starts the thread, and the system's devices unless a
 * test's backend is set; StopVEZIVU ends both.
 */
#include "io/Vezivu.h"

#include "io/HidNodes.h"
#include "io/HidReports.h"
#include "io/HidrawDevices.h"
#include "rtl/ClockParty.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace io {
namespace {

// Not one of the callback's events: a device that could not be opened, for the refusal
// callback.
constexpr std::uint8_t kRefusal = 0xFF;

// One queue carries both kinds of report: the callback's events use handle and data, a refusal
// uses node and error.
struct Report {
    std::uint32_t handle;
    std::uint8_t event;
    std::vector<std::uint8_t> data;
    std::string node;
    int error = 0;
};

// One library per process, as the platform's library is.
struct Library {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<Report> queue;
    // Handles in taken are also in present: registering checks for presence and a removal erases
    // from both.
    std::set<std::uint32_t> present;
    std::set<std::uint32_t> taken;
    VEZIVU_CALLBACK callback = nullptr;
    UsbRefusalCallback refusal = nullptr;
    UsbBackend* backend = nullptr; // a test's
    // The system's devices, while the library runs without a backend of a test's.
    std::unique_ptr<HidrawDevices> system;
    HidNodes* nodes = nullptr;
    std::unique_ptr<HidNodes> udevNodes;
    HidLayout layout;
    bool running = false;
    bool delivering = false; // a report is in the callback
    std::thread thread;
    std::thread::id threadId;
    // The callback thread's waits, for a test's virtual clock.
    std::unique_ptr<rtl::ClockParty> party;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Tested again after each wake, because a wait may end without cause and a stop also
            // notifies.
            while (running && queue.empty()) {
                party->Park();
                cv.wait(lock);
                party->Unpark();
            }
            if (!running) {
                party->Park(); // an ending thread has nothing in hand
                return;
            }
            Report report = std::move(queue.front());
            queue.pop_front();
            // Both callbacks are copied under the lock, so they can be replaced while a call is
            // under way; the new one counts from the next report.
            VEZIVU_CALLBACK deliver = callback;
            UsbRefusalCallback tell = refusal;
            delivering = true;
            // A callback may register, write or stop from inside, and those functions take this
            // mutex.
            lock.unlock();
            if (report.event == kRefusal) {
                if (tell) tell(report.node.c_str(), report.error);
            } else if (deliver) {
                // The data pointer leads into the local report, so the callback has to copy what
                // it wants to keep after it returns.
                const VEZIVU_REPORT r{report.handle, report.event,
                                      static_cast<std::uint32_t>(report.data.size()), report.data.data()};
                deliver(&r);
            }
            lock.lock();
            delivering = false;
        }
    }

    void QueueLocked(Report report) {
        // While stopped, reports are dropped; arrivals are not lost, because present keeps them
        // for the next InitVEZIVU.
        if (!running) return;
        queue.push_back(std::move(report));
        if (party) party->Rouse();
        cv.notify_all();
    }
    void QueueLocked(std::uint32_t handle, std::uint8_t event, std::vector<std::uint8_t> data = {}) {
        QueueLocked(Report{handle, event, std::move(data), {}, 0});
    }
    // A test's backend goes before the system's devices; null when there is neither.
    UsbBackend* BackendLocked() const { return backend != nullptr ? backend : system.get(); }
};

Library& Lib() {
    static Library* library = new Library; // never destroyed: reports may come late at exit
    return *library;
}

} // namespace

void SetUsbBackend(UsbBackend* backend) {
    std::lock_guard lock(Lib().mutex);
    Lib().backend = backend;
}

void SetHidNodes(HidNodes* nodes) {
    std::lock_guard lock(Lib().mutex);
    Lib().nodes = nodes;
}

void SetHidLayout(const HidLayout& layout) {
    std::lock_guard lock(Lib().mutex);
    Lib().layout = layout;
}

void SetUsbRefusalCallback(UsbRefusalCallback callback) {
    std::lock_guard lock(Lib().mutex);
    Lib().refusal = callback;
}

void UsbDeviceArrived(std::uint32_t handle) {
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    // A handle already present gives no second arrival.
    if (!lib.present.insert(handle).second) return;
    lib.QueueLocked(handle, VEZIVU_ARRIVAL);
}

void UsbDeviceRemoved(std::uint32_t handle) {
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    if (lib.present.erase(handle) == 0) return;
    // Taken is cleared with present, so data that comes after the removal is refused and a device
    // that returns has to be registered again.
    lib.taken.erase(handle);
    lib.QueueLocked(handle, VEZIVU_REMOVAL);
}

void UsbDeviceData(std::uint32_t handle, const std::uint8_t* data, std::size_t n) {
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    if (!lib.taken.count(handle) || !data || n == 0) return;
    // The bytes are copied because the callback sees them later, on another thread, when the
    // caller's buffer may be gone.
    lib.QueueLocked(handle, VEZIVU_DATA, std::vector<std::uint8_t>(data, data + n));
}

void UsbDeviceRefused(const std::string& node, int error) {
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    lib.QueueLocked(Report{0, kRefusal, {}, node, error});
}

bool UsbReportsPending() {
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    // A report in the callback has already left the queue, so an empty queue alone does not mean
    // that all is delivered.
    return lib.running && (lib.delivering || !lib.queue.empty());
}

void ResetUsbLibrary() {
    // Comes before the lock, since StopVEZIVU takes the same mutex.
    StopVEZIVU();
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    lib.present.clear();
    lib.taken.clear();
    lib.backend = nullptr;
    lib.callback = nullptr;
    lib.refusal = nullptr;
    lib.nodes = nullptr;
    lib.layout = HidLayout{};
}

} // namespace io

using io::Lib;

extern "C" void InitVEZIVU(VEZIVU_CALLBACK callback, int /*reserved*/) {
    auto& lib = Lib();
    std::unique_lock lock(lib.mutex);
    // Calling this again while running only replaces the callback.
    lib.callback = callback;
    if (lib.running) return;
    if (lib.thread.joinable()) lib.thread.join(); // a thread that stopped itself
    lib.running = true;
    // Kept by a thread that stopped itself; never dropped under the lock its wake takes.
    if (!lib.party)
        lib.party = std::make_unique<rtl::ClockParty>("the USB library's callback thread", [&lib] {
            std::lock_guard wake(lib.mutex);
            lib.cv.notify_all();
        });
    // Devices known from before are announced anew. This has to follow running = true, or
    // QueueLocked would drop the reports.
    for (std::uint32_t handle : lib.present)
        lib.QueueLocked(handle, VEZIVU_ARRIVAL);
    lib.thread = std::thread([&lib] { lib.Run(); });
    lib.threadId = lib.thread.get_id();
    if (lib.backend != nullptr) return;
    if (lib.nodes == nullptr && !lib.udevNodes) lib.udevNodes = io::MakeUdevHidNodes();
    io::HidNodes& nodes = lib.nodes != nullptr ? *lib.nodes : *lib.udevNodes;
    lib.system = std::make_unique<io::HidrawDevices>(nodes, lib.layout);
    io::HidrawDevices* system = lib.system.get();
    lock.unlock();
    // Its thread reports into the library from the start.
    system->Start();
}

extern "C" bool RegisterVEZIVU(std::uint32_t handle) {
    auto& lib = Lib();
    std::unique_lock lock(lib.mutex);
    if (!lib.present.count(handle)) return false;
    io::UsbBackend* backend = lib.BackendLocked();
    lock.unlock();
    if (backend && !backend->Register(handle)) return false;
    lock.lock();
    // The device may have been removed while the lock was open for the backend; without this
    // second look a handle that is gone would end up in taken.
    if (!lib.present.count(handle)) return false;
    lib.taken.insert(handle);
    return true;
}

extern "C" void WriteVEZIVU(std::uint32_t handle, const VEZIVU_WRITE* data) {
    if (!data || !data->Data || data->Length == 0) return;
    auto& lib = Lib();
    std::unique_lock lock(lib.mutex);
    io::UsbBackend* backend = lib.BackendLocked();
    if (!lib.taken.count(handle) || !backend) return;
    lock.unlock();
    backend->Write(handle, data->Data, data->Length);
}

extern "C" bool UnregisterVEZIVU(std::uint32_t handle) {
    auto& lib = Lib();
    std::unique_lock lock(lib.mutex);
    // Erased before the backend is told, so data arriving in between is already refused. Data
    // queued earlier is still delivered.
    if (lib.taken.erase(handle) == 0) return false;
    io::UsbBackend* backend = lib.BackendLocked();
    lock.unlock();
    if (backend) backend->Unregister(handle);
    return true;
}

extern "C" void StopVEZIVU() {
    auto& lib = Lib();
    std::thread ending;
    std::unique_ptr<rtl::ClockParty> party;
    std::vector<std::uint32_t> released;
    io::UsbBackend* backend = nullptr;
    std::unique_ptr<io::HidrawDevices> system;
    {
        std::lock_guard lock(lib.mutex);
        if (!lib.running && !lib.thread.joinable()) return;
        lib.running = false;
        // Reports not yet delivered are discarded; one already in the callback runs to its end.
        lib.queue.clear();
        released.assign(lib.taken.begin(), lib.taken.end());
        lib.taken.clear();
        backend = lib.backend;
        system = std::move(lib.system);
        lib.cv.notify_all();
        // Called from a callback, this is the library's own thread, which can't join itself. It
        // then stays in lib.thread, ends after the callback returns, and is joined by a later
        // InitVEZIVU or StopVEZIVU.
        if (std::this_thread::get_id() != lib.threadId) ending = std::move(lib.thread);
    }
    if (ending.joinable()) {
        // Joined without the lock, because the thread needs the mutex to see that running is
        // false.
        ending.join();
        // Once the thread is gone, and not under the lock its wake takes.
        {
            std::lock_guard lock(lib.mutex);
            party = std::move(lib.party);
        }
        party.reset();
    }
    // The system's nodes close with it; its devices are no longer present.
    if (system) system->Stop();
    // Only a test's backend is told of each handle that was still registered; the system's devices
    // were stopped as a whole above.
    if (backend)
        for (std::uint32_t handle : released)
            backend->Unregister(handle);
}
