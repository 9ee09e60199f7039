// The map camera in the game scene on the sample design: the sea against the widest view, and a
// play by real touches in screen pixels that pans, pinches, and drags an item into a screen margin
// until the map has scrolled to its partners, then merges it there.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GFocusTile.h"
#include "Scripts/Game/Touch/GFocusTrigger.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "Scripts/Moject/Goods.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Tidewold;

namespace {

class MapCameraPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
    }

    void LoadGame() {
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i) Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }
    static GWoldCamera& Rig() { return *GWoldCamera::Ins.Get(); }
    static Engine::Camera& Cam() { return *Rig().Camera(); }
    static Goods* At(Engine::Vector2Int c) {
        const Engine::Ref<Goods>* g = Map().items.Find(GMapGrid::KeyOf(c));
        return g ? g->Get() : nullptr;
    }
    static std::string IdAt(Engine::Vector2Int c) {
        Goods* g = At(c);
        return g ? g->Data().id : "";
    }
    static bool IsFree(Engine::Vector2Int c) { return Map().empties.Contains(GMapGrid::KeyOf(c)) && !At(c); }
    static int Owned(const std::string& id) {
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(row->type).Find(id);
        return n ? *n : 0;
    }
    // The finger holds an item a little above its pivot, on its picture.
    Engine::Vector2 Finger(Engine::Vector3 world) const { return WorldToScreen(world + Engine::Vector3{0, 0.25f, 0}); }
    static bool InView(Engine::Vector2 screen, float margin) {
        const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
        return screen.x > margin * w && screen.x < w - margin * w && screen.y > margin * h && screen.y < h - margin * h;
    }
    // A finger pressed, carried in steps of at most `step` pixels a frame, and lifted.
    void Stroke(Engine::Vector2 from, Engine::Vector2 to, float step) {
        TouchDown(0, from);
        Step();
        MoveInSteps(0, from, to, step);
        TouchUp(0, to);
        Step();
    }
    void MoveInSteps(int finger, Engine::Vector2 from, Engine::Vector2 to, float step) {
        const Engine::Vector2 d = to - from;
        const int n = std::max(1, int(std::ceil(std::sqrt(d.x * d.x + d.y * d.y) / step)));
        for (int i = 1; i <= n; ++i) {
            TouchMove(finger, from + d * (float(i) / float(n)));
            Step();
        }
    }
    // Two fingers on the middle column, from `from` pixels apart to `to` pixels apart.
    void Pinch(float from, float to) {
        const float x = Engine::Screen::Width() / 2.f, y = Engine::Screen::Height() / 2.f;
        TouchDown(0, {x, y + from / 2});
        TouchDown(1, {x, y - from / 2});
        Step();
        const int n = 20;
        for (int i = 1; i <= n; ++i) {
            const float half = (from + (to - from) * float(i) / float(n)) / 2;
            TouchMove(0, {x, y + half});
            TouchMove(1, {x, y - half});
            Step();
        }
        TouchUp(0, {x, y + to / 2});
        TouchUp(1, {x, y - to / 2});
        Step();
    }
    static std::string Errors() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }
};

TEST_F(MapCameraPlayTest, TheSeaCoversEveryIslandWithRoomForTheWidestView) {
    LoadGame();
    // The widest view on the 9:16 screen the design is drawn for.
    const Engine::Vector2 view{GWoldCamera::orthoMax * 9.f / 16.f, GWoldCamera::orthoMax};
    const Engine::Vector2 half = GMapGrid::MapSizeHalf;
    EXPECT_GT(half.x, view.x) << "the widest view would be wider than the sea";
    EXPECT_GT(half.y, view.y) << "the widest view would be taller than the sea";
    for (const DMapIsland& island : ResDesign::Design().Islands()) {
        for (const DMapTile& tile : island.tiles) {
            const Engine::Ref<GMapTile>* view = Map().grids.Find(GMapGrid::KeyOf(tile.coord));
            ASSERT_TRUE(view && view->Get()) << island.id;
            const auto* collider = view->Get()->GetComponent<Engine::BoxCollider2D>();
            ASSERT_NE(collider, nullptr) << island.id;
            const Engine::Rect b = collider->WorldBounds();
            EXPECT_TRUE(b.XMin() >= -half.x && b.XMax() <= half.x && b.YMin() >= -half.y && b.YMax() <= half.y)
                << island.id << " " << tile.mark.x << "," << tile.mark.y << " at " << b.Center().x << ","
                << b.Center().y << " past the sea of half size " << half.x << " x " << half.y;
        }
    }
}

