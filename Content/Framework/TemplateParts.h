#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector2.h"
#include "Engine/UI/Text.h"

namespace Engine {
class SceneObject;
}

namespace Content::Framework {

// The small pieces UI templates are put together from.

// A rect child of the given size at an anchored position.
Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                           Engine::Vector2 at);
// A text that lets taps through to the button or panel under it.
Engine::Text* Label(Engine::SceneObject* o, int size, Engine::Color color,
                    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter);
// The object's text shows the localized word of this key.
void Word(Engine::SceneObject* o, const char* key);

} // namespace Content::Framework
