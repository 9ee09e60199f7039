// World placements are kept between reads: every change above a transform must reach it, the same frame,
// whether it is read, drawn or re-parented.
#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class TransformCacheTest : public TestSupport::EngineTest {};

// Compares each axis within 1e-4, since turned placements go through float sines and cosines and
// need not come out exact. The text names the case and object in a failure.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// root -> mid -> {leafA, leafB -> tip}: each a unit to the right of its parent.
struct Tree {
    // Plain pointers into the scene: Tree has no destructor, so a test that builds several must
    // destroy the root itself.
    SceneObject *root, *mid, *leafA, *leafB, *tip;
    Tree() {
        root = SceneObject::Create("root");
        mid = SceneObject::Create("mid", root);
        leafA = SceneObject::Create("leafA", mid);
        leafB = SceneObject::Create("leafB", mid);
        tip = SceneObject::Create("tip", leafB);
        for (SceneObject* o : {mid, leafA, leafB, tip})
            o->GetTransform()->SetLocalPosition({1, 0, 0});
        // Replaces the offset set in the loop, so leafB sits one unit above mid. Untouched world
        // places are root (0,0), mid (1,0), leafA (2,0), leafB (1,1) and tip (2,1).
        leafB->GetTransform()->SetLocalPosition({0, 1, 0});
    }
    // Parents come before their children, and the expected positions in the tests are listed in
    // this same order.
    std::vector<SceneObject*> All() const { return {root, mid, leafA, leafB, tip}; }
};

TEST_F(TransformCacheTest, ChangeAboveReachesEveryDescendantAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        // World positions of root, mid, leafA, leafB, tip after the change.
        std::vector<Vector3> want;
    };
    // Each row changes a fresh tree and lists where everything must end up. For the quarter turn,
    // (x, y) becomes (-y, x), so tip goes from (2, 1) to (-1, 2).
    const std::vector<Case> cases = {
        {"root moved",
         [](Tree& t) {
             t.root->GetTransform()->SetLocalPosition({10, 20, 3});
         },
         {{10, 20, 3}, {11, 20, 3}, {12, 20, 3}, {11, 21, 3}, {12, 21, 3}}},
        {"root turned",
         [](Tree& t) { t.root->GetTransform()->SetLocalRotationZ(90); },
         {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {-1, 1, 0}, {-1, 2, 0}}},
        {"root scaled",
         [](Tree& t) {
             // Scale multiplies the offsets below it per axis: tip at (2, 1) lands on (4, 3),
             // while root itself stays at the origin.
             t.root->GetTransform()->SetLocalScale({2, 3, 1});
         },
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {2, 3, 0}, {4, 3, 0}}},
        {"mid moved in world",
         [](Tree& t) {
             // Set in world space, yet the children must follow as they do for a local move: tip
             // keeps its (1, 1) offset from mid and lands on (6, 6).
             t.mid->GetTransform()->SetPosition({5, 5, 0});
         },
         {{0, 0, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}, {6, 6, 0}}},
        {"root then mid, one frame",
         [](Tree& t) {
             t.root->GetTransform()->SetLocalPosition({0, 10, 0});
             // Two changes at different levels with no read between them. Mirroring x about mid at
             // (1, 10) sends leafA from (2, 10) to (0, 10) and tip from (2, 11) to (0, 11).
             t.mid->GetTransform()->SetLocalScale({-1, 1, 1});
         },
         {{0, 10, 0}, {1, 10, 0}, {0, 10, 0}, {1, 11, 0}, {0, 11, 0}}},
    };
    for (const Case& c : cases) {
        Tree t;
        // Read everything first, so that what follows has kept matrices to go stale.
        for (SceneObject* o : t.All())
            (void)o->GetTransform()->Position();
        c.change(t);
        std::vector<SceneObject*> all = t.All();
        // Deepest first, so that no read above refreshes the one below on the way.
        for (size_t i = all.size(); i-- > 0;) {
            // The place is asked for in two ways, as the position and as the local origin put
            // through the transform, so both must see the change.
            ExpectNear(all[i]->GetTransform()->Position(), c.want[i],
                       std::string(c.name) + " " + all[i]->Name());
            ExpectNear(all[i]->GetTransform()->TransformPoint({0, 0, 0}), c.want[i],
                       std::string(c.name) + " matrix of " + all[i]->Name());
        }
        Destroy(t.root);
        Step();
    }
}

