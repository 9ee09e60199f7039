#pragma once

namespace Content::Moject {

// Sprite names of the tips over items (assets/sprites/pictures.json, icons.json).
inline constexpr const char* kTimerCapsule = "tip_timer_capsule";
inline constexpr const char* kPriceGem = "btn_price_gem";
inline constexpr const char* kPriceFree = "btn_price_free";
inline constexpr const char* kBubble = "tip_bubble";
inline constexpr const char* kBubbleClosed = "tip_bubble_closed";
inline constexpr const char* kCountMapNormal = "count_map_normal";
inline constexpr const char* kCountMapFocus = "count_map_focus";
inline constexpr const char* kCountMapOver = "count_map_over";
inline constexpr const char* kTipVideo = "dlg_video";
inline constexpr const char* kBadgeCross = "badge_cross";

// The pooled tips over items:
// - "GTipTimerWorker": a dark rounded capsule under the item with the white time, the price button
//   (blue with the gem or coin price, green "Free"; the label's parent) and the advert icon beside it.
// - "GTipGACountMap": one bar segment 0.3 units wide, copied by the bar for each use, under a
//   sorting group.
// - "GTipHoverRwd": a white bubble with a tail over the item, the reward's picture and a badge at its
//   corner; grey with a cross while closed. The whole bubble is its button.
void RegisterTipTemplates();

} // namespace Content::Moject
