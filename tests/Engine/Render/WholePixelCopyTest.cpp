// Sprites drawn at scale 1 through the software renderer keep their pixel size wherever they stand:
// a copy rectangle that comes out a hair under a whole pixel must not lose a row or a column.
#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

class WholePixelCopyTest : public TestSupport::EngineTest {};

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
};

// Bounding box and count of lit pixels inside a window of the frame (rows from the top).
Box LitIn(SDL_Surface* s, int wx, int wy, int ww, int wh) {
    Box b;
    for (int y = std::max(0, wy); y < std::min(s->h, wy + wh); ++y)
        for (int x = std::max(0, wx); x < std::min(s->w, wx + ww); ++x) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (p[0] < 128) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x + 1);
            b.y1 = std::max(b.y1, y + 1);
            ++b.count;
        }
    return b;
}

TEST_F(WholePixelCopyTest, SixtyFourPixelSpriteCoversSixtyFourPixelsAnywhere) {
    // 720 x 1280 frame, 100 pixels per unit: a 64 px sprite is 0.64 units wide.
    auto* camObj = SceneObject::Create("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    cam->OrthographicSize = 6.4f;
    cam->BackgroundColor = Color::Black();
    auto tex = Texture::Create(64, 64);
    SDL_FillRect(tex->Surface(), nullptr, 0xFFFFFFFFu);
    SpritePtr sprite = Sprite::Create("solid", tex, Rect(0, 0, 64, 64));

    // A grid of sprites a cell apart, each nudged differently.
    constexpr int kCols = 6, kRows = 12;
    constexpr float kCell = 1.f;
    std::vector<Vector2> at;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            auto* o = SceneObject::Create("s");
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->SetSprite(sprite);
            // Every other one by whole pixels, the rest by odd fractions of one.
            int k = r * kCols + c;
            bool whole = k % 2 == 0;
            Vector2 nudge =
                whole ? Vector2{0.01f * static_cast<float>(k % 11), 0.01f * static_cast<float>(k % 7)}
                      : Vector2{0.00373f * static_cast<float>(k % 29), 0.00373f * static_cast<float>(k % 13)};
            Vector2 p{-2.6f + kCell * static_cast<float>(c) + nudge.x,
                      -5.5f + kCell * static_cast<float>(r) + nudge.y};
            o->GetTransform()->SetLocalPosition({p.x, p.y, 0});
            at.push_back(p);
        }

    // Whole-pixel camera offsets also pin where each sprite starts; fractional ones only its size.
    struct Case {
        Vector2 Offset;
        bool WholePixels;
    };
    const Case cases[] = {{{0, 0}, true},
                          {{0.13f, -0.29f}, true},
                          {{-0.11f, 0.07f}, true},
                          {{0.013f, -0.029f}, false},
                          {{-0.1712f, 0.1173f}, false},
                          {{0.0049f, 0.0051f}, false}};
    for (const Case& cs : cases) {
        Vector2 off = cs.Offset;
        camObj->GetTransform()->SetLocalPosition({off.x, off.y, -10});
        Step();
        SDL_Surface* s = Screenshot::Render();
        ASSERT_NE(s, nullptr);
        for (size_t i = 0; i < at.size(); ++i) {
            // Centre in frame pixels, rows from the top.
            float cx = 360.f + (at[i].x - off.x) * 100.f, cy = 640.f - (at[i].y - off.y) * 100.f;
            // A window around it that reaches no neighbour.
            int wx = static_cast<int>(cx) - 40, wy = static_cast<int>(cy) - 40;
            ASSERT_TRUE(wx >= 0 && wy >= 0 && wx + 80 <= s->w && wy + 80 <= s->h) << "sprite " << i;
            Box b = LitIn(s, wx, wy, 80, 80);
            EXPECT_EQ(b.x1 - b.x0, 64) << "sprite " << i << " camera (" << off.x << ", " << off.y << ")";
            EXPECT_EQ(b.y1 - b.y0, 64) << "sprite " << i << " camera (" << off.x << ", " << off.y << ")";
            EXPECT_EQ(b.count, 64 * 64) << "sprite " << i << " camera (" << off.x << ", " << off.y << ")";
            if (cs.WholePixels && i % 2 == 0) {
                EXPECT_EQ(b.x0, std::lround(cx) - 32)
                    << "sprite " << i << " camera (" << off.x << ", " << off.y << ")";
                EXPECT_EQ(b.y0, std::lround(cy) - 32)
                    << "sprite " << i << " camera (" << off.x << ", " << off.y << ")";
            }
        }
        SDL_FreeSurface(s);
    }
}

} // namespace
