#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Core/Service.h"

#include <memory>
#include <vector>

struct SDL_Surface;

namespace Engine {

class Texture;

// Packs small images (sprites, glyphs, drawn item pictures) into shared pages so that consecutive
// draws use one texture and batch into one draw call.
class TextureAtlas : public Service {
public:
    static constexpr int PageSize = 1024;
    // Images larger than this on either side get a texture of their own.
    static constexpr int MaxPackedSize = 256;

    struct Region {
        std::shared_ptr<Texture> Tex;
        Rect Pixels; // in the texture, top-left origin
    };

    // Copies the image into a page (or a texture of its own); an empty region when it cannot.
    Region Add(SDL_Surface* image);
    int PageCount() const { return static_cast<int>(m_Pages.size()); }

private:
    struct Shelf {
        int Y = 0, Height = 0, X = 0;
    };
    struct Page {
        std::shared_ptr<Texture> Tex;
        std::vector<Shelf> Shelves;
        int NextY = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);

    std::vector<Page> m_Pages;
};

} // namespace Engine
