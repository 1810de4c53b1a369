#pragma once
// The dial program's result texts and the fields read from them. Every field is read within
// the bounds of the text and of a width of its own; a field that does not fit is refused, so a
// long or strange reply can neither overrun anything nor reach a command this program sends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devlink::rudo {

/// The result rows after "OK" and "ERROR", in the order they are tried.
enum class Result { None, CallEnd, ConnectFail, Connect, CallTerm, CallStart, Version };

struct Reply {
    bool ok = false;    ///< "OK" somewhere in the text
    bool error = false; ///< "ERROR" somewhere in the text
    Result result = Result::None;
    /// Where the result's word begins in the text.
    std::size_t at = 0;
};

/// Searches the text for the result words: "OK" and "ERROR" each by itself, then the first row
/// found of "DISCONNECT " or "CALL_END", "CONNECT_FAIL", "CONNECT " (only while the call is
/// not up), "CALL_TERM", "CALL_START" and, on the command socket, "v=".
Reply Classify(std::string_view text, bool callUp, bool commandSocket);

/// The version after "v=" at `at`: the characters two, four and five places after the "v" as a
/// decimal number (326 for "v=3.26"), 0 when they are not all there or not all digits.
int ParseVersion(std::string_view text, std::size_t at);

/// The fields of "CALL_TERM '<call> '<x> '<port>": the word, then three fields, each after
/// blanks and a "'", each 1 to kFieldWidth characters without blanks.
inline constexpr std::size_t kFieldWidth = 32;
struct CallTerm {
    std::string word, call, second, port;
};
std::optional<CallTerm> ParseCallTerm(std::string_view text, std::size_t at);

/// A call reference that may go into the call-taking command: 1 to kFieldWidth letters and
/// digits.
bool SafeCallReference(std::string_view call);
/// A port number 1 to 65535 written in decimal digits only.
std::optional<int> ParsePort(std::string_view text);
/// A call number that may go into a dial command: 1 to 40 of the digits, "*", "#", "+", ",",
/// blanks and the dial letters P, T and W, optionally closed by a service suffix ("C" and one
/// or two digits, as in "C18").
bool SafeCallNumber(std::string_view number);

/// The cause of a failed connection on the command socket: the two characters after the
/// first "'" of the text, or "" when they are not there.
std::string CommandFailCause(std::string_view text);
/// The cause codes of the data socket ("33", "10", "40", "30", "34") that occur in the text,
/// in that order, as indexes 0 to 4.
inline constexpr const char* kCauseCodes[] = {"33", "10", "40", "30", "34"};

/// The text as it may be shown: printable characters only, at most `width` of them.
std::string Printable(std::string_view text, std::size_t width = 120);

/// Finds a result of the dial program inside device traffic while a call stands on the old
/// scheme's shared data socket. A result counts only as a line of its own outside a device
/// frame: a device frame carries no raw line break (every control byte in it is escaped), so
/// a device frame is never taken for a result. Terminal text of the device, which is free text
/// on the same socket, is the one thing that can still look like a result line.
class CallDataScanner {
public:
    struct Found {
        Result result = Result::None;
        std::size_t begin = 0; ///< where the result line begins
        std::size_t end = 0;   ///< one past its line break (or the end of the chunk)
    };
    /// The first result line of the chunk; the scanner's view of the stream moves on to its end
    /// (or to the chunk's end when there is none).
    Found Scan(std::string_view chunk);
    /// A new call begins: the stream starts at a line start outside any frame.
    void Restart();

private:
    void Step(unsigned char c);
    bool inFrame_ = false;
    bool lineStart_ = true;
};

} // namespace devlink::rudo
