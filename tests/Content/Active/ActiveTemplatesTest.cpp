/*
 * Checks that the templates registered for the airship, lantern and balloon objects can be
 * instantiated and carry the parts their scripts rely on. The first test looks for the components
 * and compares the balloons' tints. The second follows the airship from its untouched template to
 * a restored one: it loads a small design and an empty save, adds an airship record with two
 * goods, and reads the resulting cells back. The design has to be in place before the save model
 * loads and before the restore looks up its goods.
 */
#include "Content/Active/ActiveTemplates.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/BalloonMoject.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Active/LanternAwards.h"
#include "Scripts/Active/MojIMG.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

using namespace Tidewold;

namespace {

class ActiveTemplatesTest : public TestSupport::EngineTest {
protected:
    // Registration follows the base SetUp, since each test instantiates by template name and would
    // find nothing without it.
    void SetUp() override {
        EngineTest::SetUp();
        Content::Active::RegisterActiveTemplates();
    }
};

TEST_F(ActiveTemplatesTest, EachPooledObjectCarriesTheComponentItsSpawnHandsOut) {
    using namespace Content::Active;
    EXPECT_NE(Engine::Instantiate(kAirship)->GetComponent<Airship>(), nullptr);
    EXPECT_NE(Engine::Instantiate(kLantern)->GetComponent<Lantern>(), nullptr);
    EXPECT_NE(Engine::Instantiate(kLanternAward)->GetComponent<LanternAwards>(), nullptr);
    for (const char* name : {kLanborn, kMagnet})
        EXPECT_NE(Engine::Instantiate(name), nullptr) << name;

    // The two balloons are one shape told apart by their tint.
    Engine::SceneObject* a = Engine::Instantiate(kBalloonMojA);
    Engine::SceneObject* b = Engine::Instantiate(kBalloonMojB);
    ASSERT_NE(a->GetComponent<BalloonMoject>(), nullptr);
    ASSERT_NE(b->GetComponent<BalloonMoject>(), nullptr);
    auto tint = [](Engine::SceneObject* o) {
        return o->FindChild("Balloon")->GetComponent<Engine::SpriteRenderer>()->GetColor();
    };
    EXPECT_NE(tint(a), tint(b));
}

TEST_F(ActiveTemplatesTest, TheAirshipHasAHiddenTemplateCellThatItsRestoreCopies) {
    Engine::SceneObject* o = Engine::Instantiate(Content::Active::kAirship);
    auto* ship = o->GetComponent<Airship>();
    ASSERT_TRUE(ship->canvas && ship->btnOpen && ship->moject);
    EXPECT_FALSE(ship->btnOpen->Interactable());
    Engine::SceneObject* hold = ship->moject->GetObject();
    // Before a restore the holder has just the one inactive cell, which is the starting count for
    // the check further down.
    ASSERT_EQ(hold->ChildCount(), 1);
    Engine::SceneObject* cell = hold->Child(0);
    EXPECT_FALSE(cell->ActiveSelf());
    auto* atlas = cell->GetComponent<Kelvo::UIAtlas>();
    ASSERT_TRUE(atlas && atlas->icon && atlas->label);
    EXPECT_NE(atlas->icon->GetComponent<MojIMG>(), nullptr);

    DesignTables t;
    for (const char* id : {"EP_A1", "EP_B1"})
        DesignRows::Append(t.XlsGoods, DesignRows::Row(id, DGoodsType::EP, "A", 1));
    auto* design = Engine::SceneObject::Create("Design")->AddComponent<ResDesign>();
    design->SetTables(std::move(t));
    // The tables are handed over first because this call works on them; the two rows give the ids
    // in the record something to resolve to.
    design->MapMajorLoad();
    OwnMapMajor::Load();
    MMIsland::DAirship record;
    record.Goods.Put("EP_A1", 2);
    record.Goods.Put("EP_B1", 6);
    OwnMapMajor::Ins().Island.Airships.push_back(record);
    // Restores from the record inside the model, not the local one, which `push_back` copied.
    ship->Restore(OwnMapMajor::Ins().Island.Airships[0]);

    // Two goods give two children, not three, so no spare hidden cell is left beside the filled
    // ones.
    ASSERT_EQ(hold->ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject* c = hold->Child(i);
        EXPECT_TRUE(c->ActiveSelf());
        // Cells follow the order in which the goods were put into the record: EP_A1 with 2 first,
        // then EP_B1 with 6.
        EXPECT_EQ(c->Name(), i == 0 ? "EP_A1" : "EP_B1");
        auto* cellAtlas = c->GetComponent<Kelvo::UIAtlas>();
        EXPECT_EQ(cellAtlas->label->GetText(), i == 0 ? "x2" : "x6");
        EXPECT_EQ(cellAtlas->icon->GetSprite()->Name(), i == 0 ? "ico_EP_A1" : "ico_EP_B1");
    }
}

} // namespace
