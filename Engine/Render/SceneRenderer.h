#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <vector>

struct SDL_Renderer;

namespace Engine {

// Draws the loaded scenes into an SDL renderer. Each enabled camera, lowest depth first, draws the
// world things on the layers of its culling mask — sprite renderers, sorting groups and world-space
// canvases — sorted by sorting layer, then order in layer, then their place in the hierarchy (later
// on top). Screen-space canvases follow, above the world, by their sorting layer and order.
// A frame starts from the loop's list of enabled drawing components rather than a walk of the scene;
// each object's place in the hierarchy is kept until the tree changes, and a sprite's world bounds
// until its placement or sprite change.
class SceneRenderer {
public:
    struct FrameStats {
        int DrawCalls = 0; // calls into SDL that draw
        int Batches = 0;   // runs of quads sharing a texture
        int Quads = 0;
    };

    // The window's frame drawer (install it with SdlBackend::SetDraw). Uploaded textures are kept
    // for the next frame; a renderer destroyed by its window takes them along.
    static void Draw(SDL_Renderer* renderer);
    // Call before destroying a renderer of your own that Draw was used with.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    // Draws into a renderer made by the caller, which also destroys it (screenshots).
    static FrameStats DrawOwned(SDL_Renderer* renderer);
    static FrameStats LastFrame();

    // Renderers no camera can show are left out before sorting (on by default). Off, every one is
    // handed to the queue, which drops what falls outside the window: for checking the culling.
    static void SetCulling(bool on);

    // What gets drawn, in drawing order: renderers and world canvases of the world, then the
    // screen-space canvases (cameras and their masks left aside).
    static std::vector<Ref<Component>> DrawOrder();
};

} // namespace Engine
