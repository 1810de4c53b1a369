#pragma once
#include <cstddef>
#include <cstdint>

/// Marks a new record gets in `TCfgKopf::Magic` and `TCfgKopf::Gen`; nothing reads them back.
inline constexpr std::uint32_t kCfgKopfMagic = 0x2311054C;
inline constexpr std::uint32_t kCfgKopfGen = 7;

#pragma pack(push, 1)

/// The head of the record: marks, the format version of the image it was read from, and the
/// names. Texts are zero-terminated code page 1252; a field holds its size less one characters.
struct TCfgKopf {
    std::uint32_t Magic;   ///< kCfgKopfMagic in a new record
    std::uint32_t Gen;     ///< kCfgKopfGen in a new record
    std::uint32_t Version; ///< format version of the image the record was read from; written back
    char LegacyText[1157]; ///< text taken over from files of older generations; the report shows it
    char CfgName[71];      ///< configuration name: caption, save name, default report file name
    char UserName[46];     ///< user name typed in the transfer dialog, stored in the image
};

#pragma pack(pop)

static_assert(offsetof(TCfgKopf, Magic) == 0);
static_assert(offsetof(TCfgKopf, Gen) == 4);
static_assert(offsetof(TCfgKopf, Version) == 8);
static_assert(offsetof(TCfgKopf, LegacyText) == 12);
static_assert(offsetof(TCfgKopf, CfgName) == 1169);
static_assert(offsetof(TCfgKopf, UserName) == 1240);
