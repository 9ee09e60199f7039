// Where every kind that yields drops puts them, on a board whose free cells lie at known distances,
// and what each does when too few cells are free.
#include "Support/BoardFixture.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Moject/BoxTemplates.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/Toast/UIToast.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Dialog/Moject/BoxOpenDlg.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GWoldLackTip.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsBox.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsMine.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;

namespace {

using Cell = TestSupport::BoardFixture::Cell;

// A producer on the empty first island (cells (0..4, 1..3)), ready to throw: its save object, the
// drops it throws in order, and whether it leaves the board with them.
struct Producer {
    const char* name;
    const char* id;
    Cell at; // a mine's anchor
    const char* saved; // "": a new item
    std::vector<std::string> drops;
    bool removes;
};

// Every cell of the first island's rectangle.
std::vector<Cell> IslandCells() {
    std::vector<Cell> cells;
    for (int y = 1; y <= 3; ++y)
        for (int x = 0; x <= 4; ++x) cells.push_back({x, y});
    return cells;
}

// The scene's activity, as its data sets it up.
struct SceneActivity : Kelvo::Activity {};

int SqrDistance(Cell a, Cell b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The first island with no design items: every producer is placed by the test. Fixed counts, so
// each producer throws a known list.
class ProducerDropsTest : public TestSupport::BoardFixture {
protected:
    // The cells a single-cell producer at (0,1) leaves free, at squared distances 2, 4, 5, 9 and 20.
    static constexpr Cell kAt{0, 1};
    inline static const std::vector<Cell> kFreeNearCell = {{1, 2}, {0, 3}, {2, 2}, {3, 1}, {4, 3}};
    // The mine anchored at (1,1) stands on (1,1), (1,2), (0,1), (0,2); the free cells lie at squared
    // distances 2, 4, 8 and 13 from its anchor, the nearest cells (2,1) and (3,1) taken.
    static constexpr Cell kMineAt{1, 1};
    inline static const std::vector<Cell> kMineFour = {{1, 1}, {1, 2}, {0, 1}, {0, 2}};
    inline static const std::vector<Cell> kFreeNearMine = {{2, 2}, {1, 3}, {3, 3}, {4, 3}};
    static constexpr const char* kBlock = "PRODUCT_A1";

    GWoldWorker* workers = nullptr;
    int lackOfTile = 0;
    std::vector<Engine::Ref<Goods>> thrown;

    void SetUp() override {
        BoardFixture::SetUp();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    static std::vector<Producer> Producers() {
        return {
            {"a crop's reap", "MARK_A3", kAt, R"({"Id":"MARK_A3","Remain":3,"Status":0})", {"PRODUCT_A1", "PRODUCT_A1"},
             false},
            {"a crop's final dig", "MARK_A3", kAt, R"({"Id":"MARK_A3","Remain":0,"Status":4})", {"EP_A1", "EP_A1"},
             true},
            {"a gathering source's first use", "GA_A1", kAt, R"({"Id":"GA_A1","Status":2,"Remain":2})",
             {"EP_A1", "EP_A1"}, false},
            {"a gathering source's last use", "GA_A1", kAt, R"({"Id":"GA_A1","Status":2,"Remain":1})",
             {"EP_A2", "EP_A2"}, true},
            {"a mine's run", "RE_A1", kMineAt, R"({"Id":"RE_A1","Status":2,"Remain":3})", {"EP_A1", "EP_A1"}, false},
            {"a box", "BOX_A1", kAt, "", {"EP_A1", "EP_A1", "EP_A2"}, true},
            {"a cook", "EQ_A1", kAt, "", {"EP_A1", "EP_A1", "EP_A2"}, true},
        };
    }

    static DesignTables Design() {
        DesignTables t = SmallDesign();
        for (DMapTile& tile : t.XlsMap.Islands[0].tiles) {
            tile.goods.clear();
            tile.gather = 0;
        }
        // The islet asks for goods no drop brings, so its cells stay closed.
        for (DMapTile& tile : t.XlsMap.Islet.tiles) tile.goods = "GA_A1";
        for (DGoodsItem r : {DesignRows::Row("MARK_A3", DGoodsType::MARK, "A", 3),
                             DesignRows::Row("EQ_A1", DGoodsType::EQ, "A", 1)}) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        }
        DReapItem reap;
        reap.GoodsId = "MARK_A3";
        reap.Time = 120;
        reap.Limit = 3;
        reap.Exp = 1;
        reap.GenX = {{"PRODUCT_A1", {2, 2}}};
        reap.GenLast = {"EP_A1", {2, 2}};
        reap.LastEnergy = 5;
        reap.LastTime = 60;
        reap.LastExp = 2;
        t.XlsGoods.CropReaps = {reap};
        DGAItem first;
        first.Type = 1;
        first.Time = 60;
        first.Energy = 3;
        first.GensX = {{"EP_A1", {2, 2}}};
        DGAItem last = first;
        last.GensX = {{"EP_A1", {1, 1}}};
        last.GensLast = {{"EP_A2", {2, 2}}};
        t.XlsGen.GA1 = {first, last};
        t.XlsGoods.Mining1[0].GenX = {"EP_A1", {2, 2}};
        t.XlsGoods.Mining2[0].GenX = {"EP_A1", {2, 2}};
        t.XlsGen.Box = {{"BOX_A1", {{"EP_A1", {2, 2}}, {"EP_A2", {1, 1}}}}};
        DMakeInfo made;
        made.Target = "EQ_A1";
        made.Awards = {{"EP_A1", 2}, {"EP_A2", 1}};
        t.XlsGoods.NpcMade = {made};
        return t;
    }

    // A new game on the design, with the worker pool, the quest stand-in, the box dialog, the word
    // table and the toast layer the lack tip shows its word on.
    void Build() {
        WriteSave(Json::object());
        BuildBoard(Design());
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        for (int i = 0; i < 3; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
            avatar->SetActive(false);
        }
        OwnProfile::Ins().Worker = 2;
        workers->OnCreate();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        auto* words = Engine::SceneObject::Create("MonoLocalize");
        words->SetActive(false);
        words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {
            Kelvo::LocalR::Table::Dynamic, Kelvo::LocalR::Table::Word, Kelvo::LocalR::Table::UI};
        words->SetActive(true);
        Engine::SceneObject::Create("Res")->AddComponent<Kelvo::ResKelvo>()->layToast = Content::Framework::kToast;
        Engine::SceneObject::Create<Engine::RectTransform>("ToastLayer")->AddComponent<Kelvo::ToastMgr>();
        Engine::SceneObject::Create("LackTip")->AddComponent<GWoldLackTip>();
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            root->AddComponent<SceneActivity>()->DlgMgr =
                Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* dialogs = root->AddComponent<Kelvo::UIDlgMgr>();
            Engine::SceneObject* box = Engine::Instantiate(Content::Moject::kBoxOpenDlg, root);
            ASSERT_TRUE(box);
            box->SetActive(false);
            dialogs->dialogs.emplace_back(box);
        }
        const auto loaded = [] {
            const auto& tables = Kelvo::MonoLocalize::Ins->_stringTables;
            return tables.Find(Kelvo::LocalR::Table::Dynamic) && tables.Find(Kelvo::LocalR::Table::Word) &&
                   tables.Find(Kelvo::LocalR::Table::UI);
        };
        for (int i = 0; i < 100 && !loaded(); ++i)
            Step();
        lackOfTile = 0;
        thrown.clear();
        EvIsland::Ins().OnLackOfTile.Add(map, [this] { ++lackOfTile; });
        EvMoject::Ins().OnMojectThrow.Add(map, [this](Goods* g) { thrown.emplace_back(g); });
        Kelvo::ToastMgr::current = {};
        // The locked islands' panels of this small design have no pictures: not what is tested here.
        Engine::Log::ClearCaptured();
    }

    Goods* Put(const std::string& id, Cell c, const char* saved = "") {
        const bool restored = saved && *saved;
        Goods* g = GWoldGameAR::BuildMojectStay(restored ? Goods::GenBy::Restore : Goods::GenBy::Map,
                                                *ResFunc::Ins().GoodsById(id), Key(c.x, c.y),
                                                restored ? Json::parse(saved) : Json::object());
        EXPECT_NE(g, nullptr) << id << " on " << c.x << "," << c.y;
        return g;
    }
    Goods* At(Cell c) const {
        const Engine::Ref<Goods>* found = map->items.Find(Key(c.x, c.y));
        return found ? found->Get() : nullptr;
    }

    // The producer on its cells and blockers on every other island cell but `free`; the appear
    // animations run out.
    Engine::Ref<Goods> Layout(const Producer& p, const std::vector<Cell>& free) {
        Engine::Ref<Goods> producer(Put(p.id, p.at, p.saved));
        for (Cell c : IslandCells())
            if (!At(c) && std::find(free.begin(), free.end(), c) == free.end()) Put(kBlock, c);
        StepSeconds(1.f);
        thrown.clear();
        return producer;
    }

    // The player's tap that throws the drops (for a box, the tap and its dialog's Open), then time
    // for a mine's award squash, the dialog's closing and every throw.
    void Collect(Goods* producer) {
        producer->OnTapClick();
        if (dynamic_cast<GsBox*>(producer)) {
            StepSeconds(0.5f);
            auto* dlg = Kelvo::UIDlgMgr::GetDlg<BoxOpenDlg>();
            ASSERT_TRUE(dlg && dlg->IsShowing()) << "the tap showed no box dialog";
            dlg->OnBtnOpen();
        }
        StepSeconds(1.f);
    }

    // The cells the thrown items stand on, in throw order, and their ids.
    std::vector<std::pair<std::string, std::string>> Landed() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Engine::Ref<Goods>& g : thrown) {
            if (!g) continue;
            const Engine::Ref<Goods>* at = map->items.Find(g->Coord());
            out.emplace_back(at && at->Get() == g.Get() ? g->Coord() : "(off the board)", g->Data().id);
        }
        return out;
    }

    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out.push_back(line.Text);
        return out;
    }

    // The save as the game writes it at exit, but for its time stamp.
    static std::string SaveText() {
        OwnMapMajor::Ins().Save();
        Json tree = OwnMapMajor::Ins().JsonData;
        tree.erase("Timestamp");
        return tree.dump();
    }
};

