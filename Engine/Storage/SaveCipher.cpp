#include "Engine/Storage/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <memory>

namespace Engine {

namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

CipherCtx NewCtx() {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw SaveFileError("cipher context could not be made");
    return ctx;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

} // namespace

SaveCipher::Block SaveCipher::DeriveKey(std::string_view password, const Block& iv) {
    Block key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), iv.data(), static_cast<int>(iv.size()),
                          Iterations, EVP_sha1(), static_cast<int>(key.size()), key.data()) != 1)
        throw SaveFileError("key derivation failed");
    return key;
}

std::string SaveCipher::Encrypt(std::string_view text, std::string_view password, const Block& iv) {
    const Block key = DeriveKey(password, iv);
    std::string out;
    out.resize(iv.size() + text.size() + 16);
    std::copy(iv.begin(), iv.end(), out.begin());
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + iv.size();

    CipherCtx ctx = NewCtx();
    int n1 = 0, n2 = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), dst, &n1, Bytes(text), static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), dst + n1, &n2) != 1)
        throw SaveFileError("encryption failed");
    out.resize(iv.size() + static_cast<size_t>(n1 + n2));
    return out;
}

std::string SaveCipher::Encrypt(std::string_view text, std::string_view password) {
    Block iv{};
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) throw SaveFileError("no random bytes for the vector");
    return Encrypt(text, password, iv);
}

std::string SaveCipher::Decrypt(std::string_view bytes, std::string_view password) {
    // 16 bytes of vector and at least one whole block: anything else was cut short or is not ours.
    if (bytes.size() < 32 || bytes.size() % 16 != 0)
        throw SaveFileError("encrypted file has " + std::to_string(bytes.size()) + " bytes, not a vector and whole blocks");
    Block iv{};
    std::copy(bytes.begin(), bytes.begin() + 16, iv.begin());
    const Block key = DeriveKey(password, iv);
    std::string_view body = bytes.substr(16);

    std::string out;
    out.resize(body.size() + 16);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    CipherCtx ctx = NewCtx();
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), dst, &n1, Bytes(body), static_cast<int>(body.size())) != 1)
        throw SaveFileError("decryption failed");
    if (EVP_DecryptFinal_ex(ctx.get(), dst + n1, &n2) != 1)
        throw SaveFileError("decryption failed: bad padding (wrong password or damaged file)");
    out.resize(static_cast<size_t>(n1 + n2));
    // A wrong key passes the padding check now and then; its output is not text.
    if (!IsValidUtf8(out)) throw SaveFileError("decrypted bytes are not UTF-8 text (wrong password or damaged file)");
    return out;
}

#if defined(__x86_64__) || defined(__i386__)
#define TIDEWOLD_UTF8_AVX2 1
namespace {

// The lookup check of Keiser and Lemire ("Validating UTF-8 in less than one instruction per byte"):
// every byte is classed by its high nibble, its predecessor's high and low nibbles, and whether it
// must be the third or fourth byte of a form; any disagreement sets a bit of the error. 32 bytes a
// step whatever their mix, which matters for saves full of Chinese names.
constexpr uint8_t TooShort = 1 << 0;  // a lead or ASCII followed by a lead or ASCII where a tail belongs
constexpr uint8_t TooLong = 1 << 1;   // ASCII followed by a tail
constexpr uint8_t Overlong3 = 1 << 2; // E0 80..9F
constexpr uint8_t TooLarge = 1 << 3;  // F4 90..BF, F5.. followed by a tail
constexpr uint8_t Surrogate = 1 << 4; // ED A0..BF
constexpr uint8_t Overlong2 = 1 << 5; // C0, C1
constexpr uint8_t TooLarge1000 = 1 << 6; // F5.. 80..8F
constexpr uint8_t Overlong4 = 1 << 6; // F0 80..8F
constexpr uint8_t TwoTails = 1 << 7;  // a tail after a tail: fine only as a third or fourth byte
constexpr uint8_t Carry = TooShort | TooLong | TwoTails;

// The state carried from one 32-byte block to the next.
class Utf8Avx2 {
public:
    __attribute__((target("avx2"))) Utf8Avx2() {
        static constexpr uint8_t firstHigh[16] = {
            TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TwoTails, TwoTails, TwoTails,
            TwoTails, TooShort | Overlong2, TooShort, TooShort | Overlong3 | Surrogate,
            TooShort | TooLarge | TooLarge1000 | Overlong4};
        static constexpr uint8_t firstLow[16] = {
            Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2, Carry, Carry, Carry | TooLarge,
            Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
            Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
            Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
            Carry | TooLarge | TooLarge1000 | Surrogate, Carry | TooLarge | TooLarge1000,
            Carry | TooLarge | TooLarge1000};
        static constexpr uint8_t secondHigh[16] = {
            TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
            TooLong | Overlong2 | TwoTails | Overlong3 | TooLarge1000 | Overlong4,
            TooLong | Overlong2 | TwoTails | Overlong3 | TooLarge,
            TooLong | Overlong2 | TwoTails | Surrogate | TooLarge,
            TooLong | Overlong2 | TwoTails | Surrogate | TooLarge, TooShort, TooShort, TooShort, TooShort};
        m_FirstHigh = Table(firstHigh);
        m_FirstLow = Table(firstLow);
        m_SecondHigh = Table(secondHigh);
        m_Error = m_Prev = m_PrevIncomplete = _mm256_setzero_si256();
    }

