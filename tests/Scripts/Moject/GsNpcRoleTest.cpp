// NPC order makers and fragments on the small board: the cycle on the fake clock, the badge and
// arrow, the claim, the fragments' conversion; and the order dispatcher: its gate, its choice of
// recipe, its registration with the store review, its sort.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/UI/Image.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Moject/GsNpcUnit.h"
#include "Scripts/Pools/ResEMerge.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsNpcRole::GsStatus;

namespace {

// The touch board with two NPC lines (NPC_B1 -> NPC_B2 -> NPC_B3, NPC_C1 -> NPC_C2) and the lone
// NPC_B4; fragments of level 1 convert to EP_A2. Recipes: EQ_A1 of PRODUCT_A1 x 2 in 60 s, EQ_B1
// of PRODUCT_A1 x 5 in 30 s. The dispatcher, the queue, the camera, the conversion and the host.
class GsNpcRoleTest : public TouchTests::TouchBoard {
protected:
    // The dispatcher under test. It also serves as the owner of the listeners added in SetUp and
    // in the badge test, so removing by owner must name it.
    GWoldNpcMade* made = nullptr;
    InteractMgr* queue = nullptr;
    GWoldCamera* camera = nullptr;
    Engine::ScriptedHost* host = nullptr;
    // Raised by the listeners SetUp adds, starting from zero for a new fixture object. A test that
    // provokes several events compares against the running total, as the refused claim does with 1
    // and then 2.
    int lackOfTile = 0, merged = 0, completed = 0;

    static DesignTables NpcDesign() {
        using DesignRows::Row;
        DesignTables t = Design();
        // Takes the row by value, so setting the template here leaves the caller's copy alone.
        const auto add = [&t](DGoodsItem r) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        };
        // Read before the first append, so n is the index NPC_B3 will take. NPC_B2 is linked to it
        // by that number, and a row appended ahead of NPC_B3 would break the link.
        const int n = int(t.XlsGoods.Goods.size());
        for (DGoodsItem& r : t.XlsGoods.Goods)
            if (r.id == "NPC_B2") r.next = n;
        DGoodsItem c1 = Row("NPC_C1", DGoodsType::NPC, "C", 1, n + 2);
        // A different final NPC from the B line, so that owning NPC_B3 leaves NPC_C1 as it is in
        // the fragment test.
        c1.ultimate = "NPC_C2";
        add(Row("NPC_B3", DGoodsType::NPC, "B", 3));
        add(Row("NPC_B4", DGoodsType::NPC, "B", 4));
        add(c1);
        add(Row("NPC_C2", DGoodsType::NPC, "C", 2));
        add(Row("EQ_A1", DGoodsType::EQ, "A", 1));
        add(Row("EQ_B1", DGoodsType::EQ, "B", 1));
        // Both fragments of the B line name NPC_B3 as their end. The conversion tests put NPC_B1
        // on the board and expect it to change once that role is owned.
        for (DGoodsItem& r : t.XlsGoods.Goods)
            if (r.id == "NPC_B1" || r.id == "NPC_B2") r.ultimate = "NPC_B3";
        DMakeInfo a{"EQ_A1", 60, {{"PRODUCT_A1", 2}}, {}};
        DMakeInfo b{"EQ_B1", 30, {{"PRODUCT_A1", 5}}, {}};
        // The order counts: EQ_A1 must stay first, because TheRecipeChoice expects the first
        // recipe for an unknown cook id.
        t.XlsGoods.NpcMade = {a, b};
        t.XlsShare.Converts = {{DGoodsType::EP, 1, "EP_A2", 1}};
        t.XlsGoods.NpcRoles = {"NPC_A1", "NPC_B3"};
        return t;
    }

