/*
 * Tests how items get onto the board, move on it and leave it, through GWoldGameAR, the pooled
 * spawner and the fragment conversion. The board's state lies in two maps keyed by "x,y": items
 * holds what stands on a cell, and empties holds the free cells of open land. A placement claims
 * its cells in them at once, while the item itself may still be flying or sliding there, so tests
 * check the maps first and the positions after some time. An item is normally taken off with
 * MojTileRemove before MojTileChanged puts it elsewhere. After changes, ExpectSound compares the
 * whole board's bookkeeping, and refused or failed builds must leave no trace in it.
 */
#include "Support/BoardFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Grid/GMapGridNearest.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Component/GsEleMaxVFX.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEPCrystal.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Pools/ResEMerge.h"
#include "Support/Occupancy.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// A kind that cannot take its saved state.
class BrokenInitGoods : public Goods {
public:
    // The exception leaves in the middle of a build, so whatever the placement had claimed or
    // created by then has to be undone by the code that called it.
    void OnInit(const Json&) override { throw std::runtime_error("broken state"); }
};

// A kind that notes what it saw of its cell when it was initialised.
class CellProbeGoods : public Goods {
public:
    bool initialised = false;
    // Starts with a word that is no cell, so a probe whose OnInit never ran can be told from one
    // that ran without a tile.
    std::string cellAtInit = "unset";

    void OnInit(const Json& json) override {
        Goods::OnInit(json);
        initialised = true;
        // Coord() is asked only when there is a tile. A thrown item has none yet at this moment,
        // although its cell is already chosen.
        cellAtInit = Tile() ? Coord() : "";
    }
};

class GWoldGameARTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Both test templates run the ordinary "Moj" template on the object and then add their own
        // kind. The builders keep a kind the template brings along, which is how the table test
        // finds CellProbeGoods on EX_P1. They are registered before BuildBoard, as rows of the
        // design name them.
        Engine::Templates::Register("TestBrokenMoj", [](Engine::SceneObject& o) {
            Engine::Templates::Find("Moj")->get()->operator()(o);
            o.AddComponent<BrokenInitGoods>();
        });
        Engine::Templates::Register("TestProbeMoj", [](Engine::SceneObject& o) {
            Engine::Templates::Find("Moj")->get()->operator()(o);
            o.AddComponent<CellProbeGoods>();
        });
        DesignTables t = SmallDesign();
        using DesignRows::Append;
        using DesignRows::Row;
        // Gives the row its template before it is appended; rows go through here so that none is
        // left without one.
        const auto add = [&t](DGoodsItem r, const char* templ = "Moj") {
            r.Template = templ;
            Append(t.XlsGoods, r);
        };
        add(Row("EP_D1", DGoodsType::EP, "D", 1, 1));
        add(Row("EP_D2", DGoodsType::EP, "D", 2));
        add(Row("EX_A1", DGoodsType::EX, "A", 1));
        // A type number for which the builders have no kind; it shows what they fall back on.
        add(Row("ODD_1", static_cast<DGoodsType>(42), "A", 1));
        add(Row("EX_B1", DGoodsType::EX, "B", 1), "TestBrokenMoj");
        add(Row("EX_P1", DGoodsType::EX, "P", 1), "TestProbeMoj");
        add(Row("EX_B2", DGoodsType::EX, "B", 2));
        // Both fragments name NPC_B3 as their finished NPC, so owning that one opens the
        // conversion for both, and level 2 can show what happens when no conversion row fits.
        DGoodsItem fragment = Row("NPC_B1", DGoodsType::NPC, "B", 1, 1);
        fragment.ultimate = "NPC_B3";
        add(fragment);
        fragment = Row("NPC_B2", DGoodsType::NPC, "B", 2, 1);
        fragment.ultimate = "NPC_B3";
        add(fragment);
        add(Row("NPC_B3", DGoodsType::NPC, "B", 3));
        add(Row("HOME_M0", DGoodsType::HOME, "M", 0, 1));
        add(Row("MARK_A1", DGoodsType::MARK, "A", 1, 1));
        add(Row("MARK_A2", DGoodsType::MARK, "A", 2));
        add(Row("EQ_A1", DGoodsType::EQ, "A", 1));
        DGoodsItem gaUnit = Row("GA_B1", DGoodsType::GA, "B", 1, 1);
        gaUnit.action = DGoodsAction::OnlyMerge;
        add(gaUnit);
        add(Row("EP_E1", DGoodsType::EP, "E", 1, 1));
        add(Row("EP_E2", DGoodsType::EP, "E", 2));
        add(Row("EPHOME_A0", DGoodsType::EPHOME, "A", 0, 1));
        add(Row("EPHOME_A1", DGoodsType::EPHOME, "A", 1));
        add(Row("FIXGA_A1", DGoodsType::FIXGA, "A", 1));
        add(Row("FARMER_A1", DGoodsType::FARMER, "A", 1));
        // Fragments of level 1 become EP_A2 once their finished NPC is owned; level 2 has no row.
        t.XlsShare.Converts = {{DGoodsType::NPC, 3, "BOX_A1", 1}, {DGoodsType::NPC, 1, "EP_A2", 2},
                               {DGoodsType::NPC, 1, "PRODUCT_A1", 1}};
        // The copy is taken before the tables are moved away, because tests with several cases
        // rebuild the board from it for each case.
        m_Design = t;
        BuildBoard(std::move(t));
    }

    DesignTables m_Design;

    // The free cells of the first island, less the given ones, taken by plain items.
    void FillFreeCellsBut(std::vector<std::string> keep) {
        // Places an item on each free cell that is not in the list. A failed ASSERT leaves just
        // this helper and not the test that called it, so a caller that depends on a full board
        // checks for it itself.
        for (const std::string& key : map->empties.Keys()) {
            if (std::find(keep.begin(), keep.end(), key) != keep.end()) continue;
            ASSERT_NE(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A2"), key), nullptr) << key;
        }
    }

    void ExpectSound(const char* when) {
        // The faults are compared as a list of texts, so a failure prints which ones were found
        // and not merely that there were some.
        EXPECT_EQ(TestSupport::OccupancyFaults(*map), std::vector<std::string>{}) << when;
    }

    // The id has to be in the design the board was last built with.
    static const DGoodsItem& RowOf(const std::string& id) { return *ResFunc::Ins().GoodsById(id); }
};

