#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Core/Service.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Texture;

// The fonts of the game through SDL_ttf (no video device needed): DejaVu Sans, and WenQuanYi Micro
// Hei for the Chinese, Japanese and Korean characters DejaVu lacks. Sizes are in pixels.
class FontLibrary : public Service {
public:
    static constexpr int DejaVuSans = 0;
    static constexpr int WenQuanYi = 1;
    static constexpr int FaceCount = 2;
    static constexpr const char* DejaVuSansName = "DejaVu Sans";
    static constexpr const char* WenQuanYiName = "WenQuanYi Micro Hei";

    // The face with that family name; DejaVu Sans for any other name.
    static int FaceByName(const std::string& name);

    struct FaceMetrics {
        int Ascent = 0;
        int Descent = 0; // below the baseline: negative
        int LineSkip = 0;
    };
    struct GlyphMetrics {
        int Face = DejaVuSans; // the face that draws it (after the fallback)
        float Advance = 0;
    };
    // A glyph drawn white into the shared atlas; its box starts OffsetX from the pen and Top above
    // the baseline.
    struct GlyphImage {
        std::shared_ptr<Texture> Tex;
        Rect Pixels;
        int OffsetX = 0;
        int Top = 0;
    };

    FontLibrary();
    ~FontLibrary() override;

    FaceMetrics Metrics(int face, int size);
    // With the fallback: a code point the face lacks comes from the other face when that has it.
    GlyphMetrics Glyph(int face, int size, char32_t code);
    // nullptr for blanks and when no font is available; `face` is the resolved face of Glyph().
    const GlyphImage* GlyphBitmap(int face, int size, char32_t code);
    // A line of text drawn white (the caller frees the surface); nullptr when it cannot.
    SDL_Surface* RenderLine(const std::string& utf8, int face, int size);

    static constexpr int MaxSize = 256;
    // The size glyphs are drawn at for text that shows `pixels` tall on screen.
    static int DrawSize(float pixels);

private:
    TTF_Font* Open(int face, int size);
    static uint64_t Key(int face, int size, char32_t code) {
        return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size) << 32) | code;
    }

    bool m_Started = false;
    bool m_Reported[FaceCount] = {};
    TTF_Font* m_Fonts[FaceCount] = {};
    int m_Sizes[FaceCount] = {};
    std::unordered_map<uint64_t, GlyphMetrics> m_Metrics;
    std::unordered_map<uint64_t, GlyphImage> m_Images;
};

} // namespace Engine
