// The seven entry points of the smart-card stand-in. All state is one session shared by every
// user of the loaded library in the process, as a reader is.
#include "CardFile.h"

#include "io/SmartCard.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace io::smartcard {
namespace {

struct Session {
    bool open = false;
    bool pinVerified = false;
    Card card;
};

std::mutex gMutex;
Session gSession;

// The value of entry `name` of the fault list, when it holds one.
std::optional<int> Fault(std::string_view name) {
    const char* env = std::getenv(kFaultEnv);
    if (env == nullptr) return std::nullopt;
    std::string_view list(env);
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        const auto eq = entry.find('=');
        if (eq == std::string_view::npos || entry.substr(0, eq) != name) continue;
        const std::string value(entry.substr(eq + 1));
        char* end = nullptr;
        const long v = std::strtol(value.c_str(), &end, 0);
        if (end != value.c_str() && *end == '\0') return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<int> FailedCall(const char* name) {
    auto v = Fault(name);
    if (v && *v != 0) return v;
    return std::nullopt;
}

void CopyText(const std::string& text, char* out) {
    const std::size_t n = text.size() < 255 ? text.size() : 255;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

} // namespace
} // namespace io::smartcard

using namespace io::smartcard;

extern "C" int bsisc_init(void) {
    if (auto f = FailedCall("bsisc_init")) return *f;
    std::lock_guard lock(gMutex);
    gSession.open = false;
    gSession.pinVerified = false;
    switch (LoadCard(CardFilePath(), gSession.card)) {
    case CardLoad::Missing:
        return kNoCard;
    case CardLoad::Damaged:
        return kDamagedCard;
    case CardLoad::Ok:
        break;
    }
    gSession.open = true;
    return kOk;
}

extern "C" int bsisc_getmode(void) {
    if (auto f = FailedCall("bsisc_getmode")) return *f;
    std::lock_guard lock(gMutex);
    return gSession.open ? kOk : kNotOpen;
}

extern "C" int bsisc_getglobalheader(char* header256) {
    if (auto f = FailedCall("bsisc_getglobalheader")) return *f;
    if (header256 == nullptr) return kBadArgument;
    std::lock_guard lock(gMutex);
    if (!gSession.open) return kNotOpen;
    CopyText(gSession.card.header, header256);
    return kOk;
}

extern "C" int bsisc_verifypin(const char* pin20) {
    if (auto f = FailedCall("bsisc_verifypin")) return *f;
    if (pin20 == nullptr) return kBadArgument;
    std::lock_guard lock(gMutex);
    if (!gSession.open) return kNotOpen;
    const std::string_view given(pin20, strnlen(pin20, 20));
    gSession.pinVerified = given == gSession.card.pin;
    return gSession.pinVerified ? kOk : kPinRefused;
}

extern "C" int bsisc_getkeyheader(char* header256) {
    if (auto f = FailedCall("bsisc_getkeyheader")) return *f;
    if (header256 == nullptr) return kBadArgument;
    std::lock_guard lock(gMutex);
    if (!gSession.open) return kNotOpen;
    if (gSession.card.keys.empty()) return kNoKey;
    CopyText(gSession.card.keys.front().header, header256);
    return kOk;
}

extern "C" int bsisc_getkey(unsigned char* keyBuf256, unsigned char* /*area8*/) {
    if (keyBuf256 == nullptr) return kBadArgument;
    keyBuf256[kStatusEncrypt] = static_cast<unsigned char>(Fault("status41").value_or(kStatusGood));
    keyBuf256[kStatusCrc] = static_cast<unsigned char>(Fault("status42").value_or(kStatusGood));
    if (auto f = FailedCall("bsisc_getkey")) return *f;
    std::lock_guard lock(gMutex);
    if (!gSession.open) return kNotOpen;
    if (!gSession.pinVerified) return kPinNotVerified;
    if (gSession.card.keys.empty()) return kNoKey;
    const auto& record = gSession.card.keys.front().record;
    std::memcpy(keyBuf256 + kKeyRecordOffset, record.data(), record.size());
    return kOk;
}

extern "C" int bsisc_release(void) {
    if (auto f = FailedCall("bsisc_release")) return *f;
    std::lock_guard lock(gMutex);
    // Releasing a card that is not held is no failure: the card is free either way.
    gSession.open = false;
    gSession.pinVerified = false;
    gSession.card.Wipe();
    return kOk;
}