TEST_F(GWoldGameARTest, TheFactoryAndThePooledSpawnerChooseTheSameKind) {
    for (const char* id :
         {"EP_A1", "EP_A2", "EP_D1", "EP_D2", "HOME_A1", "HOME_A5", "EX_A1", "ODD_1", "BOX_A1"}) {
        // The factory is handed a row, while the spawner gets an id and finds the row itself. They
        // must still agree on the class, which typeid compares by the object's real type and not
        // by the pointer's.
        Goods* built = GWoldGameAR::BuildMoject(Goods::GenBy::Map, RowOf(id));
        Goods* spawned = MonoPool::SpawnMapTileItem(map->TranMoj.Get(), id, Goods::GenBy::Airship);
        ASSERT_NE(spawned, nullptr) << id;
        EXPECT_EQ(typeid(*built), typeid(*spawned)) << id;
        EXPECT_EQ(spawned->Origin(), Goods::GenBy::Airship);
        EXPECT_EQ(spawned->GetObject()->Parent(), map->TranMoj->GetObject());
    }
    // An id without a row is an ordinary refusal for the spawner: null, with no exception.
    EXPECT_EQ(MonoPool::SpawnMapTileItem(map->TranMoj.Get(), "NO_SUCH", Goods::GenBy::Box), nullptr);
}

TEST_F(GWoldGameARTest, TakingOffAFourCellItemFreesOnlyItsOpenLand) {
    // Anchored on the locked island's edge: two of its cells are locked land, which must not become
    // free for drops under the fog.
    Goods* mine = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("RE_A1"), "5,1");
    // A four-cell item at (x, y) also covers x - 1 and y + 1: from 5,1 it takes 5,1, 5,2, 4,1 and
    // 4,2. While it stands there, none of them is free.
    for (const char* key : {"5,1", "5,2", "4,1", "4,2"}) {
        EXPECT_EQ(map->items.At(key).Get(), mine) << key;
        EXPECT_FALSE(map->empties.Contains(key)) << key;
    }
    GWoldGameAR::MojTileRemove(mine);
    for (const char* key : {"5,1", "5,2", "4,1", "4,2"})
        EXPECT_FALSE(map->items.Contains(key)) << key;
    for (const char* key : {"4,1", "4,2"})
        EXPECT_TRUE(map->empties.Contains(key)) << key;
    for (const char* key : {"5,1", "5,2"})
        EXPECT_FALSE(map->empties.Contains(key)) << key;
    // An item taken off still knows its last cell, though the board no longer lists it there.
    EXPECT_EQ(mine->Coord(), "5,1");
}

