#include "Scripts/Moject/ItemFixture.h"

#include "Scripts/Moject/GoodsKinds.h"
#include "Scripts/Moject/GsNpcUnit.h"
#include "Scripts/Moject/GsXMerge.h"

#include <typeinfo>

#include <string>
#include <vector>

using Engine::SceneObject;
using Tidewold::DGoodsAction;
using Tidewold::DGoodsItem;
using Tidewold::DGoodsType;
using Tidewold::Goods;

namespace {

class GoodsKindsTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Homes are built from level 2 on; landmarks below it are units.
        Tidewold::DBuildingItem build;
        build.Level = 2;
        design->XlsGoods.HomeBuild = {build};
        // Gathering rows for sources of up to six uses.
        design->XlsGen.GA1.assign(6, Tidewold::DGAItem{});
        design->XlsGen.GA2.assign(6, Tidewold::DGAItem{});
        // The general chest rows of levels 1 to 3.
        design->XlsGen.Box.assign(3, Tidewold::DGenItem{});
        // The crop row of the reaping crop: three reaps.
        Tidewold::DReapItem reap;
        reap.GoodsId = "MARK_A3";
        reap.Limit = 3;
        design->XlsGoods.CropReaps = {reap};
        // The order of the making NPC.
        Tidewold::DMakeInfo order;
        order.Target = "PRODUCT_A2";
        order.Delay = 60;
        design->XlsGoods.NpcMade = {order};
        design->XlsGoods.Init();
    }
};

// Kinds that keep their saved state as loaded until their behaviour is written, kinds that save
// nothing but their id, and kinds that write back the keys they know (`writes`).
enum class Saves { Verbatim, IdOnly, Known };

struct Case {
    const char* kind; // the class the row gets
    DGoodsItem row;
    const char* saved;
    Saves saves;
    bool four = false;
    const char* error = nullptr;
    bool canMove = true;
    int canMerge = -1; // -1: when the row has a next level
    const char* writes = nullptr; // Saves::Known
};

DGoodsItem R(const char* id, DGoodsType type, const char* grade, int level, int next,
             DGoodsAction action = DGoodsAction::None) {
    DGoodsItem d = DesignRows::Row(id, type, grade, level, next);
    d.action = action;
    d.Template = "TestMoj";
    return d;
}

