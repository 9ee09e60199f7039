#pragma once
// The producers of the sample design played by touches on the fake clock, on a save the test writes:
// level 8, the first seven islands open with their design's items, the reaping task finished, 50 energy,
// 50 gems and 300 coins. Items are found by their goods id, never by a fixed cell, so that a moved item
// of the design is still found. Between steps the game quits through its save hook and starts again on
// the written file, so each state is seen on the board and in the file alike.
#include "App/PlayFixture.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace PlayThrough {

// What an item's save object says of its state; absent keys read as -1.
struct ItemState {
    int status = -1, remain = -1;
    int64_t timer = -1;
    bool operator==(const ItemState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ItemState& s) {
    return out << "status " << s.status << " remain " << s.remain << " timer " << s.timer;
}

class ProducerFixture : public PlayFixture {
protected:
    static constexpr int kLevel = 8;
    static constexpr int kExp = 980; // the first point of level 8 on the sample design
    static constexpr int kEnergy = 50, kGem = 50, kCoin = 300;
    static constexpr int kReapTask = 10003;

    static std::vector<std::string> Islands() {
        return {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1", "Fog5_1", "Fog6_1", "Fog7_1"};
    }
    // The design's items of the open islands, with `extra` over them (cell key -> save object).
    static Json FixtureGoods(const Json& extra = Json::object()) {
        Json goods = Json::object();
        for (const std::string& island : Islands())
            goods.update(DesignGoods(island));
        // A battery on the fourth island if the design has none there.
        EnsureItem(goods, "EX_A1", "Fog4_1");
        goods.update(extra);
        return goods;
    }
    // `id` on the island's first empty tile unless the design already puts one on the open islands.
    static void EnsureItem(Json& goods, const std::string& id, const std::string& islandId) {
        for (const auto& [key, item] : goods.items())
            if (item["Id"] == id) return;
        std::ifstream in(Engine::Application::AssetsPath() + "/design/map.json");
        const Json map = Json::parse(in, nullptr, false);
        if (!map.is_object()) return;
        for (const Json& island : map["Islands"])
            if (island["id"] == islandId)
                for (const Json& tile : island["tiles"]) {
                    const std::string key =
                        Key({tile["coord"]["x"].get<int>(), tile["coord"]["y"].get<int>()});
                    if (tile["goods"].get<std::string>().empty() && !goods.contains(key)) {
                        goods[key] = {{"Id", id}};
                        return;
                    }
                }
    }
    static Json FixtureSave(const Json& goods) {
        Json fogs = Json::object();
        for (const std::string& island : Islands())
            fogs[island] = 2;
        return {{"Profile",
                 {{"Exp", kExp}, {"Level", kLevel}, {"Energy", kEnergy}, {"Gem", kGem}, {"Coin", kCoin}}},
                {"Island", {{"MapFogs", fogs}, {"MapGoods", goods}}},
                {"Quest", {{"Finished", {{std::to_string(kReapTask), 2}}}}}};
    }
    // Writes the fixture save and boots into it; the board is up and level 8 reached.
    void StartOnFixture(const Json& extra = Json::object()) {
        OwnArchive::MapMajorSave(FixtureSave(FixtureGoods(extra)));
        Start();
        ASSERT_EQ(Now().level, kLevel) << Errors();
    }

    // The first item of that goods id on the board (a four-cell item by its anchor), or none.
    static Goods* Find(const std::string& id) {
        for (const auto& [key, goods] : Map().items)
            if (goods && goods->Coord() == key && goods->Data().id == id && !goods->IsRemoved())
                return goods.Get();
        return nullptr;
    }
    static int CountOf(const std::string& id) {
        int n = 0;
        for (const auto& [key, goods] : Map().items)
            n += goods && goods->Coord() == key && goods->Data().id == id;
        return n;
    }
    static ItemState StateOf(const Json& data) {
        ItemState s;
        if (data.contains(Goods::KeyDataStatus)) s.status = data[Goods::KeyDataStatus].get<int>();
        if (data.contains(Goods::KeyDataRemain)) s.remain = data[Goods::KeyDataRemain].get<int>();
        if (data.contains(Goods::KeyDataTimer)) s.timer = data[Goods::KeyDataTimer].get<int64_t>();
        return s;
    }
    // The state the item on the board would save now.
    static ItemState StateOf(Goods* item) { return item ? StateOf(item->ToData()) : ItemState{}; }

    // The file the game wrote last, and one item's save object in it (null when absent).
    static Json SavedTree() {
        const std::string text = OwnArchive::MapMajorLoad();
        return text.empty() ? Json::object() : Json::parse(text, nullptr, false);
    }
    static Json SavedItem(const std::string& key) {
        const Json tree = SavedTree();
        if (!tree.contains("Island") || !tree["Island"].contains("MapGoods")) return nullptr;
        const Json& goods = tree["Island"]["MapGoods"];
        return goods.contains(key) ? goods[key] : Json(nullptr);
    }

    // The game quits as the player closes it, its quit hook saving, and starts again on the written
    // file `gap` seconds later. The board is up again when this returns.
    void QuitAndRestart(double gap = 0) {
        Engine::Application::Quit();
        Restart(Content::RegisterAll, gap);
        BootToBoard();
    }

    // The clock on by `seconds` in one jump, then the frames of one more second (the one-second tick
    // included), so timed steps run once with their ends passed.
    void ClockStep(int seconds) {
        if (seconds > 1) Engine::Clock::AdvanceSeconds(seconds - 1);
        StepSeconds(1.f);
    }

    // The camera closes in on a world point so that taps land on what stands there.
    void LookAt(Engine::Vector3 world) {
        GWoldCamera::Ins->orthoTarget = GWoldCamera::orthoMin;
        GWoldCamera::Ins->SetTarget(world);
        StepSeconds(2.f);
    }
    // The screen point of an item: on its picture, a little above its pivot.
    Engine::Vector2 ScreenOf(const Goods* item) const { return Finger(item->Position()); }
    void TapItem(const Goods* item) {
        ASSERT_NE(item, nullptr);
        Tap(ScreenOf(item));
    }
    // A button of a world-space tip, at its screen point through the map camera.
    void TapInWorld(const Engine::SceneObject* button) {
        ASSERT_TRUE(button && button->ActiveInHierarchy());
        Tap(WorldToScreen(button->GetTransform()->Position()));
    }
    // A dialog's button is tapped as a HUD button (PlayFixture::TapButton).
    // A function tip's own button: the first button under it.
    void TapTipButton(const Engine::Component* tip) {
        ASSERT_TRUE(tip && Shows(tip->GetObject()));
        auto* button = tip->GetObject()->GetComponentInChildren<Kelvo::UIButton>(true);
        ASSERT_NE(button, nullptr);
        TapInWorld(button->GetObject());
    }

    // The worker counter's text, as "idle/all".
    static std::string Counter() {
        const GWoldWorker* pool = GWoldWorker::Ins.Get();
        return pool && pool->number ? pool->number->GetText() : "(no counter)";
    }
    // The item's job has its avatar seated on it.
    static bool Seated(const Goods* item) {
        const GsEleTimer* timer = item ? item->Timer() : nullptr;
        const GTipWorker* worker = timer ? timer->TipWorker() : nullptr;
        return worker && worker->GetObject()->Parent() == item->GetObject() && Shows(worker->GetObject());
    }
    static bool TimerTipShown(const Goods* item) {
        const GsEleTimer* timer = item ? item->Timer() : nullptr;
        return timer && timer->TipTimer() && Shows(timer->TipTimer()->GetObject());
    }
    static bool BubbleShown(const Goods* item) {
        return item && item->HoverAward() && item->HoverAward()->IsActive();
    }
    static bool CountBarShown(const Goods* item) {
        return item && item->GACount() && Shows(item->GACount()->GetObject());
    }

    static bool Shows(const Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    // Free cells of the board now, by key.
    static std::set<std::string> FreeCells() {
        std::set<std::string> out;
        for (const auto& [key, tile] : Map().grids)
            if (IsFree(tile->Coord())) out.insert(key);
        return out;
    }
    // The items now standing on cells of `before` (free then): the drops that came since, by cell.
    static std::map<std::string, std::string> DropsSince(const std::set<std::string>& before) {
        std::map<std::string, std::string> out;
        for (const auto& [key, goods] : Map().items)
            if (goods && goods->Coord() == key && before.count(key)) out[key] = goods->Data().id;
        return out;
    }
    // A prepared drop list as the items it throws: each id as often as its count, at least once.
    static std::multiset<std::string> Expanded(const Engine::OrderedMap<std::string, int>& list) {
        std::multiset<std::string> out;
        for (const auto& [id, count] : list)
            for (int i = 0; i < std::max(count, 1); ++i)
                out.insert(id);
        return out;
    }
    static std::multiset<std::string> IdsOf(const std::map<std::string, std::string>& drops) {
        std::multiset<std::string> out;
        for (const auto& [key, id] : drops)
            out.insert(id);
        return out;
    }
    static int SqrDistance(Cell a, Cell b) {
        const int dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    // Drops stand on the free cells nearest `center`, as many as there are drops: none is farther than
    // the farthest of that many nearest cells of `before` (free then). `center` itself is no such cell;
    // a drop may stand on it only when `onCenter` (a producer leaving its cell to its first drop).
    static ::testing::AssertionResult OnNearestFree(const std::map<std::string, std::string>& drops,
                                                    Cell center, const std::set<std::string>& before,
                                                    bool onCenter = false) {
        std::vector<int> distances;
        for (const std::string& key : before) {
            const Cell c = Map().grids.At(key)->Coord();
            if (!(c == center)) distances.push_back(SqrDistance(c, center));
        }
        std::sort(distances.begin(), distances.end());
        size_t around = 0;
        for (const auto& [key, id] : drops) {
            const Cell c = Map().grids.At(key)->Coord();
            if (c == center) {
                if (!onCenter)
                    return ::testing::AssertionFailure() << "a drop on the producer's own cell " << key;
                continue;
            }
            ++around;
        }
        if (around > distances.size())
            return ::testing::AssertionFailure() << around << " drops, " << distances.size() << " free cells";
        if (around == 0) return ::testing::AssertionSuccess();
        const int bound = distances[around - 1];
        for (const auto& [key, id] : drops) {
            const Cell c = Map().grids.At(key)->Coord();
            if (!(c == center) && SqrDistance(c, center) > bound)
                return ::testing::AssertionFailure()
                       << "a drop on " << key << " at " << SqrDistance(c, center)
                       << ", the nearest free cells reach " << bound;
        }
        return ::testing::AssertionSuccess();
    }

    // What one row leaves; `job` is the running timer's seconds left (0: none).
    struct Expect {
        int status, remain, job, energy, exp;
        std::string counter;
        bool bubble;
        int countBar; // shown 1, hidden 0, -1 left unchecked
        int coin = kCoin, gem = kGem;
        // A running job has its avatar and its timer tip; a cool-down has neither.
        bool avatar = true, timerTip = true;
    };

    // The producer's state on the board, the same as the file holds after the restart.
    void ExpectState(Goods* item, const Expect& e) {
        ASSERT_NE(item, nullptr) << Errors();
        const ItemState s = StateOf(item);
        EXPECT_EQ(s.status, e.status);
        EXPECT_EQ(s.remain, e.remain);
        if (e.job > 0) {
            ASSERT_TRUE(item->Timer());
            const int left = item->Timer()->Last();
            if (m_JobEnd == 0) {
                // Just started: the whole job is left.
                m_JobEnd = item->Timer()->EndTime();
                EXPECT_GE(left, e.job - 3);
            } else {
                EXPECT_EQ(item->Timer()->EndTime(), m_JobEnd) << "the job keeps its end";
                EXPECT_GE(left, e.job - 30) << "only the time of the steps and starts has gone";
            }
            EXPECT_LE(left, e.job);
            EXPECT_EQ(s.timer, item->Timer()->EndTime());
            EXPECT_EQ(Seated(item), e.avatar) << "the avatar is at work";
            EXPECT_EQ(TimerTipShown(item), e.timerTip);
        } else {
            m_JobEnd = 0;
            EXPECT_EQ(s.timer, -1) << "no job is saved";
            EXPECT_FALSE(Seated(item));
            EXPECT_FALSE(TimerTipShown(item));
        }
        EXPECT_EQ(Now().energy, e.energy);
        EXPECT_EQ(Now().exp, e.exp);
        EXPECT_EQ(Now().gem, e.gem);
        EXPECT_EQ(Now().coin, e.coin);
        EXPECT_EQ(Counter(), e.counter);
        EXPECT_EQ(BubbleShown(item), e.bubble);
        if (e.countBar >= 0) {
            EXPECT_EQ(CountBarShown(item), e.countBar == 1);
        }
    }

    int64_t m_JobEnd = 0; // the running job's end, from the row that started it

    // Quit, start again on the file, and the same state on the rebuilt board and in the file.
    void RestartAndExpect(const std::string& id, const Expect& e) {
        Goods* item = Find(id);
        ASSERT_NE(item, nullptr);
        const std::string key = item->Coord();
        const ItemState before = StateOf(item);
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        EXPECT_EQ(StateOf(SavedItem(key)), before) << "the file holds the state of the quit";
        item = Find(id);
        ASSERT_NE(item, nullptr) << Errors();
        EXPECT_EQ(item->Coord(), key);
        StepSeconds(0.5f); // the restored tips are up
        EXPECT_EQ(StateOf(item), before) << "a running job keeps its end, nothing started again";
        ExpectState(item, e);
    }

    // Leaves the last written save in a data folder under the artefacts, for
    // `./play --data-dir <artefacts>/<folder>`.
    static void KeepSaveAs(const std::string& folder) {
        const std::string dir = ArtefactPath(folder);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(Engine::SaveFileStore::FullPath(OwnArchive::MajorFileName),
                                   dir + "/" + OwnArchive::MajorFileName,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace PlayThrough
