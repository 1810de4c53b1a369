#pragma once
// The key smart card through the smart-card library, loaded at run time: every call's result
// is checked and answered with the card texts of the language file, and the key record the
// card returns is decrypted into the 160-bit key record.
#include "crypto/KeyRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace crypto {

class TextSource;

class SmartCard_Reader {
public:
    /// Takes the texts of section [SmartCard] of `texts` ("**" where there is none), then
    /// loads the library at `libraryPath`; when that fails it says so in a warning box and
    /// sets LoadFailed, and every later operation does nothing and fails without a message.
    SmartCard_Reader(const TextSource& texts, const std::string& libraryPath);
    /// Unloads the library (it stays loaded while another reader holds it) and clears the
    /// key data.
    ~SmartCard_Reader();
    SmartCard_Reader(const SmartCard_Reader&) = delete;
    SmartCard_Reader& operator=(const SmartCard_Reader&) = delete;

    // Each returns true on success and shows its card text on failure. A function the
    // library does not export counts as a failed call.
    bool Init();
    /// The result is not evaluated: always true.
    bool GetMode();
    /// Keeps the card's header text in GlobalHeader.
    bool GetGlobalHeader();
    /// `pin` is UTF-8 and goes to the card as its code page 1252 bytes, at most 19 of them.
    bool VerifyPin(const std::string& pin);
    bool GetKeyHeader();
    /// Fills KeyBuf; checks status byte 42 (MsgCRCError), then 41 (MsgEncryptError), then
    /// the call's result (MsgNoKey).
    bool GetKey();
    /// Mode 1 ends a successful key load: "taken out" and "key loaded" in one box.
    bool Release(int mode);
    /// Decrypts the key record of KeyBuf under the MD5 digest of the PIN and checks its
    /// CRC-32; only when it holds are the key words (masked) and key number 1 stored in
    /// `record`. No message of its own.
    bool DecryptKeyRecord(const std::string& pin, KeyRecord40& record);

    /// The card text of the key (for example "MsgCRCError"), "**" when the texts lack it.
    const std::string& Text(std::string_view key) const;

    /// The card's key data as the library returned it.
    std::uint8_t KeyBuf[256] = {};
    /// UTF-8.
    std::string GlobalHeader;
    std::uint32_t CrcCalc = 0;
    std::uint32_t CrcStored = 0;
    std::uint8_t LoadFailed = 0;

private:
    /// The entry point, or null (also when the library is not loaded).
    void* Symbol(const char* name) const;
    void Show(std::string_view key) const;

    static constexpr int kTextCount = 10;
    std::string texts_[kTextCount];
    void* library_ = nullptr;
};

} // namespace crypto
