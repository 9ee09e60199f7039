#pragma once
#include "Support/BoardFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"

#include <string>
#include <vector>

namespace TestSupport {

// The small board with room to merge: the first island open and empty over the grid's rows 0..4, a
// locked island on row 5 (x 0..4) whose cell (1,5) is designed to hold the four-cell mine, a purchase
// island on row 5 (x 5..9), and the sound manager and the merge rule in the scene.
// Rows beside the small design's: EP_A2 pays 5 coins and 3 exp per merge; the joker EP_D3; the NPC
// fragments NPC_B1 -> NPC_B2 (a role, the last level); the home units HOME_B1 -> HOME_B2 (to build)
// -> the castle HOME_B3.
class MergeBoard : public BoardFixture {
protected:
    Tidewold::GWoldGameMatch* match = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        BuildBoard(Design());
        auto* obj = Engine::SceneObject::Create("Rules");
        obj->AddComponent<Kelvo::SoundMgr>();
        match = obj->AddComponent<Tidewold::GWoldGameMatch>();
        Step();
    }

    static Tidewold::DesignTables Design() {
        using namespace Tidewold;
        DesignTables t = SmallDesign();
        for (DGoodsItem& r : t.XlsGoods.Goods)
            if (r.id == "EP_A2") r.merge = {{DReward::Type::Coin, 5, ""}, {DReward::Type::Exp, 3, ""}};
        const auto add = [&t](DGoodsItem r) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        };
        const int base = static_cast<int>(t.XlsGoods.Goods.size());
        add(DesignRows::Row("EP_D3", DGoodsType::EP, "D", 3));
        add(DesignRows::Row("NPC_B1", DGoodsType::NPC, "B", 1, base + 2));
        add(DesignRows::Row("NPC_B2", DGoodsType::NPC, "B", 2));
        add(DesignRows::Row("HOME_B1", DGoodsType::HOME, "B", 1, base + 4));
        add(DesignRows::Row("HOME_B2", DGoodsType::HOME, "B", 2, base + 5));
        add(DesignRows::Row("HOME_B3", DGoodsType::HOME, "B", 3));
        t.XlsGoods.NpcRoles.push_back("NPC_B2");
        t.AssetAudio.auMerge31 = "au_merge31";
        t.AssetAudio.auMerge52 = "au_merge52";

        DMapIsland open = Island("Fog1_1", 0, 0, 9, 4);
        DMapIsland locked = Island("Fog2_1", 0, 5, 4, 5);
        locked.tiles[1].goods = "RE_A1";
        t.XlsMap.Islands = {open, locked, Island("Fogep2", 5, 5, 9, 5)};
        return t;
    }

    static Tidewold::DMapIsland Island(const std::string& id, int x0, int y0, int x1, int y1) {
        Tidewold::DMapIsland d;
        d.id = id;
        d.center = {x0, y0 - 1};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Tidewold::DMapTile tile;
                tile.island = id;
                tile.mark = {x, y - 1};
                tile.position = CellPosition({x, y});
                d.tiles.push_back(tile);
            }
        return d;
    }

    static const Tidewold::DGoodsItem& RowOf(const std::string& id) {
        return *Tidewold::ResFunc::Ins().GoodsById(id);
    }

    // Built as the design places it (a home unit stands finished).
    Tidewold::Goods* Put(const std::string& id, Cell c) {
        const Tidewold::DGoodsItem& row = RowOf(id);
        return Tidewold::GWoldGameAR::BuildMojectStay(Tidewold::Goods::GenBy::Restore, row, Key(c.x, c.y),
                                                      Tidewold::GWoldGameAR::BuildItemByBoxGAData(row));
    }

    // An item as the drag leaves it: built on a cell, then lifted off the board.
    Tidewold::Goods* Lifted(const std::string& id, Cell from) {
        Tidewold::Goods* item = Put(id, from);
        Tidewold::GWoldGameAR::MojTileRemove(item);
        return item;
    }

    // Each distinct item on the board with that goods id, by its cell key.
    std::vector<std::string> CellsOf(const std::string& id) const {
        std::vector<std::string> keys;
        for (const auto& [key, ref] : map->items)
            if (ref && ref->Data().id == id && ref->Coord() == key) keys.push_back(key);
        return keys;
    }

    static int Manhattan(const std::string& a, const std::string& b) {
        const Cell ca = Tidewold::GMapGrid::CoordOfKey(a), cb = Tidewold::GMapGrid::CoordOfKey(b);
        return std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y);
    }
};

} // namespace TestSupport
