#pragma once

namespace Content::Map {

// Sprite names of the islet panel's pictures (assets/sprites/pictures.json).
inline constexpr const char* kIsletPlate = "islet_plate";
inline constexpr const char* kIsletBarBack = "islet_bar_back";
inline constexpr const char* kIsletBar = "islet_bar";

// "MapLockedIslet": the islet's small panel over its focus cell, a world-space canvas ("Canvas",
// scale 0.01: one canvas unit is a picture pixel) raised a little above the cell's centre. A rounded
// cream plate with the wanted goods' icon ("Icon") on the left, the count ("Amount", "1/3") on the
// right over a progress bar ("Bar", filled from the left over its darker back). It takes no taps.
void RegisterIsletTemplates();

} // namespace Content::Map
