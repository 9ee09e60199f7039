#pragma once
#include "Engine/Core/Service.h"
#include "Engine/Render/IconPainter.h"
#include "Engine/Render/IconTable.h"
#include "Engine/Render/PictureTable.h"
#include "Engine/Render/Sprite.h"

#include <string>
#include <unordered_map>

namespace Engine {

// Every sprite by name, kept until the engine shuts down. No picture files come with the game's
// design, so most pictures are made. A name is looked up in this order:
// 1. a picture file assets/sprites/<name>.png, loaded with SDL_image;
// 2. the icon table assets/sprites/icons.json, under the name, then under its chain
//    (ProceduralSprite::ChainOf): a colour emoji (IconPainter);
// 3. the picture table assets/sprites/pictures.json, under the name: a shape (ProceduralPicture);
// 4. a token drawn from the name (ProceduralSprite), so that everything named shows.
// Small pictures share atlas pages. A missing table is no table; a damaged one is one error line
// and the names it would have drawn fall through to the next step.
//
// icons.json:
//   {"icons": {"<name or chain>": "<emoji>" | {"emoji": "<emoji>", "scale": 0.1..1, "top": N,
//                                               "step": 0..0.5, "badge": true|false}, ...}}
//   scale: of the 1.1-unit box (default 1). top, step: fragments; level `top` draws at `scale`,
//   each level below one step smaller. badge: a trailing number in the name shows as a level badge
//   at the lower right (default true).
//
// pictures.json:
//   {"pictures": {"<name>": {"kind": "tile"|"hint"|"cloud"|"sea"|"ring"|"glow"|"panel"|"plot",
//                            "size": [w, h] (world units), "ppu": pixels per unit (default 100),
//                            "pivot": [x, y] (0..1 from the bottom left, default the centre),
//                            "color": "#RRGGBB[AA]", "color2": "#RRGGBB[AA]" (sea: the bottom of
//                            the gradient; plot: the stones),
//                            "soft": "none"|"lowerLeft"|"lowerRight"|"lower" (cloud)}, ...}}
class SpriteLibrary : public Service {
public:
    static constexpr float PixelsPerUnit = 100.f;
    static constexpr const char* IconTablePath = "sprites/icons.json";
    static constexpr const char* PictureTablePath = "sprites/pictures.json";

    // Where a sprite came from.
    enum class Origin { File, Icon, Picture, Drawn };

    // nullptr only for an empty name.
    static SpritePtr Get(const std::string& name);
    // Puts a sprite under a name (pictures made by code); replaces an earlier one.
    static void Add(const std::string& name, SpritePtr sprite);
    // True when a picture file exists for the name.
    static bool HasPicture(const std::string& name);
    // True when the icon table has an entry for the name or its chain.
    static bool HasIcon(const std::string& name);
    // Loads the sprite when needed. Drawn also for an icon whose emoji could not be drawn, and for
    // sprites put in with Add.
    static Origin OriginOf(const std::string& name);
    // A white square (plain coloured rectangles draw with it).
    static const SpritePtr& White();

private:
    struct Entry {
        SpritePtr Sprite;
        Origin From = Origin::Drawn;
    };
    Entry& Find(const std::string& name);
    Entry Load(const std::string& name);
    void LoadTables();
    SpritePtr Store(const std::string& name, SDL_Surface* image, Vector2 pivot, float pixelsPerUnit);

    std::unordered_map<std::string, Entry> m_Sprites;
    SpritePtr m_White;
    bool m_TablesLoaded = false;
    IconTable m_Icons;
    PictureTable m_Pictures;
    IconPainter m_Painter;
};

} // namespace Engine
