#pragma once
// Colours and fonts as the control objects store them.
#include <cstdint>
#include <string>

/// 0x00BBGGRR, or a system colour with the top byte 0xFF.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xFF00000F, clWindow = 0xFF000005, clWindowText = 0xFF000008,
                 clInfoBk = 0xFF000018, clHighlight = 0xFF00000D, clGrayText = 0xFF000011,
                 clDefault = 0x20000000, clNone = 0x1FFFFFFF;

/// The RGB a colour shows as (system colours resolved to the classic palette).
std::uint32_t ColorToRGB(TColor color);

struct TFont {
    std::string Name = "Tahoma";
    int Size = 8; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clWindowText;
    bool operator==(const TFont&) const = default;
};
