/*
 * Checks how a reward picks its icon from the design's currency table, falling back on entry 0
 * when its type has no entry. Each test installs a table through Use and then asks ResEMerge,
 * which takes no table as an argument.
 */
#include "Scripts/Pools/ResEMerge.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Support/EngineTest.h"

using Tidewold::DReward;
using Tidewold::ResEMerge;

namespace {

class ResEMergeTest : public TestSupport::EngineTest {
protected:
    Tidewold::ResDesign* design = nullptr;

    // The design component is created once and kept; later calls replace its whole table set, so
    // entries of an earlier call do not linger.
    void Use(Engine::OrderedMap<int, std::string> currency) {
        if (!design) design = Engine::SceneObject::Create("Design")->AddComponent<Tidewold::ResDesign>();
        Tidewold::DesignTables t;
        t.AssetShare.currency = std::move(currency);
        design->SetTables(std::move(t));
    }
};

TEST_F(ResEMergeTest, ARewardShowsItsCurrencyElseTheExpIcon) {
    Use({{0, "icon_exp"}, {1, "icon_coin"}});
    EXPECT_EQ(ResEMerge::GetRewardIcon({DReward::Type::Coin, 5, ""})->Name(), "icon_coin");
    // Gem and Item have no entry in this table, so both end at entry 0.
    EXPECT_EQ(ResEMerge::GetRewardIcon({DReward::Type::Gem, 5, ""})->Name(), "icon_exp");
    EXPECT_EQ(ResEMerge::GetRewardIcon({DReward::Type::Item, 1, "BOX_A1"})->Name(), "icon_exp");

    // Without the exp icon there is nothing to fall back on: no sprite and an error line, no throw.
    Use({{1, "icon_coin"}});
    EXPECT_EQ(ResEMerge::GetRewardIcon({DReward::Type::Gem, 5, ""}), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("ResEMerge.GetRewardIcon"));
    // A type with its own entry still resolves, so a missing entry 0 matters only on a miss.
    EXPECT_EQ(ResEMerge::GetRewardIcon({DReward::Type::Coin, 5, ""})->Name(), "icon_coin");
}

} // namespace
