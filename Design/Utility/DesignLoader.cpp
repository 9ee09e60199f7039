/*
 * Reads the design tables from JSON files and gathers the problems found instead of stopping at
 * the first one. LoadAll hands each file to LoadOne, which parses it and calls the
 * DesignLoader::Read of that table; from there overloaded Read functions descend through records,
 * lists and dictionaries into plain values. One In per table follows the descent, so an issue can
 * tell its place, and Fields matches the keys of a record to its members. A value that cannot be
 * read leaves an issue and reading goes on. The indexes of the tables are not built here; their
 * Init has to run afterwards.
 */
#include "Design/Utility/DesignLoader.h"

#include "Engine/Core/JsonReader.h"
#include "Engine/Core/Resources.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace Tidewold {

namespace {

using Json = nlohmann::ordered_json;

// Where the reader is: the file and the path of keys and list positions inside it. The keys point
// into the document or at the field names, both alive while it is read; a path is only spelled out
// when there is an issue to tell.
class In {
public:
    // The issue list is held by reference and must outlive the reader; the table name is copied
    // into each issue.
    In(std::string table, std::vector<DesignIssue>& issues) : m_Table(std::move(table)), m_Issues(issues) {}

    // Each Push or PushIndex needs its own Pop once the value is read, or later issues would be
    // told at the wrong place.
    void Push(std::string_view key) { m_Path.push_back({key, 0, false}); }
    void PushIndex(size_t index) { m_Path.push_back({{}, index, true}); }
    void Pop() { m_Path.pop_back(); }

    void Issue(const std::string& message) {
        DesignIssue issue;
        issue.Table = m_Table;
        // An empty path means the document itself is the problem, so only the table and the
        // message are filled.
        if (!m_Path.empty()) {
            // The last step of the path becomes the field and the steps before it the row.
            issue.Field = m_Path.back().Text();
            for (size_t i = 0; i + 1 < m_Path.size(); ++i) {
                const std::string text = m_Path[i].Text();
                // A dot goes before a name but not before a list position: the steps Islands, 2,
                // tiles, 0, goods give the row "Islands[2].tiles[0]" and the field "goods".
                if (!issue.Row.empty() && (text.empty() || text.front() != '[')) issue.Row += ".";
                issue.Row += text;
            }
        }
        issue.Message = message;
        m_Issues.push_back(std::move(issue));
    }

private:
    // One step of the path: a key, or a list position when IsIndex is set. The unused half stays
    // empty or 0.
    struct Segment {
        std::string_view Key;
        size_t Index;
        bool IsIndex;
        std::string Text() const { return IsIndex ? "[" + std::to_string(Index) + "]" : std::string(Key); }
    };

    std::string m_Table;
    std::vector<DesignIssue>& m_Issues;
    std::vector<Segment> m_Path;
};

const char* KindOf(const Json& j) { return j.type_name(); }

// Stores the number only if it fits an int; otherwise out keeps the value it had, normally the
// default of the record.
void Read(In& in, const Json& j, int& out) {
    if (j.is_number_integer()) {
        // The library keeps unsigned and signed integers apart, so each is fetched in its own
        // 64-bit type and compared before narrowing. 3000000000 is thus reported rather than
        // wrapped to a negative number.
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(v);
                return;
            }
        } else {
            auto v = j.get<int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(v);
                return;
            }
        }
        in.Issue("integer out of range");
        return;
    }
    // A number stored as floating point, such as 5.0, ends up here as well.
    in.Issue(std::string("expected an integer, found ") + KindOf(j));
}

void Read(In& in, const Json& j, float& out) {
    // Integers are accepted too, so 1 and 1.0 both work for a float field.
    if (j.is_number()) {
        out = j.get<float>();
        return;
    }
    in.Issue(std::string("expected a number, found ") + KindOf(j));
}

void Read(In& in, const Json& j, std::string& out) {
    if (j.is_string()) {
        out = j.get_ref<const std::string&>();
    } else if (j.is_null()) {
        out.clear();
    } else {
        in.Issue(std::string("expected a text, found ") + KindOf(j));
    }
}

template <typename E> std::enable_if_t<std::is_enum_v<E>> Read(In& in, const Json& j, E& out) {
    // Enums are written as their numbers. Starting from the current value means a failed read
    // hands the same value back.
    int v = static_cast<int>(out);
    Read(in, j, v);
    out = static_cast<E>(v);
}

