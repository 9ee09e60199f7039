/*
 * Checks a set of design tables for values that are out of range or contradict each other, and
 * returns the findings as a list instead of stopping at the first. Validate hands the tables to a
 * Checker, which copies them, indexes the copy and then runs one check after another over it. The
 * checks share the goods lookup, the island ids and the issue list; the map check also fills two
 * cell maps that the tutorial check replays merges on, so it has to run first. ValidateAssets
 * loads the tables from a folder and puts the loader's issues ahead of the validator's.
 */
#include "Design/Utility/DesignValidator.h"

#include "Design/DataXls/XlsField.h"
#include "Design/Utility/DesignLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

namespace Tidewold {

namespace {

using V2I = Engine::Vector2Int;

// Issues name their table by its file, and the names come from the loader, so a renamed file
// changes both places at once.
constexpr const char* kGoods = DesignLoader::GoodsFile;
constexpr const char* kQuest = DesignLoader::QuestFile;
constexpr const char* kGen = DesignLoader::GenerateFile;
constexpr const char* kMap = DesignLoader::MapFile;
constexpr const char* kShare = DesignLoader::ShareFile;
constexpr const char* kMarket = DesignLoader::MarketFile;
constexpr const char* kActive = DesignLoader::ActiveFile;

// Text for messages only, for example (3,1). Lookups use Key, which writes the same pair without
// brackets.
std::string Mark(V2I v) { return fmt::format("({},{})", v.x, v.y); }

// Empty parts are kept: "NPC_TYPE_3" gives NPC, TYPE and 3, "A__1" gives A, an empty part and 1,
// and an empty text gives one empty part. Callers that test for exactly three parts rely on this.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        // Without a further separator p is npos, and the last part takes the rest of the text.
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return parts;
        start = p + 1;
    }
}

// The whole text must be one number that fits an int. "12a" fails because parsing stops before the
// a, " 12" and "+12" fail at the first character, and too large a number fails through ec. A
// leading minus and leading zeros are accepted. The value is written on success only, so a
// caller's default survives a failure.
bool IsDecimal(const std::string& text, int* value = nullptr) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return false;
    if (value) *value = v;
    return true;
}

// The enum is cast back to its number because a value read from data need not match an enumerator.
// The accepted numbers are -1 to 4 and 100.
bool KnownRewardType(DReward::Type t) {
    int v = static_cast<int>(t);
    return (v >= -1 && v <= 4) || v == 100;
}

// Who resolves a generation entry: the trigger rows a TYPE id reads its grade from, or none at all
// (market rows and lanterns resolve without a trigger).
struct Triggers {
    // When set, Rows is not looked at and a TYPE id is refused, because there is no row to take a
    // grade from.
    bool None = false;
    // An empty list with None unset lets a TYPE id pass: no row exists that could make it fail.
    // The pointers refer to rows in the Checker's own tables.
    std::vector<const DGoodsItem*> Rows;
};

// Meant for a single Run. The goods map holds pointers into the member copy of the tables, so a
// Checker must not be copied or moved once Index has run: the pointers would still lead to the old
// object's rows.
class Checker {
public:
    explicit Checker(const DesignTables& tables) : t(tables) {}

    // Index comes first because nearly all later lookups go through its maps and the dictionaries
    // filled by Init. CheckMap must precede CheckTutorials, which reads tileAt and itemAt. The
    // other checks only read the tables and append to the issue list, so their order just sets the
    // order of the issues.
    std::vector<DesignIssue> Run() {
        Index();
        CheckGoods();
        CheckGoodsLists();
        CheckGeneration();
        CheckQuest();
        CheckMap();
        CheckTutorials();
        CheckShare();
        CheckMarket();
        CheckActive();
        CheckAssets();
        // A member is not moved on return by itself; without the move the whole list would be
        // copied. Afterwards the Checker's own list must not be relied on.
        return std::move(out);
    }

private:
    // The caller's tables are const, while the Init calls change the tables they run on, hence the
    // copy.
    DesignTables t; // a copy, indexed here
    std::vector<DesignIssue> out;
    // Goods row by id, pointing into t. With duplicate ids the last row wins here, while
    // CheckGoods reports the later rows against the first.
    std::unordered_map<std::string, const DGoodsItem*> goods;
    // Ids of the entries in Islands only. The islet is not among them, so an unlock row that names
    // the islet as its fog is reported as unknown.
    std::set<std::string> islandIds;
    // True only when the goods table's Init ended without an exception. Checks that read
    // DicAchieve or climb levels through GoodsByIndex are skipped otherwise, since they would work
    // on a half-built index.
    bool goodsIndexed = false;

    // Row and field stay empty when the issue concerns a whole table or list. The strings are
    // taken by value so that temporaries from fmt::format can be moved into the issue.
    void Add(const char* table, std::string row, std::string field, std::string message) {
        out.push_back({table, std::move(row), std::move(field), std::move(message)});
    }

    // Null for an unknown id, so callers must test the result before using it. Many checks treat
    // null and a row of the wrong type as the same fault and report them with one message.
    const DGoodsItem* G(const std::string& id) const {
        auto it = goods.find(id);
        return it == goods.end() ? nullptr : it->second;
    }

    // Gives "Goods[12] (EP_A1)", or just "Goods[12]" when the id is empty, so a row can be found
    // by its position even without an id.
    static std::string RowOf(const char* list, size_t i, const std::string& id) {
        return id.empty() ? fmt::format("{}[{}]", list, i) : fmt::format("{}[{}] ({})", list, i, id);
    }

    // The two lookups are filled from the raw rows before any Init runs, so G and islandIds still
    // work when an Init throws.
    void Index() {
        // These addresses hold only while Goods is neither resized nor reordered, so nothing may
        // add or remove rows of the copy after this loop.
        for (const DGoodsItem& row : t.XlsGoods.Goods) goods[row.id] = &row;
        for (const DMapIsland& island : t.XlsMap.Islands) islandIds.insert(island.id);
        // Runs one Init and turns an exception into an issue, so a broken table does not end the
        // run and the other tables are still checked. The result tells whether the Init got to its
        // end.
        auto guarded = [&](const char* table, const char* what, auto&& init) {
            try {
                init();
                return true;
            } catch (const std::exception& e) {
                Add(table, "", what, e.what());
                return false;
            }
        };
        // Only this result is kept, because the goods index is the one later checks ask about. A
        // failure in the other tables shows up as an issue, and their checks still run.
        goodsIndexed = guarded(kGoods, "Goods", [&] { t.XlsGoods.Init(); });
        guarded(kQuest, "", [&] { t.XlsQuest.Init(); });
        guarded(kGen, "", [&] { t.XlsGen.Init(); });
        guarded(kMap, "", [&] { t.XlsMap.Init(); });
        guarded(kActive, "ActiveTarget", [&] { t.XlsActive.Init(); });
    }

    void CheckRewards(const char* table, const std::string& row, const std::string& field,
                      const std::vector<DReward>& rewards) {
        for (size_t i = 0; i < rewards.size(); ++i) CheckReward(table, row, fmt::format("{}[{}]", field, i), rewards[i]);
    }

    // Type and amount are judged separately. An Item reward with an unknown id and num 0 gives two
    // issues, one on .item and one on .num. The id is looked at only for type Item, so what stands
    // in item for other types is not judged.
    void CheckReward(const char* table, const std::string& row, const std::string& field, const DReward& r) {
        if (!KnownRewardType(r.type))
            Add(table, row, field + ".type", fmt::format("unknown reward type {}", static_cast<int>(r.type)));
        else if (r.type == DReward::Type::Item && !G(r.item))
            Add(table, row, field + ".item", fmt::format("unknown goods \"{}\"", r.item));
        // Empty is "no reward" (a goods row without an award); any other amount is paid as it stands.
        if (r.type != DReward::Type::Empty && r.num < 1)
            Add(table, row, field + ".num", "must be at least 1");
    }

    void RequireGoods(const char* table, const std::string& row, const std::string& field, const std::string& id) {
        if (!G(id)) Add(table, row, field, fmt::format("unknown goods \"{}\"", id));
    }

    // ---------------------------------------------------------------- goods

