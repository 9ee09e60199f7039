#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/FontLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Where the characters of a text go inside a rectangle: line breaking (at spaces, and between
// Chinese, Japanese and Korean characters), alignment, the rich tags <color=#RRGGBB[AA]>...</color>
// and <quad size=N width=W ... /> (a blank box of height N and width N x W in the flow of the text).
// Character indices count code points of the text as given, tags included. Coordinates are local
// to the rectangle's owner, y up.
class TextLayout {
public:
    struct Settings {
        std::string Font = FontLibrary::DejaVuSansName;
        int FontSize = 14;
        TextAnchor Alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
        float LineSpacing = 1.f;
        bool RichText = true;
        Rect Area;
    };
    struct Line {
        int StartCharIdx = 0; // first character of the line
        float TopY = 0;
        float Height = 0;
        float Width = 0; // without trailing spaces
    };
    struct Glyph {
        char32_t Code = 0;
        int Face = 0;
        float X = 0; // pen position
        float Baseline = 0;
        int CharIndex = 0;
        bool HasColor = false; // inside a colour tag
        Color Tint;
    };

    // Shown lines (those that fit when vertical overflow truncates), with their glyphs.
    std::vector<Line> Lines;
    std::vector<Glyph> Glyphs;
    // The boxes of the quad tags on shown lines, in the order of the tags.
    std::vector<Rect> Quads;
    // Width of the widest line without wrapping; height of all lines at the area's width.
    float PreferredWidth = 0;
    float PreferredHeight = 0;
    int CharacterCount = 0;

    static TextLayout Build(std::string_view text, const Settings& settings);
};

} // namespace Engine