TEST_F(MapCameraPlayTest, PanPinchAndADragThatScrollsTheMapToItsPartnersThenMerges) {
    // The first island with three EP_A1 alone: A and B neighbours at its left end, C at its right end,
    // the camera between them, so that neither end is in sight.
    const Engine::Vector2Int cellA{3, 1}, cellB{4, 1}, cellC{0, 4};
    OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(R"({
        "Profile": {"Exp": 30, "Level": 2, "Energy": 100},
        "Island": {"MapFogs": {"Fog1_1": 2},
                   "MapGoods": {"3,1": {"Id": "EP_A1"}, "4,1": {"Id": "EP_A1"}, "0,4": {"Id": "EP_A1"}},
                   "Camera": {"x": 0, "y": -4200}}})"));
    LoadGame();
    StepSeconds(0.5f);
    Goods* c = At(cellC);
    Goods* b = At(cellB);
    ASSERT_TRUE(c && b && At(cellA));
    EXPECT_NEAR(Cam().GetTransform()->Position().x, 0.f, 1e-4f);
    EXPECT_NEAR(Cam().GetTransform()->Position().y, -4.2f, 1e-4f);
    EXPECT_FALSE(InView(Finger(c->Position()), 0)) << "C starts out of sight";
    EXPECT_FALSE(InView(Finger(b->Position()), 0)) << "B starts out of sight";

    // One finger on the sea pans the map left until C is in sight, clear of the margins.
    const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
    Stroke({w * 0.8f, h * 0.8f}, {w * 0.25f, h * 0.8f}, 20);
    StepSeconds(1.f);
    EXPECT_TRUE(InView(Finger(c->Position()), GWoldCamera::boundMargin)) << Finger(c->Position()).x;
    EXPECT_EQ(At(cellC), c) << "the pan moved no item";

    // Two fingers drawn together zoom out by about one.
    Pinch(h * 0.75f, h * 0.08f);
    StepSeconds(1.f);
    EXPECT_NEAR(Rig().orthoTarget, GWoldCamera::orthoMin + 1, 0.35f);
    EXPECT_NEAR(Cam().OrthographicSize, Rig().orthoTarget, 1e-3f);
    ASSERT_TRUE(InView(Finger(c->Position()), GWoldCamera::boundMargin));

    int merges = 0;
    struct Detach {
        Engine::EventToken token;
        ~Detach() { EvMoject::Ins().OnTapOverMergeRst.Remove(token); }
    } detach{EvMoject::Ins().OnTapOverMergeRst.Add(
        [&](const DGoodsItem* from, const DGoodsItem* to, int fromNum, int toNum, GMapTile* tile) {
            ++merges;
            EXPECT_EQ(from ? from->id : "", "EP_A1");
            EXPECT_EQ(to ? to->id : "", "EP_A2");
            EXPECT_EQ(fromNum, 3);
            EXPECT_EQ(toNum, 1);
            EXPECT_EQ(tile ? tile->GetObject()->Name() : "", GMapGrid::KeyOf(cellB));
        })};
    const int ownedA2 = Owned("EP_A2");

    // C is lifted and carried into the left margin; held there, the map scrolls right under it until
    // B is well in sight.
    Engine::Vector2 finger = Finger(c->Position());
    TouchDown(0, finger);
    Step();
    const Engine::Vector2 margin{w * GWoldCamera::boundMargin / 2, finger.y};
    MoveInSteps(0, finger, margin, 10);
    finger = margin;
    ASSERT_EQ(GTouchMoject::Ins.focus.Get(), c);
    EXPECT_TRUE(Rig().boundFlag);
    GFocusTrigger& trigger = *GFocusTrigger::Ins.Get();
    const Engine::Vector3 markerBefore = GFocusTile::Ins->GetTransform()->Position();
    std::vector<std::string> hovered;
    for (int i = 0; i < 600 && Finger(b->Position()).x < w * 0.4f; ++i) {
        Step();
        const std::string key = trigger.Hover ? trigger.Hover->GetObject()->Name() : "";
        if (!key.empty() && (hovered.empty() || hovered.back() != key)) hovered.push_back(key);
    }
    ASSERT_GE(Finger(b->Position()).x, w * 0.4f) << "the map did not scroll to B";
    EXPECT_TRUE(Rig().boundFlag);
    // C stays under the finger but for the one frame of camera glide after each scroll step.
    const float frameOfScroll = 5.f / 60 * h / (2 * Cam().OrthographicSize);
    EXPECT_NEAR(Finger(c->Position()).x, finger.x, frameOfScroll + 1);
    EXPECT_NEAR(Finger(c->Position()).y, finger.y, frameOfScroll + 1);
    // The cell under C changed as the map slid, and the marker went with it.
    EXPECT_GE(hovered.size(), 2u);
    const Engine::Vector3 markerAfter = GFocusTile::Ins->GetTransform()->Position();
    EXPECT_GT(std::abs(markerAfter.x - markerBefore.x), 1.f);
    if (trigger.Hover) {
        EXPECT_NEAR(markerAfter.x, trigger.Hover->GetTransform()->Position().x, 1e-3f);
        EXPECT_NEAR(markerAfter.y, trigger.Hover->GetTransform()->Position().y, 1e-3f);
    }

    // Out of the margin the scroll stops; onto B in 10 px steps, following B while the glide ends.
    for (int i = 0; i < 200; ++i) {
        const Engine::Vector2 target = Finger(b->Position());
        const Engine::Vector2 d = target - finger;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len < 0.5f) break;
        finger = len <= 10 ? target : finger + d * (10 / len);
        TouchMove(0, finger);
        Step();
    }
    EXPECT_FALSE(Rig().boundFlag);
    StepFrames(12); // the contacts, and into the wiggle
    EXPECT_EQ(trigger.Hover ? trigger.Hover->GetObject()->Name() : "", GMapGrid::KeyOf(cellB));
    EXPECT_EQ(trigger.mTipMatch,
              (std::vector<std::string>{GMapGrid::KeyOf(cellB), GMapGrid::KeyOf(cellA)}));
    EXPECT_EQ(GFocusTile::Ins->mRender->GetColor().g, GFocusTile::ColorValid.g) << "the marker is yellow";
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("map-camera-drag-after-scroll.png")));

    TouchUp(0, finger);
    Step();
    StepSeconds(1.f);
    EXPECT_EQ(IdAt(cellB), "EP_A2");
    EXPECT_TRUE(IsFree(cellA));
    EXPECT_TRUE(IsFree(cellC));
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(Owned("EP_A2"), ownedA2 + 1);
    EXPECT_FALSE(Rig().boundFlag);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("map-camera-after-merge.png")));

    // Pinched out as far as it goes: the widest view, still on the sea.
    for (int i = 0; i < 4; ++i)
        Pinch(h * 0.75f, h * 0.08f);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Rig().orthoTarget, GWoldCamera::orthoMax);
    const Engine::Vector3 p = Cam().GetTransform()->Position();
    const float s = Cam().OrthographicSize;
    EXPECT_LE(std::abs(p.x) + s * w / h, GMapGrid::MapSizeHalf.x + 1e-3f);
    EXPECT_LE(std::abs(p.y) + s, GMapGrid::MapSizeHalf.y + 1e-3f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("map-camera-zoomed-out.png")));
    EXPECT_EQ(Errors(), "");
}

