/*
 * Turns a token into a base worker through the pop-up queue. OnBuild waits and then pushes an
 * entry, whose action calls BeRecycle. That frees the cell and grants the worker at once; the
 * flight to the counter and the shrinking token are pictures that run afterwards. The delayed
 * callbacks hold references and check them, since the token or the HUD may be gone by then.
 */
#include "Scripts/Moject/GsWorker.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/GUI/GUIGame.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GWoldWorker.h"

#include <memory>
#include <string>

namespace Tidewold {

namespace {

// Does nothing in a scene without the worker manager.
void RefreshCounter() {
    if (GWoldWorker* workers = GWoldWorker::Ins.Get()) workers->UIWorkerRefresh();
}

} // namespace

void GsWorker::OnBuild(const DGoodsItem& data, GenBy genBy) {
    Goods::OnBuild(data, genBy);
    // A pooled token may have been recycled before, and with the flag still set BeRecycle would
    // refuse it.
    m_Recycled = false;
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!app) {
        Engine::Log::Error("GsWorker {}: no app to queue the token later", data.id);
        return;
    }
    Engine::Ref<GsWorker> self(this);
    // Copied for the log lines, because the caller's data need not live until the delay ends.
    const std::string id = data.id;
    app->PostDelayed(QueueDelay, [self, id] {
        // Gone within the wait: there is nothing to turn into a worker.
        if (!self || self->IsRemoved()) return;
        InteractMgr* queue = InteractMgr::Ins.Get();
        if (!queue) {
            Engine::Log::Error("GsWorker {}: no pop-up queue", id);
            return;
        }
        queue->Push(std::make_shared<Interact>(
            InteractName,
            [self](const InteractPtr&) {
                if (self) self->BeRecycle(0);
            },
            true));
    });
}

// Compares the object and not just the cell's occupancy, as another item may stand there by now.
bool GsWorker::StandsOnItsCell() const {
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<Goods>* at = map ? map->items.Find(Coord()) : nullptr;
    return at && at->Get() == this;
}

void GsWorker::BeRecycle(int index) {
    // Shovelled or thrown away while its entry waited: the entry is over and grants nothing.
    if (m_Recycled || IsRemoved() || !StandsOnItsCell()) return;
    // Set before anything else happens, so a second call cannot grant another worker.
    m_Recycled = true;
    HoverArrowHide();
    // Read before the token leaves its tile, as the flight starts from this point.
    const Engine::Vector3 world = Position();
    GWoldGameAR::MojTileRemove(this);
    // Granted before the flight, so a missing HUD costs the player the picture but not the worker.
    OwnProfile::Ins().WorkerByRecycle();
    FlyToCounter(world, index);

    Engine::Ref<GsWorker> self(this);
    // The object outlives its place on the board by 0.85 seconds, 0.35 of waiting and 0.5 of
    // shrinking, and then goes back by DeSpawn.
    Engine::Tweens::Scale(GetTransform(), ShrinkScale, ShrinkTime).SetDelay(ShrinkDelay).OnComplete([self] {
        if (self) self->DeSpawn();
    });
}

void GsWorker::FlyToCounter(Engine::Vector3 world, int index) {
    GUIProfile* profile = GUIProfile::Ins.Get();
    Engine::Image* counter = profile ? profile->icoWorker.Get() : nullptr;
    GUIGame* hud = GUIGame::Ins.Get();
    Engine::RectTransform* parent = hud ? hud->TransOther.Get() : nullptr;
    GWoldAct* act = GWoldAct::Ins.Get();
    Engine::Camera* ui = act ? act->CamUI.Get() : nullptr;
    Engine::Camera* main = Engine::Camera::Main();
    // Without both ends of the flight there is no landing to refresh the counter, so it is done
    // here.
    if (!counter || !parent || !ui || !main) {
        Engine::Log::Error("GsWorker {}: no worker counter to fly to", Data().id);
        RefreshCounter();
        return;
    }

    Engine::Transform* icon = counter->GetTransform();
    // The board and the HUD have different cameras. The point goes through the screen to keep the
    // copy where the token is seen, and takes the icon's depth to lie in its plane.
    Engine::Vector3 start = ui->ScreenToWorldPoint(main->WorldToScreenPoint(world));
    start.z = icon->Position().z;
    auto* copy = Engine::SceneObject::Create<Engine::RectTransform>(FlyName, parent->GetObject());
    // The copy takes the counter's layer so that the same camera draws both.
    copy->SetLayer(counter->GetObject()->Layer());
    if (auto* from = counter->GetObject()->GetTransformAs<Engine::RectTransform>())
        copy->GetTransformAs<Engine::RectTransform>()->SetSizeDelta(from->GetRect().Size());
    auto* image = copy->AddComponent<Engine::Image>();
    image->SetSprite(Icon() ? Icon()->GetSprite() : counter->GetSprite());
    image->PreserveAspect = true;
    // The passing picture must not catch taps meant for the HUD.
    image->RaycastTarget = false;
    Engine::Transform* t = copy->GetTransform();
    t->SetPosition(start);

    const Engine::Vector3 drift = start + Drift;
    // From a start at (0, 0) the copy drifts to (1, -0.75), swings through (0, -1.5) and rises to
    // the icon.
    const Engine::Vector3 dip{start.x, start.y - CurveDip, start.z};
    // Index 0 flies 0.75 seconds and index 2 flies 1.25, so tokens sent together land one after
    // another.
    const float fly = FlyTime + FlyTimePerIndex * static_cast<float>(index);
    Engine::Ref<Engine::SceneObject> flying(copy);
    Engine::Ref<Engine::Transform> pulse(icon);
    // The drift runs first; the path and the shrinking then share the same time. Landing destroys
    // the copy and refreshes the counter, even if the icon to pulse is gone.
    Engine::Sequence::Create()
        .Append(Engine::Tweens::Move(t, drift, DriftTime))
        .Append(Engine::Tweens::Path(t, {drift, dip, icon->Position()}, fly, FlyResolution))
        .Join(Engine::Tweens::Scale(t, FlyScale, fly))
        .SetTarget(copy)
        .OnComplete([flying, pulse] {
            if (flying) Kelvo::GameApp::Destroy(flying.Get());
            RefreshCounter();
            Engine::Transform* p = pulse.Get();
            if (!p) return;
            // A pulse still running from an earlier landing is stopped, so two tweens do not fight
            // over the scale. The new one ends at exactly 1.
            Engine::Tweens::Kill(p);
            Engine::Sequence::Create()
                .Append(Engine::Tweens::Scale(p, PulseScale, PulseUpTime))
                .Append(Engine::Tweens::Scale(p, 1.f, PulseDownTime))
                .SetTarget(p);
        });
}

} // namespace Tidewold
