// The castle of the sample design played from its first unit to its generator's second level by
// touches on the fake clock. After every row the game quits through its save hook, starts again on
// the written file, and the same state is asserted on the rebuilt board; a second exit then writes
// the same file again. A second table quits inside the short waits of the road (a flight, the fill's
// end, the bubble's delay, a gnome's pause) and asserts what the restart makes of them.
#include "App/CastleFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Scripts/Dialog/Castle/CastleGADlg.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Component/GsEleFlyCastle.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

using CStatus = GsHomeCastle::GsStatus;
using UStatus = GsHomeUnit::GsStatus;

class CastleRoadTest : public CastleFixture {
protected:
    // The seconds a row's steps and its two starts take off a running job.
    static constexpr int kStepsAndStarts = 15;

    // The file as the game wrote it, without the second it was written at.
    static std::string SavedBoard() {
        Json tree = SavedTree();
        tree.erase("Timestamp");
        return tree.dump();
    }
    // Quit, start again on the file; then a second exit, which must write that file again unless the
    // restart itself moved a state on (`same` false).
    void RestartTwice(const std::function<void()>& restored, bool same = true) {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        const std::string first = SavedBoard();
        StepSeconds(0.5f); // the restored tips are up
        {
            SCOPED_TRACE("after the restart");
            ASSERT_NO_FATAL_FAILURE(restored());
        }
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        if (same) {
            EXPECT_EQ(SavedBoard(), first) << "the second exit writes the file of the first";
        }
        StepSeconds(0.5f);
    }

    static GTipHomeBuild* BuildTip() { return GWoldFuncTip::Ins ? GWoldFuncTip::Ins->gTipBuild.Get() : nullptr; }
    static bool BuildTipFor(const Goods* item) {
        GTipHomeBuild* tip = BuildTip();
        return tip && tip->IsShown() && tip->m_Home.Get() == item;
    }
    static GTipHomeGA* Bubble(GsHomeCastle* castle) {
        return castle ? dynamic_cast<GTipHomeGA*>(castle->HoverAward()) : nullptr;
    }
    static std::string BubblePrice(GsHomeCastle* castle) {
        GTipHomeGA* bubble = Bubble(castle);
        if (!bubble || !bubble->lblEnergy) return "(no bubble)";
        if (auto* emoji = dynamic_cast<Kelvo::TextEmoji*>(bubble->lblEnergy.Get())) return emoji->original;
        return bubble->lblEnergy->GetText();
    }
    static bool Grey(Goods* item) {
        return item && item->Icon() && item->Icon()->GetMaterial() == Engine::Material::Grey;
    }
    static std::string Picture(Goods* item) {
        return item && item->Icon() && item->Icon()->GetSprite() ? item->Icon()->GetSprite()->Name() : "";
    }
    static bool HintShown(const Engine::Ref<Engine::SceneObject>& hint) { return hint && Shows(hint.Get()); }
    static std::vector<int> Slots(GsHomeCastle* castle) { return castle ? castle->m_HomeUnits : std::vector<int>{}; }

    // The castle as it stands and as the file holds it.
    struct CastleState {
        CStatus status;
        std::vector<int> slots; // saved only while it fills (empty: not written)
        int gaExp, gaLvl;
        bool bubble;
    };
    void ExpectCastle(const CastleState& e) {
        GsHomeCastle* castle = Castle();
        ASSERT_NE(castle, nullptr) << Errors();
        EXPECT_EQ(castle->Status, e.status);
        EXPECT_EQ(castle->GAExp, e.gaExp);
        EXPECT_EQ(castle->GALvl(), e.gaLvl);
        const Json saved = castle->ToData();
        EXPECT_EQ(saved["Status"], static_cast<int>(e.status));
        EXPECT_EQ(saved["GAExp"], e.gaExp);
        if (e.slots.empty()) {
            EXPECT_FALSE(saved.contains("Unit")) << saved.dump();
        } else {
            EXPECT_EQ(saved["Unit"], Json(e.slots));
            int filled = 0;
            for (int s : e.slots) filled += s;
            EXPECT_EQ(SlotIcons(castle).size(), static_cast<size_t>(filled)) << "a slot icon per filled slot";
        }
        const bool filling = e.status == CStatus::BuildFill;
        const bool built = e.status == CStatus::GADoing || e.status == CStatus::GAReward;
        EXPECT_EQ(Grey(castle), !filling && !built);
        const std::string fill = ResDesign::Design().AssetShare.spCastleFill;
        EXPECT_EQ(Picture(castle) == fill, filling) << Picture(castle);
        EXPECT_EQ(HintShown(castle->m_TipFaq), e.status == CStatus::Original);
        EXPECT_EQ(HintShown(castle->mTipTips), e.status == CStatus::BuildWait);
        EXPECT_EQ(BubbleShown(castle), e.bubble);
    }
};

