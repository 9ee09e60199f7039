/*
 * Checks how the design JSON becomes tables and what is reported when it does not fit. Reading
 * goes on after a bad field: the field keeps its default and a DesignIssue names file, row and
 * field, so one pass lists all of these mistakes. The first tests read JSON held in memory. The
 * DamagedDesign fixture works on files instead, spoiling one table at a time in a temporary copy
 * of the sample design.
 */
#include "Design/Utility/DesignLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

TEST(DesignLoader, ReadsFieldsByNameAndReportsWhatItCannotRead) {
    // The second row holds two mistakes, a level written as text and a misspelt field name, and
    // HomeEatExp is a number where a list belongs. The null item in the first row is no mistake
    // and reads as an empty string.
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
    // The whole list is compared, so an extra report fails as well. Absent fields, such as most of
    // HomeBuild's, are not reported.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "goods.json Goods[1] level: expected an integer, found string",
                           "goods.json Goods[1] nxet: unknown field",
                           "goods.json HomeEatExp: expected a list, found number",
                       }));
}

TEST(DesignLoader, NumberKeyedDictionariesAndNestedRecords) {
    // Keys of currency are numbers written as text. The entry "x" is dropped with a report while
    // the entries beside it are kept.
    Json j = Json::parse(R"({"fogs": ["f0"], "currency": {"0": "exp", "2": "gem", "x": "bad"},
                             "particles": {"TaskTrail": "FxTrail"}})");
    AssetShare share;
    std::vector<DesignIssue> issues;
    DesignLoader::Read(j, share, issues);
    EXPECT_EQ(share.currency.Keys(), (std::vector<int>{0, 2}));
    // There is no icon for Item, so the icon of entry 0 is used.
    EXPECT_EQ(share.CurrencyIcon(DReward::Type::Item), "exp");
    EXPECT_EQ(*share.particles.Find("TaskTrail"), "FxTrail");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].ToString(), "assetshare.json currency x: the key is no number");
}

TEST(DesignLoader, UnknownFieldsAreReportedInFileOrderWhereverTheKnownOnesStand) {
    // Known fields out of the order they are asked for, and past the 64th member of a record.
    struct Case {
        const char* What;
        std::vector<std::string> Keys; // "u<n>" is unknown; known keys get a value of their kind
    };
    std::vector<std::string> wide;
    for (int i = 0; i < 70; ++i) wide.push_back("u" + std::to_string(i));
    std::vector<std::string> wideKnown = wide;
    // Inserted from the back to the front, so that an earlier insertion does not shift the place
    // of a later one. In the finished list level is at 0, index at 65 and id at 68, counted from
    // 0, with unknown keys between them.
    wideKnown.insert(wideKnown.begin() + 66, "id");
    wideKnown.insert(wideKnown.begin() + 64, "index");
    wideKnown.insert(wideKnown.begin(), "level");
    const Case cases[] = {
        {"reversed", {"award", "level", "u0", "grade", "id", "u1", "index"}},
        {"only unknown", {"u0", "u1", "u2"}},
        {"wide", wide},
        {"wide with known ones around the 64th", wideKnown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // This JSON type keeps its members in the order they were added, so the row has the order
        // of Keys. The order of the reports can be checked only because of that.
        Json row = Json::object();
        std::vector<std::string> expected;
        for (const std::string& k : c.Keys) {
            if (k == "id" || k == "grade")
                row[k] = "G";
            else if (k == "award")
                row[k] = {{"item", "EP"}, {"num", 2}, {"u9", 0}, {"type", 4}};
            else if (k[0] == 'u') {
                row[k] = 0;
                expected.push_back("goods.json Goods[0] " + k + ": unknown field");
            } else
                row[k] = 3;
            // The report from inside award is expected at the place where award stands in the row,
            // not after the row's own reports.
            if (k == "award") expected.push_back("goods.json Goods[0].award u9: unknown field");
        }
        Json j = {{"Goods", Json::array({row})}};
        XlsGoods goods;
        std::vector<DesignIssue> issues;
        DesignLoader::Read(j, goods, issues);

        std::vector<std::string> reports;
        for (const DesignIssue& i : issues) reports.push_back(i.ToString());
        EXPECT_EQ(reports, expected);
        ASSERT_EQ(goods.Goods.size(), 1u);
        const DGoodsItem& g = goods.Goods[0];
        // Only the keys of this case are compared, to show that a known field is read wherever it
        // stands among unknown ones.
        for (const std::string& k : c.Keys) {
            if (k == "id") { EXPECT_EQ(g.id, "G"); }
            if (k == "grade") { EXPECT_EQ(g.grade, "G"); }
            if (k == "level") { EXPECT_EQ(g.level, 3); }
            if (k == "index") { EXPECT_EQ(g.index, 3); }
            if (k == "award") { EXPECT_EQ(g.award, (DReward{DReward::Type::Magic, 2, "EP"})); }
        }
    }
}

} // namespace

namespace {

// A copy of the sample design in which one table is damaged.
class DamagedDesign : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs that go on at the same time out of each other's
        // directory.
        m_Dir = std::filesystem::temp_directory_path() /
                ("tidewold-design-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left behind under the same name would make the copy fail, since copying does
        // not overwrite by default.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::copy(std::string(TIDEWOLD_ASSETS_DIR) + "/design", m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // Replaces one table with the given text and returns the reports of loading the whole
    // directory, which must fail.
    std::vector<std::string> LoadWith(const char* file, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before LoadAll reads it. Binary mode keeps the bytes as given.
        std::ofstream(m_Dir / file, std::ios::binary) << text;
        DesignTables tables;
        std::vector<DesignIssue> issues;
        EXPECT_FALSE(DesignLoader::LoadAll(tables, issues, m_Dir.string()));
        std::vector<std::string> reports;
        for (const DesignIssue& i : issues)
            reports.push_back(i.ToString());
        return reports;
    }

    std::filesystem::path m_Dir;
};

TEST_F(DamagedDesign, AnUnreadableTableIsListedWithItsReason) {
    // The three texts fail for different reasons: 20000 nested lists against a limit of 512, a NUL
    // byte after a complete value, and a second value after the first. The length 10 is needed for
    // the NUL case, since a plain C string would end after "{}".
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    } cases[] = {
        {DesignLoader::ActiveFile, R"({"Active":)" + std::string(20000, '[') + std::string(20000, ']') + "}",
         "nested deeper than 512 levels"},
        {DesignLoader::QuestFile, std::string("{}\0garbage", 10), "NUL byte"},
        {DesignLoader::MapFile, "{} []", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> reports = LoadWith(c.file, c.text);
        // One report means that the tables left intact raised none.
        ASSERT_EQ(reports.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the report begins with the text.
        EXPECT_EQ(reports[0].rfind(std::string(c.file) + ": the file is no valid JSON: ", 0), 0u) << reports[0];
        EXPECT_NE(reports[0].find(c.reason), std::string::npos) << reports[0];
        // Puts the intact file back; otherwise the next case would find two broken tables and get
        // two reports.
        std::filesystem::copy_file(std::string(TIDEWOLD_ASSETS_DIR) + "/design/" + c.file, m_Dir / c.file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
