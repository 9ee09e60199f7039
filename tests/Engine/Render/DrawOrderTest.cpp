/*
 * Pins down the order in which the scene renderer draws sprites, sorting groups and canvases. The
 * fixture creates named objects with a sorting layer and order, asks the renderer for its draw
 * order and compares the names, first drawn first. No frame is run in between, so each read must
 * already reflect the changes made just before it. Since equal keys fall back to the hierarchy,
 * the order of the create calls is part of the tests.
 */
#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

class DrawOrderTest : public TestSupport::EngineTest {
protected:
    // Makes an object with one sprite renderer. Without a parent it becomes a root, placed after
    // the roots made earlier.
    SpriteRenderer* Sprite(const char* name, const char* layer, int order, SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }
    // The object needs a RectTransform for its canvas. Overriding the sorting is left to the
    // caller, which matters for a canvas nested in another.
    Canvas* MakeCanvas(const char* name, CanvasRenderMode mode, const char* layer, int order,
                       SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create<RectTransform>(name, parent);
        auto* c = o->AddComponent<Canvas>();
        c->RenderMode = mode;
        c->SetSortingLayerName(layer);
        c->SetSortingOrder(order);
        return c;
    }
    // Lists object names and not components, so each drawn thing in a test needs a name of its
    // own, and each object one drawing component.
    static std::vector<std::string> Drawn() {
        std::vector<std::string> out;
        for (auto& r : SceneRenderer::DrawOrder())
            out.push_back(r->GetObject()->Name());
        return out;
    }
};

using Names = std::vector<std::string>;

// The layer outweighs any order: 32767 on Default still comes before 975 on Goods, and -100 on UI
// still comes last. The sprites are created out of order, so creation order alone could not give
// this result.
TEST_F(DrawOrderTest, LayerThenOrderThenHierarchy) {
    Sprite("ui", "UI", -100);
    Sprite("goods-high", "Goods", 1013);
    Sprite("default-top", "Default", 32767);
    Sprite("goods-low", "Goods", 975);
    Sprite("touch", "Touch", 0);
    Sprite("hover", "Hover", 0);
    // Equal keys: the later object in the hierarchy is drawn later.
    Sprite("tie-a", "Goods", 1000);
    Sprite("tie-b", "Goods", 1000);
    EXPECT_EQ(Drawn(),
              (Names{"default-top", "goods-low", "tie-a", "tie-b", "goods-high", "hover", "touch", "ui"}));
}

TEST_F(DrawOrderTest, TiesFollowSiblingOrderAndItsChanges) {
    auto* parent = SceneObject::Create("parent");
    Sprite("first", "Goods", 5, parent);
    auto* second = Sprite("second", "Goods", 5, parent);
    // Has the same keys as the two children but comes last, as its root follows their parent in
    // the hierarchy.
    Sprite("other-root", "Goods", 5);
    EXPECT_EQ(Drawn(), (Names{"first", "second", "other-root"}));
    // Moves only the place among siblings and no sorting key, so the order must follow the
    // hierarchy change itself.
    second->GetObject()->SetAsFirstSibling();
    EXPECT_EQ(Drawn(), (Names{"second", "first", "other-root"}));
}

TEST_F(DrawOrderTest, SortingGroupDrawsItsSubtreeAsOneUnit) {
    auto* group = SceneObject::Create("group");
    auto* g = group->AddComponent<SortingGroup>();
    g->SetSortingLayerName("Goods");
    g->SetSortingOrder(10);
    // These keys lie far beyond those of the sprites outside. If they leaked out of the group,
    // in-high would be drawn after everything else and in-low before it.
    Sprite("in-high", "UI", 30000, group);
    Sprite("in-low", "Default", -30000, group);
    Sprite("before", "Goods", 9);
    Sprite("after", "Goods", 11);
    // Inside the group the children sort by their own keys; outside, the group's key counts.
    EXPECT_EQ(Drawn(), (Names{"before", "in-low", "in-high", "after"}));
    // Going from 10 to 12 carries the whole group past the sprite at 11, with the order inside it
    // unchanged.
    g->SetSortingOrder(12);
    EXPECT_EQ(Drawn(), (Names{"before", "after", "in-low", "in-high"}));
}

TEST_F(DrawOrderTest, WorldCanvasesSortWithSpritesAndScreenCanvasesComeLast) {
    MakeCanvas("hud", CanvasRenderMode::ScreenSpaceOverlay, "UI", 5);
    MakeCanvas("dialogs", CanvasRenderMode::ScreenSpaceOverlay, "UI", 2);
    Sprite("icon", "Goods", 1000);
    auto* tip = MakeCanvas("tip", CanvasRenderMode::WorldSpace, "Goods", 1003);
    Sprite("arrow", "Goods", 1002);
    // A nested canvas with its own sorting is a unit of its own.
    auto* nested = MakeCanvas("timer", CanvasRenderMode::WorldSpace, "Goods", 999, tip->GetObject());
    // With this set, the timer sorts by its own 999 and is drawn before the icon at 1000, well
    // ahead of the canvas that contains it at 1003. The two overlay canvases follow the world and
    // sort between themselves, 2 before 5.
    nested->OverrideSorting = true;
    EXPECT_EQ(Drawn(), (Names{"timer", "icon", "arrow", "tip", "dialogs", "hud"}));
}

// Covers both ways to hide: a disabled renderer on an active object, and an enabled renderer whose
// parent is inactive.
TEST_F(DrawOrderTest, HiddenThingsAreNotDrawn) {
    Sprite("shown", "Goods", 0);
    Sprite("disabled", "Goods", 0)->SetEnabled(false);
    auto* parent = SceneObject::Create("inactive");
    Sprite("under-inactive", "Goods", 0, parent);
    parent->SetActive(false);
    EXPECT_EQ(Drawn(), (Names{"shown"}));
}

} // namespace
