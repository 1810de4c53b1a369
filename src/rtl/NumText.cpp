/*
 * Formats 16-bit numbers as decimal text; 65535 needs six bytes with its terminator.
 */
#include "rtl/NumText.h"

#include <cstdio>

namespace rtl {

std::string UShortToStr(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%hu", value);
    return text;
}

} // namespace rtl
