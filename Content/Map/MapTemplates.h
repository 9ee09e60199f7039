#pragma once

namespace Content::Map {

// Sprite names of the map's pictures (assets/sprites/pictures.json).
inline constexpr const char* kTileGrass = "tile_grass";
inline constexpr const char* kTileSand = "tile_sand";
inline constexpr const char* kTileHint = "tile_hint";
inline constexpr const char* kTileRing = "tile_ring";
inline constexpr const char* kTileFix = "tile_fix";
inline constexpr const char* kFog0 = "fog_0";

// The hint's blink: an alpha pulse that calls OnBlinkBegin at its start and OnBlinkOver at its end.
inline constexpr const char* kTileWait = "TileWait";
inline constexpr float kTileWaitTime = 0.8f;

// The pooled map objects:
// - "MapTile": the cell view. Two renderers on the root and no child objects (the tutorial's hole
//   becomes the first child): the hint first, so that the blink's alpha track drives it, then the
//   grass diamond drawn below it.
// - "MapFog": a cloud over a closed cell, with a box collider over the cell and a tap forwarder.
// - "TileFix": a darker stone diamond under a fixed gathering source.
// - "TileHome": an empty holder of an item ghost or a castle cell icon.
// - "GTipHomeTips": a small icon shown over an item, the picture on a child.
// - "VFxBuildComplete": two particle children, the first drawn behind the item, the second in front.
void RegisterMapTemplates();

} // namespace Content::Map
