#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sortable.h"

#include <vector>

namespace Engine {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasRenderMode {
    ScreenSpaceOverlay, // pixels of the screen, above everything
    ScreenSpaceCamera,  // fills the view of WorldCamera, in that camera's world; drawn above the world
    WorldSpace,         // a rectangle in the world, sorted with the sprites by layer and order
};

// The root of a piece of UI (on a RectTransform object). Screen-space canvases are sized to the
// screen divided by the scale factor of a CanvasScaler on the same object, and drawn above the world
// in the order of their sorting layer and order. A canvas under another canvas draws with its parent
// unless OverrideSorting gives it its own layer and order.
class Canvas : public Behaviour, public Sortable {
public:
    Canvas() { SetDrawRole(DrawRole::Canvas); }

    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> WorldCamera;
    float PlaneDistance = 100.f;
    bool OverrideSorting = false;

    RectTransform* GetRectTransform() const;
    // The outermost canvas above (or this one).
    Canvas* RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }
    // Draws at its own layer and order: a root canvas, or a nested one with OverrideSorting.
    bool IsSortRoot() const { return OverrideSorting || IsRootCanvas(); }
    bool IsScreenSpace() const;
    // Canvas units to screen pixels (the CanvasScaler's factor) of the root canvas.
    float ScaleFactor() const;

    // The camera the canvas is seen through: WorldCamera, or for a world-space canvas without one
    // the main camera; nullptr for overlays.
    Camera* EventCamera() const;
    // A screen point in the world space of the canvas (pixels for an overlay).
    bool ScreenToCanvasWorld(Vector2 screen, Vector3& world) const;
    Vector2 CanvasWorldToScreen(Vector3 world) const;
    // World to window pixels (y down) for drawing this canvas; false when it cannot be shown.
    bool PixelView(Affine& view) const;

    // What the canvas draws, in draw order, with the alpha and raycast blocking of the canvas groups
    // above each graphic. Nested canvases that sort on their own are listed in `nested` instead.
    struct Entry {
        Graphic* G;
        float Alpha;
        bool BlocksRaycasts;
    };
    struct Nested {
        Canvas* C;
        float Alpha;
        bool BlocksRaycasts;
    };
    void Collect(std::vector<Entry>& out, std::vector<Nested>* nested, float alpha = 1.f,
                 bool blocksRaycasts = true) const;

    // Screen-space sizes, layout groups and texts brought up to date now (the frame does it before
    // drawing and before picking).
    static void ForceUpdateCanvases();
    // Sizes a screen-space root canvas to the screen.
    void UpdateRootPlacement();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_ScaleFactor = 1.f;
};

} // namespace Engine
