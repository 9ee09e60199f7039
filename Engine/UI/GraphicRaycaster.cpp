/*
 * Turns a screen point into one result for each graphic of the canvas that it hits. Enabling
 * registers with Input; Raycast then settles the layout and lets RaycastCanvas test the collected
 * graphics and descend into nested canvases. Results are appended unsorted, carrying the keys to
 * order them by.
 */
#include "Engine/UI/GraphicRaycaster.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/HierarchyOrder.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

void GraphicRaycaster::OnEnable() {
    Input::AddRaycaster(this);
}

void GraphicRaycaster::OnDisable() {
    Input::RemoveRaycaster(this);
}

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    // Layout comes first, or the point would be tested against outdated rectangles.
    Canvas::ForceUpdateCanvases();
    RaycastCanvas(*canvas, screen, 1.f, true, out);
}

void GraphicRaycaster::RaycastCanvas(const Canvas& canvas, Vector2 screen, float alpha, bool blocks,
                                     std::vector<RaycastResult>& out) {
    Vector3 world;
    if (!canvas.ScreenToCanvasWorld(screen, world)) return;
    std::vector<Canvas::Entry> entries;
    std::vector<Canvas::Nested> nested;
    canvas.Collect(entries, &nested, alpha, blocks);

    // The sort key of the canvas: its own, or an enclosing sorting group's for a world canvas.
    const Canvas* sortRoot = &canvas;
    int layer = sortRoot->SortingLayerID(), order = sortRoot->SortingOrder();
    bool screenSpace = canvas.IsScreenSpace();
    // The loop runs on to the top, so the outermost enabled sorting group decides.
    if (!screenSpace)
        for (SceneObject* o = canvas.GetObject(); o; o = o->Parent())
            if (auto* g = o->GetComponent<SortingGroup>(); g && g->IsEnabled()) {
                layer = g->SortingLayerID();
                order = g->SortingOrder();
            }
    // Shared by all hits on this canvas; Depth tells them apart.
    int64_t tie = HierarchyOrder::Key(canvas.GetObject());
    Camera* cam = canvas.EventCamera();
    float camZ = cam ? cam->GetTransform()->Position().z : 0.f;

    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (!e.BlocksRaycasts || !e.G->RaycastTarget || !e.G->IsActiveAndEnabled()) continue;
        RectTransform* rt = e.G->GetRectTransform();
        if (!rt) continue;
        // Testing in the graphic's own space lets moved, scaled or turned graphics use their plain
        // rectangle.
        Vector3 local = rt->InverseTransformPoint(world);
        if (!e.G->HitTest(local.XY())) continue;
        RaycastResult r;
        r.Target = Ref<SceneObject>(e.G->GetObject());
        r.ScreenSpace = screenSpace;
        // Layer 1 with order 5 gives 65541. The layer outweighs the order as long as orders differ
        // by less than 65536.
        r.CanvasOrder = layer * 65536 + order;
        r.SortingLayer = layer;
        r.SortingOrder = order;
        // The index in draw order, so graphics drawn later get a higher depth.
        r.Depth = static_cast<int>(i);
        r.Distance = rt->Position().z - camZ;
        r.TieBreak = tie;
        r.WorldPosition = world;
        out.push_back(r);
    }
    // A nested canvas whose raycaster is disabled is covered here, like one without any. It gets
    // the alpha and blocking gathered above it and works out its own sort keys.
    for (const auto& n : nested)
        if (!n.C->GetComponent<GraphicRaycaster>() || !n.C->GetComponent<GraphicRaycaster>()->IsEnabled())
            RaycastCanvas(*n.C, screen, n.Alpha, n.BlocksRaycasts, out);
}

} // namespace Engine
