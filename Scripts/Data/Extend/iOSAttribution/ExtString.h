#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tidewold::iOSAttribution {

// Text helpers of the attribution module.
class ExtString {
public:
    static std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }
    // MD5 of the UTF-8 bytes as 32 upper-case hexadecimal digits.
    static std::string ToMD5(const std::string& source);
};

} // namespace Tidewold::iOSAttribution
