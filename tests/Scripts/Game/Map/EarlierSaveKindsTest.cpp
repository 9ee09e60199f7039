// A board saved by an earlier build, when producers, boxes, one-tap items, worker tokens and the
// gnome were kept as loaded: each comes back with its keys and state, and kinds that still keep
// their state as loaded write it back byte for byte.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsMine.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

class EarlierSaveKindsTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Whole seconds, so a saved end time comes back as it was.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    static DesignTables Design() {
        DesignTables t = SmallDesign();
        int npc = 0;
        for (const DGoodsItem& r : t.XlsGoods.Goods)
            if (r.id == "NPC_A1") npc = r.index;
        using DesignRows::Row;
        DGoodsItem gem = Row("EP_B1", DGoodsType::EP, "B", 1);
        gem.award = {DReward::Type::Gem, 5, ""};
        for (DGoodsItem r : {Row("MARK_A3", DGoodsType::MARK, "A", 3), Row("EQ_A1", DGoodsType::EQ, "A", 1), gem,
                             Row("EX_A1", DGoodsType::EX, "A", 1), Row("FARMER_A1", DGoodsType::FARMER, "A", 1),
                             Row("EP_E2", DGoodsType::EP, "E", 2), Row("NPC_B1", DGoodsType::NPC, "B", 1, npc),
                             Row("EX_B1", DGoodsType::EX, "B", 1)}) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        }
        DReapItem reap;
        reap.GoodsId = "MARK_A3";
        reap.Time = 120;
        reap.Limit = 3;
        reap.GenX = {{"PRODUCT_A1", {1, 1}}};
        reap.GenLast = {"EP_A1", {1, 1}};
        reap.LastEnergy = 5;
        reap.LastTime = 60;
        t.XlsGoods.CropReaps = {reap};
        DMakeInfo made;
        made.Target = "EQ_A1";
        made.Awards = {{"EP_A1", 1}};
        t.XlsGoods.NpcMade = {made};
        return t;
    }
};

TEST_F(EarlierSaveKindsTest, EveryKindComesBackWithItsKeysAndTheKindsKeptAsLoadedWriteThemBackByteForByte) {
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    // Cell key -> the object an earlier build saved. The mine stands on (4,1), (4,2), (3,1), (3,2),
    // the castle on (2,2), (2,3), (1,2), (1,3).
    const Json built = {
        {"0,1", {{"Id", "MARK_A3"}, {"Remain", 2}, {"Status", 1}, {"Timer", now + 100}}},
        {"1,1", {{"Id", "PRODUCT_A1"}}},
        {"4,1", {{"Id", "RE_A1"}, {"Status", 1}, {"Remain", 2}, {"Timer", now + 1000}}},
        {"0,2", {{"Id", "BOX_A1"}}},
        {"0,3", {{"Id", "EP_B1"}}},
        {"3,3", {{"Id", "EQ_A1"}}},
        {"4,3", {{"Id", "EX_A1"}}},
        {"5,1", {{"Id", "FARMER_A1"}}},
        {"6,1", {{"Id", "EP_E2"}, {"Remain", 1200}}},
        {"5,2",
         {{"Id", "NPC_A1"},
          {"Status", 3},
          {"CoolD", now + 100},
          {"Produce", now - 50},
          {"Order", "EQ_A1"},
          {"Timer", now + 500}}},
        {"6,2", {{"Id", "NPC_B1"}}},
        {"2,1", {{"Id", "HOME_A1"}, {"Status", 1}, {"Timer", now + 900}}},
        {"2,2", {{"Id", "HOME_A5"}, {"Status", 4}, {"GAExp", 35}, {"Timer", now + 1000}}},
    };
    // Kinds still kept as loaded, with keys no kind knows.
    const Json kept = {
        // A battery of another grade whose template brings no item component of its own.
        {"5,4", {{"Id", "EX_B1"}, {"Remain", 3}, {"Zz", "b"}}},
    };
    Json goods = built;
    goods.update(kept);
    WriteSave(Json{{"Island", {{"MapFogs", {{"Fog1_1", 2}, {"Fog2_1", 2}, {"Fogep2", 2}}}, {"MapGoods", goods}}}});
    BuildBoard(Design());
    Step();

    const auto* crop = dynamic_cast<GsCropReap*>(map->items.At("0,1").Get());
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->Status, GsCropReap::GsStatus::CoolDown);
    EXPECT_EQ(crop->Remain, 2);
    const auto* mine = dynamic_cast<GsMine*>(map->items.At("4,1").Get());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Status, GsMine::GsStatus::GADoing);
    EXPECT_EQ(mine->Remain, 2);

    // Once at the first save, and again after a new start on that file.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first save" : "after a restart");
        if (round == 1) SaveAndRebuild();
        OwnMapMajor::Ins().Save();
        const Json& saved = OwnMapMajor::Ins().JsonData["Island"]["MapGoods"];
        for (const auto& [key, object] : built.items()) {
            ASSERT_TRUE(saved.contains(key)) << key;
            EXPECT_EQ(saved[key], object) << key;
        }
        for (const auto& [key, object] : kept.items()) {
            ASSERT_TRUE(saved.contains(key)) << key;
            EXPECT_EQ(saved[key].dump(), object.dump()) << key;
        }
        EXPECT_EQ(saved.size(), goods.size());
    }
}

} // namespace
