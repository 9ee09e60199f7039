#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// Raised when a save file cannot be written, or cannot be read back into the text it held.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The byte format of the encrypted save files: 16 random bytes (the initialisation vector), then
// AES-128-CBC with PKCS#7 padding over the UTF-8 text. The key is PBKDF2-HMAC-SHA1 of the password
// with the vector as salt, 100 iterations, 16 bytes. Files already on players' devices use this
// layout, so none of it may change.
class SaveCipher {
public:
    using Block = std::array<uint8_t, 16>;
    static constexpr int Iterations = 100;

    static Block DeriveKey(std::string_view password, const Block& iv);
    // Vector followed by ciphertext.
    static std::string Encrypt(std::string_view text, std::string_view password, const Block& iv);
    // A fresh random vector (RAND_bytes) for every call.
    static std::string Encrypt(std::string_view text, std::string_view password);
    // Throws SaveFileError for a short or misaligned input, a wrong password (bad padding) or
    // plaintext that is not UTF-8, rather than handing back garbage.
    static std::string Decrypt(std::string_view bytes, std::string_view password);

    // Well-formed UTF-8: no overlong forms, surrogates, values past U+10FFFF or unfinished forms.
    // Uses AVX2 where the processor has it, else the portable check, which gives the same verdicts.
    static bool IsValidUtf8(std::string_view text);
    static bool IsValidUtf8Portable(std::string_view text);
};

} // namespace Engine
