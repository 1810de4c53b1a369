#include "vcl/Graphics.h"

std::uint32_t ColorToRGB(TColor color) {
    if ((color & 0xFF000000u) != 0xFF000000u) return color & 0x00FFFFFFu;
    switch (color & 0xFFu) {
    case 0x05:
        return 0xFFFFFF; // window
    case 0x08:
        return 0x000000; // window text
    case 0x0D:
        return 0xD77800; // highlight
    case 0x11:
        return 0x6D6D6D; // gray text
    case 0x18:
        return 0xE1FFFF; // info background
    default:
        return 0xF0F0F0; // button face and the rest
    }
}
