#include "link/SecretMask.h"

#include "link/CommandCatalogue.h"
#include "link/FrameCodec.h"

#include <algorithm>

namespace devlink {

namespace {
constexpr std::size_t kNoSecret = static_cast<std::size_t>(-1);

// The first payload byte that is secret in a frame of this kind, or kNoSecret. For the
// helpdesk request that depends on payload byte 0, which is known by the time it matters.
std::size_t SecretStart(std::uint8_t type, std::uint8_t cmd, bool firstKnown, std::uint8_t first) {
    const CommandCode code{type, cmd};
    if (code == BCTRL_LOGIN) return 0;
    if (code == BKMD_KEY_REQ) return kKeyReqKeyAt;
    if (code == HDREQ) {
        if (!firstKnown) return 0; // a run at payload byte 0 could reach the password
        return first == HDREQ_PWD_FCT ? kPwdFctTextAt : kNoSecret;
    }
    return kNoSecret;
}
} // namespace

void EchoMask::Expect(std::string secret, char lead) {
    secret_ = secret.empty() ? std::string() : lead + std::move(secret);
    at_ = 0;
}

bool EchoMask::Masked(std::uint8_t b) {
    if (secret_.empty()) return false;
    if (b != static_cast<std::uint8_t>(secret_[at_])) {
        // What the console prints before the echo passes; a broken echo waits for the lead again.
        at_ = b == static_cast<std::uint8_t>(secret_[0]) ? 1 : 0;
        return false;
    }
    const bool secret = at_ > 0;
    if (++at_ == secret_.size()) Expect({});
    return secret;
}

SecretMasker::SecretMasker() = default;
SecretMasker::~SecretMasker() = default;
SecretMasker::SecretMasker(SecretMasker&&) noexcept = default;
SecretMasker& SecretMasker::operator=(SecretMasker&&) noexcept = default;

void SecretMasker::Reset() {
    inFrame_ = false;
    secret_ = false;
    plain_ = false;
    counterNext_ = false;
    esc_ = false;
    run_ = 0;
    runLength_ = 0;
    pos_ = 0;
    inner_.reset();
}

bool SecretMasker::SecretAt(std::size_t payloadIndex, bool firstKnown) const {
    const std::size_t start = SecretStart(type_, cmd_, firstKnown, first_);
    return start != kNoSecret && payloadIndex >= start;
}

// Takes `times` decoded bytes of `value`; true when one of them is secret. A run of the payload
// is taken at once: the secret part of a frame runs from its start to the frame's end.
bool SecretMasker::ByDecoded(std::uint8_t value, std::size_t times) {
    for (; times > 0 && pos_ < 2; --times, ++pos_) {
        if (pos_ == 0) {
            type_ = value;
            continue;
        }
        cmd_ = value;
        if (CommandCode{type_, cmd_} == BKMD_REM_BLKPROT || CommandCode{type_, cmd_} == BMLD_REM_BLKPROT)
            inner_ = std::make_unique<SecretMasker>();
    }
    if (times == 0) return false;
    const std::size_t from = pos_ - 2;
    pos_ += times;
    if (from == 0) first_ = value;
    bool secret = false;
    if (inner_)
        for (std::size_t i = 0; i < times; ++i)
            if (inner_->Secret(value)) secret = true;
    return SecretAt(from + times - 1, true) || secret;
}

bool SecretMasker::Secret(std::uint8_t b) {
    if (b == STX) {
        // A wrapped frame's own bytes are escaped, so a bare STX always starts an outer frame.
        Reset();
        inFrame_ = true;
        counterNext_ = true;
        return false;
    }
    if (!inFrame_) return echo_.Masked(b);
    if (b == ETX) {
        inFrame_ = false;
        return false;
    }
    if (plain_) return false;
    if (b == ACK || b == NAK) return false; // lone acknowledgements between a frame's bytes
    const bool counter = counterNext_ && b >= 0x80;
    counterNext_ = false;
    if (counter) return secret_;
    bool secret = false;
    switch (b) {
    case ESC:
        esc_ = true;
        break;
    case RUN_LOW:
        run_ = 1;
        break;
    case RUN_HIGH:
        run_ = 0x81;
        break;
    default:
        if (b < 0x20) break; // not part of the frame
        if (run_ == 1 || run_ == 0x81) {
            runLength_ = static_cast<std::uint8_t>(b - kRunCountBase);
            if (runLength_ == 0) runLength_ = 256;
            run_ = static_cast<std::uint8_t>(run_ + 1);
            // The count tells the run's length: masked when the run reaches a secret byte.
            if (pos_ >= 2) {
                const std::size_t last = pos_ - 2 + runLength_ - 1;
                if (SecretAt(last, pos_ > 2)) secret = true;
            }
            break;
        }
        if (run_ == 2 || run_ == 0x82) {
            const std::uint8_t value = run_ == 2 ? static_cast<std::uint8_t>(b - 0x20) : b;
            run_ = 0;
            secret = ByDecoded(value, runLength_);
            break;
        }
        const std::uint8_t value = esc_ ? static_cast<std::uint8_t>(b - 0x20) : b;
        esc_ = false;
        secret = ByDecoded(value, 1);
        break;
    }
    if (secret) secret_ = true;
    // Once the kind of frame rules out a secret (and no wrapped frame rides in it), the rest
    // of it needs no decoding.
    if (!secret_ && !inner_ && pos_ >= 2 && SecretStart(type_, cmd_, pos_ > 2, first_) == kNoSecret)
        plain_ = true;
    return secret_;
}

std::vector<bool> SecretMasker::Mask(std::span<const std::uint8_t> bytes) {
    std::vector<bool> out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes)
        out.push_back(Secret(b));
    return out;
}

