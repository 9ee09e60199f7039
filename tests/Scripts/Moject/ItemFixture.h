#pragma once
#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Support/EngineTest.h"

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoR.h"
#include "Scripts/Pools/ResEMerge.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <string>

// An item kind that counts the base operations the board and the clips call.
class ProbeGoods : public Tidewold::Goods {
public:
    int moveEnds = 0;
    int genBegins = 0;
    int genOvers = 0;
    int statusChecks = 0;

    void OnMoveEnd() override {
        ++moveEnds;
        Goods::OnMoveEnd();
    }
    void OnAnimGenBegin() override {
        ++genBegins;
        Goods::OnAnimGenBegin();
    }
    void OnAnimGenOver() override {
        ++genOvers;
        Goods::OnAnimGenOver();
    }
    void StatusCheck() override { ++statusChecks; }
};

// A headless game scene with what a board item leans on: a map with tiles placed by hand, the render
// order, the tutorial flag, the item art holder with two short appear clips, and a pool manager with
// the badge template. Items are made from the "TestMoj" template: a collider and an animator on the
// root, the picture on a child "Icon".
class ItemTest : public TestSupport::EngineTest {
protected:
    static constexpr const char* kItemTemplate = "TestMoj";
    static constexpr const char* kPooledItem = "TestMojPooled";
    static constexpr float kZoomTime = 0.35f;
    static constexpr float kStayTime = 0.05f;

    Tidewold::ResDesign* design = nullptr;
    Tidewold::GMapMap* map = nullptr;
    Tidewold::GWoldGameSortOrder* order = nullptr;
    Tidewold::GWoldGuide* guide = nullptr;
    Tidewold::ResEMerge* res = nullptr;
    Kelvo::MonoPoolMgr* pool = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The hubs outlive a test; handlers of the last one must not run here.
        Tidewold::EvMoject::Reset();
        Tidewold::EvActive::Reset();
        Engine::Templates::Register(kItemTemplate, BuildItem);
        Engine::Templates::Register(kPooledItem, [](Engine::SceneObject& o) {
            BuildItem(o);
            o.AddComponent<ProbeGoods>();
        });
        Engine::Templates::Register(Tidewold::MonoR::GTipHomeTips, [](Engine::SceneObject& o) {
            Engine::SceneObject::Create("Ico", &o)->AddComponent<Engine::SpriteRenderer>();
        });
        {
            Engine::BuildScope scope; // the scene's values are set before anything wakes
            design = Engine::SceneObject::Create("Design")->AddComponent<Tidewold::ResDesign>();
            design->SetTables(Tables());
            map = Engine::SceneObject::Create("Map")->AddComponent<Tidewold::GMapMap>();
            order = Engine::SceneObject::Create("SortOrder")->AddComponent<Tidewold::GWoldGameSortOrder>();
            guide = Engine::SceneObject::Create("Guide")->AddComponent<Tidewold::GWoldGuide>();
            res = Engine::SceneObject::Create("ResEMerge")->AddComponent<Tidewold::ResEMerge>();
            res->animGsGenZoom = Appear("GsGenZoom", kZoomTime);
            res->animGsGenStay = Appear("GsGenStay", kStayTime);
            res->spAtvExp = Engine::SpriteLibrary::Get("spAtvExp");
            pool = Engine::SceneObject::Create("Pools")->AddComponent<Kelvo::MonoPoolMgr>();
            pool->templateList = {Tidewold::MonoR::GTipHomeTips, kPooledItem};
        }
        design->MapMajorLoad();
        Tidewold::OwnMapMajor::Load(); // no file: a new tree, and the last test's tree is gone
        Tidewold::OwnMapMajor::Ins().Profile.Level = 5;
        Engine::Log::ClearCaptured();
    }

    static void BuildItem(Engine::SceneObject& o) {
        o.AddComponent<Engine::BoxCollider2D>();
        o.AddComponent<Engine::Animator>();
        Engine::SceneObject::Create("Icon", &o)
            ->AddComponent<Engine::SpriteRenderer>()
            ->SetSortingLayerID(Engine::SortingLayer::Goods);
    }

    // An appear clip with its two events and nothing after.
    static std::shared_ptr<const Engine::AnimatorController> Appear(const std::string& name, float length) {
        auto clip = Engine::AnimationClip::Create(name, length);
        clip->Scale({{0, {0, 0, 1}}, {length, {1, 1, 1}}})
            .Event(0, "OnAnimGenBegin")
            .Event(length, "OnAnimGenOver");
        auto c = Engine::AnimatorController::Create(name);
        c->State(name, clip);
        return c;
    }

    static Tidewold::DesignTables Tables() {
        using DesignRows::Append;
        using DesignRows::Row;
        using Tidewold::DGoodsType;
        Tidewold::DesignTables t;
        Append(t.XlsGoods, Row("BOX_A1", DGoodsType::BOX, "A", 1, 1));
        Append(t.XlsGoods, Row("BOX_A2", DGoodsType::BOX, "A", 2));
        Append(t.XlsGoods, Row("RE_A1", DGoodsType::RE, "A", 1));
        for (int i = 0; i < 8; ++i)
            t.XlsShare.Levels.push_back({100 + i, 10 * i * i, {}});
        return t;
    }

    // A tile of the map under its cell key, standing at the position.
    Tidewold::GMapTile* Tile(const std::string& key, Engine::Vector3 position,
                             Engine::Vector2Int coord = {}) {
        auto* tile = Engine::SceneObject::Create(key, map->GetObject())->AddComponent<Tidewold::GMapTile>();
        tile->Data.coord = coord;
        tile->Data.position = position.XY();
        tile->GetTransform()->SetPosition(position);
        map->grids.Put(key, tile);
        return tile;
    }

    static const Tidewold::DGoodsItem& Row(const std::string& id) {
        return *Tidewold::ResFunc::Ins().GoodsById(id);
    }

    // An item of the row built the factory's way, standing on the cell, not yet appeared.
    template <typename T = ProbeGoods>
    T* Item(const std::string& id, const std::string& key,
            Tidewold::Goods::GenBy genBy = Tidewold::Goods::GenBy::Map) {
        Engine::SceneObject* o = Engine::Instantiate(kItemTemplate, map->GetObject());
        T* goods = o->AddComponent<T>();
        goods->OnBuild(Row(id), genBy);
        goods->Coord(key);
        if (goods->Tile()) goods->SetPosition(*goods->Tile());
        return goods;
    }

    static bool ColliderOn(Tidewold::Goods* goods) {
        return goods->GetComponent<Engine::BoxCollider2D>()->IsEnabled();
    }
};
