#pragma once
#include <string>
#include <string_view>

namespace Engine {

class Md5 {
public:
    // MD5 of the bytes of a UTF-8 text, as 32 lower-case hexadecimal digits.
    static std::string Hex(std::string_view text);
};

} // namespace Engine
