// Steps a home unit or castle leaves for later (the fill's end, the bubble, a flight, a gnome's pause)
// and the buttons still shown for a castle, once the item they were meant for has left the board; and
// a unit whose level has no build row.
#include "Scripts/Moject/CastleGAFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Dialog/Castle/CastleGADlg.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Component/GsEleFlyCastle.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEPGnome.h"

using namespace Tidewold;
using Status = GsHomeCastle::GsStatus;
using UnitStatus = GsHomeUnit::GsStatus;

namespace {

// The castle board of the generator tests with workers, the build tip and the map camera. The top
// unit HOME_A2 builds in 100 s; HOME_C3 -> HOME_C4 -> HOME_C5 is a line whose levels have no build
// row; EP_E2 is the gnome.
class HomeDelayedStepsTest : public CastleGAFixture {
protected:
    static constexpr int kUnitBuild = 100, kCastleBuild = 120;

    GWoldFuncTip* tips = nullptr;
    GWoldCamera* camera = nullptr;
    GWoldWorker* workers = nullptr;

    static DesignTables Rows() {
        using DesignRows::Append;
        using DesignRows::Row;
        DesignTables t = Design();
        const int n = static_cast<int>(t.XlsGoods.Goods.size());
        for (DGoodsItem r : {Row("HOME_C3", DGoodsType::HOME, "C", 3, n + 1), Row("HOME_C4", DGoodsType::HOME, "C", 4, n + 2),
                             Row("HOME_C5", DGoodsType::HOME, "C", 5), Row("EP_E2", DGoodsType::EP, "E", 2)}) {
            r.Template = Tidewold::XlsGoods::GoodsIsFour(r) ? "MojFour" : "Moj";
            Append(t.XlsGoods, r);
        }
        t.XlsGoods.HomeBuild.front().Time = {kUnitBuild, 2 * kUnitBuild};
        return t;
    }

    void Start() {
        LoadBoardScene(Rows());
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            root->AddComponent<CastleSceneActivity>()->DlgMgr =
                Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* mgr = root->AddComponent<Kelvo::UIDlgMgr>();
            root->AddComponent<Kelvo::DateSys>();
            Engine::SceneObject* dlg = Engine::Instantiate("CastleGADlg", root);
            ASSERT_TRUE(dlg);
            dlg->SetActive(false);
            mgr->dialogs.emplace_back(dlg);
        }
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        for (int i = 0; i < 2; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
            avatar->SetActive(false);
        }
        OwnProfile::Ins().Worker = 2;
        workers->OnCreate();
        tips = Engine::SceneObject::Create("FuncTips")->AddComponent<GWoldFuncTip>();
        auto* build = Engine::SceneObject::Create("BuildTip", tips->GetObject());
        tips->gTipBuild = build->AddComponent<GTipHomeBuild>();
        build->SetActive(false);
        camera = Engine::SceneObject::Create("MapCamera")->AddComponent<GWoldCamera>();
        map->Build();
        castleRuns = 0;
        lackOf.clear();
        Tidewold::EvProfile::Ins().OnLackOf.Add(map, [this](DReward::Type type, int n) { lackOf.emplace_back(type, n); });
        Tidewold::EvMoject::Ins().OnHomeCastleGA.Add(map, [this](const DGoodsItem*, const GenUtil::GenList&) { ++castleRuns; });
        OwnProfile::Ins().Energy = 20;
        OwnProfile::Ins().Gem = 50;
        Step();
    }

    // The exit save with the castle's saved object changed, then a new start on that file.
    void RestartWithCastle(const Json& castle) {
        OwnMapMajor::Ins().Save();
        Json tree = OwnMapMajor::Ins().JsonData;
        Json* saved = Saved(tree, "HOME_A5");
        ASSERT_NE(saved, nullptr);
        const std::string id = (*saved)[Goods::KeyDataId];
        *saved = castle;
        (*saved)[Goods::KeyDataId] = id;
        WriteSave(tree);
        Start();
    }

    // The item leaves the board as a merge or a conversion takes it.
    static void Remove(Goods* item) {
        if (item->Tile()) Tidewold::GWoldGameAR::MojTileRemove(item);
        item->DeSpawn();
    }
    // Runs `run` in the frame `delay` seconds from now, ahead of any step posted after it for that delay.
    static void Before(float delay, std::function<void()> run) {
        Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
        ASSERT_NE(app, nullptr);
        app->PostDelayed(delay, std::move(run));
    }

