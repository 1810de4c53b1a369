#include "crypto/Schluesselfkt.h"

#include "crypto/Crc16.h"
#include "crypto/KeyPrompts.h"
#include "crypto/Ripemd160.h"
#include "crypto/SecureWipe.h"
#include "rtl/ByteCursor.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"

#include <cstring>

namespace crypto {
namespace {

// Key number (2), five key words (20) and the CRC-16 over both (2).
constexpr std::size_t kPlainRecord = 24;
constexpr std::size_t kCrcSpan = 22;

void KeyWordsFromBytes(const bytes::TByteCursor& bytes, std::uint32_t key[5]) {
    for (std::size_t i = 0; i < 5; ++i)
        key[i] = bytes.U32At(4 * i);
}

// The word the bytes left behind the last whole block make, low byte first, at most four.
std::uint32_t TrailerWord(const bytes::TByteCursor& rest) {
    std::uint8_t word[4] = {};
    rest.CopyAt(0, word, rest.Size() < 4 ? rest.Size() : 4);
    return bytes::TByteCursor(word).U32At(0);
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
    KeyWordsFromBytes(bytes::TByteCursor(keyBytes), key);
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
    const bytes::TByteCursor in(file);
    bytes::TByteWriter out(output.data(), output.size());
    std::uint32_t sum = 0, prevL = 0, prevR = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::uint32_t cipherL = in.U32At(8 * b), cipherR = in.U32At(8 * b + 4);
        std::uint32_t l = cipherL, r = cipherR;
        keyfile::DecipherBlock(RoundKeys, l, r);
        sum += l + r;
        if (chained && b > 0) {
            l ^= prevL;
            r ^= prevR;
        }
        prevL = cipherL;
        prevR = cipherR;
        out.Put32At(8 * b, l);
        out.Put32At(8 * b + 4, r);
    }
    if (!chained) {
        // The trailer is what the end of the file leaves of a block; no bytes sum to 0.
        if (sum != TrailerWord(in.From(blocks * 8))) return Fail(errorText);
    }
    // The default-key form is read like the passphrase form once its sum holds, so that a
    // success always leaves a key behind for the transfer.
    const bytes::TByteCursor deciphered = out.Reader();
    const bytes::TByteCursor plain = deciphered.TrySubAt(0, kPlainRecord);
    if (!plain) return Fail(errorText);
    // The sum stands behind what it sums, high byte first.
    const std::uint16_t crc = KeyFileCrc16(output.data(), kCrcSpan);
    bytes::TByteWriter(Crc).Put16BEAt(0, crc);
    if (plain.U16BEAt(kCrcSpan) != crc) return Fail(errorText);

    std::uint16_t keyNr = plain.U16At(0); // the user may give another
    if (!prompts.ConfirmKeyNumber(keyNr)) return false;
    record.KeyNr = keyNr;
    for (std::size_t i = 0; i < 5; ++i)
        record.Key[i] = plain.U32At(2 + 4 * i) ^ kKeyWordMask;
    return true;
}

} // namespace crypto
