// The map by real touches on the headless board: one finger pans, two pinch, a tap on the sea is the
// map's click, a tap on fog may point the camera at magic, and the tutorial's drag lock.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Templates.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Game/Touch/GMapBG.h"
#include "Scripts/Game/Touch/GTouchCloud.h"
#include "Scripts/Game/Touch/GTouchMap.h"
#include "Scripts/Game/Touch/GTouchZoom.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <functional>

using namespace Tidewold;
using namespace TouchTests;

namespace {

// Counts the clicks that reach the item and does nothing else with them, so a test can prove that
// a refused press clicked nothing.
class TapCountGoods : public Goods {
public:
    int clicks = 0;
    void OnTapClick() override { ++clicks; }
};

// SetUp first builds the base board, then Rebuild replaces it with one made from MapDesign. Tests
// that need a save or a fresh board per case call Rebuild again, and any item pointer taken before
// that call belongs to the old board.
class TouchMapTest : public TouchBoard {
public:
    // The case tables set their boards up through these.
    using TouchBoard::map;
    using TouchBoard::Step;
    using TouchBoard::TouchDown;

    // Half the visible height in world units. Rebuild gives it to both the camera and its zoom
    // target, so no zoom is left to ease in while a test measures.
    static constexpr float kSize = 5.f;
    // A free cell of the first island: its tile lets touches through to the sea.
    static constexpr Cell kSea{4, 2};
    static constexpr const char* kMapClick = "触摸地图 点击";

    void SetUp() override {
        TouchBoard::SetUp();
        // Registered before Rebuild, because the EX_B1 row in MapDesign names this template.
        Engine::Templates::Register("TestTapCountMoj", [](Engine::SceneObject& o) {
            // The plain template runs first, so the item gets its usual parts and differs from a
            // normal one just by the counting component.
            Engine::Templates::Find("Moj")->get()->operator()(o);
            o.AddComponent<TapCountGoods>();
        });
        Rebuild();
    }

    // Adds a magic-paying item, a click-counting item and the terms of the two fog islands to the
    // base design. The cloud cases depend on these numbers: a price of 100, level 2 and the role
    // NPC_A1.
    static Tidewold::DesignTables MapDesign() {
        Tidewold::DesignTables t = Design();
        DGoodsItem magic = DesignRows::Row("EP_M1", DGoodsType::EP, "M", 1);
        magic.award = {DReward::Type::Magic, 5, ""};
        DGoodsItem tap = DesignRows::Row("EX_B1", DGoodsType::EX, "B", 1);
        tap.Template = "TestTapCountMoj";
        for (DGoodsItem r : {magic, tap}) {
            // The magic row falls back to the plain template, while the counting row keeps its
            // own.
            if (r.Template.empty()) r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        }
        for (DMapIsland& island : t.XlsMap.Islands)
            if (island.id == "Fog2_1" || island.id == "Fogep2") {
                island.amount = 100;
                island.level = 2;
                island.role = "NPC_A1";
            }
        // Gives the put-down sound a clip name that PutDownSounds can look for among the voices.
        t.AssetAudio.auPutDown = "au_putdown";
        return t;
    }

    // A fresh board from the save tree (none: a new game), with the camera rig, the pinch, the tips
    // and the sea's receiver as the game scene has them, the camera held still.
    void Rebuild(const Json& save = Json::object()) {
        // Written before the board is built, so that the build can start from it. An empty object
        // writes nothing.
        if (!save.empty()) WriteSave(save);
        BuildBoard(MapDesign());
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Engine::SceneObject::Create("Sound")->AddComponent<Kelvo::SoundMgr>();
        auto* tools = Engine::SceneObject::Create("Touch");
        tools->AddComponent<GWoldFuncTip>();
        tools->AddComponent<GTouchZoom>();
        grid->GetObject()->AddComponent<GMapBG>();
        Content::Scenes::BuildDragTargeting();
        Engine::Camera* cam = Engine::Camera::Main();
        // Rebuild can run several times within one test, so the rig is added just when none is
        // registered; a second one would compete for the same camera.
        if (!GWoldCamera::Ins) cam->GetObject()->AddComponent<GWoldCamera>();
        cam->OrthographicSize = kSize;
        // Size and position targets both start at the camera's present values. Otherwise the rig
        // would have somewhere to go during Settle, and the measured moves would include that
        // drift.
        Rig().orthoTarget = kSize;
        Rig().moveTarget = cam->GetTransform()->Position();
        Settle();
        // Far from every edge of the map, so no clamp hides a pan.
        GMapGrid::MapSizeHalf = {100, 100};
    }

