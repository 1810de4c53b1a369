#pragma once
// Reads one WAV recording and delivers it as the device's 8-bit companded stream at a fixed
// rate. The parsing and, where needed, the resampling run on a worker thread of the reader's
// own; its semaphore is released once, when the result is ready or the reader has failed.
#include "rtl/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace rtl {
class TSemaphore;
}

namespace voice {

class WavDateiLeseK {
public:
    /// Status codes (Status()).
    enum : int {
        kOk = 0,
        kNotRiff = -1,     ///< not a RIFF file, or a RIFF size beyond the file
        kBadFormat = -2,   ///< a format that is not accepted or not consistent, a broken chunk
        kReadError = -3,   ///< the file could not be read as far as it said
        kBadChannel = -4,  ///< the selected channel is above the channel count
        kTooLong = -5,     ///< the result would be larger than a reader delivers
        kCannotOpen = -7,  ///< the file cannot be opened
        kNoResources = -8, ///< no file length or no worker thread
    };
    /// Modes: the file's bytes unchanged; WAVE, or the bytes unchanged when it is no WAVE
    /// file; WAVE only.
    enum : std::uint8_t { kRawCopy = 0, kWaveOrRaw = 1, kWaveOnly = 2 };
    /// Flag bit 0: µ-law output (else A-law).
    static constexpr std::uint32_t kULaw = 1;

    /// `length` 0 measures the file, any other value is taken as its length; quality above 4
    /// is 4; `channel` 0 mixes all channels, n takes channel n. Returns at once.
    WavDateiLeseK(const std::string& file, std::uint8_t mode, std::uint32_t length, std::uint16_t quality,
                  std::uint16_t channel, std::uint32_t outRate, std::uint32_t flags);
    /// Stops a worker that still runs and waits for it.
    ~WavDateiLeseK();
    WavDateiLeseK(const WavDateiLeseK&) = delete;
    WavDateiLeseK& operator=(const WavDateiLeseK&) = delete;

    /// Waits for the result; false when it did not come within `ms`.
    bool WaitReady(DWORD ms);
    /// Up to `count` bytes of the result; 0 before it is ready, for a negative count, at its
    /// end and after a failure.
    int Read(std::uint8_t* buffer, int count);

    /// Valid once WaitReady has returned true.
    std::uint32_t OutputLength() const { return outputLength_; }
    int Status() const { return status_.load(); }
    /// Why the file was refused, in a few words for the log ("" when it was not).
    const std::string& Reason() const { return reason_; }
    std::uint8_t Mode() const { return mode_; }

    /// The largest result a reader builds: far beyond what a device holds.
    static constexpr std::uint32_t kMaxOutput = 64u << 20;

private:
    class Worker;
    struct Format;
    struct Segment;
    struct Failure;

    void Run();
    void Parse(std::vector<Segment>& segments);
    void Convert(const std::vector<Segment>& segments);
    void CheckFormat(const Format& f);
    void ConvertDirect(const Segment& s);
    void ConvertResampled(const Segment& s);
    void Emit(std::uint8_t b);
    std::uint8_t Code(int sample) const;
    [[noreturn]] void Fail(int status, bool fallback, const std::string& reason);
    bool Stopping() const;

    std::unique_ptr<rtl::TSemaphore> ready_;
    std::unique_ptr<Worker> worker_;
    std::FILE* file_ = nullptr;
    std::string fileName_;
    std::uint8_t mode_;
    std::uint32_t fileLength_ = 0;
    std::uint16_t quality_;
    std::uint16_t channel_;
    std::uint32_t outRate_;
    std::uint32_t flags_;

    // Written by the worker before the semaphore is released, read by the caller after it
    // (the status also after a wait that timed out, hence atomic).
    std::atomic<int> status_{kOk};
    std::string reason_;
    std::uint32_t outputLength_ = 0;
    std::vector<std::uint8_t> output_;
    bool isReady_ = false;
    bool taken_ = false; // the semaphore was obtained

    std::uint32_t delivered_ = 0;
    std::atomic<bool> stop_{false};
};

} // namespace voice
