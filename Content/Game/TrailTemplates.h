#pragma once

namespace Content::Game {

// "MojTrail": the trail behind a thrown item, on the items' "Goods" layer (its order follows the
// item's icon): a pale gold strip 0.3 wide at the item narrowing to nothing, fading out over 0.3 s.
inline constexpr float kMojTrailLife = 0.3f;
inline constexpr float kMojTrailWidth = 0.3f;

void RegisterTrailTemplates();

} // namespace Content::Game
