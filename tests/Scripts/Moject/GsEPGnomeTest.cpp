// The gnome on the small fixture board: its budget restored and saved, its bar and time tips, and its
// leaving by every path.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"
#include "Scripts/Moject/GsEPGnome.h"

#include <filesystem>
#include <functional>
#include <string>

using namespace Tidewold;

namespace {

// Free on the small board: (0,2) and (3..4, 1..3). The gnome stands on (3,1).
class GsEPGnomeTest : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kAt{3, 1};
    // Text searched for in the captured log. Counting its lines is how the leaving test tells one
    // request for the pack from two.
    static constexpr const char* kPackCheck = "AtvPkgMgr.CheckGnomeEP true";

    // Adds a two-level chain, EP_E1 and EP_E2, to the small design. The size is read before
    // anything is appended: with 10 rows, size + 1 is 11, the zero-based place EP_E2 gets after
    // EP_E1 takes 10, so the two must be appended in this order.
    static DesignTables Design() {
        DesignTables t = SmallDesign();
        DGoodsItem low = DesignRows::Row("EP_E1", DGoodsType::EP, "E", 1, static_cast<int>(t.XlsGoods.Goods.size()) + 1);
        DGoodsItem top = DesignRows::Row("EP_E2", DGoodsType::EP, "E", 2);
        for (DGoodsItem* r : {&low, &top}) {
            r->Template = "Moj";
            DesignRows::Append(t.XlsGoods, *r);
        }
        return t;
    }

    // Leaves a save file on disk alone, which Restored needs for its second start. Cases that want
    // a fresh game go through BuildNew.
    void Build() {
        BuildBoard(Design());
        Step();
    }

    // A new game: no save file from an earlier case.
    void BuildNew() {
        // Removing a file that does not exist is no error, so this also works when nothing has
        // been saved yet.
        std::filesystem::remove(Engine::SaveFileStore::FullPath(OwnArchive::MajorFileName));
        Build();
    }

    // Long enough for every appear and move to end.
    void Settle() { StepSeconds(1.f); }

    GsEPGnome* Put(Cell c = kAt) {
        Goods* g = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById("EP_E2"),
                                                Key(c.x, c.y));
        auto* gnome = dynamic_cast<GsEPGnome*>(g);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that has a result. After a failed cast the caller gets null.
        EXPECT_NE(gnome, nullptr);
        return gnome;
    }

    // Gives null both for a free cell and for a cell holding some other item, so one null check in
    // the caller covers both.
    GsEPGnome* At(Cell c = kAt) const {
        const Engine::Ref<Goods>* found = map->items.Find(Key(c.x, c.y));
        return found ? dynamic_cast<GsEPGnome*>(found->Get()) : nullptr;
    }

    // The gnome's object in a save tree.
    static Json* Saved(Json& tree) {
        return SavedItem(tree, "EP_E2");
    }

    // The exit save of a board with a gnome on (3,1), its object changed by edit, and a new start on
    // the written file.
    GsEPGnome* Restored(const std::function<void(Json&)>& edit) {
        BuildNew();
        Put();
        Settle();
        OwnMapMajor::Ins().Save();
        // The edit is made on a copy of the saved data and reaches the second board only through
        // the written file.
        Json tree = OwnMapMajor::Ins().JsonData;
        Json* saved = Saved(tree);
        EXPECT_NE(saved, nullptr) << "the gnome is not in the save";
        if (saved) edit(*saved);
        WriteSave(tree);
        // Drops what the first board logged, so the errors a test looks for afterwards come from
        // the restore alone.
        Engine::Log::ClearCaptured();
        Build();
        Settle();
        return At();
    }

    // The gnome's "Remain" in the next exit save.
    Json SavedRemain() {
        // Saves first so that the data read below holds the gnome's present budget. If the gnome
        // or its key is absent the result is a null Json, which equals no number, so the caller's
        // comparison fails instead of passing by chance.
        OwnMapMajor::Ins().Save();
        Json tree = OwnMapMajor::Ins().JsonData;
        Json* saved = Saved(tree);
        return saved && saved->contains(Goods::KeyDataRemain) ? (*saved)[Goods::KeyDataRemain] : Json();
    }

    static bool Shown(const Engine::Ref<GTipGnomeTime>& tip) {
        // The ref is tested before it is followed, since it turns false once its tip has been
        // destroyed.
        return tip && tip->GetObject()->ActiveInHierarchy();
    }

    // A shown tip hangs under its gnome at its place and scale, seen through the main camera, drawn
    // just over the gnome.
    static void ExpectHung(GsEPGnome* gnome, const Engine::Ref<GTipGnomeTime>& tip, Engine::Vector3 at) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(Shown(tip));
        Engine::Transform* t = tip->GetTransform();
        EXPECT_EQ(t->Parent(), gnome->GetTransform());
        EXPECT_EQ(t->LocalPosition(), at);
        EXPECT_FLOAT_EQ(t->LocalScale().x, GsEPGnome::TipScale);
        auto* canvas = tip->GetObject()->GetComponentInChildren<Engine::Canvas>(true);
        ASSERT_TRUE(canvas);
        EXPECT_EQ(canvas->WorldCamera.Get(), Engine::Camera::Main());
        EXPECT_EQ(canvas->SortingLayerID(), gnome->Icon()->SortingLayerID());
        EXPECT_EQ(canvas->SortingOrder(), gnome->Icon()->SortingOrder() + 1);
    }
};

