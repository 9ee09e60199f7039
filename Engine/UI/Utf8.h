#pragma once
#include <string>
#include <string_view>

namespace Engine {

// UTF-8 to code points and back. Text positions in the UI count code points; a malformed byte
// becomes U+FFFD and counts as one.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t code);
    static int Length(std::string_view text);
};

} // namespace Engine
