#pragma once
// Numbers as the program's texts show them.
#include <cstdint>
#include <string>

namespace rtl {

/// The decimal text of an unsigned 16-bit value ("%hu").
std::string UShortToStr(std::uint16_t value);

} // namespace rtl