// Each row damages or changes the saved budget in one way. A missing or non-integer budget falls
// back to the full 3600 s, while a negative one is kept as read and only its display stops at
// zero.
TEST_F(GsEPGnomeTest, ARestoredGnomeKeepsItsBudgetAndShowsItsBar) {
    struct Row {
        const char* name;
        std::function<void(Json&)> edit;
        int seconds;
        const char* time;
        const char* error;
    };
    // Minutes do not roll over into hours: 3600 s reads "60:00".
    const Row rows[] = {
        {"saved with 1200 s", [](Json& o) { o[Goods::KeyDataRemain] = 1200; }, 1200, "20:00", nullptr},
        {"saved without a budget", [](Json& o) { o.erase(Goods::KeyDataRemain); }, 3600, "60:00", nullptr},
        {"saved overdrawn", [](Json& o) { o[Goods::KeyDataRemain] = -30; }, -30, "00:00", nullptr},
        {"saved with a word", [](Json& o) { o[Goods::KeyDataRemain] = "soon"; }, 3600, "60:00", "no integer"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GsEPGnome* gnome = Restored(r.edit);
        ASSERT_NE(gnome, nullptr);
        EXPECT_EQ(gnome->timeTotalSec, 3600);
        EXPECT_EQ(gnome->lastTimeSec, r.seconds);
        ExpectHung(gnome, gnome->mTipProgress, GsEPGnome::TipProgressAt);
        // 1200 s of 3600 fills a third of the bar; -30 s gives 0, not a negative fill.
        const float share = r.seconds <= 0 ? 0.f : r.seconds / 3600.f;
        EXPECT_FLOAT_EQ(gnome->mTipProgress->progress->GetFillAmount(), share);
        EXPECT_FALSE(gnome->mTipTime);

        // The tap shows the time instead of the bar.
        gnome->OnTapClick();
        Step();
        EXPECT_FALSE(gnome->mTipProgress);
        ExpectHung(gnome, gnome->mTipTime, GsEPGnome::TipTimeAt);
        EXPECT_EQ(gnome->mTipTime->timer->GetText(), r.time);
        EXPECT_FLOAT_EQ(gnome->mTipTime->progress->GetFillAmount(), share);
        // Compared with the raw seconds, so the overdrawn row must save -30 and not the zero its
        // tip displays.
        EXPECT_EQ(SavedRemain(), r.seconds) << "a restart keeps what was read";
        if (r.error)
            EXPECT_TRUE(Engine::Log::CapturedError(r.error));
        else
            EXPECT_FALSE(Engine::Log::CapturedError("Gnome"));
    }
}

TEST_F(GsEPGnomeTest, TapsToggleTheTipsAndADragHidesBothUntilItsEnd) {
    BuildNew();
    Engine::Ref<GsEPGnome> gnome(Put());
    EXPECT_FALSE(gnome->mTipProgress) << "a new gnome shows its bar once it has appeared";
    Settle();
    ASSERT_TRUE(Shown(gnome->mTipProgress));
    // A second ref to the same tip. The member is cleared by the tap, so only this one can show
    // that the object itself was destroyed.
    Engine::Ref<GTipGnomeTime> bar = gnome->mTipProgress;

    gnome->OnTapClick();
    Step();
    EXPECT_FALSE(bar) << "a hidden tip is destroyed";
    EXPECT_TRUE(Shown(gnome->mTipTime));
    Engine::Ref<GTipGnomeTime> time = gnome->mTipTime;
    gnome->OnTapClick();
    Step();
    EXPECT_FALSE(time);
    EXPECT_TRUE(Shown(gnome->mTipProgress));
    EXPECT_FALSE(gnome->mTipTime);

    // A finger down alone leaves the tips.
    gnome->OnTapDown();
    EXPECT_TRUE(Shown(gnome->mTipProgress));

    // Dragged with its time shown: both tips go, the bar comes back where the move ends.
    gnome->OnTapClick();
    Step();
    ASSERT_TRUE(Shown(gnome->mTipTime));
    gnome->OnTapMoveBegin();
    Step();
    EXPECT_FALSE(gnome->mTipProgress);
    EXPECT_FALSE(gnome->mTipTime);
    // The drop on the free cell (4,3) starts a move that takes longer than the single frame
    // stepped next, so the check after it catches the gnome on its way.
    GWoldGameAR::ItemInMapChangeByTapHang(gnome.Get(), Key(4, 3));
    Step();
    EXPECT_FALSE(gnome->mTipProgress) << "the bar waits for the move's end";
    Settle();
    EXPECT_EQ(gnome->Coord(), Key(4, 3));
    ExpectHung(gnome.Get(), gnome->mTipProgress, GsEPGnome::TipProgressAt);
    EXPECT_FALSE(gnome->mTipTime);
    EXPECT_FALSE(Engine::Log::CapturedError("Gnome"));
}

TEST_F(GsEPGnomeTest, SpentTimeIsSavedAndShownNextTime) {
    GsEPGnome* gnome = Restored([](Json& o) { o[Goods::KeyDataRemain] = 1200; });
    ASSERT_NE(gnome, nullptr);
    gnome->UseTime(200);
    EXPECT_EQ(SavedRemain(), 1000);
    gnome->OnTapClick();
    Step();
    ASSERT_TRUE(Shown(gnome->mTipTime));
    // 1200 - 200 leaves 1000 s, which is 16 min 40 s.
    EXPECT_EQ(gnome->mTipTime->timer->GetText(), "16:40");

    // A build longer than the budget leaves it overdrawn, shown empty.
    gnome->UseTime(1500);
    // 1000 - 1500 = -500: the debt is saved in full, not cut off at zero.
    EXPECT_EQ(SavedRemain(), -500);
    // The time tip is still open from before. The first tap swaps it for the bar, the second opens
    // a new time tip that shows the changed budget.
    gnome->OnTapClick();
    gnome->OnTapClick();
    Step();
    ASSERT_TRUE(Shown(gnome->mTipTime));
    EXPECT_EQ(gnome->mTipTime->timer->GetText(), "00:00");
    EXPECT_FLOAT_EQ(gnome->mTipTime->progress->GetFillAmount(), 0.f);
}

TEST_F(GsEPGnomeTest, EveryWayOffTheBoardTakesTheTipsAndAsksForThePackOnce) {
    struct Row {
        const char* name;
        std::function<void(GsEPGnome*)> before;
        std::function<void(GsEPGnome*)> remove;
    };
    // The way the shovel and a throw in an item's place take an item.
    const auto despawn = [](GsEPGnome* g) {
        GWoldGameAR::MojTileRemove(g);
        g->DeSpawn();
    };
    const Row rows[] = {
        {"resting with its bar", nullptr, despawn},
        {"with its time shown", [](GsEPGnome* g) { g->OnTapClick(); }, despawn},
        {"taken twice", nullptr,
         [&](GsEPGnome* g) {
             // Both despawns fall in the same frame; the second must not ask for the pack again.
             despawn(g);
             g->DeSpawn();
         }},
        {"while it is thrown to another cell",
         [this](GsEPGnome* g) {
             // Only one frame is stepped between this throw and the removal, so the gnome is taken
             // before its move can end.
             GWoldGameAR::ItemInMapChangeByTapHang(g, Key(4, 3));
             EXPECT_TRUE(g->isMoving());
         },
         despawn},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BuildNew();
        Engine::Ref<GsEPGnome> gnome(Put());
        Settle();
        if (r.before) r.before(gnome.Get());
        Step();
        // Copies held outside the gnome, so they can still be asked about the tips after it is
        // gone.
        Engine::Ref<GTipGnomeTime> bar = gnome->mTipProgress, time = gnome->mTipTime;
        // At least one tip must exist here, because an empty ref would also pass the destruction
        // checks below.
        EXPECT_TRUE(bar || time);
        Engine::Log::ClearCaptured();

        // Read before the removal and from the gnome itself, since one row has sent it away from
        // the cell it was put on.
        const std::string cell = gnome->Coord();
        r.remove(gnome.Get());
        EXPECT_TRUE(map->empties.Contains(cell));
        // No frame has run since the removal, so the request must come from the removal call
        // itself. The count after Settle then catches a late second one.
        EXPECT_EQ(Engine::Log::CapturedCount(kPackCheck), 1u);
        Settle();
        EXPECT_FALSE(gnome);
        EXPECT_FALSE(bar);
        EXPECT_FALSE(time);
        EXPECT_EQ(Engine::Log::CapturedCount(kPackCheck), 1u) << "the pack is asked for once";
        EXPECT_FALSE(Engine::Log::CapturedError("Gnome"));
    }
}

} // namespace
