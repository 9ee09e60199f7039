/*
 * Converts points between the world, the screen and the window, and keeps the list of enabled
 * cameras. The conversions rest on one scale, world units per pixel, taken from the orthographic
 * size and the screen height, so they follow a resize at once. Cameras enter the shared list on
 * enable and leave it on disable; lookups of the main or sorted cameras read only that list.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Service.h"
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {
struct CameraRegistry : Service {
    std::vector<Camera*> Cameras;
};
} // namespace

float Camera::Aspect() const {
    if (m_Aspect > 0) return m_Aspect;
    int h = Screen::Height();
    return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.f;
}

Rect Camera::PixelRect() const {
    return Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

float Camera::UnitsPerPixel() const {
    int h = Screen::Height();
    return h > 0 ? 2.f * OrthographicSize / static_cast<float>(h) : 0.f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = GetTransform()->Position();
    float upp = UnitsPerPixel();
    if (upp <= 0) return {0, 0, world.z - c.z};
    return {(world.x - c.x) / upp + Screen::Width() * 0.5f, (world.y - c.y) / upp + Screen::Height() * 0.5f,
            world.z - c.z};
}

// Undoes WorldToScreenPoint while there is a scale. With a screen height of 0 every x and y
// collapses onto the camera's own.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = GetTransform()->Position();
    float upp = UnitsPerPixel();
    return {c.x + (screen.x - Screen::Width() * 0.5f) * upp, c.y + (screen.y - Screen::Height() * 0.5f) * upp,
            c.z + screen.z};
}

bool Camera::WorldToWindow(Affine& view) const {
    float upp = UnitsPerPixel();
    if (upp <= 0) return false;
    float ppu = 1.f / upp;
    Vector3 c = GetTransform()->Position();
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // World y grows upwards and window y downwards, hence the negative scale. With 100 pixels per
    // unit, a point one unit above the camera lands 100 pixels above the window's middle.
    view = Affine{ppu, 0, 0, -ppu, w * 0.5f - c.x * ppu, h * 0.5f + c.y * ppu, 1, 0};
    return true;
}

Vector3 Camera::ConvertWorldPoint(const Camera& from, const Camera& to, Vector3 world) {
    Vector3 s = from.WorldToScreenPoint(world);
    // The depth is passed as 0 because the world z is put back afterwards.
    Vector3 w = to.ScreenToWorldPoint({s.x, s.y, 0});
    w.z = world.z;
    return w;
}

Camera* Camera::Main() {
    for (Camera* c : GetService<CameraRegistry>().Cameras)
        if (c->IsMainCamera) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    auto list = GetService<CameraRegistry>().Cameras;
    // Sorts a copy, so the order Main() searches stays as it was. Cameras of equal depth keep the
    // order they were enabled in.
    std::stable_sort(list.begin(), list.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
    return list;
}

void Camera::OnEnable() {
    GetService<CameraRegistry>().Cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(GetService<CameraRegistry>().Cameras, this);
}

} // namespace Engine
