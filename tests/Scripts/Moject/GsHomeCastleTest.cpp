// The castle on the small fixture board: its fill by flying units, its build, its worker's job and
// stop, the slot operations and the restores of every status.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Component/GsEleCastleUnit.h"
#include "Scripts/Moject/Component/GsEleFlyCastle.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsHomeCastle::GsStatus;

namespace {

// The small board whose castle HOME_A5 stands anchored at (2,2), with no unit placed: the top unit
// HOME_A1 and a second line HOME_B1 -> HOME_B5. The castle builds in 120 s (100 coins, 50 exp); its
// generator of level 1 rests 540 s after a run of 6 energy. Three worker avatars of which the player
// has two, the build tip and the map camera.
class GsHomeCastleTest : public TestSupport::BoardFixture {
protected:
    // The castle covers more than one cell, and the tests find it by this one.
    static constexpr Cell kCastle{2, 2};
    // Both times go into the design tables below and come back in the expectations as seconds on
    // the clock.
    static constexpr int kBuild = 120, kRest = 540;
    static constexpr const char* kFill = "castle_fill";

    GWoldWorker* workers = nullptr;
    GWoldFuncTip* tips = nullptr;
    // Needed by the flight test, which reads the target that the flying unit sets on it.
    GWoldCamera* camera = nullptr;

    // Going to the next full second means the clock only moves forward: 7900 ms becomes 8050 ms.
    // The base set-up runs first so that the rounding has the last word.
    void SetUp() override {
        BoardFixture::SetUp();
        // Whole seconds from here on, so a job of n seconds ends exactly n seconds of clock later.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    static DesignTables Design() {
        using DesignRows::Append;
        using DesignRows::Row;
        DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        // Counted before the appends. HOME_B1 then goes to position n and HOME_B5 to n + 1, the
        // number that the row of HOME_B1 carries. Another row added between the two would break
        // that link.
        const int n = static_cast<int>(t.XlsGoods.Goods.size());
        for (DGoodsItem r : {Row("HOME_B1", DGoodsType::HOME, "B", 1, n + 1), Row("HOME_B5", DGoodsType::HOME, "B", 5),
                             Row("EP_E2", DGoodsType::EP, "E", 2)}) {
            // The castle row needs the template of an item on four cells, the others that of a
            // single cell. It is set before the row goes into the table.
            r.Template = XlsGoods::GoodsIsFour(r) ? "MojFour" : "Moj";
            Append(t.XlsGoods, r);
        }
        t.XlsGoods.HomeBMax.Level = 5;
        // Each list has two entries, and castle A is expected to use the first: 120 s, 100 coins,
        // 50 exp. The second entries differ throughout, so a wrong index shows in the time, the
        // coins and the experience.
        t.XlsGoods.HomeBMax.Time = {kBuild, 2 * kBuild};
        t.XlsGoods.HomeBMax.Coin = {100, 200};
        t.XlsGoods.HomeBMax.Exp = {50, 60};
        DHomeGenItem one;
        one.Level = 1;
        one.Time = kRest;
        one.Energy = 6;
        one.GenX = {"EP_A1", {2, 2}};
        // Copies the first level, so the second differs from it in its number and its price only.
        DHomeGenItem two = one;
        two.Level = 2;
        two.Energy = 7;
        t.XlsGoods.HomeGA = {one, two};
        // Pairs of a level and the experience it begins at: 70 is still level 1, while 90 is level
        // 2.
        t.XlsGoods.HomeUpgrade = {{"A", {{1, 0}, {2, 80}, {3, 240}, {4, 480}, {5, 800}}}};
        t.AssetShare.spCastleFill = kFill;
        // No unit on the board: each test puts the ones it needs.
        for (DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.goods == "HOME_A1") tile.goods.clear();
        return t;
    }

