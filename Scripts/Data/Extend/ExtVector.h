#pragma once
#include "Engine/Core/Vector2.h"

namespace Tidewold {

// Positions kept in the save as thousandths of a world unit.
class ExtVector {
public:
    // Each component x 1000, truncated toward zero to a 32-bit integer; a product that is not a
    // number or lies outside the integers (infinity included) gives -2147483648.
    static Engine::Vector2 SaveN3(Engine::Vector2 v);
    static Engine::Vector2 RestoreN3(Engine::Vector2 v);
    // The same with the factor 10^n (computed in single precision).
    static Engine::Vector2 SaveNX(Engine::Vector2 v, int n);
    static Engine::Vector2 RestoreNX(Engine::Vector2 v, int n);
};

} // namespace Tidewold
