#pragma once
// The key file ("*.key"): one 160-bit transmission key with its key number, enciphered with the
// key files' 64-bit block cipher under the RIPEMD-160 digest of a passphrase (or, with an
// empty passphrase, under the default key of the settings).
#include "crypto/KeyFileCipher.h"
#include "crypto/KeyRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crypto {

class KeyPrompts;

class Schluessel_Fkt {
public:
    /// `passphrase` is UTF-8 and is hashed as its code page 1252 bytes. `defaultKey` is the
    /// key-file default key of the settings (20 ASCII characters; a shorter one is
    /// zero-filled, a longer one cut), used when the passphrase is empty.
    Schluessel_Fkt(const std::string& passphrase, const std::string& defaultKey);
    /// Clears the round keys and the passphrase.
    ~Schluessel_Fkt();
    Schluessel_Fkt(const Schluessel_Fkt&) = delete;
    Schluessel_Fkt& operator=(const Schluessel_Fkt&) = delete;

    /// Clears `record`, deciphers the whole file into `output` (8 bytes per whole block; the
    /// caller wipes it when done) and checks it: the CRC-16 of the key number and key with a
    /// passphrase, the word sum against the trailer and then the same CRC-16 with the default
    /// key. A failed check shows `errorText` in an error box. Then the key-number
    /// confirmation runs; only after its OK are the key number and the masked key words stored
    /// in `record`, so a failed or cancelled read leaves it cleared.
    bool ReadKeyFile(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& output,
                     KeyRecord40& record, KeyPrompts& prompts, const std::string& errorText);

    /// True when the constructor took the default key (empty passphrase).
    bool DefaultKeyForm() const { return passphrase_.empty(); }

    std::uint32_t RoundKeys[keyfile::kRoundKeyCount] = {};
    /// CRC-16 of the last plaintext's key number and key, high byte first.
    std::uint8_t Crc[2] = {};

private:
    std::string passphrase_;
};

} // namespace crypto
