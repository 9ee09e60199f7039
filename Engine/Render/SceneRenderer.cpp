#include "Engine/Render/SceneRenderer.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderContext.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

namespace Engine {

namespace {

struct Item {
    enum Kind { RendererItem, CanvasItem, GroupItem } K = RendererItem;
    int Layer = 0, Order = 0;
    int64_t Seq = 0;
    int ObjectLayer = 0;
    Component* C = nullptr;
    int Index = -1; // group: its list; canvas: its batch
};

struct CanvasBatch {
    Canvas* C = nullptr;
    std::vector<Canvas::Entry> Entries;
};

// The per-frame lists live in a service so that a frame reuses their storage.
struct RenderState : Service {
    std::unique_ptr<RenderContext> Window;
    SceneRenderer::FrameStats Last;

    std::vector<std::vector<Item>> Lists;
    int ListCount = 0;
    std::vector<CanvasBatch> Batches;
    int BatchCount = 0;
    std::vector<Item> Screen;
    std::vector<Canvas::Nested> Nested;
    int64_t Seq = 0;

    int NewList() {
        if (ListCount == static_cast<int>(Lists.size())) Lists.emplace_back();
        Lists[static_cast<size_t>(ListCount)].clear();
        return ListCount++;
    }
    int NewBatch(Canvas* c) {
        if (BatchCount == static_cast<int>(Batches.size())) Batches.emplace_back();
        auto& b = Batches[static_cast<size_t>(BatchCount)];
        b.C = c;
        b.Entries.clear();
        return BatchCount++;
    }

    void AddCanvas(Canvas* c, int list, float alpha, bool blocks) {
        int b = NewBatch(c);
        size_t nestedFrom = Nested.size();
        c->Collect(Batches[static_cast<size_t>(b)].Entries, &Nested, alpha, blocks);
        Item it;
        it.K = Item::CanvasItem;
        it.Layer = c->SortingLayerID();
        it.Order = c->SortingOrder();
        it.Seq = Seq++;
        it.ObjectLayer = c->GetObject()->Layer();
        it.C = c;
        it.Index = b;
        if (c->IsScreenSpace())
            Screen.push_back(it);
        else
            Lists[static_cast<size_t>(list)].push_back(it);
        // Nested canvases with their own sorting, found inside this one.
        std::vector<Canvas::Nested> found(Nested.begin() + static_cast<long>(nestedFrom), Nested.end());
        Nested.resize(nestedFrom);
        for (auto& n : found)
            AddCanvas(n.C, list, n.Alpha, n.BlocksRaycasts);
    }

