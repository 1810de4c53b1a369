#pragma once
// The commands the dial program takes from this program, one a line ("\n", a "\r" before it
// is dropped), and the result texts it answers with.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct DialCommand {
    enum class Kind {
        Version, ///< "AT&S": the reply names the version ("v=3.26")
        DialNew, ///< "ATDT&R<number>&tt<port>": dial, data to the program's port (3.26 on)
        DialOld, ///< "ATDT<number>" on the data socket: dial, data on that socket (before 3.26)
        Take,    ///< "ATC<call id>&tt<port>": take the incoming call, data to the program's port
        HangUp,  ///< "ATH" or "+++ATH"
        Unknown,
    } kind = Kind::Unknown;
    std::string number;
    std::string callId;
    std::uint16_t port = 0;
};

/// Longest command line taken; a longer one is answered "ERROR" and dropped.
inline constexpr std::size_t kMaxDialLine = 120;

/// One line, without its line end. Numbers are digits (with '*', '#', ',', 'P', 'W' and a
/// leading '+'), optionally closed by the service asked for ("C" and one or two digits); ports
/// 1 to 65535; anything else is Unknown.
DialCommand ParseDialCommand(std::string_view line);

/// The version as the program reads it from "v=": the digit and the two digits after the
/// point (3.26 gives 326), 0 when those places are not digits.
int DialVersionNumber(std::string_view version);

/// Cuts a byte stream into lines; a line longer than kMaxDialLine is reported as too long
/// once and its bytes skipped up to its end.
class DialLineSplitter {
public:
    struct Line {
        std::string text;
        bool tooLong = false;
    };
    std::vector<Line> Feed(std::span<const std::uint8_t> bytes);

private:
    std::string line_;
    bool skipping_ = false;
};

/// Finds the program's hang-up "+++ATH\n" in the bytes of a call on the old scheme's data
/// socket. Bytes that might begin it are held back until it is clear; the rest pass on.
class HangUpMatcher {
public:
    /// The bytes that pass on; `hungUp` is set when the hang-up was found (bytes after it are
    /// dropped, as the call ends).
    std::vector<std::uint8_t> Feed(std::span<const std::uint8_t> bytes, bool& hungUp);
    /// Bytes held back, handed over when no more come for a while.
    std::vector<std::uint8_t> TakeHeld();
    bool Holding() const { return matched_ > 0; }

private:
    std::size_t matched_ = 0;
};

} // namespace sim
