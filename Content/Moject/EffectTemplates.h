#pragma once

namespace Content::Moject {

// Sprite names of the effects' pictures (assets/sprites/icons.json, pictures.json).
inline constexpr const char* kSparkle = "vfx_sparkle";
inline constexpr const char* kRing = "vfx_ring";
inline constexpr const char* kHalo = "vfx_halo";

// The pooled effects of merges and top-level items:
// - "VFxMerge31", "VFxMerge52": a burst of sparkles on the root over a soft ring that spreads on a
//   child "Ring"; the large one wider and denser. Each goes back to its pool by itself about 1 s
//   after it is spawned.
// - "GoodsMaxMagicVFx": the glow of a reward item, two looping sparkle layers "Front1", "Front2".
// - "GoodsMaxCrystalVFx": the glow of a box or crystal, a halo disc "Back2" and sparkles "Back1"
//   behind the item, sparkles "Front1", "Front2" in front.
// The glows sort themselves around the item's icon.
void RegisterEffectTemplates();

} // namespace Content::Moject