// The fields of one record: each named field is read when present; keys no field names are issues.
class Fields {
public:
    Fields(In& in, const Json& j) : m_In(in) {
        // The object type derives from a vector of key and value pairs, and the cast to that base
        // allows access by position. For anything but an object m_Members stays null, which turns
        // the later reads and the check for unknown keys off, so one issue is told instead of
        // many.
        if (j.is_object())
            m_Members = &static_cast<const Members&>(j.get_ref<const Json::object_t&>());
        else
            m_In.Issue(std::string("expected an object, found ") + KindOf(j));
    }
    // Runs after the last field of the chain was asked for, so a key still unmarked has no field.
    // The caller has not yet popped the record's own path, which places the issue inside the right
    // record.
    ~Fields() {
        if (!m_Members) return;
        for (size_t i = 0; i < m_Members->size(); ++i)
            if (!Used(i)) {
                m_In.Push((*m_Members)[i].first);
                m_In.Issue("unknown field");
                m_In.Pop();
            }
    }
    // A copy would run the destructor's check a second time and report unknown keys twice.
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    template <typename T> Fields& operator()(const char* key, T& out);

private:
    using Members = Json::object_t::Container;

    // The member named `key`, marked as read. Records mostly list their fields in the order they are
    // asked for, so the search starts after the member found last.
    const Json* Take(std::string_view key) {
        const size_t n = m_Members->size();
        // Looks at each member at most once, going around the end. In a record of 5 with m_Next at
        // 3, the order is 3, 4, 0, 1, 2.
        for (size_t k = 0, i = m_Next; k < n; ++k, ++i) {
            if (i >= n) i = 0;
            if ((*m_Members)[i].first != key) continue;
            // May become n after the last member; the next search then wraps to 0.
            m_Next = i + 1;
            // The first 64 members are marked as bits without an allocation. Shifting a 64-bit
            // value by 64 or more is undefined, so later members go to a vector.
            if (i < 64)
                m_Used |= uint64_t{1} << i;
            else {
                // Only reached with i of at least 64, so n is above 64 and the subtraction cannot
                // wrap.
                if (m_UsedPast64.size() < n - 64) m_UsedPast64.resize(n - 64);
                m_UsedPast64[i - 64] = true;
            }
            return &(*m_Members)[i].second;
        }
        // An absent field is no issue: the caller leaves the member at its present value.
        return nullptr;
    }
    bool Used(size_t i) const {
        if (i < 64) return (m_Used >> i) & 1;
        // The vector stays empty until a member past 64 is read, so its size is checked before the
        // access.
        return i - 64 < m_UsedPast64.size() && m_UsedPast64[i - 64];
    }

    In& m_In;
    const Members* m_Members = nullptr;
    size_t m_Next = 0;
    uint64_t m_Used = 0;
    std::vector<bool> m_UsedPast64;
};

// These three call Read again for their elements, so combinations such as a list of pairs or a
// dictionary of lists need no reader of their own.
template <typename T> void Read(In& in, const Json& j, std::vector<T>& out);
template <typename A, typename B> void Read(In& in, const Json& j, TupleV2<A, B>& out);
template <typename K, typename V> void Read(In& in, const Json& j, Engine::OrderedMap<K, V>& out);

// The temporary Fields lives until the end of the statement, so the check for unknown keys comes
// after the whole chain. The record readers below rely on this too.
void Read(In& in, const Json& j, Engine::Vector2Int& v) { Fields(in, j)("x", v.x)("y", v.y); }
void Read(In& in, const Json& j, Engine::Vector2& v) { Fields(in, j)("x", v.x)("y", v.y); }

void Read(In& in, const Json& j, DReward& r) { Fields(in, j)("type", r.type)("num", r.num)("item", r.item); }

void Read(In& in, const Json& j, DGoodsItem& r) {
    // The names in quotes are the keys of the file and must match it exactly; renaming a C++
    // member leaves the data as it is. "template" maps to Template because the lower-case word is
    // reserved in C++.
    Fields(in, j)("index", r.index)("icon", r.icon)("template", r.Template)("id", r.id)("type", r.type)(
        "grade", r.grade)("level", r.level)("next", r.next)("ultimate", r.ultimate)("buyCoin", r.buyCoin)(
        "buyGem", r.buyGem)("merge", r.merge)("achieve", r.achieve)("award", r.award)("action", r.action)(
        "eTGs", r.eTGs)("eTMerge", r.eTMerge);
}