// One row per line of the item factory's table, each with a full save object of its kind and a key
// that no kind knows.
std::vector<Case> Cases() {
    const Saves V = Saves::Verbatim, I = Saves::IdOnly, K = Saves::Known;
    return {
        {"GsNpcUnit", R("NPC_A1", DGoodsType::NPC, "A", 1, 2), R"({"Id":"NPC_A1","Zz":{"k":[1,"x"]}})", I},
        {"GsNpcRole", R("NPC_A3", DGoodsType::NPC, "A", 3, 0),
         R"({"Id":"NPC_A3","Status":3,"CoolD":1700000100,"Produce":1700000000,"Order":"PRODUCT_A2","Timer":1700000500,"Zz":true})",
         K, false, nullptr, true, -1,
         R"({"Id":"NPC_A3","Status":3,"CoolD":1700000100,"Produce":1700000000,"Order":"PRODUCT_A2","Timer":1700000500})"},
        {"GsHomeUnit", R("HOME_A2", DGoodsType::HOME, "A", 2, 3),
         R"({"Id":"HOME_A2","Status":1,"Timer":1700000900,"Zz":null})", K, false, "no goods row 3", true, 0,
         R"({"Id":"HOME_A2","Status":1,"Timer":1700000900})"},
        {"GsHomeCastle", R("HOME_A5", DGoodsType::HOME, "A", 5, 0),
         R"({"Id":"HOME_A5","Status":1,"GAExp":35,"Unit":[1,1,0,0],"Timer":1700001000,"Zz":0.5})", K, true,
         "no build or upgrade data", true, -1, R"({"Id":"HOME_A5","Status":1,"GAExp":35,"Unit":[1,1,0,0]})"},
        {"GsHomeMat", R("HOME_M1", DGoodsType::HOME, "M", 1, 2), R"({"Id":"HOME_M1","Zz":"m"})", I},
        {"GsCropUnit", R("MARK_A1", DGoodsType::MARK, "A", 1, 2), R"({"Id":"MARK_A1","Zz":[]})", I},
        {"GsCropReap", R("MARK_A3", DGoodsType::MARK, "A", 3, 0),
         R"({"Id":"MARK_A3","Remain":3,"Status":1,"Timer":1700000300,"Zz":-1})", K, false, nullptr, true, -1,
         R"({"Id":"MARK_A3","Remain":3,"Status":1,"Timer":1700000300})"},
        {"GsCropCereal", R("PRODUCT_A1", DGoodsType::PRODUCT, "A", 1, 0), R"({"Id":"PRODUCT_A1","Zz":{}})", I},
        {"GsEQCook", R("EQ_A1", DGoodsType::EQ, "A", 1, 0), R"({"Id":"EQ_A1","Zz":1})", I},
        {"GsGatherUnit", R("GA_AX1", DGoodsType::GA, "AX", 1, 2, DGoodsAction::OnlyMerge),
         R"({"Id":"GA_AX1","Zz":2})", I},
        {"GsGather", R("GA_XX3", DGoodsType::GA, "XX", 3, 0, DGoodsAction::OnlyReward),
         R"({"Id":"GA_XX3","Status":0,"Remain":2,"Total":6,"Zz":3})", K, false, nullptr, true, -1,
         R"({"Id":"GA_XX3","Status":0,"Remain":2})"},
        {"GsBox", R("BOX_A1", DGoodsType::BOX, "A", 1, 2), R"({"Id":"BOX_A1","Zz":4})", I},
        {"GsMine", R("RE_A1", DGoodsType::RE, "A", 1, 0),
         R"({"Id":"RE_A1","Status":2,"Remain":5,"Timer":1700000800,"Zz":5})", K, true, "no mining rows", true, -1,
         R"({"Id":"RE_A1","Status":2,"Remain":5})"},
        {"GsXMerge", R("EP_D1", DGoodsType::EP, "D", 1, 2), R"({"Id":"EP_D1","Remain":1,"Zz":6})", I},
        // This scene's pool has no glow to give the top-level crystal.
        {"GsEPCrystal", R("EP_D3", DGoodsType::EP, "D", 3, 0), R"({"Id":"EP_D3","Zz":7})", I, false, "no glow"},
        {"GsXMerge", R("EP_E1", DGoodsType::EP, "E", 1, 2), R"({"Id":"EP_E1","Zz":8})", I},
        // This scene's pool has no tips to hang over a restored gnome.
        {"GsEPGnome", R("EP_E3", DGoodsType::EP, "E", 3, 0), R"({"Id":"EP_E3","Remain":1200,"Zz":9})", K, false,
         "no pool named GTipGnomeProgress", true, -1, R"({"Id":"EP_E3","Remain":1200})"},
        {"GsEPAward", R("EP_B2", DGoodsType::EP, "B", 2, 3), R"({"Id":"EP_B2","Zz":10})", I},
        {"GsLandmarkUnit", R("EPHOME_A1", DGoodsType::EPHOME, "A", 1, 2), R"({"Id":"EPHOME_A1","Zz":11})", I},
        {"GsLandmark", R("EPHOME_A2", DGoodsType::EPHOME, "A", 2, 3), R"({"Id":"EPHOME_A2","Zz":11})", I},
        // Off the board: no tile to give its uses, which come from its id instead.
        {"GsGatherFix", R("FIXGA_A1", DGoodsType::FIXGA, "A", 1, 0),
         R"({"Id":"FIXGA_A1","Status":0,"Remain":2,"Zz":12})", K, false, "the fixed source's tile gives no uses",
         false, 0, R"({"Id":"FIXGA_A1","Status":0,"Remain":2})"},
        // This scene has no app to queue the token's turn.
        {"GsWorker", R("FARMER_A1", DGoodsType::FARMER, "A", 1, 0), R"({"Id":"FARMER_A1","Zz":13})", I, false,
         "no app to queue the token", false},
        {"GsExEnergy", R("EX_A1", DGoodsType::EX, "A", 1, 2), R"({"Id":"EX_A1","Zz":14})", I, false, nullptr,
         true, 0},
        {"GsPlaceholder", R("EX_B1", DGoodsType::EX, "B", 1, 0), R"({"Id":"EX_B1","Zz":15})", V, false,
         "the template TestMoj has no item component"},
        {"GsXMerge", R("ODD_1", static_cast<DGoodsType>(42), "A", 1, 2), R"({"Id":"ODD_1","Zz":16})", I, false,
         "Item OnBuild Type ODD_1"},
    };
}

