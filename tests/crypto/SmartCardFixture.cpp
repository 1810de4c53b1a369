#include "SmartCardFixture.h"

#include "io/SmartCard.h"

#include <cstdlib>

namespace crypto_test {

// The text must leave the last four bytes free, since the CRC overwrites them.
Bytes CardPlainRecord(const std::string& keyText) {
    Bytes plain(48, 0);
    std::copy(keyText.begin(), keyText.end(), plain.begin());
    // The common CRC-32, written out bitwise.
    std::uint32_t crc = 0xFFFFFFFFu;
    // Only the first 20 key characters enter the sum; the later ones do not affect it.
    for (int i = 0; i < 20; ++i) {
        crc ^= plain[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc = ~crc;
    // Shifts of 24, 16, 8 and 0 put the highest byte at 44 and the lowest at 47.
    for (int i = 0; i < 4; ++i)
        plain[44 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return plain;
}

Bytes CardCipherRecord(const Bytes& plain, const std::string& pin) {
    return OpenSslAes128(true, OpenSslMd5(Bytes(pin.begin(), pin.end())), {}, plain);
}

SmartCardTest::SmartCardTest()
    : texts("SmartCard", {{"MsgNoSCReader", "No card reader"},
                          {"MsgNoSCHeader", "No card header"},
                          {"MsgPinError", "PIN refused"},
                          {"MsgNoKeyHeader", "No key header"},
                          {"MsgNoKey", "No key on the card"},
                          {"MsgCRCError", "Key record damaged"},
                          {"MsgEncryptError", "Key not decrypted"},
                          {"MsgSCNotFree", "Card not released"},
                          {"MsgSCTakeOut", "Take the card out"},
                          {"MsgKeyLoadFromSC", "The key was loaded"},
                          {"MsgNoLibrary", "No card library"},
                          {"MsgNoLibraryCaption", "Card error"}}) {
    setenv(io::smartcard::kCardFileEnv, dir.File("card.card").c_str(), 1);
    // A fault setting inherited from outside would otherwise disturb tests that expect a working
    // card.
    unsetenv(io::smartcard::kFaultEnv);
}

SmartCardTest::~SmartCardTest() {
    unsetenv(io::smartcard::kCardFileEnv);
    unsetenv(io::smartcard::kFaultEnv);
}

void SmartCardTest::WriteCard(const std::string& header, const std::string& pin, const Bytes& cipherRecord) {
    dir.Write("card.card", "# test card\nheader=" + header + "\npin=" + pin +
                               "\nkeyheader=Transmission key 1\nkey=" + ToHex(cipherRecord) + "\n");
}

void SmartCardTest::SetFaults(const std::string& faults) {
    setenv(io::smartcard::kFaultEnv, faults.c_str(), 1);
}

} // namespace crypto_test
