#include "Runtime/Extend/ExtTween.h"

#include "Engine/Tween/Tweens.h"

namespace Kelvo {

// Targeted as well as grouped by ui: their callbacks usually act on ui, so they are dropped with it.
Engine::Sequence ExtTween::Sequence(const Engine::Object* ui) {
    return Engine::Sequence::Create().SetId(Engine::TweenId(ui)).SetTarget(ui);
}

Engine::Sequence ExtTween::Delay(float duration) {
    return Engine::Sequence::Create().AppendInterval(duration);
}

Engine::Sequence ExtTween::Delay(const Engine::Object* ui, float delaySeconds, std::function<void()> action) {
    return Engine::Sequence::Create()
        .AppendInterval(delaySeconds)
        .AppendCallback(std::move(action))
        .SetId(Engine::TweenId(ui))
        .SetTarget(ui);
}

void ExtTween::ClearActions(const Engine::Object* ui, bool complete) {
    Engine::Tweens::KillById(Engine::TweenId(ui), complete);
}

} // namespace Kelvo
