#pragma once
#include <optional>
#include <string>

namespace Engine {

// One available locale of the localization service.
struct Locale {
    std::string Code;                              // "en", "ar-SA"
    std::optional<std::string> CultureEnglishName; // "Arabic (Saudi Arabia)"; none for a locale without culture
    std::string DisplayName;                       // "Arabic (Saudi Arabia) (ar-SA)"

    bool operator==(const Locale& other) const { return Code == other.Code; }
};

} // namespace Engine
