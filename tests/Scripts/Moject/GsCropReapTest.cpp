// Crops and their products on the open fixture board: reaps, cool-down, withering, the final dig,
// the save and restores, the closed NPC-order feature and a full board.
#include "Scripts/Game/MergeBoard.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvTypes.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <string>

using namespace Tidewold;
using Status = GsCropReap::GsStatus;

namespace {

// MARK_A1 -> MARK_A2, the reaping crop: three reaps of two PRODUCT_A1 each, 125 s apart; its final
// dig throws one EP_A1.
class GsCropReapTest : public TestSupport::MergeBoard {
protected:
    static constexpr Cell kCrop{0, 0};
    static constexpr int kTime = 125, kExp = 2, kLastExp = 7;
    int lackOfTile = 0;

    void SetUp() override {
        BoardFixture::SetUp();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
        BuildBoard(CropDesign());
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        EvIsland::Ins().OnLackOfTile.Add(map, [this] { ++lackOfTile; });
        Step();
    }

    static DesignTables CropDesign() {
        DesignTables t = Design();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        const int base = static_cast<int>(t.XlsGoods.Goods.size());
        for (DGoodsItem r : {DesignRows::Row("MARK_A1", DGoodsType::MARK, "A", 1, base + 1),
                             DesignRows::Row("MARK_A2", DGoodsType::MARK, "A", 2)}) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        }
        DReapItem reap;
        reap.GoodsId = "MARK_A2";
        reap.Time = kTime;
        reap.Limit = 3;
        reap.Exp = kExp;
        reap.GenX = {{"PRODUCT_A1", {2, 2}}};
        reap.GenLast = {"EP_A1", {1, 1}};
        reap.LastEnergy = 5;
        reap.LastTime = 60;
        reap.LastExp = kLastExp;
        t.XlsGoods.CropReaps = {reap};
        return t;
    }

    GsCropReap* Crop(const Json& data = Json()) {
        return dynamic_cast<GsCropReap*>(Tidewold::GWoldGameAR::BuildMojectStay(
            Goods::GenBy::Restore, RowOf("MARK_A2"), Key(kCrop.x, kCrop.y), data));
    }
    Goods* At(Cell c) const {
        const Engine::Ref<Goods>* item = map->items.Find(Key(c.x, c.y));
        return item ? item->Get() : nullptr;
    }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
    // Fills every free cell but n with EP_A1.
    void LeaveFree(int n) {
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 9; ++x)
                if (!map->items.Contains(Key(x, y)) && CountFree() > n) Put("EP_A1", {x, y});
    }
    int CountFree() const {
        int n = 0;
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 9; ++x) n += map->items.Contains(Key(x, y)) ? 0 : 1;
        return n;
    }
};

// Three reaps: each throws two products and cools down for the row's time; the third withers the
// crop with its count bar shown; the cool-down's end makes it ripe again with a new list.
TEST_F(GsCropReapTest, ReapsCoolDownAndWither) {
    GsCropReap* crop = Crop();
    ASSERT_NE(crop, nullptr);
    StepFrames(60);
    ASSERT_EQ(crop->Status, Status::REAP);
    EXPECT_EQ(crop->Remain, 3);
    EXPECT_EQ(crop->m_GenTotal, 2);
    EXPECT_TRUE(crop->HoverAward());

    struct Row {
        Status status;
        int remain;
        bool timer;
    } rows[] = {{Status::CoolDown, 2, true}, {Status::CoolDown, 1, true}, {Status::Perish, 0, false}};
    int products = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.remain);
        crop->OnTapClick();
        Step();
        products += 2;
        EXPECT_EQ(static_cast<int>(CellsOf("PRODUCT_A1").size()), products);
        EXPECT_EQ(crop->Status, r.status);
        EXPECT_EQ(crop->Remain, r.remain);
        EXPECT_FALSE(crop->HoverAward());
        Json expect{{"Id", "MARK_A2"}, {"Remain", r.remain}, {"Status", static_cast<int>(r.status)}};
        if (r.timer) expect["Timer"] = Now() + kTime;
        EXPECT_EQ(crop->ToData(), expect);
        if (r.status != Status::CoolDown) break;
        Engine::Clock::AdvanceSeconds(kTime - 1);
        Step();
        EXPECT_EQ(crop->Status, Status::CoolDown);
        Engine::Clock::AdvanceSeconds(1);
        Step();
        EXPECT_EQ(crop->Status, Status::REAP);
        EXPECT_EQ(crop->m_GenTotal, 2);
        EXPECT_TRUE(crop->HoverAward());
    }
    EXPECT_TRUE(crop->GACount());
    // Withered: a tap harvests nothing.
    crop->OnTapClick();
    EXPECT_EQ(static_cast<int>(CellsOf("PRODUCT_A1").size()), products);
    EXPECT_EQ(lackOfTile, 0);
}

