#pragma once
// The registration answer of the central server's login handshake: the program proves that it
// knows the registration password by answering the server's challenge. The server computes
// the same and compares.
//
// The answer is HMAC-MD5 (RFC 2104) keyed with the 24 password bytes (the first 24 characters
// of the password, zero-filled), taken over the 24 challenge bytes as they came (the six
// big-endian challenge words) followed by one block byte: block 1 and block 2, their 32 bytes
// put one after the other, of which the first 24 are the answer (six big-endian words).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace devlink::server {

inline constexpr std::size_t kRegistPasswordLen = 24;

/// The first 24 characters of the password, zero-filled to 24 bytes.
std::array<std::uint8_t, kRegistPasswordLen> RegistPassword(std::string_view password);

std::array<std::uint8_t, 24> RegistAnswer(std::span<const std::uint8_t, kRegistPasswordLen> password,
                                          std::span<const std::uint8_t, 24> challenge);

} // namespace devlink::server
