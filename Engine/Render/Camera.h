#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Vector3.h"

#include <vector>

namespace Engine {

// A camera looking down -z onto the xy plane. Orthographic: OrthographicSize is half the visible
// height in world units. Screen points are pixels from the bottom-left corner; their z is the
// distance in front of the camera.
class Camera : public Behaviour {
public:
    bool Orthographic = true;
    float OrthographicSize = 5.f;
    float FieldOfView = 60.f;
    Color BackgroundColor = Color(0.19f, 0.30f, 0.47f, 1.f);
    int Depth = 0;
    unsigned CullingMask = Layers::Everything;
    // The camera that game code reaches through Camera::Main().
    bool IsMainCamera = false;

    // Width / height of the screen unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect = 0; }
    Rect PixelRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World to window pixels (origin top-left, y down) as the renderer draws; false when nothing
    // can be shown (no screen, no size).
    bool WorldToWindow(Affine& view) const;
    // A world point seen through `from` taken into the world of `to` (same screen position).
    static Vector3 ConvertWorldPoint(const Camera& from, const Camera& to, Vector3 world);

    // The first enabled main camera, else nullptr.
    static Camera* Main();
    // Enabled cameras, lowest depth first.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float UnitsPerPixel() const;
    float m_Aspect = 0;
};

} // namespace Engine
