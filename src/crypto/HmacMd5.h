#pragma once
// HMAC with MD5 (RFC 2104): the keyed digest behind the central server's registration answer.
#include <array>
#include <cstdint>
#include <span>

namespace crypto {

std::array<std::uint8_t, 16> HmacMd5(std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> message);

} // namespace crypto
