/*
 * Parses, compares, hashes, converts and measures text held as UTF-8 bytes. Decoding, measuring
 * and cutting walk the text through NextCodePoint, which moves the caller's index on by at least
 * one byte, so their loops end on malformed input too. Failure takes several forms: an empty
 * optional, a 0, a replacement character or an exception. Nothing is kept between calls.
 */
#include "Runtime/Extend/ExtString.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/Md5.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace Kelvo {

namespace {
// Decodes one code point at i; a malformed sequence gives U+FFFD and consumes one byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The high bits of the lead byte give the sequence length: 0xE4 >> 4 is 0xE, so 3. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        ++i;
        return c;
    }
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // is not read past it.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Strips the length marker from the lead byte. For E4 B8 AD the mask is 0x0F, leaving 4; the
    // loop then makes 0x138 and 0x4E2D.
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs each length, indexed by len. It rejects overlong forms:
    // C0 80 decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are refused as well.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Works byte by byte under the current C locale. The lambda takes unsigned char because tolower is
// undefined for negative values other than EOF, which bytes above 0x7F would be where char is
// signed.
std::string Fold(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// std::string::compare promises only the sign of its result, so this narrows it to -1, 0 or 1.
int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<int32_t> ExtString::TryToInt(const std::string& src) {
    size_t b = src.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return std::nullopt;
    size_t e = src.find_last_not_of(" \t\r\n\v\f");
    const char* first = src.data() + b;
    const char* last = src.data() + e + 1;
    if (*first == '+') ++first; // from_chars takes '-' only
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, 10);
    // Both tests are needed: "2147483648" sets ec for overflow, while "12a" parses as 12 and is
    // caught only because ptr stops before last.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

int ExtString::ToInt(const std::string& src) {
    return TryToInt(src).value_or(0);
}

int ExtString::IsBigger(const std::string& a, const std::string& b, StringComparison comparison) {
    switch (comparison) {
    case StringComparison::Ordinal:
        return Sign(a.compare(b));
    case StringComparison::OrdinalIgnoreCase:
    case StringComparison::CurrentCultureIgnoreCase:
    case StringComparison::InvariantCultureIgnoreCase:
        return Sign(Fold(a).compare(Fold(b)));
    case StringComparison::CurrentCulture:
    case StringComparison::InvariantCulture:
    default:
        // Letters before case: "a" < "B", and lower case first among equals ("a" < "A").
        if (int c = Sign(Fold(a).compare(Fold(b)))) return c;
        // Reached only when the folded texts are equal. "a" (0x61) compares above "A" (0x41) by
        // bytes, so the negation puts lower case first; identical texts still give 0.
        return -Sign(a.compare(b));
    }
}

std::string ExtString::Md5(const std::string& src) {
    return Engine::Md5::Hex(src);
}

std::vector<uint8_t> ExtString::GetBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string ExtString::ToHexString(int32_t i) {
    // Without the cast fmt would write a minus sign and the magnitude; with it -1 gives
    // "ffffffff".
    return fmt::format("{:x}", static_cast<uint32_t>(i));
}

std::string ExtString::ToHexString(uint8_t b) {
    // Not padded: 10 gives "a", so HexToBytes cannot read back a plain concatenation of these
    // results.
    return fmt::format("{:x}", b);
}

std::string ExtString::ToString(const std::vector<uint8_t>& bytes) {
    std::string raw(bytes.begin(), bytes.end());
    std::string out;
    // Only a starting size: each malformed byte grows to the three bytes of U+FFFD.
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();)
        AppendUtf8(out, NextCodePoint(raw, i));
    return out;
}

std::optional<std::vector<uint8_t>> ExtString::HexToBytes(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        Engine::Log::Error("The binary key cannot have an odd number of digits: {}", hex);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        // Both digits are checked before use, since HexDigit reports failure as -1. "1F" gives 1 *
        // 16 + 15 = 31.
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("Could not find any recognizable digits: " + hex.substr(i, 2));
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

std::ostream& ExtString::Write(std::ostream& stream, const std::string& text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return stream;
}

int ExtString::GetChineseStringLength(const std::string& s) {
    int width = 0;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = NextCodePoint(s, i);
        width += (cp >= 32 && cp <= 126) ? 1 : 2;
    }
    return width;
}

std::string ExtString::CutString(const std::string& original, int length, const std::string& emb) {
    // The width of emb is not counted, so a cut result can be wider than length.
    if (GetChineseStringLength(original) <= length) return original;
    int sum = 0;
    for (size_t i = 0; i < original.size();) {
        size_t start = i;
        char32_t cp = NextCodePoint(original, i);
        sum += cp > 126 ? 2 : 1;
        // Cutting at start, the index before the decode, keeps the last character whole. With
        // length 3, two ASCII letters and one wide character sum to 1, 2, 4, so the two letters
        // and emb remain.
        if (sum > length) return original.substr(0, start) + emb;
    }
    return original;
}

} // namespace Kelvo
