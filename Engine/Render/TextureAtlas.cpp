/*
 * Packs images in shelves, rows of a fixed height filled from left to right and stacked down a
 * page. Add tries the pages in order, opens a new one when none has room, then copies the pixels
 * in. Space is never given back.
 */
#include "Engine/Render/TextureAtlas.h"

#include "Engine/Render/Texture.h"

#include <SDL2/SDL.h>

namespace Engine {

namespace {
// Gap between packed images, so that scaled drawing never samples a neighbour.
constexpr int kPad = 2;
} // namespace

// Sets x and y, and reserves the space, only when it returns true.
bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // First fit: a shelf 40 high takes images 20 to 40 high, so a 10-high image goes on to another
    // shelf.
    for (auto& s : page.Shelves) {
        // A shelf takes images up to its height that do not waste most of it.
        if (h <= s.Height && h * 2 >= s.Height && s.X + w <= PageSize) {
            x = s.X;
            y = s.Y;
            s.X += w + kPad;
            return true;
        }
    }
    if (page.NextY + h > PageSize || w > PageSize) return false;
    Shelf s;
    s.Y = page.NextY;
    s.Height = h;
    s.X = w + kPad;
    page.NextY += h + kPad;
    page.Shelves.push_back(s);
    x = 0;
    y = s.Y;
    return true;
}

TextureAtlas::Region TextureAtlas::Add(SDL_Surface* image) {
    // Tex stays null on each failure path, which is how a caller recognises an empty region.
    Region r;
    if (!image || image->w <= 0 || image->h <= 0) return r;
    if (image->w > MaxPackedSize || image->h > MaxPackedSize) {
        r.Tex = Texture::FromSurface(image);
        if (r.Tex) r.Pixels = Rect(0, 0, static_cast<float>(image->w), static_cast<float>(image->h));
        return r;
    }
    int x = 0, y = 0;
    Page* target = nullptr;
    for (auto& p : m_Pages)
        if (Place(p, image->w, image->h, x, y)) {
            target = &p;
            break;
        }
    if (!target) {
        Page p;
        p.Tex = Texture::Create(PageSize, PageSize);
        if (!p.Tex) return r;
        m_Pages.push_back(std::move(p));
        target = &m_Pages.back();
        // A fresh page has room, as MaxPackedSize is well below PageSize.
        if (!Place(*target, image->w, image->h, x, y)) return r;
    }
    target->Tex->Blit(image, x, y);
    r.Tex = target->Tex;
    r.Pixels = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(image->w),
                    static_cast<float>(image->h));
    return r;
}

} // namespace Engine
