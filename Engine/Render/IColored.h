#pragma once
#include "Engine/Core/Color.h"

namespace Engine {

// Something drawn with a colour (sprite renderers, UI graphics): animation tracks and colour or
// alpha tweens work through this.
class IColored {
public:
    virtual ~IColored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

// A group whose alpha multiplies everything below it (canvas groups).
class IAlphaGroup {
public:
    virtual ~IAlphaGroup() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// A filled image (fill amount 0..1).
class IFillable {
public:
    virtual ~IFillable() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

} // namespace Engine
