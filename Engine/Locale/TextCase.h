#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Case mapping of UTF-8 texts by the rules of a locale (ICU): "tr" upper-cases "i" to "İ", "el"
// drops accents in capitals. An empty or unknown locale code maps by the root rules.
class TextCase {
public:
    static std::string Upper(std::string_view text, const std::string& localeCode);
    static std::string Lower(std::string_view text, const std::string& localeCode);
    // Each word's first letter upper case, the rest of the word lower case.
    static std::string Title(std::string_view text, const std::string& localeCode);
};

} // namespace Engine
