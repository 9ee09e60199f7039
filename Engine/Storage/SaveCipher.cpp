#include "Engine/Storage/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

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

bool SaveCipher::IsValidUtf8(std::string_view s) {
    const auto* p = Bytes(s);
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

} // namespace Engine