    GsHomeUnit* PutUnit(const std::string& id, Cell c, const Json& data) {
        Goods* g = Tidewold::GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, *Tidewold::ResFunc::Ins().GoodsById(id),
                                                          Key(c.x, c.y), data);
        auto* unit = dynamic_cast<GsHomeUnit*>(g);
        EXPECT_NE(unit, nullptr) << id;
        return unit;
    }
    GsEPGnome* PutGnome(Cell c, int budget) {
        auto* gnome = dynamic_cast<GsEPGnome*>(Tidewold::GWoldGameAR::BuildMojectStay(
            Goods::GenBy::Map, *Tidewold::ResFunc::Ins().GoodsById("EP_E2"), Key(c.x, c.y)));
        EXPECT_NE(gnome, nullptr);
        if (gnome) gnome->lastTimeSec = budget;
        return gnome;
    }
    // The drop of a lifted gnome on a building, as the drag layer hands it over.
    template <typename Building> static void DropGnome(GsEPGnome* gnome, Building* building) {
        Tidewold::GWoldGameAR::MojTileRemove(gnome);
        Tidewold::GWoldGameAR::HoldCells(gnome);
        GTapHandler::OnTapOverBuild(gnome, building);
    }
    // A built top unit beside the filling castle, started on its flight into the first empty slot by
    // a tap; atTap runs just before it.
    Engine::Ref<GsHomeUnit> FlyOne(GsHomeCastle* castle, std::vector<int> slots, const std::function<void()>& atTap = {}) {
        Engine::Ref<GsHomeUnit> unit(dynamic_cast<GsHomeUnit*>(Put("HOME_A2", {3, 1})));
        StepSeconds(1);
        EXPECT_EQ(castle->Status, Status::BuildFill);
        castle->m_HomeUnits = std::move(slots);
        if (atTap) atTap();
        if (unit) unit->OnTapClick();
        EXPECT_TRUE(unit && unit->GetComponent<GsEleFlyCastle>());
        return unit;
    }
    int GnomesOnBoard() const {
        int n = 0;
        for (const auto& [key, item] : map->items)
            if (dynamic_cast<GsEPGnome*>(item.Get())) ++n;
        return n;
    }
    int BubblesShown() const {
        int n = 0;
        for (Engine::SceneObject* child : tran->TipCanvasWorld->Children())
            if (child->GetComponent<GTipHomeGA>() && child->ActiveSelf()) ++n;
        return n;
    }
    static int SlotIcons(GsHomeCastle* castle) {
        int n = 0;
        for (Engine::SceneObject* child : castle->GetObject()->Children())
            if (child->Name().find(GsHomeCastle::SlotIconName) != std::string::npos) ++n;
        return n;
    }
    bool BuildTipShown() const { return tips->gTipBuild->IsShown(); }
    static int OwnedCount(const std::string& id) {
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::HOME).Find(id);
        return n ? *n : 0;
    }
};

