/*
 * Tells a volume callback whether the sound or the music volume changed.
 */
#pragma once
#include <functional>

namespace Kelvo {

enum class SoundType { Sound = 0, Music = 1 };

using AudioCallBack = std::function<void(SoundType)>;

} // namespace Kelvo