    // Makes the worker pool and the tips before the board, because a restored build asks for an
    // avatar and a waiting castle for its tips. The number of avatars can be set to 0 to restore a
    // build that finds none.
    void Build(int avatars = 3) {
        LoadBoardScene(Design());
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        for (int i = 0; i < avatars; ++i) {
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
        // Its log line is what the build test waits for after the castle is complete.
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        map->Build();
        // The first frame after the build; a job restored past its end can finish in it.
        Step();
    }

    // The exit save, then a new start on the written file; edit changes the castle's saved object.
    void Rebuild(const std::function<void(Json&)>& edit = {}, int avatars = 3) {
        // Writes the running state first, so the edit starts from a current save and the new board
        // from the edited file.
        OwnMapMajor::Ins().Save();
        if (edit) {
            Json tree = OwnMapMajor::Ins().JsonData;
            Json* saved = Saved(tree, "HOME_A5");
            // Leaves the helper before the new start when the castle is not in the save; the test
            // itself goes on with the old board.
            ASSERT_NE(saved, nullptr);
            edit(*saved);
            WriteSave(tree);
        }
        Build(avatars);
    }

    // The result points into the given tree, so an edit through it changes that tree, and it must
    // not outlive it. It is null when no item of that id is saved.
    static Json* Saved(Json& tree, const std::string& id) {
        return SavedItem(tree, id);
    }
    // Saves first and returns a copy, so two results can be compared across a rebuild. A castle
    // absent from the save gives a null Json.
    Json SavedCastle() {
        OwnMapMajor::Ins().Save();
        Json tree = OwnMapMajor::Ins().JsonData;
        Json* saved = Saved(tree, "HOME_A5");
        return saved ? *saved : Json();
    }

    // Null when the cell is empty or holds something else, so tests check the result before they
    // use it.
    GsHomeCastle* Castle() const {
        const Engine::Ref<Goods>* item = map->items.Find(Key(kCastle.x, kCastle.y));
        return item ? dynamic_cast<GsHomeCastle*>(item->Get()) : nullptr;
    }
    // A built unit on a free cell (a box's units are built).
    GsHomeUnit* Put(const std::string& id, Cell c) {
        Goods* g = GWoldGameAR::BuildMojectStay(Goods::GenBy::Box, *ResFunc::Ins().GoodsById(id), Key(c.x, c.y));
        auto* unit = dynamic_cast<GsHomeUnit*>(g);
        // Only records the failure; the null is still returned, and a caller that goes on to use
        // it has to check for itself.
        EXPECT_NE(unit, nullptr) << id;
        return unit;
    }
    // The tap that sends a built top unit into its filling castle.
    static void Fly(GsHomeUnit* unit, GsHomeCastle* castle) {
        // A tap without a free slot would start no flight, so this is checked first. The ASSERTs
        // end the helper and not the test.
        ASSERT_TRUE(castle->CanFilling());
        unit->OnTapClick();
        ASSERT_NE(unit->GetComponent<GsEleFlyCastle>(), nullptr);
    }
    static std::vector<Engine::SceneObject*> SlotIcons(GsHomeCastle* castle) {
        std::vector<Engine::SceneObject*> icons;
        // Found by a part of the name, in the order of the castle's children, so the icon added
        // first comes first.
        for (Engine::SceneObject* child : castle->GetObject()->Children())
            if (child->Name().find(GsHomeCastle::SlotIconName) != std::string::npos) icons.push_back(child);
        return icons;
    }
    int Busy() const {
        int n = 0;
        for (const auto& w : workers->gTipWorkers)
            if (w && w->IsBusy()) ++n;
        return n;
    }
    static int OwnedCount(const std::string& id) {
        // An id the player has never owned has no entry and counts as zero.
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::HOME).Find(id);
        return n ? *n : 0;
    }
    GsEPGnome* PutGnome(Cell c, int budget) {
        Goods* g = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById("EP_E2"), Key(c.x, c.y));
        auto* gnome = dynamic_cast<GsEPGnome*>(g);
        EXPECT_NE(gnome, nullptr);
        // The budget is the gnome's remaining time in seconds, set here by hand so that a case can
        // make it larger or smaller than the 120 s build.
        if (gnome) gnome->lastTimeSec = budget;
        return gnome;
    }
    // The drop of a lifted gnome on the castle, as the drag layer hands it over.
    static void DropGnome(GsEPGnome* gnome, GsHomeCastle* castle) {
        // The order is that of a drag: the gnome leaves its cell, its cells are held, and only
        // then is it handed to the castle. A second gnome can therefore be put on the same cell
        // afterwards.
        GWoldGameAR::MojTileRemove(gnome);
        GWoldGameAR::HoldCells(gnome);
        GTapHandler::OnTapOverBuild(gnome, castle);
    }
    static std::string HintPicture(Engine::SceneObject* hint) {
        auto* r = hint->GetComponentInChildren<Engine::SpriteRenderer>(true);
        // A hint without a renderer or a picture gives an empty name, so the comparison fails
        // instead of crashing.
        return r && r->GetSprite() ? r->GetSprite()->Name() : std::string();
    }
    // Compares the material itself. A castle without an icon counts as not grey.
    static bool Grey(GsHomeCastle* c) { return c->Icon() && c->Icon()->GetMaterial() == Engine::Material::Grey; }
    static std::string Picture(GsHomeCastle* c) {
        return c->Icon() && c->Icon()->GetSprite() ? c->Icon()->GetSprite()->Name() : std::string();
    }
    bool BuildTipShown() const { return tips->gTipBuild->IsShown(); }
    static bool Tappable(GsHomeUnit* unit) {
        auto* collider = unit->GetComponent<Engine::BoxCollider2D>();
        // A unit without a collider or with it switched off cannot be tapped.
        return collider && collider->IsEnabled();
    }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
};

