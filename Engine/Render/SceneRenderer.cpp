/*
 * Draws the scenes through each camera and then the screen-space canvases over them. Collect turns
 * the loop's drawables into sortable items, one list for the root and one for each sorting group,
 * and can leave out what no camera shows; Render then walks the sorted lists once per camera and
 * feeds a RenderQueue. The lists are reused from frame to frame, and the places noted on the
 * objects hold until the draw tree's version changes. Draw keeps one context for the window's
 * renderer, DrawOwned makes one for a single call, and ReleaseRenderer has to run while its
 * renderer still exists.
 */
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
#include <cmath>
#include <memory>

namespace Engine {

namespace {

// One entry of a draw list: a renderer, a canvas or a whole sorting group. Layer, Order and Seq
// decide its position; ObjectLayer is what a camera's mask is tested against, which is not done
// for groups.
struct Item {
    enum Kind { RendererItem, CanvasItem, GroupItem } K = RendererItem;
    int Layer = 0, Order = 0;
    int64_t Seq = 0;
    int ObjectLayer = 0;
    Component* C = nullptr;
    // A renderer's object and transform, read ahead of its draw.
    const SceneObject* O = nullptr;
    const Transform* T = nullptr;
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

    // Lists and Batches are pools: the counts say how many are in use this frame, the rest wait
    // with their capacity. Entries are named by index, since growing the outer vector can move
    // them.
    std::vector<std::vector<Item>> Lists;
    int ListCount = 0;
    std::vector<CanvasBatch> Batches;
    int BatchCount = 0;
    std::vector<Item> Screen;
    std::vector<Canvas::Nested> Nested;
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

    // What a camera can show, for culling: the world rectangle its window covers (a little wider, so that
    // rounding never drops a quad the queue would still draw) and the layers it draws.
    struct View {
        Rect World;
        unsigned Mask = 0;
    };
    std::vector<View> Views;
    int64_t Frame = 0;
    uint64_t PlacedVersion = 0;
    bool Culling = true;

    // Puts the object's ordinal above the component's index, so sorting by the key gives tree
    // order and then component order: ordinal 3 and index 2 give 3 * 1048576 + 2 = 3145730. The
    // index has 20 bits of room.
    static uint64_t KeyOf(const SceneObject* o, int componentIndex) {
        return (static_cast<uint64_t>(o->RenderPlace().Ordinal) << 20) | static_cast<uint64_t>(componentIndex);
    }

    // The component's index on its object, found again only after the tree changed.
    static int IndexOf(Component* c, Sortable& s, uint64_t version) {
        auto& cache = s.RenderCache();
        if (cache.Version != version) {
            cache.Version = version;
            cache.ComponentIndex = -1;
            const auto& comps = c->GetObject()->Components();
            for (size_t i = 0; i < comps.size(); ++i)
                if (comps[i].get() == c) {
                    cache.ComponentIndex = static_cast<int>(i);
                    break;
                }
        }
        return cache.ComponentIndex;
    }

    // Numbers every object of the drawn scenes depth first (the persistent scene first, siblings in
    // order) and notes per object which sorting group its drawing goes into and whether a canvas above
    // draws it instead: what a walk of the scene would find, kept until the tree changes.
    void Place(uint64_t version) {
        uint32_t ordinal = 0;
        struct Frame_ {
            SceneObject* O;
            bool Hidden;
            Component* Group;
        };
        // The stack hands back the last entry first, so roots and children are pushed from last to
        // first to come out in sibling order. A parent gets its ordinal before its children, and a
        // whole subtree before the next sibling.
        std::vector<Frame_> stack;
        Loop& loop = Loop::Get();
        for (Scene* s : {loop.PersistentScene(), loop.ActiveScene()}) {
            if (!s) continue;
            const auto roots = s->GetRootObjects();
            for (auto it = roots.rbegin(); it != roots.rend(); ++it)
                stack.push_back({*it, false, nullptr});
            while (!stack.empty()) {
                Frame_ f = stack.back();
                stack.pop_back();
                auto& p = f.O->RenderPlace();
                p.Version = version;
                p.Ordinal = ordinal++;
                p.Hidden = f.Hidden;
                p.GroupAbove = f.Group;
                p.OwnGroup = nullptr;
                p.FirstCanvas = -1;
                const auto& comps = f.O->Components();
                for (size_t i = 0; i < comps.size(); ++i) {
                    Component* c = comps[i].get();
                    if (!c->IsEnabled()) continue;
                    // Only the first enabled sorting group and the first enabled canvas of an
                    // object count; Collect compares against both to pass over the others.
                    if (c->GetDrawRole() == Component::DrawRole::SortingGroup && !p.OwnGroup) p.OwnGroup = c;
                    if (c->GetDrawRole() == Component::DrawRole::Canvas && p.FirstCanvas < 0)
                        p.FirstCanvas = static_cast<int>(i);
                }
                p.Group = p.OwnGroup ? p.OwnGroup : p.GroupAbove;
                // A canvas hides the objects below it but not its own object, whose renderers
                // Collect judges by their component index.
                bool hideBelow = p.Hidden || p.FirstCanvas >= 0;
                for (int i = f.O->ChildCount(); i-- > 0;)
                    stack.push_back({f.O->Child(i), hideBelow, p.Group});
            }
        }
    }

