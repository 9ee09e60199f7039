/*
 * Converts colours between engine floats, packed integers and rich-text tags, and changes alpha on
 * coloured objects.
 */
#include "Runtime/Extend/ExtVantleColor.h"

#include "Engine/Render/IColored.h"

#include <fmt/format.h>

namespace Kelvo {

Engine::Color ExtVantleColor::ToColor(uint32_t rgba) {
    // The narrowing casts keep the low 8 bits: 0x11223344 >> 16 is 0x1122, which leaves 0x22 for
    // green.
    return Engine::Color::FromBytes(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                    static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
}

uint32_t ExtVantleColor::ToInt(const Engine::Color& color) {
    // Expects channels from 0 to 1: 0.5 gives 127, while a value above 1 would carry into the
    // channel next to it.
    auto channel = [](float v) { return static_cast<uint32_t>(v * 255); };
    return (channel(color.r) << 24) + (channel(color.g) << 16) + (channel(color.b) << 8) + channel(color.a);
}

std::string ExtVantleColor::RichColor(const std::string& content, const Engine::Color& color) {
    if (content.empty()) return "";
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Engine::Color::ToByte(color.r),
                       Engine::Color::ToByte(color.g), Engine::Color::ToByte(color.b), content);
}

void ExtVantleColor::SetAlpha(Engine::IColored* ui, float alpha) {
    if (ui) ui->SetColor(ui->GetColor().WithAlpha(alpha));
}

} // namespace Kelvo
