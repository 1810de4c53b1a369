#pragma once
// The thread that carries bytes between one link and the simulated device: it reads what the
// program writes, feeds it to the device, and writes the device's bytes when they are due,
// optionally at the pace of a serial line. The device's time is the loop's clock (a test's
// virtual clock waits for the thread); a paced line's time is real, as a cable's is.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rtl {
class ClockParty;
}

namespace sim {

class SimDevice;

/// Milliseconds on the loop's clock (rtl::GetTickCount64), the peers' time base: in a test on
/// virtual time the peers' timers run on the test's time, and the clock waits for the peers.
std::uint64_t PeerClockMs();

class Attachment {
public:
    virtual ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    /// Ends the thread; idempotent. Derived classes call it first in their destructors.
    void Stop();

    /// On a paced line: how much later than the line carried them the thread handed on the
    /// last bytes of frames and acknowledgements (it woke late), summed. The program waits for
    /// those bytes, so a cable would have been this much quicker; the time the line's pace
    /// itself needs is not in it.
    double LateMs() const { return static_cast<double>(lateUs_.load()) / 1000.0; }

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
    void ReadData(double lineMs, double byteMs);
    void WriteData(double lineMs, double byteMs);
    /// Bytes of tx_ whose last bit has crossed the paced line by `lineMs`.
    std::size_t TxCrossed(double lineMs, double byteMs) const;
    /// The bytes the next write waits for: a piece of the line's time, up to the end of a frame
    /// or an acknowledgement, or the rest.
    std::size_t TxPiece(double byteMs) const;

    std::thread thread_;
    std::unique_ptr<rtl::ClockParty> party_; // while the thread runs
    std::atomic<bool> stop_{false};
    std::mutex wakeMutex_; // a poke from another thread may race with Stop()
    int wakeFd_ = -1;
    std::vector<std::uint8_t> tx_;
    double txFreeAt_ = 0; // when the paced line has carried every byte given to it
    double txLineAt_ = 0; // when tx_'s first byte began (or begins) on the paced line
    std::deque<std::pair<double, std::uint8_t>> rx_; // bytes and when the line has delivered them
    double rxWireEnd_ = 0;
    std::atomic<std::uint64_t> lateUs_{0};
};

} // namespace sim
