/*
 * Turns a two-finger pinch into a size change of the map camera. Each Update converts both touches
 * to world points, compares their distance with that of the points kept from the last frame, and
 * hands the scaled difference to GWoldCamera. The hold check of GTouchMoject runs every frame,
 * pinch or not.
 */
#include "Scripts/Game/Touch/GTouchZoom.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Touch/GTouchMoject.h"

namespace Tidewold {

bool GTouchZoom::isMulTap() const {
    return Engine::Input::TouchCount() > 1;
}

void GTouchZoom::Start() {
    if (GWoldCamera* cam = GWoldCamera::Ins.Get()) _camera = cam->Camera();
}

Engine::Camera* GTouchZoom::MapCamera() {
    // A camera made after this component started is taken at its first pinch.
    if (!_camera)
        if (GWoldCamera* cam = GWoldCamera::Ins.Get()) _camera = cam->Camera();
    return _camera.Get();
}

Engine::Vector3 GTouchZoom::FingerWorld(Engine::Camera& cam, int index) const {
    const Engine::Vector2 p = Engine::Input::GetTouch(index).Position;
    return cam.ScreenToWorldPoint({p.x, p.y, 0});
}

void GTouchZoom::Update() {
    const int fingers = Engine::Input::TouchCount();
    // Lifting or adding a finger ends the pinch; without this the next one would be measured from
    // old points and the size would jump.
    if (fingers != 2) isInit = false;
    if (fingers == 2) {
        GWoldCamera* rig = GWoldCamera::Ins.Get();
        Engine::Camera* cam = MapCamera();
        if (rig && cam) {
            if (!isInit) {
                touch1 = FingerWorld(*cam, 0);
                touch2 = FingerWorld(*cam, 1);
                isInit = true;
            }
            const float before = (touch1 - touch2).XY().Magnitude();
            touch1 = FingerWorld(*cam, 0);
            touch2 = FingerWorld(*cam, 1);
            const float after = (touch1 - touch2).XY().Magnitude();
            // Fingers going from 4 to 5 units apart give 1 / -5 = -0.2. In a pinch's first frame
            // both distances come from the same touches, so nothing changes.
            rig->DeltaOrthographic((after - before) / PinchRatio);
        }
    }
    // After the pinch, so a second finger landing this frame already stops the hold.
    GTouchMoject::Ins.OnTapHangValid();
}

} // namespace Tidewold