// The window check's run replayed headless: a fresh start at the window's size, the same pixel
// path from its fixture file (window pixels from the top-left), the same merge.
class WindowPathReplayTest : public MapCameraPlayTest {
protected:
    struct PathFixture {
        Engine::Vector2 window, press, release;
        float step = 0;
    };

    static PathFixture ReadPath() {
        std::ifstream in(FixturePath("window/merge-drag.txt"));
        EXPECT_TRUE(in) << "the window check's path fixture is missing";
        std::map<std::string, std::vector<float>> rows;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string key;
            words >> key;
            for (float v; words >> v;) rows[key].push_back(v);
        }
        const auto pair = [&](const char* key) {
            const std::vector<float>& v = rows[key];
            EXPECT_EQ(v.size(), 2u) << key;
            return v.size() == 2 ? Engine::Vector2{v[0], v[1]} : Engine::Vector2{};
        };
        PathFixture f{pair("window"), pair("press"), pair("release"), 0};
        EXPECT_EQ(rows["step"].size(), 1u);
        f.step = rows["step"].empty() ? 10.f : rows["step"][0];
        return f;
    }

    void Configure(Engine::EngineOptions& options) override {
        const PathFixture f = ReadPath();
        options.ScreenWidth = int(f.window.x);
        options.ScreenHeight = int(f.window.y);
    }

    // Window pixels (top-left, y down) to screen pixels (bottom-left, y up).
    static Engine::Vector2 FromWindow(Engine::Vector2 p) { return {p.x, float(Engine::Screen::Height()) - p.y}; }
};

