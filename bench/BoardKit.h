#pragma once
// Small hands on the built board that the board benches share: rows by id, the item on a cell,
// putting and clearing items, pools, frames and the manual clock.
#include "Design/Utility/ResFunc.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "bench/BuiltBoard.h"

#include <chrono>
#include <memory>
#include <string>

namespace BenchBoard {

inline const DGoodsItem& RowOf(const std::string& id) {
    return *ResFunc::Ins().GoodsById(id);
}

inline Goods* ItemAt(const std::string& key) {
    const Engine::Ref<Goods>* at = GMapMap::Ins->items.Find(key);
    return at ? at->Get() : nullptr;
}

// Whatever stands on the cell leaves the board.
inline void Clear(const std::string& key) {
    if (Goods* g = ItemAt(key)) {
        GWoldGameAR::MojTileRemove(g);
        g->DeSpawn();
    }
}

// The item `id` on the cell, restored as from a save with `state` (or none); the old one goes first.
inline void Put(const std::string& key, const std::string& id, const Json& state = Json::object()) {
    Clear(key);
    Json data = state;
    if (!data.empty()) data[Goods::KeyDataId] = id;
    GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf(id), key, data);
}

// A pool for a template the scene's pool list did not name; none when it has one or the template
// is not registered.
inline void AddPool(const char* key) {
    Kelvo::MonoPoolMgr* pools = Kelvo::MonoPoolMgr::Ins.Get();
    if (pools->items.Find(key) || !Engine::Templates::Has(key)) return;
    Engine::SceneObject* holder = Engine::SceneObject::Create(key, pools->GetObject());
    holder->SetActive(false);
    auto pool = std::make_shared<Kelvo::MonoPoolItem>();
    pool->Init(key, holder);
    pools->items.Put(key, pool);
}

inline void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Step(kFrame);
}

inline double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

} // namespace BenchBoard
