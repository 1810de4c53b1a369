/*
 * Creates and checks key-generator files. For writing, the four key words become hexadecimal text,
 * the password is converted to code page 1252, and both texts are enciphered one after the other
 * into a buffer that goes to disk in one call. For checking, the start of the file is deciphered
 * with the candidate password's key, and the password found behind the key text is compared with
 * the candidate. The check neither returns nor examines the stored key text.
 */
#include "crypto/KeyGenFile.h"

#include "crypto/Kzvaesfkt.h"
#include "crypto/Md5.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace crypto {
namespace {

// Only the key text and the longest password are ever read back; a longer file is not
// loaded beyond them.
constexpr std::size_t kUsedBytes = 64;
// The key text is 32 characters, exactly two cipher blocks, so the password starts at the third
// block.
constexpr std::size_t kPasswordOffset = 32;

void SetPasswordKey(KZVAES_Fkt& aes, const std::string& password8) {
    auto key = Md5(password8.data(), password8.size());
    aes.SetKey(key.data());
    SecureWipe(key.data(), key.size());
}

// One text, zero-filled to whole blocks and enciphered, appended to `out`.
void AppendEnciphered(KZVAES_Fkt& aes, const std::string& text, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    // EncryptEcb raises the length the same way, so `out` must grow by whole blocks: 20 characters
    // give (20 + 15) / 16 * 16 = 32 bytes.
    plain.resize((plain.size() + 15) / 16 * 16, 0);
    const std::size_t at = out.size();
    out.resize(at + plain.size());
    std::uint32_t written = 0;
    aes.EncryptEcb(plain.data(), static_cast<std::uint32_t>(text.size()), out.data() + at, written);
    SecureWipe(plain.data(), plain.size());
}

bool ReadHead(const std::string& fileName, std::vector<std::uint8_t>& head) {
    std::FILE* f = std::fopen(rtl::ResolveCase(fileName).c_str(), "rb");
    if (f == nullptr) return false;
    head.assign(kUsedBytes, 0);
    // Shrinks to the bytes really read, so an empty file leaves `head` empty and the caller
    // reports "2".
    head.resize(std::fread(head.data(), 1, kUsedBytes, f));
    std::fclose(f);
    return true;
}

} // namespace

std::string KeyTextFromWords(const std::array<std::uint32_t, 4>& words) {
    std::string text;
    for (std::uint32_t w : words) {
        char digits[9];
        // The zero padding keeps each word at 8 digits (0x1F gives "0000001F"); kPasswordOffset
        // depends on that fixed length.
        std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(w));
        text += digits;
    }
    return text;
}

std::string WriteKeyGenFile(const std::string& fileName, const std::string& password,
                            const std::array<std::uint32_t, 4>& words, std::string* error) {
    std::string keyText = KeyTextFromWords(words);
    std::string password8 = rtl::Utf8ToCp1252(password);
    KZVAES_Fkt aes;
    SetPasswordKey(aes, password8);
    std::vector<std::uint8_t> file;
    AppendEnciphered(aes, keyText, file);
    // An empty password adds nothing: the stream stops at the first empty text.
    if (!password8.empty()) AppendEnciphered(aes, password8, file);
    SecureWipe(password8);
    // Cleared first so that an older error is not reported as the reason for this write.
    errno = 0;
    if (!rtl::WriteFileAtomic(fileName, file)) {
        if (error != nullptr) *error = errno != 0 ? std::strerror(errno) : "write failed";
        SecureWipe(keyText);
        return {};
    }
    return keyText;
}

std::string CheckKeyGenFile(const std::string& fileName, const std::string& password) {
    std::vector<std::uint8_t> head;
    if (!ReadHead(fileName, head) || head.empty()) return "2";
    std::string password8 = rtl::Utf8ToCp1252(password);
    KZVAES_Fkt aes;
    SetPasswordKey(aes, password8);
    const std::uint32_t used = static_cast<std::uint32_t>(head.size());
    // DecryptEcb reads whole blocks, so a 50-byte head is zero-filled to 64 bytes before the call.
    head.resize((head.size() + 15) / 16 * 16, 0);
    std::vector<std::uint8_t> plain(head.size() + 1, 0);
    aes.DecryptEcb(head.data(), used, plain.data());
    std::string stored;
    // Stops at the zero fill. A 32-byte file has no password part and gives an empty text, which
    // matches an empty password.
    for (std::size_t i = kPasswordOffset; i < head.size() && plain[i] != 0; ++i)
        stored += static_cast<char>(plain[i]);
    const bool match = stored == password8;
    SecureWipe(plain.data(), plain.size());
    SecureWipe(stored);
    SecureWipe(password8);
    return match ? "" : "1";
}

std::string WithKeyGenExtension(const std::string& fileName) {
    // The search is case-sensitive: "panel.key" becomes "panel.key.Key".
    return fileName.find(".Key") == std::string::npos ? fileName + ".Key" : fileName;
}

std::string ReadWriteKeyFile(bool read, const std::string& fileName, const std::string& password,
                             const std::uint32_t* words, std::string* error) {
    // An empty result means success here but failure in write mode. `words` and `error` are not
    // touched when reading.
    if (read) return CheckKeyGenFile(fileName, password);
    return WriteKeyGenFile(fileName, password, {words[0], words[1], words[2], words[3]}, error);
}

} // namespace crypto
