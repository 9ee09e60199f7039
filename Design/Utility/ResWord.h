#pragma once
#include <string>

namespace Tidewold {

// Words and rich-text icons of the feature tables. The localized words ("Moject", "Achieve",
// "Invoker", "Guide", "Dialogue", "Quest") come with the localization component.
class ResWord {
public:
    // The icon of a goods for its emoji name in rich text; logs the id and gives "" when unknown.
    static std::string WordsTextIcon(const std::string& goods);
};

} // namespace Tidewold
