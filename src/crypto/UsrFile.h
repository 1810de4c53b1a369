#pragma once
// The address and user-data file (the program path with ".usr"): up to ten central-server
// accesses, each a password, server address, port and module key joined by ";", as code page
// 1252 text ended by a 0x00 byte and zero-filled to whole 16-byte blocks, AES-128-ECB
// enciphered under the [Crypto] UsrFileKey setting and laid end to end; no header, no length,
// no checksum. The transfer dialog and the conversion center share the format.
//
// The file has no checksum, so a file that was written under another key or was damaged is
// told by its form: every entry must start on a block boundary, hold three ";" and keep each
// field's limit and characters, and its fill bytes must be zero. Such a file is refused and
// reported; it is never read as an empty list, so that a later write cannot drop its entries.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crypto {

inline constexpr int kUsrEntryCount = 10;
inline constexpr std::size_t kUsrPasswordMax = 19;
inline constexpr std::size_t kUsrAddressMax = 24;
inline constexpr std::size_t kUsrPortMax = 5;
inline constexpr std::size_t kUsrKeyMax = 32;
/// Ten entries of 83 characters, each with its end byte in 96 bytes.
inline constexpr std::size_t kUsrFileMax = 960;

/// The entry texts in list order (code page 1252); empty = free, the used ones at the front.
using UsrEntries = std::array<std::string, kUsrEntryCount>;

/// One entry's fields, as stored (code page 1252).
struct UsrFields {
    std::string password, address, port, key;
};

/// The first three fields end at the first three ";", the rest is the key. Missing fields are
/// empty.
UsrFields SplitUsrEntry(std::string_view text);
/// password ";" address ";" port ";" key.
std::string JoinUsrEntry(const UsrFields& fields);
/// True when every field keeps its limit, the password and address hold no ";", the port is at
/// most five digits and the key at most 32 hexadecimal digits; `why` names the first field
/// that does not.
bool UsrFieldsValid(const UsrFields& fields, std::string* why = nullptr);

enum class UsrFileState {
    Read,    ///< the entries were read
    NoFile,  ///< no file, or 0 bytes: nothing to read
    Damaged, ///< the file is not of the format under this key (another key, cut or changed)
    Failed,  ///< the file exists but could not be read
};

struct UsrFileContent {
    UsrFileState state = UsrFileState::NoFile;
    UsrEntries entries;
    /// For the user when the state is Damaged or Failed: the file and what is wrong.
    std::string problem;
};

/// The key of the file from [Crypto] UsrFileKey of the settings file; false, with the
/// setting's problem, when it is missing or not 32 hexadecimal digits.
bool ReadUsrFileKey(const std::string& settingsFile, std::uint8_t key[16], std::string& problem);

/// The file beside the settings file: its name with ".usr" in place of its extension.
std::string UsrFilePath(const std::string& settingsFile);

/// The file's key for one read or write, wiped when it goes.
struct UsrFileKey {
    std::uint8_t bytes[16] = {};
    UsrFileKey() = default;
    UsrFileKey(const UsrFileKey&) = delete;
    UsrFileKey& operator=(const UsrFileKey&) = delete;
    ~UsrFileKey();
};

/// Reads and checks the whole file.
UsrFileContent ReadUsrFile(const std::string& path, const std::uint8_t key[16]);

/// The file of the entries up to the first free one, enciphered; 0 bytes for none.
std::string EncipherUsrEntries(const UsrEntries& entries, const std::uint8_t key[16]);

/// Writes the file whole or not at all, replacing it. False with the reason in `error`.
bool WriteUsrFile(const std::string& path, const std::uint8_t key[16], const UsrEntries& entries,
                  std::string* error = nullptr);

/// The index of the first entry whose password, address and port equal the given ones
/// exactly, or -1. The search ends at the first free entry.
int FindUsrEntry(const UsrEntries& entries, std::string_view password, std::string_view address,
                 std::string_view port);

/// Puts `text` in place: over the entry of the same password, else in the first free place,
/// else over the entry at `cntPos` (0 = entry 1), which then moves on by one, modulo ten. A
/// `cntPos` outside 0 to 9 counts as 0. Returns the index used.
int StoreUsrEntry(UsrEntries& entries, const std::string& text, int& cntPos);

} // namespace crypto
