#pragma once
// The registration handshake as this central server checks it. The server sends six random
// challenge words in KZVB_TK_MPASS; the program answers with six words in KZVB_KT_REGIST,
// computed as follows (all words big-endian):
//   W  = the registration password: its first 24 bytes, zero-filled to 24
//   Hn = HMAC-MD5 (RFC 2104) keyed with W over the 24 challenge bytes followed by the byte n
//   answer = the first 24 bytes of H1 || H2, read as six words
// So the answer proves the password without it travelling, and it is new for every
// challenge. Nothing here authenticates the server to the program.
#include "ChainCipher.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace sim {

using Words6 = std::array<std::uint32_t, 6>;

/// The first 24 bytes of the password, zero-filled, as six big-endian words.
Words6 RegistPasswordWords(std::string_view password);

/// The answer the server expects for this challenge.
Words6 RegistAnswer(std::string_view password, const Words6& challenge);

/// Six words from the system's cryptographic random source.
Words6 RandomChallenge();

} // namespace sim
