#include "Engine/Render/SpriteLibrary.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Render/ProceduralSprite.h"
#include "Engine/Render/TextureAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace Engine {

namespace {
std::string PicturePath(const std::string& name) {
    return "sprites/" + name + ".png";
}
} // namespace

SpritePtr SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& lib = GetService<SpriteLibrary>();
    auto it = lib.m_Sprites.find(name);
    if (it != lib.m_Sprites.end()) return it->second;
    SpritePtr s = lib.Load(name);
    lib.m_Sprites[name] = s;
    return s;
}

void SpriteLibrary::Add(const std::string& name, SpritePtr sprite) {
    GetService<SpriteLibrary>().m_Sprites[name] = std::move(sprite);
}

bool SpriteLibrary::HasPicture(const std::string& name) {
    return !name.empty() && Resources::Exists(PicturePath(name));
}

const SpritePtr& SpriteLibrary::White() {
    auto& lib = GetService<SpriteLibrary>();
    if (!lib.m_White) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return lib.m_White;
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        auto region = GetService<TextureAtlas>().Add(s);
        SDL_FreeSurface(s);
        // The inner half only, so that sampling never reaches the page around it.
        Rect r = region.Pixels;
        if (region.Tex) lib.m_White = Sprite::Create("white", region.Tex, Rect(r.x + 1, r.y + 1, 2, 2));
    }
    return lib.m_White;
}

SpritePtr SpriteLibrary::Load(const std::string& name) {
    SDL_Surface* image = nullptr;
    if (HasPicture(name)) {
        std::string path = Resources::FullPath(PicturePath(name));
        image = IMG_Load(path.c_str());
        // A damaged picture still shows, drawn from its name.
        if (!image) Log::Error("Sprites: could not load {}: {}", path, IMG_GetError());
    }
    if (!image) image = ProceduralSprite::Draw(name);
    if (!image) return nullptr;
    auto region = GetService<TextureAtlas>().Add(image);
    SDL_FreeSurface(image);
    if (!region.Tex) return nullptr;
    return Sprite::Create(name, region.Tex, region.Pixels, {0.5f, 0.5f}, PixelsPerUnit);
}

} // namespace Engine
