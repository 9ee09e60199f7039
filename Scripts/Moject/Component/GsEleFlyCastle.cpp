/*
 * Flies a unit into a castle slot and leaves its picture there. OnBuild picks the slot and starts
 * a tween sequence, LateUpdate keeps the camera on the unit while m_Flying is set, and the
 * sequence's callback ends in OnFlyEnd.
 */
#include "Scripts/Moject/Component/GsEleFlyCastle.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"

namespace Tidewold {

void GsEleFlyCastle::OnBuild(GsHomeUnit* home, GsHomeCastle* castle) {
    if (!home || !castle) {
        Engine::Log::Error("GsEleFlyCastle.OnBuild: no unit or no castle");
        return;
    }
    m_Home = home;
    m_Castle = castle;
    // The index is kept for the whole flight: the end point now and the icon at landing must
    // belong to the same slot.
    m_Index = castle->FillGridData();
    castle->FillCompleteCheck();
    const Engine::Vector3 end = castle->FillPosition(m_Index);
    if (Engine::SpriteRenderer* icon = home->Icon()) icon->SetSortingLayerID(GMapMap::SortLayerTouch);
    m_Flying = true;
    Engine::Transform* tran = home->GetTransform();
    // The callback holds a Ref instead of a bare pointer, because this component may be gone
    // before the sequence ends.
    Engine::Ref<GsEleFlyCastle> self(this);
    // Move and scale run side by side for FlyTime, so the callback comes after 0.5 seconds.
    Engine::Sequence::Create()
        .Append(Engine::Tweens::Move(tran, end, FlyTime))
        .Join(Engine::Tweens::Scale(tran, FlyScale, FlyTime))
        .AppendCallback([self] {
            if (GsEleFlyCastle* fly = self.Get()) fly->OnFlyEnd();
        })
        .SetTarget(GetObject());
}

void GsEleFlyCastle::LateUpdate() {
    if (!m_Flying) return;
    GsHomeUnit* home = m_Home.Get();
    GWoldCamera* camera = GWoldCamera::Ins.Get();
    if (home && camera) camera->SetTarget(home->Position() + CameraLift);
}

void GsEleFlyCastle::OnFlyEnd() {
    // Cleared before the checks, so the camera is released even if the unit has disappeared.
    m_Flying = false;
    GsHomeUnit* home = m_Home.Get();
    if (!home) return;
    GsHomeCastle* castle = m_Castle.Get();
    Engine::SpriteRenderer* icon = home->Icon();
    if (castle && icon) castle->FillGridIcon(icon->GetSprite(), m_Index);
    else if (!castle) Engine::Log::Error("GsEleFlyCastle {}: the castle went away during the flight", home->Data().id);
    // The unit goes even if the castle or the icon is missing, as its flight has no other end.
    Engine::Destroy(home->GetObject());
}

} // namespace Tidewold
