#pragma once

namespace Engine {

// How a sprite or a UI graphic is drawn: as it is, or in grey (disabled, locked, unavailable looks).
enum class Material { Default, Grey };

} // namespace Engine
