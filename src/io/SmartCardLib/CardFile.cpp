#include "CardFile.h"

#include "io/SmartCard.h"

#include <cstdlib>
#include <fstream>
#include <string.h>

namespace io::smartcard {
namespace {

constexpr std::size_t kMaxText = 255;
constexpr std::size_t kMaxPin = 10;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseRecord(const std::string& hex, std::array<unsigned char, 48>& record) {
    if (hex.size() != 2 * record.size()) return false;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        record[i] = static_cast<unsigned char>((hi << 4) | lo);
    }
    return true;
}

// One line into the card; false when it does not belong in a card file.
bool TakeLine(const std::string& line, Card& card, bool& haveHeader, bool& havePin, bool& keyHeaderOpen) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
    if (name == "header") {
        if (haveHeader || value.size() > kMaxText) return false;
        card.header = value;
        haveHeader = true;
        return true;
    }
    if (name == "pin") {
        if (havePin || value.empty() || value.size() > kMaxPin) return false;
        card.pin = value;
        havePin = true;
        return true;
    }
    if (name == "keyheader") {
        if (keyHeaderOpen || value.size() > kMaxText) return false;
        card.keys.push_back({value, {}});
        keyHeaderOpen = true;
        return true;
    }
    if (name == "key") {
        if (!keyHeaderOpen) return false;
        keyHeaderOpen = false;
        return ParseRecord(value, card.keys.back().record);
    }
    return false;
}

} // namespace

void Card::Wipe() {
    pin.resize(pin.capacity());
    explicit_bzero(pin.data(), pin.size());
    pin.clear();
    for (auto& key : keys)
        explicit_bzero(key.record.data(), key.record.size());
    keys.clear();
    header.clear();
}

CardLoad LoadCard(const std::string& path, Card& card) {
    card.Wipe();
    std::ifstream in(path, std::ios::binary);
    if (!in) return CardLoad::Missing;
    bool haveHeader = false, havePin = false, keyHeaderOpen = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!TakeLine(line, card, haveHeader, havePin, keyHeaderOpen)) {
            card.Wipe();
            return CardLoad::Damaged;
        }
    }
    if (!haveHeader || !havePin || keyHeaderOpen) {
        card.Wipe();
        return CardLoad::Damaged;
    }
    return CardLoad::Ok;
}

std::string CardFilePath() {
    if (const char* env = std::getenv(kCardFileEnv); env != nullptr && env[0] != '\0') return env;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        base = std::string(home) + "/.local/share";
    }
    return base + "/OrvellExtHlpDsk/smartcard.card";
}

} // namespace io::smartcard
