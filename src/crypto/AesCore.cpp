// Table-driven AES: the S-box and the round tables are computed at compile time from the
// field arithmetic, so no hand-typed table can hold a wrong entry.
#include "crypto/AesCore.h"

#include "crypto/SecureWipe.h"
#include "rtl/ByteCursor.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVELL_AES_NI 1
#endif

namespace crypto {
namespace {

using Table = std::array<std::uint32_t, 256>;

// Multiplies by x in AES's byte field: a bit shifted out at the top is folded back as 0x1B, so
// 0x57 gives 0xAE and 0x80 gives 0x1B.
constexpr std::uint8_t XTime(std::uint8_t a) {
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

// Multiplies by shift and add, where adding is XOR: `a` doubles at each step and is added for each
// set bit of `b`. Mul(0x80, 3) is 0x80 ^ 0x1B = 0x9B.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t p = 0;
    while (b != 0) {
        if (b & 1) p = static_cast<std::uint8_t>(p ^ a);
        a = XTime(a);
        b = static_cast<std::uint8_t>(b >> 1);
    }
    return p;
}

constexpr std::uint8_t Rotl8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

// Walks the multiplicative group with generator 3 and its inverse, as FIPS-197 derives the box.
constexpr std::array<std::uint8_t, 256> MakeSBox() {
    std::array<std::uint8_t, 256> s{};
    std::uint8_t p = 1, q = 1;
    // 3 generates the whole group, so `p` passes through all 255 nonzero bytes before it is 1
    // again, and `q` stays its inverse throughout.
    do {
        p = static_cast<std::uint8_t>(p ^ XTime(p)); // p * 3
        q = static_cast<std::uint8_t>(q ^ (q << 1)); // q / 3
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        // Completes the division by 3. In the first pass `q` goes 1, 0x03, 0x0F, 0xFF and here
        // 0xF6, the inverse of p = 3.
        if (q & 0x80) q = static_cast<std::uint8_t>(q ^ 0x09);
        s[p] = static_cast<std::uint8_t>(q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the walk never meets it; its entry is the constant of the affine
    // step alone.
    s[0] = 0x63;
    return s;
}

constexpr auto kSBox = MakeSBox();

constexpr std::array<std::uint8_t, 256> MakeInvSBox() {
    std::array<std::uint8_t, 256> inv{};
    // The S-box is a permutation, so this fills every entry of the inverse exactly once.
    for (int i = 0; i < 256; ++i)
        inv[kSBox[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

constexpr auto kInvSBox = MakeInvSBox();

// Known entries checked at compile time: a slip in the field arithmetic stops the build instead of
// producing wrong ciphertext.
static_assert(kSBox[0x00] == 0x63 && kSBox[0x01] == 0x7C && kSBox[0x53] == 0xED && kSBox[0xFF] == 0x16);
static_assert(kInvSBox[0x63] == 0x00 && kInvSBox[0xED] == 0x53);

constexpr std::uint32_t Word(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | std::uint32_t{d};
}

// `n` must be 1 to 31: 0 would shift by 32, which is undefined, so the table builders handle table
// 0 separately.
constexpr std::uint32_t Rotr32(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Round table `n` of the encryption: SubBytes and one column of MixColumns.
constexpr Table MakeTe(int n) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t s = kSBox[i];
        // For i = 0 the S-box gives 0x63, so the word is 0xC66363A5: one input byte's share of all
        // four output rows.
        const std::uint32_t w = Word(Mul(s, 2), s, s, Mul(s, 3));
        // Each row of the MixColumns matrix is the previous one rotated, so the tables for the
        // other byte positions are rotations of this word; table 1 starts with 0xA5C66363.
        t[i] = n == 0 ? w : Rotr32(w, 8 * n);
    }
    return t;
}

// Round table `n` of the equivalent inverse cipher: InvSubBytes and InvMixColumns.
constexpr Table MakeTd(int n) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t s = kInvSBox[i];
        const std::uint32_t w = Word(Mul(s, 14), Mul(s, 9), Mul(s, 13), Mul(s, 11));
        t[i] = n == 0 ? w : Rotr32(w, 8 * n);
    }
    return t;
}

constexpr Table kTe0 = MakeTe(0), kTe1 = MakeTe(1), kTe2 = MakeTe(2), kTe3 = MakeTe(3);
constexpr Table kTd0 = MakeTd(0), kTd1 = MakeTd(1), kTd2 = MakeTd(2), kTd3 = MakeTd(3);

// Byte 0 is the most significant one: B(0x11223344, 0) is 0x11 and B(0x11223344, 3) is 0x44.
constexpr std::uint8_t B(std::uint32_t w, int byte) {
    return static_cast<std::uint8_t>(w >> (24 - 8 * byte));
}

// A block's words are big-endian.
constexpr std::size_t kBlockBytes = 16;

std::uint32_t SubWord(std::uint32_t w) {
    return Word(kSBox[B(w, 0)], kSBox[B(w, 1)], kSBox[B(w, 2)], kSBox[B(w, 3)]);
}

std::uint32_t InvMixColumn(std::uint32_t w) {
    // The Td tables include InvSubBytes; feeding them S-box values cancels it.
    return kTd0[kSBox[B(w, 0)]] ^ kTd1[kSBox[B(w, 1)]] ^ kTd2[kSBox[B(w, 2)]] ^ kTd3[kSBox[B(w, 3)]];
}

#ifdef ORVELL_AES_NI
// The processor is asked once and the answer kept. The explicit init makes the query valid even
// when a static object asks before the runtime's own set-up has run.
bool ProcessorHasAes() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("aes") != 0;
    }();
    return has;
}

// `keys` holds rounds + 1 round keys of 16 bytes; decryption takes the equivalent inverse
// cipher, as the decryption schedule is laid out.
template <bool Decrypt>
__attribute__((target("aes,sse2"))) void RoundsNi(const std::uint8_t* keys, int rounds,
                                                  const std::uint8_t* in, std::uint8_t* out) {
    // Unaligned loads, because neither the key bytes nor the callers' blocks are promised to lie
    // on 16-byte boundaries.
    auto key = [keys](int r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 16 * r)); };
    __m128i s = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), key(0));
    for (int r = 1; r < rounds; ++r)
        s = Decrypt ? _mm_aesdec_si128(s, key(r)) : _mm_aesenc_si128(s, key(r));
    // The last round has its own instruction because it leaves out the column mixing.
    s = Decrypt ? _mm_aesdeclast_si128(s, key(rounds)) : _mm_aesenclast_si128(s, key(rounds));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), s);
}
#else
bool ProcessorHasAes() {
    return false;
}
#endif

} // namespace