    void CheckGoods() {
        const auto& list = t.XlsGoods.Goods;
        // Position of the first row with each id. emplace leaves an existing entry alone, so a
        // third duplicate is still reported against the first row and not against the second.
        std::unordered_map<std::string, size_t> first;
        for (size_t i = 0; i < list.size(); ++i) {
            const DGoodsItem& row = list[i];
            std::string label = RowOf("Goods", i, row.id);
            if (row.id.empty()) Add(kGoods, label, "id", "empty id");
            auto [it, fresh] = first.emplace(row.id, i);
            if (!fresh) Add(kGoods, label, "id", fmt::format("duplicate id (also row {})", it->second));
            // A row must know its own position: next is compared with index + 1 below, and issue
            // labels in later checks are built from index instead of a loop counter.
            if (row.index != static_cast<int>(i))
                Add(kGoods, label, "index", fmt::format("is {}, the row stands at {}", row.index, i));
            int type = static_cast<int>(row.type);
            // Cast to a number first, since the enum can hold a value outside its enumerators.
            // Types run from 1 to 13 and actions from 1 to 4.
            if (type < 1 || type > 13) Add(kGoods, label, "type", fmt::format("unknown goods type {}", type));
            int action = static_cast<int>(row.action);
            if (action < 1 || action > 4) Add(kGoods, label, "action", fmt::format("unknown action {}", action));
            if (row.level < 1) Add(kGoods, label, "level", "levels start at 1");
            if (row.grade.empty()) Add(kGoods, label, "grade", "empty grade");
            if (row.icon.empty()) Add(kGoods, label, "icon", "no sprite");
            if (row.Template.empty()) Add(kGoods, label, "template", "no template");
            // 0 is "not sold"; the build page and the material shop charge what stands here.
            if (row.buyCoin < 0) Add(kGoods, label, "buyCoin", "a negative price pays the player");
            if (row.buyGem < 0) Add(kGoods, label, "buyGem", "a negative price pays the player");
            // next is a position in this table, and 0 or less is not followed. A level 1 row at
            // position 11 with next 12 needs row 12 to have the same type and grade and level 2.
            if (row.next > 0) {
                // Tested first so that the list access further down stays in range. In a table of
                // 200 rows the last position is 199, so next 200 is already past the end.
                if (static_cast<size_t>(row.next) >= list.size()) {
                    Add(kGoods, label, "next", fmt::format("{} points past the table", row.next));
                } else if (row.next != row.index + 1) {
                    Add(kGoods, label, "next", "the next level must be the following row");
                } else {
                    const DGoodsItem& n = list[static_cast<size_t>(row.next)];
                    if (n.type != row.type || n.grade != row.grade || n.level != row.level + 1)
                        Add(kGoods, label, "next", fmt::format("{} is not the next level of this series", n.id));
                }
            }
            // ultimate is optional. When given, it must name an NPC row that has no further level.
            if (!row.ultimate.empty()) {
                const DGoodsItem* u = G(row.ultimate);
                if (!u || u->type != DGoodsType::NPC || u->HasNext())
                    Add(kGoods, label, "ultimate", fmt::format("\"{}\" is no finished NPC", row.ultimate));
            }
            if (row.type == DGoodsType::EX && row.grade != "A")
                Add(kGoods, label, "grade", "only grade A of EX has an item kind (the infinite-energy item)");
            // A HOME row without a next level is what the checks here treat as a castle; HOME rows
            // with a next level are its units.
            if (row.type == DGoodsType::HOME && !row.HasNext()) CheckCastleRows(i, label);
            CheckRewards(kGoods, label, "merge", row.merge);
            CheckRewards(kGoods, label, "achieve", row.achieve);
            CheckReward(kGoods, label, "award", row.award);
        }

        // Goods that are looked up by a fixed id, so a table can be consistent in itself and still
        // lack them. The reason is printed with the issue to show what depends on the row. There
        // is no row to point at, so the issue names the whole table.
        struct Required {
            const char* id;
            const char* why;
        } required[] = {
            {"BOX_HHH1", "save repair"}, {"BOX_HHH2", "save repair"}, {"BOX_HHH3", "save repair"},
            {"BOX_NEW1", "collection book repair"}, {"BOX_NEW2", "collection book repair"},
            {"EP_A1", "level-2 gift"}, {"EP_A2", "daily task fix"}, {"EP_A3", "daily task fix"},
            {"GA_XX1", "beginner's gathering point"}, {"HOME_A1", "level drops of other prefixes"},
            {"NPC_B4", "quest repair and store review"}, {"NPC_C4", "gift pack 1006"}, {"NPC_D6", "gift pack 1005"},
        };
        for (const Required& r : required)
            if (!G(r.id)) Add(kGoods, "", "Goods", fmt::format("missing goods {} ({})", r.id, r.why));
        // An absent row was reported just above, so only rows that exist are looked at here and in
        // the next check.
        for (const char* id : {"BOX_NEW1", "BOX_NEW2"})
            if (const DGoodsItem* row = G(id); row && row->achieve.empty())
                Add(kGoods, RowOf("Goods", static_cast<size_t>(row->index), id), "achieve",
                    "needs first-discovery rewards (collection book repair)");
        if (const DGoodsItem* ga = G("GA_XX1"); ga && ga->type != DGoodsType::GA)
            Add(kGoods, RowOf("Goods", static_cast<size_t>(ga->index), "GA_XX1"), "type", "must be a GA row");
    }

    // The castle dialog shows the two rows below the castle as its units.
    void CheckCastleRows(size_t i, const std::string& label) {
        const auto& list = t.XlsGoods.Goods;
        const DGoodsItem& castle = list[i];
        // Both rows directly before the castle are tested. A castle at position 8 needs HOME rows
        // of its grade at positions 7 and 6.
        for (size_t back : {1u, 2u}) {
            // The i < back test has to come first: i - back is unsigned and would wrap to a huge
            // position for a castle in row 0 or 1.
            if (i < back || list[i - back].type != DGoodsType::HOME || list[i - back].grade != castle.grade) {
                Add(kGoods, label, "index", fmt::format("the {} rows above a castle must be HOME rows of its grade", 2));
                // One issue per castle is enough, as the message already speaks of both rows.
                return;
            }
        }
    }

    // Answers false for an empty HomeBuild without asking the table. Each castle is then reported
    // as standing below the first building level, next to the issue about the empty list itself.
    bool IsNeedBuild(const DGoodsItem& row) const {
        return !t.XlsGoods.HomeBuild.empty() && t.XlsGoods.IsNeedBuild(row);
    }