    static GWoldCamera& Rig() { return *GWoldCamera::Ins.Get(); }
    // Where the camera is heading, not where it is. Pans and cloud clicks are checked here, so the
    // easing of the camera does not blur the result.
    static Engine::Vector3 Target() { return Rig().moveTarget; }
    // The orthographic size is half the view height, hence the 2. At size 5 on a screen 1280
    // pixels high, one pixel is 10 / 1280 = 0.0078125 units, and one unit is 128 pixels.
    static float UnitsPerPixel() {
        return 2.f * Engine::Camera::Main()->OrthographicSize / Engine::Screen::Height();
    }
    // Screen pixels of one world unit at the camera's size.
    static float PixelsPerUnit() { return 1.f / UnitsPerPixel(); }

    Engine::Vector2 Screen(Cell c) const {
        const Engine::Vector2 p = CellPosition(c);
        return WorldToScreen({p.x, p.y, 0});
    }

    // A press at `at`, moved by `by` in `steps` equal steps, one frame each, left down.
    void DragBy(Engine::Vector2 at, Engine::Vector2 by, int steps = 4, int finger = 0) {
        TouchDown(finger, at);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Each position is counted from the start, not from the last step, so rounding does
            // not add up and the last step lands exactly on `at + by`.
            TouchMove(finger, at + by * (float(i) / steps));
            Step();
        }
    }
    // A tap with an exact length and travel. The frames are stepped with zero time and the clock
    // is set by hand, so `ms` alone decides how long the press lasted.
    void TapAfter(Engine::Vector2 at, int ms, float px = 0) {
        TouchDown(0, at);
        Step(0);
        const int64_t pressed = Engine::Clock::UnixMillis();
        TouchMove(0, at + Engine::Vector2{px, 0});
        Step(0);
        Engine::Clock::SetMillis(pressed + ms);
        TouchUp(0, at + Engine::Vector2{px, 0});
        Step(0);
    }

protected:
    // Counts the voices with the put-down clip. Earlier sounds may still be listed, so compare
    // with a count taken before the action.
    static int PutDownSounds() {
        int n = 0;
        for (const Engine::AudioVoice& v : Engine::GetService<Engine::AudioService>().Voices())
            if (v.Clip == "au_putdown") ++n;
        return n;
    }
};

