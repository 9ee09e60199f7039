#pragma once
#include "Engine/Core/Service.h"
#include "Engine/Render/Sprite.h"

#include <string>
#include <unordered_map>

namespace Engine {

// Every sprite by name, kept until the engine shuts down. A name with a picture file
// assets/sprites/<name>.png is loaded with SDL_image; any other name is drawn from the name
// (ProceduralSprite), so that everything named shows. Small pictures share atlas pages.
class SpriteLibrary : public Service {
public:
    static constexpr float PixelsPerUnit = 100.f;

    // nullptr only for an empty name.
    static SpritePtr Get(const std::string& name);
    // Puts a sprite under a name (pictures made by code); replaces an earlier one.
    static void Add(const std::string& name, SpritePtr sprite);
    // True when a picture file exists for the name.
    static bool HasPicture(const std::string& name);
    // A white square (plain coloured rectangles draw with it).
    static const SpritePtr& White();

private:
    SpritePtr Load(const std::string& name);
    std::unordered_map<std::string, SpritePtr> m_Sprites;
    SpritePtr m_White;
};

} // namespace Engine