    // The list a sorting group's members go into this frame.
    int ListOf(Component* group) {
        // List 0 is the root list. A group's list is made by whichever asks first in a frame, a
        // member or the group itself, so the order of the drawables does not matter.
        if (!group) return 0;
        auto& cache = static_cast<SortingGroup*>(group)->RenderCache();
        if (cache.Frame != Frame) {
            cache.Frame = Frame;
            cache.List = NewList();
        }
        return cache.List;
    }

    // Whether a camera could show this rectangle at all: read from the kept bounds alone, so that what
    // is far from every camera costs no visit to its objects.
    bool InAnyView(const Rect& b) const {
        for (const View& v : Views)
            if (!(b.XMax() < v.World.x || b.x > v.World.XMax() || b.YMax() < v.World.y || b.y > v.World.YMax()))
                return true;
        return false;
    }
    bool InViewOfLayer(const Rect& b, int objectLayer) const {
        // Layer and rectangle have to fit the same camera: lying inside one view while only
        // another camera's mask has the layer does not count.
        unsigned layer = Layers::Mask(objectLayer);
        for (const View& v : Views) {
            if (!(v.Mask & layer)) continue;
            if (!(b.XMax() < v.World.x || b.x > v.World.XMax() || b.YMax() < v.World.y || b.y > v.World.YMax()))
                return true;
        }
        return false;
    }

    void AddCanvas(Canvas* c, int list, float alpha, bool blocks, uint64_t version) {
        int b = NewBatch(c);
        // Nested works as a stack: what lies past this mark belongs to this canvas. It is copied
        // out and cut off before the recursion, because the inner calls append to the same vector.
        size_t nestedFrom = Nested.size();
        c->Collect(Batches[static_cast<size_t>(b)].Entries, &Nested, alpha, blocks);
        Item it;
        it.K = Item::CanvasItem;
        it.Layer = c->SortingLayerID();
        it.Order = c->SortingOrder();
        it.Seq = static_cast<int64_t>(KeyOf(c->GetObject(), IndexOf(c, *c, version)));
        it.ObjectLayer = c->GetObject()->Layer();
        it.C = c;
        it.Index = b;
        // Screen-space canvases leave the world lists, and with them any sorting group, and are
        // drawn after all cameras.
        if (c->IsScreenSpace())
            Screen.push_back(it);
        else
            Lists[static_cast<size_t>(list)].push_back(it);
        // Nested canvases with their own sorting, found inside this one.
        std::vector<Canvas::Nested> found(Nested.begin() + static_cast<long>(nestedFrom), Nested.end());
        Nested.resize(nestedFrom);
        for (auto& n : found)
            AddCanvas(n.C, list, n.Alpha, n.BlocksRaycasts, version);
    }

