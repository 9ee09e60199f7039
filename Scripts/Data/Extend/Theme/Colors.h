#pragma once

namespace Tidewold::Theme {

// Holds no colours yet.
class Colors {
public:
    Colors() = default;
};

} // namespace Tidewold::Theme