TEST_F(TouchMapTest, OneFingerPansTheMapOneToOne) {
    Goods* worker = Put("FARMER_A1", {3, 2});
    Settle();
    // A snapshot of the board as "cell=id" texts, so a failed comparison shows which item moved. A
    // dead reference reads "?".
    const auto items = [this] {
        std::vector<std::string> out;
        for (const auto& [key, g] : map->items)
            out.push_back(key + "=" + (g ? g->Data().id : "?"));
        return out;
    };
    struct Case {
        const char* what;
        std::function<Engine::Vector2(TouchMapTest&)> at;
        std::function<void(TouchMapTest&)> before;
        bool pans;
    };
    const auto sea = [](TouchMapTest& t) { return t.Screen(kSea); };
    const auto none = [](TouchMapTest&) {};
    const Case cases[] = {
        {"the sea through a free cell", sea, none, true},
        {"an item that cannot move", [worker](TouchMapTest& t) { return t.Finger(worker->Position()); }, none,
         true},
        {"the sea under the tutorial's mask", sea,
         [](TouchMapTest&) { GWoldGuide::Ins->SetMaskActive(true); }, false},
        {"the sea with a second finger down", sea,
         [](TouchMapTest& t) {
             t.TouchDown(1, t.Screen({3, 3}));
             t.Step();
         },
         false},
    };
    // The map follows the finger, so the camera target goes the other way: at size 5 this drag
    // moves it by +30 and -40 pixels' worth, about (0.234, -0.3125) units.
    const Engine::Vector2 by{-30, 40};
    for (const Case& c : cases) {
        const std::vector<std::string> board = items();
        c.before(*this);
        const Engine::Vector3 from = Target();
        const float k = UnitsPerPixel();
        DragBy(c.at(*this), by);
        const Engine::Vector3 moved = Target() - from;
        if (c.pans) {
            EXPECT_NEAR(moved.x, -by.x * k, 1e-4f) << c.what;
            EXPECT_NEAR(moved.y, -by.y * k, 1e-4f) << c.what;
        } else {
            EXPECT_NEAR(moved.XY().Magnitude(), 0.f, 1e-6f) << c.what;
        }
        EXPECT_FLOAT_EQ(moved.z, 0.f) << c.what;
        TouchUp(0, c.at(*this) + by);
        // Lifted in each case, though just the last one put a second finger down, so that no touch
        // is carried into the next case.
        TouchUp(1, Screen({3, 3}));
        Step();
        EXPECT_EQ(items(), board) << c.what << ": the board stays as it stood";
        GWoldGuide::Ins->SetMaskActive(false);
        Settle();
    }
}

TEST_F(TouchMapTest, WithoutAScreenAPanMovesNothing) {
    const Engine::Vector3 from = Target();
    // With a height of zero, a units-per-pixel factor divides by zero. The target must stay
    // exactly equal, not turn infinite or NaN.
    Engine::Screen::Set(0, 0);
    Engine::PointerEventData e;
    e.Delta = {30, -40};
    // The handlers are called directly with a ready-made event, so the case does not depend on
    // finding a touch target on a screen without size.
    GTouchMap::Ins.OnTapDown(grid->GetObject(), e);
    GTouchMap::Ins.OnTapMove(grid->GetObject(), e);
    EXPECT_EQ(Target(), from);
    // The screen size is shared state, so it is put back for the tests that follow.
    Engine::Screen::Set(720, 1280);
}

TEST_F(TouchMapTest, AShortStillTapOnTheSeaIsTheMapsClick) {
    // Both limits are exclusive: 249 ms with 4 px still clicks, while 250 ms without movement or 5
    // px after 100 ms does not.
    struct Case {
        int ms;
        float px;
        bool click;
    } cases[] = {{249, 4, true}, {250, 0, false}, {100, 5, false}, {0, 0, true}};
    for (const Case& c : cases) {
        Engine::Log::ClearCaptured();
        TapAfter(Screen(kSea), c.ms, c.px);
        EXPECT_EQ(LogCount(kMapClick), c.click ? 1 : 0) << c.ms << " ms, " << c.px << " px";
        Settle();
    }
}

