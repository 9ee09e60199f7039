#pragma once
#include "Engine/Locale/Locale.h"

#include <optional>
#include <string>

namespace Kelvo {

// One offered language.
struct DLangItem {
    std::string lang; // the English name of the locale's culture: the key that matches a locale
    std::string text; // the label of the language list
    std::optional<Engine::Locale> local; // preset in the data, or filled when a locale of that name exists
};

} // namespace Kelvo