    void Walk(SceneObject* o, int list) {
        if (!o->ActiveInHierarchy()) return;
        int target = list;
        for (auto& c : o->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* g = dynamic_cast<SortingGroup*>(c.get())) {
                Item it;
                it.K = Item::GroupItem;
                it.Layer = g->SortingLayerID();
                it.Order = g->SortingOrder();
                it.Seq = Seq++;
                it.C = g;
                int sub = NewList();
                it.Index = sub;
                Lists[static_cast<size_t>(list)].push_back(it);
                target = sub;
                break;
            }
        }
        for (auto& c : o->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* r = dynamic_cast<Renderer*>(c.get())) {
                Item it;
                it.Layer = r->SortingLayerID();
                it.Order = r->SortingOrder();
                it.Seq = Seq++;
                it.ObjectLayer = o->Layer();
                it.C = r;
                Lists[static_cast<size_t>(target)].push_back(it);
            } else if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->IsRootCanvas()) {
                // The canvas draws its subtree itself.
                AddCanvas(cv, target, 1.f, true);
                return;
            }
        }
        for (int i = 0, n = o->ChildCount(); i < n; ++i)
            Walk(o->Child(i), target);
    }

    void Collect() {
        ListCount = 0;
        BatchCount = 0;
        Screen.clear();
        Nested.clear();
        Seq = 0;
        int root = NewList();
        Loop& loop = Loop::Get();
        for (Scene* s : {loop.PersistentScene(), loop.ActiveScene()}) {
            if (!s) continue;
            for (SceneObject* o : s->GetRootObjects())
                Walk(o, root);
        }
        auto less = [](const Item& a, const Item& b) {
            if (a.Layer != b.Layer) return a.Layer < b.Layer;
            if (a.Order != b.Order) return a.Order < b.Order;
            return a.Seq < b.Seq;
        };
        for (int i = 0; i < ListCount; ++i)
            std::sort(Lists[static_cast<size_t>(i)].begin(), Lists[static_cast<size_t>(i)].end(), less);
        std::sort(Screen.begin(), Screen.end(), less);
    }

    void EmitCanvas(const Item& it, RenderQueue& q) {
        for (auto& e : Batches[static_cast<size_t>(it.Index)].Entries)
            if (e.Alpha > 0) e.G->Draw(q, e.Alpha);
    }

    void EmitList(int list, unsigned mask, RenderQueue& q) {
        for (const Item& it : Lists[static_cast<size_t>(list)]) {
            switch (it.K) {
            case Item::GroupItem:
                EmitList(it.Index, mask, q);
                break;
            case Item::RendererItem:
                if (mask & Layers::Mask(it.ObjectLayer)) static_cast<Renderer*>(it.C)->Draw(q);
                break;
            case Item::CanvasItem:
                if (mask & Layers::Mask(it.ObjectLayer)) EmitCanvas(it, q);
                break;
            }
        }
    }

    void OrderOf(int list, std::vector<Ref<Component>>& out) {
        for (const Item& it : Lists[static_cast<size_t>(list)]) {
            if (it.K == Item::GroupItem)
                OrderOf(it.Index, out);
            else
                out.emplace_back(it.C);
        }
    }

    SceneRenderer::FrameStats Render(RenderContext& ctx) {
        SDL_Renderer* r = ctx.Renderer();
        ctx.Sweep();
        int w = Screen::Width(), h = Screen::Height();
        auto cameras = Camera::AllCameras();
        Color bg = cameras.empty() ? Color::Black() : cameras.front()->BackgroundColor;
        SDL_SetRenderDrawColor(r, Color::ToByte(bg.r), Color::ToByte(bg.g), Color::ToByte(bg.b), 255);
        SDL_RenderClear(r);
        SceneRenderer::FrameStats stats;
        if (w <= 0 || h <= 0) return stats;
        Canvas::ForceUpdateCanvases();
        Collect();
        RenderQueue q(ctx, w, h);
        for (Camera* cam : cameras) {
            Affine view;
            if (!cam->WorldToWindow(view)) continue;
            q.SetView(view);
            EmitList(0, cam->CullingMask, q);
        }
        for (const Item& it : Screen) {
            Affine view;
            if (!static_cast<Canvas*>(it.C)->PixelView(view)) continue;
            q.SetView(view);
            EmitCanvas(it, q);
        }
        q.Flush();
        stats.DrawCalls = q.DrawCalls();
        stats.Batches = q.Batches();
        stats.Quads = q.Quads();
        Last = stats;
        return stats;
    }
};

} // namespace

void SceneRenderer::Draw(SDL_Renderer* renderer) {
    if (!renderer) return;
    auto& st = GetService<RenderState>();
    if (!st.Window || !st.Window->Matches(renderer)) {
        // A new window's renderer: the old one took its textures with it.
        st.Window.reset();
        st.Window = std::make_unique<RenderContext>(renderer, false);
    }
    st.Render(*st.Window);
}

SceneRenderer::FrameStats SceneRenderer::DrawOwned(SDL_Renderer* renderer) {
    if (!renderer) return {};
    RenderContext ctx(renderer, true);
    return GetService<RenderState>().Render(ctx);
}

void SceneRenderer::ReleaseRenderer(SDL_Renderer* renderer) {
    auto* st = Loop::Get().FindService<RenderState>();
    if (st && st->Window && st->Window->Renderer() == renderer) {
        st->Window->DestroyTextures();
        st->Window.reset();
    }
}

SceneRenderer::FrameStats SceneRenderer::LastFrame() {
    return GetService<RenderState>().Last;
}

std::vector<Ref<Component>> SceneRenderer::DrawOrder() {
    auto& st = GetService<RenderState>();
    Canvas::ForceUpdateCanvases();
    st.Collect();
    std::vector<Ref<Component>> out;
    st.OrderOf(0, out);
    for (const Item& it : st.Screen)
        out.emplace_back(it.C);
    return out;
}

} // namespace Engine
