#pragma once
// The registration handshake as this central server checks it. The server sends six random
// challenge words in KZVB_TK_MPASS; the program answers with six words in KZVB_KT_REGIST,
// computed as follows (all words big-endian):
//   W  = the registration password: its first 24 bytes, zero-filled to 24
//   K  = MD5(built-in server key, 16 bytes || W, 24 bytes)
//   A  = AES-128-ECB under K of (the six challenge words as 24 bytes || 8 zero bytes)
//   answer = the first 24 bytes of A, read as six words
// So the answer proves the password and the built-in server key without either travelling,
// and it is new for every challenge. Nothing here authenticates the server to the program.
#include "ChainCipher.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace sim {

using Words6 = std::array<std::uint32_t, 6>;

/// The first 24 bytes of the password, zero-filled, as six big-endian words.
Words6 RegistPasswordWords(std::string_view password);

/// The answer the server expects for this challenge.
Words6 RegistAnswer(const Key128& builtInServerKey, std::string_view password, const Words6& challenge);

/// Six words from the system's cryptographic random source.
Words6 RandomChallenge();

} // namespace sim
