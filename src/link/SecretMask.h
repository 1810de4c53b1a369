#pragma once
// Keeps login payloads, passwords and keys out of the log. A SecretMasker follows the bytes of
// one direction of a link, frame by frame, and tells which bytes carry a secret: the payload of
// BCTRL_LOGIN, the password text of HDREQ_PWD_FCT and the key record of BKMD_KEY_REQ, also
// inside frames wrapped for remote block mode. From the first secret byte of a frame to its
// ETX every byte is masked (the sum and run counts included, which would tell about the
// secret). The dump helpers below write masked bytes as "**" or "*".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devlink {

/// The device's console echoes what it is typed, the console password too: once told the
/// password, the next echo of it (the key `lead` typed before it, then its characters in
/// order, outside frames) is marked so that it shows as '*' in the terminal, the view, the log
/// and the traces. The lead itself shows.
class EchoMask {
public:
    /// Marks the next echo of `secret` behind `lead`; an empty secret marks nothing.
    void Expect(std::string secret, char lead = 'L');
    /// Whether a byte outside frames is a character of the awaited echo.
    bool Masked(std::uint8_t b);
    bool Armed() const { return !secret_.empty(); }

private:
    std::string secret_; // the lead and the secret
    std::size_t at_ = 0; // characters of it met so far
};

/// The console password's echo handed to a link's reader thread: the UI thread puts it, the
/// reader takes it before it traces the next bytes.
class PendingEcho {
public:
    void Put(std::string secret) {
        std::lock_guard<std::mutex> lock(lock_);
        secret_ = std::move(secret);
        pending_ = true;
    }
    /// The secret put since the last take, if any.
    bool Take(std::string& secret) {
        std::lock_guard<std::mutex> lock(lock_);
        if (!pending_) return false;
        pending_ = false;
        secret = std::move(secret_);
        return true;
    }

private:
    std::mutex lock_;
    std::string secret_;
    bool pending_ = false;
};

class SecretMasker {
public:
    SecretMasker();
    ~SecretMasker();
    SecretMasker(SecretMasker&&) noexcept;
    SecretMasker& operator=(SecretMasker&&) noexcept;

    /// Whether the byte carries a secret; the bytes of a stream are passed in order, and a frame
    /// may be split over several calls.
    bool Secret(std::uint8_t b);
    /// One flag per byte.
    std::vector<bool> Mask(std::span<const std::uint8_t> bytes);
    /// Passes the bytes as Mask does when nothing is traced: the masker stays in step with the
    /// stream and no flag is made.
    void Follow(std::span<const std::uint8_t> bytes);
    /// Forgets a frame that was begun.
    void Reset();
    /// Marks the next echo of the console password outside frames (see EchoMask).
    void ExpectEcho(std::string secret, char lead = 'L') { echo_.Expect(std::move(secret), lead); }

private:
    bool ByDecoded(std::uint8_t value, std::size_t times);
    bool SecretAt(std::size_t payloadIndex, bool firstKnown) const;

    bool inFrame_ = false;
    bool secret_ = false;      // a secret byte of this frame was met: mask up to ETX
    bool plain_ = false;       // no byte of this frame can be secret any more: only its end counts
    bool counterNext_ = false; // the byte after STX may be a device's block counter
    bool esc_ = false;
    std::uint8_t run_ = 0; // 0 none; 1/0x81 count expected; 2/0x82 value expected
    std::size_t runLength_ = 0;
    std::size_t pos_ = 0; // decoded bytes after STX (and counter): type, command, payload
    std::uint8_t type_ = 0;
    std::uint8_t cmd_ = 0;
    std::uint8_t first_ = 0;              // payload byte 0
    std::unique_ptr<SecretMasker> inner_; // the encoded frame inside a wrapped one
    EchoMask echo_;
};

/// Hex dump lines in the protocol trace's form: each byte as two upper-case digits and "-",
/// 16 a line; the first line begins with `firstPrefix`, the others with `nextPrefix`.
/// A masker, when given, masks secret bytes as "**-" and keeps its state for the next call.
std::vector<std::string> HexDumpLines(std::span<const std::uint8_t> bytes, std::string_view firstPrefix,
                                      std::string_view nextPrefix = {}, SecretMasker* masker = nullptr);

/// The same with a mask of the caller's (one flag per byte; bytes beyond it are masked).
std::vector<std::string> HexDumpLines(std::span<const std::uint8_t> bytes, const std::vector<bool>& mask,
                                      std::string_view firstPrefix, std::string_view nextPrefix = {});

/// The same bytes as text for a trace: printable ASCII as it is, secret bytes as '*', other
/// bytes as '.', split into lines at each carriage return (a leading one is dropped), each
/// line prefixed; an empty text gives no line.
std::vector<std::string> TextDumpLines(std::span<const std::uint8_t> bytes, std::string_view prefix,
                                       SecretMasker* masker = nullptr);

/// The byte trace of the USB and TCP links: lower-case hex fields ("%02x ") 16 a line and
/// printable characters 64 a line, each line after its header, written as the lines fill and
/// at the last byte (hex line first); an empty hex header leaves the hex lines out. Secret bytes
/// show as "** " and '*'.
std::vector<std::string> ByteTraceLines(std::span<const std::uint8_t> bytes, std::string_view hexHeader,
                                        std::string_view asciiHeader, SecretMasker* masker = nullptr);

} // namespace devlink