    // Builds the scene by hand from NpcDesign: the managers go in before map->Build(), and the
    // feature, level and cook list are set before a test makes its first role. A clock at 12,345
    // ms would be moved on to 13,050 ms.
    void SetUp() override {
        TestSupport::BoardFixture::SetUp();
        // Whole seconds, so a cool-down of n seconds ends exactly n seconds of clock later.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
        host = &Engine::ScriptedHost::Install();
        LoadBoardScene(NpcDesign());
        auto* game = Engine::SceneObject::Create("Game");
        made = game->AddComponent<GWoldNpcMade>();
        queue = game->AddComponent<InteractMgr>();
        game->AddComponent<GWoldGame>();
        game->AddComponent<EMgrConvert>();
        Engine::SceneObject::Create("KelvoBridge")->AddComponent<Kelvo::KelvoBridge>();
        camera = Engine::SceneObject::Create("Cam")->AddComponent<GWoldCamera>();
        map->Build();
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        OwnProfile::Ins().Level = 6;
        // One cook row leaves one possible order, so the tests that fetch without scripting the
        // random draw still know they get EQ_A1.
        SetCooks({"EQ_A1"});
        EvIsland::Ins().OnLackOfTile.Add(made, [this] { ++lackOfTile; });
        EvMoject::Ins().OnNpcRoleMerged.Add(made, [this](const DGoodsItem*) { ++merged; });
        EvMoject::Ins().OnNpcMadeComplete.Add(made, [this](GsNpcRole*) { ++completed; });
        // Let the scene finish loading before the host's record is cleared; the other way round,
        // calls made while loading would show up in a test's own list.
        Settle();
        host->ClearCalls();
    }

    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
    // Replaces the unlocked cook list. An id given twice becomes two rows, which the recipe choice
    // counts separately.
    static void SetCooks(const std::vector<std::string>& ids) {
        auto& cooks = OwnMapMajor::Ins().Goods.LvlCooks;
        cooks.clear();
        for (const std::string& id : ids) {
            XlsGoods::DUnlock row;
            row.Goods = id;
            cooks.push_back(row);
        }
    }
    // Sets the stock to that count without raising OnProductAS. A test that wants roles on the
    // board to react has to raise the event itself.
    static void SetStock(int count) {
        auto& stock = OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::PRODUCT);
        stock.Put("PRODUCT_A1", count);
    }
    // A role restored in that state (its order EQ_A1 unless told otherwise).
    GsNpcRole* Role(Status status, Cell c = {3, 1}, Json extra = Json::object(), const char* id = "NPC_A1") {
        // The cool-down end lies 600 s ahead, far beyond what these tests step, so a resting role
        // stays at rest unless the test passes its own CoolD.
        Json data = {{"Status", static_cast<int>(status)}, {"CoolD", Now() + 600}, {"Produce", Now()}};
        // Relies on the order of the enum: MadeWait and the statuses after it carry an order,
        // those before it have none.
        if (status >= Status::MadeWait) data["Order"] = "EQ_A1";
        // The timer is the second at which the making ends, here EQ_A1's full 60 s from now.
        if (status == Status::Making) data["Timer"] = Now() + 60;
        // Merged last so that the test's values win: {"Timer", Now() - 5} replaces the 60 s set
        // above and gives an order that is already overdue.
        data.update(extra);
        auto* role = dynamic_cast<GsNpcRole*>(
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf(id), Key(c.x, c.y), data));
        EXPECT_NE(role, nullptr);
        // One frame runs before the role is handed back, so the caller sees what the first update
        // made of the saved state: a saved Fetch comes back as CoolDown, an overdue Making as
        // MadeOk.
        Step();
        return role;
    }
    static GTipHoverRwd* Bubble(GsNpcRole* role) {
        return role->HoverAward() ? dynamic_cast<GTipHoverRwd*>(role->HoverAward()) : nullptr;
    }
    // Null stands for several things: no bubble, a hidden bubble, or a badge that is missing or
    // switched off. A test that means "bubble without badge" has to check Bubble() as well.
    static Engine::SpritePtr BadgeOf(GsNpcRole* role) {
        GTipHoverRwd* bubble = Bubble(role);
        if (!bubble || !bubble->IsActive() || !bubble->badge || !bubble->badge->GetObject()->ActiveSelf()) return nullptr;
        return bubble->badge->GetSprite();
    }
    // Asks the whole hierarchy, so an arrow that is active itself under a hidden parent counts as
    // not shown.
    static bool ArrowShown(GsNpcRole* role) {
        return role->HoverArrow() && role->HoverArrow()->GetObject()->ActiveInHierarchy();
    }
    Goods* Find(const std::string& id) const {
        for (const auto& [key, item] : map->items)
            if (item && item->Data().id == id) return item.Get();
        return nullptr;
    }
    // map->items is keyed by cell, so an item standing on several cells turns up several times.
    // The list of pointers already seen makes it count once.
    int CountOf(const std::string& id) const {
        std::vector<const Goods*> seen;
        for (const auto& [key, item] : map->items)
            if (item && item->Data().id == id && std::find(seen.begin(), seen.end(), item.Get()) == seen.end())
                seen.push_back(item.Get());
        return static_cast<int>(seen.size());
    }
    // Puts an EP_A2 on the open cells outside `keep`. The keys are gathered first and built on
    // afterwards, because building changes the board's tables while the loop would still be
    // walking them.
    void FillBoardBut(const std::vector<Cell>& keep) {
        std::vector<std::string> free;
        for (const auto& entry : map->empties) {
            bool kept = false;
            for (Cell c : keep) kept = kept || entry.first == Key(c.x, c.y);
            if (!kept && !map->items.Contains(entry.first)) free.push_back(entry.first);
        }
        for (const std::string& key : free) GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A2"), key);
        Settle();
    }
};

