#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector2.h"

#include <string>

struct SDL_Surface;

namespace Engine {

// One entry of the picture table (assets/sprites/pictures.json): what kind of shape, and how large.
struct PictureSpec {
    enum class Kind { Tile, Hint, Cloud, Sea, Ring, Glow, Panel, Plot };
    // The side of a cloud that thins out, where the fog borders open ground.
    enum class Soft { None, LowerLeft, LowerRight, Lower };

    Kind kind = Kind::Tile;
    Vector2 size{1, 1}; // world units
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    // Second colour: the bottom of the sea's gradient, the stones of a plot; the other kinds derive
    // their shades from color.
    Color color2 = Color::White();
    Soft soft = Soft::None;

    int PixelWidth() const;
    int PixelHeight() const;
};

// The board's shapes: the isometric tile, the hint outline, the fog cloud, the sea, the marker
// ring and the soft glow of effects, the building plot; and the rounded panels of the HUD and the
// dialogs. Everything is a function of the table entry and the name, so that screenshots are the
// same in every run.
class ProceduralPicture {
public:
    // Neither side of a picture is larger, so a damaged table cannot ask for a huge surface.
    static constexpr int MaxSide = 2048;

    // A new RGBA surface of the entry's pixel size (the caller frees it), or nullptr.
    static SDL_Surface* Draw(const PictureSpec& spec, const std::string& name);
};

} // namespace Engine
