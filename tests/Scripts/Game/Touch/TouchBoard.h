#pragma once
#include "Support/BoardFixture.h"

#include "Content/Scenes/DragTargeting.h"
#include "Design/DataAsset/AssetMap.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GFocusTrigger.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <string>
#include <vector>

namespace TouchTests {

using Tidewold::DGoodsItem;
using Tidewold::DGoodsType;
using Tidewold::Goods;

// The small board with the drag layer, the merge rule and the quest log, played by real touches.
// Its design: the small design's first island without its castle, so that the free cells are
// (0,2), (1..2, 2..3) and (3..4, 1..3); row 4 holds a locked island (0..2, 4) and the islet's two
// closed cells (3..4, 4). Items stand as the small design places them: EP_A1 (0,1), PRODUCT_A1
// (1,1), HOME_A1 (2,1), GA_A1 (0,3).
class TouchBoard : public TestSupport::BoardFixture {
protected:
    using Cell = Engine::Vector2Int;

    static Tidewold::DesignTables Design() {
        using DesignRows::Append;
        using DesignRows::Row;
        Tidewold::DesignTables t = SmallDesign();
        const auto add = [&t](DGoodsItem r) {
            r.Template = Tidewold::XlsGoods::GoodsIsFour(r) ? "MojFour" : "Moj";
            Append(t.XlsGoods, r);
        };
        const int n = int(t.XlsGoods.Goods.size());
        // EP_B1 -> EP_B2, whose merge pays two rewards; a home line whose results must be built; a
        // crystal line with its joker on top; a worker token; an NPC completed by one merge.
        add(Row("EP_B1", DGoodsType::EP, "B", 1, n + 1));
        DGoodsItem b2 = Row("EP_B2", DGoodsType::EP, "B", 2);
        b2.merge = {{Tidewold::DReward::Type::Coin, 5, ""}, {Tidewold::DReward::Type::Gem, 1, ""}};
        add(b2);
        add(Row("HOME_B1", DGoodsType::HOME, "B", 1, n + 3));
        add(Row("HOME_B2", DGoodsType::HOME, "B", 2, n + 4));
        add(Row("HOME_B3", DGoodsType::HOME, "B", 3));
        add(Row("EP_D2", DGoodsType::EP, "D", 2, n + 6));
        add(Row("EP_D3", DGoodsType::EP, "D", 3));
        add(Row("FARMER_A1", DGoodsType::FARMER, "A", 1));
        add(Row("NPC_B1", DGoodsType::NPC, "B", 1, n + 9));
        add(Row("NPC_B2", DGoodsType::NPC, "B", 2));

        for (Tidewold::DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.goods == "HOME_A5") tile.goods.clear();
        Tidewold::DMapIsland locked;
        locked.id = "Fog3_1";
        locked.center = Cell{0, 3};
        for (int x = 0; x <= 2; ++x)
            locked.tiles.push_back(TileAt("Fog3_1", {x, 4}));
        t.XlsMap.Islands.push_back(locked);
        t.XlsMap.Islet.tiles.clear();
        for (int x = 3; x <= 4; ++x)
            t.XlsMap.Islet.tiles.push_back(TileAt("Islet1", {x, 4}, "EP_A1", 1));
        return t;
    }

    void SetUp() override {
        BoardFixture::SetUp();
        BuildBoard(Design());
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<Tidewold::GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<Tidewold::GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        Settle();
    }

public:
    // Long enough for every appear, slide and merge exit to end.
    void Settle() { StepSeconds(1.f); }

    static const DGoodsItem& RowOf(const std::string& id) { return *Tidewold::ResFunc::Ins().GoodsById(id); }

    // Built as the design places it (a home unit stands finished).
    Goods* Put(const std::string& id, Cell c) {
        const DGoodsItem& row = RowOf(id);
        Goods* g = Tidewold::GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, row, Key(c.x, c.y),
                                                          Tidewold::GWoldGameAR::BuildItemByBoxGAData(row));
        EXPECT_NE(g, nullptr) << id;
        return g;
    }

    Goods* At(Cell c) const {
        const Engine::Ref<Goods>* found = map->items.Find(Key(c.x, c.y));
        return found ? found->Get() : nullptr;
    }
    std::string IdAt(Cell c) const {
        Goods* g = At(c);
        return g ? g->Data().id : "";
    }
    bool IsFree(Cell c) const { return map->empties.Contains(Key(c.x, c.y)) && !At(c); }

    // The tile's position, or where a four-cell item anchored there stands.
    static Engine::Vector3 Spot(Cell c, bool four) {
        const Engine::Vector2 p = CellPosition(c);
        Engine::Vector3 at{p.x, p.y, 0};
        return four ? at + Tidewold::AssetMap::GridFourOffset : at;
    }
    // The finger holds an item a little above its pivot, on its picture.
    Engine::Vector2 Finger(Engine::Vector3 world) const { return WorldToScreen(world + kGrab); }

    // Presses the item where it stands.
    void Press(Goods* item, int finger = 0) {
        TouchDown(finger, Finger(item->Position()));
        Step();
    }
    // Moves the pressed finger in a few steps until the item stands over the cell, then steps until
    // the trigger's contacts there have been reported.
    void MoveOver(Goods* item, Cell c, int finger = 0) {
        const Engine::Vector2 from = Finger(item->Position());
        const Engine::Vector2 to = Finger(Spot(c, item->IsFour()));
        for (int i = 1; i <= 4; ++i) {
            TouchMove(finger, from + (to - from) * (float(i) / 4));
            Step();
        }
        StepFrames(3);
    }
    void Release(Goods* item, int finger = 0) {
        TouchUp(finger, Finger(item->Position()));
        Step();
    }
    // A whole drag of the item onto the cell.
    void Drag(Goods* item, Cell c) {
        Press(item);
        MoveOver(item, c);
        Release(item);
    }

    static Tidewold::GFocusTrigger& Trigger() { return *Tidewold::GFocusTrigger::Ins.Get(); }
    static std::string HoverKey() {
        Tidewold::GMapTile* t = Trigger().Hover.Get();
        return t ? t->GetObject()->Name() : "";
    }

    static int LogCount(const std::string& text) {
        int n = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Text.find(text) != std::string::npos) ++n;
        return n;
    }

    static constexpr Engine::Vector3 kGrab{0, 0.25f, 0};

private:
    static Tidewold::DMapTile TileAt(const std::string& island, Cell c, std::string goods = "", int gather = 0) {
        Tidewold::DMapTile t;
        t.island = island;
        t.mark = c + Cell{0, -1};
        const Engine::Vector2 p = CellPosition(c);
        t.position = p;
        t.goods = std::move(goods);
        t.gather = gather;
        return t;
    }
};

} // namespace TouchTests
