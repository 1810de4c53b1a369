#pragma once
// AES-128 with one key per object: CBC whose chains run on from call to call (the payloads of
// the central-server link) and ECB (the address file, the key-generator file).
#include "crypto/AesCore.h"

#include <cstdint>
#include <functional>
#include <string>

namespace crypto {

class KZVAES_Fkt {
public:
    using LogFn = std::function<void(const std::string&)>;

    /// Both chains zero, FirstBlock clear, no key. `log` is the program log; it only ever
    /// gets the destructor's line, never key or data bytes.
    explicit KZVAES_Fkt(LogFn log = {});
    /// Writes "Destruktor KZVAESFkt" to the log and clears the key material.
    ~KZVAES_Fkt();
    KZVAES_Fkt(const KZVAES_Fkt&) = delete;
    KZVAES_Fkt& operator=(const KZVAES_Fkt&) = delete;

    /// 16 key bytes; replaces the key for every later call on this object. The chains stay.
    void SetKey(const std::uint8_t* key);

    /// The input zero-filled to whole blocks (a multiple of 16, 0 included, gets no extra
    /// block); `outLen` is the filled length and `out` receives that many bytes. The first
    /// block of the object's life is chained with zeros, every later one with the last
    /// cipher block produced. `in` and `out` may be the same buffer when it holds the
    /// filled length.
    void EncryptCbc(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out, std::uint32_t& outLen);
    /// Decrypts every block that starts below `len` and writes `len` bytes. With FirstBlock
    /// set the first block is taken without the old chain, and the flag is cleared. A
    /// partial last block is read as if zero-filled and becomes the chain.
    void DecryptCbc(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out);
    /// As EncryptCbc, each block by itself; the chains are neither used nor changed.
    void EncryptEcb(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out, std::uint32_t& outLen);
    /// Decrypts `len` raised to the next multiple of 16: the input must hold that many bytes,
    /// and `out` receives them all (no fill bytes are removed).
    void DecryptEcb(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out);

    /// While set, the next decrypted block is not combined with the decrypting chain.
    std::uint8_t FirstBlock = 0;

private:
    std::uint8_t encChain_[16] = {};
    std::uint8_t decChain_[16] = {};
    AesCore aes_;
    LogFn log_;
};

} // namespace crypto