// Drops go onto the free cells nearest the producer's cell (a mine's anchor), nearest first, as the
// coordinates give them; a producer that leaves gives its own cell to the first drop, and a mine
// keeps its four cells.
TEST_F(ProducerDropsTest, DropsTakeTheNearestFreeCellsNearestFirst) {
    for (const Producer& p : Producers()) {
        SCOPED_TRACE(p.name);
        Build();
        const bool mine = std::string(p.id) == "RE_A1";
        std::vector<Cell> free = mine ? kFreeNearMine : kFreeNearCell;
        Engine::Ref<Goods> producer = Layout(p, free);
        ASSERT_TRUE(producer);
        std::sort(free.begin(), free.end(),
                  [&](Cell a, Cell b) { return SqrDistance(a, p.at) < SqrDistance(b, p.at); });
        std::vector<std::pair<std::string, std::string>> expected;
        size_t next = 0;
        for (size_t i = 0; i < p.drops.size(); ++i) {
            const Cell c = p.removes && i == 0 ? p.at : free.at(next++);
            expected.emplace_back(Key(c.x, c.y), p.drops[i]);
        }
        // No tie at the edge of the cells taken: the expectation is the only right one.
        ASSERT_LT(next, free.size());
        ASSERT_NE(SqrDistance(free[next - 1], p.at), SqrDistance(free[next], p.at));

        Collect(producer.Get());
        EXPECT_EQ(Landed(), expected);
        EXPECT_EQ(lackOfTile, 0);
        if (p.removes) {
            EXPECT_FALSE(producer);
        }
        if (mine) {
            ASSERT_TRUE(producer);
            for (Cell c : kMineFour) EXPECT_EQ(At(c), producer.Get()) << c.x << "," << c.y;
        }
        EXPECT_EQ(Errors(), std::vector<std::string>());
    }
}

