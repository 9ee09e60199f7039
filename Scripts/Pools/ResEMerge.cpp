/*
 * Finds the shared currency sprite for a reward's type through the design assets, turning a
 * std::exception on the way into an error line and a null sprite.
 */
#include "Scripts/Pools/ResEMerge.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteLibrary.h"

#include <exception>

namespace Tidewold {

Engine::SpritePtr ResEMerge::GetRewardIcon(const DReward& reward) {
    try {
        return Engine::SpriteLibrary::Get(ResDesign::Design().AssetShare.CurrencyIcon(reward.type));
    } catch (const std::exception& e) {
        Engine::Log::Error("ResEMerge.GetRewardIcon {}: {}", static_cast<int>(reward.type), e.what());
        return nullptr;
    }
}

} // namespace Tidewold