TEST_F(TouchMapTest, TwoFingersPinchTheCameraSize) {
    // One unit of finger distance changes the size by 0.2. At that rate the last two cases would
    // reach 7.5 + 0.4 = 7.9 and 3.5 - 0.4 = 3.1, so they show the clamp at each end.
    struct Case {
        const char* what;
        float size;  // size and target before
        float apart; // world units the fingers move apart
        float target;
    } cases[] = {
        {"apart by one unit", kSize, 1, kSize - 0.2f},
        {"together by one unit", kSize, -1, kSize + 0.2f},
        {"out past the widest", 7.5f, -2, GWoldCamera::orthoMax},
        {"in past the closest", 3.5f, 2, GWoldCamera::orthoMin},
    };
    for (const Case& c : cases) {
        // Set before the finger positions are worked out, because both Screen and PixelsPerUnit
        // depend on the camera's size.
        Engine::Camera::Main()->OrthographicSize = c.size;
        Rig().orthoTarget = c.size;
        const Engine::Vector2 mid = Screen(kSea);
        const Engine::Vector2 a = mid - Engine::Vector2{100, 0}, b = mid + Engine::Vector2{100, 0};
        TouchDown(0, a);
        TouchDown(1, b);
        Step();
        EXPECT_FLOAT_EQ(Rig().orthoTarget, c.size) << c.what << ": the fingers landing change nothing";
        // Each finger takes half the distance. At size 7.5 a unit is about 85 pixels, so coming
        // together by two units moves each finger 85 pixels inward from its 100, and they do not
        // cross.
        const Engine::Vector2 half{c.apart * 0.5f * PixelsPerUnit(), 0};
        TouchMove(0, a - half);
        TouchMove(1, b + half);
        Step();
        EXPECT_NEAR(Rig().orthoTarget, c.target, 1e-4f) << c.what;
        TouchUp(0, a - half);
        TouchUp(1, b + half);
        Step();
        Settle();
    }
}

TEST_F(TouchMapTest, AThirdFingerAndItsLiftDoNotJumpTheSize) {
    const Engine::Vector2 mid = Screen(kSea);
    const Engine::Vector2 a = mid - Engine::Vector2{100, 0}, b = mid + Engine::Vector2{100, 0};
    TouchDown(0, a);
    TouchDown(1, b);
    Step();
    TouchDown(2, mid + Engine::Vector2{0, 150});
    Step();
    // Three fingers pinch nothing, however far the first two move.
    TouchMove(0, a - Engine::Vector2{120, 0});
    TouchMove(1, b + Engine::Vector2{120, 0});
    Step();
    EXPECT_FLOAT_EQ(Rig().orthoTarget, kSize);
    TouchUp(2, mid + Engine::Vector2{0, 150});
    Step();
    EXPECT_FLOAT_EQ(Rig().orthoTarget, kSize) << "back to two: the pinch starts from where they are";
    // Half a unit each beyond the 120 pixels already moved, so one unit since the third finger
    // left: 5 - 0.2 = 4.8. Had the earlier 240 pixels (1.875 units) counted too, the size would
    // drop by a further 0.375.
    TouchMove(0, a - Engine::Vector2{120 + PixelsPerUnit() * 0.5f, 0});
    TouchMove(1, b + Engine::Vector2{120 + PixelsPerUnit() * 0.5f, 0});
    Step();
    EXPECT_NEAR(Rig().orthoTarget, kSize - 0.2f, 1e-4f);
    TouchUp(0, a);
    TouchUp(1, b);
    Step();
}

TEST_F(TouchMapTest, ASecondFingerStopsTheHeldItemFollowing) {
    Goods* a = At({0, 1});
    const Engine::Vector3 start = a->Position();
    Press(a);
    // The second finger lands before the first has moved, so the item is pressed but not yet
    // lifted.
    TouchDown(1, Screen(kSea));
    Step();
    const Engine::Vector2 from = Finger(start);
    for (int i = 1; i <= 4; ++i) {
        TouchMove(0, from + Engine::Vector2{20.f * i, 0});
        Step();
    }
    EXPECT_EQ(a->Position(), start);
    EXPECT_FALSE(GTouchMoject::Ins.isFirstTapMove) << "the item was never lifted";
    TouchUp(1, Screen(kSea));
    TouchUp(0, from);
    Step();
    Settle();
    EXPECT_EQ(At({0, 1}), a);
}

