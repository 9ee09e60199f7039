/*
 * Checks which object a screen point hits first when canvases and a 2D physics world both lie
 * under it. The set-up puts a camera and a sprite with a collider behind the fixture's canvas, and
 * the tests add panels or canvases and change their order and switches. Top asks Input for the
 * hits and compares only the name of the front one. Queries follow each change directly, with no
 * frame stepped between.
 */
#include "UiFixture.h"

#include "Engine/Input/Input.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include <string>

using namespace Engine;

namespace {

class RaycastTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* cam = SceneObject::Create("Main Camera");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->IsMainCamera = true;
        // Half the view height is 6.4 units for 640 pixels, so one world unit is 100 pixels. The
        // pixel offsets in the world canvas test depend on this.
        c->OrthographicSize = 6.4f;
        cam->AddComponent<Physics2DRaycaster>();
        // A board item under the screen centre.
        item = SceneObject::Create("Item");
        item->AddComponent<BoxCollider2D>();
        auto* r = item->AddComponent<SpriteRenderer>();
        r->SetSortingLayerName("Goods");
        r->SetSortingOrder(1000);
    }
    static std::string Top(Vector2 p) {
        auto hits = Input::RaycastAll(p);
        // An empty name stands for no hit at all.
        return hits.empty() ? "" : hits.front().Target->Name();
    }
    Image* Panel(const char* name, SceneObject* parent, Vector2 pos = {0, 0}) {
        return Ui(name, parent, pos, {200, 200})->AddComponent<Image>();
    }
    SceneObject* item = nullptr;
};

const Vector2 kCentre{360, 640};

TEST_F(RaycastTest, UiComesBeforeTheWorld) {
    EXPECT_EQ(Top(kCentre), "Item");
    auto* hud = Panel("Hud", Root());
    EXPECT_EQ(Top(kCentre), "Hud");
    hud->RaycastTarget = false;
    EXPECT_EQ(Top(kCentre), "Item");
    hud->RaycastTarget = true;
    Root()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Top(kCentre), "Item") << "a switched-off raycaster leaves the canvas out";
}

TEST_F(RaycastTest, TopmostGraphicThatTakesHitsWins) {
    Panel("Back", Root());
    auto* front = Panel("Front", Root(), {50, 0});
    EXPECT_EQ(Top(kCentre), "Front") << "later sibling is drawn on top";
    // Front is shifted by 50 and spans x 310 to 510, Back spans 260 to 460, so x 290 meets Back
    // alone.
    EXPECT_EQ(Top({290, 640}), "Back") << "outside the front panel";
    front->GetObject()->SetAsFirstSibling();
    EXPECT_EQ(Top(kCentre), "Back");

    // A canvas with a higher sorting order lies above, wherever it is in the hierarchy.
    auto* dialogs = MakeCanvas("Dialogs", 5);
    auto* dlg = Panel("Dialog", dialogs->GetObject());
    // Order -1 lies below the HUD canvas at 0 although this canvas is created last.
    auto* under = MakeCanvas("Under", -1);
    Panel("Below", under->GetObject());
    EXPECT_EQ(Top(kCentre), "Dialog");
    auto* group = dlg->GetObject()->AddComponent<CanvasGroup>();
    group->BlocksRaycasts = false;
    EXPECT_EQ(Top(kCentre), "Back") << "a group that lets hits through";
    group->BlocksRaycasts = true;
    dlg->GetObject()->SetActive(false);
    EXPECT_EQ(Top(kCentre), "Back");
}

TEST_F(RaycastTest, WorldCanvasSortsWithTheSprites) {
    auto* tip = SceneObject::Create<RectTransform>("Tip");
    // At this scale 50 canvas units are 0.5 world units, or 50 pixels on screen.
    tip->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    tip->GetTransformAs<RectTransform>()->SetSizeDelta({50, 50});
    auto* c = tip->AddComponent<Canvas>();
    c->RenderMode = CanvasRenderMode::WorldSpace;
    c->SetSortingLayerName("Goods");
    c->SetSortingOrder(1003);
    tip->AddComponent<GraphicRaycaster>();
    Ui("TipImage", tip, {0, 0}, {50, 50})->AddComponent<Image>();
    EXPECT_EQ(Top(kCentre), "TipImage") << "order icon + 3 is above the icon";
    c->SetSortingOrder(999);
    EXPECT_EQ(Top(kCentre), "Item");
    // The tip covers half a unit; the item's collider a whole one.
    c->SetSortingOrder(1003);
    // 20 pixels are 0.2 units, within the tip's half width of 0.25. 40 pixels are 0.4, past the
    // tip but within the collider's 0.5.
    EXPECT_EQ(Top({360 + 20, 640}), "TipImage");
    EXPECT_EQ(Top({360 + 40, 640}), "Item");
}

} // namespace
