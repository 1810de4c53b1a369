#pragma once
// AES-128 in CBC mode for one direction of the central-server link, as the server keeps it:
// no initialisation vector travels, the chain runs on from message to message, and a new key
// leaves the chain as it is. Built on OpenSSL, so the stand-in shares no cipher code with the
// program.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace sim {

using Key128 = std::array<std::uint8_t, 16>;

class ChainCipher {
public:
    ChainCipher();
    ~ChainCipher();
    ChainCipher(const ChainCipher&) = delete;
    ChainCipher& operator=(const ChainCipher&) = delete;

    void SetKey(const Key128& key);
    /// The next message starts a new chain (chained with zeros).
    void RestartChain() { chain_.fill(0); }
    /// The bytes zero-filled to whole blocks, enciphered; the chain moves on.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain);
    /// Whole blocks only (a partial last block is left out); the chain moves on.
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher);

private:
    void Block(const std::uint8_t* in, std::uint8_t* out, bool encrypt);

    struct Contexts; // the key's expanded forms, one per direction of the block cipher
    std::unique_ptr<Contexts> ctx_;
    std::array<std::uint8_t, 16> chain_{};
};

/// 32 hexadecimal digits as 16 bytes, first digit high; false for any other text.
bool ParseKey128(const std::string_view hex, Key128& out);

} // namespace sim
