#pragma once
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvo {

// Transform and sizing helpers of the inline-icon text.
class TextEmojiExt {
public:
    // A new object under the parent (a UI object under a UI parent), with a new component T.
    template <typename T> static T* AddChild(Engine::Transform* parent, bool isWorldStays) {
        Engine::SceneObject* p = parent ? parent->GetObject() : nullptr;
        Engine::SceneObject* o = dynamic_cast<Engine::RectTransform*>(parent)
                                     ? Engine::SceneObject::Create<Engine::RectTransform>("GameObject")
                                     : Engine::SceneObject::Create("GameObject");
        o->SetParent(p, isWorldStays);
        return o->AddComponent<T>();
    }
    static void SetScaleXY(Engine::Transform* transform, Engine::Vector2 value);
    static void SetLocalPositionXY(Engine::Transform* transform, Engine::Vector2 value);
    // The sprite's pixel size times scale, shrunk to fit: wide sprites by width first, tall ones by
    // height first.
    static Engine::Vector2 GetRatioSizeByMax(const Engine::Sprite& sprite, float maxWidth, float maxHeight,
                                             float scale);
};

} // namespace Kelvo
