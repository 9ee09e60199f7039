/*
 * Prepares a board for tooltip tests: setup resets the profile and date events, builds the small
 * board, waits for the word table and last starts recording shortages. Tests then put a
 * controllable item on a free cell, switch the running buff, and read pool parking or the top of a
 * picture. Profile, buff and events are reached through shared instances, so a change made here is
 * seen by the game code under test.
 */
#pragma once
#include "Support/BoardFixture.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/ObjPool/MonoPoolTag.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <string>
#include <utility>
#include <vector>

// An item kind that says whether the guide arrow may show over it and counts its taps.
class HoverKind : public Tidewold::Goods {
public:
    bool arrowOk = false;
    int taps = 0;

    bool GTipArrowVerify() override { return arrowOk; }
    void OnTapClick() override { ++taps; }
};

// The small board with the tips' pools, the words and the sample steps of speed-up prices; shortages
// are recorded.
class TipBoard : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kFree{3, 1};
    static constexpr Cell kFree2{4, 1};

    std::vector<std::pair<Tidewold::DReward::Type, int>> lacks;

    void SetUp() override {
        BoardFixture::SetUp();
        // Both resets come before the shortage handler is added below; a later reset would drop it
        // too.
        Tidewold::EvProfile::Reset();
        Kelvo::EvDate::Reset();
        Tidewold::DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        BuildBoard(t);
        auto* words = Engine::SceneObject::Create("MonoLocalize");
        // The object stays inactive until its table list is set, so the component wakes with the
        // list in place.
        words->SetActive(false);
        words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {Kelvo::LocalR::Table::Word};
        words->SetActive(true);
        // Loading takes frames: the loop stops once the table is found and gives up after 100
        // steps.
        for (int i = 0; i < 100 && !Kelvo::MonoLocalize::Ins->_stringTables.Find(Kelvo::LocalR::Table::Word); ++i)
            Step();
        Tidewold::EvProfile::Ins().OnLackOf.Add(map, [this](Tidewold::DReward::Type type, int n) {
            lacks.emplace_back(type, n);
        });
    }

    // A kind on the free cell, appeared.
    HoverKind* Place(Cell c) {
        Engine::SceneObject* o = Engine::Instantiate("Moj", map->TranMoj ? map->TranMoj->GetObject() : nullptr);
        auto* kind = o->AddComponent<HoverKind>();
        kind->OnBuild(*Tidewold::ResFunc::Ins().GoodsById("EP_A1"), Tidewold::Goods::GenBy::Restore);
        // The cell is claimed first because the position is then read from Tile(). A refused cell
        // gives null, which callers must expect.
        if (!Tidewold::GWoldGameAR::MojTileChanged(kind, Key(c.x, c.y), false)) return nullptr;
        kind->SetPosition(*kind->Tile());
        return kind;
    }

    static Tidewold::OwnProfile& Profile() { return Tidewold::OwnMapMajor::Ins().Profile; }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
    static void SetBuff(Tidewold::BufferType type) {
        auto& buffer = Tidewold::OwnMapMajor::Ins().Active.Buffer;
        buffer.Id = type;
        // With Now() at 1000, a running kind gets Trigger 999 and Time 4600, so it has already
        // begun and has an hour left; Empty gets Time 0.
        buffer.Trigger = Now() - 1;
        buffer.Time = type == Tidewold::BufferType::Empty ? 0 : Now() + 3600;
    }
    static bool Parked(Engine::SceneObject* o) {
        // A null object, or one without a pool tag, counts as not parked.
        auto* tag = o ? o->GetComponent<Kelvo::MonoPoolTag>() : nullptr;
        return tag && tag->parked;
    }
    // The top of the item's picture in world y.
    static float Top(Tidewold::Goods* g) {
        Engine::Rect r;
        // When the icon yields no bounds, the item's own y is used instead.
        return g->Icon()->WorldBounds(r) ? r.YMax() : g->Position().y;
    }
};
