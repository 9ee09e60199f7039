/*
 * Builds a small, fixed game board in a headless scene and lets a test save it, load it again and
 * search its save tree. SmallDesign makes the tables; LoadBoardScene keeps them in m_Tables,
 * registers BuildScene as the scene's builder, loads the scene over one frame and then reads the
 * design's map and the save; BuildBoard adds the map build. A save has to be written before the
 * load that is meant to see it. Each load sets design, pool, tran, map and grid anew, so pointers
 * taken from an earlier board must not be used after it.
 */
#include "Support/BoardFixture.h"

#include "Content/ContentRegistry.h"
#include "Content/Moject/MojectAnims.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoR.h"
#include "Scripts/Pools/ResEMerge.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <utility>

namespace TestSupport {

namespace {

using Tidewold::DGoodsType;
using Tidewold::MonoR;

constexpr int kBoardScene = 90;
// Added to a grid cell to get its design mark: cell (2,1) has mark (2,0). Helpers here take grid
// cells and apply the shift themselves, so callers must not shift first.
constexpr Engine::Vector2Int kDelta{0, -1};

Engine::Ref<Engine::Transform> Child(Engine::SceneObject* parent, const char* name) {
    return Engine::Ref<Engine::Transform>(Engine::SceneObject::Create(name, parent)->GetTransform());
}

// next is the number of levels up to the row that follows: HOME_A1 has 1 + 4 and leads to HOME_A5,
// EP_A1 has 1 + 1 and leads to EP_A2. The default 0 is for a row with nothing after it.
Tidewold::DGoodsItem Goods(std::string id, DGoodsType type, int level, int next = 0) {
    Tidewold::DGoodsItem r = DesignRows::Row(std::move(id), type, "A", level, next);
    // The template is chosen last because GoodsIsFour judges the filled row.
    r.Template = Tidewold::XlsGoods::GoodsIsFour(r) ? "MojFour" : "Moj";
    return r;
}

// The mark is shifted but the position is not: cell (2,1) gets mark (2,0) and the world point
// (-2.025, -4.9875).
Tidewold::DMapTile Tile(const std::string& island, Engine::Vector2Int c, std::string goods = "",
                        int gather = 0) {
    Tidewold::DMapTile t;
    t.island = island;
    t.mark = c + kDelta;
    t.position = BoardFixture::CellPosition(c);
    t.goods = std::move(goods);
    t.gather = gather;
    return t;
}

// Every cell of the rectangle [x0, x1] x [y0, y1], row by row.
Tidewold::DMapIsland Island(const std::string& id, int x0, int y0, int x1, int y1) {
    Tidewold::DMapIsland d;
    d.id = id;
    // The centre is the corner (x0, y0), which is also the first tile pushed below.
    d.center = Engine::Vector2Int{x0, y0} + kDelta;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            d.tiles.push_back(Tile(id, {x, y}));
    return d;
}

// Looks the tile up by its shifted mark. A cell outside the island changes nothing and reports
// nothing, so a wrong coordinate shows only as a missing item. A four-cell item is written on its
// anchor tile alone.
void PlaceGoods(Tidewold::DMapIsland& island, Engine::Vector2Int c, const std::string& goods,
                int gather = 0) {
    for (Tidewold::DMapTile& t : island.tiles)
        if (t.mark == c + kDelta) {
            t.goods = goods;
            t.gather = gather;
        }
}

} // namespace

const std::vector<std::string> BoardFixture::kPoolKeys = {
    MonoR::MapTile,      MonoR::MapFog,     MonoR::TileFix,          MonoR::TileHome,    MonoR::GTipHomeTips,
    MonoR::VFxMerge31,   MonoR::VFxMerge52, MonoR::VFxBuildComplete, MonoR::Airship,     MonoR::Lantern,
    MonoR::LanternAward, MonoR::Lanborn,    MonoR::BalloonMojA,      MonoR::BalloonMojB, MonoR::Magnet,
    MonoR::GoodsMaxMagicVFx, MonoR::GoodsMaxCrystalVFx, MonoR::MapLockedIslet, MonoR::MapLocked,
    MonoR::MapLockedEP, MonoR::GTipArrow, MonoR::GTipTimerWorker, MonoR::GTipGACountMap, MonoR::GTipHoverRwd,
    MonoR::GTipGnomeProgress, MonoR::GTipGnomeTime,
    MonoR::GTipRwdUI, MonoR::GTipHomeGA, MonoR::GTipRwdGame};

// The engine must be running before the game's content is registered, so the base set-up comes
// first.
void BoardFixture::SetUp() {
    EngineTest::SetUp();
    Content::RegisterAll();
}

// A step in x and a step in y raise the point equally but move it to opposite sides: (1,1) lies at
// (-1.0125, -5.49375) and (0,2) at (1.0125, -5.49375).
Engine::Vector2 BoardFixture::CellPosition(Cell c) {
    // The 2:1 board: the origin cell (0,1) at (0,-6), one cell edge 1.132 along each axis.
    return {-1.0125f * c.x + 1.0125f * (c.y - 1), -6.f + 0.50625f * c.x + 0.50625f * (c.y - 1)};
}

std::string BoardFixture::Key(int x, int y) {
    return Tidewold::GMapGrid::KeyOf({x, y});
}

Tidewold::DesignTables BoardFixture::SmallDesign() {
    using DesignRows::Append;
    Tidewold::DesignTables t;
    Append(t.XlsGoods, Goods("EP_A1", DGoodsType::EP, 1, 1));
    Append(t.XlsGoods, Goods("EP_A2", DGoodsType::EP, 2));
    Append(t.XlsGoods, Goods("PRODUCT_A1", DGoodsType::PRODUCT, 1));
    Append(t.XlsGoods, Goods("HOME_A1", DGoodsType::HOME, 1, 4));
    Append(t.XlsGoods, Goods("HOME_A5", DGoodsType::HOME, 5));
    Append(t.XlsGoods, Goods("GA_A1", DGoodsType::GA, 1));
    Append(t.XlsGoods, Goods("RE_A1", DGoodsType::RE, 1));
    Append(t.XlsGoods, Goods("BOX_A1", DGoodsType::BOX, 1));
    Append(t.XlsGoods, Goods("NPC_A1", DGoodsType::NPC, 1));
    // The two uses of GA_A1: 3 energy each, the last one 600 s, one EP_A1 each.
    Tidewold::DGAItem use;
    use.Type = 1;
    use.Time = 600;
    use.Energy = 3;
    use.Exp = 1;
    use.GensX = {{"EP_A1", {1, 1}}};
    // The number of entries is the number of uses, so GA_A1 has two, although its tile below is
    // placed with a gather of 3.
    t.XlsGen.GA1 = {use, use};
    // The chest's contents: one EP_A1.
    t.XlsGen.Box = {{"BOX_A1", {{"EP_A1", {1, 1}}}}};
    // The mine's runs: three of 4 energy, one EP_A1 each; its rebuild 600 s.
    Tidewold::DMiningItem run;
    run.Type = 1;
    run.Level = 1;
    run.Capacity = 3;
    run.Energy = 4;
    run.Exp = 3;
    run.GenX = {"EP_A1", {1, 1}};
    // A single row stands for all three runs through its Capacity; both mining tables get their
    // own copy of it.
    t.XlsGoods.Mining1 = t.XlsGoods.Mining2 = {run};
    t.XlsGoods.MineBuild1 = t.XlsGoods.MineBuild2 = {{1, 1, 600}};
    t.XlsGoods.HomeCastles = {"HOME_A5"};
    t.XlsGoods.NpcRoles = {"NPC_A1"};
    // The level unlock lists of the save's goods part are never empty.
    Tidewold::XlsGoods::DUnlock unlock;
    unlock.Goods = "PRODUCT_A1";
    unlock.Level = 1;
    unlock.Weight = 1;
    t.XlsGoods.UnlockCropUnit = {unlock};
    t.XlsGoods.UnlockCropCereal = {unlock};
    t.XlsGoods.UnlockCropCook = {unlock};
    Tidewold::DBuildingItem build;
    build.Level = 1;
    t.XlsGoods.HomeBuild.push_back(build);
    // The castle's generator: one level, and the bands of grade A.
    Tidewold::DHomeGenItem gen;
    gen.Level = 1;
    t.XlsGoods.HomeGA = {gen};
    t.XlsGoods.HomeUpgrade = {{"A", {{1, 0}, {2, 80}}}};
    t.AssetShare.spCastleFill = "castle_fill";
    // Thresholds grow with the square of the index: level 1 needs 0, level 2 needs 10, level 3
    // needs 40 and level 8 needs 490.
    for (int i = 0; i < 8; ++i)
        t.XlsShare.Levels.push_back({i + 1, 10 * i * i, {}});

    t.XlsMap.BG = "MapBG";
    t.XlsMap.Grid = {10, 9};
    // Has to be the same shift that Tile and Island put into the marks, or marks and grid cells
    // would no longer agree.
    t.XlsMap.Delta = kDelta;
    // Items go onto this local island before it is copied into the list below; placing them
    // afterwards would leave the design without them.
    Tidewold::DMapIsland first = Island("Fog1_1", 0, 1, 4, 3);
    PlaceGoods(first, {0, 1}, "EP_A1");
    PlaceGoods(first, {1, 1}, "PRODUCT_A1");
    PlaceGoods(first, {2, 1}, "HOME_A1");
    PlaceGoods(first, {2, 2}, "HOME_A5");
    PlaceGoods(first, {0, 3}, "GA_A1", 3);
    // Fog2_1 borders the first island between x 4 and x 5. No tile lies in row 5, so the islet in
    // row 6 touches no other land.
    t.XlsMap.Islands = {first, Island("Fog2_1", 5, 1, 6, 2), Island("Fogep2", 5, 4, 6, 4)};
    t.XlsMap.Islet.id = "Islet1";
    const char* wanted[] = {"EP_A1", "EP_A2", "EP_A1", "EP_A2"};
    const int counts[] = {3, 2, 1, 1};
    // Tiles are pushed in asking order, the gather field carrying the amount: x = 1 gives cell
    // (1,6) with EP_A2 and 2.
    for (int x = 0; x < 4; ++x)
        t.XlsMap.Islet.tiles.push_back(Tile("Islet1", {x, 6}, wanted[x], counts[x]));

    // The number in the name equals the index in the list, so a test can tell a picture by either.
    for (int i = 0; i < 8; ++i)
        t.AssetShare.fogs.push_back("fog_" + std::to_string(i));
    return t;
}

// Many fields are set after AddComponent, which works only while wakes are held back; run outside
// the scene load, components could wake with empty tables or null parents.
void BoardFixture::BuildScene(const Tidewold::DesignTables& tables) {
    auto* cam = Engine::SceneObject::Create("Main Camera");
    cam->GetTransform()->SetLocalPosition({0, -4, -10});
    auto* camera = cam->AddComponent<Engine::Camera>();
    // WorldToScreen in the base fixture goes through the main camera; without one, touches aimed
    // at world points would land elsewhere.
    camera->IsMainCamera = true;
    camera->OrthographicSize = 8.5f;
    cam->AddComponent<Engine::Physics2DRaycaster>();

    Engine::SceneObject::Create("GameApp")->AddComponent<Kelvo::GameApp>();
    design = Engine::SceneObject::Create("ResDesign")->AddComponent<Tidewold::ResDesign>();
    design->SetTables(tables);
    pool = Engine::SceneObject::Create("MonoPoolMgr")->AddComponent<Kelvo::MonoPoolMgr>();
    pool->templateList = kPoolKeys;
    Content::Moject::FillResEMerge(
        *Engine::SceneObject::Create("ResEMerge")->AddComponent<Tidewold::ResEMerge>());
    Engine::SceneObject::Create("GWoldGameSortOrder")->AddComponent<Tidewold::GWoldGameSortOrder>();
    Engine::SceneObject::Create("GWoldGuide")->AddComponent<Tidewold::GWoldGuide>();
    // Merges and reward taps pay through the profile service.
    Engine::SceneObject::Create("GUIProfile")->AddComponent<Tidewold::GUIProfile>();

    auto* tranObj = Engine::SceneObject::Create("GWoldTran");
    tran = tranObj->AddComponent<Tidewold::GWoldTran>();
    tran->TipCanvasWorld = Engine::SceneObject::Create("TipCanvasWorld", tranObj);
    tran->TipWorldWorld = Engine::SceneObject::Create("TipWorldWorld", tranObj);
    tran->TipCvsTop = Engine::SceneObject::Create("TipCvsTop", tranObj);

    auto* mapObj = Engine::SceneObject::Create("Map");
    map = mapObj->AddComponent<Tidewold::GMapMap>();
    // Tests look under these parents: the occupancy check walks the children of TranMoj, and the
    // island fixture finds clouds by name under TranFog.
    map->TranGrid = Child(mapObj, "Grid");
    map->TranMoj = Child(mapObj, "Moj");
    map->TranFog = Child(mapObj, "Fog");
    map->TranLock = Child(mapObj, "Lock");
    map->TranVFx = Child(mapObj, "VFx");

    // The sea under the map takes the touches that reach nothing else.
    auto* bg = Engine::SceneObject::Create("MapBG");
    auto* sea = bg->AddComponent<Engine::SpriteRenderer>();
    sea->SetSortingLayerID(Engine::SortingLayer::Default);
    // The negative order keeps the sea behind whatever is drawn at 0 or above in the same layer.
    sea->SetSortingOrder(-10);
    bg->AddComponent<Engine::BoxCollider2D>();
    bg->AddComponent<Kelvo::TapCollider2DEvent>();
    grid = bg->AddComponent<Tidewold::GMapGrid>();
    grid->TranMapBG = sea;
}

void BoardFixture::LoadBoardScene(Tidewold::DesignTables tables) {
    // Stored before the load because the builder registered below reads m_Tables when it runs, not
    // when it is registered. It also captures this, so the fixture must still exist at that time.
    m_Tables = std::move(tables);
    // The hubs outlive a scene; handlers of the last one must not run here.
    Tidewold::EvIsland::Reset();
    Tidewold::EvMoject::Reset();
    Tidewold::EvActive::Reset();
    Engine::SceneManager::Register(kBoardScene, "Board", [this](Engine::Scene&) { BuildScene(m_Tables); });
    Engine::SceneManager::LoadScene(kBoardScene);
    // The next line uses design, which BuildScene sets, so the scene has to be built by the end of
    // this frame.
    Step();
    design->MapMajorLoad();
    Tidewold::OwnMapMajor::Load();
}

void BoardFixture::BuildBoard(Tidewold::DesignTables tables) {
    LoadBoardScene(std::move(tables));
    map->Build();
}

// An object is tested before its children, so an outer match wins over one nested inside it.
// Members are visited in the order they were written, as ordered_json keeps it. The result points
// into the tree, so a test can edit the item in place, but it is lost once the tree is changed
// around it or destroyed.
BoardFixture::Json* BoardFixture::SavedItem(Json& tree, const std::string& id) {
    if (tree.is_object()) {
        if (auto it = tree.find(Tidewold::Goods::KeyDataId); it != tree.end() && *it == id) return &tree;
        for (auto& [k, v] : tree.items())
            if (Json* found = SavedItem(v, id)) return found;
    } else if (tree.is_array()) {
        for (Json& v : tree)
            if (Json* found = SavedItem(v, id)) return found;
    }
    // Reached for plain values too, which end each branch of the search.
    return nullptr;
}

// Touches only the stored save; a board that is already loaded does not change until the next
// load.
void BoardFixture::WriteSave(const Json& tree) {
    Tidewold::OwnArchive::MapMajorSave(tree);
}

void BoardFixture::SaveAndRebuild() {
    Tidewold::OwnMapMajor::Ins().Save();
    // Passes a copy of m_Tables, so moving the argument back into m_Tables during the load does
    // not empty the source.
    BuildBoard(m_Tables);
}

} // namespace TestSupport
