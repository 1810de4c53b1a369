/*
 * Turns a password and a 24-byte challenge into a 24-byte answer cut from two keyed hashes.
 * RegistPassword gives the fixed-size key that RegistAnswer takes.
 */
#include "link/RegistAnswer.h"

#include "crypto/HmacMd5.h"
#include "crypto/SecureWipe.h"

#include <algorithm>

namespace devlink::server {

std::array<std::uint8_t, kRegistPasswordLen> RegistPassword(std::string_view password) {
    std::array<std::uint8_t, kRegistPasswordLen> out{};
    const std::size_t n = std::min(password.size(), out.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(password.data()), n, out.begin());
    return out;
}

std::array<std::uint8_t, 24> RegistAnswer(std::span<const std::uint8_t, kRegistPasswordLen> password,
                                          std::span<const std::uint8_t, 24> challenge) {
    std::array<std::uint8_t, 25> message{};
    std::copy(challenge.begin(), challenge.end(), message.begin());
    std::array<std::uint8_t, 24> answer{};
    for (std::uint8_t block = 1; block <= 2; ++block) {
        message[24] = block;
        auto mac = crypto::HmacMd5(password, message);
        const std::size_t at = (block - 1) * 16u;
        // Block 1 fills bytes 0 to 15; block 2 starts at 16, where only 24 - 16 = 8 bytes are
        // left, so the second half of its hash is dropped.
        std::copy_n(mac.begin(), std::min<std::size_t>(16, answer.size() - at), answer.begin() + at);
        crypto::SecureWipe(mac.data(), mac.size());
    }
    return answer;
}

} // namespace devlink::server