TEST_F(GsNpcRoleTest, TheCycleOnTheClock) {
    // Saved while fetching: it asks again one second after the load.
    GsNpcRole* fetching = Role(Status::Fetch);
    // The frame inside Role() has already turned the saved Fetch into a short cool-down, so no
    // order is requested during the load itself.
    EXPECT_EQ(fetching->Status, Status::CoolDown);
    EXPECT_EQ(fetching->CoolOver, Now() + 1);
    // Moving the clock does nothing alone; the role notices the end of its cool-down in the frame
    // that follows.
    Engine::Clock::AdvanceSeconds(1);
    Step();
    EXPECT_EQ(fetching->Status, Status::MadeWait);
    ASSERT_TRUE(fetching->DOrder);
    EXPECT_EQ(fetching->DOrder->Target, "EQ_A1");
    // Produce takes the second in which the order arrived, replacing the restored value. OrderSort
    // later ranks by it.
    EXPECT_EQ(fetching->Produce, Now());

    // Made while the game was closed: finished on the first frame, reported once.
    GsNpcRole* making = Role(Status::Making, {4, 1}, {{"Timer", Now() - 5}});
    EXPECT_EQ(making->Status, Status::MadeOk);
    EXPECT_EQ(completed, 1);
    StepFrames(3);
    EXPECT_EQ(completed, 1);
    // Comparing the whole dump also proves what is absent: a Timer left over from the making would
    // fail here. The status is saved as its number, 4 for MadeOk, so reordering the enum would
    // change the meaning of existing saves.
    EXPECT_EQ(making->ToData().dump(),
              Json({{"Id", "NPC_A1"}, {"Status", 4}, {"CoolD", making->CoolOver}, {"Produce", making->Produce},
                    {"Order", "EQ_A1"}})
                  .dump());
}

