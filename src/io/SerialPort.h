#pragma once
// A serial port on termios: opened exclusively, raw 8-bit, read by one thread that waits for
// a chunk of bytes, written from any thread without blocking it (what the port does not take
// at once goes out from the reading thread's wait).
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rtl {
class ClockParty;
}

namespace io {

class SerialPort {
public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    /// The device path for a port name: a name that begins with "/" is a path already; a
    /// "COMn" name is looked up in the platform's serial-port list. "" when there is none.
    static std::string DevicePath(const std::string& portName);

    /// Opens the device for reading and writing and takes it for this object alone; false
    /// (with errno's value in `error`) when it is missing or in use.
    bool Open(const std::string& devicePath, int* error = nullptr);
    /// `baud` 8N1, raw bytes, DTR and RTS on, no XON/XOFF on output, modem status lines not
    /// looked at; the port's other settings stay as they are. False when the device is no
    /// serial port or refuses the settings.
    bool Configure(unsigned baud);
    bool IsOpen() const;

    /// Bytes after which a chunk ends at once, without the pause: what ends a unit of the
    /// peer's protocol and never stands inside one. Set before the reader starts.
    void SetChunkEnders(std::initializer_list<std::uint8_t> bytes);

    /// Blocks until bytes arrive and returns one chunk: what came together, ended by a pause of
    /// kChunkGapBits bit times at the line's speed (kChunkGapMs when the device tells none),
    /// kChunkMaxMs after its first byte or right after a chunk ender (the bytes read after it
    /// begin the next chunk), at most `max` bytes. Returns 0 when
    /// Wake() was called and -1 when the port failed (errno's value in `error`): a vanished
    /// peer or adapter reports that on every call, so the caller pauses between calls.
    long ReadChunk(std::uint8_t* buffer, std::size_t max, int* error = nullptr);
    /// Waits up to `ms` for Wake(); true when woken.
    bool WaitWake(unsigned ms);
    /// Makes a waiting ReadChunk or WaitWake return; safe from any thread.
    void Wake();

    /// Hands the bytes to the port without blocking, in order with earlier writes. Returns n when
    /// all went out at once and 0 when some are still pending (they follow from ReadChunk's
    /// wait) or were refused because kMaxPending bytes wait already or the port failed.
    std::size_t Write(const std::uint8_t* data, std::size_t n);
    /// Bytes handed over and not yet taken by the port.
    std::size_t Pending() const;

    /// Closes the device. The reading thread must have left ReadChunk first.
    void Close();

    /// Bytes that follow each other on the line come one character time (ten bits) apart; a
    /// pause of one and a half ends the chunk, so that a lone acknowledgement reaches the
    /// reader at once at any speed.
    static constexpr unsigned kChunkGapBits = 15;
    static constexpr unsigned kChunkGapMs = 2;
    static constexpr unsigned kChunkMaxMs = 25;
    static constexpr std::size_t kMaxPending = 8192;

private:
    /// False when the port failed; what waited is dropped then.
    bool FlushPendingLocked();
    /// The pause that ends a chunk, in nanoseconds, at the speed the line is set to now.
    long ChunkGapNs() const;
    /// True when the bytes from `from` to `got` hold an ender: the chunk ends after the first
    /// (`got` shortened to it), and what followed it waits for the next call.
    bool CutAtEnder(const std::uint8_t* buffer, std::size_t from, std::size_t& got);

    int fd_ = -1;
    int wakeFd_ = -1;
    std::unique_ptr<rtl::ClockParty> reader_; // the reading thread's waits, while open
    std::bitset<256> enders_;
    std::vector<std::uint8_t> carry_; // read after an ender: the next chunk's beginning (reader only)
    mutable std::mutex writeMutex_;
    std::vector<std::uint8_t> pending_;
};

} // namespace io