TEST_F(TransformCacheTest, ReparentingKeepsOrFollowsAndThenTracksTheNewParent) {
    for (bool stays : {true, false}) {
        Tree t;
        auto* other = SceneObject::Create("other");
        other->GetTransform()->SetLocalPosition({100, 0, 0});
        (void)t.tip->GetTransform()->Position();
        (void)other->GetTransform()->Position();

        // Keeping the world place leaves leafB at (1, 1), which is local (-99, 1) under a parent
        // at x 100, and tip at (2, 1). Keeping the local place (0, 1) puts leafB at (100, 1) and
        // tip at (101, 1).
        t.leafB->GetTransform()->SetParent(other->GetTransform(), stays);
        std::string what = stays ? "world position stays" : "local position stays";
        ExpectNear(t.tip->GetTransform()->Position(), stays ? Vector3{2, 1, 0} : Vector3{101, 1, 0}, what);

        // The old parent no longer carries it; the new one does, down to the grandchild.
        t.root->GetTransform()->SetLocalPosition({0, -50, 0});
        ExpectNear(t.tip->GetTransform()->Position(), stays ? Vector3{2, 1, 0} : Vector3{101, 1, 0}, what);
        // A shift of 100 in the new parent adds 100 to either result: 2 becomes 102 and 101
        // becomes 201.
        other->GetTransform()->SetLocalPosition({200, 0, 0});
        ExpectNear(t.tip->GetTransform()->Position(), stays ? Vector3{102, 1, 0} : Vector3{201, 1, 0}, what);

        // Back to a root: the world matrix is its own.
        t.leafB->SetParent(nullptr, false);
        // False keeps leafB's local place, which now counts as its world place: (-99, 1) or (0,
        // 1), with tip one unit further right.
        ExpectNear(t.tip->GetTransform()->Position(), stays ? Vector3{-98, 1, 0} : Vector3{1, 1, 0},
                   what + ", then a root");
        Destroy(t.root);
        Destroy(other);
        // By now leafB is a root of its own, so destroying root and other does not take it along.
        Destroy(t.leafB);
        Step();
    }
}

TEST_F(TransformCacheTest, MovedParentMovesDrawnChildrenTheSameFrame) {
    auto* camObj = SceneObject::Create("Camera");
    camObj->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    // Half the view height in world units. On a 1280 pixel high picture this makes 640 / 6.4 = 100
    // pixels per unit, the factor that lit uses below.
    cam->OrthographicSize = 6.4f;
    cam->BackgroundColor = Color::Black();
    auto tex = Texture::Create(20, 20);
    SDL_FillRect(tex->Surface(), nullptr, 0xFFFFFFFFu);
    SpritePtr sprite = Sprite::Create("solid", tex, Rect(0, 0, 20, 20));

    // A board with a row of items, one of them a level further down.
    auto* board = SceneObject::Create("board");
    std::vector<SceneObject*> items;
    for (int i = 0; i < 4; ++i) {
        // The fourth item hangs under the third at local (0, 1), so its world place is (2, 1) and
        // a move of the board has to pass through two levels to reach it.
        auto* o = SceneObject::Create("item", i == 3 ? items[2] : board);
        o->GetTransform()->SetLocalPosition({i == 3 ? 0.f : static_cast<float>(i), i == 3 ? 1.f : 0.f, 0});
        o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        items.push_back(o);
    }
    const Vector2 expectAt[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    auto lit = [](SDL_Surface* s, Vector2 world) {
        // World (0, 0) is the picture's centre and rows count downwards, hence the minus: (2, 1)
        // maps to pixel (560, 540).
        int x = 360 + static_cast<int>(std::lround(world.x * 100)),
            y = 640 - static_cast<int>(std::lround(world.y * 100));
        // Reads one byte of a four-byte pixel: 255 on the white sprite, 0 on the black background.
        // Rows are stepped by pitch, since they may be padded.
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4] > 128;
    };
    Step();
    SDL_Surface* before = Screenshot::Render();
    ASSERT_NE(before, nullptr);
    for (Vector2 p : expectAt)
        EXPECT_TRUE(lit(before, p));
    // The picture belongs to the caller and must be freed after the last lit call, which reads its
    // pixels.
    SDL_FreeSurface(before);

    // No Step follows, so the second picture has to pick up the move by itself. The first item
    // goes to (-2.5, -3), pixel (110, 940), still inside the view and three units below its old
    // row.
    board->GetTransform()->SetLocalPosition({-2.5f, -3.f, 0});
    SDL_Surface* after = Screenshot::Render();
    ASSERT_NE(after, nullptr);
    for (Vector2 p : expectAt) {
        EXPECT_FALSE(lit(after, p)) << "old place " << p.x << ", " << p.y;
        EXPECT_TRUE(lit(after, {p.x - 2.5f, p.y - 3.f})) << "new place " << p.x << ", " << p.y;
    }
    SDL_FreeSurface(after);
}