void SecretMasker::Follow(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* const end = p + bytes.size();
    while (p != end) {
        if (inFrame_ && plain_) {
            p = std::find_if(p, end, [](std::uint8_t b) { return b == STX || b == ETX; });
            if (p == end) return;
        }
        Secret(*p++);
    }
}

namespace {
constexpr char kUpper[] = "0123456789ABCDEF";
constexpr char kLower[] = "0123456789abcdef";

std::vector<bool> MaskOf(std::span<const std::uint8_t> bytes, SecretMasker* masker) {
    if (masker) return masker->Mask(bytes);
    SecretMasker local;
    return local.Mask(bytes);
}

bool Printable(std::uint8_t b) {
    return b >= 0x20 && b < 0x7F;
}
} // namespace

std::vector<std::string> HexDumpLines(std::span<const std::uint8_t> bytes, std::string_view firstPrefix,
                                      std::string_view nextPrefix, SecretMasker* masker) {
    return HexDumpLines(bytes, MaskOf(bytes, masker), firstPrefix, nextPrefix);
}

std::vector<std::string> HexDumpLines(std::span<const std::uint8_t> bytes, const std::vector<bool>& givenMask,
                                      std::string_view firstPrefix, std::string_view nextPrefix) {
    // A byte the mask does not reach is masked: a short mask never shows a secret.
    std::vector<bool> mask = givenMask;
    mask.resize(bytes.size(), true);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) line = std::string(lines.empty() ? firstPrefix : nextPrefix);
        if (mask[i]) {
            line += "**-";
        } else {
            line += kUpper[bytes[i] >> 4];
            line += kUpper[bytes[i] & 0x0F];
            line += '-';
        }
        if (i % 16 == 15 || i + 1 == bytes.size()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TextDumpLines(std::span<const std::uint8_t> bytes, std::string_view prefix,
                                       SecretMasker* masker) {
    const std::vector<bool> mask = MaskOf(bytes, masker);
    std::vector<std::string> lines;
    std::string part;
    bool any = false;
    auto flush = [&] {
        if (any) lines.push_back(std::string(prefix) + part);
        part.clear();
        any = false;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i == 0) continue; // a leading carriage return starts no line
            any = true;
            flush();
            continue;
        }
        any = true;
        part += mask[i] ? '*' : Printable(bytes[i]) ? static_cast<char>(bytes[i]) : '.';
    }
    flush();
    return lines;
}

std::vector<std::string> ByteTraceLines(std::span<const std::uint8_t> bytes, std::string_view hexHeader,
                                        std::string_view asciiHeader, SecretMasker* masker) {
    const std::vector<bool> mask = MaskOf(bytes, masker);
    std::vector<std::string> lines;
    std::string hex, ascii;
    std::size_t hexCount = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool last = i + 1 == bytes.size();
        if (!hexHeader.empty()) {
            if (mask[i]) {
                hex += "** ";
            } else {
                hex += kLower[bytes[i] >> 4];
                hex += kLower[bytes[i] & 0x0F];
                hex += ' ';
            }
            if (++hexCount == 16 || last) {
                lines.push_back(std::string(hexHeader) + hex);
                hex.clear();
                hexCount = 0;
            }
        }
        if (Printable(bytes[i])) ascii += mask[i] ? '*' : static_cast<char>(bytes[i]);
        if (ascii.size() == 64 || (last && !ascii.empty())) {
            lines.push_back(std::string(asciiHeader) + ascii);
            ascii.clear();
        }
    }
    return lines;
}

} // namespace devlink