// Under the reap buff the cool-down is half the row's time, truncated.
TEST_F(GsCropReapTest, ReapBuffHalvesTheCoolDown) {
    MMActive::MABuffer& buff = OwnMapMajor::Ins().Active.Buffer;
    buff.Id = BufferType::ReapUp;
    buff.Trigger = Now() - 1;
    buff.Time = Now() + 3600;
    GsCropReap* crop = Crop();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->CoolDownSeconds(), kTime / 2);
    crop->OnTapClick();
    EXPECT_EQ(crop->Timer()->EndTime(), Now() + 62);
}

// The saved states come back as saved; timers run on; a dig whose end has passed is ready at once
// with no worker; damaged values are clamped with an error line.
TEST_F(GsCropReapTest, RestoresEachState) {
    const int64_t t = Now();
    struct Case {
        const char* name;
        Json data;
        Status afterFrame;
        int remain;
        int genTotal;
        bool error;
    } cases[] = {
        {"new", Json::object(), Status::REAP, 3, 2, false},
        {"cooling", {{"Remain", 2}, {"Status", 1}, {"Timer", t + 50}}, Status::CoolDown, 2, 0, false},
        {"cooled while away", {{"Remain", 2}, {"Status", 1}, {"Timer", t - 5}}, Status::REAP, 2, 2, false},
        {"withered", {{"Remain", 0}, {"Status", 2}}, Status::Perish, 0, 0, false},
        {"dug while away", {{"Remain", 0}, {"Status", 3}, {"Timer", t - 1}}, Status::Dig, 0, 1, false},
        {"ready to dig", {{"Remain", 0}, {"Status", 4}}, Status::Dig, 0, 1, false},
        {"no such status", {{"Remain", 1}, {"Status", 9}}, Status::REAP, 1, 2, true},
        {"too many reaps", {{"Remain", 8}, {"Status", 0}}, Status::REAP, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCaptured();
        Json data = c.data;
        data["Id"] = "MARK_A2";
        GsCropReap* crop = Crop(data);
        ASSERT_NE(crop, nullptr);
        Step();
        EXPECT_EQ(crop->Status, c.afterFrame);
        EXPECT_EQ(crop->Remain, c.remain);
        EXPECT_EQ(crop->m_GenTotal, c.genTotal);
        EXPECT_EQ(Engine::Log::CapturedError("GsCropReap.OnInit"), c.error);
        if (c.afterFrame == Status::CoolDown) EXPECT_EQ(crop->ToData().value("Timer", int64_t{0}), t + 50);
        else EXPECT_FALSE(crop->ToData().contains("Timer"));
        GWoldGameAR::MojTileRemove(crop);
        crop->DeSpawn();
        Step();
    }
}

// The final dig throws its last drop onto the crop's own cell and removes the crop: on a full board
// the crop's own cell is room enough.
TEST_F(GsCropReapTest, FinalDigTakesTheCropsCell) {
    GsCropReap* crop = Crop({{"Id", "MARK_A2"}, {"Remain", 0}, {"Status", 4}});
    ASSERT_NE(crop, nullptr);
    LeaveFree(0);
    crop->OnTapClick();
    StepFrames(30);
    EXPECT_EQ(lackOfTile, 0);
    EXPECT_TRUE(CellsOf("MARK_A2").empty());
    const Engine::Ref<Goods>* at = map->items.Find(Key(kCrop.x, kCrop.y));
    ASSERT_NE(at, nullptr);
    EXPECT_EQ((*at)->Data().id, "EP_A1");
}

// Too few free cells: the lack is reported once and nothing changes; freed cells let the next tap
// throw the same prepared list.
TEST_F(GsCropReapTest, FullBoardChangesNothing) {
    GsCropReap* crop = Crop();
    ASSERT_NE(crop, nullptr);
    LeaveFree(1);
    const Json before = crop->ToData();
    crop->OnTapClick();
    Step();
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(crop->ToData(), before);
    EXPECT_EQ(crop->m_GenTotal, 2);
    EXPECT_TRUE(CellsOf("PRODUCT_A1").empty());

    Goods* blocker = At({9, 4});
    if (!blocker) blocker = At({8, 4});
    ASSERT_NE(blocker, nullptr);
    GWoldGameAR::MojTileRemove(blocker);
    blocker->DeSpawn();
    crop->OnTapClick();
    Step();
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(CellsOf("PRODUCT_A1").size(), 2u);
    EXPECT_EQ(crop->Status, Status::CoolDown);
}

// Before the NPC-order feature opens a ripe crop shows no bubble and a tap reaps nothing; the
// feature's opening shows the bubble once and lets it be reaped.
TEST_F(GsCropReapTest, WaitsForTheNpcOrderFeature) {
    OwnMapMajor::Ins().SetNpcMadeOpen(false);
    GsCropReap* crop = Crop();
    ASSERT_NE(crop, nullptr);
    Step();
    EXPECT_FALSE(crop->HoverAward());
    crop->OnTapClick();
    EXPECT_EQ(crop->Remain, 3);

    OwnMapMajor::Ins().SetNpcMadeOpen(true);
    EvIsland::Ins().OnNpcMadeOpen.Raise();
    EXPECT_TRUE(crop->HoverAward());
    crop->OnTapClick();
    EXPECT_EQ(crop->Remain, 2);
}

// One tap on a product collects every product of the board: each owned + 1, its cell freed.
TEST_F(GsCropReapTest, OneProductTapCollectsAll) {
    const Cell cells[] = {{1, 1}, {2, 1}, {3, 3}, {7, 2}, {9, 4}};
    for (Cell c : cells) Put("PRODUCT_A1", c);
    const int owned = OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1");
    int events = 0;
    EvMoject::Ins().OnProductAS.Add(map, [&events](const DGoodsItem*, int n) { events += n; });
    dynamic_cast<GsCropCereal*>(At({3, 3}))->OnTapClick();
    Step();
    EXPECT_EQ(OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1"), owned + 5);
    EXPECT_EQ(events, 5);
    EXPECT_TRUE(CellsOf("PRODUCT_A1").empty());
    EXPECT_TRUE(GsCropCereal::s_List.empty());
}

} // namespace

namespace {

// A dig job started on a withered crop makes it Cutting with its timer saved; at the job's end it is
// ready for its final tap, and a tap while it is cut does nothing.
TEST_F(GsCropReapTest, DigJobCutsThenReadiesTheLastTap) {
    GsCropReap* crop = Crop({{"Id", "MARK_A2"}, {"Remain", 0}, {"Status", 2}});
    ASSERT_NE(crop, nullptr);
    crop->Timer()->OnWorkerStart(nullptr, 60);
    EXPECT_EQ(crop->Status, Status::Cutting);
    EXPECT_EQ(crop->ToData().value("Timer", int64_t{0}), Now() + 60);
    crop->OnTapClick();
    Step();
    EXPECT_EQ(crop->Status, Status::Cutting);
    Engine::Clock::AdvanceSeconds(60);
    Step();
    EXPECT_EQ(crop->Status, Status::Dig);
    EXPECT_EQ(crop->m_GenTotal, 1);
    EXPECT_FALSE(crop->ToData().contains("Timer"));
}

} // namespace
