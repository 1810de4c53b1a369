#pragma once
// The AES block cipher of FIPS-197 (128-bit blocks; 128-, 192- and 256-bit keys) with one
// encryption and one decryption schedule, the latter in the equivalent-inverse form. The rounds
// run on the processor's AES instructions where it has them, else on tables.
#include <cstddef>
#include <cstdint>

namespace crypto {

class AesCore {
public:
    AesCore();
    /// `hardware` false keeps to the tables on any processor (the tests compare the two).
    explicit AesCore(bool hardware);
    ~AesCore();
    AesCore(const AesCore&) = default;
    AesCore& operator=(const AesCore&) = default;

    /// 16, 24 or 32 key bytes give 10, 12 or 14 rounds; any other size gives 0 rounds, and a
    /// schedule of 0 rounds leaves blocks unchanged.
    void ExpandKey(const std::uint8_t* key, std::size_t keyBytes);
    int Rounds() const { return rounds_; }

    /// One block; `in` and `out` may be the same buffer.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    /// Clears both schedules (0 rounds).
    void Wipe();

    /// Whether the rounds run on the processor's AES instructions.
    bool Hardware() const { return hardware_; }

private:
    std::uint32_t enc_[60] = {};
    std::uint32_t dec_[60] = {};
    // The same schedules as bytes in the order of the state, as the AES instructions take them.
    std::uint8_t encBytes_[240] = {};
    std::uint8_t decBytes_[240] = {};
    int rounds_ = 0;
    bool hardware_ = false;
};

} // namespace crypto