    // Covers the lists that stand beside the goods rows: roles, castles, crops, mines, recipes and
    // unlock lists. Several are checked both ways, that list entries name fitting goods and that
    // goods needing an entry have one.
    void CheckGoodsLists() {
        const XlsGoods& x = t.XlsGoods;
        // NPC roles and the collection book's NPC cards.
        if (x.NpcRoles.size() < 2) Add(kGoods, "", "NpcRoles", "needs at least two roles (gift pack 1001 reads the second)");
        for (size_t i = 0; i < x.NpcRoles.size(); ++i) {
            const DGoodsItem* r = G(x.NpcRoles[i]);
            if (!r || r->type != DGoodsType::NPC || r->HasNext())
                Add(kGoods, fmt::format("NpcRoles[{}]", i), "", fmt::format("\"{}\" is no finished NPC", x.NpcRoles[i]));
        }
        // DicAchieve groups rows by type and then by grade, and it can be trusted only after a
        // complete Init.
        if (goodsIndexed) {
            if (const auto* npc = x.DicAchieve.Find(DGoodsType::NPC)) {
                // Roles and NPC chains run in parallel by position: role i must be the last row of
                // chain i. A different count is reported once, and the loop below then compares
                // the pairs that exist.
                if (npc->Size() != x.NpcRoles.size())
                    Add(kGoods, "", "NpcRoles",
                        fmt::format("{} roles but {} NPC chains with first-discovery rewards", x.NpcRoles.size(),
                                    npc->Size()));
                // If chain 2 ends with NPC_C4, NpcRoles[2] must be NPC_C4. Swapping two roles
                // therefore gives two issues even though both names are valid NPCs.
                for (size_t i = 0; i < npc->Size(); ++i) {
                    const auto& [grade, rows] = npc->EntryAt(i);
                    if (rows.size() > 12)
                        Add(kGoods, "", "Goods", fmt::format("the NPC chain {} has {} rows (at most 12)", grade, rows.size()));
                    if (i < x.NpcRoles.size() && rows.back()->id != x.NpcRoles[i])
                        Add(kGoods, fmt::format("NpcRoles[{}]", i), "",
                            fmt::format("is {} but NPC chain {} ends with {}", x.NpcRoles[i], i, rows.back()->id));
                }
            }
            // A missing NPC group is reported here, which is why the lookup above can pass over it
            // without a message.
            for (DGoodsType type : {DGoodsType::NPC, DGoodsType::HOME, DGoodsType::MARK, DGoodsType::GA, DGoodsType::BOX,
                                    DGoodsType::EP, DGoodsType::EPHOME})
                if (!x.DicAchieve.Contains(type))
                    Add(kGoods, "", "Goods",
                        fmt::format("no {} chain with first-discovery rewards (the collection book lists one)",
                                    DGoodsTypeName(type)));
        }

        // Castles and home units.
        if (x.HomeCastles.empty()) Add(kGoods, "", "HomeCastles", "empty");
        for (size_t i = 0; i < x.HomeCastles.size(); ++i) {
            const DGoodsItem* c = G(x.HomeCastles[i]);
            if (!c || c->type != DGoodsType::HOME || c->HasNext())
                Add(kGoods, fmt::format("HomeCastles[{}]", i), "", fmt::format("\"{}\" is no castle", x.HomeCastles[i]));
        }
        if (x.HomeBuild.empty()) Add(kGoods, "", "HomeBuild", "empty");
        if (x.HomeGA.empty()) Add(kGoods, "", "HomeGA", "empty");
        if (x.HomeEatExp.empty()) Add(kGoods, "", "HomeEatExp", "empty");
        if (x.NpcMade.empty()) Add(kGoods, "", "NpcMade", "empty");
        for (size_t i = 0; i < x.HomeUpgrade.size(); ++i)
            CheckBands(fmt::format("HomeUpgrade[{}] ({})", i, x.HomeUpgrade[i].Grade), x.HomeUpgrade[i].Exp);
        for (size_t i = 0; i < x.HomeBuild.size(); ++i)
            CheckBuildPay(fmt::format("HomeBuild[{}]", i), x.HomeBuild[i]);
        // The same rule as for the HomeBuild rows, applied to a single record that stands outside
        // that list.
        CheckBuildPay("HomeBMax", x.HomeBMax);
        for (size_t i = 0; i < x.HomeGA.size(); ++i)
            if (x.HomeGA[i].Energy < 0)
                Add(kGoods, fmt::format("HomeGA[{}]", i), "Energy", "a negative price pays the player");
        for (size_t i = 0; i < x.HomeEatExp.size(); ++i)
            if (x.HomeEatExp[i] < 0)
                Add(kGoods, fmt::format("HomeEatExp[{}]", i), "", "a castle would lose exp eating");
        // Grades that have an upgrade row. A castle whose own grade has none may fall back on the
        // row of CastleUpXGrade, so it is reported only when both are absent.
        std::set<std::string> upgradeGrades;
        for (const DHomeUpItem& up : x.HomeUpgrade) upgradeGrades.insert(up.Grade);
        for (const DGoodsItem& row : x.Goods) {
            if (row.type != DGoodsType::HOME) continue;
            std::string label = RowOf("Goods", static_cast<size_t>(row.index), row.id);
            // Castles and units have different needs. A castle must have reached the building
            // level, and needs an upgrade row and a food list. A unit needs a HomeBuild row only
            // once its level requires building.
            if (!row.HasNext()) {
                if (!IsNeedBuild(row)) Add(kGoods, label, "level", "a castle must be at or above the first building level");
                if (!upgradeGrades.count(row.grade) && !upgradeGrades.count(XlsGoods::CastleUpXGrade))
                    Add(kGoods, label, "grade", "no HomeUpgrade row of its grade and none of grade C");
                // The food list is the group of HOME rows of the castle's grade in DicAchieve, so
                // without a complete index the question is left open instead of being reported
                // wrongly for each castle.
                if (goodsIndexed) {
                    const auto* homes = x.DicAchieve.Find(DGoodsType::HOME);
                    if (!homes || !homes->Contains(row.grade))
                        Add(kGoods, label, "achieve", "the castle's food list (HOME rows of its grade with rewards) is empty");
                }
            } else if (IsNeedBuild(row) && !x.GetBuildItem(row.level, false)) {
                Add(kGoods, label, "level", fmt::format("a home unit of level {} has no HomeBuild row", row.level));
            }
        }

        // Crops.
        std::set<std::string> reapIds;
        for (size_t i = 0; i < x.CropReaps.size(); ++i) {
            const DReapItem& reap = x.CropReaps[i];
            std::string label = RowOf("CropReaps", i, reap.GoodsId);
            // Collected before the id is checked, so the reverse check below asks only whether a
            // row exists, not whether that row is correct.
            reapIds.insert(reap.GoodsId);
            const DGoodsItem* crop = G(reap.GoodsId);
            if (!crop || crop->type != DGoodsType::MARK || crop->HasNext())
                Add(kGoods, label, "GoodsId", "is no top-level MARK");
            if (reap.CoolDown.empty() || reap.Withered.empty()) Add(kGoods, label, "CoolDown", "crop templates missing");
            if (reap.Limit < 1) Add(kGoods, label, "Limit", "a crop must be reaped at least once");
            if (reap.Exp < 0) Add(kGoods, label, "Exp", "a negative award takes exp away");
            if (reap.LastExp < 0) Add(kGoods, label, "LastExp", "a negative award takes exp away");
            if (reap.LastEnergy < 0) Add(kGoods, label, "LastEnergy", "a negative price pays the player");
        }
        // The reverse direction: a MARK row that cannot be merged further is a finished crop, and
        // needs reaping data.
        for (const DGoodsItem& row : x.Goods)
            if (row.type == DGoodsType::MARK && !row.HasNext() && !reapIds.count(row.id))
                Add(kGoods, RowOf("Goods", static_cast<size_t>(row.index), row.id), "id", "top-level MARK without a CropReaps row");
        for (size_t i = 0; i < x.CropCereal.size(); ++i)
            RequireGoods(kGoods, fmt::format("CropCereal[{}]", i), "", x.CropCereal[i]);

        // Mines.
        for (const DGoodsItem& row : x.Goods) {
            if (row.type != DGoodsType::RE) continue;
            // Mines of the two beginner grades read Mining1 and MineBuild1; RE rows of other
            // grades read Mining2 and MineBuild2.
            bool newbie = row.grade == XlsGoods::MineNewbieA || row.grade == XlsGoods::MineNewbieB;
            // Entry n - 1 serves level n, so a level 3 mine needs 3 rows. The lower bound of 1
            // keeps a level of 0 or less from turning into a huge unsigned number, and such a mine
            // still asks for one row.
            size_t need = static_cast<size_t>(std::max(row.level, 1));
            std::string label = RowOf("Goods", static_cast<size_t>(row.index), row.id);
            if ((newbie ? x.Mining1 : x.Mining2).size() < need)
                Add(kGoods, label, "level", fmt::format("no {} row for mine level {}", newbie ? "Mining1" : "Mining2", row.level));
            if ((newbie ? x.MineBuild1 : x.MineBuild2).size() < need)
                Add(kGoods, label, "level",
                    fmt::format("no {} row for mine level {}", newbie ? "MineBuild1" : "MineBuild2", row.level));
        }
        // The loop runs over addresses so that one body serves both lists and can still tell from
        // the address which name to print.
        for (const auto* list : {&x.Mining1, &x.Mining2})
            for (size_t i = 0; i < list->size(); ++i) {
                const DMiningItem& mine = (*list)[i];
                std::string label = fmt::format("{}[{}]", list == &x.Mining1 ? "Mining1" : "Mining2", i);
                if (mine.Capacity < 1) Add(kGoods, label, "Capacity", "a mine needs at least one run");
                if (mine.Loop < 1) Add(kGoods, label, "Loop", "a mine loops at least once");
                if (mine.Energy < 0) Add(kGoods, label, "Energy", "a negative price pays the player");
            }

        // Recipes and the level unlock lists.
        std::set<std::string> targets;
        // Recipe targets are remembered because the cook unlock list further down must name
        // something that can be made.
        for (size_t i = 0; i < x.NpcMade.size(); ++i) {
            const DMakeInfo& m = x.NpcMade[i];
            std::string label = RowOf("NpcMade", i, m.Target);
            targets.insert(m.Target);
            RequireGoods(kGoods, label, "Target", m.Target);
            // Ingredients must be PRODUCT goods, while awards may be goods of any type. Both need
            // a count of at least 1.
            for (size_t k = 0; k < m.Cereal.size(); ++k) {
                const DGoodsItem* p = G(m.Cereal[k].Goods);
                if (!p || p->type != DGoodsType::PRODUCT)
                    Add(kGoods, label, fmt::format("Cereal[{}].Goods", k), fmt::format("\"{}\" is no PRODUCT", m.Cereal[k].Goods));
                if (m.Cereal[k].Count < 1) Add(kGoods, label, fmt::format("Cereal[{}].Count", k), "must be at least 1");
            }
            for (size_t k = 0; k < m.Awards.size(); ++k) {
                RequireGoods(kGoods, label, fmt::format("Awards[{}].Goods", k), m.Awards[k].Goods);
                if (m.Awards[k].Count < 1)
                    Add(kGoods, label, fmt::format("Awards[{}].Count", k), "must be at least 1");
            }
        }
        if (!targets.count("EQ_A1")) Add(kGoods, "", "NpcMade", "no recipe for EQ_A1 (the default order)");
        struct UnlockList {
            const char* name;
            const std::vector<XlsGoods::DUnlock>* rows;
            // None stands for no fixed type. Such a list is held against the recipe targets
            // instead of a goods type.
            DGoodsType type;
        } lists[] = {{"UnlockCropUnit", &x.UnlockCropUnit, DGoodsType::MARK},
                     {"UnlockCropCereal", &x.UnlockCropCereal, DGoodsType::PRODUCT},
                     {"UnlockCropCook", &x.UnlockCropCook, DGoodsType::None}};
        for (const UnlockList& l : lists) {
            if (l.rows->empty()) Add(kGoods, "", l.name, "empty (a level unlock list is drawn from)");
            for (size_t i = 0; i < l.rows->size(); ++i) {
                const XlsGoods::DUnlock& u = (*l.rows)[i];
                std::string label = RowOf(l.name, i, u.Goods);
                const DGoodsItem* row = G(u.Goods);
                // The null test comes first because the type test reads the row.
                if (!row)
                    Add(kGoods, label, "Goods", fmt::format("unknown goods \"{}\"", u.Goods));
                else if (l.type != DGoodsType::None && row->type != l.type)
                    Add(kGoods, label, "Goods", fmt::format("must be a {} row", DGoodsTypeName(l.type)));
                // Independent of the test above, so an unknown id in the cook list can give two
                // issues: no such goods, and no recipe.
                if (l.type == DGoodsType::None && !targets.count(u.Goods))
                    Add(kGoods, label, "Goods", "no NpcMade recipe has it as Target");
                if (u.Weight < 0) Add(kGoods, label, "Weight", "negative weight");
            }
        }
    }

    // Only the y values must climb. With y values of 10, 20 and 20 the third band is reported,
    // because its width would be 0. Fewer than five bands are reported too, and the bands present
    // are still compared.
    void CheckBands(const std::string& label, const std::vector<V2I>& bands) {
        if (bands.size() < 5) Add(kGoods, label, "Exp", fmt::format("{} bands; castle levels need 5", bands.size()));
        // The castle dialog fills its bar by the exp over the band's width.
        for (size_t i = 1; i < bands.size(); ++i)
            if (bands[i].y <= bands[i - 1].y)
                Add(kGoods, label, fmt::format("Exp[{}].y", i), "bands must ascend");
    }

    // A finished build pays these coins and exp, x to a beginner's item and y to the others.
    void CheckBuildPay(const std::string& label, const DBuildingItem& b) {
        // A pair is reported once with both parts, so (5,-1) gives one issue that also shows which
        // part is below 0.
        for (auto [name, pay] : {std::pair{"Exp", b.Exp}, std::pair{"Coin", b.Coin}})
            if (pay.x < 0 || pay.y < 0)
                Add(kGoods, label, name, fmt::format("{} pays a negative amount", Mark(pay)));
    }

    // ---------------------------------------------------------------- generation

    bool ResolvesLevelId(const std::string& prefix, const std::string& number, std::string& why) const {
        // The id holds only a prefix and a level, and the grade is filled in later, so the goods
        // must exist for each grade that may be picked. With roles of grades B and C, NPC_LEVEL_2
        // needs both NPC_B2 and NPC_C2. Roles or castles without a goods row are passed over here,
        // as CheckGoodsLists reports them.
        std::vector<std::string> grades;
        if (prefix == "NPC") {
            for (const std::string& id : t.XlsGoods.NpcRoles)
                if (const DGoodsItem* r = G(id)) grades.push_back(r->grade);
        } else if (prefix == "HOME" || prefix == "BOX") {
            for (const std::string& id : t.XlsGoods.HomeCastles)
                if (const DGoodsItem* r = G(id)) grades.push_back(r->grade);
        } else if (prefix == "EPHOME") {
            // This prefix has three fixed grades, and the choice between them looks at the three
            // level 9 rows, so those must exist as well as the goods the id resolves to.
            grades = {"A", "B", "C"};
            for (const char* owned : {"EPHOME_A9", "EPHOME_B9", "EPHOME_C9"})
                if (!G(owned)) {
                    why = fmt::format("needs {} to choose its grade", owned);
                    return false;
                }
        } else {
            // Other prefixes end at HOME_A1, whatever prefix and number the id carries.
            if (!G("HOME_A1")) why = "resolves to HOME_A1, which is missing";
            return G("HOME_A1") != nullptr;
        }
        // Stops at the first gap, since why holds a single reason. An empty grade list passes; the
        // missing roles or castles have an issue of their own.
        for (const std::string& g : grades)
            if (!G(prefix + "_" + g + number)) {
                why = fmt::format("resolves to {}_{}{}, which is missing", prefix, g, number);
                return false;
            }
        return true;
    }

