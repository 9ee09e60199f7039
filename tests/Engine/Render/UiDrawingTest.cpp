// How graphics come out on screen: fill, kept aspect, grey material, group alpha, rotation, outline.
#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <SDL2/SDL.h>

using namespace Engine;

namespace {

class UiDrawingTest : public TestSupport::EngineTest {
protected:
    // On a 200 x 200 screen a box at anchored position (0, 0) has its middle at pixel (100, 100),
    // which the sample points below rely on.
    void Configure(EngineOptions& o) override {
        o.ScreenWidth = 200;
        o.ScreenHeight = 200;
    }
    void SetUp() override {
        EngineTest::SetUp();
        root = SceneObject::Create<RectTransform>("HUD");
        root->AddComponent<Canvas>();
    }
    Image* Box(Vector2 pos, Vector2 size, Color c) {
        auto* o = SceneObject::Create<RectTransform>("Box", root);
        auto* rt = o->GetTransformAs<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* img = o->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // Pixel at screen point (origin bottom-left) of a fresh frame.
    Color At(int x, int y) {
        // Steps first so that changes made since the last sample reach the frame; two samples in a
        // row are therefore two frames.
        Step();
        SDL_Surface* s = Screenshot::Render();
        // Screen y counts up and surface rows count down: with 200 rows, y 60 is row 139.
        auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
        Color c = Color::FromBytes(p[0], p[1], p[2]);
        SDL_FreeSurface(s);
        return c;
    }
    static void ExpectColor(Color got, Color want, const char* what) {
        // 0.03 is about 7 of 255 byte steps, room for rounding in the blend. Alpha is not
        // compared.
        EXPECT_NEAR(got.r, want.r, 0.03f) << what;
        EXPECT_NEAR(got.g, want.g, 0.03f) << what;
        EXPECT_NEAR(got.b, want.b, 0.03f) << what;
    }
    SceneObject* root = nullptr;
};

const Color kRed{1, 0, 0, 1};
const Color kBlack{0, 0, 0, 1};

TEST_F(UiDrawingTest, FilledImageShowsItsLeftPart) {
    auto* img = Box({0, 0}, {100, 20}, kRed);
    img->Type = Image::ImageType::Filled;
    // A quarter of 100 pixels fills x 50..75, so 60 falls inside and 90 outside.
    img->SetFillAmount(0.25f);
    // The box spans x 50..150.
    ExpectColor(At(60, 100), kRed, "inside the filled quarter");
    ExpectColor(At(90, 100), kBlack, "past the fill");
    // An amount above 1 is clamped: 2 reads back as 1, and the red now reaches the right end of
    // the box.
    img->SetFillAmount(2);
    EXPECT_EQ(img->GetFillAmount(), 1);
    ExpectColor(At(145, 100), kRed, "full");
}

TEST_F(UiDrawingTest, AnImageKeepingItsAspectIsCentredInItsRectangle) {
    // A white sprite of w x h over the 160 x 160 box spanning 20..180 on both axes.
    struct Row {
        const char* name;
        int w, h;
        bool keep;
        // Screen points that must show the picture, and below them points that must show only the
        // background.
        Vector2Int red[2];
        Vector2Int black[2];
    };
    const Row rows[] = {
        // Fitted to 160 x 80: y 60..140.
        {"a wide sprite", 40, 20, true, {{100, 100}, {25, 100}}, {{100, 50}, {100, 150}}},
        // Fitted to 80 x 160: x 60..140.
        {"a tall sprite", 20, 40, true, {{100, 100}, {100, 175}}, {{50, 100}, {150, 100}}},
        {"a square sprite", 30, 30, true, {{25, 25}, {175, 175}}, {{10, 100}, {190, 100}}},
        {"a wide sprite stretched", 40, 20, false, {{100, 50}, {100, 150}}, {{10, 100}, {100, 190}}},
    };
    auto* img = Box({0, 0}, {160, 160}, kRed);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto tex = Texture::Create(r.w, r.h);
        // White texels take on the image's red, so a black sample can only be background.
        SDL_FillRect(tex->Surface(), nullptr, 0xFFFFFFFFu);
        img->SetSprite(Sprite::Create("white", tex, Rect(0, 0, static_cast<float>(r.w), static_cast<float>(r.h))));
        // The same Image serves all rows, so the flag has to be set again each time or the last
        // row would inherit true.
        img->PreserveAspect = r.keep;
        for (Vector2Int p : r.red)
            ExpectColor(At(p.x, p.y), kRed, "inside the picture");
        for (Vector2Int p : r.black)
            ExpectColor(At(p.x, p.y), kBlack, "outside the picture");
    }
}

TEST_F(UiDrawingTest, GreyMaterialAndGroupAlpha) {
    auto* img = Box({0, 0}, {100, 100}, Color(0.2f, 0.6f, 1.f));
    img->SetMaterial(Material::Grey);
    // Weighted brightness, the same in all three channels: 0.06 + 0.354 + 0.11 = 0.524.
    float l = 0.2f * 0.3f + 0.6f * 0.59f + 1.f * 0.11f;
    ExpectColor(At(100, 100), Color(l, l, l), "grey");
    // The grey material has to go first, or the next sample would be grey instead of half red.
    img->SetMaterial(Material::Default);
    img->SetColor(kRed);
    // The group sits on the canvas root and the box is its child, so the alpha must pass down the
    // hierarchy: red 1 * 0.5 over black gives 0.5.
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ExpectColor(At(100, 100), Color(0.5f, 0, 0), "half transparent over black");
}

TEST_F(UiDrawingTest, RotatedImageAndOutline) {
    auto* img = Box({0, 0}, {100, 100}, kRed);
    // Turned by 45 degrees, the square's corners lie 50 * sqrt(2), about 70.7 pixels, from the
    // centre along the axes. (100, 165) is 65 above the centre and inside; (55, 55) is 45 + 45 =
    // 90 away along the two axes together and outside.
    img->GetTransform()->SetLocalRotationZ(45);
    ExpectColor(At(100, 100), kRed, "centre of the diamond");
    ExpectColor(At(55, 55), kBlack, "a corner of the unrotated square is left out");
    ExpectColor(At(100, 165), kRed, "the diamond's top reaches past the square");

    // With the red box hidden, the scan below sees only the label on the background.
    img->GetObject()->SetActive(false);
    auto* o = SceneObject::Create<RectTransform>("Label", root);
    o->GetTransformAs<RectTransform>()->SetSizeDelta({200, 100});
    auto* text = o->AddComponent<Text>();
    text->SetText("I");
    text->SetFontSize(80);
    text->SetAlignment(TextAnchor::MiddleCenter);
    auto* outline = o->AddComponent<Outline>();
    outline->EffectColor = Color(0, 1, 0, 1);
    outline->EffectDistance = {4, -4};
    // Scan along the middle row for the outline's green beside the white stem.
    auto greens = [&] {
        Step();
        SDL_Surface* s = Screenshot::Render();
        int n = 0;
        // Row 100 of 200 crosses the centred letter. A pixel counts when green is above 200 and
        // red below 60, which leaves out the white stem, bright in both.
        auto* row = static_cast<uint8_t*>(s->pixels) + (s->h / 2) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            n += row[x * 4 + 1] > 200 && row[x * 4] < 60;
        SDL_FreeSurface(s);
        return n;
    };
    EXPECT_GT(greens(), 2);
    // The same scan without the effect must find nothing, which shows that the green came from the
    // outline and not from the text.
    outline->SetEnabled(false);
    EXPECT_EQ(greens(), 0);
}

} // namespace
