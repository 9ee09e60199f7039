#pragma once
#include "Design/DataAsset/ResDesign.h"
#include "Support/EngineTest.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace BoardGrid {

using Cell = Engine::Vector2Int;

// The design offset of the fixtures: design marks sit one row below the grid cells.
constexpr Cell kDelta{0, -1};

// The 2:1 board of the sample design: the origin cell (0,1) at (0,-6), one cell edge 1.132 along
// each axis.
inline Engine::Vector2 CellPosition(Cell c) {
    return {-1.0125f * c.x + 1.0125f * (c.y - 1), -6.f + 0.50625f * c.x + 0.50625f * (c.y - 1)};
}

inline Tidewold::DMapTile Tile(const std::string& island, Cell c, std::string goods = "") {
    Tidewold::DMapTile t;
    t.island = island;
    t.mark = c + kDelta;
    t.coord = {-99, -99}; // the grid set-up derives it
    t.position = CellPosition(c);
    t.goods = std::move(goods);
    return t;
}

// An island of every cell of the rectangle [x0, x1] x [y0, y1], row by row.
inline Tidewold::DMapIsland Island(const std::string& id, int x0, int y0, int x1, int y1) {
    Tidewold::DMapIsland d;
    d.id = id;
    d.center = Cell{x0, y0} + kDelta;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            d.tiles.push_back(Tile(id, {x, y}));
    return d;
}

inline std::string Key(int x, int y) {
    return Tidewold::GMapGrid::KeyOf({x, y});
}

// The islet with its first `open` cells open, as a build from the saved index leaves it.
class TestIslet : public Tidewold::GMapIslet {
public:
    void Open(const Tidewold::DMapIslet& data, int open) {
        m_Data = data;
        m_Tiles.Clear();
        for (int i = 0; i < open && i < static_cast<int>(data.tiles.size()); ++i)
            m_Tiles.Put(Tidewold::GMapGrid::KeyOf(data.tiles[i].coord), 1);
    }
};

// An item of a given id on a cell, saving {"Id", "Mark"}.
class TestGoods : public Tidewold::Goods {
public:
    bool four = false;
    int mark = 0;

    void Place(const std::string& id, const std::string& key) {
        m_Data.id = id;
        Coord(key);
    }
    bool IsFour() override { return four; }
    Json ToData() override { return Json{{"Id", m_Data.id}, {"Mark", mark}}; }
};

// A headless engine with a design of map tables only, the board container and the grid set up the
// way the board build leaves them: a tile object per design tile, named by its cell key.
class BoardGridTest : public TestSupport::EngineTest {
protected:
    Tidewold::ResDesign* design = nullptr;
    Tidewold::GMapMap* map = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Tidewold::EvIsland::Reset();
        Tidewold::OwnMapMajor::Load(); // no file: a fresh tree
        design = Engine::SceneObject::Create("Design")->AddComponent<Tidewold::ResDesign>();
        map = Engine::SceneObject::Create("Map")->AddComponent<Tidewold::GMapMap>();
        Engine::Log::ClearCaptured();
    }

    // Hands in the map and sets up the grid for it.
    void UseMap(std::vector<Tidewold::DMapIsland> islands, Cell grid = {14, 14},
                Tidewold::DMapIslet islet = {}) {
        Tidewold::DesignTables t;
        t.XlsMap.BG = "MapBG";
        t.XlsMap.Grid = grid;
        t.XlsMap.Delta = kDelta;
        t.XlsMap.Islands = std::move(islands);
        t.XlsMap.Islet = std::move(islet);
        design->SetTables(std::move(t));
        design->MapMajorLoad();
        Tidewold::GMapGrid::InitGrid();
    }

    Tidewold::GMapTile* SpawnTile(Engine::SceneObject* parent, const Tidewold::DMapTile& data) {
        Tidewold::GMapTile* tile = nullptr;
        const std::string key = Tidewold::GMapGrid::KeyOf(data.coord);
        Engine::BuildObject(key, parent, [&tile](Engine::SceneObject& o) {
            auto* icon = o.AddComponent<Engine::SpriteRenderer>();
            auto* anim = o.AddComponent<Engine::Animator>();
            tile = o.AddComponent<Tidewold::GMapTile>();
            tile->SetHint(icon, anim);
        });
        tile->OnBuild(data);
        map->grids.Put(key, tile);
        Tidewold::GMapGrid::KeysMap(data.coord) = key;
        return tile;
    }

    // The design islands of the design in use, with their tiles, in the given states.
    std::vector<Tidewold::GMapIsland*>
    BuildIslands(std::initializer_list<Tidewold::GMapIsland::Status> states) {
        std::vector<Tidewold::GMapIsland*> out;
        auto state = states.begin();
        for (const Tidewold::DMapIsland& d : design->XlsMap.Islands) {
            auto* obj = Engine::SceneObject::Create(d.id);
            for (const Tidewold::DMapTile& t : d.tiles)
                SpawnTile(obj, t);
            auto* island = obj->AddComponent<Tidewold::GMapIsland>();
            island->data = d;
            if (state != states.end()) island->mStatus = *state++;
            map->islands.Put(d.id, island);
            out.push_back(island);
        }
        return out;
    }

    TestIslet* BuildIslet(int open) {
        const Tidewold::DMapIslet& d = design->XlsMap.Islet;
        auto* obj = Engine::SceneObject::Create(d.id);
        for (const Tidewold::DMapTile& t : d.tiles)
            SpawnTile(obj, t);
        auto* islet = obj->AddComponent<TestIslet>();
        islet->Open(d, open);
        map->islets.Put(d.id, islet);
        return islet;
    }

    void Free(std::initializer_list<Cell> cells) {
        for (Cell c : cells)
            map->empties.Put(Tidewold::GMapGrid::KeyOf(c), 0);
    }

    template <class T = TestGoods> T* AddItem(const std::string& id, Cell cell) {
        auto* goods = Engine::SceneObject::Create(id)->AddComponent<T>();
        const std::string key = Tidewold::GMapGrid::KeyOf(cell);
        goods->Place(id, key);
        map->items.Put(key, goods);
        return goods;
    }

    std::vector<std::string> EmptyKeys() const { return map->empties.Keys(); }
};

} // namespace BoardGrid