    // Whether a generation id resolves to goods for every trigger that may use it.
    bool Resolves(const std::string& id, const Triggers& tr, bool allowGenId, std::string& why) const {
        // The order matters: a plain goods id wins, then a named draw, then the two list ids, and
        // last the TYPE, LEVEL and CHANGE patterns. On failure why holds the reason as the second
        // half of a sentence, which the callers print after the quoted id.
        if (G(id)) return true;
        if (allowGenId) {
            if (const DGenID* const* gen = t.XlsGen.DicGenID.Find(id)) {
                // A draw is good only if each of its weight entries resolves, including those of
                // weight 0. The entries are tested with draws switched off, so a draw that names
                // itself or another draw fails instead of recursing without end.
                for (const DWightReplace& w : (*gen)->Weights)
                    if (!Resolves(w.Goods, tr, false, why)) {
                        // Wraps the inner reason, so the message names both the failing entry and
                        // the draw it stands in.
                        why = fmt::format("weight entry \"{}\" of {}: {}", w.Goods, id, why);
                        return false;
                    }
                return true;
            }
        }
        // The two list ids are accepted as they stand; their entries are the subject of the unlock
        // list checks.
        if (id == "MARK_LIST" || id == "PRODUCT_LIST") return true;
        std::vector<std::string> parts = Split(id, '_');
        if (parts.size() == 3 && parts[1] == "TYPE") {
            // Market and lantern rows have no trigger, so the grade in such an id could not be
            // filled in.
            if (tr.None) {
                why = "a TYPE id needs a trigger, and none is given here";
                return false;
            }
            for (const DGoodsItem* trigger : tr.Rows) {
                // The TYPE part is replaced by the first character of the trigger's grade:
                // EP_TYPE_2 becomes EP_A2 for a trigger of grade A. An empty grade adds nothing
                // and does not throw, since substr at position 0 is valid on an empty text.
                std::string resolved = parts[0] + "_" + trigger->grade.substr(0, 1) + parts[2];
                if (!G(resolved)) {
                    why = fmt::format("resolves to {} for {}, which is missing", resolved, trigger->id);
                    return false;
                }
            }
            return true;
        }
        if (parts.size() == 3 && (parts[1] == "LEVEL" || parts[1] == "CHANGE"))
            return ResolvesLevelId(parts[0], parts[2], why);
        // Both flags are false only for a weight entry inside a draw, where the likely cause is
        // the name of another draw, so that case gets the longer message.
        why = allowGenId || tr.None ? "resolves to nothing" : "resolves to nothing (a weight may not name another draw)";
        return false;
    }

    // Entries of generation rows may name a draw from GenIds, unlike those checked by CheckSell.
    // An empty id gets a message of its own instead of a failed lookup.
    void CheckEntry(const char* table, const std::string& row, const std::string& field, const GenEntry& e,
                    const Triggers& tr) {
        std::string why;
        if (e.Item1.empty())
            Add(table, row, field, "empty generation id");
        else if (!Resolves(e.Item1, tr, true, why))
            Add(table, row, field, fmt::format("\"{}\" {}", e.Item1, why));
    }

    void CheckEntries(const char* table, const std::string& row, const std::string& field,
                      const std::vector<GenEntry>& entries, const Triggers& tr) {
        for (size_t i = 0; i < entries.size(); ++i) CheckEntry(table, row, fmt::format("{}[{}]", field, i), entries[i], tr);
    }

    // Collects the rows that may set off an entry, so that one entry is tested against all grades
    // it can meet in play.
    Triggers RowsWhere(auto&& pred) const {
        Triggers tr;
        for (const DGoodsItem& row : t.XlsGoods.Goods)
            if (pred(row)) tr.Rows.push_back(&row);
        return tr;
    }

    // The most uses asked for by a fixed gathering point on the map, and thus the number of GA2
    // rows needed. It is 0 when no island has one; the islet's tiles are not searched, and unknown
    // goods are left to the map check.
    int MaxFixGather() const {
        int most = 0;
        for (const DMapIsland& island : t.XlsMap.Islands)
            for (const DMapTile& tile : island.tiles)
                if (const DGoodsItem* g = G(tile.goods); g && g->type == DGoodsType::FIXGA) most = std::max(most, tile.gather);
        return most;
    }

    void CheckGeneration() {
        const XlsGenerate& gen = t.XlsGen;
        // Named draws.
        std::set<std::string> seen;
        for (size_t i = 0; i < gen.GenIds.size(); ++i) {
            const DGenID& g = gen.GenIds[i];
            std::string label = RowOf("GenIds", i, g.Id);
            if (g.Id.empty()) Add(kGen, label, "Id", "empty id");
            if (!seen.insert(g.Id).second) Add(kGen, label, "Id", "duplicate id");
            // Goods are looked up before draws in Resolves, so a draw with the id of a goods row
            // would never be reached.
            if (G(g.Id)) Add(kGen, label, "Id", "a draw may not share its id with goods");
            long sum = 0;
            for (size_t k = 0; k < g.Weights.size(); ++k) {
                if (g.Weights[k].m_Weight < 0) Add(kGen, label, fmt::format("Weights[{}].m_Weight", k), "negative weight");
                sum += g.Weights[k].m_Weight;
            }
            // Weights of 5 and -5 give two issues: the negative entry, and a total of 0 that
            // leaves nothing to draw from.
            if (g.Weights.empty() || sum <= 0) Add(kGen, label, "Weights", "a draw needs a positive total weight");
        }

        // Chests: own rows, then the general rows of levels 1 to 3.
        size_t count = gen.Box.size();
        // The last three rows belong to no single chest. They serve chests of levels 1, 2 and 3
        // that have no row of their own.
        if (count < 3) Add(kGen, "", "Box", "the last three rows are the general chest rows; there are fewer");
        std::set<std::string> own;
        // Written as i + 3 < count because count - 3 would wrap around with fewer than three rows.
        // With 10 rows, 0 to 6 are own rows and 7 to 9 are the general ones.
        for (size_t i = 0; i + 3 < count; ++i) own.insert(gen.Box[i].Goods);
        for (size_t i = 0; i < count; ++i) {
            const DGenItem& box = gen.Box[i];
            std::string label = RowOf("Box", i, box.Goods);
            Triggers tr;
            if (i + 3 < count) {
                const DGoodsItem* row = G(box.Goods);
                if (!row || row->type != DGoodsType::BOX) Add(kGen, label, "Goods", "is no BOX goods");
                // A row of the wrong type still serves as trigger, so its entries are checked as
                // well. For unknown goods the trigger list stays empty.
                if (row) tr.Rows.push_back(row);
            } else {
                // Turns the position into a chest level: with 10 rows, row 7 gives 7 + 4 - 10 = 1
                // and row 9 gives 3.
                int level = static_cast<int>(i + 4) - static_cast<int>(count);
                // Only chests that really fall back on this row count as triggers: those of its
                // level without an own row. A grade that appears only among chests with own rows
                // puts no demand on it.
                tr = RowsWhere([&](const DGoodsItem& r) {
                    return r.type == DGoodsType::BOX && !own.count(r.id) && r.level == level;
                });
            }
            CheckEntries(kGen, label, "Gens", box.Gens, tr);
        }
        for (const DGoodsItem& row : t.XlsGoods.Goods)
            if (row.type == DGoodsType::BOX && !own.count(row.id) && (row.level < 1 || row.level > 3))
                Add(kGoods, RowOf("Goods", static_cast<size_t>(row.index), row.id), "level",
                    "a chest above level 3 needs a Box row of its own");

        // Gathering points: as many rows as the most uses.
        int uses1 = 0, uses3 = 0;
        // Finds the longest run of uses for each list. The beginner's point reads GA3 and the
        // other GA rows read GA1, so their counts are kept apart. Rows that can only be merged are
        // left out.
        for (const DGoodsItem& row : t.XlsGoods.Goods) {
            if (row.type != DGoodsType::GA || row.action == DGoodsAction::OnlyMerge) continue;
            (row.id == XlsGenerate::GANewbie ? uses3 : uses1) =
                std::max(row.id == XlsGenerate::GANewbie ? uses3 : uses1, XlsGenerate::GACount(row));
        }
        // Ties each gathering list to the uses it must cover and to the goods that draw from it,
        // so that a TYPE id is tested only against grades that can reach that list.
        struct GaList {
            const char* name;
            const std::vector<DGAItem>* rows;
            int uses;
            Triggers tr;
        } lists[] = {
            {"GA1", &gen.GA1, uses1, RowsWhere([](const DGoodsItem& r) {
                 return r.type == DGoodsType::GA && r.action != DGoodsAction::OnlyMerge && r.id != XlsGenerate::GANewbie;
             })},
            {"GA2", &gen.GA2, MaxFixGather(), RowsWhere([](const DGoodsItem& r) { return r.type == DGoodsType::FIXGA; })},
            {"GA3", &gen.GA3, uses3, RowsWhere([](const DGoodsItem& r) { return r.id == XlsGenerate::GANewbie; })},
        };
        for (const GaList& l : lists) {
            // A point of 5 uses needs 5 rows. More rows than uses pass, and the entries of the
            // spare rows are checked too.
            if (static_cast<int>(l.rows->size()) < l.uses)
                Add(kGen, "", l.name, fmt::format("{} rows for gathering points of {} uses", l.rows->size(), l.uses));
            for (size_t i = 0; i < l.rows->size(); ++i) {
                std::string label = fmt::format("{}[{}]", l.name, i);
                if ((*l.rows)[i].Energy < 0) Add(kGen, label, "Energy", "a negative price pays the player");
                if ((*l.rows)[i].Exp < 0) Add(kGen, label, "Exp", "a negative award takes exp away");
                CheckEntries(kGen, label, "GensX", (*l.rows)[i].GensX, l.tr);
                CheckEntries(kGen, label, "GensLast", (*l.rows)[i].GensLast, l.tr);
            }
        }

        // Crops, mines and castles.
        const XlsGoods& x = t.XlsGoods;
        for (size_t i = 0; i < x.CropReaps.size(); ++i) {
            const DReapItem& reap = x.CropReaps[i];
            // A crop's entries are set off by that crop alone. If its id is unknown the list stays
            // empty and TYPE ids pass, as CheckGoodsLists has already reported the id.
            Triggers tr;
            if (const DGoodsItem* crop = G(reap.GoodsId)) tr.Rows.push_back(crop);
            std::string label = RowOf("CropReaps", i, reap.GoodsId);
            CheckEntries(kGoods, label, "GenX", reap.GenX, tr);
            CheckEntry(kGoods, label, "GenLast", reap.GenLast, tr);
        }
        for (const auto* list : {&x.Mining1, &x.Mining2}) {
            bool first = list == &x.Mining1;
            for (size_t i = 0; i < list->size(); ++i) {
                // Row 0 holds level 1. The triggers below are the mines of this level in the
                // matching family, beginner grades for Mining1 and other grades for Mining2.
                int level = static_cast<int>(i) + 1;
                Triggers tr = RowsWhere([&](const DGoodsItem& r) {
                    bool newbie = r.grade == XlsGoods::MineNewbieA || r.grade == XlsGoods::MineNewbieB;
                    return r.type == DGoodsType::RE && newbie == first && r.level == level;
                });
                std::string label = fmt::format("{}[{}]", first ? "Mining1" : "Mining2", i);
                CheckEntry(kGoods, label, "GenX", (*list)[i].GenX, tr);
                CheckEntries(kGoods, label, "GenLast", (*list)[i].GenLast, tr);
            }
        }
        // The HomeGA entries are set off by castles, so a TYPE id there must resolve for the grade
        // of each castle in the goods table.
        Triggers castles = RowsWhere([](const DGoodsItem& r) { return r.type == DGoodsType::HOME && !r.HasNext(); });
        for (size_t i = 0; i < x.HomeGA.size(); ++i)
            CheckEntry(kGoods, fmt::format("HomeGA[{}]", i), "GenX", x.HomeGA[i].GenX, castles);
    }

