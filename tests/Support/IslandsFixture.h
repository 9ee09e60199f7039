#pragma once
#include "Support/BoardFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Pools/MonoR.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Gives the scene's pool manager the pools of the island and islet panels and the arrow, which the
// board fixture's list leaves out: each whose template is registered and that the manager lacks.
inline void AddIslandPools(Kelvo::MonoPoolMgr& pool) {
    using Tidewold::MonoR;
    for (const char* key : {MonoR::MapLocked, MonoR::MapLockedEP, MonoR::MapLockedIslet, MonoR::GTipArrow}) {
        if (pool.items.Contains(key) || !Engine::Templates::Has(key)) continue;
        Engine::SceneObject* holder = Engine::SceneObject::Create(key, pool.GetObject());
        holder->SetActive(false);
        auto item = std::make_shared<Kelvo::MonoPoolItem>();
        item->Init(key, holder);
        pool.items.Put(key, item);
    }
}

// The board of the island and islet tests, with readers for what they look at.
class IslandsFixture : public BoardFixture {
public:
    // The board of the island tests: the small design's goods and first island, with locked, purchase
    // and islet land around it. Cells are grid cells (design marks sit one row below, as in the small
    // design).
    //
    // - "Fog1_1": the small design's first island, cells (0..4, 1..3): EP_A1 (0,1), PRODUCT_A1 (1,1),
    //   HOME_A1 (2,1), the four-cell castle HOME_A5 on (1..2, 2..3), GA_A1 (0,3); free (0,2), (3..4, 1..3).
    //   A new save opens it silently.
    // - "Fog2_1": magic island, cells (5..7, 1..3), centre (6,2); level 2, role NPC_A1, price 20 magic,
    //   exp 15. Items: PRODUCT_A1 (5,1), EP_A1 (7,1), HOME_A1 (7,3) and the four-cell mine RE_A1 anchored
    //   at (6,2), so on (6,2), (6,3), (5,2), (5,3).
    // - "Fog3_1": magic island, cells (0..3, 6), centre (1,6); level 3, role NPC_A1, price 30, exp 20;
    //   EP_A2 at (1,6). Its row lies against the islet's upper cells (0..1, 5).
    // - "Fogep2": purchase island sold in the store (gems 0), cells (5..6, 5..6), centre (5,5); level 3;
    //   EP_A2 at (6,6).
    // - "Fogep5": purchase island for 120 gems, cells (8..9, 1..2), centre (8,1); level 5; EP_A1 (9,2).
    // - The islet "Islet1", beside the first island (its row 4 touches Fog1_1's row 3), opening in this
    //   order: (0,4) EP_A1 x 3, (1,4) EP_A2 x 2, (0,5) EP_A1 x 3, (1,5) EP_A2 x 1, (2,4) EP_A1 x 1,
    //   (3,4) EP_A1 x 1. Its first four cells are the block of a four-cell item anchored at (1,4).
    //
    // Goods (the small design's): EP_A1 -> EP_A2, PRODUCT_A1, HOME_A1 -> HOME_A5, GA_A1, RE_A1 (four-cell
    // mine), BOX_A1, NPC_A1; fog sprites "fog_0" .. "fog_7".
    static Tidewold::DesignTables Design() {
        using Cell = Engine::Vector2Int;
        constexpr Cell kDelta{0, -1};
        Tidewold::DesignTables t = SmallDesign();
        const auto tile = [&](const std::string& owner, Cell c, std::string goods = "", int gather = 0) {
            Tidewold::DMapTile d;
            d.island = owner;
            d.mark = c + kDelta;
            d.position = BoardFixture::CellPosition(c);
            d.goods = std::move(goods);
            d.gather = gather;
            return d;
        };
        // Cells row by row; the first cell is the centre.
        const auto island = [&](const std::string& id, int x0, int y0, int x1, int y1, Cell center) {
            Tidewold::DMapIsland d;
            d.id = id;
            d.center = center + kDelta;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    d.tiles.push_back(tile(id, {x, y}));
            return d;
        };
        const auto place = [&](Tidewold::DMapIsland& d, Cell c, const std::string& goods) {
            for (Tidewold::DMapTile& cell : d.tiles)
                if (cell.mark == c + kDelta) cell.goods = goods;
        };

        Tidewold::DMapIsland first = t.XlsMap.Islands.front();

        Tidewold::DMapIsland fog2 = island("Fog2_1", 5, 1, 7, 3, {6, 2});
        fog2.level = 2;
        fog2.role = "NPC_A1";
        fog2.amount = 20;
        fog2.exp = 15;
        place(fog2, {5, 1}, "PRODUCT_A1");
        place(fog2, {7, 1}, "EP_A1");
        place(fog2, {7, 3}, "HOME_A1");
        place(fog2, {6, 2}, "RE_A1");

        Tidewold::DMapIsland fog3 = island("Fog3_1", 0, 6, 3, 6, {1, 6});
        fog3.level = 3;
        fog3.role = "NPC_A1";
        fog3.amount = 30;
        fog3.exp = 20;
        place(fog3, {1, 6}, "EP_A2");

        Tidewold::DMapIsland ep2 = island("Fogep2", 5, 5, 6, 6, {5, 5});
        ep2.level = 3;
        place(ep2, {6, 6}, "EP_A2");

        Tidewold::DMapIsland ep5 = island("Fogep5", 8, 1, 9, 2, {8, 1});
        ep5.level = 5;
        ep5.gems = 120;
        place(ep5, {9, 2}, "EP_A1");

        t.XlsMap.Islands = {first, fog2, fog3, ep2, ep5};

        t.XlsMap.Islet.id = "Islet1";
        t.XlsMap.Islet.tiles = {tile("Islet1", {0, 4}, "EP_A1", 3), tile("Islet1", {1, 4}, "EP_A2", 2),
                                tile("Islet1", {0, 5}, "EP_A1", 3), tile("Islet1", {1, 5}, "EP_A2", 1),
                                tile("Islet1", {2, 4}, "EP_A1", 1), tile("Islet1", {3, 4}, "EP_A1", 1)};
        return t;
    }

protected:
    // BuildBoard with the island pools added before the build.
    void BuildIslands(Tidewold::DesignTables tables = Design()) {
        LoadBoardScene(std::move(tables));
        AddIslandPools(*pool);
        map->Build();
    }
    // Builds the board from a save holding these island states and the islet's progress (the rest
    // of the save as a new one). An empty mapFogs is a new save: the first island opens silently.
    void BuildSaved(const Json& mapFogs, int isletIndex = 0, int isletGoods = 0,
                    Tidewold::DesignTables tables = Design()) {
        Json island = {{"Islet", {{"Index", isletIndex}, {"Goods", isletGoods}}}};
        if (!mapFogs.empty()) island["MapFogs"] = mapFogs;
        WriteSave(Json{{"Island", island}});
        BuildIslands(std::move(tables));
    }

