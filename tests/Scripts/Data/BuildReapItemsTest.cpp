// The drops a crop prepares, on the sample design: a reap resolves every GenX entry, the final dig
// only its GenLast entry.
#include "Support/EngineTest.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/DesignLoader.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Moject/GsCropReap.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;

namespace {

class BuildReapItemsTest : public TestSupport::EngineTest {
protected:
    // The tables must be installed before any crop is made, as Crop looks its rows up through
    // them. A failed load ends the set-up with a fatal assertion, so the test body does not run on
    // missing tables.
    void SetUp() override {
        EngineTest::SetUp();
        DesignTables tables;
        std::vector<DesignIssue> issues;
        ASSERT_TRUE(DesignLoader::LoadAll(tables, issues));
        auto* design = Engine::SceneObject::Create("Design")->AddComponent<ResDesign>();
        design->SetTables(std::move(tables));
        design->MapMajorLoad();
        OwnMapMajor::Load();
    }

    // A crop of that id with its design row, off any board.
    static GsCropReap* Crop(const std::string& id) {
        // Crop's object is named after its id and gets an Icon child with a renderer before
        // OnBuild runs.
        auto* o = Engine::SceneObject::Create(id);
        Engine::SceneObject::Create("Icon", o)->AddComponent<Engine::SpriteRenderer>();
        auto* crop = o->AddComponent<GsCropReap>();
        // The looked-up row is dereferenced unchecked, so the id must exist in the sample design.
        crop->OnBuild(*ResFunc::Ins().GoodsById(id), Goods::GenBy::Restore);
        crop->DReap = ResDesign::Design().XlsGoods.CropReapById(id);
        return crop;
    }
};

// Each case scripts the random draws, builds the drop list and compares it in order. Equal
// products share one entry with a summed count, so two alike give one pair with 2, not two pairs.
TEST_F(BuildReapItemsTest, AReapResolvesEveryGenXEntryAndTheDigOnlyItsLastEntry) {
    using Drops = std::vector<std::pair<std::string, int>>;
    // With weights 3 and 1, the first type owns the draws below 0.75: 0, 0.1 and 0.5 give
    // PRODUCT_B1, while 0.8 and 0.9 give PRODUCT_B2. The dig rows script nothing, because a dig
    // must take its fixed result without drawing.
    const struct {
        const char* name;
        const char* crop;
        bool isLast;
        std::vector<int> counts; // scripted count draws
        std::vector<float> picks; // scripted weighted draws
        Drops drops;
    } cases[] = {
        {"MARK_A3 reap of one", "MARK_A3", false, {1}, {}, {{"PRODUCT_A1", 1}}},
        {"MARK_A3 reap of two", "MARK_A3", false, {2}, {}, {{"PRODUCT_A1", 2}}},
        {"MARK_A3 dig: its grade's product", "MARK_A3", true, {}, {}, {{"PRODUCT_A2", 1}}},
        // GEN_CROP weighs PRODUCT_TYPE_1 3 to PRODUCT_TYPE_2's 1: one draw per product.
        {"MARK_B3 reap of two", "MARK_B3", false, {2}, {0.f, 0.9f}, {{"PRODUCT_B1", 1}, {"PRODUCT_B2", 1}}},
        {"MARK_B3 reap of two alike", "MARK_B3", false, {2}, {0.5f, 0.1f}, {{"PRODUCT_B1", 2}}},
        {"MARK_B3 reap of the rarer", "MARK_B3", false, {1}, {0.8f}, {{"PRODUCT_B2", 1}}},
        {"MARK_B3 dig", "MARK_B3", true, {}, {}, {{"PRODUCT_B2", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GsCropReap* crop = Crop(c.crop);
        Engine::Random::ScriptInts(c.counts);
        Engine::Random::ScriptFloats(c.picks);
        // The counter is a running total, so it is read before the call and only the difference is
        // compared. For a MARK_B3 reap of two that is 3: one count draw and two picks.
        const uint64_t draws = Engine::Random::DrawCount();
        const GenUtil::GenList list = GenUtil::Ins().BuildReapItems(*crop, c.isLast);
        EXPECT_EQ(Drops(list.begin(), list.end()), c.drops);
        EXPECT_EQ(Engine::Random::DrawCount() - draws, c.counts.size() + c.picks.size())
            << "every scripted draw used, no other";
        Engine::Destroy(crop->GetObject());
    }
}

} // namespace