// The fill's end 0.6 s after the fourth slot and the bubble 3 s after the build act on a castle
// still on the board only: gone earlier, or in that very frame, nothing shows for it.
TEST_F(HomeDelayedStepsTest, TheFillsEndAndTheBubbleDoNothingOnceTheCastleIsGone) {
    enum class Pending { FillEnd, Bubble };
    const struct {
        const char* name;
        Pending pending;
        float goneAfter; // seconds after the step was set; < 0: in the frame it is due
    } rows[] = {
        {"fill end, gone once the fourth landed", Pending::FillEnd, 0.55f},
        {"fill end, gone in its frame", Pending::FillEnd, -1},
        {"fill end, gone during the fourth flight", Pending::FillEnd, 0.25f},
        {"bubble, gone after the build", Pending::Bubble, 1.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        Engine::Ref<GsHomeCastle> castle(Castle());
        ASSERT_TRUE(castle);
        Engine::Log::ClearCaptured();
        Engine::Ref<GsHomeUnit> unit;
        if (row.pending == Pending::FillEnd) {
            unit = FlyOne(castle.Get(), {1, 1, 1, 0}, [&] {
                if (row.goneAfter < 0)
                    Before(GsHomeCastle::FillDoneDelay, [castle] {
                        if (castle) Remove(castle.Get());
                    });
            });
            ASSERT_EQ(castle->Status, Status::BuildWait);
        } else {
            castle->SetStatus(Status::BuildWait);
            castle->Timer()->OnWorkerStart(nullptr, kCastleBuild);
            Engine::Clock::AdvanceSeconds(kCastleBuild);
            Step();
            ASSERT_EQ(castle->Status, Status::GAReward);
            ASSERT_EQ(castle->HoverAward(), nullptr);
        }
        if (row.goneAfter >= 0) {
            StepSeconds(row.goneAfter);
            ASSERT_TRUE(castle);
            Remove(castle.Get());
        }
        // Frame by frame: a tip shown for a castle on its way out would close again a frame later.
        bool tipShown = false, bubbleShown = false;
        for (float t = 0; t < GsHomeCastle::BubbleDelay + 0.5f; t += kFrame) {
            Step();
            tipShown = tipShown || BuildTipShown();
            bubbleShown = bubbleShown || BubblesShown() > 0;
        }

        EXPECT_FALSE(castle);
        EXPECT_FALSE(unit) << "the flight ends all the same";
        EXPECT_FALSE(tipShown);
        EXPECT_FALSE(bubbleShown);
        EXPECT_EQ(map->castles.Find("A"), nullptr);
        EXPECT_FALSE(Engine::Log::CapturedError("GsHomeCastle"));
    }
}

// A flight whose unit goes leaves the camera where it was; one whose castle goes still ends, the
// camera following the unit to the slot, and no slot picture is drawn for the gone castle.
TEST_F(HomeDelayedStepsTest, AFlightEndsCleanlyWhenItsUnitOrItsCastleGoesMidway) {
    const struct {
        const char* name;
        bool unitGoes;
    } rows[] = {
        {"the unit goes", true},
        {"the castle goes", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        Engine::Ref<GsHomeCastle> castle(Castle());
        ASSERT_TRUE(castle);
        Engine::Ref<GsHomeUnit> unit = FlyOne(castle.Get(), {0, 0, 0, 0});
        StepSeconds(0.25f);
        ASSERT_TRUE(unit);
        Engine::Log::ClearCaptured();
        if (row.unitGoes) unit->DeSpawn();
        else Remove(castle.Get());
        Step();
        if (row.unitGoes) {
            EXPECT_FALSE(unit);
            const Engine::Vector3 target = camera->moveTarget;
            StepSeconds(0.5f);
            EXPECT_EQ(camera->moveTarget.x, target.x);
            EXPECT_EQ(camera->moveTarget.y, target.y);
            ASSERT_TRUE(castle);
            EXPECT_EQ(castle->Status, Status::BuildFill);
            EXPECT_EQ(SlotIcons(castle.Get()), 0);
        } else {
            EXPECT_FALSE(castle);
            ASSERT_TRUE(unit) << "still on its way";
            Step();
            const Engine::Vector3 at = unit->Position();
            EXPECT_NEAR(camera->moveTarget.x, at.x, 0.05f);
            EXPECT_NEAR(camera->moveTarget.y, at.y + 1, 0.05f);
            StepSeconds(0.4f);
            EXPECT_FALSE(unit);
            EXPECT_TRUE(Engine::Log::CapturedError("the castle went away during the flight"));
            const Engine::Vector3 target = camera->moveTarget;
            StepSeconds(0.2f);
            EXPECT_EQ(camera->moveTarget.x, target.x) << "the follow ends with the flight";
        }
    }
}

// The generator bubble and the generator dialog can still be up for a castle that has gone: their
// buttons then run nothing and charge nothing.
TEST_F(HomeDelayedStepsTest, TheBubblesButtonAndTheDialogsBuyDoNothingOnceTheCastleIsGone) {
    const struct {
        const char* name;
        bool dialog;
        bool sameFrame; // pressed in the frame the castle leaves, before it is destroyed
    } rows[] = {
        {"bubble, castle destroyed", false, false},
        {"bubble, castle leaving", false, true},
        {"dialog, castle destroyed", true, false},
        {"dialog, castle leaving", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        if (row.dialog)
            RestartWithCastle(Json{{"Status", static_cast<int>(Status::GADoing)}, {"GAExp", 0}, {"Timer", Now() + kRest}});
        else
            RestartWithCastle(Json{{"Status", static_cast<int>(Status::GAReward)}, {"GAExp", 0}});
        Engine::Ref<GsHomeCastle> castle(Castle());
        ASSERT_TRUE(castle);
        Engine::Ref<GTipHomeGA> bubble(Bubble());
        CastleGADlg* dlg = Kelvo::UIDlgMgr::GetDlg<CastleGADlg>();
        ASSERT_NE(dlg, nullptr);
        if (row.dialog) {
            castle->OnTapClick();
            StepSeconds(0.5f);
            ASSERT_TRUE(dlg->IsShowing());
        } else {
            ASSERT_TRUE(bubble);
        }
        if (row.sameFrame) {
            Remove(castle.Get());
        } else {
            // Gone without leaving through its own exit: nothing has put the bubble away.
            Tidewold::GWoldGameAR::MojTileRemove(castle.Get());
            Engine::Destroy(castle->GetObject());
            Step();
            ASSERT_FALSE(castle);
            if (!row.dialog) {
                ASSERT_TRUE(bubble);
                ASSERT_TRUE(bubble->IsActive());
            }
        }

        if (row.dialog) dlg->OnBtnBuy();
        else bubble->OnBtnGA();
        StepSeconds(1.5f);
        EXPECT_EQ(OwnProfile::Ins().Energy, 20);
        EXPECT_EQ(OwnProfile::Ins().Gem, 50);
        EXPECT_EQ(castleRuns, 0);
        EXPECT_TRUE(lackOf.empty());
        if (row.dialog) {
            EXPECT_FALSE(dlg->IsShowing()) << "it closes on a castle no longer resting";
        }
    }
}

// Tables handed in without the validator: a unit whose level has no build row says so, and its
// build, by a worker or a gnome, takes no time and pays nothing.
TEST_F(HomeDelayedStepsTest, AUnitWithoutABuildRowBuildsAtOncePayingNothing) {
    const struct {
        const char* name;
        bool gnome;
    } rows[] = {
        {"a worker through the build tip", false},
        {"a gnome", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        Engine::Log::ClearCaptured();
        Engine::Ref<GsHomeUnit> unit(PutUnit("HOME_C3", {3, 1}, Json{{"Status", 0}}));
        ASSERT_TRUE(unit);
        EXPECT_TRUE(Engine::Log::CapturedError("GsHomeUnit.OnInit HOME_C3: no build row of level 3"));
        StepSeconds(0.5f);
        ASSERT_EQ(unit->Status, UnitStatus::Original);
        const int coins = OwnProfile::Ins().Coin, exp = OwnProfile::Ins().Exp, owned = OwnedCount("HOME_C3");
        Engine::Ref<GsEPGnome> gnome;
        if (row.gnome) {
            gnome = PutGnome({4, 3}, 3600);
            DropGnome(gnome.Get(), unit.Get());
        } else {
            unit->OnTapClick();
            ASSERT_TRUE(BuildTipShown());
            EXPECT_EQ(tips->gTipBuild->m_Duration, 0);
            tips->gTipBuild->OnBtnBuild();
        }
        StepSeconds(1.5f);
        EXPECT_EQ(unit->Status, UnitStatus::Complete);
        EXPECT_EQ(OwnProfile::Ins().Coin, coins);
        EXPECT_EQ(OwnProfile::Ins().Exp, exp);
        EXPECT_EQ(OwnedCount("HOME_C3"), owned + 1);
        for (const auto& w : workers->gTipWorkers) EXPECT_FALSE(w->IsBusy());
        if (row.gnome) {
            ASSERT_TRUE(gnome);
            EXPECT_EQ(gnome->lastTimeSec, 3600) << "no time was taken";
        }
    }
}

// A gnome whose whole time went into the build is not written by a save during its pause, so a
// restart brings no empty gnome back; one with time left is written with it.
TEST_F(HomeDelayedStepsTest, ASaveDuringTheGnomesPauseWritesItOnlyWithTimeLeft) {
    const struct {
        const char* name;
        bool castle;
        int budget;
        int written; // its saved time; -1: not written
    } rows[] = {
        {"a unit, used up", false, 60, -1},
        {"a castle, used up", true, 60, -1},
        {"a unit, time left", false, 3600, 3600 - kUnitBuild},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        GsHomeCastle* castle = Castle();
        ASSERT_NE(castle, nullptr);
        GsHomeUnit* unit = nullptr;
        if (row.castle) castle->SetStatus(Status::BuildWait);
        else unit = PutUnit("HOME_A2", {3, 1}, Json{{"Status", 0}});
        StepSeconds(0.5f);
        if (unit) DropGnome(PutGnome({4, 3}, row.budget), unit);
        else DropGnome(PutGnome({4, 3}, row.budget), castle);
        StepSeconds(0.5f);

        OwnMapMajor::Ins().Save();
        std::vector<int> saved;
        for (const auto& [cell, data] : OwnMapMajor::Ins().Island.MapGoods)
            if (data.value(Goods::KeyDataId, std::string()) == "EP_E2") saved.push_back(data.value(Goods::KeyDataRemain, -1));
        EXPECT_EQ(saved, row.written < 0 ? std::vector<int>{} : std::vector<int>{row.written});

        Start();
        EXPECT_EQ(GnomesOnBoard(), row.written < 0 ? 0 : 1);
    }
}

} // namespace