TEST_F(GsNpcRoleTest, AClaimThrowsTheProductAndCoolsDownByLevel) {
    const struct {
        int level;
        bool byDlg;
        int cool;
        bool camera;
    } cases[] = {{6, false, 15, true}, {7, false, 30, true}, {8, false, 30, false}, {8, true, 30, true}};
    // The rows sit on both sides of two limits. The cool-down goes from 15 s to 30 s between
    // levels 6 and 7, and a tap stops moving the camera between levels 7 and 8, while a claim
    // through the dialog still moves it at level 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.byDlg ? " by the dialog" : " by a tap"));
        OwnProfile::Ins().Level = c.level;
        GsNpcRole* role = Role(Status::MadeOk);
        // Parks the camera target at a mark far off the small board. If x is still exactly 100
        // after the claim, the claim did not move the camera.
        camera->moveTarget = {100, 100, -10};
        Engine::Log::ClearCaptured();
        if (c.byDlg) role->OnTapAward(true);
        else role->OnTapClick();
        EXPECT_EQ(role->Status, Status::CoolDown);
        EXPECT_FALSE(role->DOrder);
        EXPECT_EQ(role->CoolOver, Now() + c.cool);
        EXPECT_EQ(camera->moveTarget.x != 100, c.camera);
        EXPECT_FALSE(role->HoverAward() && role->HoverAward()->IsActive());
        // A second claim hands out nothing more.
        role->OnTapAward(true);
        // The quest report is due one second after the claim: 0.9 s is too early, and the further
        // 0.2 s passes it at 1.1 s.
        StepSeconds(0.9f);
        EXPECT_EQ(CountOf("EQ_A1"), 1);
        EXPECT_EQ(LogCount("GWoldQuest.OnTypeOnlyValid 1005 1"), 0) << "not before its second";
        StepSeconds(0.2f);
        EXPECT_EQ(LogCount("GWoldQuest.OnTypeOnlyValid 1005 1"), 1);
        // Clears the product and the role off the board, so the next row can build its role on
        // (3,1) again and CountOf starts from none.
        for (Goods* g : {Find("EQ_A1"), static_cast<Goods*>(role)}) {
            GWoldGameAR::MojTileRemove(g);
            g->DeSpawn();
        }
        Settle();
    }
}

TEST_F(GsNpcRoleTest, TheBadgeAndArrowFollowTheStock) {
    const ResEMerge& res = *ResEMerge::Ins.Get();
    OwnProfile::Ins().Level = 3;
    // EQ_A1 needs two PRODUCT_A1, so with one in stock the waiting role shows its bubble but
    // neither badge nor arrow. The delivery below brings the stock to 2.
    SetStock(1);
    GsNpcRole* role = Role(Status::MadeWait);
    Settle();
    ASSERT_NE(Bubble(role), nullptr);
    EXPECT_EQ(BadgeOf(role), nullptr);
    EXPECT_FALSE(role->GTipArrowVerify());
    EXPECT_FALSE(ArrowShown(role));
    // A delivery completing the stock.
    OwnMapMajor::Ins().Goods.OwnGoodsAdd(&RowOf("PRODUCT_A1"), 1);
    // Raised after the stock has grown, so that a listener reading the stock finds 2. No frame is
    // stepped before the checks: the badge and arrow must change within the event.
    EvMoject::Ins().OnProductAS.Raise(&RowOf("PRODUCT_A1"), 1);
    EXPECT_EQ(BadgeOf(role), res.spBadgeYes);
    EXPECT_TRUE(ArrowShown(role));
    // The stock still suffices, so the level alone turns the arrow down here: allowed at 3,
    // refused at 5.
    OwnProfile::Ins().Level = 5;
    EXPECT_FALSE(role->GTipArrowVerify());

    // Held by the finger it keeps its look and reports nothing.
    int changes = 0;
    EvMoject::Ins().OnNpcStateChange.Add(made, [&changes](GsNpcRole*) { ++changes; });
    Press(role);
    MoveOver(role, {3, 2});
    ASSERT_TRUE(role->isMoving());
    // A direct status check in mid-drag must stay silent; the change is reported after the release
    // instead.
    role->StatusCheck();
    EXPECT_EQ(changes, 0);
    Release(role);
    Settle();
    EXPECT_EQ(changes, 1) << "once, at the drop";
    // The listener writes to a local of this test, so it is taken off before the roles built below
    // can raise it and before that local goes out of scope.
    EvMoject::Ins().OnNpcStateChange.RemoveOwner(made);

    GsNpcRole* making = Role(Status::Making, {4, 1});
    Settle();
    EXPECT_EQ(BadgeOf(making), res.spBadgeMaking);
    GsNpcRole* ready = Role(Status::MadeOk, {4, 2});
    Settle();
    EXPECT_EQ(BadgeOf(ready), res.spBadgeFinish);
}

