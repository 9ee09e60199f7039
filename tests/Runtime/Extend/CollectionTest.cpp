/*
 * Checks small helpers for ordered maps, lists and components, mainly at their edges: missing
 * keys, duplicates, empty lists and destroyed components. The map and list tests work on plain
 * values, while the component test needs a scene and a frame step.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Extend/ExtSysDic.h"
#include "Runtime/Extend/ExtSysList.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Support/EngineTest.h"

#include <stdexcept>

using namespace Kelvo;
using Engine::OrderedMap;

namespace {

TEST(ExtSysDicTest, PutGetAndAddRangeKeepTheOrder) {
    OrderedMap<std::string, int> d{{"a", 1}, {"b", 2}};
    // Putting an existing key replaces its value and keeps its place, so "a" stays first.
    ExtSysDic::Put(d, "a", 9);
    ExtSysDic::Put(d, "c", 3);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ExtSysDic::Get(d, "a"), 9);
    EXPECT_EQ(ExtSysDic::Get(d, "x"), 0);
    EXPECT_EQ(ExtSysDic::Get(d, "x", 5), 5);

    OrderedMap<std::string, int> copy{{"z", 7}, {"b", 20}, {"y", 8}};
    // Entries are copied in order: "z" goes in, "b" is a duplicate and throws, and "y" is not
    // reached. The earlier entry is not rolled back.
    EXPECT_THROW(ExtSysDic::AddRange(d, &copy, false), std::invalid_argument);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b", "c", "z"}))
        << "entries before the duplicate stay";
    EXPECT_EQ(ExtSysDic::Get(d, "b"), 2);

    ExtSysDic::AddRange(d, &copy, true);
    EXPECT_EQ(ExtSysDic::Get(d, "b"), 20);
    EXPECT_EQ(d.Keys().back(), "y");
    // A null source adds nothing. The cast gives the template a type to deduce from, which a bare
    // nullptr lacks.
    ExtSysDic::AddRange(d, static_cast<const OrderedMap<std::string, int>*>(nullptr), false);
    EXPECT_EQ(d.Size(), 5u);
}

TEST(ExtSysDicTest, TextFormsAndCountingInsert) {
    EXPECT_EQ(ExtSysDic::DictToString(OrderedMap<int, int>{{1, 2}, {3, 4}}), "[1:2][3:4]");
    EXPECT_EQ(ExtSysDic::DictToString(OrderedMap<int, int>{}), "");
    OrderedMap<std::string, int> drops;
    ExtSysDic::AddTo(drops, "X", 2);
    ExtSysDic::AddTo(drops, "Y", 1);
    ExtSysDic::AddTo(drops, "X", 3);
    // A sum of 0 keeps its entry: 1 - 1 leaves "Y" in the map and in the text.
    ExtSysDic::AddTo(drops, "Y", -1);
    EXPECT_EQ(ExtSysDic::DictToString(drops), "[X:5][Y:0]");
}

// The separator follows every element, and the last character goes if the text has more than two.
// "7," has two and stays, "12," becomes "12", and "1; 2; " loses just its space. Characters are
// counted, not bytes, so "5、" stays whole.
TEST(ExtSysListTest, ListToStringDropsOneTrailingCharacterOnlyBeyondTwo) {
    struct Case {
        std::vector<int> List;
        std::string Split, Expected;
    } cases[] = {
        {{1, 2, 3}, ",", "1,2,3"}, {{}, ",", ""},          {{7}, ",", "7,"},
        {{12}, ",", "12"},         {{7, 8}, ",", "7,8"},   {{1, 2}, "; ", "1; 2;"},
        {{5}, "、", "5、"},        {{5, 6}, "、", "5、6"}, // one character, three bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtSysList::ListToString(c.List, c.Split), c.Expected);
}

TEST(ExtSysListTest, EmptyListsAndRandomPicks) {
    std::vector<int> empty;
    EXPECT_THROW(ExtSysList::First(empty), std::out_of_range);
    EXPECT_THROW(ExtSysList::Last(empty), std::out_of_range);
    EXPECT_THROW(ExtSysList::Random(empty), std::out_of_range);
    EXPECT_THROW(ExtSysList::Get(std::vector<int>{1}, 1), std::out_of_range);
    // An empty list gives index 0 here, which is not valid for it, so callers must check for
    // emptiness first.
    EXPECT_EQ(ExtSysList::RandomIndex(empty), 0);
    ExtSysList::RemoveLast(empty);
    ExtSysList::RemoveFirst(empty);
    EXPECT_TRUE(empty.empty());

    std::vector<int> v{10, 20, 30};
    EXPECT_EQ(ExtSysList::First(v), 10);
    EXPECT_EQ(ExtSysList::Last(v), 30);
    Engine::Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
        int x = ExtSysList::Random(v);
        EXPECT_TRUE(x == 10 || x == 20 || x == 30);
    }
    // Forces the next random integer to 2, the last index, to show that the final element can be
    // picked.
    Engine::Random::ScriptInts({2});
    EXPECT_EQ(ExtSysList::Random(v), 30);
    ExtSysList::RemoveFirst(v);
    ExtSysList::RemoveLast(v);
    EXPECT_EQ(v, std::vector<int>{20});
}

struct Marker : Engine::Component {};

class GetOrAddComponentTest : public TestSupport::EngineTest {};

TEST_F(GetOrAddComponentTest, AddsOnlyWhenMissingOrDestroyed) {
    auto* o = Engine::SceneObject::Create("o");
    Marker* first = ExtVantle::GetOrAddComponent<Marker>(o);
    EXPECT_EQ(ExtVantle::GetOrAddComponent<Marker>(o->GetTransform()), first);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
    Engine::Destroy(first);
    // The destroyed component is removed during this frame; the next call must then add a new one.
    Step();
    Marker* second = ExtVantle::GetOrAddComponent<Marker>(o);
    // The new pointer is not compared with the old one, since an allocator may hand out the same
    // address again.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
}

} // namespace
