// Home lines and NPCs on the board built from the big save (2,000 items, 250 free cells), each beside
// its baseline in the same run:
// - frames, alone and carrying the one-second tick, holding 400 home units (300 building with their
//   timer tips, 50 waiting with their build hints, 50 built), 20 castles showing their generator's
//   bubble, 200 order makers, 40 in each state, and 100 gnomes with their bars, beside the same board
//   with plain mergeable items on those cells (four on a castle's block);
// - the frame in which 500 NPC fragments convert, half a second after their NPC became owned, beside
//   the frame in which the 500 replacements are built on the same cells.
#include "Content/GUI/AwardTemplates.h"
#include "Content/Game/FuncTipTemplates.h"
#include "Content/Map/IslandTemplates.h"
#include "Content/Moject/CastleTemplates.h"
#include "Content/Moject/EffectTemplates.h"
#include "Content/Moject/GnomeTemplates.h"
#include "Content/Moject/TipTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Moject/GsNpcUnit.h"
#include "bench/BoardKit.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;
using Cell = Engine::Vector2Int;
using Clock = std::chrono::steady_clock;
using RoleStatus = GsNpcRole::GsStatus;
using UnitStatus = GsHomeUnit::GsStatus;

constexpr int kCastles = 20;
constexpr int kUnits = 400, kBuilding = 300, kWaiting = 50;
constexpr int kRoles = 200, kRoleStates = 5;
constexpr int kGnomes = 100;
constexpr int kFragments = 500;
constexpr int kUnitLevels = 4;
// Jobs and cool-downs that do not end while the bench runs.
constexpr int64_t kFarOff = 100000;
const char* const kPlain = "EP_A1";
const char* const kProduct = "PRODUCT_X1";
const char* const kCook = "EQ_X1";
const char* const kGnome = "EP_E1";
const char* const kFragment = "NPC_F1";
const char* const kFragmentRole = "NPC_F2";
// What a level 1 fragment turns into; a row of the big board's own chains.
const char* const kReplacement = "EP_A2";

// One grade per castle; "A" is left out, it is the beginner's line.
std::string Grade(int castle) {
    return fmt::format("H{}", static_cast<char>('B' + castle));
}
std::string UnitId(int castle, int level) {
    return fmt::format("HOME_{}{}", Grade(castle), level);
}
std::string CastleId(int castle) {
    return UnitId(castle, kUnitLevels + 1);
}
std::string RoleId(int i) {
    return fmt::format("NPC_R{}", i);
}

DGoodsItem& AddRow(DesignTables& t, const std::string& id, DGoodsType type, const std::string& grade, int level,
                   bool hasNext, const char* templ = Content::Moject::kMoj) {
    DGoodsItem row;
    row.index = static_cast<int>(t.XlsGoods.Goods.size());
    row.id = id;
    row.icon = id;
    row.Template = templ;
    row.type = type;
    row.grade = grade;
    row.level = level;
    row.next = hasNext ? row.index + 1 : 0;
    t.XlsGoods.Goods.push_back(row);
    return t.XlsGoods.Goods.back();
}