void Read(In& in, const Json& j, DReapItem& r) {
    // Listing the fields in the order of the file keeps the search in Take short; another order
    // still works.
    Fields(in, j)("GoodsId", r.GoodsId)("CoolDown", r.CoolDown)("Withered", r.Withered)("Time", r.Time)(
        "Limit", r.Limit)("Exp", r.Exp)("GenX", r.GenX)("GenLast", r.GenLast)("LastEnergy", r.LastEnergy)(
        "LastTime", r.LastTime)("LastExp", r.LastExp);
}

void Read(In& in, const Json& j, DMiningItem& r) {
    Fields(in, j)("Type", r.Type)("Level", r.Level)("Loop", r.Loop)("Capacity", r.Capacity)("Energy", r.Energy)(
        "Exp", r.Exp)("GenX", r.GenX)("GenLast", r.GenLast)("AtvTargetExp", r.AtvTargetExp);
}

void Read(In& in, const Json& j, DMineBuild& r) { Fields(in, j)("Type", r.Type)("Loop", r.Loop)("Time", r.Time); }
void Read(In& in, const Json& j, DMakeItem& r) { Fields(in, j)("Goods", r.Goods)("Count", r.Count); }

void Read(In& in, const Json& j, DMakeInfo& r) {
    Fields(in, j)("Target", r.Target)("Delay", r.Delay)("Cereal", r.Cereal)("Awards", r.Awards);
}

void Read(In& in, const Json& j, DHomeUpItem& r) { Fields(in, j)("Grade", r.Grade)("Exp", r.Exp); }

void Read(In& in, const Json& j, DHomeGenItem& r) {
    Fields(in, j)("Level", r.Level)("Time", r.Time)("Energy", r.Energy)("Exp", r.Exp)("GenX", r.GenX);
}

void Read(In& in, const Json& j, DBuildingItem& r) {
    Fields(in, j)("Level", r.Level)("Time", r.Time)("Exp", r.Exp)("Coin", r.Coin);
}

void Read(In& in, const Json& j, XlsGoods::DUnlock& r) {
    // A new member of a record has to be added to its reader too. Until then its key is reported
    // as an unknown field and the member keeps its default.
    Fields(in, j)("Goods", r.Goods)("Level", r.Level)("Weight", r.Weight)("Delete", r.Delete);
}

void Read(In& in, const Json& j, DTaskItem& r) {
    Fields(in, j)("id", r.id)("mold", r.mold)("type", r.type)("item", r.item)("number", r.number)(
        "previous", r.previous)("reward", r.reward)("lead", r.lead)("dialogue", r.dialogue)("title", r.title)(
        "desc", r.desc);
}

void Read(In& in, const Json& j, DTaskOrder& r) { Fields(in, j)("items", r.items); }
void Read(In& in, const Json& j, DTaskUnlock& r) { Fields(in, j)("id", r.id)("item", r.item)("fog", r.fog); }

void Read(In& in, const Json& j, DWightReplace& r) {
    Fields(in, j)("Goods", r.Goods)("m_Weight", r.m_Weight)("m_Replace", r.m_Replace);
}

void Read(In& in, const Json& j, DGenID& r) { Fields(in, j)("Id", r.Id)("Weights", r.Weights); }
void Read(In& in, const Json& j, DGenItem& r) { Fields(in, j)("Goods", r.Goods)("Gens", r.Gens); }

void Read(In& in, const Json& j, DGAItem& r) {
    Fields(in, j)("Type", r.Type)("Level", r.Level)("Time", r.Time)("Energy", r.Energy)("Exp", r.Exp)(
        "GensX", r.GensX)("GensLast", r.GensLast);
}

void Read(In& in, const Json& j, DMapTile& r) {
    Fields(in, j)("layer", r.layer)("island", r.island)("mark", r.mark)("coord", r.coord)("position", r.position)(
        "goods", r.goods)("gather", r.gather);
}

void Read(In& in, const Json& j, DMapIsland& r) {
    Fields(in, j)("id", r.id)("center", r.center)("tiles", r.tiles)("amount", r.amount)("exp", r.exp)(
        "level", r.level)("role", r.role)("cash", r.cash)("gems", r.gems);
}

void Read(In& in, const Json& j, DMapIslet& r) { Fields(in, j)("id", r.id)("tiles", r.tiles); }
void Read(In& in, const Json& j, DDialogueWord& r) { Fields(in, j)("npc", r.npc)("word", r.word); }
void Read(In& in, const Json& j, DDialoguePlace& r) { Fields(in, j)("npc", r.npc)("place", r.place); }

