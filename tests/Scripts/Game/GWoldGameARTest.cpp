#include "Support/BoardFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// A kind that cannot take its saved state.
class BrokenInitGoods : public Goods {
public:
    void OnInit(const Json&) override { throw std::runtime_error("broken state"); }
};

class GWoldGameARTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::Templates::Register("TestBrokenMoj", [](Engine::SceneObject& o) {
            Engine::Templates::Find("Moj")->get()->operator()(o);
            o.AddComponent<BrokenInitGoods>();
        });
        DesignTables t = SmallDesign();
        using DesignRows::Append;
        using DesignRows::Row;
        const auto add = [&t](DGoodsItem r, const char* templ = "Moj") {
            r.Template = templ;
            Append(t.XlsGoods, r);
        };
        add(Row("EP_D1", DGoodsType::EP, "D", 1, 1));
        add(Row("EP_D2", DGoodsType::EP, "D", 2));
        add(Row("EX_A1", DGoodsType::EX, "A", 1));
        add(Row("ODD_1", static_cast<DGoodsType>(42), "A", 1));
        add(Row("EX_B1", DGoodsType::EX, "B", 1), "TestBrokenMoj");
        BuildBoard(std::move(t));
    }

    static const DGoodsItem& RowOf(const std::string& id) { return *ResFunc::Ins().GoodsById(id); }
};

TEST_F(GWoldGameARTest, TheFactoryAndThePooledSpawnerChooseTheSameKind) {
    for (const char* id :
         {"EP_A1", "EP_A2", "EP_D1", "EP_D2", "HOME_A1", "HOME_A5", "EX_A1", "ODD_1", "BOX_A1"}) {
        Goods* built = GWoldGameAR::BuildMoject(Goods::GenBy::Map, RowOf(id));
        Goods* spawned = MonoPool::SpawnMapTileItem(map->TranMoj.Get(), id, Goods::GenBy::Airship);
        ASSERT_NE(spawned, nullptr) << id;
        EXPECT_EQ(typeid(*built), typeid(*spawned)) << id;
        EXPECT_EQ(spawned->Origin(), Goods::GenBy::Airship);
        EXPECT_EQ(spawned->GetObject()->Parent(), map->TranMoj->GetObject());
    }
    EXPECT_EQ(MonoPool::SpawnMapTileItem(map->TranMoj.Get(), "NO_SUCH", Goods::GenBy::Box), nullptr);
}

TEST_F(GWoldGameARTest, TakingOffAFourCellItemFreesOnlyItsOpenLand) {
    // Anchored on the locked island's edge: two of its cells are locked land, which must not become
    // free for drops under the fog.
    Goods* mine = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("RE_A1"), "5,1");
    for (const char* key : {"5,1", "5,2", "4,1", "4,2"}) {
        EXPECT_EQ(map->items.At(key).Get(), mine) << key;
        EXPECT_FALSE(map->empties.Contains(key)) << key;
    }
    GWoldGameAR::MojTileRemove(mine);
    for (const char* key : {"5,1", "5,2", "4,1", "4,2"})
        EXPECT_FALSE(map->items.Contains(key)) << key;
    for (const char* key : {"4,1", "4,2"})
        EXPECT_TRUE(map->empties.Contains(key)) << key;
    for (const char* key : {"5,1", "5,2"})
        EXPECT_FALSE(map->empties.Contains(key)) << key;
    EXPECT_EQ(mine->Coord(), "5,1");
}

TEST_F(GWoldGameARTest, AFailedPlacementLeavesTheBoardAsItWas) {
    const std::vector<std::string> items = map->items.Keys();
    std::vector<std::string> empties = map->empties.Keys();
    std::sort(empties.begin(), empties.end());
    const int children = map->TranMoj->GetObject()->ChildCount();
    EXPECT_THROW(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A1"), "9,9"),
                 std::invalid_argument);
    EXPECT_THROW(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EX_B1"), "3,1"), std::runtime_error);
    Step();
    EXPECT_EQ(map->items.Keys(), items);
    std::vector<std::string> emptiesAfter = map->empties.Keys();
    std::sort(emptiesAfter.begin(), emptiesAfter.end());
    EXPECT_EQ(emptiesAfter, empties);
    EXPECT_EQ(map->TranMoj->GetObject()->ChildCount(), children);
}

TEST_F(GWoldGameARTest, DesignItemsStartFromTheirTile) {
    DMapTile gather;
    gather.gather = 3;
    DGoodsItem homeUnit = RowOf("HOME_A1"), castle = RowOf("HOME_A5"), ga = RowOf("GA_A1"),
               ep = RowOf("EP_A1");
    DGoodsItem fixga = ga;
    fixga.type = DGoodsType::FIXGA;
    struct Case {
        const DGoodsItem& row;
        int gather;
        Json expected;
    };
    const Case cases[] = {
        {homeUnit, 0, {{"Status", 2}}}, {castle, 0, Json::object()}, {ga, 3, {{"Total", 3}}},
        {fixga, 2, {{"Total", 2}}},     {ga, 0, Json::object()},     {ep, 3, Json::object()},
    };
    for (const Case& c : cases) {
        gather.gather = c.gather;
        EXPECT_EQ(GWoldGameAR::BuildItemByMapData(c.row, gather), c.expected) << c.row.id << " " << c.gather;
    }
}

} // namespace
