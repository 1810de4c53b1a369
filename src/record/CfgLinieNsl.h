#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The routing of a line (or of a virtual line, with line bundling) to alarm receiving centres.
/// `CfgData.LinieNsl` holds 256, indexed like `CfgData.Linie`. SIA codes hold the first letter in
/// bits 8-15 and the second in bits 0-7.
struct TCfgLinieNsl {
    std::uint32_t Code;        ///< alarm code, two hexadecimal digits; 255 = none
    std::uint32_t CodeRuhe;    ///< restore code; 255 = none
    std::uint32_t SiaCode;     ///< SIA alarm event code, 0 = none
    std::uint32_t SiaCodeRuhe; ///< SIA restore event code, 0 = none
    std::uint32_t Zusatz;      ///< extra value of the image routing (16 bits carried)
    std::uint8_t Res020[4];
    std::uint32_t Aktiv;    ///< 1 after a reset; no page edits it
    std::uint32_t Nak;      ///< default 1
    std::uint32_t NslOne;   ///< primary/secondary (one destination) flag
    std::uint32_t AlertInd; ///< LED column
    std::uint8_t Res040[8];
    std::uint32_t Ziel[12]; ///< NSL destination numbers 1 to 8, 0 = none; the line page edits the first 8
    std::uint8_t Res096[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgLinieNsl) == 100);
static_assert(offsetof(TCfgLinieNsl, Code) == 0);
static_assert(offsetof(TCfgLinieNsl, CodeRuhe) == 4);
static_assert(offsetof(TCfgLinieNsl, SiaCode) == 8);
static_assert(offsetof(TCfgLinieNsl, SiaCodeRuhe) == 12);
static_assert(offsetof(TCfgLinieNsl, Zusatz) == 16);
static_assert(offsetof(TCfgLinieNsl, Aktiv) == 24);
static_assert(offsetof(TCfgLinieNsl, Nak) == 28);
static_assert(offsetof(TCfgLinieNsl, NslOne) == 32);
static_assert(offsetof(TCfgLinieNsl, AlertInd) == 36);
static_assert(offsetof(TCfgLinieNsl, Ziel) == 48);
