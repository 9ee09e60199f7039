#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Moject/GsGather.h"

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

// A gathering source fixed to its cell: its uses come from the tile, and it neither moves, merges
// nor is shoveled. A darker stone background marks its cell.
class GsGatherFix : public GsGather {
public:
    static constexpr int BackgroundOrder = 2;

    Engine::Ref<Engine::SpriteRenderer> _fixTileBG;

    void OnInit(const Json& json) override;
    bool CanMove() override { return false; }
    bool CanMerge() override { return false; }
    bool CanBeShoveled() override { return false; }
};

} // namespace Tidewold