    // Saves the tree in use (the board writes its items first), then builds the board again from the
    // file, with the island pools.
    void SaveAndRebuildIslands(Tidewold::DesignTables tables = Design()) {
        Tidewold::OwnMapMajor::Ins().Save();
        BuildIslands(std::move(tables));
    }

    Tidewold::GMapIsland* Island(const std::string& id) const {
        const Engine::Ref<Tidewold::GMapIsland>* found = map->islands.Find(id);
        return found ? found->Get() : nullptr;
    }
    Tidewold::GMapIslet* Islet() const {
        const Engine::Ref<Tidewold::GMapIslet>* found = map->islets.Find("Islet1");
        return found ? found->Get() : nullptr;
    }

    // The clouds under the fog object named id (an island or the islet), in child order.
    std::vector<Tidewold::GIslandCloud*> Clouds(const std::string& id) const {
        std::vector<Tidewold::GIslandCloud*> out;
        for (Engine::SceneObject* fog : map->TranFog->GetObject()->Children())
            if (fog->Name() == id)
                for (Engine::SceneObject* o : fog->Children())
                    if (auto* cloud = o->GetComponent<Tidewold::GIslandCloud>()) out.push_back(cloud);
        return out;
    }
    // The index in AssetShare::fogs of the cloud's picture; -1 for none.
    int FogSprite(const Tidewold::GIslandCloud& cloud) const {
        const Engine::SpriteRenderer* r = cloud.Sprite();
        if (!r || !r->GetSprite()) return -1;
        const std::vector<std::string>& fogs = design->AssetShare.fogs;
        const auto at = std::find(fogs.begin(), fogs.end(), r->GetSprite()->Name());
        return at == fogs.end() ? -1 : static_cast<int>(at - fogs.begin());
    }
    // "cell:sprite" of every cloud under id, e.g. {"0,4:6", "1,4:0"}.
    std::vector<std::string> CloudSprites(const std::string& id) const {
        std::vector<std::string> out;
        for (Tidewold::GIslandCloud* cloud : Clouds(id))
            out.push_back(Key(cloud->Data().coord.x, cloud->Data().coord.y) + ":" +
                          std::to_string(FogSprite(*cloud)));
        return out;
    }
};

} // namespace TestSupport