// One row of the road: what the player does, then what holds before the quit and after the restart.
struct Row {
    std::string name;
    std::function<void()> act;
    std::function<void(bool restored)> expect;
};

// The road of the castle island: two lines merged into unbuilt top units, one built by a worker and one
// by the gnome, four top units flown in, the castle built, its generator run, fed and hurried.
TEST_F(CastleRoadTest, FilledBuiltRunFedAndHurriedByTouchesThroughRestarts) {
    ASSERT_NO_FATAL_FAILURE(StartOnCastle());
    // For people: the fixture as the game saves it, for `./play --data-dir <artefacts>/castle-fixture`.
    ASSERT_TRUE(MonoArchive::Ins->SaveData(false, {}, true));
    KeepSaveAs("castle-fixture");
    const Layout l = m_Layout;
    const std::string castleKey = l.castle;
    const int topOwned = Owned(kTopUnit), castleOwned = Owned(kCastle);
    Balances want = Now();
    int flown = 0;
    std::vector<int> slots(4, 0);
    std::string builtKey[2]; // the cells of the merged units
    std::string gnomeKey = l.gnome;
    int gnomeTime = kGnomeTime;
    int64_t jobEnd = 0;
    std::set<std::string> generated; // the generator's drops, by cell

    auto unitAt = [](const std::string& key) { return dynamic_cast<GsHomeUnit*>(Map().items.Contains(key) ? Map().items.At(key).Get() : nullptr); };
    auto expectBalances = [&] {
        EXPECT_EQ(Now(), want);
    };
    auto expectGnome = [&](bool restored) {
        GsEPGnome* g = Gnome();
        ASSERT_NE(g, nullptr) << "the gnome stays on the board";
        EXPECT_EQ(g->Coord(), gnomeKey);
        EXPECT_EQ(g->lastTimeSec, gnomeTime);
        if (restored) {
            const Json saved = SavedItem(gnomeKey);
            EXPECT_EQ(saved.is_object() ? saved.value("Remain", -1) : -1, gnomeTime) << "as the file holds it";
        }
    };
    // A merge of a line of three: the unbuilt top unit on the target cell, its build tip open at once.
    auto merge = [&](int line) {
        const std::vector<std::string>& cells = l.lines[line];
        LookAt(Map().grids.At(cells[1])->Position());
        const int before = CountOf(kUnit);
        ASSERT_NO_FATAL_FAILURE(DragByTouch(CellOf(cells[0]), CellOf(cells[1])));
        StepSeconds(1.5f); // the appear animation is over
        ASSERT_EQ(CountOf(kUnit), before - 3) << Errors();
        GsHomeUnit* unit = unitAt(cells[1]);
        ASSERT_NE(unit, nullptr) << "the merge's unit stands on the target cell";
        ASSERT_EQ(unit->Data().id, kTopUnit);
        builtKey[line] = cells[1];
        want = Now(); // what a merge pays is the merge's, not the castle's
    };
    // The unit built or waiting on that cell, as it stands and as the file holds it.
    auto expectUnit = [&](int line, UStatus status, bool restored, int job) {
        GsHomeUnit* unit = unitAt(builtKey[line]);
        ASSERT_NE(unit, nullptr) << Errors();
        EXPECT_EQ(unit->Status, status);
        EXPECT_EQ(Grey(unit), status != UStatus::Complete);
        EXPECT_EQ(HintShown(unit->m_TipBadge), status == UStatus::Original);
        EXPECT_EQ(BuildTipFor(unit), status == UStatus::Original && !restored) << "open at once, not saved";
        const Json saved = unit->ToData();
        EXPECT_EQ(saved["Status"], static_cast<int>(status));
        if (job > 0) {
            EXPECT_EQ(unit->Timer()->EndTime(), jobEnd) << "the job keeps its end";
            EXPECT_LE(unit->Timer()->Last(), job);
            EXPECT_GE(unit->Timer()->Last(), job - kStepsAndStarts);
            EXPECT_EQ(saved["Timer"], jobEnd);
            EXPECT_TRUE(Seated(unit)) << "an avatar builds it, a restored build takes one again";
            EXPECT_TRUE(TimerTipShown(unit));
        } else {
            EXPECT_FALSE(saved.contains("Timer"));
            EXPECT_FALSE(Seated(unit));
        }
    };
    // A tap on a built top unit: it flies into the first empty slot with the camera after it.
    auto fly = [&](bool screenshot) {
        std::vector<GsHomeUnit*> tops = Units(kTopUnit, static_cast<int>(UStatus::Complete));
        ASSERT_FALSE(tops.empty());
        GsHomeUnit* unit = tops.front();
        const Engine::Ref<GsHomeUnit> ref(unit);
        const std::string key = unit->Coord();
        LookAt(unit->Position());
        TapItem(unit);
        StepSeconds(0.25f);
        ASSERT_TRUE(ref && ref->GetComponent<GsEleFlyCastle>()) << "mid-flight " << Errors();
        EXPECT_FALSE(Map().items.Contains(key)) << "its cell is free at once";
        slots[flown] = 1;
        EXPECT_EQ(Slots(Castle()), slots) << "the slot is taken at the start";
        const Engine::Vector3 target = GWoldCamera::Ins->moveTarget, at = ref->Position();
        EXPECT_NEAR(target.x, at.x, 0.05f) << "the camera follows the flight";
        EXPECT_NEAR(target.y, at.y + 1.f, 0.1f);
        EXPECT_LT(ref->GetTransform()->LocalScale().x, 1.f);
        EXPECT_GT(ref->GetTransform()->LocalScale().x, 0.5f);
        if (screenshot) {
            EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("castle-filling.png")));
        }
        StepSeconds(0.3f); // landed
        EXPECT_FALSE(ref) << "the flown unit is gone";
        ++flown;
    };

    const std::vector<Row> rows = {
        {"filling once its top units are up",
         [] {},
         [&](bool restored) {
             ExpectCastle({CStatus::BuildFill, {0, 0, 0, 0}, kGAExp, 1, false});
             EXPECT_EQ(Units(kTopUnit, static_cast<int>(UStatus::Complete)).size(), 2u);
             expectGnome(restored);
             expectBalances();
         }},
        {"first line merged into an unbuilt top unit",
         [&] { merge(0); },
         [&](bool restored) {
             expectUnit(0, UStatus::Original, restored, 0);
             ExpectCastle({CStatus::BuildFill, {0, 0, 0, 0}, kGAExp, 1, false});
             EXPECT_EQ(Counter(), "2/2");
             expectBalances();
         }},
        {"its build tip seats an avatar",
         [&] {
             GsHomeUnit* unit = unitAt(builtKey[0]);
             if (!BuildTipFor(unit)) {
                 LookAt(unit->Position());
                 TapItem(unit);
                 StepSeconds(0.3f);
             }
             ASSERT_TRUE(BuildTipFor(unit)) << Errors();
             TapTipButton(BuildTip());
             StepSeconds(0.3f);
             jobEnd = unit->Timer()->EndTime();
         },
         [&](bool restored) {
             expectUnit(0, UStatus::Building, restored, 60);
             EXPECT_EQ(Counter(), "1/2");
             expectBalances();
         }},
        {"built a minute later",
         [&] {
             ClockStep(unitAt(builtKey[0])->Timer()->Last());
             StepSeconds(2.f); // the rewards have landed
             want.coin += 40;
             want.exp += 20;
         },
         [&](bool restored) {
             expectUnit(0, UStatus::Complete, restored, 0);
             EXPECT_EQ(Counter(), "2/2") << "the avatar is back";
             EXPECT_EQ(Owned(kTopUnit), topOwned + 1);
             expectBalances();
         }},
        {"second line merged",
         [&] { merge(1); },
         [&](bool restored) {
             expectUnit(1, UStatus::Original, restored, 0);
             expectBalances();
         }},
        {"the gnome builds it after its pause and lands beside it",
         [&] {
             GsHomeUnit* unit = unitAt(builtKey[1]);
             GsEPGnome* gnome = Gnome();
             ASSERT_TRUE(unit && gnome);
             const Engine::Ref<GsEPGnome> ref(gnome);
             std::set<std::string> before = FreeCells();
             before.insert(gnome->Coord());
             LookAt(unit->Position());
             ASSERT_NO_FATAL_FAILURE(DragByTouch(gnome->Grid(), unit->Grid()));
             StepSeconds(0.5f);
             EXPECT_EQ(unit->Status, UStatus::Building) << "the pause holds the build";
             EXPECT_FALSE(ref && ref->GetObject()->ActiveInHierarchy()) << "the gnome is away";
             StepSeconds(1.5f);
             ASSERT_TRUE(ref && ref->GetObject()->ActiveInHierarchy()) << Errors();
             gnomeKey = ref->Coord();
             gnomeTime -= 60;
             std::map<std::string, std::string> landed{{gnomeKey, kGnome}};
             EXPECT_TRUE(OnNearestFree(landed, unit->Grid(), before));
             StepSeconds(1.f);
             want.coin += 40;
             want.exp += 20;
         },
         [&](bool restored) {
             expectUnit(1, UStatus::Complete, restored, 0);
             expectGnome(restored);
             EXPECT_EQ(Owned(kTopUnit), topOwned + 2);
             EXPECT_EQ(Counter(), "2/2") << "a gnome's build takes no avatar";
             expectBalances();
         }},
        {"first unit flown in", [&] { fly(false); },
         [&](bool) { ExpectCastle({CStatus::BuildFill, slots, kGAExp, 1, false}); }},
        {"second unit flown in", [&] { fly(false); },
         [&](bool) { ExpectCastle({CStatus::BuildFill, slots, kGAExp, 1, false}); }},
        {"third unit flown in, the screenshot mid-flight", [&] { fly(true); },
         [&](bool) { ExpectCastle({CStatus::BuildFill, slots, kGAExp, 1, false}); }},
        {"fourth unit flown in, the build tip 0.6 s after the tap",
         [&] {
             ASSERT_NO_FATAL_FAILURE(fly(false)); // 0.55 s since the tap
             GsHomeCastle* castle = Castle();
             EXPECT_EQ(castle->Status, CStatus::BuildWait) << "waiting for its build once the fourth slot is taken";
             EXPECT_FALSE(BuildTipFor(castle));
             EXPECT_EQ(SlotIcons(castle).size(), 4u);
             StepSeconds(0.1f);
             EXPECT_TRUE(BuildTipFor(castle)) << Errors();
             EXPECT_TRUE(SlotIcons(castle).empty());
             EXPECT_EQ(Units(kTopUnit).size(), 0u);
         },
         [&](bool restored) {
             ExpectCastle({CStatus::BuildWait, {}, kGAExp, 1, false});
             EXPECT_EQ(BuildTipFor(Castle()), !restored) << "a tip is not saved";
             expectBalances();
         }},
        {"castle build started by its tip",
         [&] {
             GsHomeCastle* castle = Castle();
             LookAt(castle->Position());
             if (!BuildTipFor(castle)) {
                 TapItem(castle);
                 StepSeconds(0.3f);
             }
             ASSERT_TRUE(BuildTipFor(castle)) << Errors();
             TapTipButton(BuildTip());
             StepSeconds(0.3f);
             jobEnd = castle->Timer()->EndTime();
         },
         [&](bool) {
             ExpectCastle({CStatus::BuildIng, {}, kGAExp, 1, false});
             GsHomeCastle* castle = Castle();
             EXPECT_EQ(castle->Timer()->EndTime(), jobEnd);
             EXPECT_LE(castle->Timer()->Last(), 120);
             EXPECT_GE(castle->Timer()->Last(), 120 - kStepsAndStarts);
             EXPECT_EQ(castle->ToData()["Timer"], jobEnd);
             EXPECT_TRUE(Seated(castle));
             EXPECT_EQ(Counter(), "1/2");
             expectBalances();
         }},
        {"castle built two minutes later, its bubble 3 s on",
         [&] {
             ClockStep(Castle()->Timer()->Last()); // built within this second
             want.coin += 100;
             want.exp += 50;
             EXPECT_EQ(Castle()->Status, CStatus::GAReward);
             EXPECT_FALSE(BubbleShown(Castle())) << "not before 3 s";
             StepSeconds(1.f);
             EXPECT_EQ(Now(), want) << "paid";
             EXPECT_FALSE(BubbleShown(Castle()));
             StepSeconds(1.5f);
             EXPECT_TRUE(BubbleShown(Castle()));
         },
         [&](bool) {
             ExpectCastle({CStatus::GAReward, {}, kGAExp, 1, true});
             EXPECT_EQ(BubblePrice(Castle()), "[3]6") << "[3] is the energy icon";
             EXPECT_EQ(Owned(kCastle), castleOwned + 1);
             EXPECT_EQ(Counter(), "2/2") << "its avatar is back";
             expectBalances();
         }},
        {"the bubble's button runs the generator",
         [&] {
             GsHomeCastle* castle = Castle();
             LookAt(castle->Position());
             const std::set<std::string> before = FreeCells();
             const Balances was = Now();
             TapTipButton(Bubble(castle));
             StepSeconds(2.f);
             want = Now(); // the energy may have recovered a point meanwhile: the run's price is checked here
             EXPECT_EQ(was.energy - want.energy, 6);
             const auto drops = DropsSince(before);
             EXPECT_EQ(drops.size(), 2u) << "two drops";
             EXPECT_TRUE(OnNearestFree(drops, castle->Grid(), before));
             for (const auto& [key, id] : drops) generated.insert(key);
             jobEnd = castle->Timer()->EndTime();
         },
         [&](bool) {
             ExpectCastle({CStatus::GADoing, {}, kGAExp, 1, false});
             GsHomeCastle* castle = Castle();
             EXPECT_EQ(castle->Timer()->EndTime(), jobEnd);
             EXPECT_LE(castle->Timer()->Last(), 540);
             EXPECT_GE(castle->Timer()->Last(), 540 - kStepsAndStarts);
             EXPECT_FALSE(Seated(castle)) << "the rest takes no avatar";
             for (const std::string& key : generated) EXPECT_TRUE(Map().items.Contains(key)) << key;
             expectBalances();
         }},
        {"the material fed to it",
         [&] {
             GsHomeCastle* castle = Castle();
             Goods* material = Find(kMaterial);
             ASSERT_NE(material, nullptr);
             LookAt(castle->Position());
             ASSERT_NO_FATAL_FAILURE(DragByTouch(material->Grid(), castle->Grid()));
             StepSeconds(1.f);
         },
         [&](bool) {
             ExpectCastle({CStatus::GADoing, {}, kGAExp + 10, 2, false});
             EXPECT_EQ(Find(kMaterial), nullptr) << "eaten";
             EXPECT_EQ(Castle()->Timer()->EndTime(), jobEnd) << "the rest runs on";
             expectBalances();
         }},
        {"its dialog's Buy ends the rest",
         [&] {
             GsHomeCastle* castle = Castle();
             LookAt(castle->Position());
             TapItem(castle);
             StepSeconds(0.5f);
             CastleGADlg* dlg = Kelvo::UIDlgMgr::GetDlg<CastleGADlg>();
             ASSERT_TRUE(dlg && dlg->IsShowing()) << Errors();
             std::string stars;
             for (const auto& star : dlg->stars) stars += star ? star->GetText() : "?";
             EXPECT_EQ(stars, "★★☆☆☆");
             EXPECT_EQ(dlg->lblExp->GetText(), "0/160");
             const int price = ResFunc::Ins().GemsBySecond(castle->Timer()->Last());
             EXPECT_GT(price, 0);
             EXPECT_EQ(dlg->lblPrice->original, "[2]" + std::to_string(price));
             TapButton(dlg->btnBuy.Get());
             StepSeconds(0.5f);
             EXPECT_FALSE(dlg->IsShowing());
             want.gem -= price;
             StepSeconds(1.5f); // the rest is over on the frame after its end
         },
         [&](bool) {
             ExpectCastle({CStatus::GAReward, {}, kGAExp + 10, 2, true});
             EXPECT_EQ(BubblePrice(Castle()), "[3]7") << "the next run at the new level's price";
             EXPECT_EQ(Now().gem, want.gem);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(r.act());
        ASSERT_NO_FATAL_FAILURE(r.expect(false));
        ASSERT_NO_FATAL_FAILURE(RestartTwice([&] { r.expect(true); }));
        EXPECT_EQ(Castle()->Coord(), castleKey);
    }
    EXPECT_EQ(Errors(), "");
}

// A quit inside one of the road's short waits, from the fixture save changed as the row says: what the
// file holds then, and what the restart makes of it. Waits whose end the restart runs at once (a build
// whose gnome covered it) write another file the second time.
class CastleWaitTest;
struct Wait {
    const char* name;
    std::function<void(Json& goods, CastleWaitTest& t)> save; // changes to the fixture's items
    std::function<void(CastleWaitTest& t)> act;              // the touches that end inside the wait
    std::function<void(CastleWaitTest& t)> restored;
    bool same; // the second exit writes the file of the first
};

void PrintTo(const Wait& w, std::ostream* out) {
    *out << w.name;
}

// The rows' lambdas stand outside the fixture: what they use is made public here.
class CastleWaitTest : public CastleRoadTest, public ::testing::WithParamInterface<Wait> {
public:
    using CastleRoadTest::BuildTipFor;
    using CastleRoadTest::ExpectCastle;
    using CastleRoadTest::Units;
    using CastleRoadTest::Castle;
    using CastleRoadTest::Gnome;
    using CastleRoadTest::SlotIcons;
    using CastleRoadTest::BubbleShown;
    using CastleRoadTest::m_Layout;
    using CastleRoadTest::SavedItem;
    using CastleRoadTest::Errors;

    void TapTopUnit() {
        std::vector<GsHomeUnit*> tops = Units(kTopUnit, kUnitComplete);
        ASSERT_FALSE(tops.empty());
        LookAt(tops.front()->Position());
        TapItem(tops.front());
    }
    void DragGnomeOn(Goods* target) {
        ASSERT_TRUE(target && Gnome());
        LookAt(target->Position());
        ASSERT_NO_FATAL_FAILURE(DragByTouch(Gnome()->Grid(), target->Grid()));
    }
    void MergeLine(int line) {
        const std::vector<std::string>& cells = m_Layout.lines[line];
        LookAt(Map().grids.At(cells[1])->Position());
        ASSERT_NO_FATAL_FAILURE(DragByTouch(CellOf(cells[0]), CellOf(cells[1])));
        StepSeconds(1.5f);
    }
    GsHomeUnit* UnitOn(const std::string& key) {
        return Map().items.Contains(key) ? dynamic_cast<GsHomeUnit*>(Map().items.At(key).Get()) : nullptr;
    }
    void Step(float s) { StepSeconds(s); }
    Balances m_Before{}; // the balances at the quit
};

TEST_P(CastleWaitTest, AQuitInsideTheWaitRestoresWhatTheFileHolds) {
    const Wait& w = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOnCastle([&](Json& goods) { w.save(goods, *this); }));
    ASSERT_NO_FATAL_FAILURE(w.act(*this));
    m_Before = Now();
    ASSERT_NO_FATAL_FAILURE(RestartTwice([&] { w.restored(*this); }, w.same));
    EXPECT_EQ(Errors(), "");
}

