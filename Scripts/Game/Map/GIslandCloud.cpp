/*
 * Holds the tile and the picture of one fog cloud. On waking, a cloud hands its taps to a receiver
 * shared by the clouds; after that, the fog code picks its look through SetFog, an index into the
 * design's sprite list.
 */
#include "Scripts/Game/Map/GIslandCloud.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Scripts/Game/Touch/GTouchCloud.h"

namespace Tidewold {

void GIslandCloud::Awake() {
    if (auto* tap = GetComponent<Kelvo::TapCollider2DEvent>()) tap->iTap = &GTouchCloud::Ins;
}

Engine::SpriteRenderer* GIslandCloud::Sprite() const {
    auto* sprite = GetObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (!sprite) Engine::Log::Error("GIslandCloud {}: the cloud has no sprite renderer", GetObject()->Name());
    return sprite;
}

void GIslandCloud::SetFog(int index) {
    Engine::SpriteRenderer* sprite = Sprite();
    if (!sprite) return;
    const std::vector<std::string>& fogs = ResDesign::Design().AssetShare.fogs;
    // Tested before the cast below: -1 turned into size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(fogs.size())) {
        Engine::Log::Error("GIslandCloud: the design has no fog sprite {} ({} listed)", index, fogs.size());
        return;
    }
    sprite->SetSpriteName(fogs[static_cast<size_t>(index)]);
}

} // namespace Tidewold
