/*
 * Builds a small board and checks that a map tile keeps its ground and its match hint in separate
 * renderers, so that the blink fades the hint alone, and that the islet's tiles use another ground
 * sprite.
 */
#include "Support/BoardFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"

#include <vector>

namespace {

using MapTemplatesTest = TestSupport::BoardFixture;

TEST_F(MapTemplatesTest, TheTileBlinksItsHintAndNotItsGround) {
    BuildBoard(SmallDesign());
    Tidewold::GMapTile* tile = map->grids.At("3,2").Get();
    std::vector<Engine::SpriteRenderer*> renderers =
        tile->GetObject()->GetComponents<Engine::SpriteRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    // The order of the two renderers is not relied on: the ground is whichever one is not the
    // tile's `Icon()`.
    Engine::SpriteRenderer* ground = renderers[0] == tile->Icon() ? renderers[1] : renderers[0];
    EXPECT_EQ(ground->GetSprite()->Name(), "tile_grass");
    EXPECT_EQ(ground->SortingOrder(), 0);
    EXPECT_EQ(tile->Icon()->GetSprite()->Name(), "tile_hint");
    EXPECT_EQ(tile->Icon()->SortingOrder(), 1);
    EXPECT_FALSE(tile->Icon()->IsEnabled());
    EXPECT_EQ(tile->GetObject()->ChildCount(), 0);

    tile->OnTriggerMatchTip(true);
    StepSeconds(0.4f);
    EXPECT_LT(tile->Icon()->GetColor().a, 0.5f);
    EXPECT_EQ(ground->GetColor().a, 1.f);
    // It keeps blinking while the group is previewed.
    StepSeconds(0.8f);
    // At 1.2 s in all the hint is dim again, as it was at 0.4 s, which a single fade back to rest
    // would not give.
    EXPECT_TRUE(tile->Icon()->IsEnabled());
    EXPECT_LT(tile->Icon()->GetColor().a, 0.5f);

    // The islet's cells are sand.
    Tidewold::GMapTile* islet = map->grids.At("2,6").Get();
    for (Engine::SpriteRenderer* r : islet->GetObject()->GetComponents<Engine::SpriteRenderer>())
        if (r != islet->Icon()) {
            EXPECT_EQ(r->GetSprite()->Name(), "tile_sand");
        }
}

} // namespace
