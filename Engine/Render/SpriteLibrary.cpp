/*
 * Turns a sprite name into a sprite once and keeps the result in a map. Get and OriginOf go
 * through Find, which calls Load on a miss; Load chooses a source for the image, and Store places
 * it in the texture atlas and wraps the region in a Sprite. Add writes to the map directly, so its
 * sprites win over every source. The white square is kept apart from the map and made on first
 * use.
 */
#include "Engine/Render/SpriteLibrary.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Render/ProceduralSprite.h"
#include "Engine/Render/TextureAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <vector>

namespace Engine {

namespace {
std::string PicturePath(const std::string& name) {
    return "sprites/" + name + ".png";
}

// One line per damaged table, however many entries are wrong in it.
template <typename Table> void ReadTable(const char* path, Table& table) {
    if (!Resources::Exists(path)) return;
    std::vector<std::string> problems;
    if (auto text = Resources::LoadText(path))
        table.Read(*text, problems);
    else
        problems.push_back("cannot be read");
    if (problems.empty()) return;
    // Three problems log the first one followed by "(and 2 more)".
    std::string more = problems.size() > 1 ? fmt::format(" (and {} more)", problems.size() - 1) : "";
    Log::Error("Sprites: {}: {}{}; what it leaves out is drawn from the name", path, problems.front(), more);
}
} // namespace

SpriteLibrary::Entry& SpriteLibrary::Find(const std::string& name) {
    auto it = m_Sprites.find(name);
    if (it != m_Sprites.end()) return it->second;
    // The entry is kept even when its sprite is null, so a failed name is not tried again. The
    // reference stays valid as the map grows, because unordered_map does not move its elements.
    return m_Sprites[name] = Load(name);
}

SpritePtr SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    return GetService<SpriteLibrary>().Find(name).Sprite;
}

// Handles given out earlier keep the old sprite alive; only later lookups see the new one.
void SpriteLibrary::Add(const std::string& name, SpritePtr sprite) {
    GetService<SpriteLibrary>().m_Sprites[name] = Entry{std::move(sprite), Origin::Drawn};
}

bool SpriteLibrary::HasPicture(const std::string& name) {
    return !name.empty() && Resources::Exists(PicturePath(name));
}

bool SpriteLibrary::HasIcon(const std::string& name) {
    auto& lib = GetService<SpriteLibrary>();
    // This may run before any sprite was loaded, so the tables are read here too.
    lib.LoadTables();
    return !name.empty() && lib.m_Icons.Find(name);
}

SpriteLibrary::Origin SpriteLibrary::OriginOf(const std::string& name) {
    if (name.empty()) return Origin::Drawn;
    return GetService<SpriteLibrary>().Find(name).From;
}

const SpritePtr& SpriteLibrary::White() {
    auto& lib = GetService<SpriteLibrary>();
    if (!lib.m_White) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        // m_White stays null on failure, so the next call tries again.
        if (!s) return lib.m_White;
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        auto region = GetService<TextureAtlas>().Add(s);
        SDL_FreeSurface(s);
        // The inner half only, so that sampling never reaches the page around it.
        Rect r = region.Pixels;
        // A region at (10, 20) gives a 2x2 rectangle at (11, 21), one pixel in from each edge of
        // the 4x4 square.
        if (region.Tex) lib.m_White = Sprite::Create("white", region.Tex, Rect(r.x + 1, r.y + 1, 2, 2));
    }
    return lib.m_White;
}

void SpriteLibrary::LoadTables() {
    if (m_TablesLoaded) return;
    // Set before reading, so a damaged table is reported once and not read again.
    m_TablesLoaded = true;
    ReadTable(IconTablePath, m_Icons);
    ReadTable(PictureTablePath, m_Pictures);
}

// Takes over the image and frees it whether or not the atlas had room, so callers must not use it
// afterwards.
SpritePtr SpriteLibrary::Store(const std::string& name, SDL_Surface* image, Vector2 pivot,
                               float pixelsPerUnit) {
    auto region = GetService<TextureAtlas>().Add(image);
    SDL_FreeSurface(image);
    if (!region.Tex) return nullptr;
    return Sprite::Create(name, region.Tex, region.Pixels, pivot, pixelsPerUnit);
}

SpriteLibrary::Entry SpriteLibrary::Load(const std::string& name) {
    LoadTables();
    // The first source that has the name is the only one tried before the drawing at the end. A
    // damaged picture file whose name is also in the icon table is therefore drawn from its name,
    // not as the icon.
    if (HasPicture(name)) {
        std::string path = Resources::FullPath(PicturePath(name));
        if (SDL_Surface* image = IMG_Load(path.c_str()))
            return {Store(name, image, {0.5f, 0.5f}, PixelsPerUnit), Origin::File};
        // A damaged picture still shows, drawn from its name.
        Log::Error("Sprites: could not load {}: {}", path, IMG_GetError());
    } else if (const IconSpec* icon = m_Icons.Find(name)) {
        // Drawn once here and kept: the glyph is never rendered again for this name.
        if (SDL_Surface* image = m_Painter.Draw(name, *icon))
            return {Store(name, image, IconPainter::Pivot, IconPainter::PixelsPerUnit), Origin::Icon};
    } else if (const PictureSpec* picture = m_Pictures.Find(name)) {
        if (SDL_Surface* image = ProceduralPicture::Draw(*picture, name))
            return {Store(name, image, picture->pivot, picture->pixelsPerUnit), Origin::Picture};
    }
    SDL_Surface* image = ProceduralSprite::Draw(name);
    // The empty entry holds a null sprite with Origin::Drawn.
    if (!image) return {};
    return {Store(name, image, {0.5f, 0.5f}, PixelsPerUnit), Origin::Drawn};
}

} // namespace Engine
