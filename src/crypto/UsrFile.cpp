/*
 * Keeps a short list of address entries in an enciphered file, each entry being one text of
 * password, address, port and key with ";" between them. ReadUsrFile deciphers the whole file and
 * ParseEntries cuts it at 16-byte blocks; EncipherUsrEntries lays the blocks out again for
 * WriteUsrFile. UsrFieldsValid checks entries in both directions. Finding and storing work only on
 * the array in memory, so the caller has to write it back. The first empty entry ends the list,
 * except that the file format can carry an empty first one with others behind it.
 */
#include "crypto/UsrFile.h"

#include "crypto/Kzvaesfkt.h"
#include "crypto/SecretSettings.h"
#include "crypto/SecureWipe.h"
#include "rtl/Files.h"

#include <algorithm>
#include <vector>

namespace crypto {

namespace {

// Plain comparisons, so the locale plays no part and a negative char is simply not a digit.
bool UsrDigit(char c) {
    return c >= '0' && c <= '9';
}

bool UsrHexDigit(char c) {
    return UsrDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The character must be a hexadecimal digit already, as the last line takes whatever is left for
// 'A' to 'F'. For example, 'c' gives 12 and 'F' gives 15.
int UsrHexValue(char c) {
    if (UsrDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

bool UsrAllOf(std::string_view text, bool (*pred)(char)) {
    return std::all_of(text.begin(), text.end(), pred);
}

/// The plain bytes of a file of whole blocks as entries; false when they are not of the format.
bool ParseEntries(const std::vector<std::uint8_t>& plain, UsrEntries& entries, std::string& why) {
    // Entries are stored as they are found, so a refusal can leave some behind; ReadUsrFile clears
    // them in that case. The size must be a multiple of 16.
    int count = 0;
    std::size_t at = 0;
    // An empty first entry is one block of zeros; it ends the list for a look-up, but the
    // entries after it are kept for the next store.
    if (plain.size() >= 16 && std::all_of(plain.begin(), plain.begin() + 16, [](std::uint8_t b) { return b == 0; })) {
        entries[0].clear();
        count = 1;
        at = 16;
    }
    while (at < plain.size()) {
        // Entries start on block boundaries, so a zero here means an entry without text. That is
        // accepted for the first block only: two blocks of zeros are refused.
        if (plain[at] == 0) {
            why = "an entry is empty";
            return false;
        }
        if (count == kUsrEntryCount) {
            why = "more than ten entries";
            return false;
        }
        std::size_t end = at;
        while (end < plain.size() && plain[end] != 0)
            ++end;
        if (end == plain.size()) {
            why = "an entry has no end";
            return false;
        }
        // The end byte and the fill up to the next block boundary are zero.
        const std::size_t next = (end / 16 + 1) * 16;
        // With an entry starting at 0, a text of 15 characters has its end byte at 15 and the next
        // entry at 16; one of 16 characters has them at 16 and 32. As the size is a multiple of
        // 16, next never passes the end.
        for (std::size_t i = end; i < next; ++i)
            if (plain[i] != 0) {
                why = "an entry's fill is not zero";
                return false;
            }
        std::string text(plain.begin() + static_cast<std::ptrdiff_t>(at),
                         plain.begin() + static_cast<std::ptrdiff_t>(end));
        // SplitUsrEntry accepts a text with too few separators, so they are counted here. One too
        // many ends up in the key field and fails its digit test.
        if (std::count(text.begin(), text.end(), ';') < 3) {
            why = "an entry has fewer than four fields";
            return false;
        }
        if (!UsrFieldsValid(SplitUsrEntry(text), &why)) return false;
        entries[static_cast<std::size_t>(count++)] = std::move(text);
        at = next;
    }
    return true;
}

} // namespace

// Three passes each cut one field at the next ";", and what remains becomes the key, further
// separators included. A text that ends early leaves the other fields empty: "pw;host" gives
// password "pw" and address "host", without port or key.
UsrFields SplitUsrEntry(std::string_view text) {
    UsrFields f;
    std::string* parts[3] = {&f.password, &f.address, &f.port};
    for (std::string* part : parts) {
        const std::size_t semi = text.find(';');
        if (semi == std::string_view::npos) {
            *part = std::string(text);
            return f;
        }
        *part = std::string(text.substr(0, semi));
        text.remove_prefix(semi + 1);
    }
    f.key = std::string(text);
    return f;
}

// Splitting the result gives the same fields back only while password, address and port hold no
// ";", which UsrFieldsValid makes sure of.
std::string JoinUsrEntry(const UsrFields& f) {
    return f.password + ";" + f.address + ";" + f.port + ";" + f.key;
}

// Only the greatest length and the characters are tested, so empty fields pass. The reason is
// written only on a refusal, and a null `why` is allowed.
bool UsrFieldsValid(const UsrFields& f, std::string* why) {
    auto refuse = [why](const char* text) {
        if (why != nullptr) *why = text;
        return false;
    };
    if (f.password.size() > kUsrPasswordMax || f.password.find(';') != std::string::npos)
        return refuse("a password is longer than 19 characters or holds a \";\"");
    if (f.address.size() > kUsrAddressMax || f.address.find(';') != std::string::npos)
        return refuse("a server address is longer than 24 characters or holds a \";\"");
    if (f.port.size() > kUsrPortMax || !UsrAllOf(f.port, UsrDigit))
        return refuse("a port is not a number of up to five digits");
    if (f.key.size() > kUsrKeyMax || !UsrAllOf(f.key, UsrHexDigit))
        return refuse("a module key is not up to 32 hexadecimal digits");
    return true;
}

bool ReadUsrFileKey(const std::string& settingsFile, std::uint8_t key[16], std::string& problem) {
    SecretValue setting = ReadSecretSetting(settingsFile, Secret::UsrFileKey);
    if (!setting.ok) {
        problem = setting.problem;
        return false;
    }
    // Two digits make a byte, the high one first: "1F" gives 1 * 16 + 15 = 31. The Hex32 check
    // behind setting.ok guarantees 32 digits, so index 2 * i + 1 stays within the text. On a
    // refusal above, key is left untouched.
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<std::uint8_t>(UsrHexValue(setting.value[2 * i]) * 16 +
                                           UsrHexValue(setting.value[2 * i + 1]));
    SecureWipe(setting.value);
    problem.clear();
    return true;
}

UsrFileContent ReadUsrFile(const std::string& path, const std::uint8_t key[16]) {
    UsrFileContent content;
    const std::string fsPath = rtl::ToFsPath(path);
    // A missing file, like an empty one further down, is no failure: the content goes back as
    // constructed.
    if (!rtl::FileExists(fsPath)) return content;
    std::vector<std::uint8_t> bytes;
    if (!rtl::ReadFileBytes(fsPath, bytes)) {
        content.state = UsrFileState::Failed;
        content.problem = "The address file " + path + " could not be read.";
        return content;
    }
    if (bytes.empty()) return content;
    // Resets the entries too, so that a caller gets none from a file that was only partly
    // understood.
    auto damaged = [&](const std::string& why) {
        content.state = UsrFileState::Damaged;
        content.problem = "The address file " + path + " does not open with the key of the settings (" + why +
                          "); it is kept as it is.";
        content.entries = {};
        return content;
    };
    // The cipher works on whole 16-byte blocks, and ParseEntries relies on the same multiple for
    // its bounds.
    if (bytes.size() % 16 != 0) return damaged("its length is no whole number of blocks");
    if (bytes.size() > kUsrFileMax) return damaged("it is longer than ten entries can be");
    std::vector<std::uint8_t> plain(bytes.size());
    {
        KZVAES_Fkt cipher;
        cipher.SetKey(key);
        cipher.DecryptEcb(bytes.data(), static_cast<std::uint32_t>(bytes.size()), plain.data());
    }
    std::string why;
    // No checksum is looked at; a wrong key shows itself by plain bytes that break the entry
    // format.
    const bool ok = ParseEntries(plain, content.entries, why);
    // Wiped before the result is tested, so that both outcomes are covered.
    SecureWipe(plain.data(), plain.size());
    if (!ok) return damaged(why);
    content.state = UsrFileState::Read;
    return content;
}

std::string EncipherUsrEntries(const UsrEntries& entries, const std::uint8_t key[16]) {
    KZVAES_Fkt cipher;
    cipher.SetKey(key);
    std::string file;
    // An empty first entry is written as one block of zeros when entries follow it, so that
    // they are not lost; no entries at all make an empty file.
    const bool emptyFirst = entries[0].empty() && !entries[1].empty();
    if (emptyFirst) {
        const std::uint8_t zeros[16] = {};
        std::uint8_t out[16] = {};
        std::uint32_t outLen = 0;
        cipher.EncryptEcb(zeros, sizeof zeros, out, outLen);
        file.append(reinterpret_cast<const char*>(out), outLen);
    }
    // Starts at 1 when the block of zeros already stands for entry 0.
    for (std::size_t i = emptyFirst ? 1 : 0; i < entries.size(); ++i) {
        const std::string& text = entries[i];
        // An entry behind a gap is not written, since the list ends here.
        if (text.empty()) break;
        std::vector<std::uint8_t> block(text.begin(), text.end());
        block.push_back(0);
        // Rounds the length, end byte included, up to whole blocks: 15 characters make 16 bytes
        // and need 16, while 16 characters make 17 and need 32.
        std::vector<std::uint8_t> out((block.size() + 15) / 16 * 16);
        std::uint32_t outLen = 0;
        cipher.EncryptEcb(block.data(), static_cast<std::uint32_t>(block.size()), out.data(), outLen);
        file.append(reinterpret_cast<const char*>(out.data()), outLen);
        SecureWipe(block.data(), block.size());
    }
    return file;
}

bool WriteUsrFile(const std::string& path, const std::uint8_t key[16], const UsrEntries& entries,
                  std::string* error) {
    // All entries are checked before anything is written, so a refused one leaves the existing
    // file as it was.
    for (const std::string& text : entries) {
        std::string why;
        if (!text.empty() && !UsrFieldsValid(SplitUsrEntry(text), &why)) {
            if (error != nullptr) *error = why;
            return false;
        }
    }
    if (rtl::WriteFileAtomic(rtl::ToFsPath(path), EncipherUsrEntries(entries, key))) return true;
    if (error != nullptr) *error = "The address file " + path + " could not be written.";
    return false;
}

int FindUsrEntry(const UsrEntries& entries, std::string_view password, std::string_view address,
                 std::string_view port) {
    for (int i = 0; i < kUsrEntryCount; ++i) {
        const std::string& text = entries[static_cast<std::size_t>(i)];
        // Ends the search, so entries kept behind an empty first one are not found.
        if (text.empty()) return -1;
        const UsrFields f = SplitUsrEntry(text);
        if (f.password == password && f.address == address && f.port == port) return i;
    }
    return -1;
}

// Takes the first slot that is empty or has the same password, whichever comes first, and returns
// its index. Address and port play no part, so a new address for a known password replaces the old
// entry.
int StoreUsrEntry(UsrEntries& entries, const std::string& text, int& cntPos) {
    const std::string password = SplitUsrEntry(text).password;
    for (int i = 0; i < kUsrEntryCount; ++i) {
        std::string& entry = entries[static_cast<std::size_t>(i)];
        if (entry.empty() || SplitUsrEntry(entry).password == password) {
            entry = text;
            return i;
        }
    }
    // With the list full, cntPos names the slot to overwrite and then moves on in a ring: 9 is
    // followed by 0. A position out of range, such as one from a damaged setting, starts again at
    // 0. The caller has to keep cntPos between calls for the turn to continue.
    if (cntPos < 0 || cntPos >= kUsrEntryCount) cntPos = 0;
    const int at = cntPos;
    entries[static_cast<std::size_t>(at)] = text;
    cntPos = (cntPos + 1) % kUsrEntryCount;
    return at;
}

std::string UsrFilePath(const std::string& settingsFile) {
    std::string name = settingsFile;
    // The text from the last dot on is replaced, so "app.ini" becomes "app.usr"; a name without a
    // dot just gets the ending added.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name + ".usr";
}

// The key bytes are cleared whenever the holder goes out of scope, early returns included.
UsrFileKey::~UsrFileKey() {
    SecureWipe(bytes, sizeof bytes);
}

} // namespace crypto
