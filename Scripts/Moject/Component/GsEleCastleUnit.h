#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Tidewold {

// A slot icon on a castle: drawn just above the castle picture, in the order of the slots.
class GsEleCastleUnit : public Engine::Behaviour {
protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::SpriteRenderer> mRender;
    Engine::Ref<Engine::SpriteRenderer> mParent;
};

} // namespace Tidewold
