#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <string>

namespace Tidewold {

struct DGoodsItem;

// Swaps an NPC fragment for the goods of its level's conversion row once the player owns the finished
// NPC the fragment would build. A fragment found replaceable stays so for the scene: owning an NPC is
// never undone.
class EMgrConvert : public Kelvo::MonoSingleton<EMgrConvert> {
public:
    // Goods id -> index of its row in XlsShare::Converts.
    Engine::OrderedMap<std::string, int> converts;

    // Whether this fragment must be replaced.
    bool NpcNeed(const DGoodsItem& goods);
    // The replacement; only after NpcNeed gave true. A conversion row naming no goods row is an error
    // of the design: std::runtime_error.
    const DGoodsItem& NpcConvert(const DGoodsItem& goods) const;

protected:
    void Start() override {}
};

} // namespace Tidewold
