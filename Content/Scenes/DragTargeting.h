#pragma once

namespace Content::Scenes {

// The board's picture of the drop marker (assets/sprites/pictures.json): a white diamond outline,
// tinted yellow or red by the marker.
inline constexpr const char* kTileFocusSprite = "tile_focus";
// Its pulse, looping while an item is dragged.
inline constexpr float kTileFocusTime = 0.8f;

// The drag layer of the board scene: the touch sink, the drop marker under the held item (a
// pulsing diamond outline, drawn above the tiles and below every item) and the trigger, without a
// picture, that finds the cell under the item.
void BuildDragTargeting();

} // namespace Content::Scenes
