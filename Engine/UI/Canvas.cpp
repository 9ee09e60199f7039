/*
 * Works out where a canvas lies, which camera shows it and what it draws. Render mode, camera and
 * scale factor are read from the outermost enabled canvas above, so nested canvases share its
 * answers. OnEnable only registers with UISystem; UpdateRootPlacement later sizes the root and
 * stores the factor that ScaleFactor hands out. Collect walks the subtree and sorts what it finds
 * into graphics to draw and nested canvases that the caller handles on their own.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

namespace {
// Walks depth first, an object's own graphics before its children's, and that order is the draw
// order. Alpha and blocks are passed by value, so a group affects its own object and those below
// it but not its siblings.
void CollectFrom(SceneObject* o, const Canvas* self, std::vector<Canvas::Entry>& out,
                 std::vector<Canvas::Nested>* nested, float alpha, bool blocks) {
    if (!o->ActiveInHierarchy()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(o->GetTransform())) rt->EnsureSynced();
    // Another canvas on the collecting canvas's own object is no nested one: taking it for one made two
    // such canvases collect each other without end.
    for (auto& c : o->Components()) {
        if (o == self->GetObject()) break;
        if (!c->IsEnabled()) continue;
        if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->OverrideSorting) {
            // The nested canvas is listed with the values from above it only. Groups on its own
            // object are left out here, because its own Collect starts at that object and would
            // apply them a second time. With a null list the subtree is skipped.
            if (nested) nested->push_back({cv, alpha, blocks});
            return;
        }
    }
    // Groups are applied in a pass of their own before any graphic is added, so the order of
    // components on the object does not matter.
    for (auto& c : o->Components()) {
        if (!c->IsEnabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            // With 0.5 inherited, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
            alpha = g->IgnoreParentGroups ? g->GetAlpha() : alpha * g->GetAlpha();
            blocks = g->IgnoreParentGroups ? g->BlocksRaycasts : blocks && g->BlocksRaycasts;
        }
    }
    for (auto& c : o->Components()) {
        if (!c->IsEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back({g, alpha, blocks});
    }
    for (int i = 0, n = o->ChildCount(); i < n; ++i)
        CollectFrom(o->Child(i), self, out, nested, alpha, blocks);
}
} // namespace

RectTransform* Canvas::GetRectTransform() const {
    return GetObject() ? GetObject()->GetTransformAs<RectTransform>() : nullptr;
}

// The climb does not stop at the first canvas found: the last enabled one, nearest the top, wins.
// Without one above, the result is this canvas, even if it is disabled.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (SceneObject* o = GetObject() ? GetObject()->Parent() : nullptr; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->IsEnabled()) root = cv;
    return const_cast<Canvas*>(root);
}

bool Canvas::IsScreenSpace() const {
    return RootCanvas()->RenderMode != CanvasRenderMode::WorldSpace;
}

// Stays at 1 until UpdateRootPlacement has run on the root.
float Canvas::ScaleFactor() const {
    return RootCanvas()->m_ScaleFactor;
}

// Null also comes back for a camera canvas whose WorldCamera is unset. The conversions below then
// treat it like an overlay, and fail only for a world-space canvas.
Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->RenderMode) {
    case CanvasRenderMode::ScreenSpaceOverlay:
        return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera:
        return root->WorldCamera.Get();
    case CanvasRenderMode::WorldSpace:
        return root->WorldCamera ? root->WorldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

bool Canvas::ScreenToCanvasWorld(Vector2 screen, Vector3& world) const {
    const Canvas* root = RootCanvas();
    Camera* cam = EventCamera();
    if (!cam) {
        if (root->RenderMode == CanvasRenderMode::WorldSpace) return false;
        world = {screen.x, screen.y, 0};
        return true;
    }
    world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The point is moved to the root's depth, whatever z the camera gave it.
    world.z = root->GetTransform()->Position().z;
    return true;
}

Vector2 Canvas::CanvasWorldToScreen(Vector3 world) const {
    Camera* cam = EventCamera();
    if (!cam) return world.XY();
    return cam->WorldToScreenPoint(world).XY();
}

bool Canvas::PixelView(Affine& view) const {
    Camera* cam = EventCamera();
    if (cam) return cam->WorldToWindow(view);
    if (RootCanvas()->RenderMode == CanvasRenderMode::WorldSpace) return false;
    // Flips y, as overlay positions count up from the bottom and window pixels count down: at a
    // height of 1280, y 1280 becomes 0.
    view = Affine{1, 0, 0, -1, 0, static_cast<float>(Screen::Height()), 1, 0};
    return true;
}

void Canvas::Collect(std::vector<Entry>& out, std::vector<Nested>* nested, float alpha,
                     bool blocksRaycasts) const {
    if (GetObject()) CollectFrom(GetObject(), this, out, nested, alpha, blocksRaycasts);
}

void Canvas::ForceUpdateCanvases() {
    if (auto* ui = Loop::Get().FindService<UISystem>()) ui->UpdateLayout();
}

void Canvas::UpdateRootPlacement() {
    if (!IsRootCanvas() || RenderMode == CanvasRenderMode::WorldSpace) return;
    RectTransform* rt = GetRectTransform();
    int w = Screen::Width(), h = Screen::Height();
    // Without a usable screen size the last placement and factor are kept; the height is also a
    // divisor below.
    if (!rt || w <= 0 || h <= 0) return;
    auto* scaler = GetComponent<CanvasScaler>();
    float sf = scaler && scaler->IsEnabled()
                   ? scaler->ScaleFactorFor(static_cast<float>(w), static_cast<float>(h))
                   : 1.f;
    if (sf <= 0) sf = 1.f;
    m_ScaleFactor = sf;
    // With both anchors on one point the size delta is the whole size, whatever the parent
    // measures. A 1440 by 2560 screen at factor 2 gives 720 by 1280 units, which the scale of 2
    // spreads over the screen again.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({static_cast<float>(w) / sf, static_cast<float>(h) / sf});
    Vector3 pos{w * 0.5f, h * 0.5f, 0};
    float scale = sf;
    Camera* cam = RenderMode == CanvasRenderMode::ScreenSpaceCamera ? WorldCamera.Get() : nullptr;
    if (cam && cam->OrthographicSize > 0) {
        // The canvas fills the camera's view in its world, so UI positions are that camera's world points.
        pos = cam->GetTransform()->Position() + Vector3(0, 0, PlaneDistance);
        // An orthographic view is twice its size in height. With size 5, height 2560 and factor 2
        // the scale is 20 / 2560, so the canvas's 1280 units span 10 world units, the full view.
        scale = sf * 2.f * cam->OrthographicSize / static_cast<float>(h);
    }
    // Position and scale are written only when they differ, so repeated passes leave a settled
    // canvas untouched.
    if (rt->Position() != pos) rt->SetPosition(pos);
    // The scale is meant in the world: a scaled parent is divided out.
    Vector3 ps = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::One();
    // A scale of 2 under a parent scaled by 4 becomes 0.5 locally. A parent scale of zero cannot
    // be divided out, so the plain scale is used.
    Vector3 s{ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, 1};
    if (rt->LocalScale() != s) rt->SetLocalScale(s);
}

void Canvas::OnEnable() {
    if (!GetRectTransform()) Log::Error("Canvas on {} needs a RectTransform object", Name());
    // Placed by the next layout pass, once the builder has chosen the render mode.
    GetService<UISystem>().Register(this);
}

void Canvas::OnDisable() {
    if (auto* ui = Loop::Get().FindService<UISystem>()) ui->Unregister(this);
}

} // namespace Engine