AesCore::AesCore() : AesCore(true) {}

// The instructions are used only if the caller allows them and the processor has them; otherwise
// the object keeps to the tables.
AesCore::AesCore(bool hardware) : hardware_(hardware && ProcessorHasAes()) {}

AesCore::~AesCore() {
    Wipe();
}

// Setting the rounds to 0 matters as much as clearing the keys: the block functions then copy
// their input instead of running on zeroed schedules.
void AesCore::Wipe() {
    SecureWipe(enc_, sizeof enc_);
    SecureWipe(dec_, sizeof dec_);
    SecureWipe(encBytes_, sizeof encBytes_);
    SecureWipe(decBytes_, sizeof decBytes_);
    rounds_ = 0;
}

void AesCore::ExpandKey(const std::uint8_t* key, std::size_t keyBytes) {
    // Wiping first means that a refused key size leaves no earlier key in use, and that a shorter
    // schedule leaves no words of a longer one behind.
    Wipe();
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32) return;
    const int nk = static_cast<int>(keyBytes / 4);
    const int nr = nk + 6;
    // One round key of four words per round and one more for the start: 44 words for 16 key bytes,
    // 60 for 32, which fills the arrays exactly.
    const int total = 4 * (nr + 1);
    const bytes::TByteCursor keyWords(key, keyBytes);
    for (int i = 0; i < nk; ++i)
        enc_[i] = keyWords.U32BEAt(4 * static_cast<std::size_t>(i));
    std::uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        std::uint32_t t = enc_[i - 1];
        if (i % nk == 0) {
            // The first word of each key-length group is rotated left by one byte, substituted,
            // and given the round constant in its top byte.
            t = SubWord((t << 8) | (t >> 24)) ^ (std::uint32_t{rcon} << 24);
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Only 32-byte keys come here: their groups of eight words get a second substitution
            // halfway.
            t = SubWord(t);
        }
        enc_[i] = enc_[i - nk] ^ t;
    }
    for (int r = 0; r <= nr; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t w = enc_[4 * (nr - r) + c];
            // Decryption takes the round keys backwards. The inner ones go through InvMixColumn
            // because the Td tables mix the columns before the key is added; the first and last
            // keys meet no such mixing.
            dec_[4 * r + c] = (r == 0 || r == nr) ? w : InvMixColumn(w);
        }
    bytes::TByteWriter encOut(encBytes_), decOut(decBytes_);
    for (int i = 0; i < total; ++i) {
        encOut.Put32BEAt(4 * static_cast<std::size_t>(i), enc_[i]);
        decOut.Put32BEAt(4 * static_cast<std::size_t>(i), dec_[i]);
    }
    // Set last, once the word and byte forms of both schedules are complete.
    rounds_ = nr;
}

void AesCore::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (rounds_ == 0) {
        for (int i = 0; i < 16; ++i)
            out[i] = in[i];
        return;
    }
#ifdef ORVELL_AES_NI
    if (hardware_) {
        RoundsNi<false>(encBytes_, rounds_, in, out);
        return;
    }
