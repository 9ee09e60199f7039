/*
 * Plays a reward popup as one sequence of wait, appear, hold, rise and fade, ending in BackToPool.
 * Show resets scale and alpha first, because a reused copy may still have the values its last run
 * ended with.
 */
#include "Scripts/Game/Award/GTipRwdWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Pools/ResEMerge.h"

#include <fmt/format.h>

namespace Tidewold {

void GTipRwdWorld::Show(const DReward& reward, Engine::Vector3 center, int index) {
    if (Engine::Image* image = icon.Get()) image->SetSprite(ResEMerge::GetRewardIcon(reward));
    // A gain shows its sign, as +5; zero and negatives print as they are, 0 or -5.
    if (Engine::Text* label = text.Get())
        label->SetText(reward.num > 0 ? fmt::format("+{}", reward.num) : fmt::format("{}", reward.num));
    else
        Engine::Log::Error("GTipRwdWorld: no text; the popup shows no amount");
    Engine::Transform* t = GetTransform();
    // A copy back from the pool may still be rising somewhere.
    Engine::Tweens::Kill(t);
    t->SetPosition(center);
    // Hidden until its turn in the batch.
    t->SetLocalScale({0, 0, 0});
    Engine::CanvasGroup* fade = group.Get();
    if (fade) fade->SetAlpha(1.f);
    Engine::Ref<GTipRwdWorld> self(this);
    Engine::Sequence seq = Engine::Sequence::Create();
    // Popup 2 waits 1.2 s, holds 0.3 s, rises for 0.5 s and fades for 0.3 s, so it is done at 2.3
    // s.
    seq.AppendInterval(static_cast<float>(index) * IndexStep)
        .AppendCallback([self] {
            if (self) self->GetTransform()->SetLocalScale({1, 1, 1});
        })
        .AppendInterval(HoldTime)
        .Append(Engine::Tweens::MoveY(t, center.y + Rise, RiseTime));
    // Without a group the same time passes with no fade, so the popup lasts as long either way.
    if (fade)
        seq.Append(Engine::Tweens::Fade(fade, 0.f, HoldTime));
    else
        seq.AppendInterval(HoldTime);
    seq.AppendCallback([self] {
           if (self) self->BackToPool();
       })
        .SetTarget(t);
}

void GTipRwdWorld::BackToPool() {
    if (auto* pool = Kelvo::MonoPoolMgr::Ins.Get()) {
        pool->DeSpawn(GetObject(), 0);
    } else {
        Engine::Destroy(GetObject());
    }
}

} // namespace Tidewold
