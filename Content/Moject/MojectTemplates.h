#pragma once

namespace Content::Moject {

// The board item templates: "Moj" for one cell, "MojFour" for a two-by-two block. Each has a box
// collider on the "TapMoject" layer with a tap forwarder and an animator on the root, and the
// picture on a child "Icon" (sorting layer "Goods"), so that the squash feedback scales the picture
// alone. The factory adds the item component.
inline constexpr const char* kMoj = "Moj";
inline constexpr const char* kMojFour = "MojFour";
// The picture's object; in "MojFour" it sits under "Body", which doubles its size.
inline constexpr const char* kIconName = "Icon";

void RegisterMojectTemplates();

} // namespace Content::Moject
