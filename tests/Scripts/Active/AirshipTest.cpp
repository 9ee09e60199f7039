/*
 * Restores airships from save records into a small map scene and checks what is built and what
 * stays untouched in the save. Restore makes one cell for each known goods entry, starting with
 * the hidden template cell, turns the saved thousandths into a position, parks the ship under the
 * world canvas and lets it shrink to half size. The ship then reaches its record through Data(),
 * which has to find the right one while the list of airships grows and shrinks. Each test starts
 * from fresh design tables and a new save tree, and the layer numbers it overrides are put back
 * afterwards.
 */
#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/MojIMG.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/SaveJson.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Tidewold;

namespace {

using Json = nlohmann::ordered_json;

// A small game scene for airships: the main camera, the world tip canvas, three goods rows (the
// first icon with an off-centre pivot) and a fresh save tree. Airships are built here the way the
// pooled template is: a canvas child, a button, and a hold whose first child is the hidden cell.
class AirshipTest : public TestSupport::EngineTest {
protected:
    Engine::SceneObject* world = nullptr;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        auto* cam = Engine::SceneObject::Create("Main Camera");
        camera = cam->AddComponent<Engine::Camera>();
        camera->IsMainCamera = true;
        world = Engine::SceneObject::Create<Engine::RectTransform>("TipCanvasWorld");
        world->AddComponent<Engine::Canvas>()->RenderMode = Engine::CanvasRenderMode::WorldSpace;
        // The restore takes the canvas to park under from this component, so it must be in place
        // before a ship is restored.
        Engine::SceneObject::Create("Tran")->AddComponent<GWoldTran>()->TipCanvasWorld = world;

        DesignTables t;
        for (const char* id : {"EP_A1", "EP_B1", "EP_C1"})
            DesignRows::Append(t.XlsGoods, DesignRows::Row(id, DGoodsType::EP, "A", 1));
        auto* design = Engine::SceneObject::Create("Design")->AddComponent<ResDesign>();
        design->SetTables(std::move(t));
        // Comes after SetTables because it works on the tables that were just handed over.
        design->MapMajorLoad();
        // Size and pivot are chosen to differ from a plain centred rectangle, so a test can tell
        // that they were taken from the sprite.
        Engine::SpriteLibrary::Add("ico_EP_A1",
                                   Engine::Sprite::Create("ico_EP_A1", Engine::Texture::Create(80, 60),
                                                          {0, 0, 80, 60}, {0.5f, 0.3f}));

        // What the map looks up when it wakes.
        m_SavedLayers = {GMapMap::LayerMaskTapMoject, GMapMap::SortLayerGoods};
        GMapMap::LayerMaskTapMoject = Engine::Layers::TapMoject;
        GMapMap::SortLayerGoods = Engine::SortingLayer::Goods;

        OwnMapMajor::Load(); // no file: a new tree
        // Done last, so messages from the set-up don't count in tests that look for an error or
        // count messages.
        Engine::Log::ClearCaptured();
    }

    void TearDown() override {
        GMapMap::LayerMaskTapMoject = m_SavedLayers[0];
        GMapMap::SortLayerGoods = m_SavedLayers[1];
        EngineTest::TearDown();
    }

    // The live list itself, not a copy. References to its elements end when the vector grows or an
    // earlier element is erased.
    static std::vector<MMIsland::DAirship>& Records() { return OwnMapMajor::Ins().Island.Airships; }

    // Appends a record read from its save text.
    static MMIsland::DAirship& AddRecord(const std::string& json) {
        MMIsland::DAirship r;
        SaveJson::Read(Json::parse(json), r);
        // The list stores a copy, and the returned reference is good until the next record is
        // added.
        Records().push_back(r);
        return Records().back();
    }

    static void BuildCell(Engine::SceneObject& o) {
        auto* atlas = o.AddComponent<Kelvo::UIAtlas>();
        auto* icon = Engine::SceneObject::Create<Engine::RectTransform>("Icon", &o);
        auto* img = icon->AddComponent<MojIMG>();
        img->image = icon->AddComponent<Engine::Image>();
        img->mRect = icon->GetTransformAs<Engine::RectTransform>();
        auto* label = Engine::SceneObject::Create<Engine::RectTransform>("Label", &o);
        atlas->icon = img->image;
        atlas->label = label->AddComponent<Engine::Text>();
        // Hidden like the pooled cell, so a cell that is active later was switched on by the
        // restore.
        o.SetActive(false);
    }

