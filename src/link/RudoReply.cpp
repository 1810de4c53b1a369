/*
 * Recognises result words in reply text and cuts fields out of it under length checks. Classify
 * gives a word's position, which is the kind of offset ParseVersion and ParseCallTerm expect;
 * SafeCallReference, ParsePort and SafeCallNumber each judge one value alone. CallDataScanner
 * matches the same table against a stream, but only at line starts outside STX/ETX frames, and
 * carries its two flags from chunk to chunk.
 */
#include "link/RudoReply.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace devlink::rudo {

namespace {

struct Row {
    Result result;
    std::string_view word;
};
// "DISCONNECT " holds "CONNECT ": the call end is tried first.
constexpr std::array<Row, 7> kRows{{{Result::CallEnd, "DISCONNECT "},
                                    {Result::CallEnd, "CALL_END"},
                                    {Result::ConnectFail, "CONNECT_FAIL"},
                                    {Result::Connect, "CONNECT "},
                                    {Result::CallTerm, "CALL_TERM"},
                                    {Result::CallStart, "CALL_START"},
                                    {Result::Version, "v="}}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}

} // namespace

Reply Classify(std::string_view text, bool callUp, bool commandSocket) {
    Reply reply;
    reply.ok = text.find("OK") != std::string_view::npos;
    reply.error = text.find("ERROR") != std::string_view::npos;
    // Table order decides, not place in the text: "CALL_START CALL_END" gives CallEnd with `at`
    // 11. A row skipped by its flag does not end the search.
    for (const Row& row : kRows) {
        if (row.result == Result::Connect && callUp) continue;
        if (row.result == Result::Version && !commandSocket) continue;
        const std::size_t at = text.find(row.word);
        if (at == std::string_view::npos) continue;
        reply.result = row.result;
        reply.at = at;
        return reply;
    }
    return reply;
}

int ParseVersion(std::string_view text, std::size_t at) {
    // The last digit read stands at `at` + 5: "v=3.26" at 0 has six characters and passes, "v=3.2"
    // has five and gives 0.
    if (at + 5 >= text.size()) return 0;
    const char digits[3] = {text[at + 2], text[at + 4], text[at + 5]};
    if (!std::all_of(std::begin(digits), std::end(digits), IsDigit)) return 0;
    return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

std::optional<CallTerm> ParseCallTerm(std::string_view text, std::size_t at) {
    std::size_t i = at;
    // Each call moves the shared `i` on, so the fields must be read in text order. A quote ends a
    // field and opens the next, so in "'12' '34" the second field comes out empty and the text is
    // refused.
    auto word = [&](std::string& out, bool quoted) -> bool {
        if (quoted) {
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            if (i >= text.size() || text[i] != '\'') return false;
            ++i;
        }
        const std::size_t begin = i;
        while (i < text.size() && !IsBlank(text[i]) && !IsLineBreak(static_cast<unsigned char>(text[i])) &&
               text[i] != '\'')
            ++i;
        // A field that is too long is refused, not cut, since a shortened one would name something
        // else.
        if (i == begin || i - begin > kFieldWidth) return false;
        out.assign(text.substr(begin, i - begin));
        return true;
    };
    CallTerm fields;
    if (!word(fields.word, false) || !word(fields.call, true) || !word(fields.second, true) ||
        !word(fields.port, true))
        return std::nullopt;
    return fields;
}

bool SafeCallReference(std::string_view call) {
    // The lambda takes unsigned char because std::isalnum is undefined for negative values other
    // than EOF.
    return !call.empty() && call.size() <= kFieldWidth &&
           std::all_of(call.begin(), call.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::optional<int> ParsePort(std::string_view text) {
    // Five digits at most keep the sum at or below 99999, so `port` cannot overflow before the
    // range check. Leading zeros pass: "00080" gives 80.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    int port = 0;
    for (char c : text)
        port = port * 10 + (c - '0');
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool SafeCallNumber(std::string_view number) {
    constexpr std::string_view kAllowed = "0123456789*#+, PTWptw";
    if (number.empty() || number.size() > 40) return false;
    // The service the call asks for ("C18" ISDN, "C11" GSM, "C4" modem) closes the number.
    const std::size_t c = number.find_last_of("Cc");
    if (c != std::string_view::npos) {
        const std::string_view service = number.substr(c + 1);
        const bool digits =
            !service.empty() && service.size() <= 2 &&
            std::all_of(service.begin(), service.end(), [](char d) { return d >= '0' && d <= '9'; });
        if (!digits || c == 0) return false;
        // The suffix goes before the character check because "C" is not in kAllowed: "0123C18" is
        // checked as "0123", while "12C4C18" leaves "12C4" and fails.
        number = number.substr(0, c);
    }
    return std::all_of(number.begin(), number.end(),
                       [&](char ch) { return kAllowed.find(ch) != std::string_view::npos; });
}

std::string CommandFailCause(std::string_view text) {
    const std::size_t quote = text.find('\'');
    if (quote == std::string_view::npos || quote + 2 >= text.size()) return {};
    return std::string(text.substr(quote + 1, 2));
}

std::string Printable(std::string_view text, std::size_t width) {
    std::string out;
    for (unsigned char c : text) {
        // `width` counts the characters kept; dropped ones use none of it.
        if (out.size() >= width) break;
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
    }
    return out;
}

// ---- Results inside the device's traffic -----------------------------------------------------

void CallDataScanner::Restart() {
    inFrame_ = false;
    lineStart_ = true;
}

void CallDataScanner::Step(unsigned char c) {
    constexpr unsigned char kStx = 0x02, kEtx = 0x03, kAck = 0x06, kNak = 0x15;
    if (c == kStx) {
        inFrame_ = true;
        lineStart_ = false;
        return;
    }
    if (c == kEtx) {
        inFrame_ = false;
        lineStart_ = true; // what follows a frame starts afresh
        return;
    }
    if (inFrame_) return;
    // ACK and NAK open a line like a line break does. For ACK followed by "CALL_END", the first
    // try fails as unprintable, this sets the flag, and the next byte matches.
    lineStart_ = IsLineBreak(c) || c == kAck || c == kNak;
}

CallDataScanner::Found CallDataScanner::Scan(std::string_view chunk) {
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        if (!inFrame_ && lineStart_ && !IsLineBreak(static_cast<unsigned char>(chunk[i]))) {
            // A result line: printable up to its line break or the chunk's end.
            std::size_t end = i;
            while (end < chunk.size() && !IsLineBreak(static_cast<unsigned char>(chunk[end])))
                ++end;
            const std::string_view line = chunk.substr(i, end - i);
            const bool printable =
                std::all_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
            if (printable && line.size() <= 120) {
                for (const Row& row : kRows) {
                    if (row.result == Result::Connect || row.result == Result::Version) continue;
                    if (line.substr(0, row.word.size()) != row.word) continue;
                    while (end < chunk.size() && IsLineBreak(static_cast<unsigned char>(chunk[end])))
                        ++end;
                    // The matched bytes never pass through Step, so the state is set here by hand.
                    // For "CALL_END\r\n" at 0, `end` is 10, and the next Scan has to go on from
                    // there.
                    Restart();
                    return {row.result, i, end};
                }
            }
        }
        Step(static_cast<unsigned char>(chunk[i]));
    }
    return {};
}

} // namespace devlink::rudo
