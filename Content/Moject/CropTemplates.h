#pragma once

namespace Content::Moject {

// The crops' pictures and effects:
// - "CropCoolDown", "CropWithered": a sprite renderer with the picture a crop shows while it cools
//   down and once it has withered (the crop rows name them).
// - "FxMark1": slow green motes drifting up from a crop that is not ripe; "FxMark2": golden sparkles
//   rising over a ripe crop. Each loops until the crop changes it, one particle system on the root
//   whose order the crop sets above its icon.
inline constexpr const char* kCropCoolDown = "CropCoolDown";
inline constexpr const char* kCropWithered = "CropWithered";
inline constexpr const char* kFxMark1 = "FxMark1";
inline constexpr const char* kFxMark2 = "FxMark2";

// Sprite names of the pictures (assets/sprites/icons.json, pictures.json).
inline constexpr const char* kSpriteCropCoolDown = "crop_cooldown";
inline constexpr const char* kSpriteCropWithered = "crop_withered";
inline constexpr const char* kSpriteMote = "vfx_mote";

void RegisterCropTemplates();

} // namespace Content::Moject
