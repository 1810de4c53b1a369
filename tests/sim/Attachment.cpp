#include "Attachment.h"

#include "SimDevice.h"
#include "SimFrame.h"

#include "rtl/Clock.h"
#include "rtl/ClockParty.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr int kMaxPollMs = 200;
constexpr double kPaceChunkMs = 5; // bytes written at once when pacing: this much line time
constexpr double kRxPieceMs = 1;   // bytes read at once when pacing: this much line time at most

/// The paced line's time: real, as a cable's.
double LineMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// A paced line stands for a cable to a device with a processor of its own, which hands on a
/// frame's last byte when the line has carried it. On a loaded machine an ordinary thread wakes
/// for that moment a millisecond late or more, and the program seems slower by it: so the
/// thread's timeouts are kept to the microsecond and, where the system allows it, it runs before
/// ordinary threads (it only ever works for microseconds at a time, then sleeps).
void KeepLineTime() {
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param); // refused without the right: no matter
}

} // namespace

std::uint64_t PeerClockMs() {
    return rtl::GetTickCount64();
}

Attachment::Attachment(SimDevice& device) : device_(device) {}

Attachment::~Attachment() {
    Stop();
}

bool Attachment::StartPump(std::string* error) {
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        if (error) *error = std::string("eventfd: ") + std::strerror(errno);
        return false;
    }
    party_ = std::make_unique<rtl::ClockParty>("the simulated device's attachment");
    device_.SetWakeHook([this] { Poke(); });
    thread_ = std::thread([this] { Run(); });
    return true;
}

void Attachment::Poke() {
    std::lock_guard lock(wakeMutex_);
    if (wakeFd_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

void Attachment::Stop() {
    if (thread_.joinable()) {
        device_.SetWakeHook(nullptr);
        stop_ = true;
        Poke();
        thread_.join();
    }
    party_.reset();
    std::lock_guard lock(wakeMutex_);
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
}

void Attachment::ReadData(double lineMs, double byteMs) {
    std::uint8_t buf[4096];
    const ssize_t n = ::read(DataFd(), buf, sizeof buf);
    if (n == 0) {
        OnDataGone();
        return;
    }
    if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) OnDataGone();
        return;
    }
    if (byteMs <= 0) {
        device_.Receive({buf, static_cast<std::size_t>(n)}, PeerClockMs());
        return;
    }
    // The program wrote the chunk at once; on a line its bytes arrive one after the other.
    for (ssize_t i = 0; i < n; ++i) {
        rxWireEnd_ = std::max(rxWireEnd_, lineMs) + byteMs;
        rx_.emplace_back(rxWireEnd_, buf[i]);
    }
}

std::size_t Attachment::TxCrossed(double lineMs, double byteMs) const {
    const double crossed = std::floor((lineMs - txLineAt_) / byteMs + 1e-9);
    return crossed <= 0 ? 0 : std::min(tx_.size(), static_cast<std::size_t>(crossed));
}

std::size_t Attachment::TxPiece(double byteMs) const {
    const std::size_t n =
        std::min(tx_.size(), std::max<std::size_t>(1, static_cast<std::size_t>(kPaceChunkMs / byteMs)));
    // A frame's end and a lone acknowledgement go when the line has carried them, not with
    // the piece of what follows.
    for (std::size_t i = 0; i < n; ++i)
        if (tx_[i] == kEtx || tx_[i] == kAck || tx_[i] == kNak) return i + 1;
    return n;
}

