#pragma once
#include <string>

namespace Kelvo {

// The words of the tables "Word" and "Dynamic" in the selected language; "" and an error line when
// missing.
class ExtLocalized {
public:
    static std::string WordT(const std::string& key);
    static std::string DynamicT(const std::string& key);
};

} // namespace Kelvo