    // Gathers this frame's drawing from the loop's list of drawables: with `cull`, renderers that no
    // camera can show are left out before anything is sorted.
    void Collect(bool cull) {
        ListCount = 0;
        BatchCount = 0;
        Screen.clear();
        Nested.clear();
        ++Frame;
        // Has to come before any other list, since ListOf, Render and DrawOrder take index 0 as
        // the root.
        NewList(); // the root list
        Loop& loop = Loop::Get();
        uint64_t version = loop.DrawTreeVersion();
        // Must happen before the loop over the drawables, which reads ordinals, groups and hidden
        // flags from the places.
        if (version != PlacedVersion) {
            Place(version);
            PlacedVersion = version;
        }
        Views.clear();
        if (cull) {
            int w = Screen::Width(), h = Screen::Height();
            for (Camera* cam : Camera::AllCameras()) {
                Affine view;
                if (!cam->WorldToWindow(view)) continue;
                // All four window corners go back through the inverse, since a turned camera makes
                // the window a tilted rectangle in the world; the view keeps the upright box
                // around it.
                Affine inv = view.Inverse();
                float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
                for (Vector3 p : {Vector3{0, 0, 0}, Vector3{static_cast<float>(w), 0, 0},
                                  Vector3{0, static_cast<float>(h), 0},
                                  Vector3{static_cast<float>(w), static_cast<float>(h), 0}}) {
                    Vector3 q = inv.Apply(p);
                    minX = std::min(minX, q.x);
                    maxX = std::max(maxX, q.x);
                    minY = std::min(minY, q.y);
                    maxY = std::max(maxY, q.y);
                }
                // Two pixels of slack in world units.
                float pad = 2.f * std::max(std::fabs(inv.a) + std::fabs(inv.b), std::fabs(inv.c) + std::fabs(inv.d));
                View v;
                // The origin moves out by pad and the size grows by twice that: at 100 pixels per
                // unit pad is 0.02, so -5..5 becomes x = -5.02 and width 10.04.
                v.World = Rect(minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad);
                v.Mask = cam->CullingMask;
                // A view that is not finite culls nothing (every comparison with it is false).
                Views.push_back(v);
            }
        }
        for (Loop::Drawable& d : loop.Drawables()) {
            // Once the bounds are known, this test reads only the drawable's own record and not
            // its object. Groups and canvases are not culled.
            if (cull && d.Role == Component::DrawRole::Renderer) {
                // Without bounds it stays unknown: drawn, and asked again next frame.
                if (d.State != Loop::Drawable::Extent::Known && static_cast<Renderer*>(d.C)->WorldBounds(d.Bounds))
                    d.State = Loop::Drawable::Extent::Known;
                if (d.State == Loop::Drawable::Extent::Known && !InAnyView(d.Bounds)) continue;
            }
            Component* c = d.C;
            SceneObject* o = c->GetObject();
            const auto& place = o->RenderPlace();
            // An object with another version was not reached by the last Place, so it is in
            // neither drawn scene; a hidden one is left to the canvas above it.
            if (place.Version != version || place.Hidden) continue;
            switch (c->GetDrawRole()) {
            case Component::DrawRole::Renderer: {
                auto* r = static_cast<Renderer*>(c);
                int index = IndexOf(c, *r, version);
                // A canvas earlier on the object draws the object itself.
                if (place.FirstCanvas >= 0 && index > place.FirstCanvas) break;
                // The same test with the camera masks, now that the object has been visited for
                // its layer.
                if (cull && d.State == Loop::Drawable::Extent::Known && !InViewOfLayer(d.Bounds, o->Layer())) break;
                Item it;
                it.Layer = r->SortingLayerID();
                it.Order = r->SortingOrder();
                it.Seq = static_cast<int64_t>(KeyOf(o, index));
                it.ObjectLayer = o->Layer();
                it.C = r;
                it.O = o;
                it.T = o->GetTransform();
                int list = ListOf(place.Group);
                Lists[static_cast<size_t>(list)].push_back(it);
                break;
            }
            case Component::DrawRole::SortingGroup: {
                if (c != place.OwnGroup) break;
                auto* g = static_cast<SortingGroup*>(c);
                Item it;
                it.K = Item::GroupItem;
                it.Layer = g->SortingLayerID();
                it.Order = g->SortingOrder();
                it.Seq = static_cast<int64_t>(KeyOf(o, IndexOf(c, *g, version)));
                it.C = g;
                // ListOf makes the members' list if no member has asked for it yet. The group's
                // own item goes into the list of the group above, so its members move as one block
                // there.
                it.Index = ListOf(g);
                int list = ListOf(place.GroupAbove);
                Lists[static_cast<size_t>(list)].push_back(it);
                break;
            }
            case Component::DrawRole::Canvas: {
                auto* cv = static_cast<Canvas*>(c);
                if (IndexOf(c, *cv, version) != place.FirstCanvas) break;
                AddCanvas(cv, ListOf(place.Group), 1.f, true, version);
                break;
            }
            case Component::DrawRole::None:
                break;
            }
        }
        // Layer outranks order, and order outranks tree position: layer 0 with order 5 draws
        // before layer 1 with order -3. Seq settles ties, which std::sort alone would leave in an
        // unspecified order.
        auto less = [](const Item& a, const Item& b) {
            if (a.Layer != b.Layer) return a.Layer < b.Layer;
            if (a.Order != b.Order) return a.Order < b.Order;
            return a.Seq < b.Seq;
        };
        // Each list is sorted by itself, so a member's layer and order matter only within its
        // group.
        for (int i = 0; i < ListCount; ++i)
            std::sort(Lists[static_cast<size_t>(i)].begin(), Lists[static_cast<size_t>(i)].end(), less);
        std::sort(Screen.begin(), Screen.end(), less);
    }