void Attachment::WriteData(double lineMs, double byteMs) {
    if (tx_.empty()) return;
    const int fd = DataFd();
    if (fd < 0) {
        tx_.clear(); // no link: the bytes are lost, as on an unplugged line
        return;
    }
    std::size_t allowed = tx_.size();
    if (byteMs > 0) {
        // A byte reaches the program once the line has carried it, never before; after a late
        // wake what the line carried meanwhile goes at once, so the line loses no time.
        allowed = TxCrossed(lineMs, byteMs);
        if (allowed < TxPiece(byteMs)) return;
    }
    const ssize_t n = ::write(fd, tx_.data(), allowed);
    if (n <= 0) return;
    const std::uint8_t last = tx_[static_cast<std::size_t>(n) - 1];
    tx_.erase(tx_.begin(), tx_.begin() + n);
    if (byteMs > 0) {
        txLineAt_ += static_cast<double>(n) * byteMs;
        txFreeAt_ = txLineAt_;
        // Within a frame a late piece is made up by the next one; the end of a unit is what
        // the program waits for.
        if (tx_.empty() || last == kEtx || last == kAck || last == kNak) {
            const double late = LineMs() - txLineAt_;
            if (late > 0) lateUs_ += static_cast<std::uint64_t>(late * 1000.0);
        }
    }
}

void Attachment::Run() {
    bool lineTimeKept = false;
    while (!stop_) {
        double line = LineMs();
        const double byteMs = ByteTimeMs();
        if (byteMs > 0 && !lineTimeKept) {
            KeepLineTime();
            lineTimeKept = true;
        }
        // The device answers the moment the line hands it the last byte, however late this
        // thread woke for it.
        double answerAt = line;
        if (!rx_.empty() && rx_.front().first <= line) {
            std::vector<std::uint8_t> due;
            while (!rx_.empty() && rx_.front().first <= line) {
                answerAt = rx_.front().first;
                due.push_back(rx_.front().second);
                rx_.pop_front();
            }
            device_.Receive(due, PeerClockMs());
        }
        std::vector<std::uint8_t> out = device_.TakeDue(PeerClockMs());
        if (!out.empty() && tx_.empty()) txLineAt_ = std::max(txFreeAt_, answerAt);
        tx_.insert(tx_.end(), out.begin(), out.end());
        WriteData(line, byteMs);

        // Bytes still on a paced line are work in hand, on the line's own time: the program's
        // reach the device in pieces of at most a millisecond of line time, the last one when
        // it is due.
        std::optional<double> lineWake;
        if (!rx_.empty()) lineWake = std::min(rx_.front().first + kRxPieceMs, rx_.back().first);
        if (!tx_.empty() && byteMs > 0) {
            const double pieceDue = txLineAt_ + static_cast<double>(TxPiece(byteMs)) * byteMs;
            lineWake = std::min(lineWake.value_or(pieceDue), pieceDue);
        }

        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {wakeFd_, POLLIN, 0};
        const int listenFd = ListenFd();
        const int dataFd = DataFd();
        int listenIndex = -1, dataIndex = -1;
        if (listenFd >= 0) {
            listenIndex = static_cast<int>(count);
            fds[count++] = {listenFd, POLLIN, 0};
        }
        if (dataFd >= 0) {
            dataIndex = static_cast<int>(count);
            const bool wantWrite = !tx_.empty() && (byteMs <= 0 || TxCrossed(line, byteMs) >= TxPiece(byteMs));
            fds[count++] = {dataFd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
        }
        int ready = 0;
        if (lineWake) {
            // To the microsecond: a paced line delivers its last byte when it is due, not at the
            // next whole millisecond.
            const auto waitUs = static_cast<long>(
                std::clamp(std::ceil((*lineWake - line) * 1000.0), 0.0, kMaxPollMs * 1000.0));
            const timespec timeout{waitUs / 1000000, (waitUs % 1000000) * 1000};
            ready = ::ppoll(fds, count, &timeout, nullptr);
        } else {
            ready = party_->Wait(fds, count, device_.NextWake(), kMaxPollMs);
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents & POLLIN) {
            std::uint64_t v;
            [[maybe_unused]] const auto n = ::read(wakeFd_, &v, sizeof v);
        }
        OnWake();
        line = LineMs();
        if (listenIndex >= 0 && (fds[listenIndex].revents & POLLIN)) OnListenReady();
        if (dataIndex >= 0 && DataFd() == dataFd) {
            const short ev = fds[dataIndex].revents;
            if (ev & POLLIN) {
                ReadData(line, byteMs);
            } else if (ev & (POLLHUP | POLLERR)) {
                OnDataGone();
            }
        }
    }
}

} // namespace sim