// The big board's tables with 20 home lines (four units built on a timer below a castle whose
// generator has one level), 200 order makers each of its own line with one recipe, the gnome, and an
// NPC line whose level 1 fragments convert once its NPC is owned.
const DesignTables& Tables(Run& run) {
    static const DesignTables tables = [&] {
        DesignTables t = run.tables;
        for (int c = 0; c < kCastles; ++c) {
            for (int level = 1; level <= kUnitLevels; ++level)
                AddRow(t, UnitId(c, level), DGoodsType::HOME, Grade(c), level, true);
            AddRow(t, CastleId(c), DGoodsType::HOME, Grade(c), kUnitLevels + 1, false, Content::Moject::kMojFour);
            t.XlsGoods.HomeCastles.push_back(CastleId(c));
            t.XlsGoods.HomeUpgrade.push_back({Grade(c), {{1, 0}, {2, 80}, {3, 240}, {4, 480}}});
        }
        for (int level = 1; level <= kUnitLevels; ++level)
            t.XlsGoods.HomeBuild.push_back(DBuildingItem{level, {60, 60}, {5, 5}, {10, 10}});
        t.XlsGoods.HomeBMax = DBuildingItem{kUnitLevels + 1, {120, 120}, {50, 50}, {100, 100}};
        DHomeGenItem gen;
        gen.Level = 1;
        gen.Time = 540;
        gen.Energy = 6;
        gen.GenX = {kPlain, {2, 2}};
        t.XlsGoods.HomeGA = {gen};
        t.AssetShare.spCastleFill = "castle_fill";

        AddRow(t, kProduct, DGoodsType::PRODUCT, "X", 1, false);
        AddRow(t, kCook, DGoodsType::EQ, "X", 1, false);
        for (int i = 0; i < kRoles; ++i) {
            AddRow(t, RoleId(i), DGoodsType::NPC, fmt::format("R{}", i), 1, false);
            t.XlsGoods.NpcRoles.push_back(RoleId(i));
        }
        t.XlsGoods.NpcMade = {DMakeInfo{kCook, 60, {{kProduct, 2}}, {{kCook, 1}}}};

        AddRow(t, kGnome, DGoodsType::EP, GsEPGnome::GRADE, 1, false);

        AddRow(t, kFragment, DGoodsType::NPC, "F", 1, true).ultimate = kFragmentRole;
        AddRow(t, kFragmentRole, DGoodsType::NPC, "F", 2, false);
        t.XlsShare.Converts = {{DGoodsType::EP, 1, kReplacement, 1}};
        return t;
    }();
    return tables;
}

// Castles on 2x2 blocks along rows 0 and 1 (anchors on odd columns), units on rows 2..9, makers on
// rows 10..13, gnomes on rows 14 and 15.
struct Layout {
    std::vector<Cell> castles, units, roles, gnomes, fragments;
};

std::vector<Cell> Rows(int from, int count) {
    std::vector<Cell> cells;
    for (int y = from; y < BenchBoard::kH && static_cast<int>(cells.size()) < count; ++y)
        for (int x = 0; x < BenchBoard::kW && static_cast<int>(cells.size()) < count; ++x)
            cells.push_back({x, y});
    return cells;
}

const Layout& Cells() {
    static const Layout layout = [] {
        Layout l;
        for (int c = 0; c < kCastles; ++c)
            l.castles.push_back({1 + 2 * c, 0});
        l.units = Rows(2, kUnits);
        l.roles = Rows(10, kRoles);
        l.gnomes = Rows(14, kGnomes);
        l.fragments = Rows(0, kFragments);
        return l;
    }();
    return layout;
}