    void EmitCanvas(const Item& it, RenderQueue& q) {
        for (auto& e : Batches[static_cast<size_t>(it.Index)].Entries)
            if (e.Alpha > 0) e.G->Draw(q, e.Alpha);
    }

    void EmitList(int list, unsigned mask, RenderQueue& q) {
        const auto& items = Lists[static_cast<size_t>(list)];
        constexpr size_t kAhead = 4;
        for (size_t i = 0, n = items.size(); i < n; ++i) {
            // The copies of the quads before evict the renderers from the cache: ask for the ones a few
            // places on while this one draws.
            if (i + kAhead < n && items[i + kAhead].K == Item::RendererItem) {
                const Item& ahead = items[i + kAhead];
                // Prefetching is a hint and changes no result; the last one reaches 64 bytes
                // further into the transform.
                __builtin_prefetch(ahead.C);
                __builtin_prefetch(ahead.O);
                __builtin_prefetch(ahead.T);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.T) + 64);
            }
            const Item& it = items[i];
            switch (it.K) {
            case Item::GroupItem:
                // A group has no mask test of its own; the renderers and canvases inside are
                // tested one by one.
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
            // Groups are opened in place, so the result is flat and a group itself does not
            // appear; a canvas is one entry.
            if (it.K == Item::GroupItem)
                OrderOf(it.Index, out);
            else
                out.emplace_back(it.C);
        }
    }

    SceneRenderer::FrameStats Render(RenderContext& ctx) {
        SDL_Renderer* r = ctx.Renderer();
        // Runs before anything is queued, so no pending draw can refer to a freed copy.
        ctx.Sweep();
        int w = Screen::Width(), h = Screen::Height();
        auto cameras = Camera::AllCameras();
        // The front camera's colour clears the whole target, even when there are several cameras;
        // without one it is black.
        Color bg = cameras.empty() ? Color::Black() : cameras.front()->BackgroundColor;
        SDL_SetRenderDrawColor(r, Color::ToByte(bg.r), Color::ToByte(bg.g), Color::ToByte(bg.b), 255);
        SDL_RenderClear(r);
        SceneRenderer::FrameStats stats;
        if (w <= 0 || h <= 0) return stats;
        // Canvases have to be up to date before Collect reads their graphics.
        Canvas::ForceUpdateCanvases();
        Collect(Culling);
        RenderQueue q(ctx, w, h);
        // One sorted set serves all cameras: only view and mask differ, so a renderer is drawn
        // again for each camera whose mask has its layer.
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
        // The last run is counted only when it is sent, so the flush comes before the counters are
        // read.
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
    // This context destroys its textures on return, while the renderer still lives, so no upload
    // is kept between calls. The lists and Last are shared with Draw.
    RenderContext ctx(renderer, true);
    return GetService<RenderState>().Render(ctx);
}

void SceneRenderer::ReleaseRenderer(SDL_Renderer* renderer) {
    auto* st = Loop::Get().FindService<RenderState>();
    if (st && st->Window && st->Window->Renderer() == renderer) {
        // The window's context does not own its textures, so resetting it alone would leave them
        // behind. A context made for another renderer is not touched.
        st->Window->DestroyTextures();
        st->Window.reset();
    }
}

void SceneRenderer::SetCulling(bool on) {
    GetService<RenderState>().Culling = on;
}

SceneRenderer::FrameStats SceneRenderer::LastFrame() {
    return GetService<RenderState>().Last;
}

std::vector<Ref<Component>> SceneRenderer::DrawOrder() {
    auto& st = GetService<RenderState>();
    Canvas::ForceUpdateCanvases();
    // Without culling, the result also holds renderers that no camera shows. Screen-space canvases
    // follow at the end, as they do in Render.
    st.Collect(false);
    std::vector<Ref<Component>> out;
    st.OrderOf(0, out);
    for (const Item& it : st.Screen)
        out.emplace_back(it.C);
    return out;
}

} // namespace Engine
