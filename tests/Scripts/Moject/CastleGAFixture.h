/*
 * Sets up a board for castle tests: Design() edits the small design tables, Build() loads the
 * scene from them with two hidden dialogs and event counters, and BuildBuilt() goes through a save
 * to get a castle already past its construction. One of the two builders has to run before the
 * board helpers, since those read the live map. The helpers look the castle up at the time of the
 * call, so they follow a rebuild, while a pointer kept from before it does not. Castle events
 * reach a test through lackOfTile, lackOf, castleRuns and lastDrops.
 */
#pragma once
// The small board of the castle's generator tests: a built castle and the castle dialogs.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/Award/GTipRwdWorld.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CastleSceneActivity : public Kelvo::Activity {};

// The small board whose castle HOME_A5 stands anchored at (2,2), restored built (GAReward, its
// bubble up) with a chosen experience. Home rows from level 2 need a build: HOME_A1 is a material,
// HOME_A2 a unit; HOME_B1 is of another grade. Eating gives 10 exp for level 1, 20 for level 2. The
// generator of level 1 rests 540 s after a run of 6 energy throwing two EP_A1; level 2 costs 7.
class CastleGAFixture : public TestSupport::BoardFixture {
protected:
    using DReward = Tidewold::DReward;
    using DesignTables = Tidewold::DesignTables;
    using DGoodsItem = Tidewold::DGoodsItem;
    using DGoodsType = Tidewold::DGoodsType;
    using DHomeGenItem = Tidewold::DHomeGenItem;
    using DMapTile = Tidewold::DMapTile;
    using GenUtil = Tidewold::GenUtil;
    using Goods = Tidewold::Goods;
    using GsHomeCastle = Tidewold::GsHomeCastle;
    using Status = Tidewold::GsHomeCastle::GsStatus;
    using GTipHomeGA = Tidewold::GTipHomeGA;
    using GTipRwdWorld = Tidewold::GTipRwdWorld;
    static constexpr Cell kCastle{2, 2};
    static constexpr int kRest = 540, kEnergy = 6;

    // The counters start from zero at the end of Build(), so BuildBuilt(), which builds twice,
    // also hands them over at zero.
    int lackOfTile = 0;
    int castleRuns = 0;
    std::vector<std::pair<DReward::Type, int>> lackOf;
    // The drops of the latest run. Build() leaves this value as it was, so read it after
    // castleRuns has grown.
    GenUtil::GenList lastDrops;

    void SetUp() override {
        BoardFixture::SetUp();
        // Puts the clock 50 ms past the next whole second: 12345 ms becomes (12 + 1) * 1000 + 50 =
        // 13050. Times read in whole seconds then do not flip during the first few milliseconds of
        // a test.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    static DesignTables Design() {
        using DesignRows::Append;
        using DesignRows::Row;
        DesignTables t = SmallDesign();
        const int castle = ResIndex(t, "HOME_A5");
        // Taken before the rows are appended: HOME_A2 goes to place n, HOME_B1 to n + 1 and
        // HOME_B2 to n + 2, which is why HOME_B1 points at n + 2. A row added ahead of them would
        // shift that link.
        const int n = static_cast<int>(t.XlsGoods.Goods.size());
        for (DGoodsItem r : {Row("HOME_A2", DGoodsType::HOME, "A", 2, castle), Row("HOME_B1", DGoodsType::HOME, "B", 1, n + 2),
                             Row("HOME_B2", DGoodsType::HOME, "B", 2)}) {
            r.Template = "Moj";
            Append(t.XlsGoods, r);
        }
        // The line's chain, whose last is the castle: HOME_A1, HOME_A5.
        for (DGoodsItem& g : t.XlsGoods.Goods)
            if (g.id == "HOME_A1" || g.id == "HOME_A5") g.achieve = {DReward{DReward::Type::Coin, 1, ""}};
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        t.XlsGoods.HomeBuild.front().Level = 2;
        t.XlsGoods.HomeBMax.Level = 5;
        t.XlsGoods.HomeBMax.Time = {120, 240};
        t.XlsGoods.HomeEatExp = {10, 20};
        DHomeGenItem one;
        one.Level = 1;
        one.Time = kRest;
        one.Energy = kEnergy;
        one.GenX = {"EP_A1", {2, 2}};
        // A copy, so level 2 keeps the 540 s rest and the two EP_A1; the lines below change the
        // level and raise the energy from 6 to 7.
        DHomeGenItem two = one;
        two.Level = 2;
        two.Energy = kEnergy + 1;
        t.XlsGoods.HomeGA = {one, two};
        // Pairs of level and experience. The 80 of level 2 equals eight level 1 meals at 10 or
        // four level 2 meals at 20.
        t.XlsGoods.HomeUpgrade = {{"A", {{1, 0}, {2, 80}, {3, 240}, {4, 480}, {5, 800}}}};
        t.AssetShare.spCastleFill = "castle_fill";
        // Takes the designed HOME_A1 off the first island's tiles, so material on the board comes
        // from the test itself.
        for (DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.goods == "HOME_A1") tile.goods.clear();
        return t;
    }
    // An unknown id marks the test as failed but still returns 0, so the tables get finished and
    // the id shows up in the failure.
    static int ResIndex(const DesignTables& t, const std::string& id) {
        for (const DGoodsItem& g : t.XlsGoods.Goods)
            if (g.id == id) return g.index;
        ADD_FAILURE() << id;
        return 0;
    }