    // A spawned airship as the board has it before Restore: under the world canvas at scale 0.5.
    Airship* Spawn(bool withCell = true) {
        auto* o = Engine::SceneObject::Create("Airship");
        auto* ship = o->AddComponent<Airship>();
        auto* canvasObj = Engine::SceneObject::Create<Engine::RectTransform>("Canvas", o);
        ship->canvas = canvasObj->AddComponent<Engine::Canvas>();
        auto* btn = Engine::SceneObject::Create<Engine::RectTransform>("BtnOpen", canvasObj);
        ship->btnOpen = btn->AddComponent<Kelvo::UIButton>();
        // Starts switched off, so a button that can be pressed later shows that Restore ran to
        // that point.
        ship->btnOpen->SetInteractable(false);
        auto* hold = Engine::SceneObject::Create<Engine::RectTransform>("Moject", canvasObj);
        ship->moject = hold->GetTransform();
        // Built as the first child of the hold, the place where the restore looks for its
        // template. Without it the hold is left empty.
        if (withCell) Engine::BuildObject("Cell", hold, BuildCell);
        o->SetParent(world, false);
        // Set after parenting, so the local scale is exactly 0.5 whatever the change of parent did
        // to it.
        o->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        return ship;
    }

    // In child order, so index 0 is the former template cell and the copies follow.
    static std::vector<Engine::SceneObject*> Cells(Airship* ship) {
        return ship->moject->GetObject()->Children();
    }
    static std::string Label(Engine::SceneObject* cell) {
        return cell->GetComponent<Kelvo::UIAtlas>()->label->GetText();
    }

private:
    std::vector<int> m_SavedLayers;
};

TEST_F(AirshipTest, UnknownCargoGetsNoCellAndTheRecordIsWrittenBackUnchanged) {
    const std::string saved = R"({"Goods":{"GONE_9":4,"EP_B1":2},"Position":{"x":25000.0,"y":3000.0}})";
    AddRecord(saved);
    // Taken after the record was read in, so any change in the text comes from Restore and not
    // from parsing.
    const std::string before = SaveJson::Write(OwnMapMajor::Ins()).dump();
    Airship* ship = Spawn();
    ship->Restore(Records()[0]);

    EXPECT_TRUE(Engine::Log::CapturedError("GONE_9"));
    auto cells = Cells(ship);
    ASSERT_EQ(cells.size(), 1u); // the known goods took the template cell, the unknown none
    EXPECT_EQ(cells[0]->Name(), "EP_B1");
    EXPECT_TRUE(cells[0]->ActiveSelf());
    EXPECT_EQ(Label(cells[0]), "x2");

    const Engine::Vector3 at = ship->GetTransform()->Position();
    // The saved x of 25000 is 25 on the map, which is too far out and is replaced by a random
    // value from -5 to 5. The y of 3000 is within bounds and becomes 3.
    EXPECT_GE(at.x, -5.f);
    EXPECT_LE(at.x, 5.f);
    EXPECT_FLOAT_EQ(at.y, 3.f);
    EXPECT_EQ(SaveJson::Write(OwnMapMajor::Ins()).dump(), before);
    // The unknown goods and the far-off x are both still in the record: the restore corrects what
    // is shown, never what is saved, so cargo without a design row survives the next save.
    EXPECT_EQ(SaveJson::Write(Records()[0]).dump(), saved);
}