// The built board with the game's services these kinds use: the app's delayed steps, the worker
// pool (three avatars), the order dispatcher and the order button with its badge, the conversion,
// the tips' pools and their parents, the merge rule. The fake clock runs with the frames, so a
// restored maker's wait of a second passes within the set-up.
Engine::SceneObject* HomeScene(Run& run) {
    Engine::Clock::UseFake(Engine::Clock::UnixMillis());
    Content::Map::RegisterIslandTemplates();
    Content::Moject::RegisterEffectTemplates();
    Content::Moject::RegisterTipTemplates();
    Content::Moject::RegisterGnomeTemplates();
    Content::Moject::RegisterCastleTemplates();
    Content::Game::RegisterFuncTipTemplates();
    Content::GUI::RegisterAwardTemplates();
    Engine::SceneObject* root = BoardScene(Tables(run));
    auto* rules = Engine::SceneObject::Create("Rules", root);
    rules->AddComponent<Kelvo::GameApp>();
    rules->AddComponent<Kelvo::SoundMgr>();
    rules->AddComponent<GWoldGameMatch>();
    rules->AddComponent<GWoldGame>();
    rules->AddComponent<EMgrConvert>();
    rules->AddComponent<GWoldNpcMade>();
    for (const char* key :
         {MonoR::TileHome, MonoR::GTipHomeTips, MonoR::VFxBuildComplete, MonoR::VFxMerge31, MonoR::VFxMerge52,
          MonoR::GTipArrow, MonoR::GTipTimerWorker, MonoR::GTipHoverRwd, MonoR::GTipHomeGA, MonoR::GTipRwdGame,
          MonoR::GTipGnomeProgress, MonoR::GTipGnomeTime, MonoR::GTipRwdUI})
        AddPool(key);
    auto* tranObj = Engine::SceneObject::Create("GWoldTran", root);
    auto* tran = tranObj->AddComponent<GWoldTran>();
    tran->TipCanvasWorld = Engine::SceneObject::Create("TipCanvasWorld", tranObj);
    tran->TipWorldWorld = Engine::SceneObject::Create("TipWorldWorld", tranObj);
    tran->TipCvsTop = Engine::SceneObject::Create("TipCvsTop", tranObj);
    auto* orders = Engine::SceneObject::Create("Orders", tranObj)->AddComponent<GWoldUINpcMade>();
    orders->icoBadge = Engine::SceneObject::Create("Badge", orders->GetObject())->GetTransform();
    auto* pool = Engine::SceneObject::Create("Workers", root);
    auto* workers = pool->AddComponent<GWoldWorker>();
    for (int i = 0; i < 3; ++i) {
        auto* avatar = Engine::SceneObject::Create("Worker", pool);
        workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
        avatar->SetActive(false);
    }
    OwnProfile::Ins().Worker = 3;
    workers->OnCreate();
    // Closed, the order feature keeps makers that waited out their cool-down in Fetch.
    OwnMapMajor::Ins().SetNpcMadeOpen(false);
    ResDesign::Ins->MapMajorLoad();
    GMapMap::Ins->Build();
    Steps(30);
    return root;
}

void Done(Engine::SceneObject* root) {
    TearDown(root);
    Engine::Clock::UseReal();
}

// The saved state of the i-th maker: the five states in turn, an order from MadeWait on.
Json RoleState(int i, int64_t now) {
    const auto status = static_cast<RoleStatus>(i % kRoleStates);
    Json s = {{Goods::KeyDataStatus, static_cast<int>(status)},
              {Goods::KeyDataCoolDown, status == RoleStatus::Fetch ? now : now + kFarOff},
              {Goods::KeyDataProduce, now}};
    if (status >= RoleStatus::MadeWait) s[Goods::KeyDataOrder] = kCook;
    if (status == RoleStatus::Making) s[Goods::KeyDataTimer] = now + kFarOff;
    return s;
}

// The home board, or with `homes` false the same cells holding plain items.
Engine::SceneObject* HomeBoard(Run& run, bool homes) {
    Engine::SceneObject* root = HomeScene(run);
    const Layout& l = Cells();
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    for (size_t i = 0; i < l.castles.size(); ++i) {
        const auto block = GMapGrid::GridFourGet(l.castles[i]);
        for (Cell c : block)
            Clear(GMapGrid::KeyOf(c));
        if (!homes) {
            for (Cell c : block)
                Put(GMapGrid::KeyOf(c), kPlain);
            continue;
        }
        Put(GMapGrid::KeyOf(l.castles[i]), CastleId(static_cast<int>(i)),
            Json{{Goods::KeyDataStatus, static_cast<int>(GsHomeCastle::GsStatus::GAReward)},
                 {GsHomeCastle::KeyDataGAExp, 0}});
    }
    for (int i = 0; i < kUnits; ++i) {
        const std::string key = GMapGrid::KeyOf(l.units[static_cast<size_t>(i)]);
        if (!homes) {
            Put(key, kPlain);
            continue;
        }
        // Below the top level, so no built unit wants to fly into its castle.
        const std::string id = UnitId(i % kCastles, 1 + i / kCastles % (kUnitLevels - 1));
        const UnitStatus status = i < kBuilding              ? UnitStatus::Building
                                  : i < kBuilding + kWaiting ? UnitStatus::Original
                                                             : UnitStatus::Complete;
        Json state = {{Goods::KeyDataStatus, static_cast<int>(status)}};
        if (status == UnitStatus::Building) state[Goods::KeyDataTimer] = now + kFarOff;
        Put(key, id, state);
    }
    for (int i = 0; i < kRoles; ++i)
        Put(GMapGrid::KeyOf(l.roles[static_cast<size_t>(i)]), homes ? RoleId(i) : kPlain,
            homes ? RoleState(i, now) : Json::object());
    for (Cell c : l.gnomes)
        Put(GMapGrid::KeyOf(c), homes ? kGnome : kPlain);
    // Past the restored makers' wait of a second, and every item appeared.
    Steps(90);
    return root;
}