TEST_F(GsNpcRoleTest, ARefusedClaimKeepsTheOrder) {
    GsNpcRole* role = Role(Status::MadeOk);
    // Before the feature opens a tap does nothing.
    OwnMapMajor::Ins().SetNpcMadeOpen(false);
    role->OnTapClick();
    EXPECT_EQ(role->Status, Status::MadeOk);
    OwnMapMajor::Ins().SetNpcMadeOpen(true);

    // No open cell; then only the cell a drag holds.
    FillBoardBut({});
    // With the board full the claim raises the lack event and leaves status and order untouched,
    // so the player can claim again later.
    role->OnTapClick();
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(role->Status, Status::MadeOk);
    ASSERT_TRUE(role->DOrder);

    // One of the EP_A2 fillers. Lifting it leaves (4,3) without a resting item, yet the claim must
    // not treat that cell as open, since the drag still holds it.
    Goods* held = At({4, 3});
    ASSERT_NE(held, nullptr);
    Press(held);
    MoveOver(held, {3, 3});
    role->OnTapAward(true);
    EXPECT_EQ(lackOfTile, 2);
    EXPECT_EQ(role->Status, Status::MadeOk);
    EXPECT_EQ(role->DOrder->Target, "EQ_A1");
    // Ends the drag so that no finger is left down when the test finishes.
    Release(held);
}

TEST_F(GsNpcRoleTest, FragmentsConvertOnceTheirNpcIsOwned) {
    // Two fragments whose line ends in NPC_B3 and one that ends in NPC_C2. The first converts, the
    // second is taken away while it waits, the third must not be touched.
    auto* onCell = dynamic_cast<GsNpcUnit*>(Put("NPC_B1", {3, 1}));
    auto* gone = dynamic_cast<GsNpcUnit*>(Put("NPC_B1", {4, 2}));
    auto* other = dynamic_cast<GsNpcUnit*>(Put("NPC_C1", {4, 3}));
    ASSERT_TRUE(onCell && gone && other);
    // Three NPC_B2 side by side, merged into the role by a drag.
    Goods* last = Put("NPC_B2", {3, 3});
    Put("NPC_B2", {2, 3});
    Put("NPC_B2", {2, 2});
    Settle();
    // Dropping the piece from (3,3) on (2,3) joins it with the ones on (2,3) and (2,2), which
    // makes the three needed for NPC_B3.
    Drag(last, {2, 3});
    EXPECT_EQ(CountOf("NPC_B3"), 1);
    EXPECT_EQ(OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::NPC).At("NPC_B3"), 1) << "counted once";
    EXPECT_EQ(merged, 1);
    // The fragment is marked at once but changes later. In between it must not move, or it could
    // be merged or carried off while its conversion is pending.
    EXPECT_TRUE(onCell->isNpcBuild);
    EXPECT_FALSE(onCell->CanMove());
    EXPECT_FALSE(other->isBeConverted);
    // Pending, it does not follow a finger: the drag pans instead.
    Press(onCell);
    MoveOver(onCell, {3, 2});
    EXPECT_FALSE(onCell->isMoving());
    // The finger is lifted with a plain touch, because the press panned the map and picked up no
    // item.
    TouchUp(0, Finger(onCell->Position()));
    // One leaves the board before its turn.
    GWoldGameAR::MojTileRemove(gone);
    // Removed between the marking and the conversion. The final count of one EP_A2 shows that the
    // pending step made nothing for it.
    gone->DeSpawn();
    StepSeconds(0.6f);
    EXPECT_EQ(IdAt({3, 1}), "EP_A2");
    EXPECT_EQ(IdAt({4, 3}), "NPC_C1");
    EXPECT_EQ(CountOf("EP_A2"), 1);
}

