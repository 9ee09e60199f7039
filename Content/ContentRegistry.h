#pragma once

namespace Content {

// Registers every scene and template of the game with the running engine.
void RegisterAll();

} // namespace Content
