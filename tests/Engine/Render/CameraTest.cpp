#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine;

namespace {

// 720 x 1280 screen. The map camera looks at (10, 5) with a half height of 5 units (128 px a unit);
// the UI camera at the origin with 6.4 (100 px a unit).
class CameraTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* m = SceneObject::Create("Map Camera");
        m->GetTransform()->SetLocalPosition({10, 5, -10});
        map = m->AddComponent<Camera>();
        map->OrthographicSize = 5;
        map->IsMainCamera = true;
        auto* u = SceneObject::Create("UI Camera");
        u->GetTransform()->SetLocalPosition({0, 0, -20});
        ui = u->AddComponent<Camera>();
        ui->OrthographicSize = 6.4f;
        ui->Depth = 1;
    }
    Camera* map = nullptr;
    Camera* ui = nullptr;
};

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(CameraTest, WorldAndScreenThroughTwoCameras) {
    struct Case {
        Vector3 world;
        Vector3 screen;
        Vector3 uiWorld;
    } cases[] = {
        {{10, 5, 0}, {360, 640}, {0, 0}},
        {{11, 6, 0}, {488, 768}, {1.28f, 1.28f}},
        {{7.1875f, 0, 0}, {0, 0}, {-3.6f, -6.4f}},
    };
    for (const auto& c : cases) {
        ExpectNear(map->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(map->ScreenToWorldPoint(c.screen), c.world);
        Vector3 u = Camera::ConvertWorldPoint(*map, *ui, c.world);
        ExpectNear(u, c.uiWorld);
        ExpectNear(ui->WorldToScreenPoint(u), c.screen);
        // The z of the converted point stays the world point's own.
        EXPECT_EQ(u.z, c.world.z);
    }
}

TEST_F(CameraTest, CameraCanvasLivesInItsCameraWorld) {
    auto* root = SceneObject::Create<RectTransform>("TipCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = Ref<Camera>(ui);
    auto* icon = SceneObject::Create<RectTransform>("Icon", root);
    Canvas::ForceUpdateCanvases();

    // A reward icon starts where an item is on screen: the item's point in the UI camera's world.
    Vector3 item{11, 6, 0};
    icon->GetTransform()->SetPosition(Camera::ConvertWorldPoint(*map, *ui, item));
    Vector2 screen = canvas->CanvasWorldToScreen(icon->GetTransform()->Position());
    EXPECT_NEAR(screen.x, 488, 1e-2f);
    EXPECT_NEAR(screen.y, 768, 1e-2f);
    // A canvas unit is a screen pixel here: 720 x 1280 units over the view.
    auto* rt = root->GetTransformAs<RectTransform>();
    EXPECT_FLOAT_EQ(rt->Width(), 720);
    EXPECT_FLOAT_EQ(rt->Height(), 1280);
    Vector2 local;
    ASSERT_TRUE(icon->GetTransformAs<RectTransform>()->ScreenPointToLocal({488 + 30, 768 - 20}, local));
    EXPECT_NEAR(local.x, 30, 1e-2f);
    EXPECT_NEAR(local.y, -20, 1e-2f);
}

} // namespace