TEST_F(GsNpcRoleTest, AFragmentInTheFingerConvertsAfterItsDrop) {
    auto* held = dynamic_cast<GsNpcUnit*>(Put("NPC_B1", {4, 1}));
    ASSERT_NE(held, nullptr);
    Settle();
    Press(held);
    MoveOver(held, {3, 2});
    ASSERT_TRUE(held->isMoving());
    // Its NPC is owned elsewhere meanwhile.
    OwnMapMajor::Ins().Goods.OwnGoodsAdd(&RowOf("NPC_B3"), 1);
    // Raised by hand, with no merge on the board. A fragment at rest would have converted within
    // the 0.6 s that follow.
    EvMoject::Ins().OnNpcRoleMerged.Raise(&RowOf("NPC_B3"));
    StepSeconds(0.6f);
    EXPECT_EQ(CountOf("EP_A2"), 0) << "not while held";
    EXPECT_TRUE(held->isNpcBuild);
    Release(held);
    // The wait starts anew at the drop: 0.2 s is too short, and the next 0.6 s brings it to 0.8 s.
    // The result lies on the drop cell (3,2), not on (4,1) where the drag began.
    StepSeconds(0.2f);
    EXPECT_EQ(CountOf("EP_A2"), 0) << "half a second after the move's end";
    StepSeconds(0.6f);
    EXPECT_EQ(CountOf("NPC_B1"), 0);
    EXPECT_EQ(IdAt({3, 2}), "EP_A2");
}

TEST_F(GsNpcRoleTest, OrdersWaitForTheFeature) {
    // SetUp opened the feature, so it is closed again before OnMapLoaded is raised; the load is
    // then seen with orders still shut.
    OwnMapMajor::Ins().SetNpcMadeOpen(false);
    EvIsland::Ins().OnMapLoaded.Raise();
    GsNpcRole* first = Role(Status::CoolDown, {3, 1}, {{"CoolD", Now() + 1}});
    GsNpcRole* second = Role(Status::CoolDown, {4, 1}, {{"CoolD", Now() + 2}});
    // Three seconds pass both cool-downs, of 1 s and 2 s. The roles then stay in Fetch without an
    // order.
    Engine::Clock::AdvanceSeconds(3);
    Step();
    for (GsNpcRole* role : {first, second}) {
        EXPECT_EQ(role->Status, Status::Fetch);
        EXPECT_FALSE(role->DOrder);
    }
    OwnMapMajor::Ins().SetNpcMadeOpen(true);
    EvIsland::Ins().OnNpcMadeOpen.Raise();
    // One raise serves both waiting roles, and without a frame in between.
    for (GsNpcRole* role : {first, second}) EXPECT_EQ(role->Status, Status::MadeWait);
    // Raised once more, the handler is gone.
    first->Status = Status::Fetch;
    // No frame is stepped after the status is set back, so only a handler still listening could
    // move the role on from Fetch.
    EvIsland::Ins().OnNpcMadeOpen.Raise();
    EXPECT_EQ(first->Status, Status::Fetch);
}