struct Census {
    int building = 0, timerTips = 0, waiting = 0, buildHints = 0, built = 0;
    int castles = 0, bubbles = 0;
    std::array<int, kRoleStates> roles{};
    int gnomes = 0, gnomeBars = 0, items = 0;
};

Census Count() {
    Census c;
    c.items = static_cast<int>(GMapMap::Ins->items.Size());
    std::set<const Goods*> seen;
    for (const auto& [key, ref] : GMapMap::Ins->items) {
        Goods* g = ref.Get();
        if (!g || !seen.insert(g).second) continue;
        if (auto* unit = dynamic_cast<GsHomeUnit*>(g)) {
            const GsEleTimer* timer = unit->Timer();
            switch (unit->Status) {
            case UnitStatus::Building:
                ++c.building;
                c.timerTips += timer && timer->TipTimer() ? 1 : 0;
                break;
            case UnitStatus::Original:
                ++c.waiting;
                c.buildHints += unit->m_TipBadge ? 1 : 0;
                break;
            case UnitStatus::Complete:
                ++c.built;
                break;
            }
        } else if (auto* castle = dynamic_cast<GsHomeCastle*>(g)) {
            ++c.castles;
            c.bubbles += castle->Status == GsHomeCastle::GsStatus::GAReward && castle->HoverAward() ? 1 : 0;
        } else if (auto* role = dynamic_cast<GsNpcRole*>(g)) {
            ++c.roles[static_cast<size_t>(role->Status)];
        } else if (auto* gnome = dynamic_cast<GsEPGnome*>(g)) {
            ++c.gnomes;
            c.gnomeBars += gnome->mTipProgress ? 1 : 0;
        }
    }
    return c;
}

void Report(benchmark::State& state, const Census& c) {
    state.counters["building_units"] = c.building;
    state.counters["timer_tips"] = c.timerTips;
    state.counters["waiting_units"] = c.waiting;
    state.counters["built_units"] = c.built;
    state.counters["castle_bubbles"] = c.bubbles;
    int roles = 0;
    for (int n : c.roles)
        roles += n;
    state.counters["makers"] = roles;
    state.counters["gnome_bars"] = c.gnomeBars;
    state.counters["items"] = c.items;
}

void Expect(benchmark::State& state, bool homes, const Census& c) {
    bool ok = homes ? c.building == kBuilding && c.timerTips == kBuilding && c.waiting == kWaiting &&
                          c.buildHints == kWaiting && c.built == kUnits - kBuilding - kWaiting &&
                          c.castles == kCastles && c.bubbles == kCastles && c.gnomes == kGnomes &&
                          c.gnomeBars == kGnomes
                    : c.building + c.waiting + c.built == 0 && c.castles == 0 && c.gnomes == 0;
    for (int n : c.roles)
        ok = ok && n == (homes ? kRoles / kRoleStates : 0);
    if (!ok)
        state.SkipWithError(fmt::format("units {} building ({} timer tips), {} waiting ({} hints), {} built; "
                                        "castles {} ({} bubbles); makers by state {}/{}/{}/{}/{}; gnomes {} ({} bars)",
                                        c.building, c.timerTips, c.waiting, c.buildHints, c.built, c.castles,
                                        c.bubbles, c.roles[0], c.roles[1], c.roles[2], c.roles[3], c.roles[4],
                                        c.gnomes, c.gnomeBars)
                                .c_str());
}