    // A goods id or generation id of a market row or lantern row (resolved without a trigger).
    void CheckSell(const char* table, const std::string& row, const std::string& field, const std::string& id) {
        // A named draw is refused here as well as a TYPE id. What remains are goods ids, the two
        // list ids, and LEVEL or CHANGE ids that resolve.
        Triggers none;
        none.None = true;
        std::string why;
        if (!Resolves(id, none, false, why)) Add(table, row, field, fmt::format("\"{}\" {}", id, why));
    }

    // ---------------------------------------------------------------- quests

    void CheckQuest() {
        const XlsQuest& q = t.XlsQuest;
        struct Entry {
            std::string row;
            const DTaskItem* task;
            const char* list;
            bool gated = true; // opens by its own unlock rule (an order group opens by its first task)
        };
        // The lists are flattened into one because task ids are shared across them: a duplicate or
        // a previous task may lie in a different list from the task that is being checked.
        std::vector<Entry> all;
        auto collect = [&](const char* name, const std::vector<DTaskItem>& list) {
            for (size_t i = 0; i < list.size(); ++i)
                all.push_back({RowOf(name, i, std::to_string(list[i].id)), &list[i], name});
        };
        collect("routine", q.routine);
        collect("random", q.random);
        collect("daily", q.daily);
        for (size_t g = 0; g < q.orders.size(); ++g) {
            if (q.orders[g].items.empty()) Add(kQuest, fmt::format("orders[{}]", g), "items", "empty order group");
            // Only the first task of an order group counts as gated. The later ones may lack both
            // a previous task and an unlock row without being reported.
            for (size_t i = 0; i < q.orders[g].items.size(); ++i)
                all.push_back({fmt::format("orders[{}].items[{}] ({})", g, i, q.orders[g].items[i].id), &q.orders[g].items[i],
                               "orders", i == 0});
        }
        // Both id sets are complete before the main loop starts, since previous may name a task
        // that stands further down.
        std::set<int> ids, unlockIds;
        for (const DTaskUnlock& u : q.unlocks) unlockIds.insert(u.id);
        for (const Entry& e : all) ids.insert(e.task->id);

        std::unordered_map<int, std::string> first;
        for (const Entry& e : all) {
            const DTaskItem& task = *e.task;
            auto [it, fresh] = first.emplace(task.id, e.row);
            if (!fresh) Add(kQuest, e.row, "id", fmt::format("duplicate task id (also {})", it->second));
            // Copied into a string so that the comparisons below compare text and not addresses.
            std::string list = e.list;
            // The mold must match the list a task stands in: Routine and Daily each belong to one
            // list, while the random and order lists accept RdmInOrder and RdmNormal.
            bool moldOk = list == "routine" ? task.mold == DTaskMold::Routine
                          : list == "daily" ? task.mold == DTaskMold::Daily
                                            : task.mold == DTaskMold::RdmInOrder || task.mold == DTaskMold::RdmNormal;
            if (!moldOk) Add(kQuest, e.row, "mold", fmt::format("mold {} does not fit the {} list", static_cast<int>(task.mold), list));
            int type = static_cast<int>(task.type);
            // The same range, 1001 to 1018, is used in CheckAssets to ask for an icon per task
            // type, so both places must change together.
            if (type < 1001 || type > 1018) Add(kQuest, e.row, "type", fmt::format("unknown task type {}", type));
            if (!task.item.empty()) RequireGoods(kQuest, e.row, "item", task.item);
            if (task.number.x < 1) Add(kQuest, e.row, "number", "the target count must be at least 1");
            if (task.previous > 0 && !ids.count(task.previous))
                Add(kQuest, e.row, "previous", fmt::format("unknown task {}", task.previous));
            // Daily tasks and later tasks of an order group are exempt. For the others, a previous
            // of 0 or less is no predecessor, so an unlock row has to open them.
            if (list != "daily" && e.gated && task.previous <= 0 && !unlockIds.count(task.id))
                Add(kQuest, e.row, "previous", "neither a previous task nor an unlock row: it never opens");
            CheckRewards(kQuest, e.row, "reward", task.reward);
            // The field is text while dialogues are keyed by number, so it must convert completely
            // before it can be looked up. Empty means that the task has no dialogue.
            if (!task.dialogue.empty()) {
                int d = 0;
                if (!IsDecimal(task.dialogue, &d))
                    Add(kQuest, e.row, "dialogue", fmt::format("\"{}\" is no decimal id", task.dialogue));
                else if (!t.XlsMap.DicDialogue.Contains(d))
                    Add(kQuest, e.row, "dialogue", fmt::format("no dialogue {} in the map table", d));
            }
            if (task.title.empty()) Add(kQuest, e.row, "title", "empty word key");
        }
        for (int id : {10003, 10029, 10032})
            if (!q.OriginTaskRoutine.Contains(id))
                Add(kQuest, "", "routine", fmt::format("missing task {} (a feature opens with it)", id));

        std::set<int> seenUnlocks;
        // Unlock rows are matched to tasks by id, and a second row for the same task is reported
        // whatever its conditions are. An empty item or fog sets no condition and is not looked
        // up.
        for (size_t i = 0; i < q.unlocks.size(); ++i) {
            const DTaskUnlock& u = q.unlocks[i];
            std::string label = RowOf("unlocks", i, std::to_string(u.id));
            if (!ids.count(u.id)) Add(kQuest, label, "id", "unknown task");
            if (!seenUnlocks.insert(u.id).second) Add(kQuest, label, "id", "a second unlock row for the task");
            if (!u.item.empty()) RequireGoods(kQuest, label, "item", u.item);
            if (!u.fog.empty() && !islandIds.count(u.fog)) Add(kQuest, label, "fog", fmt::format("unknown island \"{}\"", u.fog));
        }

        if (q.daily.empty()) Add(kQuest, "", "daily", "empty");
        bool fix = std::any_of(q.daily.begin(), q.daily.end(), [](const DTaskItem& d) {
            return d.item == XlsQuest::EP_A2 || d.item == XlsQuest::EP_A3;
        });
        if (!fix) Add(kQuest, "", "daily", "no daily task asks for EP_A2 or EP_A3 (the level fix swaps them)");
        if (q.dailyReward.size() < 5) Add(kQuest, "", "dailyReward", fmt::format("{} steps; the ladder shows 5", q.dailyReward.size()));
        for (size_t i = 0; i < q.dailyReward.size(); ++i)
            RequireGoods(kQuest, fmt::format("dailyReward[{}]", i), "Item1", q.dailyReward[i].Item1);
    }

    // ---------------------------------------------------------------- map

    struct Placed {
        // The owning island or islet of a cell, and the goods written on its tile, which are empty
        // when nothing stands there.
        std::string island;
        std::string goods;
    };
    std::unordered_map<std::string, Placed> tileAt; // cell key -> owner island, design goods
    // The value is the goods id. An item of four cells is stored under four keys, and
    // CheckTutorials takes this map as its starting board.
    std::unordered_map<std::string, std::string> itemAt; // cell key of every cell a design item covers

    static std::string Key(V2I c) { return fmt::format("{},{}", c.x, c.y); }
    // Table data and tutorials speak of marks, the lookups of cells. With a Delta of (-1,-2), mark
    // (0,0) is cell (1,2), so the offset must not be positive or the lowest marks would fall below
    // cell 0.
    V2I CellOf(V2I mark) const { return mark - t.XlsMap.Delta; }

