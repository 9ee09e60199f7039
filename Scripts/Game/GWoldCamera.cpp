#include "Scripts/Game/GWoldCamera.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Data/Extend/ExtVector.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GTouchMoject.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Tidewold {

namespace {
float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

// The screen in pixels, false while there is none (a window minimised to nothing, a headless run
// before its size is set): no view to keep on the map and no margins to scroll at.
bool ScreenSize(float& w, float& h) {
    w = static_cast<float>(Engine::Screen::Width());
    h = static_cast<float>(Engine::Screen::Height());
    return w > 0.f && h > 0.f;
}

// Keeps v in -limit .. limit; a negative limit means the view is wider than the map on that axis,
// and the only place that shows no more past one edge than past the other is the middle.
float ClampAxis(float v, float limit) {
    if (limit < 0.f) return 0.f;
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}
} // namespace

Engine::Camera* GWoldCamera::Camera() const { return m_Camera.Get(); }

void GWoldCamera::Awake() {
    if (!ClaimInstance()) return;
    m_Camera = GetComponent<Engine::Camera>();
    if (!m_Camera) Engine::Log::Error("GWoldCamera: its object has no camera; the map view cannot move");
}

void GWoldCamera::OnDestroy() { m_Camera.Reset(); }

void GWoldCamera::Restore() {
    Engine::Vector2 saved = ExtVector::RestoreN3(OwnMapMajor::Ins().Island.Camera);
    if (!std::isfinite(saved.x) || !std::isfinite(saved.y)) {
        Engine::Log::Error("GWoldCamera.Restore: the saved camera ({}, {}) is not a position; starting "
                           "over the first island",
                           saved.x, saved.y);
        saved = Engine::Vector2::Zero();
    }
    if (saved.SqrMagnitude() < 1e-10f) {
        try {
            const std::string& key = GMapGrid::GetOffsetKey(ResDesign::Design().IslandFirst().center);
            GMapMap* map = GMapMap::Ins.Get();
            const Engine::Ref<GMapTile>* tile = map ? map->grids.Find(key) : nullptr;
            if (tile && tile->Get()) {
                const Engine::Vector3 p = tile->Get()->GetTransform()->Position();
                saved = {p.x, p.y};
            } else {
                Engine::Log::Error("GWoldCamera.Restore: the first island's centre has no tile ({}); the "
                                   "camera starts at the map's middle",
                                   key);
            }
        } catch (const std::exception& e) {
            Engine::Log::Error("GWoldCamera.Restore: no first island to start over: {}", e.what());
        }
    }
    moveTarget = {saved.x, saved.y, -10.f};
    if (!Camera()) return;
    // A save from a larger map or a smaller screen must not open on a view past the map's edge.
    JudgeMoveTarget();
    Camera()->GetTransform()->SetPosition(moveTarget);
}

void GWoldCamera::SetTarget(Engine::Vector3 p) {
    moveTarget.x = p.x;
    moveTarget.y = p.y;
}

void GWoldCamera::DeltaOrthographic(float d) {
    // A pinch measured without a screen must not leave the size unreadable from then on.
    if (!std::isfinite(d)) return;
    orthoTarget = std::clamp(orthoTarget + d, orthoMin, orthoMax);
}

void GWoldCamera::CheckBounds(const Engine::PointerEventData& e) {
    Engine::Vector3 speed = Engine::Vector3::Zero();
    float w = 0.f, h = 0.f;
    if (ScreenSize(w, h)) {
        const float step = boundRate * Engine::Time::DeltaTime();
        const float px = e.Position.x, py = e.Position.y;
        if (py > h - boundMargin * h) speed.y = step;
        if (py < boundMargin * h) speed.y = -step;
        if (px < boundMargin * w) speed.x = -step;
        if (px > w - boundMargin * w) speed.x = step;
    }
    boundSpeed = speed;
    boundFlag = !(speed == Engine::Vector3::Zero());
}

void GWoldCamera::SetBoundsMove(bool flag, Engine::Vector3 speed) {
    boundFlag = flag;
    boundSpeed = speed;
}

void GWoldCamera::JudgeMoveTarget() {
    float w = 0.f, h = 0.f;
    Engine::Camera* cam = Camera();
    if (!cam || !ScreenSize(w, h)) return;
    const float s = cam->OrthographicSize;
    moveTarget.x = ClampAxis(moveTarget.x, GMapGrid::MapSizeHalf.x - s * w / h);
    moveTarget.y = ClampAxis(moveTarget.y, GMapGrid::MapSizeHalf.y - s);
}

void GWoldCamera::Update() {
    if (!boundFlag) return;
    // The item whose drag turned scrolling on can go without a release (a delivery, a scene reload):
    // without it nothing would ever turn scrolling off again.
    if (!GTouchMoject::Ins.focus) {
        SetBoundsMove(false, Engine::Vector3::Zero());
        return;
    }
    moveTarget += boundSpeed;
    GTouchMoject::Ins.OnCameraMove();
}

void GWoldCamera::LateUpdate() {
    Engine::Camera* cam = Camera();
    if (!cam) return;
    JudgeMoveTarget();
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* t = cam->GetTransform();
    const Engine::Vector3 p = t->Position();
    // A full step is taken as the target itself: p + (target - p) can miss it by a rounding.
    const float move = Clamp01(dt * moveGlide);
    t->SetPosition(move >= 1.f ? moveTarget : p + (moveTarget - p) * move);
    const float size = Clamp01(dt * sizeGlide);
    const float s = cam->OrthographicSize;
    cam->OrthographicSize = size >= 1.f ? orthoTarget : s + (orthoTarget - s) * size;
}

} // namespace Tidewold
