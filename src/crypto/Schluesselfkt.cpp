#include "crypto/Schluesselfkt.h"

#include "crypto/Crc16.h"
#include "crypto/KeyPrompts.h"
#include "crypto/Ripemd160.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"

#include <cstring>

namespace crypto {
namespace {

// Key number (2), five key words (20) and the CRC-16 over both (2).
constexpr std::size_t kPlainRecord = 24;
constexpr std::size_t kCrcSpan = 22;

std::uint32_t Le32(const std::uint8_t* p, std::size_t n = 4) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v |= std::uint32_t{p[i]} << (8 * i);
    return v;
}

void PutLe32(std::uint32_t v, std::uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void KeyWordsFromBytes(const std::uint8_t* bytes, std::uint32_t key[5]) {
    for (int i = 0; i < 5; ++i)
        key[i] = Le32(bytes + 4 * i);
}

bool Fail(const std::string& errorText) {
    rtl::MsgBox(errorText, "", rtl::MB_OK | rtl::MB_ICONERROR);
    return false;
}

} // namespace

Schluessel_Fkt::Schluessel_Fkt(const std::string& passphrase, const std::string& defaultKey)
    : passphrase_(rtl::Utf8ToCp1252(passphrase)) {
    std::uint8_t keyBytes[20] = {};
    if (!passphrase_.empty()) {
        auto digest = Ripemd160(passphrase_.data(), passphrase_.size());
        std::memcpy(keyBytes, digest.data(), sizeof keyBytes);
        SecureWipe(digest.data(), digest.size());
    } else {
        std::memcpy(keyBytes, defaultKey.data(), defaultKey.size() < 20 ? defaultKey.size() : 20);
    }
    std::uint32_t key[5];
    KeyWordsFromBytes(keyBytes, key);
    keyfile::ExpandKey(key, RoundKeys);
    SecureWipe(key, sizeof key);
    SecureWipe(keyBytes, sizeof keyBytes);
}

Schluessel_Fkt::~Schluessel_Fkt() {
    SecureWipe(RoundKeys, sizeof RoundKeys);
    SecureWipe(passphrase_);
}

bool Schluessel_Fkt::ReadKeyFile(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& output,
                                 KeyRecord40& record, KeyPrompts& prompts, const std::string& errorText) {
    record = KeyRecord40{};
    const std::size_t blocks = file.size() / 8;
    SecureWipe(output.data(), output.size());
    output.assign(blocks * 8, 0);
    const bool chained = !DefaultKeyForm();
    std::uint32_t sum = 0, prevL = 0, prevR = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::uint32_t cipherL = Le32(&file[8 * b]), cipherR = Le32(&file[8 * b + 4]);
        std::uint32_t l = cipherL, r = cipherR;
        keyfile::DecipherBlock(RoundKeys, l, r);
        sum += l + r;
        if (chained && b > 0) {
            l ^= prevL;
            r ^= prevR;
        }
        prevL = cipherL;
        prevR = cipherR;
        PutLe32(l, &output[8 * b]);
        PutLe32(r, &output[8 * b + 4]);
    }
    if (!chained) {
        // The trailer is what the end of the file leaves of a block; no bytes sum to 0.
        const std::size_t rest = file.size() - blocks * 8;
        const std::uint32_t trailer = Le32(file.data() + blocks * 8, rest < 4 ? rest : 4);
        if (sum != trailer) return Fail(errorText);
    }
    // The default-key form is read like the passphrase form once its sum holds, so that a
    // success always leaves a key behind for the transfer.
    if (output.size() < kPlainRecord) return Fail(errorText);
    const std::uint16_t crc = KeyFileCrc16(output.data(), kCrcSpan);
    Crc[0] = static_cast<std::uint8_t>(crc >> 8);
    Crc[1] = static_cast<std::uint8_t>(crc & 0xFF);
    if (Crc[0] != output[22] || Crc[1] != output[23]) return Fail(errorText);

    std::uint16_t keyNr = static_cast<std::uint16_t>(output[0] | (output[1] << 8));
    if (!prompts.ConfirmKeyNumber(keyNr)) return false;
    record.KeyNr = keyNr;
    for (int i = 0; i < 5; ++i)
        record.Key[i] = Le32(&output[2 + 4 * i]) ^ kKeyWordMask;
    return true;
}

} // namespace crypto
