#pragma once
// The configuration image as the device reads it, worked out by hand from the file format and
// kept apart from the writer: the container (checksum, length, the two zero bytes, the name
// table), the image header, the block places and the start D of the dynamic area per device
// type, and the placing rules of the dynamic area. CheckImage compares a written file with
// this model and names every difference by file offset and field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imagegold {

inline constexpr std::uint32_t kMagic = 0x2311054C;
inline constexpr std::uint16_t kFormatVersion = 0x757;
inline constexpr std::size_t kCommonStart = 4; // behind checksum and length
inline constexpr std::size_t kCommonSize = 2056;
inline constexpr std::size_t kKundeSize = 1157;
inline constexpr std::size_t kNameEntrySize = 50;

/// Block sizes, by block name.
inline constexpr std::size_t kIsdnSize = 292, kPstnSize = 376, kX31Size = 44, kIpSize = 352, kUmtsSize = 92,
                             kGsmSize = 256, kGprsSize = 92;

enum class Block { Isdn, Pstn, X31, Ip, Umts, Gsm, Gprs };

struct BlockPlace {
    Block block;
    std::size_t offset; // file offset
};

/// One row of the device-type table: path text, blocks with their file offsets, and D.
struct TypeLayout {
    int devTyp;
    const char* pathText;
    int blockCount;
    BlockPlace blocks[2];
    std::size_t d;
};

extern const TypeLayout kLayouts[13];

const char* BlockName(Block b);
std::size_t BlockSize(Block b);
/// The code byte of a device kind; -1 for a kind without a row.
int DeviceKindCode(std::uint32_t kind);
/// The 16-bit byte sum of bytes 0 to len-1 taken with bytes 0 and 1 as 0.
std::uint16_t ContainerChecksum(const std::string& file, std::size_t len);
std::size_t Align4(std::size_t n);

/// What the written file must show, taken from the record before the write.
struct Expect {
    int devTyp = 0;
    std::uint32_t subTyp = 0;
    std::uint32_t devKind = 0;
    std::vector<std::uint8_t> kunde; // the customer block as its copy must hold it
    std::string cfgName;             // first text of the head
    std::string userName;            // second text of the head
    std::string pwd[10];             // password texts as stored (scrambled)
    std::uint32_t pwdValid[10] = {};
    bool nameTableWanted = false;         // a customer file of a configuration with announcements
    std::vector<std::string> ansageNames; // the table's names, in order
};

/// Every difference between `file` and the model; empty when the file fits.
std::vector<std::string> CheckImage(const std::string& file, const Expect& e);

/// Little-endian reads that never run past `file` (0 outside).
std::uint32_t U8(const std::string& file, std::size_t at);
std::uint32_t U16(const std::string& file, std::size_t at);
std::uint32_t U32(const std::string& file, std::size_t at);
void PutU16(std::string& file, std::size_t at, std::uint16_t v);
/// Stores the container checksum of a patched file again.
void Reseal(std::string& file);

} // namespace imagegold