TEST_F(TouchMapTest, ARefusedPressReleasesNothingAndClicksNothing) {
    // The cast holds because the EX_B1 template adds a TapCountGoods.
    auto* tapped = static_cast<TapCountGoods*>(Put("EX_B1", {3, 1}));
    Settle();
    const Engine::Vector2Int offset = ResDesign::Design().mapOffset();
    // The lock takes design coordinates, so the map offset is added to board cells. The source is
    // (0,1), which makes a press on the item at (3,1) a refused one.
    GWoldGuide::Ins->LockGridSet(Cell{0, 1} + offset, {Cell{0, 2} + offset});
    std::vector<Goods*> ups;
    const auto token = EvMoject::Ins().OnTapUp.Add([&ups](Goods* g) { ups.push_back(g); });
    const int sounds = PutDownSounds();
    // 50 ms without movement is well inside the click limits, so the lock is what keeps the click
    // away.
    TapAfter(Finger(tapped->Position()), 50);
    // Removed before the test ends, because the handler writes to the local `ups` by reference.
    EvMoject::Ins().OnTapUp.Remove(token);
    EXPECT_EQ(tapped->clicks, 0);
    EXPECT_FALSE(GTouchMoject::Ins.focus);
    EXPECT_EQ(ups, (std::vector<Goods*>{nullptr})) << "one release, with no item";
    // The put-down sound still plays once for a refused press.
    EXPECT_EQ(PutDownSounds(), sounds + 1);
}

TEST_F(TouchMapTest, TheTutorialLockLiftsOnlyItsSourceAndDropsOnlyOnItsTarget) {
    const Engine::Vector2Int offset = ResDesign::Design().mapOffset();
    const Cell source{0, 1}, target{0, 2}, elsewhere{3, 1};
    GWoldGuide& guide = *GWoldGuide::Ins.Get();
    guide.SetMaskActive(true);
    guide.LockGridSet(source + offset, {target + offset});

    Goods* other = At({1, 1});
    Press(other);
    EXPECT_FALSE(GTouchMoject::Ins.focus) << "an item off the source cell is not picked up";
    Release(other);

    // The order matters: the first two cases end with the item back on the source, where the next
    // one picks it up again. The target case moves it away for good, so it must stay last.
    struct Case {
        Cell over;
        bool valid;
        Cell lands;
    } cases[] = {{elsewhere, false, source}, {source, true, source}, {target, true, target}};
    for (const Case& c : cases) {
        Goods* item = At(source);
        ASSERT_NE(item, nullptr);
        Press(item);
        EXPECT_EQ(GTouchMoject::Ins.focus.Get(), item);
        // Away first, so that coming back to the source is a drag too.
        MoveOver(item, {3, 2});
        MoveOver(item, c.over);
        EXPECT_EQ(Trigger().Valid, c.valid) << Key(c.over.x, c.over.y);
        Release(item);
        Settle();
        EXPECT_EQ(At(c.lands), item) << Key(c.over.x, c.over.y);
    }
    // Without the lock, cells that it refused before pass both checks: (1,1) as a source and (3,1)
    // as a target.
    guide.LockGridRemove();
    EXPECT_TRUE(guide.LockGridFromCheck(Key(1, 1)));
    EXPECT_TRUE(guide.LockGridToCheck(Key(3, 1)));
}

