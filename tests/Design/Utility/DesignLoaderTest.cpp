#include "Design/Utility/DesignLoader.h"

#include <gtest/gtest.h>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

TEST(DesignLoader, ReadsFieldsByNameAndReportsWhatItCannotRead) {
    Json j = Json::parse(R"({
        "Goods": [
            {"index": 0, "id": "EP_A1", "type": 9, "grade": "A", "level": 1,
             "award": {"type": 4, "num": 1, "item": null}, "merge": [{"type": 0, "num": 2}]},
            {"index": 1, "id": "EP_A2", "type": 9, "grade": "A", "level": "2", "nxet": 0}
        ],
        "HomeBuild": [{"Level": 3, "Time": {"x": 30, "y": 300}}],
        "HomeEatExp": 5
    })");
    XlsGoods goods;
    std::vector<DesignIssue> issues;
    DesignLoader::Read(j, goods, issues);

    ASSERT_EQ(goods.Goods.size(), 2u);
    EXPECT_EQ(goods.Goods[0].award, (DReward{DReward::Type::Magic, 1, ""}));
    EXPECT_EQ(goods.Goods[0].merge[0].type, DReward::Type::Exp);
    EXPECT_EQ(goods.Goods[0].next, 0); // absent: the default
    EXPECT_EQ(goods.HomeBuild[0].Time, Engine::Vector2Int(30, 300));
    EXPECT_EQ(goods.Goods[1].level, 0); // unreadable: the default, and an issue

    std::vector<std::string> reports;
    for (const DesignIssue& i : issues) reports.push_back(i.ToString());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "goods.json Goods[1] level: expected an integer, found string",
                           "goods.json Goods[1] nxet: unknown field",
                           "goods.json HomeEatExp: expected a list, found number",
                       }));
}

TEST(DesignLoader, NumberKeyedDictionariesAndNestedRecords) {
    Json j = Json::parse(R"({"fogs": ["f0"], "currency": {"0": "exp", "2": "gem", "x": "bad"},
                             "particles": {"TaskTrail": "FxTrail"}})");
    AssetShare share;
    std::vector<DesignIssue> issues;
    DesignLoader::Read(j, share, issues);
    EXPECT_EQ(share.currency.Keys(), (std::vector<int>{0, 2}));
    EXPECT_EQ(share.CurrencyIcon(DReward::Type::Item), "exp");
    EXPECT_EQ(*share.particles.Find("TaskTrail"), "FxTrail");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].ToString(), "assetshare.json currency x: the key is no number");
}

} // namespace