    // Works in two passes. The first records the tiles of all islands and the islet; the second
    // checks the design items against the complete record, because an item may cover cells whose
    // tiles come later in the list.
    void CheckMap() {
        const XlsMap& m = t.XlsMap;
        if (m.BG.empty()) Add(kMap, "", "BG", "no background sprite");
        if (m.Grid.x < 1 || m.Grid.y < 1) Add(kMap, "", "Grid", "empty grid");
        if (m.Delta.x > 0 || m.Delta.y > 0) Add(kMap, "", "Delta", "marks down to (0,0) need an offset of at most (0,0)");
        if (m.Islands.size() < 2) Add(kMap, "", "Islands", "the game reads the first two islands");
        if (!m.Islands.empty() && m.Islands[0].id != "Fog1_1")
            Add(kMap, "Islands[0]", "id", "the start island must be Fog1_1 (its tutorial runs on a new save)");
        for (const char* id : {"Fog1_1", "Fog4_1", "Fog4_2", "Fog5_1", "Fog6_1", "Fog7_1", "Fog11_1", "Fogep2", "Fogep3",
                               "Fogep4", "Fogep6", "Fogep8"})
            if (!islandIds.count(id)) Add(kMap, "", "Islands", fmt::format("missing island {}", id));
        const std::set<std::string> storeIslands = {"Fogep2", "Fogep3", "Fogep4", "Fogep6", "Fogep8"};

        // Every tile once; positions along the grid axes from the tile at cell (0,1).
        const DMapTile* zero = nullptr;
        // Visits the islands' tiles and then the islet's under one form of label, so both share
        // one cell space and a tile of the islet cannot sit on an island's cell without being
        // reported.
        auto eachTile = [&](auto&& fn) {
            for (size_t i = 0; i < m.Islands.size(); ++i)
                for (size_t k = 0; k < m.Islands[i].tiles.size(); ++k)
                    fn(fmt::format("Islands[{}] ({}).tiles[{}]", i, m.Islands[i].id, k), m.Islands[i].id, m.Islands[i].tiles[k]);
            for (size_t k = 0; k < m.Islet.tiles.size(); ++k)
                fn(fmt::format("Islet.tiles[{}]", k), m.Islet.id, m.Islet.tiles[k]);
        };
        eachTile([&](const std::string& row, const std::string& owner, const DMapTile& tile) {
            V2I cell = CellOf(tile.mark);
            if (cell == V2I(0, 1)) zero = &tile;
            // The first tile on a cell stays the recorded one; a second is reported and does not
            // replace it.
            if (!tileAt.emplace(Key(cell), Placed{owner, tile.goods}).second)
                Add(kMap, row, "mark", fmt::format("a second tile on mark {}", Mark(tile.mark)));
            // island and coord repeat what the owner and mark already say, so each is compared
            // with the value derived from those.
            if (tile.island != owner) Add(kMap, row, "island", fmt::format("is \"{}\", the tile belongs to {}", tile.island, owner));
            if (!(tile.coord == cell)) Add(kMap, row, "coord", fmt::format("is {}, mark - Delta is {}", Mark(tile.coord), Mark(cell)));
            if (cell.x < 0 || cell.y < 0 || cell.x >= m.Grid.x || cell.y >= m.Grid.y)
                Add(kMap, row, "mark", fmt::format("cell {} lies outside the grid", Mark(cell)));
            else if (cell.y < 1)
                Add(kMap, row, "mark", "cells below y 1 mirror onto others in the world-to-cell search");
        });
        if (!zero) Add(kMap, "", "Islands", "no tile at cell (0,1), where the world-to-cell search starts");
        if (zero) {
            // World distance of one step along each grid axis: x goes left and up, y goes right
            // and up.
            const Engine::Vector2 stepX{-1.0125f, 0.5062f}, stepY{1.0125f, 0.5062f};
            eachTile([&](const std::string& row, const std::string&, const DMapTile& tile) {
                V2I c = CellOf(tile.mark);
                // The reference tile is at y 1, hence c.y - 1. Cell (2,3) is two steps along both
                // axes: the sideways parts cancel out and it should lie 2.0248 above the
                // reference. The tolerance of 0.01 absorbs rounded table values.
                Engine::Vector2 expect = zero->position + stepX * static_cast<float>(c.x) + stepY * static_cast<float>(c.y - 1);
                if (Engine::Vector2::Distance(expect, tile.position) > 0.01f)
                    Add(kMap, row, "position",
                        fmt::format("({:.4f},{:.4f}) is off the grid axes; expected ({:.4f},{:.4f})", tile.position.x,
                                    tile.position.y, expect.x, expect.y));
            });
        }

        // Islands: ids, prices, centres and their design items.
        std::set<std::string> seen;
        for (size_t i = 0; i < m.Islands.size(); ++i) {
            const DMapIsland& island = m.Islands[i];
            std::string label = RowOf("Islands", i, island.id);
            if (!seen.insert(island.id).second) Add(kMap, label, "id", "duplicate island id");
            // A purchase island is recognised by "ep" in its id, as in Fogep2. It needs a gem
            // price or a place among the store's islands, while other islands need a magic price.
            bool purchase = island.id.find("ep") != std::string::npos;
            if (purchase && island.gems <= 0 && !storeIslands.count(island.id))
                Add(kMap, label, "gems", "a purchase island without a gem price must be one of the store's islands");
            // Island 0 is exempt from the price, exp and role rules, as it is the one a new save
            // starts on.
            if (i > 0 && !purchase && island.amount <= 0) Add(kMap, label, "amount", "an island needs a magic price");
            if (i > 0 && island.exp < 0) Add(kMap, label, "exp", "a negative award takes exp away");
            if (i > 0 && !G(island.role)) Add(kMap, label, "role", fmt::format("unknown goods \"{}\"", island.role));
            // center is a mark, not a cell, so it is compared with the tiles' marks directly.
            bool centred = std::any_of(island.tiles.begin(), island.tiles.end(),
                                       [&](const DMapTile& tile) { return tile.mark == island.center; });
            if (!centred) Add(kMap, label, "center", fmt::format("{} is none of the island's tiles", Mark(island.center)));
            for (size_t k = 0; k < island.tiles.size(); ++k)
                CheckDesignItem(fmt::format("{}.tiles[{}]", label, k), island.id, island.tiles[k]);
        }

        // The islet opens tile by tile as its goods are owned.
        if (m.Islet.id.empty()) Add(kMap, "Islet", "id", "empty id");
        if (m.Islet.tiles.empty()) Add(kMap, "Islet", "tiles", "the islet has no tiles");
        // On the islet, goods and gather say which goods must be owned and how many. They are not
        // items placed on the map, so CheckDesignItem is not run on these tiles.
        for (size_t k = 0; k < m.Islet.tiles.size(); ++k) {
            const DMapTile& tile = m.Islet.tiles[k];
            std::string label = fmt::format("Islet.tiles[{}]", k);
            RequireGoods(kMap, label, "goods", tile.goods);
            if (tile.gather < 1) Add(kMap, label, "gather", "the count to own must be at least 1");
        }

        if (m.Dialogue.empty()) Add(kMap, "", "Dialogue", "the first dialogue is the fallback; there is none");
        std::set<int> dialogueIds;
        for (size_t i = 0; i < m.Dialogue.size(); ++i)
            if (!dialogueIds.insert(m.Dialogue[i].id).second)
                Add(kMap, RowOf("Dialogue", i, std::to_string(m.Dialogue[i].id)), "id", "duplicate dialogue id");
    }

    // Checks the cells one design item covers and enters them into itemAt. It needs tileAt to be
    // complete. Items of unknown goods are not entered, so a tutorial that counts on one finds an
    // empty cell.
    void CheckDesignItem(const std::string& row, const std::string& island, const DMapTile& tile) {
        if (tile.goods.empty()) return;
        const DGoodsItem* g = G(tile.goods);
        if (!g) {
            Add(kMap, row, "goods", fmt::format("unknown goods \"{}\"", tile.goods));
            return;
        }
        if (g->type == DGoodsType::FIXGA && tile.gather < 1) Add(kMap, row, "gather", "a fixed gathering point needs its uses");
        V2I anchor = CellOf(tile.mark);
        std::vector<V2I> cells = {anchor};
        // A large item reaches from its anchor one cell up in y and one cell down in x. With its
        // anchor at (5,4) it covers (5,4), (5,5), (4,4) and (4,5).
        if (XlsGoods::GoodsIsFour(*g)) cells = {anchor, {anchor.x, anchor.y + 1}, {anchor.x - 1, anchor.y}, {anchor.x - 1, anchor.y + 1}};
        for (V2I c : cells) {
            auto it = tileAt.find(Key(c));
            // Each covered cell must be a tile of the same island. A tile next to the anchor must
            // also carry no item of its own, since the large item already fills it.
            if (it == tileAt.end() || it->second.island != island)
                Add(kMap, row, "mark", fmt::format("{} covers cell {}, which is no tile of {}", tile.goods, Mark(c), island));
            else if (!(c == anchor) && !it->second.goods.empty())
                Add(kMap, row, "mark", fmt::format("{} covers cell {}, where {} stands", tile.goods, Mark(c), it->second.goods));
            // The first item on a cell stays recorded. An overlap on the anchor itself is left
            // out, because the item that reaches onto this tile is reported by the branch above.
            auto [other, fresh] = itemAt.emplace(Key(c), tile.goods);
            if (!fresh && !(c == anchor))
                Add(kMap, row, "mark", fmt::format("{} overlaps {} on cell {}", tile.goods, other->second, Mark(c)));
        }
    }

    // ---------------------------------------------------------------- tutorials

    struct Step {
        // Both are marks, as in the table, and are turned into cells when the step is played.
        V2I from, to;
        int count; // items taking part in the merge, the dragged one included
    };

    // Takes a mark and gives the id on its cell, or an empty text for an empty cell. Callers must
    // rule out the empty text before they compare two cells.
    std::string Item(const std::unordered_map<std::string, std::string>& board, V2I mark) const {
        auto it = board.find(Key(CellOf(mark)));
        return it == board.end() ? std::string() : it->second;
    }

    // Plays the tutorial merges on the design items with the board's group search (side neighbours,
    // equal ids) and checks that each merges exactly the intended items.
    void PlayMerges(const char* guide, const std::string& islandId, std::unordered_map<std::string, std::string>& board,
                    const std::vector<Step>& steps) {
        // The board is changed in place, so each step starts from the result of the one before,
        // and a later guide given the same board goes on from there. The first failure ends the
        // guide, since the following steps build on it.
        for (size_t s = 0; s < steps.size(); ++s) {
            const Step& step = steps[s];
            std::string row = fmt::format("{} step {} {}->{}", guide, s, Mark(step.from), Mark(step.to));
            std::string id = Item(board, step.from);
            // Two empty cells would count as equal, hence the test for an empty id first.
            if (id.empty() || Item(board, step.to) != id) {
                Add(kMap, islandId, "tiles", fmt::format("{}: the two cells do not hold equal items", row));
                return;
            }
            // The dragged item is lifted before the search, or it could be found as a neighbour of
            // the target and counted twice. It is added back as the + 1 below.
            board.erase(Key(CellOf(step.from)));
            std::vector<V2I> group = {CellOf(step.to)};
            std::set<std::string> visited = {Key(CellOf(step.to))};
            // The list grows while it is walked, so the loop goes by index; iterators would become
            // invalid on push_back. visited keeps a cell from being entered twice when several
            // neighbours lead to it.
            for (size_t k = 0; k < group.size(); ++k)
                for (V2I d : {V2I(1, 0), V2I(-1, 0), V2I(0, 1), V2I(0, -1)}) {
                    V2I n = group[k] + d;
                    auto it = board.find(Key(n));
                    if (it != board.end() && it->second == id && visited.insert(Key(n)).second) group.push_back(n);
                }
            // For Guide1 the item goes from (2,1) to (2,3), with an equal one on (1,3) beside it:
            // a group of 2 plus the dragged one makes the expected 3. A further equal item
            // touching the group would make 4 and be reported.
            int n = static_cast<int>(group.size()) + 1;
            if (n != step.count) {
                Add(kMap, islandId, "tiles", fmt::format("{}: merges {} items, the tutorial expects {}", row, n, step.count));
                return;
            }
            const DGoodsItem* from = G(id);
            // next is followed by position in the table, and the test below makes sure both that
            // the row exists and that the item can still be merged.
            const DGoodsItem* to = from ? t.XlsGoods.GoodsByIndex(from->next) : nullptr;
            if (!to || !from->HasNext()) {
                Add(kMap, islandId, "tiles", fmt::format("{}: {} has no next level", row, id));
                return;
            }
            // The whole group disappears and one item of the next level stands on the target cell.
            // Later steps drag or merge that item, so the cell it lands on matters.
            for (V2I c : group) board.erase(Key(c));
            board[Key(CellOf(step.to))] = to->id;
        }
    }