void Read(In& in, const Json& j, DDialogueItem& r) {
    Fields(in, j)("id", r.id)("words", r.words)("place", r.place);
}

Fields& Base(Fields& f, DMarketTypeBase& r) {
    // Reads the shared columns through the caller's Fields and returns it, so the chain can go on
    // with the columns of the derived row. A second Fields over the same object would report the
    // other half as unknown.
    return f("id", r.id)("unlockLvl", r.unlockLvl)("number", r.number)("limit", r.limit)("price", r.price);
}

void Read(In& in, const Json& j, DMarketTypeBase& r) {
    // Named, because Base takes a reference that cannot bind to a temporary; the check for unknown
    // keys then runs when the function returns.
    Fields f(in, j);
    Base(f, r);
}

void Read(In& in, const Json& j, DMarketTypeItem& r) {
    Fields f(in, j);
    Base(f, r)("sell", r.sell)("random", r.random);
}

void Read(In& in, const Json& j, DMarketTypeCoin& r) {
    Fields f(in, j);
    Base(f, r)("name", r.name)("sell", r.sell)("icon", r.icon);
}

void Read(In& in, const Json& j, DMarketTypeGem& r) {
    Fields f(in, j);
    Base(f, r)("sell", r.sell)("gift", r.gift)("icon", r.icon);
}

void Read(In& in, const Json& j, DMarketTypeEnergy& r) {
    Fields f(in, j);
    Base(f, r)("name", r.name)("sell", r.sell)("gift", r.gift)("icon", r.icon);
}

void Read(In& in, const Json& j, DMarketTypeFarmer& r) {
    Fields f(in, j);
    Base(f, r)("name", r.name)("sell", r.sell);
}

void Read(In& in, const Json& j, DWelfareItem& r) {
    Fields(in, j)("energy", r.energy)("weight", r.weight)("refresh", r.refresh);
}

void Read(In& in, const Json& j, DLevelItem& r) { Fields(in, j)("Level", r.Level)("Exp", r.Exp)("Awards", r.Awards); }

void Read(In& in, const Json& j, DGAConvert& r) {
    Fields(in, j)("Type", r.Type)("Level", r.Level)("Goods", r.Goods)("Count", r.Count);
}

void Read(In& in, const Json& j, DActivePkg& r) {
    Fields(in, j)("Id", r.Id)("Name", r.Name)("Awards", r.Awards)("Dialogue", r.Dialogue)("Discount", r.Discount)(
        "Limit", r.Limit);
}

void Read(In& in, const Json& j, DActiveTarget::AwardGoods& r) {
    // Also used for the elements when such awards come as a list, with the position added to the
    // path by the list reader.
    Fields(in, j)("Goods", r.Goods)("Number", r.Number)("Gems", r.Gems);
}

void Read(In& in, const Json& j, DActiveTarget& r) {
    Fields(in, j)("Type", r.Type)("Level", r.Level)("Exp", r.Exp)("Energy", r.Energy)("Gems", r.Gems)(
        "Award1", r.Award1)("Award2", r.Award2);
}

void Read(In& in, const Json& j, DActiveTargetExp& r) {
    Fields(in, j)("Goods", r.Goods)("ExpBuild", r.ExpBuild)("ExpBox", r.ExpBox)("ExpMerge", r.ExpMerge);
}

template <typename T> void Read(In& in, const Json& j, std::vector<T>& out) {
    // Earlier content is dropped even when the value turns out to be of the wrong kind, so the
    // result is then an empty list.
    out.clear();
    // A null list is an empty one, with no issue.
    if (j.is_null()) return;
    if (!j.is_array()) {
        in.Issue(std::string("expected a list, found ") + KindOf(j));
        return;
    }
    // Sized before reading, so an element that fails keeps its place with default values and the
    // positions still match the file.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        in.PushIndex(i);
        Read(in, j[i], out[i]);
        in.Pop();
    }
}

template <typename A, typename B> void Read(In& in, const Json& j, TupleV2<A, B>& out) {
    // Pairs are objects with the keys Item1 and Item2, not lists of two.
    Fields(in, j)("Item1", out.Item1)("Item2", out.Item2);
}