// Walks the castle through its statuses in one go: original, filling, waiting, building, then
// ready. The times between the steps are part of what it checks, so a change to a delay has to be
// followed here.
TEST_F(GsHomeCastleTest, FilledByFourUnitsThenBuiltByAWorkerItPaysAndShowsItsBubbleLater) {
    Build();
    Engine::Ref<GsHomeCastle> castle(Castle());
    ASSERT_TRUE(castle);
    // The map files its castles by grade, which is how a unit can find the one it belongs to.
    EXPECT_EQ(map->castles.Find("A")->Get(), castle.Get());
    EXPECT_EQ(castle->Status, Status::Original);
    EXPECT_TRUE(Grey(castle.Get()));
    ASSERT_TRUE(castle->m_TipFaq);
    EXPECT_EQ(HintPicture(castle->m_TipFaq.Get()), GsHomeCastle::FaqSprite);

    // Another grade's top unit leaves it waiting; its own grade starts the fill.
    GsHomeUnit* other = Put("HOME_B1", {3, 1});
    ASSERT_NE(other, nullptr);
    // The event is raised by hand, before any frame has run, so the castle's answer can be seen
    // for one unit at a time.
    EvMoject::Ins().OnHomeMaxBuild.Raise(other);
    EXPECT_EQ(castle->Status, Status::Original);
    std::vector<Engine::Ref<GsHomeUnit>> units;
    for (Cell c : {Cell{3, 2}, Cell{3, 3}, Cell{4, 1}, Cell{4, 2}}) units.emplace_back(Put("HOME_A1", c));
    EvMoject::Ins().OnHomeMaxBuild.Raise(units[0].Get());
    EXPECT_EQ(castle->Status, Status::BuildFill);
    EXPECT_TRUE(castle->CanFilling());
    EXPECT_FALSE(castle->m_TipFaq);
    EXPECT_FALSE(Grey(castle.Get()));
    EXPECT_EQ(Picture(castle.Get()), kFill);
    // Detached: a second one changes nothing.
    EvMoject::Ins().OnHomeMaxBuild.Raise(units[1].Get());
    EXPECT_EQ(castle->Status, Status::BuildFill);

    for (int i = 0; i < 3; ++i) {
        // The flights follow one another, each done within its 0.55 s, so the first three slots
        // are filled in order and the fourth stays 0.
        Fly(units[i].Get(), castle.Get());
        StepSeconds(0.55f);
    }
    EXPECT_EQ(castle->m_HomeUnits, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(castle->Status, Status::BuildFill);
    EXPECT_EQ(SlotIcons(castle.Get()).size(), 3u);

    // The fourth: waiting for its build as its flight begins, the clean-up and the tip 0.6 s later.
    Fly(units[3].Get(), castle.Get());
    // The last slot is taken when the flight starts, so the status changes while the unit is still
    // in the air and before its icon exists.
    EXPECT_EQ(castle->Status, Status::BuildWait);
    StepSeconds(0.55f);
    EXPECT_EQ(SlotIcons(castle.Get()).size(), 4u);
    EXPECT_FALSE(BuildTipShown());
    // Now 0.65 s after the fourth flight began, just past the 0.6 s; at 0.55 s the four icons were
    // still there and the tip was not.
    StepSeconds(0.1f);
    EXPECT_TRUE(SlotIcons(castle.Get()).empty());
    EXPECT_TRUE(Grey(castle.Get()));
    EXPECT_EQ(Picture(castle.Get()), castle->Data().icon);
    ASSERT_TRUE(castle->mTipTips);
    EXPECT_EQ(HintPicture(castle->mTipTips.Get()), GsHomeCastle::TipsSprite);
    ASSERT_TRUE(BuildTipShown());
    EXPECT_EQ(tips->gTipBuild->m_Duration, kBuild);

    // Read before the build starts, so the rewards are measured as differences.
    const int coins = OwnProfile::Ins().Coin, exp = OwnProfile::Ins().Exp;
    const int owned = OwnedCount("HOME_A5");
    tips->gTipBuild->OnBtnBuild();
    EXPECT_EQ(castle->Status, Status::BuildIng);
    EXPECT_FALSE(castle->mTipTips);
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(castle->Timer()->Last(), kBuild);
    EXPECT_TRUE(castle->Timer()->HasStop());

    Engine::Clock::AdvanceSeconds(kBuild - 1);
    Step();
    EXPECT_EQ(castle->Status, Status::BuildIng);
    Engine::Clock::AdvanceSeconds(1);
    // Cleared just before the frame that completes the build, so the quest line counted below can
    // come only from there on.
    Engine::Log::ClearCaptured();
    Step();
    EXPECT_EQ(castle->Status, Status::GAReward);
    EXPECT_EQ(Busy(), 0);
    EXPECT_FALSE(Grey(castle.Get()));
    // The castle counts as owned when its build is complete, and not before.
    EXPECT_EQ(OwnedCount("HOME_A5"), owned + 1);
    StepSeconds(0.3f);
    // Coins and experience arrive within 0.3 s of the completion.
    EXPECT_EQ(OwnProfile::Ins().Coin, coins + 100);
    EXPECT_EQ(OwnProfile::Ins().Exp, exp + 50);
    StepSeconds(1.3f);
    EXPECT_FALSE(Engine::Log::CapturedContains("GWoldQuest.OnHomeBuildComplete"));
    // The quest line comes between 1.6 s (0.3 + 1.3) and 1.8 s after the completion, and exactly
    // once. The bubble is later still: absent at 1.8 s and there at 3.1 s.
    StepSeconds(0.2f);
    EXPECT_EQ(Engine::Log::CapturedCount("GWoldQuest.OnHomeBuildComplete HOME_A5"), 1u);
    EXPECT_EQ(castle->HoverAward(), nullptr);
    StepSeconds(1.3f);
    EXPECT_NE(castle->HoverAward(), nullptr);
    EXPECT_FALSE(castle->Timer()->HasStop());
    EXPECT_FALSE(Engine::Log::CapturedError("GsHomeCastle"));
}

TEST_F(GsHomeCastleTest, SlotsTakeTheFirstEmptyOneAndStandAtTheirOffsetsAsHalfSizeIcons) {
    Build();
    GsHomeCastle* castle = Castle();
    ASSERT_NE(castle, nullptr);
    castle->m_HomeUnits = {1, 1, 0, 0};
    // The call both takes a slot and returns its index, so asking changes the castle: from 1,1,0,0
    // it takes slot 2 and then slot 3.
    EXPECT_EQ(castle->FillGridData(), 2);
    EXPECT_EQ(castle->m_HomeUnits, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(castle->FillGridData(), 3);
    // Full: nothing changes and nothing flies in.
    EXPECT_EQ(castle->FillGridData(), 0);
    // A full castle also returns 0, the same value as a taken first slot. The result alone does
    // not tell a refusal, so CanFilling has to be asked beforehand.
    EXPECT_EQ(castle->m_HomeUnits, (std::vector<int>{1, 1, 1, 1}));

    const Engine::Vector3 tile = castle->Tile()->Position();
    // Offsets from the castle's tile for the four slots. The indexes 4 and -1 lie outside and give
    // the tile's own position rather than an error.
    const struct {
        int index;
        Engine::Vector3 offset;
    } rows[] = {{0, {0.3f, 0.1f, 0}}, {1, {1.05f, 0.52f, 0}}, {2, {1.1f, -0.26f, 0}},
                {3, {1.85f, 0.1f, 0}}, {4, {0, 0, 0}},         {-1, {0, 0, 0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        const Engine::Vector3 at = castle->FillPosition(row.index);
        EXPECT_NEAR(at.x, tile.x + row.offset.x, 1e-4f);
        EXPECT_NEAR(at.y, tile.y + row.offset.y, 1e-4f);
    }

    const Engine::SpritePtr sprite = Engine::SpriteLibrary::Get("ico_HOME_A1");
    castle->FillGridIcon(sprite, 0);
    // Slots 0 and 3 only: the icon's place must follow the index it is given and not the number of
    // icons already there.
    castle->FillGridIcon(sprite, 3);
    Step();
    const std::vector<Engine::SceneObject*> icons = SlotIcons(castle);
    ASSERT_EQ(icons.size(), 2u);
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        Engine::SceneObject* icon = icons[i];
        EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 0.5f, 1e-5f);
        EXPECT_NE(icon->GetComponent<GsEleCastleUnit>(), nullptr);
        auto* r = icon->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetSprite(), sprite);
        EXPECT_EQ(r->SortingLayerID(), castle->Icon()->SortingLayerID());
        // The icon's place among the castle's children sets its order. With the castle at order
        // 10, a child at index 2 is drawn at 13, so the icons lie above the castle and a later one
        // above an earlier one.
        EXPECT_EQ(r->SortingOrder(), castle->Icon()->SortingOrder() + icon->GetSiblingIndex() + 1);
    }
    const Engine::Vector3 last = icons[1]->GetTransform()->Position();
    EXPECT_NEAR(last.x, castle->FillPosition(3).x, 1e-4f);
    EXPECT_NEAR(last.y, castle->FillPosition(3).y, 1e-4f);
}

TEST_F(GsHomeCastleTest, AFlightShrinksTheUnitIntoItsSlotWithTheCameraFollowingAndASaveMidFlightKeepsTheSlot) {
    Build();
    Engine::Ref<GsHomeCastle> castle(Castle());
    ASSERT_TRUE(castle);
    // A Ref, because the unit is gone at the end of its flight and the test asks for that.
    Engine::Ref<GsHomeUnit> unit(Put("HOME_A1", {3, 1}));
    StepSeconds(1);
    EvMoject::Ins().OnHomeMaxBuild.Raise(unit.Get());
    ASSERT_EQ(castle->Status, Status::BuildFill);
    // Kept now, since the unit will no longer exist when the slot's icon is compared with it.
    const Engine::SpritePtr sprite = unit->Icon()->GetSprite();

    Fly(unit.Get(), castle.Get());
    // The slot belongs to the unit from the start of the flight, so another unit tapped meanwhile
    // gets the next one.
    EXPECT_EQ(castle->m_HomeUnits, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(unit->Icon()->SortingLayerID(), GMapMap::SortLayerTouch);
    StepSeconds(0.25f);
    ASSERT_TRUE(unit);
    const Engine::Vector3 at = unit->Position();
    // The camera aims one unit above the flying unit; the tolerance leaves room for the movement
    // within a frame.
    EXPECT_NEAR(camera->moveTarget.x, at.x, 0.05f);
    EXPECT_NEAR(camera->moveTarget.y, at.y + 1, 0.05f);
    const float scale = unit->GetTransform()->LocalScale().x;
    // Halfway the unit is between its full size and the half size of a slot icon.
    EXPECT_LT(scale, 1.f);
    EXPECT_GT(scale, 0.5f);

    // Saved mid-flight: the slot is taken and the unit is in no cell.
    Json tree;
    {
        // Unit and slot must not both be saved, or a restart would give the unit twice. The slot
        // alone is written, so a game closed in mid-flight does not lose it either.
        OwnMapMajor::Ins().Save();
        tree = OwnMapMajor::Ins().JsonData;
        Json* saved = Saved(tree, "HOME_A5");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ((*saved)[Goods::KeyDataUnit], Json::parse("[1,0,0,0]"));
        EXPECT_EQ(Saved(tree, "HOME_A1"), nullptr);
    }

    // Together 0.55 s since the tap: the unit is gone and its icon stands in the slot with the
    // same picture.
    StepSeconds(0.3f);
    EXPECT_FALSE(unit);
    std::vector<Engine::SceneObject*> icons = SlotIcons(castle.Get());
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->GetComponent<Engine::SpriteRenderer>()->GetSprite(), sprite);

    // Starts from the tree saved in mid-flight and not from the landed state, so the icon seen
    // below was made by the restore.
    WriteSave(tree);
    Build();
    GsHomeCastle* again = Castle();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Status, Status::BuildFill);
    icons = SlotIcons(again);
    ASSERT_EQ(icons.size(), 1u);
    // The save holds only a 1 for the slot, so the picture has to be found again from the design.
    EXPECT_EQ(icons[0]->GetComponent<Engine::SpriteRenderer>()->GetSprite()->Name(), "ico_HOME_A1");
}