TEST_F(TransformCacheTest, CrowdedMovingSceneDrawsAsWithEveryMatrixRecomputed) {
    auto* camObj = SceneObject::Create("Camera");
    camObj->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    cam->OrthographicSize = 6.4f;
    SpritePtr sprites[3];
    for (int i = 0; i < 3; ++i) {
        auto tex = Texture::Create(24 + 8 * i, 24);
        // The shift by 0, 4 or 8 bits gives each sprite its own colour, and the widths are 24, 32
        // and 40, so a wrong overlap or placement changes the picture's bytes. The OR keeps the
        // top byte full.
        SDL_FillRect(tex->Surface(), nullptr, 0xFF000000u | (0x3F7FBFu << (4 * i)));
        sprites[i] = Sprite::Create("s", tex, Rect(0, 0, static_cast<float>(24 + 8 * i), 24));
    }
    // Groups of rows of items, overlapping, turned and scaled at every level.
    std::vector<Transform*> groups, rows, items;
    for (int g = 0; g < 3; ++g) {
        auto* go = SceneObject::Create("group");
        go->GetTransform()->SetLocalPosition({-1.5f + 1.5f * static_cast<float>(g), 0, 0});
        groups.push_back(go->GetTransform());
        for (int r = 0; r < 8; ++r) {
            auto* ro = SceneObject::Create("row", go);
            ro->GetTransform()->SetLocalPosition({0, -3.5f + static_cast<float>(r), 0});
            ro->GetTransform()->SetLocalRotationZ(7.f * static_cast<float>(r));
            rows.push_back(ro->GetTransform());
            for (int i = 0; i < 12; ++i) {
                auto* io = SceneObject::Create("item", ro);
                io->GetTransform()->SetLocalPosition(
                    {-1.f + 0.19f * static_cast<float>(i), 0.03f * static_cast<float>(i), 0});
                auto* sr = io->AddComponent<SpriteRenderer>();
                sr->SetSprite(sprites[(g + r + i) % 3]);
                // Only five orders for 288 items, so many overlapping items tie and the order
                // among equals is compared as well.
                sr->SetSortingOrder((r * 12 + i) % 5);
                items.push_back(io->GetTransform());
            }
        }
    }
    // Copies the whole pixel block, pitch times height, before the surface is freed, so that two
    // frames can be compared as strings.
    auto frame = [] {
        SDL_Surface* s = Screenshot::Render();
        std::string bytes(static_cast<const char*>(s->pixels),
                          static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
        SDL_FreeSurface(s);
        return bytes;
    };
    for (int f = 0; f < 12; ++f) {
        // Something moves at each level, a different part of the scene every frame.
        float t = static_cast<float>(f);
        // The strides pick other targets as f grows. In frame 1, group 1 moves, row 5 is stretched
        // to (1.05, 0.97), item 31 turns by 13 degrees and item 17 goes to row 3.
        groups[static_cast<size_t>(f) % groups.size()]->SetLocalPosition({-1.5f + 0.37f * t, 0.11f * t, 0});
        rows[static_cast<size_t>(f * 5) % rows.size()]->SetLocalScale({1.f + 0.05f * t, 1.f - 0.03f * t, 1});
        items[static_cast<size_t>(f * 31) % items.size()]->SetLocalRotationZ(13.f * t);
        // Even frames keep the item's world place and odd ones its local place, so both kinds of
        // re-parenting are mixed in with the other changes.
        items[static_cast<size_t>(f * 17) % items.size()]->SetParent(
            rows[static_cast<size_t>(f * 3) % rows.size()], f % 2 == 0);
        Step();
        std::string kept = frame();
        // Each transform set to where it is: every world matrix recomputed, none left from before.
        for (auto* list : {&groups, &rows, &items})
            for (Transform* x : *list)
                x->SetLocalPosition(x->LocalPosition());
        // Nothing steps between the two pictures and the local values are unchanged, so they must
        // match byte for byte; a stale matrix in the first one shows up as a difference.
        EXPECT_EQ(kept, frame()) << "frame " << f;
    }
}

} // namespace
