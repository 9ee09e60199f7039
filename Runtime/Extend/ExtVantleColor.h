#pragma once
#include "Engine/Core/Color.h"

#include <cstdint>
#include <string>

namespace Engine {
class IColored;
}

namespace Kelvo {

// Colour helpers; integer colours are 0xRRGGBBAA, red in the highest byte.
class ExtVantleColor {
public:
    static Engine::Color ToColor(uint32_t rgba);
    static Engine::Color ToColor(int32_t rgba) { return ToColor(static_cast<uint32_t>(rgba)); }
    // Each channel times 255, truncated; unsigned, so a red above 127 does not overflow.
    static uint32_t ToInt(const Engine::Color& color);
    // "<color=#RRGGBB>content</color>" (upper-case hexadecimal, alpha dropped); "" for empty content.
    static std::string RichColor(const std::string& content, const Engine::Color& color);
    static std::string RichColor(const std::string& content, uint32_t rgba) {
        return RichColor(content, ToColor(rgba));
    }
    // Replaces the alpha of a graphic or sprite renderer, keeping the other channels.
    static void SetAlpha(Engine::IColored* ui, float alpha);
};

} // namespace Kelvo
