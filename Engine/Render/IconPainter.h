#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Render/IconTable.h"

#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Draws icon-table entries: a colour emoji glyph of Noto Color Emoji, scaled into a square box,
// standing on the box's bottom, with a round level badge at the lower right for chain levels.
class IconPainter {
public:
    // The box in pixels and in world units; the pivot sits 30 % up, so an item stands on its cell.
    static constexpr int Box = 128;
    static constexpr float BoxUnits = 1.1f;
    static constexpr float PixelsPerUnit = Box / BoxUnits;
    static constexpr Vector2 Pivot{0.5f, 0.3f};
    // The font's only bitmap strike: the glyphs are 136 x 128 pixels at it, whatever size is asked.
    static constexpr int EmojiStrike = 109;
    static constexpr const char* FontSetting = "sprites.emojiFont";
    static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr Color BadgeFill = Color(0.16f, 0.22f, 0.45f, 1.f);
    // Where the badge lies in the box (pixels from the top-left corner).
    static Rect BadgeRect();

    IconPainter() = default;
    ~IconPainter();
    IconPainter(const IconPainter&) = delete;
    IconPainter& operator=(const IconPainter&) = delete;

    // A new Box x Box RGBA surface (the caller frees it), or nullptr after an error line: the font
    // cannot be opened (said once) or the emoji cannot be drawn (said once per name).
    SDL_Surface* Draw(const std::string& name, const IconSpec& spec);

private:
    TTF_Font* Font();

    TTF_Font* m_Font = nullptr;
    bool m_Tried = false;
    bool m_TtfStarted = false;
};

} // namespace Engine
