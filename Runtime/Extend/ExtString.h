#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo {

enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

// Text helpers. Texts are UTF-8; a "character" is one Unicode code point.
class ExtString {
public:
    // Decimal 32-bit integer, spaces around and a sign allowed; 0 when it does not parse.
    static int ToInt(const std::string& src);
    // The same parse, with nothing when it does not parse (so that a failure can be told from "0").
    static std::optional<int32_t> TryToInt(const std::string& src);
    // Three-way comparison: negative, 0 or positive.
    static int IsBigger(const std::string& a, const std::string& b, StringComparison comparison);
    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string Md5(const std::string& src);
    static std::vector<uint8_t> GetBytes(const std::string& text);
    // Lower case, no leading zeros; a negative number as its 32-bit two's complement.
    static std::string ToHexString(int32_t i);
    static std::string ToHexString(uint8_t b);
    // The bytes decoded as UTF-8; a malformed sequence becomes U+FFFD.
    static std::string ToString(const std::vector<uint8_t>& bytes);
    static std::string ToUtf8String(const std::vector<uint8_t>& bytes) { return ToString(bytes); }
    // One byte per pair of digits (either case). An odd number of digits is logged and gives nothing,
    // which is not the same as the empty result of an empty text; a pair that is not hexadecimal throws.
    static std::optional<std::vector<uint8_t>> HexToBytes(const std::string& hex);
    static std::ostream& Write(std::ostream& stream, const std::string& text);
    // Display width: a character from 32 to 126 counts 1, any other (control characters too) 2.
    static int GetChineseStringLength(const std::string& s);
    // Cuts at the first character that takes the width past `length` and appends `emb`. The cut counts
    // control characters 1 (the measure counts them 2), so a text too wide only through them stays whole.
    static std::string CutString(const std::string& original, int length, const std::string& emb);
};

} // namespace Kelvo
