// The board of the game scene played by real touches, from the fixture save of the sample design
// with its first three islands open: a merge of three with its preview, a drop on an unrelated
// item, a drop on locked land, a merge of five; then the saved board comes back from its file.
// Screenshots of the preview and of the board after the merge of five are kept for people.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/AssetMap.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GFocusTile.h"
#include "Scripts/Game/Touch/GFocusTrigger.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/Goods.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using Cell = Engine::Vector2Int;

namespace {

class BoardPlayTest : public TestSupport::EngineTest {
protected:
    using Board = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        std::ifstream in(FixturePath("saves/IslandsOpen.json"));
        ASSERT_TRUE(in) << "the fixture save is missing";
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(in));
        LoadGame();
    }

    void LoadGame() {
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i) Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        // The widest view, so that every cell played on is in sight and clear of the edge-scroll margins.
        GWoldCamera::Ins->DeltaOrthographic(GWoldCamera::orthoMax);
        StepSeconds(1.f);
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }
    static std::string Key(Cell c) { return GMapGrid::KeyOf(c); }
    static Goods* At(Cell c) {
        const Engine::Ref<Goods>* g = Map().items.Find(Key(c));
        return g ? g->Get() : nullptr;
    }
    static std::string IdAt(Cell c) {
        Goods* g = At(c);
        return g ? g->Data().id : "";
    }
    static bool IsFree(Cell c) { return Map().empties.Contains(Key(c)) && !At(c); }
    static int Owned(const std::string& id) {
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(row->type).Find(id);
        return n ? *n : 0;
    }
    static Board Items() {
        Board out;
        for (const auto& [key, goods] : Map().items)
            out.emplace_back(key, goods ? goods->Data().id : "(gone)");
        return out;
    }
    static bool Played(const std::string& clip) {
        for (const Engine::AudioVoice& v : Engine::GetService<Engine::AudioService>().Voices())
            if (v.Clip == clip) return true;
        return false;
    }
    static int ActiveEffects(const std::string& name) {
        int n = 0;
        Engine::SceneObject* vfx = Map().TranVFx->GetObject();
        for (int i = 0; i < vfx->ChildCount(); ++i)
            if (vfx->Child(i)->ActiveInHierarchy() && vfx->Child(i)->Name().rfind(name, 0) == 0) ++n;
        return n;
    }
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Text.find(text) != std::string::npos) ++n;
        return n;
    }
    static std::string Errors() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }

    // The finger holds an item a little above its pivot, on its picture.
    Engine::Vector2 Finger(Engine::Vector3 world) const { return WorldToScreen(world + Engine::Vector3{0, 0.25f, 0}); }
    static Engine::Vector3 TileSpot(Cell c) { return Map().grids.At(Key(c))->Position(); }

    void Press(Goods* item) {
        TouchDown(0, Finger(item->Position()));
        Step();
    }
    // A few moves until the item stands over the cell, then frames for the trigger's contacts.
    void MoveOver(Goods* item, Cell c) {
        const Engine::Vector2 from = Finger(item->Position());
        const Engine::Vector2 to = Finger(TileSpot(c));
        for (int i = 1; i <= 6; ++i) {
            TouchMove(0, from + (to - from) * (float(i) / 6));
            Step();
        }
        StepFrames(3);
    }
    void Release(Goods* item) {
        TouchUp(0, Finger(item->Position()));
        Step();
    }
    void Drag(Goods* item, Cell c) {
        Press(item);
        MoveOver(item, c);
        Release(item);
        StepSeconds(1.f);
    }
};