    // Asks for an item written on the tile itself. A cell that is merely covered by a large
    // neighbour's item does not count.
    void RequireHoles(const char* guide, const std::string& islandId, const std::vector<V2I>& holes) {
        for (V2I mark : holes) {
            auto it = tileAt.find(Key(CellOf(mark)));
            if (it == tileAt.end() || it->second.island != islandId || it->second.goods.empty())
                Add(kMap, islandId, "tiles", fmt::format("{}: mark {} must be a tile of the island with an item", guide, Mark(mark)));
        }
    }

    void CheckTutorials() {
        // Merges find the next level by table position, which needs the complete goods index.
        if (!goodsIndexed) return;
        // Merges are played on a copy. itemAt keeps the placed items, which Guide5 reads further
        // down.
        std::unordered_map<std::string, std::string> board = itemAt;

        RequireHoles("Guide1", "Fog1_1", {{2, 1}, {2, 3}, {1, 3}});
        RequireHoles("Guide2", "Fog1_1", {{2, 2}, {3, 2}, {3, 1}, {4, 1}, {4, 0}, {0, 3}, {0, 2}, {0, 1}, {2, 0}, {0, 0}, {1, 0}});
        // Guide2 goes on with the board this merge leaves behind, so the two calls must keep their
        // order.
        PlayMerges("Guide1", "Fog1_1", board, {{{2, 1}, {2, 3}, 3}});
        const DGoodsItem* npc = G(Item(board, {2, 3}));
        if (!npc || npc->type != DGoodsType::NPC || npc->HasNext())
            Add(kMap, "Fog1_1", "tiles", "Guide1: the first merge must finish an NPC on (2,3)");
        // The steps feed each other. The second drags the first's result from (3,1) to (4,1). The
        // third leaves its result on (0,1), where the fourth needs it beside (0,0). The fifth
        // drags the item from (4,1) to (1,0), next to the fourth's result on (0,0). The expected
        // counts hold only if (1,0) is not already merged in the fourth.
        PlayMerges("Guide2", "Fog1_1", board,
                   {{{2, 2}, {3, 1}, 3}, {{3, 1}, {4, 1}, 3}, {{0, 3}, {0, 1}, 3}, {{2, 0}, {0, 0}, 3}, {{4, 1}, {1, 0}, 3}});

        RequireHoles("Guide3", "Fog4_1", {{6, 9}, {6, 10}, {6, 11}, {7, 10}, {5, 10}});
        PlayMerges("Guide3", "Fog4_1", board, {{{6, 9}, {6, 10}, 5}});

        RequireHoles("Guide4", "Fog5_1", {{8, 2}, {9, 0}, {9, 1}, {7, 2}, {7, 3}});
        // The result on (9,1) is dragged on to (7,2), where (7,3) completes the three. The item on
        // (7,2) must therefore be one level above those merged first.
        PlayMerges("Guide4", "Fog5_1", board, {{{8, 2}, {9, 1}, 3}, {{9, 1}, {7, 2}, 3}});

        RequireHoles("Guide5", "Fog7_1", {{9, 3}, {10, 3}});
        // This guide plays no merge, so the placed items are read directly and not the board.
        const DGoodsItem* gnome = G(Item(itemAt, {9, 3}));
        if (!gnome || gnome->type != DGoodsType::EP || gnome->grade != "E" || gnome->HasNext())
            Add(kMap, "Fog7_1", "tiles", "Guide5: (9,3) must hold a gnome (the top level of EP grade E)");
        const DGoodsItem* unit = G(Item(itemAt, {10, 3}));
        if (!unit || unit->type != DGoodsType::HOME || !unit->HasNext() || !IsNeedBuild(*unit))
            Add(kMap, "Fog7_1", "tiles", "Guide5: (10,3) must hold a home unit that needs building");
    }

    // ---------------------------------------------------------------- share

    void CheckShare() {
        const XlsShare& s = t.XlsShare;
        if (s.Levels.size() < 14) Add(kShare, "", "Levels", fmt::format("{} levels; the game has gates up to level 14", s.Levels.size()));
        for (size_t i = 0; i < s.Levels.size(); ++i) {
            std::string label = fmt::format("Levels[{}]", i);
            // Equal values count as not ascending. The first level has no predecessor and is not
            // compared.
            if (i > 0 && s.Levels[i].Exp <= s.Levels[i - 1].Exp) Add(kShare, label, "Exp", "thresholds must ascend");
            if (s.Levels[i].Awards.empty()) Add(kShare, label, "Awards", "the level-up dialog shows at least one award");
            CheckRewards(kShare, label, "Awards", s.Levels[i].Awards);
        }
        if (s.Accelerate.empty()) Add(kShare, "", "Accelerate", "empty");
        for (size_t i = 1; i < s.Accelerate.size(); ++i)
            if (s.Accelerate[i].x <= s.Accelerate[i - 1].x) Add(kShare, fmt::format("Accelerate[{}]", i), "x", "minutes must ascend");
        for (size_t i = 0; i < s.Converts.size(); ++i) RequireGoods(kShare, fmt::format("Converts[{}]", i), "Goods", s.Converts[i].Goods);
    }

    // ---------------------------------------------------------------- market

    // A bought row charges price.y and loads `number` goods; the free chest always gives one.
    void CheckItemRow(const std::string& row, const DMarketTypeItem& item, bool sellUsed,
                      bool bought = true) {
        // sellUsed tells whether the row's sell id matters at all; without it neither the id nor
        // the chest content is checked. bought is false for the free chest, whose price amount and
        // number are then left alone, although its currency is still checked.
        if (sellUsed) CheckSell(kMarket, row, "sell", item.sell);
        // price holds the currency in x, as a reward type number, and the amount in y.
        auto currency = static_cast<DReward::Type>(item.price.x);
        if (currency != DReward::Type::Coin && currency != DReward::Type::Gem)
            Add(kMarket, row, "price", "goods are paid in coins or gems");
        if (bought && item.price.y < 0) Add(kMarket, row, "price.y", "a negative price pays the player");
        if (bought && item.number < 1) Add(kMarket, row, "number", "must be at least 1");
        const DGoodsItem* box = G(item.sell);
        if (!sellUsed || !box || box->type != DGoodsType::BOX) return;
        // The box-content tip reads each content entry as a list id or a named draw.
        try {
            // Stricter than Resolves: a plain goods id is a valid chest entry, but it is reported
            // here because the tip has no way to show it. An exception from BoxData becomes an
            // issue of this row and does not end the run.
            for (const GenEntry& e : t.XlsGen.BoxData(*box).Gens)
                if (e.Item1 != "MARK_LIST" && e.Item1 != "PRODUCT_LIST" && !t.XlsGen.DicGenID.Contains(e.Item1))
                    Add(kMarket, row, "sell", fmt::format("{} holds \"{}\", which its content tip cannot show", box->id, e.Item1));
        } catch (const std::exception& e) {
            Add(kMarket, row, "sell", e.what());
        }
    }

    void CheckMarket() {
        const XlsMarket& m = t.XlsMarket;
        CheckItemRow("FreeChest", m.FreeChest, true, false);
        if (const DGoodsItem* chest = G(m.FreeChest.sell); !chest || chest->type != DGoodsType::BOX)
            Add(kMarket, "FreeChest", "sell", "the free chest must be a BOX goods");
        // Only row 0 of the products has its sell id checked; for the other rows just currency,
        // price and number count.
        for (size_t i = 0; i < m.products.size(); ++i)
            CheckItemRow(fmt::format("products[{}]", i), m.products[i], i == 0);
        for (size_t i = 0; i < m.buildings.size(); ++i) CheckItemRow(fmt::format("buildings[{}]", i), m.buildings[i], true);
        for (size_t i = 0; i < m.others.size(); ++i) CheckItemRow(fmt::format("others[{}]", i), m.others[i], true);
        if (m.products.size() < 2) Add(kMarket, "", "products", "the cereal page reads rows 0, 1 and the last");
        if (m.coins.empty()) Add(kMarket, "", "coins", "empty");
        for (size_t i = 0; i < m.coins.size(); ++i) {
            std::string label = fmt::format("coins[{}]", i);
            if (m.coins[i].name.empty()) Add(kMarket, label, "name", "empty word key");
            if (m.coins[i].price.y < 0) Add(kMarket, label, "price.y", "a negative price pays the player");
            if (m.coins[i].number < 1) Add(kMarket, label, "number", "must be at least 1");
        }
        if (m.gems.size() != 6) Add(kMarket, "", "gems", fmt::format("{} rows; the store sells gem products 10005 to 10010", m.gems.size()));
        // Ids must follow the positions: row 0 is 10005 and row 5 is 10010. Rows beyond the sixth
        // have no product to compare with, and the count above has already reported them.
        for (size_t i = 0; i < m.gems.size() && i < 6; ++i)
            if (m.gems[i].id != 10005 + static_cast<int>(i))
                Add(kMarket, fmt::format("gems[{}]", i), "id", fmt::format("is {}, the store product is {}", m.gems[i].id, 10005 + i));
        for (size_t i = 0; i < m.gems.size(); ++i)
            if (m.gems[i].number < 1)
                Add(kMarket, fmt::format("gems[{}]", i), "number", "must be at least 1");
        if (m.energies.size() < 9) Add(kMarket, "", "energies", fmt::format("{} rows; the energy shop reads 9 by position", m.energies.size()));
        // By position: 0 the free claim, 1 to 3 the bottle tiers (coins per point), 4 to 6 the packages,
        // the one before last the advert; the last (the wheel) reads its own table.
        for (size_t i = 0; i < m.energies.size(); ++i) {
            const DMarketTypeEnergy& e = m.energies[i];
            std::string label = fmt::format("energies[{}]", i);
            // A row's role depends on its position alone, so inserting or removing a row shifts
            // the rules for the rows behind it.
            bool bottle = i >= 1 && i <= 3, package = i >= 4 && i <= 6;
            if (bottle && e.price.y < 1)
                Add(kMarket, label, "price.y", "the bottle row divides the coins by it");
            if (package && e.price.y < 0) Add(kMarket, label, "price.y", "a negative price pays the player");
            // Written as i + 2 == size because size - 2 would wrap around for a list of one row.
            // With 9 rows this is row 7, the advert.
            if ((i == 0 || package || i + 2 == m.energies.size()) && e.number < 1)
                Add(kMarket, label, "number", "must be at least 1");
        }
        if (m.farmers.size() < 2) Add(kMarket, "", "farmers", "the worker shop offers rows from 1 on");
        // Row 0 is not offered, so the loop starts at 1. A price amount of 0 frees a row from
        // needing a store product id.
        for (size_t i = 1; i < m.farmers.size(); ++i) {
            int id = m.farmers[i].id;
            if (m.farmers[i].price.y != 0 && id != 10053 && id != 10054 && id != 10055)
                Add(kMarket, fmt::format("farmers[{}]", i), "id", fmt::format("{} is no worker product of the store", id));
        }
        if (m.pkgWelfare.size() != 11) Add(kMarket, "", "pkgWelfare", fmt::format("{} sectors; the wheel has 11", m.pkgWelfare.size()));
        // Goes column by column, as the rule is that each of the 4 weight columns must have
        // something to draw. A column in which all sectors have weight 0 is reported even when the
        // other columns are fine.
        for (size_t c = 0; c < 4; ++c) {
            float sum = 0;
            for (size_t i = 0; i < m.pkgWelfare.size(); ++i) {
                const auto& w = m.pkgWelfare[i].weight;
                // Asked in the first column only, so a sector of the wrong width is reported once
                // and not four times.
                if (c == 0 && w.size() != 4)
                    Add(kMarket, fmt::format("pkgWelfare[{}]", i), "weight", fmt::format("{} columns; the wheel reads 4", w.size()));
                // A short sector adds nothing to the columns it lacks, and the access stays in
                // range.
                if (c < w.size()) {
                    if (w[c] < 0) Add(kMarket, fmt::format("pkgWelfare[{}]", i), fmt::format("weight[{}]", c), "negative weight");
                    sum += w[c];
                }
            }
            if (!m.pkgWelfare.empty() && sum <= 0) Add(kMarket, "", "pkgWelfare", fmt::format("weight column {} sums to 0", c));
        }
    }

