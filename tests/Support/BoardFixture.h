#pragma once
#include "Support/EngineTest.h"

#include "Design/DataAsset/DesignTables.h"
#include "Engine/Core/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Kelvo {
class MonoPoolMgr;
}
namespace Tidewold {
class GMapGrid;
class GMapMap;
class GWoldTran;
class ResDesign;
} // namespace Tidewold

namespace TestSupport {

// A headless game scene with what the board build needs, on a design and a save handed in: the app,
// the design holder, the pool manager with the game's templates, the item art holder, the render
// order, the tutorial flag, the tip parents, the map (with its parents) and the map background, and
// a main camera. The scene is loaded through the scene manager, so a second load starts clean.
class BoardFixture : public EngineTest {
public:
    using Json = nlohmann::ordered_json;
    using Cell = Engine::Vector2Int;

    // World position of a cell on the small design's board.
    static Engine::Vector2 CellPosition(Cell c);
    static std::string Key(int x, int y);

protected:
    // The pool keys of the scene's pool manager.
    static const std::vector<std::string> kPoolKeys;

    Tidewold::ResDesign* design = nullptr;
    Tidewold::GMapMap* map = nullptr;
    Tidewold::GMapGrid* grid = nullptr;
    Tidewold::GWoldTran* tran = nullptr;
    Kelvo::MonoPoolMgr* pool = nullptr;

    void SetUp() override;

    // The scene on the design, then the save tree read from the data directory (no file: a new save),
    // the way the game scene's start does it. The board is not built yet: a test may change the tree.
    void LoadBoardScene(Tidewold::DesignTables tables);
    // LoadBoardScene, then GMapMap::Build.
    void BuildBoard(Tidewold::DesignTables tables);
    // Writes the save file the next load reads: the tree as the game writes it (a JSON object of the
    // save's parts; missing parts keep their defaults).
    void WriteSave(const Json& tree);
    // The first object of a save tree whose "Id" is id, depth first; null when there is none.
    static Json* SavedItem(Json& tree, const std::string& id);
    // Saves the tree in use through the save tree (the board writes its items first), then loads the
    // scene again on the same design and builds the board from the file.
    void SaveAndRebuild();

    // A design of map tables on a 10 x 9 grid, where design marks sit one row below the grid cells:
    // - "Fog1_1", the first island, cells (0..4, 1..3), with design items: EP_A1 at (0,1), PRODUCT_A1
    //   at (1,1), the home unit HOME_A1 at (2,1), the four-cell castle HOME_A5 anchored at (2,2) (so on
    //   (2,2), (2,3), (1,2), (1,3)) and GA_A1 at (0,3) (its tile says 3 uses; by its id it has two, of
    //   3 energy each, the last 600 s); free: (0,2) and (3..4, 1..3);
    // - "Fog2_1", locked, cells (5..6, 1..2);
    // - "Fogep2", a purchase island, cells (5..6, 4);
    // - the islet "Islet1", cells (0..3, 6), asking for EP_A1 x 3, EP_A2 x 2, EP_A1 x 1, EP_A2 x 1.
    // Goods: EP_A1 -> EP_A2, PRODUCT_A1, HOME_A1 -> HOME_A5 (built from level 1), GA_A1, RE_A1 (a
    // four-cell mine), BOX_A1, the NPC role NPC_A1; templates "Moj" and "MojFour" (four-cell rows).
    static Tidewold::DesignTables SmallDesign();

private:
    // The scene's objects; the builder runs with wakes held back, so every value is set before any wake.
    void BuildScene(const Tidewold::DesignTables& tables);

    Tidewold::DesignTables m_Tables;
};

} // namespace TestSupport
