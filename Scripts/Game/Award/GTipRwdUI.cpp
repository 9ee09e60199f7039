/*
 * Flies a pooled icon across the HUD and hands it back once it lands. Both flights run the same
 * course: set the sprite, kill what still moves the transform, place it, start the tween, and call
 * BackToPool from the callback at its end.
 */
#include "Scripts/Game/Award/GTipRwdUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Game/GWoldAct.h"

namespace Tidewold {

namespace {

constexpr int kPathResolution = 10;

} // namespace

void GTipRwdUI::SetIcon(Engine::SpritePtr sprite, bool nativeSize) {
    Engine::Image* image = icon.Get();
    // Only the picture is lost here: the flight goes on, so the object still returns to its pool.
    if (!image) {
        Engine::Log::Error("GTipRwdUI: no icon image; the flight shows nothing");
        return;
    }
    image->SetSprite(std::move(sprite));
    if (nativeSize) image->SetNativeSize();
}

void GTipRwdUI::Show(DReward::Type reward, Engine::SpritePtr sprite, Engine::Vector3 center,
                     Engine::Vector3 target, int total, int index) {
    (void)reward;
    (void)total;
    SetIcon(std::move(sprite), false);
    Engine::Transform* t = GetTransform();
    // A copy back from the pool may still be on its way somewhere.
    Engine::Tweens::Kill(t);
    // Scatters the icons of a batch to either side of the centre and 0.8 to 1.6 units below it.
    const float u = Engine::Random::Range(-0.8f, 0.8f);
    const float v = Engine::Random::Range(-1.6f, -0.8f);
    t->SetPosition({center.x + u, center.y + v, 0});
    t->SetLocalScale({0, 0, 0});
    Engine::Ref<GTipRwdUI> self(this);
    // With TimeScale 0.25, icon 3 waits 0.0625 s, scales up for about 0.042 s, rests as long, then
    // flies for 0.8 s and lands after about 0.95 s.
    Engine::Sequence::Create()
        .AppendInterval(static_cast<float>(index) * TimeScale / 12)
        .Append(Engine::Tweens::Scale(t, 1.f, TimeScale / 6).SetEase(&Engine::Ease::OutBack))
        .AppendInterval(TimeScale / 6)
        .Append(Engine::Tweens::Move(t, target, TimeMovingLine).SetEase(&Engine::Ease::InBack))
        .AppendCallback([self] {
            if (self) self->BackToPool();
        })
        .SetTarget(t);
}

void GTipRwdUI::FlyAlong(Engine::SpritePtr sprite, Engine::Vector3 start, std::vector<Engine::Vector3> points,
                         float duration) {
    SetIcon(std::move(sprite), true);
    Engine::Transform* t = GetTransform();
    Engine::Tweens::Kill(t);
    t->SetPosition(start);
    Engine::Ref<GTipRwdUI> self(this);
    Engine::Tweens::Path(t, std::move(points), duration, kPathResolution).OnComplete([self] {
        // The object may be gone before the flight ends, so the handle is tested before use.
        if (self) self->BackToPool();
    });
}

Engine::Vector3 GTipRwdUI::BoardToHud(Engine::Vector3 world) {
    Engine::Camera* main = Engine::Camera::Main();
    Engine::Camera* ui = GWoldAct::Ins ? GWoldAct::Ins->CamUI.Get() : nullptr;
    return main && ui ? Engine::Camera::ConvertWorldPoint(*main, *ui, world) : world;
}

void GTipRwdUI::BackToPool() {
    if (auto* pool = Kelvo::MonoPoolMgr::Ins.Get()) {
        pool->DeSpawn(GetObject(), 0);
    } else {
        Engine::Destroy(GetObject());
    }
}

} // namespace Tidewold
