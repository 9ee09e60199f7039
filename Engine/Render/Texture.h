#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace Engine {

// Pixels in memory (RGBA, 8 bits a channel) that sprites cut their regions from. Each SDL renderer
// keeps its own uploaded copy and uploads again once Version() has moved on.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // A transparent texture.
    static std::shared_ptr<Texture> Create(int width, int height);
    // Takes a copy of the surface's pixels; nullptr for a missing surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Unique in the process, never reused.
    uint64_t Id() const { return m_Id; }
    uint32_t Version() const { return m_Version; }
    SDL_Surface* Surface() const { return m_Surface; }

    // Copies the image in with its top-left corner at (x, y).
    void Blit(SDL_Surface* image, int x, int y);
    // The pixels for the grey material: luminance of the colour pixels, kept in step with them.
    SDL_Surface* GreySurface();

private:
    Texture() = default;
    static std::shared_ptr<Texture> Wrap(SDL_Surface* owned);

    SDL_Surface* m_Surface = nullptr;
    SDL_Surface* m_Grey = nullptr;
    uint32_t m_GreyVersion = 0;
    int m_Width = 0, m_Height = 0;
    uint64_t m_Id = 0;
    uint32_t m_Version = 1;
};

} // namespace Engine
