// The scene renderer keeps its list of drawing components, each object's place in the hierarchy and
// each sprite's world bounds between frames. Whatever happens to the scene in between, the frame must
// come out as a fresh walk of the scene and a draw of everything would give it.
#include "Support/EngineTest.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class DrawCacheTest : public TestSupport::EngineTest {};

// The draw order found by walking the whole scene, as the renderer once did every frame: the first
// enabled sorting group of an object takes its renderers and subtree into a list of its own; a root
// canvas draws its subtree itself (renderers after it on its object are not drawn); screen-space
// canvases come after the world.
class ReferenceWalk {
public:
    // Call it once per object: the lists, the screen canvases and the counter are filled but not
    // reset, so a second call would return the screen canvases twice. The persistent scene is
    // walked first, so its objects come before those of the active scene on equal keys.
    std::vector<Component*> Order() {
        Loop& loop = Loop::Get();
        int root = NewList();
        for (Scene* s : {loop.PersistentScene(), loop.ActiveScene()})
            for (SceneObject* o : s->GetRootObjects())
                Walk(o, root);
        std::vector<Component*> out;
        Flatten(root, out);
        // Screen-space canvases are sorted among themselves, apart from the world list, so even
        // one found inside a sorting group leaves that group and comes after everything in the
        // world.
        std::stable_sort(m_Screen.begin(), m_Screen.end(), Less);
        for (auto& it : m_Screen)
            out.push_back(it.C);
        return out;
    }

private:
    struct Item {
        int Layer, Order;
        // Number given as the walk meets the item: parents before children, siblings in order. It
        // is unique, which settles every tie.
        int64_t Seq;
        Component* C;
        int Sub; // a group's list, else -1
    };
    // Compares layer, then order, then place in the walk. Items of one layer with order and number
    // (1, 7), (1, 3), (0, 9) come out as (0, 9), (1, 3), (1, 7).
    static bool Less(const Item& a, const Item& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Order != b.Order) return a.Order < b.Order;
        return a.Seq < b.Seq;
    }
    // Hands out an index and not a reference, since adding a list may move the others in memory
    // while a caller further up the walk still uses its own.
    int NewList() {
        m_Lists.emplace_back();
        return static_cast<int>(m_Lists.size()) - 1;
    }
    // Adds a canvas as one item and then each nested canvas it reports as an item of its own, with
    // its own keys. The collected entries are not used, because the canvas draws them itself as
    // one unit. The parent takes its number first, so on equal keys it is drawn before its nested
    // canvases.
    void AddCanvas(Canvas* c, int list) {
        std::vector<Canvas::Entry> entries;
        std::vector<Canvas::Nested> nested;
        c->Collect(entries, &nested);
        Item it{c->SortingLayerID(), c->SortingOrder(), m_Seq++, c, -1};
        if (c->IsScreenSpace())
            m_Screen.push_back(it);
        else
            m_Lists[static_cast<size_t>(list)].push_back(it);
        for (auto& n : nested)
            AddCanvas(n.C, list);
    }
    // Looks over the components twice. The group has to be known before a renderer is placed,
    // since a renderer may stand ahead of the group in the component list and still belongs inside
    // it.
    void Walk(SceneObject* o, int list) {
        if (!o->ActiveInHierarchy()) return;
        int target = list;
        for (auto& c : o->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* g = dynamic_cast<SortingGroup*>(c.get())) {
                int sub = NewList();
                // The group's item goes into the surrounding list with the group's keys, while
                // everything below it goes into the new list. Nested groups therefore nest lists.
                m_Lists[static_cast<size_t>(list)].push_back({g->SortingLayerID(), g->SortingOrder(), m_Seq++, g, sub});
                target = sub;
                // Just the first enabled group counts; a second one on the same object opens no
                // list.
                break;
            }
        }
        for (auto& c : o->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* r = dynamic_cast<Renderer*>(c.get())) {
                m_Lists[static_cast<size_t>(target)].push_back({r->SortingLayerID(), r->SortingOrder(), m_Seq++, r, -1});
            } else if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->IsRootCanvas()) {
                // Uses the group's list if this object has one. Returning here skips both the
                // later components and the children, which the canvas has already accounted for.
                AddCanvas(cv, target);
                return;
            }
        }
        for (int i = 0; i < o->ChildCount(); ++i)
            Walk(o->Child(i), target);
    }
    // Sorts a list and replaces each group item by the group's own flattened content. With A at
    // order 1, a group of X and Y at 2 and B at 3, the result is A, X, Y, B: no key inside the
    // group can carry X or Y past A or B.
    void Flatten(int list, std::vector<Component*>& out) {
        auto items = m_Lists[static_cast<size_t>(list)];
        std::stable_sort(items.begin(), items.end(), Less);
        for (auto& it : items) {
            if (it.Sub >= 0)
                Flatten(it.Sub, out);
            else
                out.push_back(it.C);
        }
    }

    std::vector<std::vector<Item>> m_Lists;
    std::vector<Item> m_Screen;
    int64_t m_Seq = 0;
};

