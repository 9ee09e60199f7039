/*
 * Small helpers that create and set up UI children for the template builders. Picture and
 * SpriteButton both go through Child for size and position, then add their components and return
 * the one the caller is likely to wire into a dialog.
 */
#include "Content/Framework/TemplateParts.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/RichText/TextLocalize.h"

namespace Content::Framework {

Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                           Engine::Vector2 at) {
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>(name, parent);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
}

// Adds the text to an existing object, unlike the header's template overload, which creates the
// child as well.
Engine::Text* Label(Engine::SceneObject* o, int size, Engine::Color color, Engine::TextAnchor align) {
    auto* text = o->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(align);
    text->SetColor(color);
    text->RaycastTarget = false;
    return text;
}

// Adds only the localizer, so the object needs its own text; the builders call Label on it first.
void Word(Engine::SceneObject* o, const char* key) {
    o->AddComponent<Kelvo::TextLocalize>()->key = key;
}

Engine::Image* Picture(const char* name, Engine::SceneObject* parent, const char* sprite, Engine::Vector2 size,
                       Engine::Vector2 at) {
    auto* image = Child(name, parent, size, at)->AddComponent<Engine::Image>();
    image->SetSpriteName(sprite);
    image->RaycastTarget = false;
    return image;
}

Kelvo::UIButton* SpriteButton(const char* name, Engine::SceneObject* parent, const char* sprite, Engine::Vector2 size,
                              Engine::Vector2 at) {
    auto* o = Child(name, parent, size, at);
    // The raycast target stays on here, unlike in Picture, because this image is what catches the
    // button's taps.
    o->AddComponent<Engine::Image>()->SetSpriteName(sprite);
    return o->AddComponent<Kelvo::UIButton>();
}

} // namespace Content::Framework