// Dictionaries keyed by a number are written with the number as text.
template <typename K, typename V> void Read(In& in, const Json& j, Engine::OrderedMap<K, V>& out) {
    out.Clear();
    // Unlike a list, a dictionary given as null is an issue.
    if (!j.is_object()) {
        in.Issue(std::string("expected an object, found ") + KindOf(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The key is part of the path before it is parsed, so a bad key is named in its own issue.
        in.Push(it.key());
        const std::string& key = it.key();
        // Decided at compile time, because each branch would not compile for the other kind of
        // key.
        if constexpr (std::is_same_v<K, int>) {
            int k = 0;
            auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
            // The whole key must be used up: "12" is taken, while "12a" stops early and is
            // reported. No entry is created for a refused key, as out[k] is only reached in the
            // other branch.
            if (ec != std::errc() || ptr != key.data() + key.size())
                in.Issue("the key is no number");
            else
                Read(in, it.value(), out[k]);
        } else {
            Read(in, it.value(), out[key]);
        }
        in.Pop();
    }
}

template <typename T> Fields& Fields::operator()(const char* key, T& out) {
    // The constructor has already told the issue, so the rest of the chain passes without effect.
    if (!m_Members) return *this;
    const Json* value = Take(key);
    if (!value) return *this;
    // Pushed before reading, so issues from deeper levels carry this field in their path.
    m_In.Push(key);
    Read(m_In, *value, out);
    m_In.Pop();
    return *this;
}

// Gives false only when the file cannot be loaded or parsed. Problems inside valid JSON go to
// issues and still give true.
template <typename T> bool LoadOne(const std::string& folder, const char* file, T& out, std::vector<DesignIssue>& issues) {
    auto text = Engine::Resources::LoadText(folder + "/" + file);
    if (!text) {
        // Table is the file name alone, without the folder; Row and Field stay empty because the
        // problem concerns the whole file.
        issues.push_back({file, "", "", "the file is missing or cannot be read"});
        return false;
    }
    Json j;
    try {
        j = Engine::JsonReader::Parse(*text);
    } catch (const Engine::JsonError& e) {
        issues.push_back({file, "", "", std::string("the file is no valid JSON: ") + e.what()});
        return false;
    }
    // The qualified name picks the overload for a whole table, which sets up the In that the
    // readers above need.
    DesignLoader::Read(j, out, issues);
    return true;
}

} // namespace

bool DesignLoader::LoadAll(DesignTables& out, std::vector<DesignIssue>& issues, const std::string& folder) {
    bool ok = true;
    // The &= operator does not short-circuit, so the remaining files are still read after a
    // failure and their issues come out in the same run. A true result can come with issues, so
    // the caller has to look at both.
    ok &= LoadOne(folder, GoodsFile, out.XlsGoods, issues);
    ok &= LoadOne(folder, QuestFile, out.XlsQuest, issues);
    ok &= LoadOne(folder, GenerateFile, out.XlsGen, issues);
    ok &= LoadOne(folder, MapFile, out.XlsMap, issues);
    ok &= LoadOne(folder, ShareFile, out.XlsShare, issues);
    ok &= LoadOne(folder, MarketFile, out.XlsMarket, issues);
    ok &= LoadOne(folder, ActiveFile, out.XlsActive, issues);
    ok &= LoadOne(folder, AssetMapFile, out.AssetMap, issues);
    ok &= LoadOne(folder, AssetAudioFile, out.AssetAudio, issues);
    ok &= LoadOne(folder, AssetShareFile, out.AssetShare, issues);
    return ok;
}

void DesignLoader::Read(const Json& j, XlsGoods& r, std::vector<DesignIssue>& issues) {
    // The In lives for this one table, and its file name marks the issues found in it.
    In in(GoodsFile, issues);
    // Only the lists are read. The Dic indexes are no fields of the file, so a key with such a
    // name would be reported as unknown.
    Fields(in, j)("Goods", r.Goods)("NpcRoles", r.NpcRoles)("HomeCastles", r.HomeCastles)("HomeBuild", r.HomeBuild)(
        "HomeBMax", r.HomeBMax)("HomeGA", r.HomeGA)("HomeUpgrade", r.HomeUpgrade)("HomeEatExp", r.HomeEatExp)(
        "CropReaps", r.CropReaps)("CropCereal", r.CropCereal)("Mining1", r.Mining1)("Mining2", r.Mining2)(
        "MineBuild1", r.MineBuild1)("MineBuild2", r.MineBuild2)("NpcMade", r.NpcMade)(
        "UnlockCropUnit", r.UnlockCropUnit)("UnlockCropCereal", r.UnlockCropCereal)("UnlockCropCook", r.UnlockCropCook);
}

void DesignLoader::Read(const Json& j, XlsQuest& r, std::vector<DesignIssue>& issues) {
    In in(QuestFile, issues);
    // The tasks of the four lists share one reader, also inside the groups of orders.
    Fields(in, j)("routine", r.routine)("random", r.random)("daily", r.daily)("orders", r.orders)(
        "unlocks", r.unlocks)("dailyReward", r.dailyReward);
}

void DesignLoader::Read(const Json& j, XlsGenerate& r, std::vector<DesignIssue>& issues) {
    In in(GenerateFile, issues);
    // The order of the Box rows is kept as written, which XlsGenerate::BoxData needs to find the
    // general rows at the end.
    Fields(in, j)("Box", r.Box)("GA1", r.GA1)("GA2", r.GA2)("GA3", r.GA3)("GenIds", r.GenIds)("GenMtd", r.GenMtd);
}

void DesignLoader::Read(const Json& j, XlsMap& r, std::vector<DesignIssue>& issues) {
    In in(MapFile, issues);
    Fields(in, j)("BG", r.BG)("Grid", r.Grid)("Delta", r.Delta)("Islands", r.Islands)("Islet", r.Islet)(
        "Dialogue", r.Dialogue);
}

void DesignLoader::Read(const Json& j, XlsShare& r, std::vector<DesignIssue>& issues) {
    In in(ShareFile, issues);
    // Row order counts here as well, since XlsShare takes the level from the row's position.
    Fields(in, j)("Levels", r.Levels)("Accelerate", r.Accelerate)("Converts", r.Converts);
}

void DesignLoader::Read(const Json& j, XlsMarket& r, std::vector<DesignIssue>& issues) {
    In in(MarketFile, issues);
    Fields(in, j)("FreeChest", r.FreeChest)("coins", r.coins)("gems", r.gems)("products", r.products)(
        "buildings", r.buildings)("homeSpecial", r.homeSpecial)("others", r.others)("energies", r.energies)(
        "farmers", r.farmers)("pkgWelfare", r.pkgWelfare);
}

void DesignLoader::Read(const Json& j, XlsActive& r, std::vector<DesignIssue>& issues) {
    In in(ActiveFile, issues);
    Fields(in, j)("ActivePkg", r.ActivePkg)("LanternVideo", r.LanternVideo)("ActiveTarget", r.ActiveTarget)(
        "ActiveTargetExp", r.ActiveTargetExp);
}

void DesignLoader::Read(const Json& j, AssetMap& r, std::vector<DesignIssue>& issues) {
    In in(AssetMapFile, issues);
    // The types of the members choose the readers, so a member changed to another supported type
    // needs no change here, but the file must then follow.
    Fields(in, j)("npcRole", r.npcRole)("npcLock", r.npcLock)("npcAchieve", r.npcAchieve)("npcAnim", r.npcAnim)(
        "taskIcon", r.taskIcon);
}

void DesignLoader::Read(const Json& j, AssetAudio& r, std::vector<DesignIssue>& issues) {
    In in(AssetAudioFile, issues);
    Fields(in, j)("auMerge31", r.auMerge31)("auMerge52", r.auMerge52)("auFogUnlock", r.auFogUnlock)(
        "auUpgrade", r.auUpgrade)("auOrderFetch", r.auOrderFetch)("auOrderOver", r.auOrderOver)(
        "auOrderRwd", r.auOrderRwd)("auTaskOver", r.auTaskOver)("auGABuildOver", r.auGABuildOver)(
        "auGADoing", r.auGADoing)("auBoxOpen", r.auBoxOpen)("auPutUp", r.auPutUp)("auPutDown", r.auPutDown)(
        "auAirship", r.auAirship)("auProfile", r.auProfile);
}

void DesignLoader::Read(const Json& j, AssetShare& r, std::vector<DesignIssue>& issues) {
    In in(AssetShareFile, issues);
    // As in the other tables, a field missing from the file leaves no issue and keeps what the
    // table held before the call.
    Fields(in, j)("fogs", r.fogs)("currency", r.currency)("particles", r.particles)("scaffold", r.scaffold)(
        "spCastleFill", r.spCastleFill);
}

} // namespace Tidewold