// The renderer's order as plain pointers, so that it can be compared with the reference walk
// component by component.
std::vector<Component*> Drawn() {
    std::vector<Component*> out;
    for (auto& r : SceneRenderer::DrawOrder())
        out.push_back(r.Get());
    return out;
}

// Names for failure messages. Components of one object share its name, so equal text is a weaker
// check than equal pointers.
std::string Describe(const std::vector<Component*>& order) {
    std::string s;
    for (Component* c : order)
        s += c->Name() + " ";
    return s;
}

// Runs a change from inside a frame's update.
class Mutator : public Behaviour {
public:
    std::function<void()> Action;

protected:
    // Runs the action once. It is moved out before the call, and the member is cleared afterwards
    // because a moved-from function is not guaranteed to be empty. An action stored during the
    // call would be dropped by that clearing.
    void Update() override {
        if (auto a = std::move(Action)) a();
        Action = nullptr;
    }
};

// Random changes of every kind that moves what is drawn, between frames and from inside a frame's
// update, with the draw order compared to a fresh walk after each frame.
TEST_F(DrawCacheTest, DrawOrderStaysThatOfAFreshWalkThroughRandomChanges) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        // A number from 0 to n - 1; n must be above zero. Taking the remainder of the raw
        // generator output, and not a library distribution, keeps the sequence the same with every
        // standard library.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Held as references that turn null when an object is gone, because the changes below
        // destroy objects while their entries stay in this list.
        std::vector<Ref<SceneObject>> objects;
        // Leaves out objects already marked for destruction too, so that no later change picks one
        // that is on its way out.
        auto alive = [&] {
            std::vector<SceneObject*> out;
            for (auto& r : objects)
                if (SceneObject* o = r.Get(); o && !o->IsDestroyRequested()) out.push_back(o);
            return out;
        };
        // Half of the picks add a sprite, one in six a sorting group and one in three a canvas.
        // The four possible orders are few on purpose of the comparison: equal keys make the place
        // in the hierarchy decide.
        auto addDrawing = [&](SceneObject* o) {
            switch (pick(6)) {
            case 0:
            case 1:
            case 2: {
                auto* r = o->AddComponent<SpriteRenderer>();
                r->SetSortingLayerName(pick(2) ? "Default" : "Goods");
                r->SetSortingOrder(pick(4)); // plenty of ties
                break;
            }
            case 3: {
                auto* g = o->AddComponent<SortingGroup>();
                g->SetSortingOrder(pick(4));
                break;
            }
            default: {
                auto* c = o->AddComponent<Canvas>();
                c->RenderMode = pick(2) ? CanvasRenderMode::WorldSpace : CanvasRenderMode::ScreenSpaceOverlay;
                c->OverrideSorting = pick(2) == 0;
                c->SetSortingOrder(pick(4));
                break;
            }
            }
        };
        auto makeObject = [&] {
            auto now = alive();
            // A new root when nothing is alive, or one time in four. Testing for empty first also
            // keeps pick from being called with zero.
            SceneObject* parent = now.empty() || pick(4) == 0 ? nullptr : now[static_cast<size_t>(pick(static_cast<int>(now.size())))];
            auto* o = SceneObject::Create<RectTransform>("o" + std::to_string(objects.size()), parent);
            objects.emplace_back(o);
            // Counts down to and including zero, so an object gets one to three components, and
            // may hold a mix such as two groups, or a sprite after a canvas.
            for (int i = pick(3); i >= 0; --i)
                addDrawing(o);
        };
        for (int i = 0; i < 40; ++i)
            makeObject();
        auto* mutObj = SceneObject::Create("mutator");
        auto* mutator = mutObj->AddComponent<Mutator>();

        // One random change to one live object. It captures this seed's local state by reference,
        // so a copy given to the mutator must not run after the loop body ends.
        auto change = [&] {
            auto now = alive();
            if (now.empty()) {
                makeObject();
                return;
            }
            SceneObject* o = now[static_cast<size_t>(pick(static_cast<int>(now.size())))];
            std::vector<Component*> drawing;
            for (auto& c : o->Components())
                if (c->GetDrawRole() != Component::DrawRole::None) drawing.push_back(c.get());
            // Null when the object has lost all its drawing components; the cases that use it
            // check for that.
            Component* d = drawing.empty() ? nullptr : drawing[static_cast<size_t>(pick(static_cast<int>(drawing.size())))];
            switch (pick(11)) {
            case 0:
                if (d) d->SetEnabled(!d->IsEnabled());
                break;
            case 1:
                o->SetActive(!o->ActiveSelf());
                break;
            case 2: {
                SceneObject* p = pick(5) == 0 ? nullptr : now[static_cast<size_t>(pick(static_cast<int>(now.size())))];
                // A parent taken from the object's own subtree would close a loop in the
                // hierarchy, so that pick changes nothing.
                if (!p || !p->IsChildOf(o)) o->SetParent(p, pick(2) == 0);
                break;
            }
            case 3:
                o->SetSiblingIndex(pick(4));
                break;
            case 4:
                Destroy(o);
                break;
            case 5:
                // The component is removed within the call, even when this runs in the middle of a
                // frame's update; case 6 asks for the removal by the ordinary request instead.
                if (d) DestroyImmediate(d);
                break;
            case 6:
                if (d) Destroy(d);
                break;
            case 7:
                addDrawing(o);
                break;
            case 8:
                makeObject();
                break;
            case 9:
                // The cast gives null both for no component and for one that cannot be sorted, so
                // neither needs its own check.
                if (auto* s = dynamic_cast<Sortable*>(d)) s->SetSortingOrder(pick(4));
                break;
            default:
                o->SetAsFirstSibling();
                break;
            }
        };
        for (int step = 0; step < 300; ++step) {
            if (pick(3) == 0) {
                mutator->Action = change; // during the frame
            } else {
                change();
                // Half of the changes made between frames are checked before any frame runs, so
                // the order has to be right on request. The other half reach the frame without
                // such a read, which could itself have refreshed what is kept.
                if (pick(2) == 0) {
                    ASSERT_EQ(Describe(Drawn()), Describe(ReferenceWalk().Order()))
                        << "seed " << seed << " before step " << step;
                }
            }
            Step();
            auto got = Drawn();
            auto want = ReferenceWalk().Order();
            // Compares the components themselves; the names appear just in the message.
            ASSERT_EQ(got, want) << "seed " << seed << " step " << step << "\n got: " << Describe(got)
                                 << "\nwant: " << Describe(want);
        }
        // Once all objects are destroyed and a frame has run, the loop's list of drawing
        // components must be empty. This also gives the next seed a bare scene.
        for (SceneObject* o : alive())
            Destroy(o);
        Destroy(mutObj);
        Step();
        EXPECT_TRUE(Loop::Get().Drawables().empty()) << "seed " << seed;
    }
}

