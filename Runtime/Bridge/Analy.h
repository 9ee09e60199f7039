#pragma once
#include <string>

namespace Kelvo {

// Analytics events through the host bridge.
class Analy {
public:
    static void AppAnaly(const std::string& category);
};

} // namespace Kelvo