// One cell short: the tap reports the lack once with its word and the save does not change by a
// byte, also once the missing cell is free but held for an item lifted off it by a drag; the freed
// cell lets the next tap throw the same prepared drops.
TEST_F(ProducerDropsTest, TooFewFreeCellsChangeNothingUntilACellIsFreed) {
    for (const Producer& p : Producers()) {
        SCOPED_TRACE(p.name);
        Build();
        const bool mine = std::string(p.id) == "RE_A1";
        const std::vector<Cell>& room = mine ? kFreeNearMine : kFreeNearCell;
        // A leaving producer's own cell counts as one.
        const size_t open = p.drops.size() - 1 - (p.removes ? 1 : 0);
        Engine::Ref<Goods> producer = Layout(p, std::vector<Cell>(room.begin(), room.begin() + open));
        ASSERT_TRUE(producer);
        Engine::Ref<Goods> blocker(At(room[open]));
        ASSERT_TRUE(blocker);

        for (const char* attempt : {"the cell taken", "the cell held for a dragged item"}) {
            SCOPED_TRACE(attempt);
            if (std::string(attempt) != "the cell taken") {
                GWoldGameAR::MojTileRemove(blocker.Get());
                GWoldGameAR::HoldCells(blocker.Get());
                ASSERT_TRUE(map->empties.Contains(Key(room[open].x, room[open].y)));
            }
            lackOfTile = 0;
            Kelvo::ToastMgr::current = {};
            const std::string before = SaveText();
            Collect(producer.Get());
            EXPECT_EQ(lackOfTile, 1);
            ASSERT_NE(Kelvo::ToastMgr::current.Get(), nullptr);
            EXPECT_EQ(Kelvo::ToastMgr::current->label->GetText(), "No free space nearby");
            EXPECT_TRUE(thrown.empty());
            ASSERT_TRUE(producer);
            for (Cell c : mine ? kMineFour : std::vector<Cell>{p.at}) EXPECT_EQ(At(c), producer.Get());
            EXPECT_EQ(SaveText(), before);
        }

        // The dragged item put away for good: the cell is free, and the same drops come out.
        blocker->DeSpawn();
        Step();
        lackOfTile = 0;
        Collect(producer.Get());
        EXPECT_EQ(lackOfTile, 0);
        std::vector<std::string> ids;
        for (const auto& [cell, id] : Landed()) ids.push_back(id);
        EXPECT_EQ(ids, p.drops);
        EXPECT_EQ(static_cast<bool>(producer), !p.removes);
    }
}

} // namespace