TEST_F(AirshipTest, ASavedPositionFarOffTheMapComesBackNearTheCentreFromTheSharedRandom) {
    struct Case {
        float x, y; // saved, thousandths
        float wantX, wantY;
    };
    // The scripted draw 0 gives -5 and 1 gives 5, so a replaced coordinate shows where it came from.
    const Case cases[] = {
        {25000, 3000, -5, 3},   {-19999, 24999, -19.999f, 24.999f}, {20000, 0, -5, 0}, {0, -25000, 0, -5},
        {-30000, 90000, -5, 5}, {1500, -250, 1.5f, -0.25f},
    };
    for (const Case& c : cases) {
        Records().clear();
        // Has no goods, which keeps the scattering of cells out of a test about positions.
        MMIsland::DAirship r;
        r.Position = {c.x, c.y};
        Records().push_back(r);
        Engine::Random::ScriptFloats({0.f, 1.f});
        Airship* ship = Spawn();
        ship->Restore(Records()[0]);
        const Engine::Vector3 at = ship->GetTransform()->Position();
        EXPECT_NEAR(at.x, c.wantX, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(at.y, c.wantY, 1e-4f) << c.x << "," << c.y;
        EXPECT_EQ(at.z, 0.f);
        EXPECT_EQ(Records()[0].Position, Engine::Vector2(c.x, c.y)); // the record keeps its value
        // A case that replaces fewer than two coordinates leaves scripted draws unused; this
        // discards them.
        Engine::Random::ScriptFloats({});
    }
}

TEST_F(AirshipTest, RestoredAirshipsStayBoundToTheirRecordsAsTheListGrowsAndShrinks) {
    AddRecord(R"({"Goods":{"EP_A1":1}})");
    AddRecord(R"({"Goods":{"EP_B1":2}})");
    Airship* first = Spawn();
    first->Restore(Records()[0]);
    Airship* second = Spawn();
    second->Restore(Records()[1]);

    // Enough new records to move the list's storage several times.
    for (int i = 0; i < 100; ++i)
        Records().emplace_back();
    // The vector has moved by now, so an address kept since Restore would point at freed memory.
    // Data() has to find the record again, and a write through it must show up in the list.
    first->Data().Goods.Put("EP_A1", 5);
    second->Data().Position = {700, 800};
    EXPECT_EQ(Records()[0].Goods["EP_A1"], 5);
    EXPECT_EQ(Records()[1].Position, Engine::Vector2(700, 800));

    // Another record leaves: the second airship still writes its own.
    Records().erase(Records().begin());
    second->Data().Goods.Put("EP_B1", 1);
    // The second ship's record moved from index 1 to 0, so a remembered index would fail here just
    // as an address would. The count is 2 + 100 - 1 = 101.
    EXPECT_EQ(&second->Data(), &Records()[0]);
    EXPECT_EQ(Records()[0].Goods["EP_B1"], 1);
    EXPECT_EQ(Records().size(), 101u);

    // The first airship's record is gone: said once, and it goes on with a copy of its own.
    Engine::Log::ClearCaptured();
    EXPECT_EQ(first->Data().Goods.Size(), 1u);
    // Goes to the ship's private copy. This second call to Data() must not log again, and the loop
    // below shows that no record in the list received the goods.
    first->Data().Goods.Put("EP_A1", 9);
    EXPECT_EQ(Engine::Log::CapturedCount("left the save list"), 1u);
    for (const auto& r : Records())
        EXPECT_FALSE(r.Goods.Contains("EP_A1"));
}

TEST_F(AirshipTest, CellsFollowTheCargoOrderTemplateFirstCopiesScatteredInTheHold) {
    AddRecord(R"({"Goods":{"EP_A1":3,"EP_B1":1,"EP_C1":7}})");
    Airship* ship = Spawn();
    ship->Restore(Records()[0]);

    auto cells = Cells(ship);
    ASSERT_EQ(cells.size(), 3u);
    const char* ids[] = {"EP_A1", "EP_B1", "EP_C1"};
    const char* labels[] = {"x3", "x1", "x7"};
    for (size_t i = 0; i < 3; ++i) {
        // Cells carry the goods id as their name and the amount as an x label, in the order the
        // save text lists the goods.
        EXPECT_EQ(cells[i]->Name(), ids[i]);
        EXPECT_EQ(Label(cells[i]), labels[i]);
        EXPECT_TRUE(cells[i]->ActiveSelf());
        EXPECT_EQ(cells[i]->GetTransform()->LocalScale(), Engine::Vector3::One());
    }
    EXPECT_EQ(cells[0]->GetTransform()->LocalPosition(), Engine::Vector3()); // the template stays put
    for (size_t i = 1; i < 3; ++i) {
        const Engine::Vector3 p = cells[i]->GetTransform()->LocalPosition();
        // Copies lie on whole-number offsets, from -50 to 49 across and -40 to 49 up. The two
        // ranges differ at the lower end, and 49 is the last whole number below 50.
        EXPECT_EQ(p.x, std::trunc(p.x));
        EXPECT_EQ(p.y, std::trunc(p.y));
        EXPECT_GE(p.x, -50.f);
        EXPECT_LE(p.x, 49.f);
        EXPECT_GE(p.y, -40.f);
        EXPECT_LE(p.y, 49.f);
        EXPECT_EQ(p.z, 0.f);
    }

    // The icon sits at its native size, pivoted where the sprite is.
    auto* rect = cells[0]->FindChild("Icon")->GetTransformAs<Engine::RectTransform>();
    EXPECT_EQ(rect->Size(), Engine::Vector2(80, 60));
    EXPECT_EQ(rect->Pivot(), Engine::Vector2(0.5f, 0.3f));
    EXPECT_EQ(rect->LocalPosition(), Engine::Vector3());
    EXPECT_EQ(cells[0]->FindChild("Icon")->GetComponent<Engine::Image>()->GetSprite()->Name(), "ico_EP_A1");
}

TEST_F(AirshipTest, ARestoredAirshipIsParkedOnTheMapAndShrinksToHalfInOneSecond) {
    AddRecord(R"({"Goods":{"EP_A1":1}})");
    Airship* ship = Spawn();
    Engine::SceneObject* o = ship->GetObject();
    o->SetParent(nullptr); // the restore puts it under the world canvas itself
    // Full size, so the shrinking to half can be seen; Spawn leaves the ship at 0.5 already.
    o->GetTransform()->SetLocalScale(Engine::Vector3::One());
    ship->Restore(Records()[0]);

    EXPECT_EQ(o->Parent(), world);
    EXPECT_EQ(o->Layer(), Engine::Layers::TapMoject);
    EXPECT_EQ(ship->canvas->GetObject()->Layer(), Engine::Layers::TapMoject);
    // The button is a grandchild of the ship: the tap layer is given to the ship and its direct
    // children and goes no deeper.
    EXPECT_EQ(ship->btnOpen->GetObject()->Layer(), Engine::Layers::Default); // direct children only
    EXPECT_EQ(ship->canvas->WorldCamera.Get(), camera);
    EXPECT_TRUE(ship->canvas->OverrideSorting);
    EXPECT_EQ(ship->canvas->SortingLayerID(), Engine::SortingLayer::Goods);
    EXPECT_EQ(ship->canvas->SortingOrder(), 32765);
    EXPECT_TRUE(ship->btnOpen->Interactable());

    StepSeconds(0.5f);
    // Halfway through, the scale has to lie strictly between the two ends, which rules out a jump
    // to either of them.
    const float half = o->GetTransform()->LocalScale().x;
    EXPECT_LT(half, 1.f);
    EXPECT_GT(half, 0.5f);
    StepSeconds(0.6f);
    // 1.1 s in, after the end of the one-second shrink, so the scale must rest on the exact final
    // value.
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalScale().x, 0.5f);
}

TEST_F(AirshipTest, AnAirshipWithoutATemplateCellStillParks) {
    AddRecord(R"({"Goods":{"EP_A1":1},"Position":{"x":1000.0,"y":0.0}})");
    Airship* ship = Spawn(false);
    ship->Restore(Records()[0]);
    // A missing cell costs the ship its cargo display and an error message, but the restore goes
    // on: the saved x of 1000 still becomes 1 and the button is switched on.
    EXPECT_TRUE(Engine::Log::CapturedError("no template cell"));
    EXPECT_TRUE(Cells(ship).empty());
    EXPECT_FLOAT_EQ(ship->GetTransform()->Position().x, 1.f);
    EXPECT_TRUE(ship->btnOpen->Interactable());
}

} // namespace