TEST_F(BoardPlayTest, MergeCoverLockedLandAndMergeOfFiveThenTheSavedBoard) {
    // The column of three EP_A1 at (0,2), (0,3), (0,4): the lowest one dragged over the other two.
    ASSERT_EQ(IdAt({0, 2}), "EP_A1");
    ASSERT_EQ(IdAt({0, 3}), "EP_A1");
    Goods* dragged = At({0, 4});
    ASSERT_NE(dragged, nullptr);
    ASSERT_EQ(dragged->Data().id, "EP_A1");
    const int ownedA2 = Owned("EP_A2");
    Engine::Ref<Goods> pairA(At({0, 3})), pairB(At({0, 2}));
    Press(dragged);
    MoveOver(dragged, {0, 3});
    GFocusTrigger& trigger = *GFocusTrigger::Ins.Get();
    EXPECT_EQ(trigger.mTipMatch, (std::vector<std::string>{"0,3", "0,2"}));
    for (Cell c : {Cell{0, 3}, Cell{0, 2}}) {
        EXPECT_TRUE(Map().grids.At(Key(c))->isMatch) << "the tile blinks";
        EXPECT_EQ(At(c)->GetComponent<GsEleMerge>()->Status(), GsEleMerge::MergeStatus::MergeTipY) << "it wiggles";
    }
    const Engine::Color marker = GFocusTile::Ins->mRender->GetColor();
    EXPECT_EQ(marker.g, GFocusTile::ColorValid.g) << "the marker is yellow";
    EXPECT_TRUE(GFocusTile::Ins->GetObject()->ActiveInHierarchy());
    StepFrames(12); // into the wiggle
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("board-drag-preview.png")));

    Engine::Log::ClearCaptured();
    Release(dragged);
    EXPECT_EQ(IdAt({0, 3}), "EP_A2") << "on the hovered cell";
    EXPECT_TRUE(IsFree({0, 2}));
    EXPECT_TRUE(IsFree({0, 4}));
    EXPECT_EQ(Owned("EP_A2"), ownedA2 + 1);
    EXPECT_TRUE(Played("au_merge31"));
    EXPECT_EQ(ActiveEffects("VFxMerge31"), 1);
    // The consumed items go after 0.3 s; EP_A2 pays two merge rewards (exp and magic), so the quest line
    // waits 1.8 s.
    StepSeconds(0.25f);
    EXPECT_TRUE(pairA && pairB);
    StepSeconds(0.1f);
    EXPECT_FALSE(pairA || pairB) << "the consumed items are gone";
    EXPECT_FALSE(GFocusTile::Ins->GetObject()->ActiveInHierarchy()) << "the marker hides";
    StepSeconds(1.4f);
    EXPECT_EQ(LogCount("GWoldQuest.OnMergeItem EP_A1 EP_A2 3 1"), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(LogCount("GWoldQuest.OnMergeItem EP_A1 EP_A2 3 1"), 1);

    // Onto an unrelated item: it slides to its nearest free cell.
    Goods* a2 = At({0, 1});
    Goods* a3 = At({1, 1});
    ASSERT_EQ(a3->Data().id, "EP_A3");
    Drag(a2, {1, 1});
    EXPECT_EQ(At({1, 1}), a2);
    EXPECT_NE(a3->Coord(), "1,1");
    EXPECT_EQ(At(GMapGrid::CoordOfKey(a3->Coord())), a3);
    const Cell pushed = GMapGrid::CoordOfKey(a3->Coord());
    EXPECT_EQ(std::abs(pushed.x - 1) + std::abs(pushed.y - 1), 1) << a3->Coord();

    // Onto the locked island beside it: back where it came from.
    Goods* edge = At({6, 1});
    ASSERT_EQ(edge->Data().id, "EP_A2");
    Press(edge);
    MoveOver(edge, {7, 1});
    EXPECT_FALSE(trigger.Valid);
    EXPECT_NE(GFocusTile::Ins->mRender->GetColor().g, GFocusTile::ColorValid.g) << "the marker is red";
    Release(edge);
    StepSeconds(1.f);
    EXPECT_EQ(At({6, 1}), edge);
    EXPECT_NEAR(edge->Position().x, TileSpot({6, 1}).x, 1e-4) << "it slid back onto its cell";

    // Four EP_A2 side by side, then a fifth dropped on them: two EP_A3, the large burst.
    Drag(edge, {5, 1});
    Drag(At({2, 1}), {3, 1});
    for (Cell c : {Cell{3, 1}, Cell{4, 1}, Cell{5, 1}, Cell{4, 2}}) ASSERT_EQ(IdAt(c), "EP_A2") << Key(c);
    const int ownedA3 = Owned("EP_A3");
    Goods* fifth = At({0, 3});
    Press(fifth);
    MoveOver(fifth, {4, 1});
    EXPECT_EQ(trigger.mTipMatch.size(), 4u);
    Release(fifth);
    EXPECT_EQ(IdAt({4, 1}), "EP_A3");
    EXPECT_EQ(Owned("EP_A3"), ownedA3 + 2);
    int a3s = 0;
    for (const auto& [key, goods] : Map().items)
        if (goods && goods->Data().id == "EP_A3" && goods->Coord() == key) ++a3s;
    EXPECT_EQ(a3s, 3) << "the two results beside the one there was";
    EXPECT_EQ(ActiveEffects("VFxMerge52"), 1);
    EXPECT_TRUE(Played("au_merge52"));
    StepSeconds(1.f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("board-after-merge-of-five.png")));

    // Saved and built again from the file: the same board.
    const Board before = Items();
    OwnMapMajor::Ins().Save();
    LoadGame();
    EXPECT_EQ(Items(), before);
    // The merges crossed level 3, so the reload shows the saved level-up dialog again; its words wait
    // for the string tables and are never reported missing.
    EXPECT_EQ(Errors(), "");
}

} // namespace