    // ---------------------------------------------------------------- activities

    void CheckActive() {
        const XlsActive& a = t.XlsActive;
        std::set<std::string> pkgIds;
        for (size_t i = 0; i < a.ActivePkg.size(); ++i) {
            const DActivePkg& p = a.ActivePkg[i];
            std::string label = RowOf("ActivePkg", i, p.Id);
            int n = 0;
            // n stays 0 when the text is no number, so the parse result is tested before the
            // range.
            if (!IsDecimal(p.Id, &n) || n < 1001 || n > 1019) Add(kActive, label, "Id", "gift packs are 1001 to 1019");
            if (!pkgIds.insert(p.Id).second) Add(kActive, label, "Id", "duplicate pack");
            if (p.Awards.empty()) Add(kActive, label, "Awards", "empty");
            CheckRewards(kActive, label, "Awards", p.Awards);
            // The first award must be energy for these two packs. An empty award list gives two
            // issues here, as the general rule above reports it too.
            if ((p.Id == "1016" || p.Id == "1017") && (p.Awards.empty() || p.Awards[0].type != DReward::Type::Energy))
                Add(kActive, label, "Awards", "the energy offer shows the first award's energy");
            if (p.Limit <= 0) Add(kActive, label, "Limit", "a pack must stay open for some time");
        }
        // Compared as text, so an id of "01001" passes the range test above and still leaves pack
        // 1001 missing.
        for (int n = 1001; n <= 1019; ++n)
            if (!pkgIds.count(std::to_string(n))) Add(kActive, "", "ActivePkg", fmt::format("missing pack {}", n));

        if (a.LanternVideo.empty()) Add(kActive, "", "LanternVideo", "empty");
        for (size_t i = 0; i < a.LanternVideo.size(); ++i) {
            std::string label = fmt::format("LanternVideo[{}]", i);
            CheckSell(kActive, label, "item", a.LanternVideo[i].item);
            if (a.LanternVideo[i].num < 1) Add(kActive, label, "num", "must be at least 1");
        }

        // Types whose run of rows has ended. For the types 1, 1, 2, 1 the change to 2 closes 1, so
        // the fourth row is reported. The starting value 0 is closed along with the first change.
        std::set<int> closed;
        int previous = 0;
        for (size_t i = 0; i < a.ActiveTarget.size(); ++i) {
            const DActiveTarget& row = a.ActiveTarget[i];
            std::string label = fmt::format("ActiveTarget[{}] (type {})", i, row.Type);
            if (row.Type != previous) {
                if (closed.count(row.Type)) Add(kActive, label, "Type", "the rows of one type must stand together");
                closed.insert(previous);
            }
            previous = row.Type;
            // A claim loads Number goods into the airship; Gems is the price of buying it after the event.
            for (auto [name, award] : {std::pair{"Award1", &row.Award1}, std::pair{"Award2", &row.Award2}}) {
                RequireGoods(kActive, label, fmt::format("{}.Goods", name), award->Goods);
                if (award->Number < 1)
                    Add(kActive, label, fmt::format("{}.Number", name), "must be at least 1");
                if (award->Gems < 0)
                    Add(kActive, label, fmt::format("{}.Gems", name), "a negative price pays the player");
            }
        }
        // Looks at the rows grouped by type, while the loop above looked at them in file order.
        // The groups come from the activity table's Init; if that failed, the types that lack rows
        // are reported further down.
        for (const auto& [type, rows] : a.DicTarget) {
            std::string label = fmt::format("type {}", type);
            if (rows.size() != 10) Add(kActive, label, "ActiveTarget", fmt::format("{} rows; an event climbs 10 levels", rows.size()));
            for (size_t k = 0; k < rows.size(); ++k) {
                // Levels count from 1 without gaps: the row at position 0 must be level 1 and the
                // row at position 9 level 10.
                if (rows[k]->Level != static_cast<int>(k) + 1)
                    Add(kActive, label, "Level", fmt::format("row {} has level {}", k, rows[k]->Level));
                // The progress bar divides by each level's span; below the first level the span starts at 0.
                if (rows[k]->Exp <= (k > 0 ? rows[k - 1]->Exp : 0))
                    Add(kActive, label, "Exp", fmt::format("row {}: thresholds must ascend from 0", k));
            }
        }
        for (int id : {1, 2, 3, 101, 102, 103})
            if (!a.DicTarget.Contains(id)) Add(kActive, "", "ActiveTarget", fmt::format("no rows for target {} (gift packs follow it)", id));
        for (size_t i = 0; i < a.ActiveTargetExp.size(); ++i)
            RequireGoods(kActive, fmt::format("ActiveTargetExp[{}]", i), "Goods", a.ActiveTargetExp[i].Goods);
    }

    // ---------------------------------------------------------------- asset tables

    void CheckAssets() {
        const AssetShare& s = t.AssetShare;
        constexpr const char* kShareA = DesignLoader::AssetShareFile;
        if (s.fogs.size() < 8) Add(kShareA, "", "fogs", fmt::format("{} fog sprites; islands use 8", s.fogs.size()));
        if (!s.currency.Contains(0)) Add(kShareA, "", "currency", "no entry 0 (the fallback icon)");
        for (const char* p : {"IslandUnlock", "TaskTrail", "NpcMadeBegin", "Mark1", "Mark2"})
            if (!s.particles.Contains(p)) Add(kShareA, "", "particles", fmt::format("missing effect {}", p));
        if (s.scaffold.empty()) Add(kShareA, "", "scaffold", "no sprite");
        if (s.spCastleFill.empty()) Add(kShareA, "", "spCastleFill", "no sprite");

        const AssetAudio& au = t.AssetAudio;
        constexpr const char* kAudio = DesignLoader::AssetAudioFile;
        // Each clip is paired with its field name by hand, so a new clip field is checked only
        // once it has a line here. Pointers avoid copying the paths.
        std::pair<const char*, const std::string*> clips[] = {
            {"auMerge31", &au.auMerge31},       {"auMerge52", &au.auMerge52},   {"auFogUnlock", &au.auFogUnlock},
            {"auUpgrade", &au.auUpgrade},       {"auOrderFetch", &au.auOrderFetch}, {"auOrderOver", &au.auOrderOver},
            {"auOrderRwd", &au.auOrderRwd},     {"auTaskOver", &au.auTaskOver}, {"auGABuildOver", &au.auGABuildOver},
            {"auGADoing", &au.auGADoing},       {"auBoxOpen", &au.auBoxOpen},   {"auPutUp", &au.auPutUp},
            {"auPutDown", &au.auPutDown},       {"auAirship", &au.auAirship}};
        for (auto [name, clip] : clips)
            if (clip->empty()) Add(kAudio, "", name, "no clip");

        const AssetMap& am = t.AssetMap;
        constexpr const char* kMapA = DesignLoader::AssetMapFile;
        // Icons are keyed by the type number as text, so the number is converted before the
        // lookup.
        for (int type = 1001; type <= 1018; ++type)
            if (!am.taskIcon.Contains(std::to_string(type))) Add(kMapA, "", "taskIcon", fmt::format("no icon for task type {}", type));
        // Takes the role list of the goods table, so adding a role there asks for a portrait and a
        // collection picture here.
        for (const std::string& role : t.XlsGoods.NpcRoles) {
            if (!am.npcRole.Contains(role)) Add(kMapA, "", "npcRole", fmt::format("no portrait of {}", role));
            if (!am.npcAchieve.Contains(role)) Add(kMapA, "", "npcAchieve", fmt::format("no collection picture of {}", role));
        }
        // An empty role is passed over; for islands after the first, the map check has already
        // reported it. Two islands with the same role and no picture give two issues, each naming
        // its island.
        for (const DMapIsland& island : t.XlsMap.Islands)
            if (!island.role.empty() && !am.npcLock.Contains(island.role))
                Add(kMapA, "", "npcLock", fmt::format("no lock picture of {} (island {})", island.role, island.id));
    }
};

} // namespace

// A fresh Checker per call keeps runs apart: neither issues nor cell maps carry over, and the
// caller's tables stay unchanged.
std::vector<DesignIssue> DesignValidator::Validate(const DesignTables& tables) { return Checker(tables).Run(); }

// Returns the loader's issues alone when loading fails. After a successful load they are kept and
// come first, since a value the loader complained about may explain a later issue about the same
// row.
std::vector<DesignIssue> DesignValidator::ValidateAssets(const std::string& folder) {
    std::vector<DesignIssue> issues;
    DesignTables tables;
    // Without all the files every later check would only repeat that something is missing.
    if (!DesignLoader::LoadAll(tables, issues, folder)) return issues;
    std::vector<DesignIssue> more = Validate(tables);
    issues.insert(issues.end(), more.begin(), more.end());
    return issues;
}

} // namespace Tidewold
