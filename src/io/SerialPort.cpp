#include "io/SerialPort.h"

#include "rtl/Clock.h"
#include "rtl/ClockParty.h"
#include "rtl/Cp1252.h"
#include "rtl/Registry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace io {

namespace {
speed_t SpeedFor(unsigned baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return 0;
    }
}

unsigned BaudFor(speed_t speed) {
    for (unsigned baud : {1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u, 230400u})
        if (SpeedFor(baud) == speed) return baud;
    return 0;
}

using SteadyClock = std::chrono::steady_clock;

long NsUntil(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - SteadyClock::now());
    return left.count() > 0 ? static_cast<long>(left.count()) : 0;
}
} // namespace

SerialPort::SerialPort() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SerialPort::~SerialPort() {
    Close();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::string SerialPort::DevicePath(const std::string& portName) {
    if (!portName.empty() && portName.front() == '/') return portName;
    for (const auto& [device, com] : rtl::EnumerateSerialDevices())
        if (rtl::SameText(com, portName)) return device;
    return {};
}

bool SerialPort::Open(const std::string& devicePath, int* error) {
    Close();
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return false;
    }
    // Exclusive as the platform's ports are: another program (or another link of ours) gets
    // "in use", not a share of the bytes.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error) *error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TIOCEXCL);
    fd_ = fd;
    reader_ = std::make_unique<rtl::ClockParty>("a serial port's reader");
    const pollfd waits[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    reader_->ParkOn(waits, 2);
    return true;
}

bool SerialPort::Configure(unsigned baud) {
    if (fd_ < 0) return false;
    const speed_t speed = SpeedFor(baud);
    if (speed == 0) return false;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return false;
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) return false;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return false;
    // Pseudo-terminals have no modem lines; a port without them still works.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIS, &lines);
    return true;
}

bool SerialPort::IsOpen() const {
    return fd_ >= 0;
}

void SerialPort::Wake() {
    if (wakeFd_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
}

bool SerialPort::WaitWake(unsigned ms) {
    pollfd p{wakeFd_, POLLIN, 0};
    // On the loop's clock: a test's virtual time sees the pause as the program's own.
    const int ready =
        reader_ ? reader_->Wait(&p, 1, rtl::GetTickCount64() + ms) : ::poll(&p, 1, static_cast<int>(ms));
    if (ready <= 0) return false;
    std::uint64_t value = 0;
    [[maybe_unused]] auto got = ::read(wakeFd_, &value, sizeof value);
    return true;
}

long SerialPort::ChunkGapNs() const {
    termios tio{};
    const unsigned baud = ::tcgetattr(fd_, &tio) == 0 ? BaudFor(::cfgetispeed(&tio)) : 0;
    if (baud == 0) return static_cast<long>(kChunkGapMs) * 1000000L;
    return static_cast<long>(kChunkGapBits) * 1000000000L / static_cast<long>(baud);
}

void SerialPort::SetChunkEnders(std::initializer_list<std::uint8_t> bytes) {
    enders_.reset();
    for (const std::uint8_t b : bytes)
        enders_.set(b);
}

bool SerialPort::CutAtEnder(const std::uint8_t* buffer, std::size_t from, std::size_t& got) {
    for (std::size_t i = from; i < got; ++i) {
        if (!enders_.test(buffer[i])) continue;
        carry_.insert(carry_.begin(), buffer + i + 1, buffer + got);
        got = i + 1;
        return true;
    }
    return false;
}

long SerialPort::ReadChunk(std::uint8_t* buffer, std::size_t max, int* error) {
    if (fd_ < 0 || max == 0) {
        if (error) *error = EBADF;
        return -1;
    }
    std::size_t got = 0;
    long gapNs = 0;
    SteadyClock::time_point chunkEnd{};
    if (!carry_.empty()) {
        // What came after the last chunk's ender begins this chunk.
        got = std::min(max, carry_.size());
        std::copy(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(got), buffer);
        carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(got));
        if (CutAtEnder(buffer, 0, got) || got == max) return static_cast<long>(got);
        chunkEnd = SteadyClock::now() + std::chrono::milliseconds(kChunkMaxMs);
        gapNs = ChunkGapNs();
    }
    for (;;) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        {
            std::lock_guard lock(writeMutex_);
            if (!pending_.empty()) p[0].events |= POLLOUT;
        }
        // Waiting for a chunk's first byte is the reader's rest; a chunk begun is work in hand.
        int ready = 0;
        if (got > 0) {
            const long ns = std::min(gapNs, NsUntil(chunkEnd));
            timespec wait{};
            wait.tv_sec = ns / 1000000000L;
            wait.tv_nsec = ns % 1000000000L;
            ready = ::ppoll(p, 2, &wait, nullptr);
        } else {
            ready = reader_ ? reader_->Wait(p, 2) : ::ppoll(p, 2, nullptr, nullptr);
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            if (error) *error = errno;
            return got > 0 ? static_cast<long>(got) : -1;
        }
        if (ready == 0) return static_cast<long>(got); // the chunk ended with a pause
        if (p[1].revents & POLLIN) {
            std::uint64_t value = 0;
            [[maybe_unused]] auto drained = ::read(wakeFd_, &value, sizeof value);
            return static_cast<long>(got);
        }
        if (p[0].revents & POLLOUT) {
            std::lock_guard lock(writeMutex_);
            FlushPendingLocked();
        }
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(fd_, buffer + got, max - got);
            if (n > 0) {
                if (got == 0) {
                    chunkEnd = SteadyClock::now() + std::chrono::milliseconds(kChunkMaxMs);
                    gapNs = ChunkGapNs();
                }
                const std::size_t from = got;
                got += static_cast<std::size_t>(n);
                // A frame's or an acknowledgement's last byte goes to the reader at once: the
                // peer waits for the answer, so no byte of the same unit can follow.
                if (CutAtEnder(buffer, from, got)) return static_cast<long>(got);
                if (got == max || NsUntil(chunkEnd) == 0) return static_cast<long>(got);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (got > 0) return static_cast<long>(got);
            if (error) *error = n == 0 ? EIO : errno;
            return -1;
        }
    }
}

std::size_t SerialPort::Write(const std::uint8_t* data, std::size_t n) {
    if (!data || n == 0) return 0;
    std::lock_guard lock(writeMutex_);
    if (fd_ < 0) return 0;
    if (pending_.size() + n > kMaxPending) return 0;
    pending_.insert(pending_.end(), data, data + n);
    if (!FlushPendingLocked()) return 0;
    if (!pending_.empty()) Wake(); // the reader's wait takes over the rest
    return pending_.empty() ? n : 0;
}

std::size_t SerialPort::Pending() const {
    std::lock_guard lock(writeMutex_);
    return pending_.size();
}

bool SerialPort::FlushPendingLocked() {
    bool ok = true;
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        done = pending_.size(); // the port failed: what waits cannot go out any more
        ok = false;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    return ok;
}

void SerialPort::Close() {
    std::lock_guard lock(writeMutex_);
    pending_.clear();
    carry_.clear();
    if (fd_ < 0) return;
    ::close(fd_); // also drops the exclusive lock
    fd_ = -1;
    reader_.reset();
}

} // namespace io