// "N8Tidewold9GsXMergeE" and the like name the class.
bool IsClass(const Goods& goods, const char* kind) {
    const std::string name = typeid(goods).name();
    return name.find(std::to_string(std::string(kind).size()) + kind) != std::string::npos;
}

TEST_F(GoodsKindsTest, EveryKindOfTheTableWritesBackWhatItKeeps) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.row.id) + " (" + c.kind + ")");
        Engine::Log::ClearCaptured();
        SceneObject* obj = Engine::Instantiate(kItemTemplate, map->GetObject());
        Goods* goods = Tidewold::GoodsKinds::AddKind(obj, c.row);
        ASSERT_NE(goods, nullptr);
        EXPECT_TRUE(IsClass(*goods, c.kind)) << typeid(*goods).name();
        EXPECT_EQ(obj->GetComponents<Goods>().size(), 1u);

        goods->OnBuild(c.row, Goods::GenBy::Restore);
        goods->OnInit(Goods::Json::parse(c.saved));
        const std::string idOnly = Goods::Json{{"Id", c.row.id}}.dump();
        EXPECT_EQ(goods->ToData().dump(), c.saves == Saves::Verbatim ? c.saved
                                          : c.saves == Saves::Known  ? c.writes
                                                                     : idOnly);
        EXPECT_EQ(goods->IsFour(), c.four);
        EXPECT_EQ(goods->CanMove(), c.canMove);
        EXPECT_EQ(goods->CanMerge(), c.canMerge < 0 ? c.row.HasNext() : c.canMerge != 0);
        if (c.error)
            EXPECT_TRUE(Engine::Log::CapturedError(c.error));
        else
            EXPECT_FALSE(Engine::Log::CapturedError(""));
    }
}

TEST_F(GoodsKindsTest, AnObjectKeepsTheKindItCarriesAndASavedStateThatIsNoObjectIsDropped) {
    DGoodsItem box = R("NPC_A1", DGoodsType::NPC, "A", 1, 2);
    SceneObject* obj = Engine::Instantiate(kItemTemplate, map->GetObject());
    auto* carried = obj->AddComponent<Tidewold::GsNpcUnit>();
    EXPECT_EQ(Tidewold::GoodsKinds::AddKind(obj, box), carried);
    EXPECT_EQ(obj->GetComponents<Goods>().size(), 1u);

    // An EX row of another grade uses the item component its template brings.
    SceneObject* own = Engine::Instantiate(kItemTemplate, map->GetObject());
    auto* probe = own->AddComponent<ProbeGoods>();
    EXPECT_EQ(Tidewold::GoodsKinds::AddKind(own, R("EX_B1", DGoodsType::EX, "B", 1, 0)), probe);

    carried->OnBuild(box, Goods::GenBy::Restore);
    carried->OnInit(Goods::Json::parse("[1,2]"));
    EXPECT_TRUE(Engine::Log::CapturedError("not an object"));
    EXPECT_EQ(carried->ToData().dump(), R"({"Id":"NPC_A1"})");

    EXPECT_EQ(Tidewold::GoodsKinds::AddKind(nullptr, box), nullptr);
}

} // namespace