// A crowded scene larger than the window, moving at every level and seen by two cameras with different
// layers: every frame drawn with what was kept from the frames before is the same, pixel for pixel, as
// that frame of the same run drawn with every kept placement and bound thrown away and nothing culled.
TEST_F(DrawCacheTest, CrowdedMovingSceneDrawsAsWithNothingKeptAndNothingCulled) {
    SpritePtr sprites[3];
    // Three pictures 24, 32 and 40 pixels wide, each in its own colour, so that a wrong sprite or
    // stale bounds change the pixels. Both runs share them.
    for (int i = 0; i < 3; ++i) {
        auto tex = Texture::Create(24 + 8 * i, 24);
        SDL_FillRect(tex->Surface(), nullptr, 0xFF000000u | (0x3F7FBFu << (4 * i)));
        sprites[i] = Sprite::Create("s", tex, Rect(0, 0, static_cast<float>(24 + 8 * i), 24));
    }
    // Builds the scene, plays 24 frames and returns the raw pixels of each. Nothing in it is
    // random, so two calls differ only by what the flag switches.
    auto run = [&](bool fresh) {
        auto makeCamera = [](const char* name, Vector3 at, float size, unsigned mask, int depth) {
            auto* o = SceneObject::Create(name);
            o->GetTransform()->SetLocalPosition(at);
            auto* c = o->AddComponent<Camera>();
            c->OrthographicSize = size;
            c->CullingMask = mask;
            c->Depth = depth;
            return c;
        };
        // The two cameras see different layers from different places and at different sizes, so
        // bounds or culling results kept for one view would show up as errors in the other.
        Camera* main = makeCamera("main", {0, 0, -10}, 4.f, Layers::Mask(Layers::Default), 0);
        main->IsMainCamera = true;
        Camera* side = makeCamera("side", {3, -2, -10}, 6.f, Layers::Mask(Layers::UI), 1);
        std::vector<Transform*> groups, rows, items;
        std::vector<SpriteRenderer*> renderers;
        // Three groups of ten rows of fourteen items make 420 sprites. The middle group is a
        // sorting group, a quarter of the items or so are on the UI layer, and five sorting orders
        // shared by all leave many ties for the hierarchy to settle.
        for (int g = 0; g < 3; ++g) {
            auto* go = SceneObject::Create("group");
            go->GetTransform()->SetLocalPosition({-6.f + 6.f * static_cast<float>(g), 0, 0});
            if (g == 1) go->AddComponent<SortingGroup>()->SetSortingOrder(2);
            groups.push_back(go->GetTransform());
            for (int r = 0; r < 10; ++r) {
                auto* ro = SceneObject::Create("row", go);
                ro->GetTransform()->SetLocalPosition({0, -6.f + 1.3f * static_cast<float>(r), 0});
                ro->GetTransform()->SetLocalRotationZ(9.f * static_cast<float>(r));
                rows.push_back(ro->GetTransform());
                for (int i = 0; i < 14; ++i) {
                    auto* io = SceneObject::Create("item", ro);
                    io->SetLayer((g + r + i) % 4 == 0 ? Layers::UI : Layers::Default);
                    io->GetTransform()->SetLocalPosition(
                        {-3.f + 0.45f * static_cast<float>(i), 0.05f * static_cast<float>(i), 0});
                    auto* sr = io->AddComponent<SpriteRenderer>();
                    sr->SetSprite(sprites[(g + r + i) % 3]);
                    sr->SetSortingOrder((r * 14 + i) % 5);
                    items.push_back(io->GetTransform());
                    renderers.push_back(sr);
                }
            }
        }
        // A global switch, turned back on at the end of the run so that later tests draw with
        // culling again.
        SceneRenderer::SetCulling(!fresh);
        std::vector<std::string> frames;
        for (int f = 0; f < 24; ++f) {
            float t = static_cast<float>(f);
            // Whole groups swing in and out of view through their parents, rows grow, items turn,
            // change parent, picture and enabled flag, and both cameras move.
            groups[static_cast<size_t>(f) % groups.size()]->SetLocalPosition(
                {-6.f + 0.9f * t * ((f % 2) ? 1.f : -1.f), 0.3f * t, 0});
            // The multipliers share no factor with the number of rows or items, so 24 frames touch
            // 24 different ones. The scales stay positive: at frame 23 they are 2.15 and 0.31.
            rows[static_cast<size_t>(f * 7) % rows.size()]->SetLocalScale({1.f + 0.05f * t, 1.f - 0.03f * t, 1});
            items[static_cast<size_t>(f * 31) % items.size()]->SetLocalRotationZ(13.f * t);
            items[static_cast<size_t>(f * 17) % items.size()]->SetParent(rows[static_cast<size_t>(f * 3) % rows.size()],
                                                                           f % 2 == 0);
            renderers[static_cast<size_t>(f * 23) % renderers.size()]->SetSprite(sprites[f % 3]);
            // Every third frame turns one renderer off, and since each frame picks another one,
            // eight are off by the end.
            renderers[static_cast<size_t>(f * 11) % renderers.size()]->SetEnabled(f % 3 != 0);
            main->GetTransform()->SetLocalPosition({0.4f * t - 3.f, 0.2f * t, -10});
            side->OrthographicSize = 6.f - 0.2f * t;
            Step();
            // Writes each position and sprite back unchanged after the update and before the
            // drawing. The scene stays the same, while its kept placements and bounds have to be
            // worked out again. If a setter began to return early for an equal value, this run
            // would no longer serve as the reference.
            if (fresh) {
                for (auto* list : {&groups, &rows, &items})
                    for (Transform* x : *list)
                        x->SetLocalPosition(x->LocalPosition());
                for (SpriteRenderer* r : renderers)
                    r->SetSprite(r->GetSprite());
                // Reports a change of the hierarchy although there was none, so that the kept
                // order is rebuilt as well.
                Loop::Get().TreeChanged();
            }
            SDL_Surface* s = Screenshot::Render();
            // Copies the whole pixel buffer, pitch times height bytes, because the surface is
            // freed right after.
            frames.emplace_back(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
            SDL_FreeSurface(s);
        }
        // The rows, and the items wherever they were moved among them, go with their groups. The
        // frame that follows carries out the removal, so the second run starts from the same empty
        // scene.
        for (Transform* g : groups)
            Destroy(g->GetObject());
        Destroy(main->GetObject());
        Destroy(side->GetObject());
        Step();
        SceneRenderer::SetCulling(true);
        return frames;
    };
    auto kept = run(false);
    auto fresh = run(true);
    ASSERT_EQ(kept.size(), fresh.size());
    // Compares with EXPECT, so one run lists every frame that differs and not just the first.
    for (size_t f = 0; f < kept.size(); ++f)
        EXPECT_EQ(kept[f], fresh[f]) << "frame " << f;
}

} // namespace
