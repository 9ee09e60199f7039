#pragma once
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture;

// The uploaded copies of textures for one SDL renderer, brought up to date when their pixels change.
// A context that does not own its renderer leaves its textures to the renderer when the context goes
// (the window's renderer frees them, and a new window starts a fresh cache); copies of textures
// that died are freed by the sweep while drawing.
class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, bool ownsTextures);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Renderer() const { return m_Renderer; }
    // The renderer's texture for these pixels (grey: the grey material's copy); nullptr when it cannot.
    SDL_Texture* Get(Texture& texture, bool grey);
    // While the renderer still lives: destroys every uploaded texture.
    void DestroyTextures();
    // Frees the copies of textures nobody uses any more; only while the renderer lives (drawing).
    void Sweep();
    // True when this context was made for the renderer as it is now (the same window).
    bool Matches(SDL_Renderer* renderer) const;
    // Geometry buffers kept across frames, so that a frame allocates nothing once they have grown.
    std::vector<SDL_Vertex>& Vertices() { return m_Vertices; }
    std::vector<int>& Indices() { return m_Indices; }

private:
    struct Entry {
        std::weak_ptr<Texture> Owner;
        SDL_Texture* Tex[2] = {nullptr, nullptr};
        uint32_t Version[2] = {0, 0};
    };
    void Destroy(SDL_Texture* t);

    SDL_Renderer* m_Renderer;
    bool m_OwnsTextures;
    uint32_t m_WindowId = 0;
    std::unordered_map<uint64_t, Entry> m_Entries;
    int m_SweepCountdown = 0;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
};

} // namespace Engine