    // 128 bytes of ASCII after a finished form need no further look; mixed text rarely has such a
    // span, so the branch stays predictable either way.
    __attribute__((target("avx2"))) bool SkipAscii(const unsigned char* p) {
        const __m256i a = Load(p), b = Load(p + 32), c = Load(p + 64), d = Load(p + 96);
        if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d))) != 0) return false;
        m_Error = _mm256_or_si256(m_Error, m_PrevIncomplete);
        m_PrevIncomplete = _mm256_setzero_si256();
        m_Prev = d;
        return true;
    }

    __attribute__((target("avx2"))) void Check(const unsigned char* p) {
        const __m256i in = Load(p);
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        const __m256i joined = _mm256_permute2x128_si256(m_Prev, in, 0x21); // prev's high half, in's low half
        const __m256i prev1 = _mm256_alignr_epi8(in, joined, 15);
        const __m256i prev2 = _mm256_alignr_epi8(in, joined, 14);
        const __m256i prev3 = _mm256_alignr_epi8(in, joined, 13);
        const __m256i b1h = _mm256_shuffle_epi8(m_FirstHigh, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble));
        const __m256i b1l = _mm256_shuffle_epi8(m_FirstLow, _mm256_and_si256(prev1, nibble));
        const __m256i b2h = _mm256_shuffle_epi8(m_SecondHigh, _mm256_and_si256(_mm256_srli_epi16(in, 4), nibble));
        const __m256i special = _mm256_and_si256(_mm256_and_si256(b1h, b1l), b2h);
        const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(char(0xE0 - 0x80)));
        const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(char(0xF0 - 0x80)));
        const __m256i must23 = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
        m_Error = _mm256_or_si256(m_Error, _mm256_xor_si256(must23, special));
        // A block ending in a lead, or in the first two bytes of a three- or four-byte form, needs the
        // next; only a skipped span of ASCII reads this.
        const __m256i lastMax =
            _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                             -1, -1, -1, -1, -1, -1, -1, char(0xEF), char(0xDF), char(0xBF));
        m_PrevIncomplete = _mm256_subs_epu8(in, lastMax);
        m_Prev = in;
    }

    __attribute__((target("avx2"))) bool Valid() const { return _mm256_testz_si256(m_Error, m_Error) != 0; }

private:
    __attribute__((target("avx2"))) static __m256i Load(const unsigned char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    __attribute__((target("avx2"))) static __m256i Table(const uint8_t (&t)[16]) {
        return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
    }

    __m256i m_FirstHigh, m_FirstLow, m_SecondHigh;
    __m256i m_Error, m_Prev, m_PrevIncomplete;
};

__attribute__((target("avx2"))) bool IsValidUtf8Avx2(const unsigned char* p, size_t n) {
    Utf8Avx2 check;
    size_t i = 0;
    for (; i + 128 <= n; i += 128)
        if (!check.SkipAscii(p + i))
            for (size_t k = 0; k < 128; k += 32) check.Check(p + i + k);
    for (; i + 32 <= n; i += 32) check.Check(p + i);
    // The rest, padded with NULs (always at least one block): an unfinished form before them is too
    // short.
    alignas(32) unsigned char rest[32] = {};
    if (n > i) std::memcpy(rest, p + i, n - i);
    check.Check(rest);
    return check.Valid();
}

} // namespace
#endif

bool SaveCipher::IsValidUtf8(std::string_view s) {
#ifdef TIDEWOLD_UTF8_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return IsValidUtf8Avx2(Bytes(s), s.size());
#endif
    return IsValidUtf8Portable(s);
}

bool SaveCipher::IsValidUtf8Portable(std::string_view s) {
    const unsigned char* p = Bytes(s);
    const unsigned char* const end = p + s.size();
    // Saves are nearly all ASCII, so plain runs are checked a word at a time; a multi-byte form is
    // checked against the ranges of well-formed UTF-8 (no overlong forms, no surrogates, nothing past
    // U+10FFFF).
    constexpr uint64_t HighBits = 0x8080808080808080ull;
    const auto isTail = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        while (end - p >= 32) {
            uint64_t w[4];
            std::memcpy(w, p, sizeof w);
            if ((w[0] | w[1] | w[2] | w[3]) & HighBits) break;
            p += 32;
        }
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, sizeof w);
            if (w & HighBits) break;
            p += 8;
        }
        while (p < end && *p < 0x80)
            ++p;
        if (p == end) break;

        const unsigned char c = *p;
        const size_t left = static_cast<size_t>(end - p);
        if (c < 0xC2) return false; // a stray tail byte, or the lead of an overlong two-byte form
        if (c < 0xE0) {
            if (left < 2 || !isTail(p[1])) return false;
            p += 2;
        } else if (c < 0xF0) {
            // E0 needs A0.. (else overlong), ED stops at 9F (else a surrogate).
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            if (left < 3 || p[1] < lo || p[1] > hi || !isTail(p[2])) return false;
            p += 3;
        } else if (c < 0xF5) {
            // F0 needs 90.. (else overlong), F4 stops at 8F (else past U+10FFFF).
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || p[1] < lo || p[1] > hi || !isTail(p[2]) || !isTail(p[3])) return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace Engine
