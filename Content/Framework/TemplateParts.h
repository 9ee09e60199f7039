#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector2.h"
#include "Engine/UI/Text.h"

namespace Engine {
class Image;
}
namespace Kelvo {
class UIButton;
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
// A picture child that lets taps through.
Engine::Image* Picture(const char* name, Engine::SceneObject* parent, const char* sprite, Engine::Vector2 size,
                       Engine::Vector2 at);
// A button child drawn with the given sprite.
Kelvo::UIButton* SpriteButton(const char* name, Engine::SceneObject* parent, const char* sprite, Engine::Vector2 size,
                              Engine::Vector2 at);
// A centred label child of the given size that lets taps through; T may be a rich-text kind.
template <typename T = Engine::Text>
T* Label(const char* name, Engine::SceneObject* parent, Engine::Vector2 size, Engine::Vector2 at, int fontSize,
         Engine::Color color) {
    auto* text = Child(name, parent, size, at)->AddComponent<T>();
    text->SetFontSize(fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->RaycastTarget = false;
    return text;
}

} // namespace Content::Framework
