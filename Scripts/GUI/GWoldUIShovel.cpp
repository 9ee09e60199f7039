/*
 * Handles the shovel button as a small press machine: isTapDown marks a press under way and
 * isTapHang says it has become a drag. A drag starts from the hang event, from movement or from
 * the hold timer in LateUpdate, and OnTapMove then carries the button and the map trigger. Every
 * press ends in Release, which resets the visuals and opens either the help or the confirmation
 * for the item under the trigger. Visibility is separate: OpenCheck shows the button by level, on
 * map load or on a level reward.
 */
#include "Scripts/GUI/GWoldUIShovel.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Dialog/Moject/ShovelHowDlg.h"
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/ShovelTrigger.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsNpcRole.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace Tidewold {

void GWoldUIShovel::Awake() {
    EvIsland::Ins().OnMapLoaded.Add(this, &GWoldUIShovel::OnMapLoaded);
    EvProfile::Ins().OnAwardLvlUpgrade.Add(this, &GWoldUIShovel::OpenCheck);
    // Remembers that the level handler is attached, so that OpenCheck and OnDestroy remove it only
    // while it is.
    m_LvlListening = true;
}

void GWoldUIShovel::OnDestroy() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &GWoldUIShovel::OnMapLoaded);
    if (m_LvlListening) EvProfile::Ins().OnAwardLvlUpgrade.Remove(this, &GWoldUIShovel::OpenCheck);
}

void GWoldUIShovel::Start() {
    ReadRestPos();
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!app) return;
    // The delayed call tests this reference first, as the button may be gone by the time it runs.
    Engine::Ref<GWoldUIShovel> self(this);
    app->PostDelayed(SettleDelay, [self] {
        // A press already under way has moved the button out of its slot.
        if (self && !self->isTapDown) self->ReadRestPos();
    });
}

void GWoldUIShovel::ReadRestPos() {
    m_LocPos = GetTransform()->LocalPosition();
    m_WorldPos = GetTransform()->Position();
}

// Hides first and lets OpenCheck decide; the null row is fine because the check reads the level
// from OwnProfile.
void GWoldUIShovel::OnMapLoaded() {
    GetObject()->SetActive(false);
    OpenCheck(nullptr);
}

void GWoldUIShovel::OpenCheck(const DLevelItem*) {
    // At level 7 the button stays as it is and keeps listening; at level 8 it appears and stops
    // listening, since the gate has been passed.
    if (OwnProfile::Ins().Level < OpenLevel) return;
    GetObject()->SetActive(true);
    if (m_LvlListening) {
        EvProfile::Ins().OnAwardLvlUpgrade.Remove(this, &GWoldUIShovel::OpenCheck);
        m_LvlListening = false;
    }
}

// Problems end as a log entry, so a missing layout does not stop a press or the rest of Release.
void GWoldUIShovel::SetLayoutOn(bool on) {
    try {
        Engine::SceneObject* parent = GetObject()->Parent();
        auto* layout = parent ? parent->GetComponent<Engine::HorizontalLayoutGroup>() : nullptr;
        if (!layout) throw std::runtime_error("the button's parent has no row layout");
        layout->SetEnabled(on);
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldUIShovel: {}", e.what());
    }
}

void GWoldUIShovel::OnTapDown(Engine::PointerEventData&) {
    timeTap = 0;
    isTapDown = true;
    isTapHang = false;
    // Out of its slot while it is carried.
    SetLayoutOn(false);
}

void GWoldUIShovel::OnTapHang(Engine::PointerEventData&) {
    isTapHang = true;
    timeTap = 0;
}