TEST_F(TouchMapTest, ACloudClickPointsTheCameraAtMagic) {
    struct Case {
        const char* what;
        std::function<void(TouchMapTest&)> setUp;
        Cell cloud;
        int level, magic;
        const char* log;    // the click's line, "" for none
        const char* lookAt; // the goods the camera turns to, "" for none
    };
    // The island's role NPC stands here too, so the case also shows that a magic source goes
    // before it. With two EP_M1 on the board, the camera takes the first in board order.
    const auto magicAndNpc = [](TouchMapTest& t) {
        t.Put("NPC_A1", {3, 1});
        t.Put("EP_A2", {3, 3});
        t.Put("EP_M1", {4, 1});
        t.Put("EP_M1", {4, 3});
    };
    const auto npcs = [](TouchMapTest& t) {
        t.Put("NPC_B1", {3, 1});
        t.Put("NPC_A1", {4, 1});
    };
    // Sets the status directly instead of opening the island, so its cloud is still there to take
    // the tap. The values are captured by copy because the returned function outlives this call.
    const auto status = [npcs](const char* island, GMapIsland::Status s) {
        return [island, s, npcs](TouchMapTest& t) {
            npcs(t);
            t.map->islands.At(island)->mStatus = s;
        };
    };
    // The price is 100, so 99 is still short and 100 is enough. Without a magic source the camera
    // turns to the role NPC at level 5, but no longer at level 6.
    const Case cases[] = {
        {"a magic source", magicAndNpc, {5, 1}, 2, 0, "点击云层 Fog2_1", "EP_M1"},
        {"no magic source, level 5", npcs, {6, 2}, 5, 99, "点击云层 Fog2_1", "NPC_A1"},
        {"no magic source, level 6", npcs, {5, 1}, 6, 0, "点击云层 Fog2_1", ""},
        {"magic enough", magicAndNpc, {5, 1}, 2, 100, "点击云层 Fog2_1", ""},
        {"a locked island", npcs, {0, 4}, 2, 0, "点击云层 Fog3_1", ""},
        {"an open island", status("Fog2_1", GMapIsland::Status::Unlock), {5, 1}, 2, 0, "点击云层 Fog2_1", ""},
        // Beside the purchase panel, whose buy button covers the centre cell.
        {"a purchase island", npcs, {6, 4}, 2, 0, "点击云层 Fogep2", ""},
        {"the islet", npcs, {3, 4}, 2, 0, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh board per case, since the items, the status and the camera target would
        // otherwise carry over. The value 1 loads Fog2_1 as a preview, which the next line
        // confirms.
        Rebuild(Json{{"Island", {{"MapFogs", {{"Fog1_1", 2}, {"Fog2_1", 1}, {"Fogep2", 1}}}}}});
        ASSERT_TRUE(map->islands.At("Fog2_1")->IsPreview());
        c.setUp(*this);
        Settle();
        OwnProfile::Ins().Level = c.level;
        OwnProfile::Ins().Magic = c.magic;
        // Starts as the present target, so a case without a `lookAt` checks that the camera did
        // not turn.
        Engine::Vector3 expected = Target();
        if (*c.lookAt)
            for (const auto& [key, g] : map->items)
                if (g->Data().id == c.lookAt) {
                    expected = g->Position();
                    break;
                }
        Engine::Log::ClearCaptured();
        TapAfter(Screen(c.cloud), 20);
        // First counts cloud lines of any island, then the expected one, so a click reported by
        // the wrong island fails as well.
        EXPECT_EQ(LogCount("点击云层"), *c.log ? 1 : 0) << c.what;
        if (*c.log) {
            EXPECT_EQ(LogCount(c.log), 1) << c.what;
        }
        EXPECT_EQ(LogCount(kMapClick), 0) << c.what << ": the cloud took the tap";
        EXPECT_NEAR(Target().x, expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(Target().y, expected.y, 1e-5f) << c.what;
    }
}

// The same click on an island that the rules previewed, not the save: it points at magic only while the
// player is short of the price and the island is still closed.
TEST_F(TouchMapTest, ACloudOfAJudgedPreviewPointsAtMagicOnlyWhileShortOfThePrice) {
    Rebuild(Json{{"Island", {{"MapFogs", {{"Fog1_1", 2}}}}}});
    auto* game = Engine::SceneObject::Create("Game")->AddComponent<GWoldGame>();
    Engine::SceneObject::Create("MonoArchive")->AddComponent<MonoArchive>();
    GMapIsland* island = map->islands.At("Fog2_1").Get();
    ASSERT_TRUE(island->IsLocked());
    Put("NPC_A1", {3, 1});
    // Together with level 2 below, this meets the role and level that MapDesign gives Fog2_1.
    // Magic stays at 0, which shows that the preview does not wait for the price.
    OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::NPC)["NPC_A1"] = 1;
    Goods* magic = Put("EP_M1", {4, 1});
    Settle();
    OwnProfile::Ins().Level = 2;
    OwnProfile::Ins().Magic = 0;
    game->IslandPreviewJudge();
    ASSERT_TRUE(island->IsPreview());
    Settle();

    const auto clicks = [this](Cell cloud) {
        Engine::Log::ClearCaptured();
        TapAfter(Screen(cloud), 20);
        EXPECT_EQ(LogCount(kMapClick), 0) << "the sea took a tap on fog";
        return LogCount("点击云层 Fog2_1");
    };
    EXPECT_EQ(clicks({5, 1}), 1);
    EXPECT_NEAR(Target().x, magic->Position().x, 1e-5f);
    EXPECT_NEAR(Target().y, magic->Position().y, 1e-5f);

    // The target already rests on the magic item after the first click. It is moved to the origin,
    // keeping its depth, so that another turn towards the item would show.
    Rig().moveTarget = {0, 0, Target().z};
    // Exactly the price, the smallest amount that counts as affordable.
    OwnProfile::Ins().Magic = island->Data().amount;
    EXPECT_EQ(clicks({5, 1}), 1);
    EXPECT_NEAR(Target().x, 0, 1e-5f) << "affordable: the camera stays";
    EXPECT_NEAR(Target().y, 0, 1e-5f);

    // Short of the price again, so the open island is the one reason left for the camera to stay.
    OwnProfile::Ins().Magic = 0;
    game->FogUnlock(island);
    Settle();
    ASSERT_TRUE(island->IsUnlock());
    // Opening the island may leave items on its cells, so a free one is looked up rather than
    // assumed.
    std::vector<Cell> open;
    for (int x = 5; x <= 6; ++x)
        for (int y = 1; y <= 2; ++y)
            if (map->empties.Contains(Key(x, y))) open.push_back({x, y});
    ASSERT_FALSE(open.empty());
    Engine::Log::ClearCaptured();
    TapAfter(Screen(open.front()), 20);
    EXPECT_EQ(LogCount("点击云层"), 0) << "no cloud is left on an open island";
    EXPECT_NEAR(Target().x, 0, 1e-5f);
}

TEST_F(TouchMapTest, ACloudDragPansUnlessTheMaskIsOn) {
    for (bool mask : {false, true}) {
        GWoldGuide::Ins->SetMaskActive(mask);
        const Engine::Vector3 from = Target();
        const float k = UnitsPerPixel();
        // A drag of 40 pixels down moves the target up by 40 * k, which is 0.3125 units at size 5.
        DragBy(Screen({5, 1}), {0, -40});
        EXPECT_NEAR(Target().y - from.y, mask ? 0.f : 40 * k, 1e-4f) << (mask ? "mask on" : "mask off");
        TouchUp(0, Screen({5, 1}));
        Step();
        Settle();
    }
}

TEST_F(TouchMapTest, ASaveTakenMidDragKeepsTheItemOnItsCell) {
    Goods* a = At({0, 1});
    Press(a);
    // Carried over a free cell and not released, so the save happens while the item is on neither
    // cell.
    MoveOver(a, {4, 2});
    ASSERT_TRUE(GTouchMoject::Ins.isFirstTapMove);
    ASSERT_FALSE(map->items.Contains(Key(0, 1))) << "the lifted item is off the board";
    SaveAndRebuild();
    // Checked by id, because `a` belonged to the board that was replaced.
    EXPECT_EQ(IdAt({0, 1}), "EP_A1");
    EXPECT_TRUE(IsFree({4, 2}));
}

} // namespace