TEST_F(WindowPathReplayTest, TheWindowChecksDragMergesOnAFreshStart) {
    const PathFixture f = ReadPath();
    ASSERT_EQ(Engine::Screen::Width(), int(f.window.x));
    ASSERT_EQ(Engine::Screen::Height(), int(f.window.y));
    LoadGame();
    StepSeconds(1.5f); // the first island's items appear

    int merges = 0;
    struct Detach {
        Engine::EventToken token;
        ~Detach() { EvMoject::Ins().OnTapOverMergeRst.Remove(token); }
    } detach{EvMoject::Ins().OnTapOverMergeRst.Add(
        [&](const DGoodsItem*, const DGoodsItem*, int fromNum, int, GMapTile*) {
            ++merges;
            EXPECT_GE(fromNum, 3);
        })};

    const Engine::Vector2 from = FromWindow(f.press), to = FromWindow(f.release);
    TouchDown(0, from);
    StepFrames(6);
    ASSERT_TRUE(GTouchMoject::Ins.focus) << "the press found no item";
    const std::string lifted = GTouchMoject::Ins.focus->Data().id;
    const Engine::Vector2 d = to - from;
    const int n = std::max(1, int(std::ceil(std::sqrt(d.x * d.x + d.y * d.y) / f.step)));
    for (int i = 1; i <= n; ++i) {
        TouchMove(0, from + d * (float(i) / float(n)));
        StepFrames(2);
    }
    EXPECT_FALSE(Rig().boundFlag) << "the path keeps clear of the screen margins";
    StepSeconds(0.4f);
    TouchUp(0, to);
    Step();
    StepSeconds(1.5f);

    EXPECT_EQ(merges, 1);
    int mergeLines = 0;
    for (const Engine::LogLine& line : Engine::Log::Captured())
        if (line.Text.rfind("Drop merge " + lifted + " on ", 0) == 0 && line.Text.find("->") != std::string::npos)
            ++mergeLines;
    EXPECT_EQ(mergeLines, 1) << "the line the window check reads";
    EXPECT_EQ(Errors(), "");
}

} // namespace
