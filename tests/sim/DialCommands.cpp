/*
 * Cuts the dial program's byte stream into lines, turns lines into checked commands, and watches
 * call data for the hang-up sequence. DialLineSplitter::Feed yields lines without their ends, the
 * form ParseDialCommand expects; a line that fails a check comes back as Unknown with number,
 * callId and port unset. Both stream classes keep state between Feed calls, so a line or a hang-up
 * may arrive in pieces, and one object must see one stream in order.
 */
#include "DialCommands.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sim {

namespace {

constexpr std::string_view kHangUp = "+++ATH\n";

bool IsNumber(std::string_view n) {
    if (n.empty() || n.size() > 32) return false;
    // The service the program asks for closes the number: "C" and one or two digits (C18,
    // C11, C4).
    const std::size_t serviceAt = n.rfind('C');
    // The service is cut off at the last 'C' so that the loop below can refuse that letter
    // anywhere else: "0123C18" leaves "0123" to check, while "C18", "0123C" and "0123C181" are
    // refused here.
    if (serviceAt != std::string_view::npos) {
        const std::string_view service = n.substr(serviceAt + 1);
        if (serviceAt == 0 || service.empty() || service.size() > 2 ||
            !std::all_of(service.begin(), service.end(),
                         [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }))
            return false;
        n = n.substr(0, serviceAt);
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
        const char c = n[i];
        const bool ok = std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '#' || c == ',' ||
                        c == 'P' || c == 'W' || (c == '+' && i == 0);
        if (!ok) return false;
    }
    return true;
}

bool ParsePort(std::string_view t, std::uint16_t& out) {
    if (t.empty() || t.size() > 5) return false;
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Comparing end with the end of the text refuses trailing characters, as in "80x". The port is
    // written only after all checks, so a refused text leaves the caller's value alone.
    if (ec != std::errc() || end != t.data() + t.size() || v == 0 || v > 65535) return false;
    out = static_cast<std::uint16_t>(v);
    return true;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

} // namespace

DialCommand ParseDialCommand(std::string_view line) {
    DialCommand c;
    if (line == "AT&S") {
        c.kind = DialCommand::Kind::Version;
        return c;
    }
    if (line == "ATH" || line == "+++ATH") {
        c.kind = DialCommand::Kind::HangUp;
        return c;
    }
    // Has to be tested before plain "ATDT", which matches this prefix too and would refuse the '&'
    // as part of a number.
    if (StartsWith(line, "ATDT&R")) {
        const std::string_view rest = line.substr(6);
        const auto tt = rest.find("&tt");
        if (tt == std::string_view::npos || !IsNumber(rest.substr(0, tt)) ||
            !ParsePort(rest.substr(tt + 3), c.port))
            return DialCommand{};
        c.kind = DialCommand::Kind::DialNew;
        c.number = rest.substr(0, tt);
        return c;
    }
    if (StartsWith(line, "ATDT")) {
        if (!IsNumber(line.substr(4))) return c;
        c.kind = DialCommand::Kind::DialOld;
        c.number = line.substr(4);
        return c;
    }
    if (StartsWith(line, "ATC")) {
        const std::string_view rest = line.substr(3);
        const auto tt = rest.find("&tt");
        // The position of "&tt" is also the length of the call id, which must be 1 to 16 letters
        // or digits.
        if (tt == std::string_view::npos || tt == 0 || tt > 16) return c;
        for (char ch : rest.substr(0, tt))
            if (!std::isalnum(static_cast<unsigned char>(ch))) return c;
        if (!ParsePort(rest.substr(tt + 3), c.port)) return DialCommand{};
        c.kind = DialCommand::Kind::Take;
        c.callId = rest.substr(0, tt);
        return c;
    }
    return c;
}

int DialVersionNumber(std::string_view v) {
    if (v.size() < 4) return 0;
    // The character between the two places is not looked at, and text after the fourth character
    // is ignored: "3.26" runs through 3 and 32 to 326.
    const std::string_view places[] = {v.substr(0, 1), v.substr(2, 2)};
    int n = 0;
    for (std::string_view p : places)
        for (char c : p) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
            n = n * 10 + (c - '0');
        }
    return n;
}

std::vector<DialLineSplitter::Line> DialLineSplitter::Feed(std::span<const std::uint8_t> bytes) {
    std::vector<Line> out;
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            if (!skipping_) {
                if (!line_.empty() && line_.back() == '\r') line_.pop_back();
                out.push_back({line_, false});
            }
            line_.clear();
            skipping_ = false;
            continue;
        }
        if (skipping_) continue;
        line_ += static_cast<char>(b);
        // The 121st byte reports the line at once, without waiting for its end. skipping_ then
        // swallows the rest, so the line is reported once, and the next '\n' returns to normal
        // reading.
        if (line_.size() > kMaxDialLine) {
            out.push_back({"", true});
            line_.clear();
            skipping_ = true;
        }
    }
    return out;
}

std::vector<std::uint8_t> HangUpMatcher::Feed(std::span<const std::uint8_t> bytes, bool& hungUp) {
    hungUp = false;
    std::vector<std::uint8_t> out;
    for (std::uint8_t b : bytes) {
        // Held bytes are not stored: they equal the first matched_ characters of kHangUp. matched_
        // goes back to 0 on a full match, so it is a valid index here.
        if (b == static_cast<std::uint8_t>(kHangUp[matched_])) {
            if (++matched_ == kHangUp.size()) {
                matched_ = 0;
                hungUp = true;
                return out;
            }
            continue;
        }
        if (matched_ == 3 && b == '+') {
            out.push_back(b); // "++++": the first '+' is no part of it, the last three may be
            continue;
        }
        // Not the hang-up after all: what was held passes, and this byte may begin it anew.
        out.insert(out.end(), kHangUp.begin(), kHangUp.begin() + static_cast<std::ptrdiff_t>(matched_));
        matched_ = 0;
        // A '+' gets this far only when "+++A" or more was held: "+++A+" passes "+++A" on and
        // holds the last '+' as a new beginning.
        if (b == static_cast<std::uint8_t>(kHangUp[0])) {
            matched_ = 1;
            continue;
        }
        out.push_back(b);
    }
    return out;
}

std::vector<std::uint8_t> HangUpMatcher::TakeHeld() {
    // Rebuilds the held bytes from the pattern. Clearing matched_ afterwards keeps a later Feed
    // from passing them on a second time.
    std::vector<std::uint8_t> held(kHangUp.begin(), kHangUp.begin() + static_cast<std::ptrdiff_t>(matched_));
    matched_ = 0;
    return held;
}

} // namespace sim
