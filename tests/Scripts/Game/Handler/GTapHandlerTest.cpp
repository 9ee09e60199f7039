// The outcomes of a drop, played by real touches on the headless board, and the two tap awards.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsEPAward.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <fmt/format.h>

#include <map>

using namespace Tidewold;
using namespace TouchTests;

namespace {

class GTapHandlerTest : public TouchBoard {
protected:
    static int Owned(const std::string& id) {
        const DGoodsItem& row = RowOf(id);
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(row.type).Find(id);
        return n ? *n : 0;
    }

    // Every item on the board but the ones named, key -> id.
    std::map<std::string, std::string> Others(std::initializer_list<const Goods*> skip) const {
        std::map<std::string, std::string> out;
        for (const auto& [key, goods] : map->items) {
            if (!goods || std::find(skip.begin(), skip.end(), goods.Get()) != skip.end()) continue;
            out[key] = goods->Data().id;
        }
        return out;
    }

    static bool Adjacent(const std::string& key, Cell c) {
        const Cell k = GMapGrid::CoordOfKey(key);
        return std::abs(k.x - c.x) + std::abs(k.y - c.y) == 1;
    }
};

// The quest report waits for the result's reward fly-outs; a result that must be built is not
// owned yet.
TEST_F(GTapHandlerTest, MergeReportsToTheQuestsAfterTheRewardsDelay) {
    struct Case {
        const char* id;
        const char* result;
        float delay;
        int owned;
    } cases[] = {
        {"HOME_B1", "HOME_B2", 0.3f, 0},
        {"EP_B1", "EP_B2", 1.8f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Put(c.id, {3, 1});
        Put(c.id, {3, 2});
        Goods* dragged = Put(c.id, {4, 3});
        Settle();
        const int before = Owned(c.result);
        const std::string line = fmt::format("GWoldQuest.OnMergeItem {} {} 3 1", c.id, c.result);
        Press(dragged);
        MoveOver(dragged, {3, 1});
        ASSERT_EQ(Trigger().mTipMatch.size(), 2u);
        Release(dragged);
        EXPECT_EQ(IdAt({3, 1}), c.result);
        EXPECT_EQ(Owned(c.result) - before, c.owned);
        StepSeconds(c.delay - 0.05f);
        EXPECT_EQ(LogCount(line), 0) << "not before " << c.delay << " s";
        StepSeconds(0.1f);
        EXPECT_EQ(LogCount(line), 1) << "once, by " << c.delay << " s";
        // Clear the board for the next case.
        for (Cell k : {Cell{3, 1}, Cell{3, 2}, Cell{4, 3}})
            if (Goods* g = At(k)) {
                GWoldGameAR::MojTileRemove(g);
                g->DeSpawn();
            }
        Settle();
    }
}

TEST_F(GTapHandlerTest, MergeWithoutRewardsReportsAfterAThirdOfASecond) {
    Put("EP_A1", {0, 2});
    Goods* dragged = Put("EP_A1", {4, 1});
    Settle();
    const int before = Owned("EP_A2");
    Drag(dragged, {0, 1});
    EXPECT_EQ(IdAt({0, 1}), "EP_A2");
    EXPECT_EQ(Owned("EP_A2"), before + 1);
    StepSeconds(0.25f);
    EXPECT_EQ(LogCount("GWoldQuest.OnMergeItem EP_A1 EP_A2 3 1"), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(LogCount("GWoldQuest.OnMergeItem EP_A1 EP_A2 3 1"), 1);
}

TEST_F(GTapHandlerTest, InvalidDropGoesBackAsTheCaseSays) {
    // Tutorial: back to its own cell, though a free cell was hovered before the locked one.
    GWoldGuide::Ins->isInGuide = true;
    Goods* ep = At({0, 1});
    Press(ep);
    MoveOver(ep, {0, 2});
    MoveOver(ep, {1, 4});
    Release(ep);
    Settle();
    EXPECT_EQ(ep->Coord(), "0,1");
    GWoldGuide::Ins->isInGuide = false;

    // Over no cell at all after a free one: the last hovered cell.
    Press(ep);
    MoveOver(ep, {3, 1});
    TouchMove(0, Finger(Spot({4, 0}, false))); // off the board, in one jump
    StepFrames(3);
    EXPECT_FALSE(Trigger().Hover);
    Release(ep);
    Settle();
    EXPECT_EQ(ep->Coord(), "3,1");

    // The last hovered cell is taken: the free cell nearest it.
    Press(ep);
    MoveOver(ep, {2, 1});
    TouchMove(0, Finger(Spot({2, 0}, false)));
    StepFrames(3);
    Release(ep);
    Settle();
    EXPECT_TRUE(Adjacent(ep->Coord(), {2, 1})) << ep->Coord();
    EXPECT_EQ(IdAt({2, 1}), "HOME_A1");

    // A four-cell item: its own block.
    Goods* mine = Put("RE_A1", {4, 2});
    Settle();
    Press(mine);
    MoveOver(mine, {2, 3});
    ASSERT_FALSE(Trigger().Valid);
    Release(mine);
    Settle();
    EXPECT_EQ(mine->Coord(), "4,2");
    for (const char* key : {"4,2", "4,3", "3,2", "3,3"})
        EXPECT_EQ(map->items.At(key).Get(), mine) << key;

    // Released before any contact of its drag: where it came from, not the last drag's cell.
    Goods* product = At({1, 1});
    const Engine::Vector2 at = Finger(product->Position());
    TouchDown(0, at);
    Step();
    TouchMove(0, at + Engine::Vector2{30, 0});
    TouchUp(0, at + Engine::Vector2{30, 0});
    Step();
    Settle();
    EXPECT_EQ(product->Coord(), "1,1");
    EXPECT_EQ(map->items.At("1,1").Get(), product);
}

TEST_F(GTapHandlerTest, CompletingAnNpcAnnouncesItBeforeTheMergeResult) {
    std::vector<std::string> heard;
    auto& hub = EvMoject::Ins();
    hub.OnNpcRoleMerged.Add([&](const DGoodsItem* row) { heard.push_back("npc " + row->id); });
    hub.OnTapOverMergeRst.Add([&](const DGoodsItem* from, const DGoodsItem* to, int fromNum, int toNum,
                                  GMapTile* tile) {
        heard.push_back(fmt::format("merge {} {} {} {} {}", from->id, to->id, fromNum, toNum,
                                    tile ? tile->GetObject()->Name() : "none"));
    });
    Put("NPC_B1", {3, 1});
    Put("NPC_B1", {3, 2});
    Goods* dragged = Put("NPC_B1", {4, 3});
    Settle();
    Drag(dragged, {3, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"npc NPC_B2", "merge NPC_B1 NPC_B2 3 1 3,1"}));
    EXPECT_EQ(Owned("NPC_B2"), 1);
}

TEST_F(GTapHandlerTest, CoverPushesOnlyTheOtherItemAndAFreeCellMovesNothingElse) {
    Goods* ep = At({0, 1});
    Goods* product = At({1, 1});
    const auto others = Others({ep, product});
    Press(ep);
    MoveOver(ep, {1, 1});
    EXPECT_FALSE(map->items.Contains("0,1")) << "lifted off the board at its first move";
    EXPECT_TRUE(map->empties.Contains("0,1"));
    EXPECT_EQ(ep->Icon()->SortingLayerID(), Engine::SortingLayer::Touch);
    EXPECT_EQ(ep->Icon()->SortingOrder(), 0);
    Release(ep);
    Settle();
    EXPECT_EQ(ep->Coord(), "1,1");
    EXPECT_NE(product->Coord(), "1,1");
    EXPECT_EQ(map->items.At(product->Coord()).Get(), product);
    EXPECT_EQ(Others({ep, product}), others);

    const auto still = Others({ep});
    Drag(ep, {4, 1});
    Settle();
    EXPECT_EQ(ep->Coord(), "4,1");
    EXPECT_EQ(Others({ep}), still);
    EXPECT_TRUE(IsFree({1, 1}));
}

TEST_F(GTapHandlerTest, RewardAndProductTapsCountOneAndPay) {
    int awards = 0, products = 0;
    EvMoject::Ins().OnTapClickAward.Add([&](Goods*, DReward) { ++awards; });
    EvMoject::Ins().OnProductAS.Add([&](const DGoodsItem* row, int n) {
        EXPECT_EQ(row->id, "PRODUCT_A1");
        EXPECT_EQ(n, 1);
        ++products;
    });
    auto* award = dynamic_cast<GsEPAward*>(At({0, 1}));
    ASSERT_NE(award, nullptr);
    const int coins = OwnProfile::Ins().Coin;
    const int owned = Owned("EP_A1");
    GTapHandler::OnTapClickAwardEP(award, {DReward::Type::Coin, 7, ""});
    EXPECT_FALSE(map->items.Contains("0,1"));
    EXPECT_TRUE(IsFree({0, 1}));
    EXPECT_EQ(Owned("EP_A1"), owned + 1);
    EXPECT_EQ(OwnProfile::Ins().Coin, coins + 7);
    EXPECT_EQ(awards, 1);

    auto* product = dynamic_cast<GsCropCereal*>(At({1, 1}));
    ASSERT_NE(product, nullptr);
    const int stock = Owned("PRODUCT_A1");
    GTapHandler::OnTapClickAwardProduct(product);
    EXPECT_EQ(Owned("PRODUCT_A1"), stock + 1);
    EXPECT_EQ(products, 1);
}

// The preview is taken during the drag; the merge takes the group the board holds at the drop.
TEST_F(GTapHandlerTest, GroupIsTakenAgainAtTheDrop) {
    const auto replace = [this](Cell c, const char* id) {
        Goods* old = At(c);
        GWoldGameAR::MojTileRemove(old);
        old->DeSpawn();
        Put(id, c);
    };

    // A member replaced during the drag is not merged.
    Put("EP_A1", {0, 2});
    Put("EP_A1", {1, 2});
    Goods* dragged = Put("EP_A1", {4, 1});
    Settle();
    Press(dragged);
    MoveOver(dragged, {0, 1});
    ASSERT_EQ(Trigger().mTipMatch.size(), 3u);
    replace({1, 2}, "EP_B1");
    Release(dragged);
    Settle();
    EXPECT_EQ(IdAt({0, 1}), "EP_A2");
    EXPECT_EQ(IdAt({1, 2}), "EP_B1");
    EXPECT_TRUE(IsFree({0, 2}));
    EXPECT_EQ(LogCount("GWoldQuest.OnMergeItem EP_A1 EP_A2 3 1"), 1) << "three merged, not four";

    // The hovered item replaced: the drop is invalid there.
    Put("EP_A1", {3, 2});
    Put("EP_A1", {3, 3});
    dragged = Put("EP_A1", {4, 1});
    Settle();
    Press(dragged);
    MoveOver(dragged, {3, 2});
    ASSERT_EQ(Trigger().mTipMatch.size(), 2u);
    replace({3, 2}, "EP_B1");
    Release(dragged);
    Settle();
    EXPECT_EQ(IdAt({3, 2}), "EP_B1");
    EXPECT_EQ(IdAt({3, 3}), "EP_A1");
    EXPECT_EQ(dragged->Data().id, "EP_A1");
    EXPECT_TRUE(Adjacent(dragged->Coord(), {3, 2})) << dragged->Coord();
    EXPECT_EQ(map->items.At(dragged->Coord()).Get(), dragged);
}

// The cells of a lifted item wait for it: with only its own cell free, nothing new may take it, and
// an invalid drop finds it free.
TEST_F(GTapHandlerTest, ALiftedItemsCellWaitsForItsDrop) {
    const char* fill[] = {"EP_B1", "PRODUCT_A1"};
    int i = 0;
    for (const auto& [key, n] : std::vector<std::pair<std::string, int>>(map->empties.begin(), map->empties.end())) {
        (void)n;
        Put(fill[i++ % 2], GMapGrid::CoordOfKey(key));
    }
    Settle();
    ASSERT_EQ(GWoldGameAR::OpenCellCount(), 0);
    Goods* ep = At({0, 1});
    Press(ep);
    MoveOver(ep, {1, 4});
    ASSERT_FALSE(Trigger().Valid);
    EXPECT_EQ(GWoldGameAR::OpenCellCount(), 0) << "its own cell is held";
    EXPECT_EQ(GWoldGameAR::BuildMojectStay(Goods::GenBy::Lantern, RowOf("EP_B1"), "0,1"), nullptr);
    Release(ep);
    Settle();
    EXPECT_EQ(ep->Coord(), "0,1");
    EXPECT_EQ(map->items.At("0,1").Get(), ep);
}

} // namespace
