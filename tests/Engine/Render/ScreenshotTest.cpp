// A small scene rendered headless through the software renderer: the PNG is kept for people to look at.
#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

using namespace Engine;

namespace {

// Filled white so that a renderer's tint comes out as exactly the tint colour, which the pixel
// checks rely on. The value is the same in any channel order, and the null rectangle fills the
// whole surface.
SpritePtr Solid(int w, int h) {
    auto tex = Texture::Create(w, h);
    SDL_FillRect(tex->Surface(), nullptr, 0xFFFFFFFFu);
    return Sprite::Create("solid", tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

struct Rgb {
    int r, g, b;
};

// Screen points have their origin at the bottom-left; surface rows run from the top.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are stepped by the pitch, which may be wider than the pixels themselves. In a picture
    // 1280 high, y = 940 is row 339. The surface must have four bytes a pixel in the order red,
    // green, blue, alpha, and the point must lie inside it, as nothing is checked here.
    auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb got, Color want, int tolerance = 12) {
    int r = Color::ToByte(want.r), g = Color::ToByte(want.g), b = Color::ToByte(want.b);
    // Each channel is judged on its own. Returning an assertion result rather than a bool lets a
    // failed check print both colours.
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
        std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << r << ", " << g << ", " << b << ")";
}

// Size and position are in the units of the parent, and the anchors stay at their defaults.
SceneObject* UiObject(const char* name, SceneObject* parent, Vector2 pos, Vector2 size) {
    auto* o = SceneObject::Create<RectTransform>(name, parent);
    auto* rt = o->GetTransformAs<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}

const Color kBackground = Color::FromBytes(30, 40, 60);
const Color kTile = Color::FromBytes(40, 160, 60);
const Color kItem = Color::FromBytes(220, 40, 40);
const Color kPanel = Color::FromBytes(240, 210, 40);
const Color kButton = Color::FromBytes(250, 140, 30);
const Color kIcon = Color::FromBytes(200, 60, 220);

// Builds one scene whose overlaps each settle one sorting rule, then reads the saved picture back.
// The icon can't be put in place while building, because its spot is known only once the text has
// been laid out.
class ScreenshotTest : public TestSupport::EngineTest {
protected:
    void BuildScene() {
        // 720 x 1280 screen, 100 pixels per world unit, the world origin at the screen centre.
        auto* camObj = SceneObject::Create("Main Camera");
        camObj->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        cam->IsMainCamera = true;
        // This is half the view's height: 12.8 units over 1280 pixels give the 100 pixels a unit
        // that the checked points are worked out from.
        cam->OrthographicSize = 6.4f;
        cam->BackgroundColor = kBackground;

        // A tile on "Default" with a high order under an item on "Goods" with a low one.
        auto* tile = SceneObject::Create("Tile");
        tile->GetTransform()->SetLocalPosition({-1.5f, 3.f, 0});
        auto* tr = tile->AddComponent<SpriteRenderer>();
        tr->SetSprite(Solid(200, 200));
        tr->SetColor(kTile);
        tr->SetSortingLayerName("Default");
        // The tile spans x from -2.5 to -0.5 and the item from -1 to 0, so they overlap between -1
        // and -0.5. With orders of 500 and -5, the item can win there only if the layer counts
        // before the order.
        tr->SetSortingOrder(500);

        auto* item = SceneObject::Create("Item");
        item->GetTransform()->SetLocalPosition({-0.5f, 3.f, 0});
        auto* ir = item->AddComponent<SpriteRenderer>();
        ir->SetSprite(Solid(100, 100));
        ir->SetColor(kItem);
        ir->SetSortingLayerName("Goods");
        ir->SetSortingOrder(-5);

        // Items drawn from their names, for the eye.
        for (int lv = 1; lv <= 3; ++lv) {
            auto* o = SceneObject::Create("Chain");
            // The three levels stand at x = -2.2, -0.8 and 0.6, clear of the points whose colours
            // are checked.
            o->GetTransform()->SetLocalPosition({-2.2f + 1.4f * static_cast<float>(lv - 1), 0.8f, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSpriteName("BOX_HHH" + std::to_string(lv));
            r->SetSortingLayerName("Goods");
        }

        // A world-space panel over a tile, sorted above it.
        auto* under = SceneObject::Create("UnderPanel");
        under->GetTransform()->SetLocalPosition({1.5f, -1.f, 0});
        auto* ur = under->AddComponent<SpriteRenderer>();
        ur->SetSprite(Solid(100, 100));
        ur->SetColor(kTile);
        ur->SetSortingLayerName("Goods");
        // One less than the panel's order on the same layer, so here the order alone decides,
        // between a sprite and a canvas.
        ur->SetSortingOrder(10);
        auto* panel = SceneObject::Create<RectTransform>("WorldPanel");
        panel->GetTransform()->SetLocalPosition({1.5f, -1.f, 0});
        // Brings canvas units to world units: 200 x 100 becomes 2 x 1, wide enough to hide the
        // one-unit sprite beneath.
        panel->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        panel->GetTransformAs<RectTransform>()->SetSizeDelta({200, 100});
        auto* wc = panel->AddComponent<Canvas>();
        wc->RenderMode = CanvasRenderMode::WorldSpace;
        wc->SetSortingLayerName("Goods");
        wc->SetSortingOrder(11);
        auto* pi = UiObject("Bg", panel, {0, 0}, {200, 100})->AddComponent<Image>();
        pi->SetColor(kPanel);

        // The HUD: a button at the bottom and a text with an icon in it.
        auto* hud = SceneObject::Create<RectTransform>("HUD");
        hud->AddComponent<Canvas>()->SetSortingOrder(10);
        auto* scaler = hud->AddComponent<CanvasScaler>();
        scaler->UiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        auto* btnObj = UiObject("Button", hud, {0, -500}, {300, 120});
        auto* btnImg = btnObj->AddComponent<Image>();
        btnImg->SetColor(kButton);
        btnObj->AddComponent<Button>();
        auto* label = UiObject("Label", btnObj, {0, 0}, {300, 120})->AddComponent<Text>();
        label->SetText("Play");
        label->SetFontSize(48);
        label->SetAlignment(TextAnchor::MiddleCenter);

        auto* coinsObj = UiObject("Coins", hud, {0, 450}, {600, 80});
        coins = coinsObj->AddComponent<Text>();
        coins->SetFontSize(48);
        // The quad tag leaves a gap in the line for a picture; its size of 60 and width of 1 match
        // the icon of 60 x 60 made below.
        coins->SetText("Coins <quad material=1 size=0060 width=1.000 /> <color=#FFD700>35</color>");
        // A child of the text, so that a position in the text's own space can be given to it
        // directly.
        icon = UiObject("Icon", coinsObj, {0, 0}, {60, 60})->AddComponent<Image>();
        icon->SetColor(kIcon);
        icon->RaycastTarget = false;
    }

    // Lays the icon over its placeholder, as a rich-text widget does.
    void PlaceIcon() {
        // Needs a text that has been laid out, so frames must run between building the scene and
        // this call. The use of at() makes a text without a placeholder throw instead of reading
        // past the end.
        Rect q = coins->QuadRects().at(0);
        icon->GetRectTransform()->SetAnchoredPosition(q.Center());
    }

    // Both are set by BuildScene and null before it; PlaceIcon and the test use them without a
    // check.
    Text* coins = nullptr;
    Image* icon = nullptr;
};

TEST_F(ScreenshotTest, SceneRendersToPngWithExpectedColours) {
    BuildScene();
    // The first frames lay out the text; the one after PlaceIcon lets the moved icon take effect
    // before the capture.
    StepFrames(2);
    PlaceIcon();
    StepFrames(1);

    std::string path = ArtefactPath("render-scene.png");
    ASSERT_TRUE(Screenshot::Capture(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks a pixel format from the file, while PixelAt needs four bytes in a fixed
    // order. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The size is settled before any pixel is read, since the fixed points below lie inside a
    // picture of just this size.
    ASSERT_EQ(s->w, 720);
    ASSERT_EQ(s->h, 1280);

    // World (x, y) is pixel (360 + 100 x, 640 + 100 y).
    EXPECT_TRUE(Near(PixelAt(s, 20, 20), kBackground)) << "background";
    EXPECT_TRUE(Near(PixelAt(s, 170, 940), kTile)) << "tile alone";
    // Pixel 300 is world x = (300 - 360) / 100 = -0.6, inside the overlap of tile and item, while
    // 170 is -1.9, where there is only the tile.
    EXPECT_TRUE(Near(PixelAt(s, 300, 940), kItem)) << "item on Goods above the tile on Default";
    EXPECT_TRUE(Near(PixelAt(s, 510, 540), kPanel)) << "world canvas above the sprite under it";
    // A point near the button's left end, away from the centred label.
    EXPECT_TRUE(Near(PixelAt(s, 230, 115), kButton)) << "HUD button";

    Vector3 corners[4];
    icon->GetRectTransform()->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the centre. The point is taken from the icon
    // itself because the text's layout decides where it lands.
    Vector2 c = (corners[0].XY() + corners[2].XY()) * 0.5f;
    EXPECT_TRUE(Near(PixelAt(s, static_cast<int>(c.x), static_cast<int>(c.y)), kIcon))
        << "icon over its placeholder";

    // The label's glyphs are drawn: bright pixels inside the button.
    int bright = 0;
    for (int y = 90; y < 150; ++y)
        for (int x = 280; x < 440; ++x) {
            Rgb p = PixelAt(s, x, y);
            // The button's own colour has a blue of 30 and can't pass as bright, so what is
            // counted comes from the label.
            bright += p.r > 240 && p.g > 240 && p.b > 240;
        }
    EXPECT_GT(bright, 100);
    SDL_FreeSurface(s);
}

} // namespace