#endif
    const bytes::TByteCursor block(in, kBlockBytes);
    bytes::TByteWriter result(out, kBlockBytes);
    const std::uint32_t* rk = enc_;
    // The whole block is read into the four column words before anything is written, so `in` and
    // `out` may coincide.
    std::uint32_t s0 = block.U32BEAt(0) ^ rk[0], s1 = block.U32BEAt(4) ^ rk[1];
    std::uint32_t s2 = block.U32BEAt(8) ^ rk[2], s3 = block.U32BEAt(12) ^ rk[3];
    for (int r = 1; r < rounds_; ++r) {
        rk += 4;
        // ShiftRows lies in the choice of words: row k of column c comes from column (c + k) mod
        // 4. Each result needs all four old columns, hence the separate `t` values.
        const std::uint32_t t0 = kTe0[B(s0, 0)] ^ kTe1[B(s1, 1)] ^ kTe2[B(s2, 2)] ^ kTe3[B(s3, 3)] ^ rk[0];
        const std::uint32_t t1 = kTe0[B(s1, 0)] ^ kTe1[B(s2, 1)] ^ kTe2[B(s3, 2)] ^ kTe3[B(s0, 3)] ^ rk[1];
        const std::uint32_t t2 = kTe0[B(s2, 0)] ^ kTe1[B(s3, 1)] ^ kTe2[B(s0, 2)] ^ kTe3[B(s1, 3)] ^ rk[2];
        const std::uint32_t t3 = kTe0[B(s3, 0)] ^ kTe1[B(s0, 1)] ^ kTe2[B(s1, 2)] ^ kTe3[B(s2, 3)] ^ rk[3];
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    // The final round has no MixColumns, so it takes the plain S-box in place of the Te tables.
    result.Put32BEAt(0, Word(kSBox[B(s0, 0)], kSBox[B(s1, 1)], kSBox[B(s2, 2)], kSBox[B(s3, 3)]) ^ rk[0]);
    result.Put32BEAt(4, Word(kSBox[B(s1, 0)], kSBox[B(s2, 1)], kSBox[B(s3, 2)], kSBox[B(s0, 3)]) ^ rk[1]);
    result.Put32BEAt(8, Word(kSBox[B(s2, 0)], kSBox[B(s3, 1)], kSBox[B(s0, 2)], kSBox[B(s1, 3)]) ^ rk[2]);
    result.Put32BEAt(12, Word(kSBox[B(s3, 0)], kSBox[B(s0, 1)], kSBox[B(s1, 2)], kSBox[B(s2, 3)]) ^ rk[3]);
}

void AesCore::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (rounds_ == 0) {
        for (int i = 0; i < 16; ++i)
            out[i] = in[i];
        return;
    }
#ifdef ORVELL_AES_NI
    if (hardware_) {
        RoundsNi<true>(decBytes_, rounds_, in, out);
        return;
    }
#endif
    const bytes::TByteCursor block(in, kBlockBytes);
    bytes::TByteWriter result(out, kBlockBytes);
    // This schedule is already in order of use, so the pointer moves forward as in encryption.
    const std::uint32_t* rk = dec_;
    std::uint32_t s0 = block.U32BEAt(0) ^ rk[0], s1 = block.U32BEAt(4) ^ rk[1];
    std::uint32_t s2 = block.U32BEAt(8) ^ rk[2], s3 = block.U32BEAt(12) ^ rk[3];
    for (int r = 1; r < rounds_; ++r) {
        rk += 4;
        // InvShiftRows turns the other way: row k of column c comes from column (c - k) mod 4, so
        // column 0 reads words 0, 3, 2 and 1.
        const std::uint32_t t0 = kTd0[B(s0, 0)] ^ kTd1[B(s3, 1)] ^ kTd2[B(s2, 2)] ^ kTd3[B(s1, 3)] ^ rk[0];
        const std::uint32_t t1 = kTd0[B(s1, 0)] ^ kTd1[B(s0, 1)] ^ kTd2[B(s3, 2)] ^ kTd3[B(s2, 3)] ^ rk[1];
        const std::uint32_t t2 = kTd0[B(s2, 0)] ^ kTd1[B(s1, 1)] ^ kTd2[B(s0, 2)] ^ kTd3[B(s3, 3)] ^ rk[2];
        const std::uint32_t t3 = kTd0[B(s3, 0)] ^ kTd1[B(s2, 1)] ^ kTd2[B(s1, 2)] ^ kTd3[B(s0, 3)] ^ rk[3];
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    const auto& i = kInvSBox;
    result.Put32BEAt(0, Word(i[B(s0, 0)], i[B(s3, 1)], i[B(s2, 2)], i[B(s1, 3)]) ^ rk[0]);
    result.Put32BEAt(4, Word(i[B(s1, 0)], i[B(s0, 1)], i[B(s3, 2)], i[B(s2, 3)]) ^ rk[1]);
    result.Put32BEAt(8, Word(i[B(s2, 0)], i[B(s1, 1)], i[B(s0, 2)], i[B(s3, 3)]) ^ rk[2]);
    result.Put32BEAt(12, Word(i[B(s3, 0)], i[B(s2, 1)], i[B(s1, 2)], i[B(s0, 3)]) ^ rk[3]);
}

} // namespace crypto
