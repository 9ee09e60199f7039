#pragma once

namespace Content::Scenes {

// The title screen: the game's name over the sea; it hands over to the loading screen.
void RegisterInitScene(int index);
// The loading screen: a bar that fills, its "Loading... N%" label and a glow on the bar's front.
void RegisterLoadScene(int index);

} // namespace Content::Scenes
