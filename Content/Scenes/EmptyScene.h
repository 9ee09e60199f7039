#pragma once

namespace Content::Scenes {

// A scene with only the main camera and its background colour.
void RegisterEmptyScene(int index);

} // namespace Content::Scenes
