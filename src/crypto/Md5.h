#pragma once
// The MD5 digest of RFC 1321: it turns a password or PIN into the 16 bytes of an AES-128 key.
#include <array>
#include <cstddef>
#include <cstdint>

namespace crypto {

std::array<std::uint8_t, 16> Md5(const void* data, std::size_t size);

class CMD5 {
public:
    /// Valid 0, HexDigest empty.
    CMD5();
    /// Clears the digest: it is key material.
    virtual ~CMD5();
    CMD5(const CMD5&) = delete;
    CMD5& operator=(const CMD5&) = delete;

    /// Digest of the text's bytes up to the terminating zero, taken as they are (code page
    /// 1252 text is hashed byte for byte). Fills Digest and HexDigest; always true.
    bool Calc(const char* text);
    /// The 16 digest bytes once Calc has run, otherwise null.
    const std::uint8_t* GetDigest() const { return Valid ? Digest : nullptr; }

    std::uint8_t Valid = 0;
    std::uint8_t Digest[16] = {};
    /// 32 lower-case hexadecimal digits, first byte first, and a terminating zero.
    char HexDigest[33] = {};
    /// The text last given to Calc; not owned.
    const char* Text = nullptr;
};

} // namespace crypto
