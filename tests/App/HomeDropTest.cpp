// Drops of a dragged item on the castle and the home units of the sample design's castle island, by
// touches on the fake clock: which outcome the drop takes, what the target has done by the time the
// outcome's event is raised, and the board and the written file once the outcome has run.
#include "App/ProducerFixture.h"

#include "Scripts/Events/EvMoject.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

// Statuses as the save writes them.
constexpr int kUnitOriginal = 0, kUnitBuilding = 1, kUnitComplete = 2;
constexpr int kCastleBuildWait = 2, kCastleBuildIng = 3, kCastleGAReward = 5;
constexpr int kNone = -1;

class HomeDropTest : public ProducerFixture {
protected:
    // Level 4 with the islands up to the castle's open and their design items on the board; the castle
    // and every HOME_A4 take the save objects given.
    void StartOnCastleIsland(const Json& castle, const Json& unit) {
        const std::vector<std::string> islands = {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1", "Fog4_2"};
        Json goods = Json::object(), fogs = Json::object();
        for (const std::string& island : islands) {
            goods.update(DesignGoods(island));
            fogs[island] = 2;
        }
        for (auto& [key, item] : goods.items()) {
            if (item["Id"] == "HOME_A5") item.update(castle);
            if (item["Id"] == "HOME_A4") item.update(unit);
            if (item["Id"] == "EP_E2") item["Remain"] = 3600;
        }
        OwnArchive::MapMajorSave(
            {{"Profile", {{"Exp", 160}, {"Level", 4}, {"Energy", 20}, {"Gem", 50}, {"Coin", 300}}},
             {"Island", {{"MapFogs", fogs}, {"MapGoods", goods}}}});
        Start();
        ASSERT_EQ(Now().level, 4) << Errors();
    }
    static int Saved(Goods* item, const char* key) {
        if (!item) return kNone;
        const Json data = item->ToData();
        return data.contains(key) ? data[key].get<int>() : kNone;
    }
    // The cells an item stands on.
    static std::vector<std::string> CellsOf(Goods* item) {
        if (!item->IsFour()) return {item->Coord()};
        std::vector<std::string> keys;
        for (Cell c : GMapGrid::GridFourGet(item->Grid()))
            keys.push_back(Key(c));
        return keys;
    }
};

enum class Outcome { Eat, Build, Cover, Invalid };

const char* Name(Outcome o) {
    switch (o) {
    case Outcome::Eat:
        return "eat";
    case Outcome::Build:
        return "build";
    case Outcome::Cover:
        return "cover";
    case Outcome::Invalid:
        return "invalid";
    }
    return "?";
}

// One drop: the castle's and the units' saved statuses, what is dragged onto what, and what follows.
struct Drop {
    const char* name;
    int castleStatus, unitStatus;
    const char* dragged;
    const char* target;
    Outcome outcome;
    int statusAtEvent; // the target's status when the outcome's event is raised (kNone: no such event)
    int statusAfter;   // the target's status once the outcome has run
    int gaExpAfter;    // the castle's generator exp then (70 before)
    int gnomeRemain;   // the gnome's budget then (kNone: the dragged item is no gnome)
};

void PrintTo(const Drop& d, std::ostream* out) {
    *out << d.name;
}

class HomeDropOutcomeTest : public HomeDropTest, public ::testing::WithParamInterface<Drop> {};

// A home material on a castle that eats: the castle hears of it before it eats, the item is gone and
// the castle a level up. A gnome on an unbuilt unit or a castle waiting for its build: the build has
// started by the time the event is raised, the gnome spends the job's time and lands beside it. A gnome
// on a built unit covers it; a castle that neither eats nor takes a gnome refuses the drop.
TEST_P(HomeDropOutcomeTest, TheDropTakesItsOutcomeAndTheFileKeepsIt) {
    const Drop& d = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartOnCastleIsland({{"Status", d.castleStatus}, {"GAExp", 70}}, {{"Status", d.unitStatus}}));
    Goods* dragged = Find(d.dragged);
    Goods* target = Find(d.target);
    ASSERT_TRUE(dragged && target) << Errors();
    const Engine::Ref<Goods> draggedRef(dragged), targetRef(target);
    const std::string targetKey = target->Coord();
    const std::vector<std::string> targetCells = CellsOf(target);
    const int materials = CountOf("HOME_A2");
    LookAt(target->Position());

