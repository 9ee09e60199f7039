#pragma once
#include "Runtime/Localize/DLangItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// The list of offered languages (a data asset).
struct DLanguage {
    static constexpr const char* Asset = "locale/languages.json";

    std::vector<DLangItem> list;

    // [{"lang": "English", "text": "English", "local": "en"}, ...] ("local" may be left out). A missing
    // or broken asset gives an empty list with an error line; broken items are left out.
    static std::shared_ptr<DLanguage> Load(const std::string& asset = Asset);
};

} // namespace Kelvo
