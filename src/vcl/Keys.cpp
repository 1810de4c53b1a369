/*
 * Maps a typed character to its virtual key; both cases of a letter give the capital's code.
 */
#include "vcl/Keys.h"

WORD VirtualKeyOf(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<WORD>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<WORD>(c);
    if (c == ' ') return VK_SPACE;
    if (c == '\b') return VK_BACK;
    if (c == '\r') return VK_RETURN;
    if (c == '.') return VK_OEM_PERIOD;
    return 0;
}