    std::vector<std::string> events;
    int statusAtEvent = kNone, gaExpAtEvent = kNone;
    bool draggedAliveAtEvent = false;
    auto atEvent = [&](const char* what, Goods* g) {
        events.push_back(what);
        EXPECT_EQ(g, targetRef.Get());
        statusAtEvent = Saved(targetRef.Get(), "Status");
        gaExpAtEvent = Saved(Find("HOME_A5"), "GAExp");
        draggedAliveAtEvent = draggedRef && !draggedRef->IsRemoved();
    };
    EvMoject& hub = EvMoject::Ins();
    const auto eat = hub.OnTapOverBeEat.Add([&](Goods* g) { atEvent("eat", g); });
    const auto build = hub.OnTapOverBuild.Add([&](Goods* g) { atEvent("build", g); });
    const auto cover = hub.OnTapOverCover.Add([&](Goods*, Goods* g) {
        events.push_back("cover");
        EXPECT_EQ(g, targetRef.Get());
    });
    const auto invalid =
        hub.OnTapOverInvalid.Add([&](Goods*, const std::string&) { events.push_back("invalid"); });

    DragByTouch(dragged->Grid(), target->Grid());
    EXPECT_EQ(events, std::vector<std::string>{Name(d.outcome)});
    if (d.statusAtEvent != kNone) {
        EXPECT_EQ(statusAtEvent, d.statusAtEvent) << "the target acted before the event";
    }
    if (d.outcome == Outcome::Eat) {
        EXPECT_TRUE(draggedAliveAtEvent) << "the castle hears of the drop before it eats";
        EXPECT_EQ(gaExpAtEvent, 70);
    }
    hub.OnTapOverBeEat.Remove(eat);
    hub.OnTapOverBuild.Remove(build);
    hub.OnTapOverCover.Remove(cover);
    hub.OnTapOverInvalid.Remove(invalid);

    StepSeconds(1.5f); // a gnome's pause is over and the job its time spent
    auto expectBoard = [&] {
        // A covered target was pushed off its cell; any other stays on it.
        const bool pushed = d.outcome == Outcome::Cover;
        Goods* t = nullptr;
        for (const auto& [key, goods] : Map().items)
            if (goods && goods->Coord() == key && goods->Data().id == d.target &&
                (key == targetKey) != pushed)
                t = goods.Get();
        ASSERT_NE(t, nullptr) << "the target stands " << (pushed ? "beside" : "on") << " its cell";
        EXPECT_EQ(Saved(t, "Status"), d.statusAfter);
        EXPECT_EQ(Saved(Find("HOME_A5"), "GAExp"), d.gaExpAfter);
        if (d.outcome == Outcome::Eat) {
            EXPECT_EQ(CountOf("HOME_A2"), materials - 1) << "the eaten item is gone";
            return;
        }
        EXPECT_EQ(CountOf("HOME_A2"), materials);
        Goods* moved = Find(d.dragged);
        ASSERT_NE(moved, nullptr) << Errors();
        const bool onTarget =
            std::find(targetCells.begin(), targetCells.end(), moved->Coord()) != targetCells.end();
        EXPECT_EQ(onTarget, pushed) << moved->Coord();
        if (d.gnomeRemain != kNone) {
            EXPECT_EQ(Saved(moved, "Remain"), d.gnomeRemain);
        }
    };
    ASSERT_NO_FATAL_FAILURE(expectBoard());
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    SCOPED_TRACE("after a restart on the written file");
    ASSERT_NO_FATAL_FAILURE(expectBoard());
    EXPECT_EQ(Errors(), "");
}

// HOME_A4 builds in 60 s, the castle in 120 s; the gnome brings an hour.
INSTANTIATE_TEST_SUITE_P(
    Drops, HomeDropOutcomeTest,
    ::testing::Values(Drop{"MaterialOnACastleInItsGenerator", kCastleGAReward, kUnitComplete, "HOME_A2",
                           "HOME_A5", Outcome::Eat, kCastleGAReward, kCastleGAReward, 80, kNone},
                      Drop{"MaterialOnACastleWaitingForItsBuild", kCastleBuildWait, kUnitComplete, "HOME_A2",
                           "HOME_A5", Outcome::Invalid, kNone, kCastleBuildWait, 70, kNone},
                      Drop{"GnomeOnAnUnbuiltUnit", kCastleGAReward, kUnitOriginal, "EP_E2", "HOME_A4",
                           Outcome::Build, kUnitBuilding, kUnitComplete, 70, 3540},
                      Drop{"GnomeOnACastleWaitingForItsBuild", kCastleBuildWait, kUnitComplete, "EP_E2",
                           "HOME_A5", Outcome::Build, kCastleBuildIng, kCastleGAReward, 70, 3480},
                      Drop{"GnomeOnABuiltUnit", kCastleGAReward, kUnitComplete, "EP_E2", "HOME_A4",
                           Outcome::Cover, kNone, kUnitComplete, 70, 3600},
                      Drop{"GnomeOnACastleInItsGenerator", kCastleGAReward, kUnitComplete, "EP_E2", "HOME_A5",
                           Outcome::Invalid, kNone, kCastleGAReward, 70, 3600}),
    [](const ::testing::TestParamInfo<Drop>& info) { return std::string(info.param.name); });

} // namespace
} // namespace PlayThrough