// A castle that waits for its build: the fill's end has run, as a castle saved waiting would be.
void CastleWaiting(Json& goods, CastleWaitTest& t) {
    const auto& l = t.m_Layout;
    goods[l.castle] = {{"Id", "HOME_A5"}, {"Status", 2}, {"GAExp", 70}};
    for (const std::string& key : l.topUnits) goods.erase(key);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, CastleWaitTest,
    ::testing::Values(
        // A quarter second into the first flight: the slot is the castle's, the unit no longer on the
        // board; the restart draws the slot's icon.
        Wait{"MidFlight", [](Json&, CastleWaitTest&) {},
             [](CastleWaitTest& w) {
                 ASSERT_NO_FATAL_FAILURE(w.TapTopUnit());
                 w.Step(0.25f);
             },
             [](CastleWaitTest& w) {
                 w.ExpectCastle({CStatus::BuildFill, {1, 0, 0, 0}, 70, 1, false});
                 EXPECT_EQ(w.Units("HOME_A4").size(), 1u) << "the flown unit is not saved";
             },
             true},
        // The fourth flight landed, the fill's end 0.6 s after the tap not yet run: the file holds a
        // castle waiting for its build; the restart shows its hint and keeps the tip closed.
        Wait{"BetweenTheFourthSlotAndTheFillsEnd",
             [](Json& goods, CastleWaitTest& t) {
                 const auto& l = t.m_Layout;
                 goods[l.castle]["Status"] = 1;
                 goods[l.castle]["Unit"] = {1, 1, 1, 0};
                 goods.erase(l.topUnits[1]);
             },
             [](CastleWaitTest& w) {
                 ASSERT_EQ(w.SlotIcons(w.Castle()).size(), 3u);
                 ASSERT_NO_FATAL_FAILURE(w.TapTopUnit());
                 w.Step(0.55f);
                 ASSERT_EQ(w.Castle()->Status, CStatus::BuildWait);
                 ASSERT_FALSE(w.BuildTipFor(w.Castle())) << "the fill has not ended";
             },
             [](CastleWaitTest& w) {
                 w.ExpectCastle({CStatus::BuildWait, {}, 70, 1, false});
                 EXPECT_TRUE(w.SlotIcons(w.Castle()).empty());
                 EXPECT_FALSE(w.BuildTipFor(w.Castle()));
                 EXPECT_TRUE(w.Units("HOME_A4").empty());
             },
             true},
        // Built by the gnome's hour and quit before the bubble's 3 s: the restart shows the bubble.
        Wait{"BetweenTheBuildAndTheBubble", CastleWaiting,
             [](CastleWaitTest& w) {
                 ASSERT_NO_FATAL_FAILURE(w.DragGnomeOn(w.Castle()));
                 w.Step(2.f); // the pause, the build's end
                 ASSERT_EQ(w.Castle()->Status, CStatus::GAReward) << w.Errors();
                 ASSERT_FALSE(w.BubbleShown(w.Castle()));
             },
             [](CastleWaitTest& w) {
                 w.ExpectCastle({CStatus::GAReward, {}, 70, 1, true});
                 EXPECT_EQ(w.Gnome()->lastTimeSec, 3600 - 120);
             },
             true},
        // Inside the gnome's pause on the castle: the gnome is saved with its hour less the build under
        // the cell it would land on, the castle building with nothing left, so the restart finishes it.
        Wait{"GnomePausedOnTheCastle", CastleWaiting,
             [](CastleWaitTest& w) {
                 ASSERT_NO_FATAL_FAILURE(w.DragGnomeOn(w.Castle()));
                 w.Step(0.3f);
                 ASSERT_EQ(w.Castle()->Status, CStatus::BuildIng);
             },
             [](CastleWaitTest& w) {
                 GsEPGnome* gnome = w.Gnome();
                 ASSERT_NE(gnome, nullptr) << "the paused gnome is saved";
                 EXPECT_EQ(w.SavedItem(gnome->Coord()).value("Remain", -1), 3600 - 120) << "under its cell";
                 EXPECT_EQ(gnome->lastTimeSec, 3600 - 120);
                 w.Step(3.f); // the restored build's end and its bubble's delay
                 w.ExpectCastle({CStatus::GAReward, {}, 70, 1, true});
                 EXPECT_EQ(Now().coin, w.m_Before.coin + 100) << "paid once, at the restart";
                 EXPECT_EQ(Now().exp, w.m_Before.exp + 50);
             },
             false},
        // Inside the gnome's pause on a merged unit: the same for the unit.
        Wait{"GnomePausedOnAUnit", [](Json&, CastleWaitTest&) {},
             [](CastleWaitTest& w) {
                 ASSERT_NO_FATAL_FAILURE(w.MergeLine(0));
                 GsHomeUnit* unit = w.UnitOn(w.m_Layout.lines[0][1]);
                 ASSERT_TRUE(unit && unit->Status == UStatus::Original);
                 ASSERT_NO_FATAL_FAILURE(w.DragGnomeOn(unit));
                 w.Step(0.3f);
                 ASSERT_EQ(unit->Status, UStatus::Building);
             },
             [](CastleWaitTest& w) {
                 GsEPGnome* gnome = w.Gnome();
                 ASSERT_NE(gnome, nullptr) << "the paused gnome is saved";
                 EXPECT_EQ(w.SavedItem(gnome->Coord()).value("Remain", -1), 3600 - 60);
                 w.Step(1.f);
                 GsHomeUnit* unit = w.UnitOn(w.m_Layout.lines[0][1]);
                 ASSERT_NE(unit, nullptr);
                 EXPECT_EQ(unit->Status, UStatus::Complete) << "the covered build ends at the restart";
                 EXPECT_EQ(Now().coin, w.m_Before.coin + 40);
                 EXPECT_EQ(Now().exp, w.m_Before.exp + 20);
             },
             false},
        // The same on a top unit the file left unbuilt: its gnome is saved under its landing cell too.
        Wait{"GnomePausedOnARestoredUnit",
             [](Json& goods, CastleWaitTest& t) { goods[t.m_Layout.topUnits[0]]["Status"] = 0; },
             [](CastleWaitTest& w) {
                 GsHomeUnit* unit = w.UnitOn(w.m_Layout.topUnits[0]);
                 ASSERT_TRUE(unit && unit->Status == UStatus::Original);
                 ASSERT_NO_FATAL_FAILURE(w.DragGnomeOn(unit));
                 w.Step(0.3f);
                 ASSERT_EQ(unit->Status, UStatus::Building);
             },
             [](CastleWaitTest& w) {
                 GsEPGnome* gnome = w.Gnome();
                 ASSERT_NE(gnome, nullptr) << "the paused gnome is saved";
                 EXPECT_EQ(w.SavedItem(gnome->Coord()).value("Remain", -1), 3600 - 60);
                 w.Step(1.f);
                 GsHomeUnit* unit = w.UnitOn(w.m_Layout.topUnits[0]);
                 ASSERT_NE(unit, nullptr);
                 EXPECT_EQ(unit->Status, UStatus::Complete);
                 EXPECT_EQ(Now().coin, w.m_Before.coin + 40);
             },
             false}),
    [](const ::testing::TestParamInfo<Wait>& info) { return std::string(info.param.name); });

} // namespace
} // namespace PlayThrough
