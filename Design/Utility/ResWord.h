#pragma once
#include <string>

namespace Tidewold {

// Words of the feature tables in the selected language, and rich-text icons. A word that is missing
// gives what the localization component gives for it (an empty text and one error line).
class ResWord {
public:
    static std::string WordsGoodsName(const std::string& goods);
    static std::string WordsAchieveByID(const std::string& goods);
    // Text id of a pack or shop item.
    static std::string WordsInvokeById(const std::string& id);
    static std::string WordsGuideById(const std::string& id);
    static std::string WordsNpcSpeak(const std::string& id);
    static std::string WordTaskName(const std::string& id);
    static std::string WordTaskDesc(const std::string& id);

    // The icon of a goods for its emoji name in rich text; logs the id and gives "" when unknown.
    static std::string WordsTextIcon(const std::string& goods);
};

} // namespace Tidewold