TEST_F(GsNpcRoleTest, TheRecipeChoice) {
    GsNpcRole* role = Role(Status::CoolDown);
    // With a stock of 2 only EQ_A1 can be made, EQ_B1 needing 5; its two rows form a list of two,
    // and draw 1 picks the second. With no stock nothing can be made, so the draw runs over the
    // three cook rows and 2 picks EQ_B1.
    const struct {
        const char* name;
        std::vector<std::string> cooks;
        int stock;
        int draw;
        const char* order;
    } cases[] = {
        {"makeable ones only, duplicates count", {"EQ_A1", "EQ_A1", "EQ_B1"}, 2, 1, "EQ_A1"},
        {"none makeable: any row", {"EQ_A1", "EQ_A1", "EQ_B1"}, 0, 2, "EQ_B1"},
        {"an unknown cook id: the first recipe", {"NOPE"}, 0, 0, "EQ_A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCooks(c.cooks);
        SetStock(c.stock);
        const uint64_t before = Engine::Random::DrawCount();
        Engine::Random::ScriptInts({c.draw});
        role->Status = Status::Fetch;
        made->FetchOrder(role);
        // Exactly one random number per order, also when the choice falls back. A second draw
        // would shift scripted or seeded sequences.
        EXPECT_EQ(Engine::Random::DrawCount(), before + 1);
        ASSERT_TRUE(role->DOrder);
        EXPECT_EQ(role->DOrder->Target, c.order);
        EXPECT_EQ(role->Status, Status::MadeWait);
    }
    // The working list is emptied after a choice, so one order's candidates cannot leak into the
    // next.
    EXPECT_EQ(made->_canMakeList.size(), 0u);
}

TEST_F(GsNpcRoleTest, RegistrationAndTheStoreReview) {
    // The review needs both the id and the origin: NPC_B4 asks when merged but not when restored
    // from a save, and a merged NPC_B3 does not ask.
    const struct {
        const char* id;
        Goods::GenBy genBy;
        bool review;
    } cases[] = {{"NPC_B4", Goods::GenBy::Merge, true},
                 {"NPC_B4", Goods::GenBy::Restore, false},
                 {"NPC_B3", Goods::GenBy::Merge, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(static_cast<int>(c.genBy)));
        // Drops requests still queued from the row before, which could otherwise come due during
        // this one.
        queue->actions.clear();
        host->ClearCalls();
        Goods* role = GWoldGameAR::BuildMojectStay(c.genBy, RowOf(c.id), Key(3, 1));
        ASSERT_NE(role, nullptr);
        const size_t count = made->npcRoles.size();
        // Initialises the role a second time from its own data; the dispatcher's list must not
        // grow.
        role->OnInit(role->ToData());
        EXPECT_EQ(made->npcRoles.size(), count) << "registered once";
        // The request is due after one second: nothing may have reached the host at 0.9 s, and 1.4
        // s leaves the queue time to run it.
        StepSeconds(0.9f);
        EXPECT_TRUE(host->CallsTo("AppReview").empty()) << "not before its second";
        // The queue runs the request once it is due.
        StepSeconds(0.5f);
        const auto calls = host->CallsTo("AppReview");
        EXPECT_EQ(calls.size(), c.review ? 1u : 0u);
        if (!calls.empty()) {
            EXPECT_TRUE(calls[0].Args.empty());
        }
        GWoldGameAR::MojTileRemove(role);
        role->DeSpawn();
        Settle();
    }
}

TEST_F(GsNpcRoleTest, TheSortPutsNewOrdersFirst) {
    // (has an order, Produce) in registration order; the sorted order of their indices.
    GsNpcRole* roles[] = {Role(Status::CoolDown, {3, 1}), Role(Status::MadeWait, {4, 1}, {{"Produce", 100}}),
                          Role(Status::Making, {4, 2}, {{"Produce", 300}}), Role(Status::Fetch, {4, 3}),
                          Role(Status::MadeOk, {3, 2}, {{"Produce", 200}})};
    // Braced initialisers run left to right, so the roles registered in array order. Those with an
    // order come first by falling Produce: 300, 200, 100. The two without one hold the current
    // time as Produce, far above 300, and still come last, so having an order outranks Produce.
    made->OrderSort();
    std::vector<GsNpcRole*> sorted;
    for (const auto& r : made->npcRoles) sorted.push_back(r.Get());
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted[0], roles[2]);
    EXPECT_EQ(sorted[1], roles[4]);
    EXPECT_EQ(sorted[2], roles[1]);
    EXPECT_EQ(sorted[3], roles[0]);
    EXPECT_EQ(sorted[4], roles[3]);
}

} // namespace