TEST_F(GsHomeCastleTest, ATapFliesABuiltTopUnitOnlyWhileItsCastleFillsWithASlotFree) {
    // The states a castle can be in when the tap comes. FullSlots keeps the filling status with no
    // slot free, so the status alone cannot be what allows a flight.
    enum class CastleIs { Built, Filling, FullSlots, Gone };
    const struct {
        const char* name;
        const char* unit;
        CastleIs castle;
        bool flies;
    } rows[] = {
        {"castle built already", "HOME_A1", CastleIs::Built, false},
        {"castle filling", "HOME_A1", CastleIs::Filling, true},
        {"every slot taken, still filling", "HOME_A1", CastleIs::FullSlots, false},
        {"castle gone", "HOME_A1", CastleIs::Gone, false},
        {"another grade's top unit", "HOME_B1", CastleIs::Filling, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new board for each row, because a row may remove the castle or use up the unit.
        Build();
        Engine::Ref<GsHomeCastle> castle(Castle());
        ASSERT_TRUE(castle);
        Engine::Ref<GsHomeUnit> unit(Put(row.unit, {3, 1}));
        ASSERT_TRUE(unit);
        StepSeconds(1);
        // The built top unit has set its castle filling as it appeared.
        ASSERT_EQ(castle->Status, row.unit == std::string("HOME_A1") ? Status::BuildFill : Status::Original);
        // Sets the status directly, also for the row with the other grade: there the castle of
        // grade A fills and the unit of grade B must still stay.
        castle->SetStatus(row.castle == CastleIs::Built ? Status::GAReward : Status::BuildFill);
        if (row.castle == CastleIs::FullSlots) castle->m_HomeUnits.assign(GsHomeCastle::SlotCount, 1);
        if (row.castle == CastleIs::Gone) castle->DeSpawn();
        // Cell and slots are noted before the tap, because a flight changes both. The castle may
        // already be gone, and then there are no slots to compare.
        const std::string cell = unit->Coord();
        const std::vector<int> slots = castle ? castle->m_HomeUnits : std::vector<int>{};

        unit->OnTapClick();
        if (!row.flies) {
            EXPECT_EQ(unit->GetComponent<GsEleFlyCastle>(), nullptr);
            const Engine::Ref<Goods>* at = map->items.Find(cell);
            ASSERT_NE(at, nullptr);
            // A refused tap leaves the unit on its cell and able to be tapped again.
            EXPECT_EQ(at->Get(), unit.Get());
            EXPECT_TRUE(Tappable(unit.Get()));
            if (castle) {
                EXPECT_EQ(castle->m_HomeUnits, slots);
            }
            continue;
        }
        // Off its cell and out of reach of further taps as its flight begins.
        EXPECT_NE(unit->GetComponent<GsEleFlyCastle>(), nullptr);
        // The cell is free at once and not only after the landing, so another item can use it
        // during the flight.
        EXPECT_EQ(map->items.Find(cell), nullptr);
        EXPECT_FALSE(Tappable(unit.Get()));
        EXPECT_EQ(castle->m_HomeUnits, (std::vector<int>{1, 0, 0, 0}));
        StepSeconds(0.6f);
        EXPECT_FALSE(unit);
        EXPECT_EQ(SlotIcons(castle.Get()).size(), 1u);
    }
}

TEST_F(GsHomeCastleTest, AGnomeDroppedBeforeTheFillEndsStillLetsTheFillClearItsSlots) {
    const struct {
        const char* name;
        // Against a build of 120 s, a gnome of 60 leaves half of it to be done, while one of 3600
        // covers it entirely.
        int budget;
        Status after;
        bool grey;
    } rows[] = {
        {"part of the build", 60, Status::BuildIng, true},
        {"the whole build", 3600, Status::GAReward, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Build();
        Engine::Ref<GsHomeCastle> castle(Castle());
        ASSERT_TRUE(castle);
        std::vector<Engine::Ref<GsHomeUnit>> units;
        for (Cell c : {Cell{3, 1}, Cell{3, 2}, Cell{3, 3}, Cell{4, 1}}) units.emplace_back(Put("HOME_A1", c));
        StepSeconds(1);
        // All four start in the same frame. Each takes its slot at once, so three are taken when
        // the fourth is checked and it still finds one free.
        for (auto& unit : units) Fly(unit.Get(), castle.Get());
        ASSERT_EQ(castle->Status, Status::BuildWait);
        StepSeconds(0.1f);
        // Within the fill's last 0.6 s.
        DropGnome(PutGnome({4, 3}, row.budget), castle.Get());
        // 1.3 s after the last flight began, past both the fill's clean-up and the gnome's pause.
        // The status has moved on by then, and the clean-up must still remove the icons without
        // opening the build tip.
        StepSeconds(1.2f);
        EXPECT_EQ(castle->Status, row.after);
        EXPECT_TRUE(SlotIcons(castle.Get()).empty());
        EXPECT_EQ(Picture(castle.Get()), castle->Data().icon);
        // A castle under construction is grey; a finished one is not.
        EXPECT_EQ(Grey(castle.Get()), row.grey);
        EXPECT_FALSE(BuildTipShown()) << "the build runs already";
        EXPECT_FALSE(castle->mTipTips);
    }
}

TEST_F(GsHomeCastleTest, ASaveInsideTwoGnomesPausesOnTheLoadedCastleWritesBothBesideIt) {
    Build();
    GsHomeCastle* castle = Castle();
    ASSERT_NE(castle, nullptr);
    castle->SetStatus(Status::BuildWait);
    // The first covers the whole build; the second, inside the first's pause, gives nothing.
    DropGnome(PutGnome({4, 3}, 3600), castle);
    // Half a second lies inside the pause, which the gnome test below finds over after 1.1 s.
    StepSeconds(0.5f);
    DropGnome(PutGnome({4, 3}, 100), castle);
    // Both gnomes are off the board and held by the castle, so a save that looked at the cells
    // alone would lose them.
    ASSERT_EQ(castle->PendingGnomes(), 2);

    OwnMapMajor::Ins().Save();
    std::vector<int> budgets;
    std::vector<std::string> cells;
    // Gathers the gnomes by id from the saved cells. The order of the cells says nothing of which
    // gnome was dropped first, hence the sort.
    for (const auto& [cell, saved] : OwnMapMajor::Ins().Island.MapGoods)
        if (saved.value(Goods::KeyDataId, std::string()) == "EP_E2") {
            cells.push_back(cell);
            budgets.push_back(saved.value(Goods::KeyDataRemain, 0));
        }
    std::sort(budgets.begin(), budgets.end());
    // The first has paid for the whole build, 3600 - 120 = 3480, and the second keeps its 100.
    EXPECT_EQ(budgets, (std::vector<int>{100, 3600 - kBuild}));
    ASSERT_EQ(cells.size(), 2u);
    // Two gnomes on one cell would overwrite each other in the file, so each needs a free cell of
    // its own.
    EXPECT_NE(cells[0], cells[1]);
    for (const std::string& cell : cells) EXPECT_EQ(map->items.Find(cell), nullptr) << cell << " is free";

    // Restarted from that file: both gnomes stand on the board with their time.
    Build();
    int onBoard = 0;
    for (const std::string& cell : cells) {
        const Engine::Ref<Goods>* item = map->items.Find(cell);
        if (item && dynamic_cast<GsEPGnome*>(item->Get())) ++onBoard;
    }
    // The castle no longer holds them after the restart; they are ordinary items on the cells that
    // the save gave them.
    EXPECT_EQ(onBoard, 2);
}

TEST_F(GsHomeCastleTest, TheBuildTipsButtonDoesNothingOnceTheBuildRunsWithoutIt) {
    Build();
    GsHomeCastle* castle = Castle();
    ASSERT_NE(castle, nullptr);
    castle->SetStatus(Status::BuildWait);
    castle->OnTapClick();
    ASSERT_TRUE(BuildTipShown());
    // Started meanwhile without the tip (as a gnome does) and part done.
    castle->Timer()->OnWorkerStart(nullptr, kBuild);
    ASSERT_EQ(castle->Status, Status::BuildIng);
    // Uses up part of the 120 s, so that a restarted build would show as a longer time left.
    StepSeconds(30);
    const int left = castle->Timer()->Last();

    tips->gTipBuild->OnBtnBuild();
    EXPECT_FALSE(BuildTipShown());
    EXPECT_EQ(Busy(), 0);
    // Pressing the stale button closes the tip but takes no worker and does not set the time back
    // to the full 120 s.
    EXPECT_EQ(castle->Timer()->Last(), left);
}

// Each row is restored, compared, saved, restored again and saved again. The second round catches
// a restore that changes the data a little each time.
TEST_F(GsHomeCastleTest, EachStatusRestoresWithItsTipsAndSavesTheSameAgain) {
    struct Row {
        const char* name;
        Json saved;
        int avatars;
        Status status;
        size_t icons;
        int busy;
        // False where the restore has to correct the data: a list of three slots is replaced by
        // four empty ones, and four taken slots move the castle on to waiting.
        bool sameAgain;
        // The slot that a further unit would take, or -1 where the castle is not filling.
        int nextSlot;
    };
    const int64_t now = Now();
    const std::vector<Row> rows = {
        {"original", Json::parse(R"({"Status":0,"GAExp":0,"Unit":[0,0,0,0]})"), 3, Status::Original, 0, 0, true, 0},
        {"two filled", Json::parse(R"({"Status":1,"GAExp":0,"Unit":[1,1,0,0]})"), 3, Status::BuildFill, 2, 0, true, 2},
        {"three entries", Json::parse(R"({"Status":1,"GAExp":0,"Unit":[1,1,1]})"), 3, Status::BuildFill, 0, 0, false, 0},
        {"all filled", Json::parse(R"({"Status":1,"GAExp":0,"Unit":[1,1,1,1]})"), 3, Status::BuildWait, 4, 0, false, -1},
        {"waiting", Json::parse(R"({"Status":2,"GAExp":0})"), 3, Status::BuildWait, 0, 0, true, -1},
        {"building", Json{{"Status", 3}, {"GAExp", 0}, {"Timer", now + 600}}, 3, Status::BuildIng, 0, 1, true, -1},
        {"building, no avatar", Json{{"Status", 3}, {"GAExp", 0}, {"Timer", now + 600}}, 0, Status::BuildIng, 0, 0, true, -1},
        {"resting", Json{{"Status", 4}, {"GAExp", 70}, {"Timer", now + 300}}, 3, Status::GADoing, 0, 0, true, -1},
        {"ready", Json::parse(R"({"Status":5,"GAExp":90})"), 3, Status::GAReward, 0, 0, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build();
        Rebuild([&](Json& o) {
            // The row replaces the whole object, so the id is kept aside and put back; without it
            // the file would not say which item stands there.
            const std::string id = o[Goods::KeyDataId];
            o = row.saved;
            o[Goods::KeyDataId] = id;
        }, row.avatars);
        GsHomeCastle* castle = Castle();
        ASSERT_NE(castle, nullptr);
        EXPECT_EQ(castle->Status, row.status);
        EXPECT_EQ(SlotIcons(castle).size(), row.icons);
        EXPECT_EQ(Busy(), row.busy);
        EXPECT_EQ(static_cast<bool>(castle->m_TipFaq), row.status == Status::Original);
        EXPECT_EQ(static_cast<bool>(castle->mTipTips), row.status == Status::BuildWait);
        // Grey covers original, waiting and building. Filling lies between them in the order of
        // the statuses and is taken out, because it shows a picture of its own.
        EXPECT_EQ(Grey(castle), row.status <= Status::BuildIng && row.status != Status::BuildFill);
        // From the rest on the castle is built, so the player must own it after a restore as well.
        if (row.status >= Status::GADoing) {
            EXPECT_GE(OwnedCount("HOME_A5"), 1);
        }
        if (row.status == Status::BuildIng || row.status == Status::GADoing) {
            // The end is kept as an absolute time, so the restore must not start the job anew.
            EXPECT_EQ(castle->Timer()->EndTime(), row.saved[Goods::KeyDataTimer].get<int64_t>());
        }
        const Json first = SavedCastle();
        if (row.sameAgain) {
            Json expected = row.saved;
            expected[Goods::KeyDataId] = "HOME_A5";
            for (auto it = expected.begin(); it != expected.end(); ++it) EXPECT_EQ(first[it.key()], it.value()) << it.key();
            // The loop above finds missing or changed keys; the equal size rules out additional
            // ones.
            EXPECT_EQ(first.size(), expected.size()) << first.dump();
        }
        // Without an argument this uses three avatars, also after the row that had none. The saved
        // object must be the same, so it does not depend on whether a worker was found.
        Rebuild();
        EXPECT_EQ(SavedCastle().dump(), first.dump());
        if (row.nextSlot >= 0) {
            // Last in the loop, because the call takes the slot it reports.
            EXPECT_EQ(Castle()->FillGridData(), row.nextSlot);
        }
    }
}

TEST_F(GsHomeCastleTest, RestoredJobsPastTheirEndFinishOnTheirFrames) {
    // Building past its end: complete on the first frame, paid once.
    Build();
    const int64_t now = Now();
    Rebuild([&](Json& o) {
        o[Goods::KeyDataStatus] = 3;
        o[Goods::KeyDataTimer] = now - 10;
        // A castle that is building has no slots any more, so the edited object looks like one
        // saved in that status.
        o.erase(Goods::KeyDataUnit);
    });
    GsHomeCastle* castle = Castle();
    ASSERT_NE(castle, nullptr);
    // The job ended while the game was closed and is completed by the first frame of Build, which
    // has already run here.
    EXPECT_EQ(castle->Status, Status::GAReward);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(OwnedCount("HOME_A5"), 1);

    // Resting past its end: ready one second after the restore, not at it.
    Rebuild([&](Json& o) {
        o[Goods::KeyDataStatus] = 4;
        o[Goods::KeyDataTimer] = Now() - 10;
    });
    castle = Castle();
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->Status, Status::GADoing);
    // A further frame without a new second changes nothing; the rest needs a full second of clock
    // after the restore.
    Step();
    EXPECT_EQ(castle->Status, Status::GADoing);
    Engine::Clock::AdvanceSeconds(1);
    Step();
    EXPECT_EQ(castle->Status, Status::GAReward);
    EXPECT_NE(castle->HoverAward(), nullptr);
}

// Checks the two ways a worker comes free, by a stop and by the end of the build, and that the
// generator's rest, which uses the same timer, cannot be stopped.
TEST_F(GsHomeCastleTest, TheWorkerGoesBackWhenTheBuildStopsOrEndsEvenWhileHeldAndTheRestHasNoStop) {
    Build();
    GsHomeCastle* castle = Castle();
    ASSERT_NE(castle, nullptr);
    castle->SetStatus(Status::BuildWait);
    castle->OnTapClick();
    ASSERT_TRUE(BuildTipShown());
    tips->gTipBuild->OnBtnBuild();
    ASSERT_EQ(castle->Status, Status::BuildIng);
    ASSERT_EQ(Busy(), 1);
    castle->Timer()->OnWorkerStop();
    // A stopped build goes back to waiting and can be started again. The end time leaves the save
    // too, or a restart would find a job that no longer exists.
    EXPECT_EQ(castle->Status, Status::BuildWait);
    EXPECT_EQ(Busy(), 0);
    EXPECT_FALSE(SavedCastle().contains(Goods::KeyDataTimer));

    // Held by the finger at its end: the worker goes back all the same.
    castle->OnTapClick();
    ASSERT_TRUE(BuildTipShown());
    tips->gTipBuild->OnBtnBuild();
    ASSERT_EQ(castle->Status, Status::BuildIng);
    ASSERT_EQ(Busy(), 1);
    // The move begins and is not ended until after the job's last frame, so the build completes
    // while the castle is off the player's board.
    castle->OnMoveStart();
    Engine::Clock::AdvanceSeconds(kBuild);
    Step();
    EXPECT_EQ(castle->Status, Status::GAReward);
    EXPECT_EQ(Busy(), 0);
    castle->OnMoveEnd();

    // The generator's rest has no stop: it runs on.
    castle->SetStatus(Status::GADoing);
    // The duration gives the rest its end time, which the lines below compare before and after the
    // refused stop.
    castle->Timer()->SetDuration(kRest);
    const int64_t end = castle->Timer()->EndTime();
    EXPECT_FALSE(castle->Timer()->HasStop());
    castle->Timer()->OnWorkerStop();
    EXPECT_EQ(castle->Status, Status::GADoing);
    EXPECT_EQ(castle->Timer()->EndTime(), end);
}

TEST_F(GsHomeCastleTest, AGnomesTimeBuildsTheCastleAndTheGnomeComesBackBesideItOrGoesWhenUsedUp) {
    const struct {
        const char* name;
        bool withWorker;
        int budget;
        int leftAfter; // seconds of build left once the gnome's time went in
        // The gnome's time left after the build has taken its share: 3600 - 120 = 3480 for the
        // large one. The small one gives all its 60 s and does not return.
        int gnomeAfter; // -1: gone
    } rows[] = {
        {"waiting, a full gnome", false, 3600, 0, 3600 - kBuild},
        {"built by a worker, a small gnome", true, 60, kBuild - 60, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Build();
        GsHomeCastle* castle = Castle();
        ASSERT_NE(castle, nullptr);
        castle->SetStatus(Status::BuildWait);
        // With a worker the build runs already and the gnome shortens it; without one the gnome
        // starts it, and no worker becomes busy.
        if (row.withWorker) {
            castle->OnTapClick();
            ASSERT_TRUE(BuildTipShown());
            tips->gTipBuild->OnBtnBuild();
            ASSERT_EQ(Busy(), 1);
        } else {
            // The open build tip closes: its button would restart the build with a worker.
            castle->OnTapClick();
            ASSERT_TRUE(BuildTipShown());
        }
        Engine::Ref<GsEPGnome> gnome(PutGnome({4, 3}, row.budget));
        DropGnome(gnome.Get(), castle);
        // Worked out right after the drop, while the board is as the castle found it; later the
        // gnome itself stands there and the search would give another cell.
        const std::string landing = GMapGrid::GridMakeGet(castle->Coord());
        EXPECT_FALSE(BuildTipShown());
        EXPECT_EQ(castle->Status, Status::BuildIng);
        // The time is taken off at once and not at the end of the pause: 120 - 120 = 0, or 120 -
        // 60 = 60.
        EXPECT_EQ(castle->Timer()->Last(), row.leftAfter);
        EXPECT_EQ(Busy(), row.withWorker ? 1 : 0);
        EXPECT_FALSE(gnome->GetObject()->ActiveSelf());
        EXPECT_TRUE(castle->m_IsNowGnome);
        // The build waits for the pause even when its end is reached.
        StepSeconds(0.5f);
        // With no time left the build would normally end on the next frame, but the castle holds
        // it back while the gnome is shown.
        EXPECT_EQ(castle->Status, Status::BuildIng);
        // Together 1.1 s, which is past the pause; the build may now complete and the gnome is
        // released.
        StepSeconds(0.6f);
        EXPECT_FALSE(castle->m_IsNowGnome);
        if (row.leftAfter == 0) {
            EXPECT_EQ(castle->Status, Status::GAReward);
        }
        EXPECT_EQ(castle->PendingGnomes(), 0);
        if (row.gnomeAfter < 0) {
            // Accepts both a destroyed gnome and one that still exists but is switched off.
            EXPECT_FALSE(gnome && gnome->GetObject()->ActiveInHierarchy());
        } else {
            ASSERT_TRUE(gnome);
            EXPECT_TRUE(gnome->GetObject()->ActiveSelf());
            EXPECT_EQ(gnome->lastTimeSec, row.gnomeAfter);
            EXPECT_EQ(gnome->Coord(), landing);
        }
    }
}

} // namespace