void GWoldUIShovel::OnTapMove(Engine::PointerEventData& e) {
    if (!isTapDown) return;
    // Happens on the first move, even below the drag threshold; Release brings the text and the
    // colour back.
    if (Engine::SceneObject* text = m_Text.Get()) text->SetActive(false);
    if (Engine::Image* image = m_Image.Get()) image->SetColor({0, 0, 0, 0});
    const Engine::Vector2 moved = e.Position - e.PressPosition;
    // The distance is measured from the press point: 6 by 8 pixels gives exactly 10 and is still a
    // press, 6 by 9 gives about 10.8 and is a drag.
    if (!isTapHang && std::hypot(moved.x, moved.y) > MoveSlop) {
        isTapHang = true;
        timeTap = 0;
    }
    if (!isTapHang) return;

    const Engine::Vector3 screen{e.Position.x, e.Position.y, 0};
    if (GWoldAct* act = GWoldAct::Ins.Get(); act && act->CamUI) {
        Engine::Vector3 p = act->CamUI->ScreenToWorldPoint(screen);
        // Keeps the depth of the rest position instead of the one the camera conversion returns.
        p.z = m_WorldPos.z;
        GetTransform()->SetPosition(p);
    }
    ShovelTrigger* trigger = m_Trigger.Get();
    Engine::Camera* map = Engine::Camera::Main();
    if (!trigger || !map) return;
    Engine::Vector3 at = map->ScreenToWorldPoint(screen);
    at.z = 0;
    trigger->GetTransform()->SetPosition(at);
    // Woken only after it has been moved, so it does not become active at the place of the last
    // drag.
    if (!trigger->GetObject()->ActiveSelf()) trigger->GetObject()->SetActive(true);
}

void GWoldUIShovel::OnTapUp(Engine::PointerEventData&) {
    Release();
}

// Times a finger that rests without moving, which OnTapMove alone would not turn into a drag. At
// 0.016 s a frame the 19th frame reaches 0.304 s and passes HangTime.
void GWoldUIShovel::LateUpdate() {
    if (Engine::Input::TouchCount() > 0) {
        if (isTapDown && !isTapHang) {
            timeTap += Engine::Time::DeltaTime();
            if (timeTap >= HangTime) {
                isTapHang = true;
                timeTap = 0;
            }
        }
    } else if (isTapDown) {
        // The finger left without a release reaching the button.
        Release();
    }
}

// Goes from the hovered tile to its grid key and looks up the item stored there. NPC makers, items
// for which IsFour holds and items that refuse shoveling count as nothing found.
Goods* GWoldUIShovel::ShovelableUnderTrigger() const {
    ShovelTrigger* trigger = m_Trigger.Get();
    GMapTile* tile = trigger ? trigger->m_Hover() : nullptr;
    GMapMap* map = GMapMap::Ins.Get();
    if (!tile || !map) return nullptr;
    const Engine::Ref<Goods>* found = map->items.Find(GMapGrid::GetKey(tile->Coord()));
    Goods* item = found ? found->Get() : nullptr;
    if (!item || item->IsRemoved()) return nullptr;
    if (dynamic_cast<GsNpcRole*>(item) || item->IsFour() || !item->CanBeShoveled()) return nullptr;
    return item;
}

void GWoldUIShovel::Release() {
    GetTransform()->SetLocalPosition(m_LocPos);
    // Must be read before the trigger is cleared below, because the hovered tile comes from the
    // trigger.
    Goods* target = ShovelableUnderTrigger();
    if (ShovelTrigger* trigger = m_Trigger.Get()) {
        trigger->GetObject()->SetActive(false);
        trigger->RemoveAll();
    }
    if (Engine::SceneObject* text = m_Text.Get()) text->SetActive(true);
    if (Engine::Image* image = m_Image.Get()) image->SetColor({1, 1, 1, 1});
    // The row layout returns only once the button is back at its rest position.
    SetLayoutOn(true);

    // Both OnTapUp and LateUpdate can get here for one press; the second call repeats the visual
    // reset and stops, so no dialog opens twice.
    if (!isTapDown) return;
    // Copied before the flags are cleared; they are reset first so that the dialogs open with the
    // press already finished.
    const bool wasDrag = isTapHang;
    isTapDown = false;
    isTapHang = false;
    if (!wasDrag) {
        OnTapClick();
        return;
    }
    if (target) ShovelSureDlg::SetData(target);
}

void GWoldUIShovel::OnTapClick() {
    Kelvo::UIDlgMgr::ShowDlg<ShovelHowDlg>();
}

} // namespace Tidewold