TEST_F(GWoldGameARTest, AFailedPlacementLeavesTheBoardAsItWas) {
    // The state before the failures. The keys of items are compared in their order; those of
    // empties are sorted on both sides, since a cell claimed and given back may return at another
    // place in the list.
    const std::vector<std::string> items = map->items.Keys();
    std::vector<std::string> empties = map->empties.Keys();
    std::sort(empties.begin(), empties.end());
    const int children = map->TranMoj->GetObject()->ChildCount();
    // A cell outside the grid is a caller's mistake and throws; a cell that is merely taken sends
    // the item elsewhere.
    EXPECT_THROW(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A1"), "9,9"),
                 std::invalid_argument);
    // Here the cell is fine and the failure comes from OnInit, when the placement is already under
    // way.
    EXPECT_THROW(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EX_B1"), "3,1"), std::runtime_error);
    // Sent onto a taken cell, it went to another one first.
    EXPECT_THROW(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EX_B1"), "0,1"), std::runtime_error);
    // Thrown and delivered items whose state cannot be taken.
    EXPECT_THROW(GWoldGameAR::BuildMojectArc(Goods::GenBy::Box, RowOf("EX_B1"), "3,1", nullptr, "{}"),
                 std::runtime_error);
    EXPECT_THROW(GWoldGameAR::BuildItemByAirship(nullptr, "3,1", RowOf("EX_B1")), std::runtime_error);
    EXPECT_THROW(GWoldGameAR::BuildItemByLantern(nullptr, "EX_B1", "3,1"), std::runtime_error);
    // Lets a frame pass before the children are counted, so objects dropped by the failed builds
    // are gone.
    Step();
    EXPECT_EQ(map->items.Keys(), items);
    std::vector<std::string> emptiesAfter = map->empties.Keys();
    std::sort(emptiesAfter.begin(), emptiesAfter.end());
    EXPECT_EQ(emptiesAfter, empties);
    EXPECT_EQ(map->TranMoj->GetObject()->ChildCount(), children);
}

TEST_F(GWoldGameARTest, DesignItemsStartFromTheirTile) {
    DMapTile gather;
    gather.gather = 3;
    DGoodsItem homeUnit = RowOf("HOME_A1"), castle = RowOf("HOME_A5"), ga = RowOf("GA_A1"),
               ep = RowOf("EP_A1");
    // A gathering row with only its type changed, to show that both types take the tile's count.
    DGoodsItem fixga = ga;
    fixga.type = DGoodsType::FIXGA;
    struct Case {
        // A reference to one of the rows copied above, so those have to live as long as the table.
        const DGoodsItem& row;
        int gather;
        Json expected;
    };
    const Case cases[] = {
        {homeUnit, 0, {{"Status", 2}}}, {castle, 0, Json::object()}, {ga, 3, {{"Total", 3}}},
        {fixga, 2, {{"Total", 2}}},     {ga, 0, Json::object()},     {ep, 3, Json::object()},
    };
    for (const Case& c : cases) {
        gather.gather = c.gather;
        // A tile's gathering count becomes "Total" for GA and FIXGA rows only, and a count of 0
        // writes nothing: {ga, 3} gives Total 3, {ga, 0} and {ep, 3} give an empty object. HOME_A1
        // starts with Status 2, the castle HOME_A5 without one.
        EXPECT_EQ(GWoldGameAR::BuildItemByMapData(c.row, gather), c.expected) << c.row.id << " " << c.gather;
        // The airship's cargo starts the same, without a gathering count.
        Json cargo = c.expected;
        cargo.erase("Total");
        EXPECT_EQ(GWoldGameAR::BuildItemByBoxGAData(c.row), cargo) << c.row.id;
    }
}

// The class name as the mangled type name spells it ("N8Tidewold9GsXMergeE" for GsXMerge).
std::string ClassOf(const Goods& goods) {
    // GCC and Clang return the mangled name here, in which each part is its length followed by its
    // letters, and a nested name is closed by an E.
    const std::string name = typeid(goods).name();
    size_t end = name.size();
    if (end && name[end - 1] == 'E') --end;
    // The name's last part: its length in digits, then the name.
    for (size_t at = 0; at < end; ++at) {
        // For N8Tidewold5GsBoxE, end is 16 once the E is dropped. The 8 at index 1 does not fit,
        // as 14 characters follow it; the 5 at index 10 is followed by exactly five, so GsBox is
        // returned.
        size_t digits = at;
        while (digits < end && std::isdigit(static_cast<unsigned char>(name[digits])))
            ++digits;
        // No number, or one of more than three digits, is skipped, which also keeps stoi within
        // range. The scan then goes on by one character and not past the digits: in an unnamed
        // namespace the name before may end in a digit, so that 1 and 14 read as 114, and only the
        // next start finds the 14 of CellProbeGoods.
        if (digits == at || digits - at > 3) continue;
        if (static_cast<size_t>(std::stoi(name.substr(at, digits - at))) == end - digits)
            return name.substr(digits, end - digits);
    }
    // With no fitting part the whole name is returned, so the failed comparison shows what it
    // looked like.
    return name;
}

TEST_F(GWoldGameARTest, BothBuildersGiveEachRowTheKindOfTheTable) {
    struct Case {
        const char* id;
        const char* kind;
        const char* logged = nullptr;
    };
    // The type alone does not settle the kind: NPC_B1 and NPC_B3 differ, and so do EP_D2 and
    // EP_E2, which share both type and level. The two rows with a message are those without a kind
    // of their own; they still yield an item, a placeholder or a GsXMerge.
    const Case cases[] = {
        {"NPC_B1", "GsNpcUnit"},
        {"NPC_B3", "GsNpcRole"},
        {"HOME_A1", "GsHomeUnit"},
        {"HOME_A5", "GsHomeCastle"},
        {"HOME_M0", "GsHomeMat"}, // below the first build level: never built
        {"MARK_A1", "GsCropUnit"},
        {"MARK_A2", "GsCropReap"},
        {"PRODUCT_A1", "GsCropCereal"},
        {"EQ_A1", "GsEQCook"},
        {"GA_B1", "GsGatherUnit"},
        {"GA_A1", "GsGather"},
        {"BOX_A1", "GsBox"},
        {"RE_A1", "GsMine"},
        {"EP_D1", "GsXMerge"},
        {"EP_D2", "GsEPCrystal"},
        {"EP_E1", "GsXMerge"},
        {"EP_E2", "GsEPGnome"},
        {"EP_A1", "GsEPAward"},
        {"EP_A2", "GsEPAward"},
        {"EPHOME_A0", "GsLandmarkUnit"},
        {"EPHOME_A1", "GsLandmark"},
        {"FIXGA_A1", "GsGatherFix"},
        {"FARMER_A1", "GsWorker"},
        {"EX_A1", "GsExEnergy"},
        {"EX_P1", "CellProbeGoods"},
        {"EX_B2", "GsPlaceholder", "Item OnBuild Type EX_B2"},
        {"ODD_1", "GsXMerge", "Item OnBuild Type ODD_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared before each builder, so a message left by the factory cannot pass for one from
        // the spawner.
        Engine::Log::ClearCaptured();
        Goods* built = GWoldGameAR::BuildMoject(Goods::GenBy::Map, RowOf(c.id));
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(ClassOf(*built), c.kind);
        // Exactly one kind on the object: had the builder added its own beside the one from the
        // template, there would be two.
        EXPECT_EQ(built->GetObject()->GetComponents<Goods>().size(), 1u);
        EXPECT_EQ(built->Data().id, c.id);
        // A row with a message needs that very text; a row without one must not have logged any
        // "Item OnBuild" at all.
        EXPECT_EQ(c.logged != nullptr, Engine::Log::CapturedError(c.logged ? c.logged : "Item OnBuild"));

        Engine::Log::ClearCaptured();
        Goods* spawned = MonoPool::SpawnMapTileItem(map->TranMoj.Get(), c.id, Goods::GenBy::Box);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(ClassOf(*spawned), c.kind);
        EXPECT_EQ(c.logged != nullptr, Engine::Log::CapturedError(c.logged ? c.logged : "Item OnBuild"));
    }
}

TEST_F(GWoldGameARTest, AFragmentBecomesItsLevelsConversionOnceItsNpcIsOwned) {
    auto* convert = Engine::SceneObject::Create("EMgrConvert")->AddComponent<EMgrConvert>();
    // The frame comes before the check that Ins points to the new component, and before any build
    // that could ask it for a conversion.
    Step();
    ASSERT_EQ(EMgrConvert::Ins.Get(), convert);
    auto& owned = OwnMapMajor::Ins().Goods;
    for (const char* via : {"factory", "spawner"}) {
        SCOPED_TRACE(via);
        const auto build = [&](const char* id) {
            return std::string(via) == "factory"
                       ? GWoldGameAR::BuildMoject(Goods::GenBy::Merge, RowOf(id))
                       : MonoPool::SpawnMapTileItem(map->TranMoj.Get(), id, Goods::GenBy::Box);
        };
        // True in the factory's round only, since ownership carries over into the spawner's. The
        // first round therefore sees the fragment both before and after the NPC is owned, the
        // second one just after.
        if (!owned.OwnGoodsNpc("NPC_B3")) {
            EXPECT_EQ(build("NPC_B1")->Data().id, "NPC_B1");
            EXPECT_FALSE(convert->converts.Contains("NPC_B1"));
            owned.OwnGoodsAdd(&RowOf("NPC_B3"), 1);
        }
        // The first row of the fragment's level, whatever its type and count.
        EXPECT_EQ(build("NPC_B1")->Data().id, "EP_A2");
        // Still 1 in the second round, so another build of the same fragment does not change the
        // entry.
        EXPECT_EQ(convert->converts.At("NPC_B1"), 1);
        // No row for level 2.
        EXPECT_EQ(build("NPC_B2")->Data().id, "NPC_B2");
        EXPECT_FALSE(convert->converts.Contains("NPC_B2"));
        // The finished NPC itself is never converted.
        EXPECT_EQ(build("NPC_B3")->Data().id, "NPC_B3");
    }
    // Once found, a fragment stays replaceable.
    EXPECT_TRUE(convert->NpcNeed(RowOf("NPC_B1")));
}

TEST_F(GWoldGameARTest, AConversionRowWithoutGoodsIsAClearError) {
    auto* convert = Engine::SceneObject::Create("EMgrConvert")->AddComponent<EMgrConvert>();
    Step();
    OwnMapMajor::Ins().Goods.OwnGoodsAdd(&RowOf("NPC_B3"), 1);
    // Row 1 is the one chosen for fragments of level 1. Changed in the loaded design, it now names
    // goods that do not exist.
    design->XlsShare.Converts[1].Goods = "NO_SUCH";
    // NpcNeed still says yes, as the NPC is owned and the level has a row; the missing goods come
    // to light in NpcConvert. The factory lets that exception through, while the spawner answers
    // with null.
    ASSERT_TRUE(convert->NpcNeed(RowOf("NPC_B1")));
    EXPECT_THROW(convert->NpcConvert(RowOf("NPC_B1")), std::runtime_error);
    const int children = map->TranMoj->GetObject()->ChildCount();
    EXPECT_THROW(GWoldGameAR::BuildMojectStay(Goods::GenBy::Merge, RowOf("NPC_B1"), "3,1"), std::runtime_error);
    EXPECT_EQ(MonoPool::SpawnMapTileItem(map->TranMoj.Get(), "NPC_B1", Goods::GenBy::Box), nullptr);
    Step();
    EXPECT_EQ(map->TranMoj->GetObject()->ChildCount(), children);
    // The failed build must not have kept its cell, nor, by the count above, an object under
    // TranMoj.
    EXPECT_FALSE(map->items.Contains("3,1"));
}

// Each case changes the board of the small design and checks what it asks for; the board must be
// sound after every one.
TEST_F(GWoldGameARTest, PlacementsKeepTheBoardSound) {
    using Stay = std::function<Goods*(const char*, const char*)>;
    // A case gets the placing function as an argument and checks its own result; the loop below
    // rebuilds the board before it and checks the bookkeeping after it.
    struct Case {
        const char* name;
        std::function<void(const Stay&)> run;
    };
    const Case cases[] = {
        {"a single item onto a free cell",
         [this](const Stay& stay) {
             Goods* a = stay("EP_A1", "3,1");
             EXPECT_EQ(map->items.At("3,1").Get(), a);
             EXPECT_FALSE(map->empties.Contains("3,1"));
         }},
        {"a cover pushes the other item, which slides to the free cell nearest it",
         [this](const Stay& stay) {
             Goods* other = stay("EP_A1", "3,2");
             Goods* dropped = stay("EP_A2", "4,1");
             // The items come to rest first, so that isMoving() below can only mean the slide.
             StepSeconds(1.f);
             // Lifted before it is dropped, which also frees 4,1. With cover set, MojTileChanged
             // gives it the taken cell and finds a new one for the item that stood there.
             GWoldGameAR::MojTileRemove(dropped);
             EXPECT_TRUE(GWoldGameAR::MojTileChanged(dropped, "3,2", true));
             EXPECT_EQ(map->items.At("3,2").Get(), dropped);
             // Of the free cells (0,2), (3,1), (3,3), (4,1) ..., (3,1) is the first at distance 1.
             EXPECT_EQ(other->Coord(), "3,1");
             EXPECT_EQ(map->items.At("3,1").Get(), other);
             EXPECT_TRUE(other->isMoving());
             StepSeconds(1.f);
             EXPECT_FALSE(other->isMoving());
         }},
        {"a four-cell item onto a block with two singles pushes both",
         [this](const Stay& stay) {
             Goods* a = stay("EP_A1", "4,2");
             Goods* b = stay("EP_A2", "3,3");
             // The block of 4,2 takes in 4,3, 3,2 and 3,3, so it meets a at its anchor and b at
             // the opposite corner. Both have to find other cells, and outside the block.
             Goods* mine = stay("RE_A1", "4,2");
             ASSERT_NE(mine, nullptr);
             for (const char* key : {"4,2", "4,3", "3,2", "3,3"})
                 EXPECT_EQ(map->items.At(key).Get(), mine) << key;
             EXPECT_EQ(map->items.At(a->Coord()).Get(), a);
             EXPECT_EQ(map->items.At(b->Coord()).Get(), b);
             EXPECT_TRUE(Engine::Log::CapturedError("4,2"));
         }},
        {"a four-cell item taken off frees only its keys on open land",
         [this](const Stay& stay) {
             Goods* mine = stay("RE_A1", "5,1");
             GWoldGameAR::MojTileRemove(mine);
             EXPECT_TRUE(map->empties.Contains("4,1"));
             // 5,1 lies on the locked island. Listed as free, it would receive items under the
             // fog.
             EXPECT_FALSE(map->empties.Contains("5,1"));
             // Taken off twice: nothing more happens.
             GWoldGameAR::MojTileRemove(mine);
             EXPECT_FALSE(map->empties.Contains("5,2"));
             // It stands on no cell any more, so the case despawns it before the board is checked.
             mine->DeSpawn();
         }},
        {"a four-cell item moved without being taken off leaves none of its old keys behind",
         [this](const Stay& stay) {
             Goods* mine = stay("RE_A1", "4,2");
             // The old block 4,2, 4,3, 3,2, 3,3 and the new one share 4,3 and 3,3. Those two must
             // stay taken, while 4,2 and 3,2 are given up.
             EXPECT_TRUE(GWoldGameAR::MojTileChanged(mine, "4,3", false));
             EXPECT_EQ(map->items.At("3,3").Get(), mine);
             EXPECT_FALSE(map->items.Contains("4,2"));
             EXPECT_TRUE(map->empties.Contains("3,2"));
         }},
        {"a four-cell item on the grid's edge stands under its keyed cells only",
         [this](const Stay& stay) {
             Goods* gather = map->items.At("0,3").Get();
             // At x = 0 the other column would be -1, which the grid does not have, so the item
             // holds just 0,2 and 0,3. The design's item on 0,3 has to make room.
             Goods* mine = stay("RE_A1", "0,2");
             ASSERT_NE(mine, nullptr);
             EXPECT_EQ(map->items.At("0,3").Get(), mine);
             EXPECT_NE(gather->Coord(), "0,3");
             GWoldGameAR::MojTileRemove(mine);
             EXPECT_TRUE(map->empties.Contains("0,2"));
             EXPECT_TRUE(map->empties.Contains("0,3"));
             mine->DeSpawn();
         }},
        {"a placement without cover onto a taken cell goes to the nearest free cell and is logged",
         [this](const Stay& stay) {
             Goods* design = map->items.At("0,1").Get();
             // Without cover the item already there keeps its place and the new one gives way,
             // here to 0,2.
             Goods* a = stay("EP_A2", "0,1");
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(a->Coord(), "0,2");
             EXPECT_EQ(map->items.At("0,1").Get(), design);
             EXPECT_TRUE(Engine::Log::CapturedError("0,1 is taken by EP_A1 at 0,1"));
         }},
        {"a four-cell item over another four-cell item is refused",
         [this](const Stay& stay) {
             Goods* castle = map->items.At("2,2").Get();
             // The castle at 2,2 covers 2,3 as well, and the block of 3,3 would need that cell. A
             // four-cell item is not pushed aside, so the whole placement is refused, and 3,3,
             // though free, is not claimed.
             EXPECT_EQ(stay("RE_A1", "3,3"), nullptr);
             EXPECT_EQ(map->items.At("1,3").Get(), castle);
             EXPECT_TRUE(map->empties.Contains("3,3"));
         }},
        {"with no free cell a new item is refused and leaves nothing behind",
         [this](const Stay& stay) {
             FillFreeCellsBut({});
             ASSERT_TRUE(map->empties.Empty());
             const int children = map->TranMoj->GetObject()->ChildCount();
             // Cleared after the board was filled, so the message must come from the refusals that
             // follow.
             Engine::Log::ClearCaptured();
             EXPECT_EQ(stay("EP_A1", "3,1"), nullptr);
             // A throw is refused like a placement, although it has a tile to start from.
             EXPECT_EQ(GWoldGameAR::BuildMojectArc(Goods::GenBy::Box, RowOf("EP_A1"), "3,1",
                                                   map->grids.At("3,1").Get(), "{}"),
                       nullptr);
             EXPECT_TRUE(Engine::Log::CapturedError("no cell is free"));
             // The count of children is taken after a frame, when the refused objects have left.
             Step();
             EXPECT_EQ(map->TranMoj->GetObject()->ChildCount(), children);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board from the kept tables, so no case depends on what an earlier one left
        // behind.
        BuildBoard(m_Design);
        Engine::Log::ClearCaptured();
        const Stay stay = [](const char* id, const char* key) {
            return GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf(id), key);
        };
        c.run(stay);
        // Checked at once and again after a frame, as removals that take effect later could still
        // disturb the bookkeeping.
        ExpectSound(c.name);
        Step();
        ExpectSound(c.name);
    }
}

TEST_F(GWoldGameARTest, AStayedItemSeesItsCellAtInitAndAThrownOneDoesNot) {
    int builds = 0, throws = 0;
    // The two events tell the ways onto the board apart: a placed item raises OnBuild, a thrown
    // one OnMojectThrow, and neither raises both.
    EvMoject::Ins().OnBuild.Add([&](Goods*, GoodsGenBy) { ++builds; });
    EvMoject::Ins().OnMojectThrow.Add([&](Goods*) { ++throws; });

    auto* stayed = dynamic_cast<CellProbeGoods*>(
        GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf("EX_P1"), "3,1"));
    ASSERT_NE(stayed, nullptr);
    EXPECT_EQ(stayed->cellAtInit, "3,1");
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(throws, 0);
    // The origin picks the animation: a restored item simply stands there, while one from the map
    // zooms in, as the next build shows.
    EXPECT_EQ(stayed->GetComponent<Engine::Animator>()->Controller(), ResEMerge::Ins->animGsGenStay);
    Goods* zoomed = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A1"), "3,2");
    EXPECT_EQ(zoomed->GetComponent<Engine::Animator>()->Controller(), ResEMerge::Ins->animGsGenZoom);
    EXPECT_EQ(builds, 2);

    // Thrown from an item: it starts at the item's position, drawn above everything while it flies.
    auto* thrown = dynamic_cast<CellProbeGoods*>(
        GWoldGameAR::BuildMojectArc(Goods::GenBy::Box, RowOf("EX_P1"), "4,3", zoomed, "{\"Zz\":1}"));
    ASSERT_NE(thrown, nullptr);
    // At OnInit the thrown item has no tile, yet once the call returns, its Coord() is 4,3 and the
    // board lists it there. The cell is thus reserved for the whole flight, and no other placement
    // can take it.
    EXPECT_TRUE(thrown->initialised);
    EXPECT_EQ(thrown->cellAtInit, "");
    EXPECT_EQ(thrown->Coord(), "4,3");
    EXPECT_EQ(map->items.At("4,3").Get(), thrown);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(thrown->Icon()->SortingOrder(), GWoldGameSortOrder::OrderThrow);
    // A tenth of a second is within the flight: still drawn on top and not yet at its cell. A full
    // second is past it, and the ordinary order is back.
    Step(0.1f);
    EXPECT_EQ(thrown->Icon()->SortingOrder(), GWoldGameSortOrder::OrderThrow);
    EXPECT_NE(thrown->Position(), map->grids.At("4,3")->Position());
    StepSeconds(1.f);
    EXPECT_NE(thrown->Icon()->SortingOrder(), GWoldGameSortOrder::OrderThrow);
    EXPECT_EQ(thrown->Position(), map->grids.At("4,3")->Position());

    // Thrown from a tile: from its world position; broken start text: an empty state and an error.
    Engine::Log::ClearCaptured();
    GMapTile* from = map->grids.At("0,2").Get();
    Goods* fromTile = GWoldGameAR::BuildMojectArc(Goods::GenBy::Box, RowOf("EP_A1"), "4,1", from, "not json");
    ASSERT_NE(fromTile, nullptr);
    // Compared before any frame has run, so this is the true starting point of the flight.
    EXPECT_EQ(fromTile->Position(), from->GetTransform()->Position());
    EXPECT_TRUE(Engine::Log::CapturedError("not a JSON object"));
    EXPECT_EQ(throws, 2);
    ExpectSound("after the throws");
}

TEST_F(GWoldGameARTest, DeliveriesComeFromTheAirshipWithATrailAndFromALanternWithout) {
    std::vector<Goods*> thrown;
    EvMoject::Ins().OnMojectThrow.Add([&](Goods* g) { thrown.push_back(g); });
    auto* shipObj = Engine::SceneObject::Create("Ship");
    shipObj->GetTransform()->SetPosition({3, 2, 0});
    auto* ship = shipObj->AddComponent<Airship>();
    auto* lanternObj = Engine::SceneObject::Create("Lantern");
    lanternObj->GetTransform()->SetPosition({-2, 1, 0});
    auto* lantern = lanternObj->AddComponent<Lantern>();

    // The ship stands at 3,2 in world units, not on a cell, so the starting position can only come
    // from its transform.
    Goods* unloaded = GWoldGameAR::BuildItemByAirship(ship, "3,1", RowOf("HOME_A1"));
    ASSERT_NE(unloaded, nullptr);
    // The airship's delivery counts as coming from a box, and so does the lantern's.
    EXPECT_EQ(unloaded->Origin(), Goods::GenBy::Box);
    EXPECT_EQ(unloaded->Position(), (Engine::Vector3{3, 2, 0}));
    // The unit has the starting state of airship cargo, Status 2, without being given any by the
    // caller.
    EXPECT_EQ(unloaded->ToData(), (Json{{"Id", "HOME_A1"}, {"Status", 2}}));
    EXPECT_EQ(thrown, std::vector<Goods*>{unloaded});
    // Flying, but not drawn above everything.
    EXPECT_NE(unloaded->Icon()->SortingOrder(), GWoldGameSortOrder::OrderThrow);

    Goods* dropped = GWoldGameAR::BuildItemByLantern(lantern, "BOX_A1", "4,1");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->Origin(), Goods::GenBy::Box);
    EXPECT_EQ(dropped->Position(), (Engine::Vector3{-2, 1, 0}));
    EXPECT_EQ(map->items.At("4,1").Get(), dropped);
    // Still only the airship's item: a lantern's drop flies too, but raises no OnMojectThrow.
    EXPECT_EQ(thrown.size(), 1u);

    // An unknown id ends in null here; the airship takes a row instead of an id.
    EXPECT_EQ(GWoldGameAR::BuildItemByLantern(lantern, "NO_SUCH", "4,2"), nullptr);
    StepSeconds(1.f);
    EXPECT_EQ(unloaded->Position(), map->grids.At("3,1")->Position());
    EXPECT_EQ(dropped->Position(), map->grids.At("4,1")->Position());
    ExpectSound("after the deliveries");
}

TEST_F(GWoldGameARTest, AGnomeGoesBackToTheFirstFreeCellBesideTheUnit) {
    // Beside (4,2) in the order (0,-1), (0,1), (-1,0), (1,0): (4,1), (4,3), (3,2), then (5,2) on locked
    // land; with none of them free, the nearest free cell.
    struct Case {
        std::vector<std::string> taken;
        const char* expected;
    };
    // Each row takes away the cell the row before it expected. In the last one only 5,2 is left
    // beside the unit, and being locked it does not count, so the nearest free cell is 3,1, one
    // step off on both axes.
    const Case cases[] = {
        {{}, "4,1"},
        {{"4,1"}, "4,3"},
        {{"4,1", "4,3"}, "3,2"},
        {{"4,1", "4,3", "3,2"}, "3,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        BuildBoard(m_Design);
        Goods* unit = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("HOME_A1"), "4,2");
        for (const std::string& key : c.taken)
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A1"), key);
        // Built without a cell; BuildItemByGnome gives it one.
        auto* gnome = dynamic_cast<GsEPGnome*>(GWoldGameAR::BuildMoject(Goods::GenBy::Map, RowOf("EP_E2")));
        ASSERT_NE(gnome, nullptr);
        GWoldGameAR::BuildItemByGnome(unit, gnome);
        EXPECT_EQ(gnome->Coord(), c.expected);
        EXPECT_EQ(map->items.At(c.expected).Get(), gnome);
        // The board lists the gnome on its new cell at once, but it sets out from the unit's
        // position and arrives within the second that follows.
        EXPECT_EQ(gnome->Position(), map->grids.At("4,2")->Position());
        StepSeconds(1.f);
        EXPECT_EQ(gnome->Position(), map->grids.At(c.expected)->Position());
        ExpectSound(c.expected);
    }
}

TEST_F(GWoldGameARTest, TheHoldGestureThrowsAnItemToAnotherCell) {
    Goods* a = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_A1"), "3,1");
    StepSeconds(1.f);
    // The item is not taken off first, so the move itself has to free 3,1.
    GWoldGameAR::ItemInMapChangeByTapHang(a, "4,3");
    EXPECT_EQ(map->items.At("4,3").Get(), a);
    EXPECT_TRUE(map->empties.Contains("3,1"));
    EXPECT_TRUE(a->isMoving());
    // Onto a taken cell: the nearest free one.
    GWoldGameAR::ItemInMapChangeByTapHang(a, "0,1");
    EXPECT_EQ(a->Coord(), "0,2");
    StepSeconds(1.f);
    ExpectSound("after the moves");
}

TEST_F(GWoldGameARTest, CellsOfALiftedItemStayFreeButClosedToNewItems) {
    // With the board full, the lifted item's cell is the only one free, so each count and search
    // below depends on it alone.
    FillFreeCellsBut({});
    Goods* lifted = map->items.At("4,2").Get();
    GWoldGameAR::MojTileRemove(lifted);
    // The cell stays in empties, so the bookkeeping remains sound, but it is not open: IsCellOpen
    // and OpenCellCount leave held cells out. Code that looks for room has to ask them and not
    // empties.
    GWoldGameAR::HoldCells(lifted);
    EXPECT_TRUE(map->empties.Contains("4,2"));
    EXPECT_FALSE(GWoldGameAR::IsCellOpen("4,2"));
    EXPECT_EQ(GWoldGameAR::OpenCellCount(), 0);
    EXPECT_EQ(GWoldGameAR::HeldCells(lifted), std::vector<std::string>{"4,2"});
    ExpectSound("while lifted");

    // No delivery, search or save takes the held cell.
    auto* lantern = Engine::SceneObject::Create("Lantern")->AddComponent<Lantern>();
    Engine::Log::ClearCaptured();
    EXPECT_EQ(GWoldGameAR::BuildItemByLantern(lantern, "EP_A1", "4,2"), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("4,2"));
    EXPECT_TRUE(GMapGridNearest::GridFindNearest({0, 0}, "EP_A1", 3, true).empty());
    EXPECT_EQ(GMapGrid::GridBeCoveredGet("4,1"), "4,1");
    map->ItemsSave();
    // The save records the lifted item on the cell it is held for, so saving in the middle of a
    // drag does not lose it.
    EXPECT_EQ(OwnMapMajor::Ins().Island.MapGoods.At("4,2"), (Json{{"Id", "EP_A2"}}));
    Step();
    ExpectSound("after the refused delivery");

    // The hold ends before the item is put back, and the cell is open to others again from here
    // on.
    GWoldGameAR::ReleaseHeld(lifted);
    EXPECT_TRUE(GWoldGameAR::IsCellOpen("4,2"));
    EXPECT_EQ(GWoldGameAR::OpenCellCount(), 1);
    EXPECT_EQ(GMapGrid::GridInvalidGet("4,2"), "4,2");
    EXPECT_TRUE(GWoldGameAR::MojTileChanged(lifted, "4,2", false));
    ExpectSound("after the drop");

    // A hold ends with its item.
    GWoldGameAR::MojTileRemove(lifted);
    GWoldGameAR::HoldCells(lifted);
    EXPECT_EQ(GWoldGameAR::OpenCellCount(), 0);
    // No ReleaseHeld this time. The cell opens as soon as the item despawns, before the next
    // frame, so a dragged item that vanishes does not block its cell.
    lifted->DeSpawn();
    EXPECT_EQ(GWoldGameAR::OpenCellCount(), 1);
    Step();
    EXPECT_TRUE(GWoldGameAR::IsCellOpen("4,2"));
}

TEST_F(GWoldGameARTest, ATopLevelCrystalGlowsOnce) {
    Goods* low = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_D1"), "3,1");
    EXPECT_EQ(low->GetObject()->GetComponentInChildren<GsEleMaxVFX>(true), nullptr);
    auto* crystal = dynamic_cast<GsEPCrystal*>(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf("EP_D2"), "3,2"));
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->substitute, nullptr);
    // Collected anew on each call, because the steps below might add another glow.
    auto glows = [&] { return crystal->GetObject()->GetComponentsInChildren<GsEleMaxVFX>(true); };
    ASSERT_EQ(glows().size(), 1u);
    EXPECT_EQ(glows()[0]->Target(), crystal);
    // A second OnInit must not add a second glow, and neither must taking the crystal off, placing
    // it elsewhere and moving it there.
    crystal->OnInit(Json::object());
    EXPECT_EQ(glows().size(), 1u);
    GWoldGameAR::MojTileRemove(crystal);
    EXPECT_TRUE(GWoldGameAR::MojTileChanged(crystal, "4,3", false));
    crystal->MoveToTargetLine();
    StepSeconds(1.f);
    EXPECT_EQ(glows().size(), 1u);
}

} // namespace
