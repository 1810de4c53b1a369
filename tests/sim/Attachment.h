#pragma once
// The thread that carries bytes between one link and the simulated device: it reads what the
// program writes, feeds it to the device, and writes the device's bytes when they are due,
// optionally at the pace of a serial line.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

class SimDevice;

/// Milliseconds on the steady clock; the time base the attachments give the device.
std::uint64_t SteadyMs();

class Attachment {
public:
    virtual ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    /// Ends the thread; idempotent. Derived classes call it first in their destructors.
    void Stop();

protected:
    explicit Attachment(SimDevice& device);
    bool StartPump(std::string* error);
    /// Makes the thread look at OnWake() and the device again.
    void Poke();

    // Called on the thread.
    virtual int DataFd() const = 0;
    virtual int ListenFd() const { return -1; }
    virtual void OnListenReady() {}
    /// The peer closed the link or it failed.
    virtual void OnDataGone() {}
    virtual void OnWake() {}
    /// Time one byte needs on the line; 0 for no pacing.
    virtual double ByteTimeMs() const { return 0; }

    SimDevice& device_;

private:
    void Run();
    void ReadData(double now, double byteMs);
    void WriteData(double now, double byteMs);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex wakeMutex_; // a poke from another thread may race with Stop()
    int wakeFd_ = -1;
    std::vector<std::uint8_t> tx_;
    double txFreeAt_ = 0;
    std::deque<std::pair<double, std::uint8_t>> rx_; // bytes and when the line has delivered them
    double rxWireEnd_ = 0;
};

} // namespace sim