void Frames(benchmark::State& state, bool homes, bool tick) {
    Run& run = TheRun();
    Engine::SceneObject* root = HomeBoard(run, homes);
    const Census c = Count();
    Expect(state, homes, c);
    for (auto _ : state) {
        if (tick) Kelvo::EvDate::Ins().On1SecondPassed.Raise();
        Engine::Step(kFrame);
    }
    Report(state, c);
    Done(root);
}

void BM_FrameWithHomesAndNpcs(benchmark::State& state) { Frames(state, true, false); }
void BM_BaselineFramePlainItems(benchmark::State& state) { Frames(state, false, false); }
void BM_TickFrameWithHomesAndNpcs(benchmark::State& state) { Frames(state, true, true); }
void BM_BaselineTickFramePlainItems(benchmark::State& state) { Frames(state, false, true); }

int CountOf(const std::string& id) {
    int n = 0;
    for (Cell c : Cells().fragments)
        if (Goods* g = ItemAt(GMapGrid::KeyOf(c)); g && g->Data().id == id) ++n;
    return n;
}

// 500 fragments on the first rows. Each iteration, untimed: the fragments are put back while their
// NPC is not owned, it becomes owned and the frames of the half-second wait run; timed: the frame in
// which they convert. The baseline times the frame in which the 500 replacements are built on the
// same, emptied cells.
void Conversions(benchmark::State& state, bool convert) {
    Run& run = TheRun();
    Engine::SceneObject* root = HomeScene(run);
    const Layout& l = Cells();
    const DGoodsItem& role = RowOf(kFragmentRole);
    const DGoodsItem& replacement = RowOf(kReplacement);
    int converted = 0, waitFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Not owned yet: a fragment built once its NPC is owned is built as its replacement.
        OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::NPC).Erase(kFragmentRole);
        EMgrConvert::Ins->converts.Erase(kFragment);
        for (Cell c : l.fragments)
            Put(GMapGrid::KeyOf(c), kFragment);
        Steps(2);
        const int placed = CountOf(kFragment);
        double seconds = 0;
        if (convert) {
            OwnMapMajor::Ins().Goods.OwnGoodsAdd(&role, 1);
            EvMoject::Ins().OnNpcRoleMerged.Raise(&role);
            const std::string first = GMapGrid::KeyOf(l.fragments.front());
            for (waitFrames = 1; waitFrames < 120; ++waitFrames) {
                const Clock::time_point t = Clock::now();
                Engine::Step(kFrame);
                seconds = Since(t);
                if (Goods* g = ItemAt(first); g && g->Data().id == kReplacement) break;
            }
        } else {
            for (Cell c : l.fragments)
                Clear(GMapGrid::KeyOf(c));
            const Clock::time_point t = Clock::now();
            for (Cell c : l.fragments)
                GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, replacement, GMapGrid::KeyOf(c), {});
            Engine::Step(kFrame);
            seconds = Since(t);
        }
        state.SetIterationTime(seconds);
        converted = placed == kFragments ? CountOf(kReplacement) : 0;
        // The replacements' appear animations end.
        Steps(30);
        state.ResumeTiming();
    }
    if (converted != kFragments)
        state.SkipWithError(fmt::format("{} of {} cells hold the replacement", converted, kFragments).c_str());
    state.counters["replacements"] = converted;
    if (convert) state.counters["frames_waited"] = waitFrames;
    Done(root);
}

void BM_FrameConverting500Fragments(benchmark::State& state) { Conversions(state, true); }
void BM_BaselineFrameBuilding500Replacements(benchmark::State& state) { Conversions(state, false); }

} // namespace

BENCHMARK(BM_FrameWithHomesAndNpcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFramePlainItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFrameWithHomesAndNpcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineTickFramePlainItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameConverting500Fragments)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK(BM_BaselineFrameBuilding500Replacements)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);