    void Build() {
        LoadBoardScene(Design());
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            root->AddComponent<CastleSceneActivity>()->DlgMgr =
                Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* mgr = root->AddComponent<Kelvo::UIDlgMgr>();
            // The one-second tick the generator dialog's timer follows.
            root->AddComponent<Kelvo::DateSys>();
            for (const char* name : {"CastleGADlg", "CastleTipDlg"}) {
                Engine::SceneObject* t = Engine::Instantiate(name, root);
                ASSERT_TRUE(t) << name;
                t->SetActive(false);
                mgr->dialogs.emplace_back(t);
            }
        }
        // The dialogs are registered before the map is built, and the counters subscribe after it,
        // so events raised while the map restores its items are not counted.
        map->Build();
        lackOfTile = castleRuns = 0;
        lackOf.clear();
        Tidewold::EvIsland::Ins().OnLackOfTile.Add(map, [this] { ++lackOfTile; });
        Tidewold::EvProfile::Ins().OnLackOf.Add(map, [this](DReward::Type type, int n) { lackOf.emplace_back(type, n); });
        Tidewold::EvMoject::Ins().OnHomeCastleGA.Add(map, [this](const DGoodsItem*, const GenUtil::GenList& drops) {
            ++castleRuns;
            lastDrops = drops;
        });
        // Enough for three level 1 runs: 3 * 6 = 18, with 2 left over, too little for a fourth.
        Tidewold::OwnProfile::Ins().Energy = 20;
        Step();
    }

    // A start on a save whose castle is built and waiting with this much generator experience.
    void BuildBuilt(int exp, Status status = Status::GAReward) {
        // The first build exists to produce a save in the game's own form. Its castle entry is
        // then edited and the second build restores from it.
        Build();
        Tidewold::OwnMapMajor::Ins().Save();
        // A copy, so the edits below leave the live data alone until WriteSave() stores them.
        Json tree = Tidewold::OwnMapMajor::Ins().JsonData;
        Json* saved = Saved(tree, "HOME_A5");
        ASSERT_NE(saved, nullptr);
        (*saved)["Status"] = static_cast<int>(status);
        (*saved)["GAExp"] = exp;
        // A built castle has no units left to collect, so their saved progress is dropped.
        saved->erase("Unit");
        // The saved timer is the absolute second at which the rest ends, not the time left; a
        // castle that is ready gets none.
        if (status == Status::GADoing) (*saved)["Timer"] = Kelvo::DateSys::CurrentTimeSeconds() + kRest;
        WriteSave(tree);
        Build();
        ASSERT_NE(Castle(), nullptr);
        ASSERT_EQ(Castle()->Status, status);
    }

    static Json* Saved(Json& tree, const std::string& id) {
        return SavedItem(tree, id);
    }

    // Null when the cell is empty or holds an item of another class.
    GsHomeCastle* Castle() const {
        const Engine::Ref<Goods>* item = map->items.Find(Key(kCastle.x, kCastle.y));
        return item ? dynamic_cast<GsHomeCastle*>(item->Get()) : nullptr;
    }
    // The id must be in the design, as the row is dereferenced unchecked. The check is EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    Goods* Put(const std::string& id, Cell c) {
        Goods* g = Tidewold::GWoldGameAR::BuildMojectStay(Goods::GenBy::Box, *Tidewold::ResFunc::Ins().GoodsById(id), Key(c.x, c.y));
        EXPECT_NE(g, nullptr) << id;
        return g;
    }
    GTipHomeGA* Bubble() const {
        GsHomeCastle* castle = Castle();
        return castle ? dynamic_cast<GTipHomeGA*>(castle->HoverAward()) : nullptr;
    }
    // The placeholder text lets a comparison fail with a readable message where the bubble or its
    // label is missing.
    std::string BubbleText() const {
        GTipHomeGA* bubble = Bubble();
        return bubble && bubble->lblEnergy ? bubble->lblEnergy->GetText() : std::string("(no bubble)");
    }
    // The reward popups on the board now.
    std::vector<GTipRwdWorld*> Popups() const {
        std::vector<GTipRwdWorld*> shown;
        for (Engine::SceneObject* child : tran->TipCanvasWorld->Children())
            if (auto* tip = child->GetComponent<GTipRwdWorld>(); tip && child->ActiveSelf()) shown.push_back(tip);
        return shown;
    }
    // Items on every free cell but `leave`.
    void FillBoard(int leave) {
        // The keys are copied first because placing items changes map->empties. With 5 free cells
        // and leave = 2, places 2, 3 and 4 of the copy are filled; if fewer than leave cells are
        // free, nothing is placed and the last check fails.
        std::vector<std::string> free;
        for (const auto& entry : map->empties) free.push_back(entry.first);
        for (size_t i = leave; i < free.size(); ++i)
            Tidewold::GWoldGameAR::BuildMojectStay(Goods::GenBy::Box, *Tidewold::ResFunc::Ins().GoodsById("EP_A2"), free[i]);
        Step();
        ASSERT_EQ(Tidewold::GWoldGameAR::OpenCellCount(), leave);
    }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
};

