/*
 * Checks how a drop on the merge board turns a group of equal items plus the lifted item into
 * results of the next row and leftovers. Group collects the cell keys around a hovered cell, and
 * DropOn hands that list with the lifted item to Quillon, which reports the number of results
 * through toNum. The tests then read the board back with CellsOf and the last merge from match. N
 * counts the group and the lifted item together, so three placed items make N = 4. Items must be
 * placed before Group runs, since its list is a snapshot of the board.
 */
#include "Scripts/Game/MergeBoard.h"

#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/GsEPCrystal.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Tidewold;
using Cell = Engine::Vector2Int;

namespace {

class GWoldGameMatchTest : public TestSupport::MergeBoard {
protected:
    // Returns the keys in the order the search reached them, hovered cell first, so tests can
    // compare the order as well as the members.
    std::vector<std::string> Group(Cell center) const {
        std::vector<std::string> list;
        GWoldGameMatch::GetMatchTile(center, list);
        return list;
    }

    static std::vector<std::string> Keys(std::initializer_list<Cell> cells) {
        std::vector<std::string> keys;
        for (Cell c : cells)
            keys.push_back(Key(c.x, c.y));
        return keys;
    }

    // Drops a lifted item of id onto the group of the hovered cell.
    bool DropOn(const std::string& id, Cell hovered, int& toNum, Cell from = {9, 0}) {
        Goods* focus = Lifted(id, from);
        const DGoodsItem& row = RowOf(id);
        // The next row is dereferenced here, so id must have one; the top-row test calls Quillon
        // itself for that reason. Group runs after the lift, on the board as the drop finds it.
        return match->Quillon(focus, row, *ResFunc::Ins().GoodsByIndex(row.next), Group(hovered), toNum);
    }

    int ActiveEffects(const std::string& key) const {
        int n = 0;
        Engine::SceneObject* vfx = map->TranVFx->GetObject();
        for (int i = 0; i < vfx->ChildCount(); ++i) {
            Engine::SceneObject* child = vfx->Child(i);
            // rfind from position 0 is a prefix test, so a name with a suffix after the key still
            // counts. Inactive children are skipped, which is how a burst that went back to its
            // pool leaves the count.
            if (child->ActiveInHierarchy() && child->Name().rfind(key, 0) == 0) ++n;
        }
        return n;
    }

    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const Engine::AudioVoice& v : Engine::GetService<Engine::AudioService>().Voices())
            clips.push_back(v.Clip);
        return clips;
    }
};

TEST_F(GWoldGameMatchTest, ResultsAndLeftoversFollowTheCountRule) {
    struct Case {
        int n, results, leftovers;
    };
    const DGoodsItem& level = RowOf("EP_A2");
    // Each full five gives two results and a rest of three gives one more: 13 = 5 + 5 + 3 gives
    // five. Above five, a rest of one is used up without a result (6, 11), while a rest of two
    // gives one item back (7, 12).
    for (Case c : std::vector<Case>{{3, 1, 0},
                                    {4, 1, 1},
                                    {5, 2, 0},
                                    {6, 2, 0},
                                    {7, 2, 1},
                                    {8, 3, 0},
                                    {9, 3, 0},
                                    {10, 4, 0},
                                    {11, 4, 0},
                                    {12, 4, 1},
                                    {13, 5, 0}}) {
        const GWoldGameMatch::Count count = GWoldGameMatch::MergeCount(c.n, level);
        EXPECT_EQ(count.results, c.results) << "N = " << c.n;
        EXPECT_EQ(count.leftovers, c.leftovers) << "N = " << c.n;
    }
    // Completing an NPC uses three items from five on and gives the rest back.
    const DGoodsItem& role = RowOf("NPC_B2");
    // Leftovers are N - 3 here, so N = 7 gives one NPC and four items back, where the ordinary row
    // above gives two results and one back.
    for (Case c : std::vector<Case>{{3, 1, 0}, {4, 1, 1}, {5, 1, 2}, {6, 1, 3}, {7, 1, 4}}) {
        const GWoldGameMatch::Count count = GWoldGameMatch::MergeCount(c.n, role);
        EXPECT_EQ(count.results, c.results) << "NPC, N = " << c.n;
        EXPECT_EQ(count.leftovers, c.leftovers) << "NPC, N = " << c.n;
    }
}

// The expected lists fix the visiting order too. In the plus, the walk runs from (3,2) to its
// right arm (4,2), on to (4,3) and from there to (3,3), and comes back for (2,2) and (3,1) after
// that branch has ended.
TEST_F(GWoldGameMatchTest, TheGroupJoinsEqualItemsThroughSidesDepthFirst) {
    struct Case {
        const char* what;
        // The first cell is the hovered one, where the search starts.
        std::vector<Cell> cells;
        Cell other; // an item of another row beside the group
        std::vector<Cell> expected;
    };
    const std::vector<Case> cases = {
        {"an L shape, and a diagonal neighbour left out",
         {{2, 2}, {3, 2}, {3, 3}, {4, 4}},
         {1, 2},
         {{2, 2}, {3, 2}, {3, 3}}},
        {"a row of four hovered at its left end",
         {{1, 3}, {2, 3}, {3, 3}, {4, 3}},
         {1, 2},
         {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        // Breadth first would list (3,3) after the arms.
        {"a plus with a corner beside its right arm",
         {{3, 2}, {4, 2}, {2, 2}, {3, 3}, {3, 1}, {4, 3}},
         {5, 2},
         {{3, 2}, {4, 2}, {4, 3}, {3, 3}, {2, 2}, {3, 1}}},
        {"the grid's left and bottom edges", {{0, 0}, {0, 1}, {1, 0}}, {1, 1}, {{0, 0}, {1, 0}, {0, 1}}},
        {"the grid's right edge beside a locked island", {{9, 4}, {9, 3}}, {8, 4}, {{9, 4}, {9, 3}}},
        {"a lone item", {{5, 2}}, {6, 2}, {{5, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<Goods*> placed;
        for (Cell cell : c.cells)
            placed.push_back(Put("EP_A1", cell));
        placed.push_back(Put("PRODUCT_A1", c.other));
        std::vector<std::string> expected;
        for (Cell cell : c.expected)
            expected.push_back(Key(cell.x, cell.y));
        EXPECT_EQ(Group(c.cells.front()), expected) << c.what;
        // The cases share one board, so each must be cleared before the next. An EP_A1 left at
        // (3,3) by the L shape, for example, would occupy a cell that the row of four needs.
        for (Goods* g : placed) {
            GWoldGameAR::MojTileRemove(g);
            g->DeSpawn();
        }
        Step();
    }
}

TEST_F(GWoldGameMatchTest, AHomeItemThatCannotMergeStaysOutOfTheGroup) {
    Put("HOME_B1", {2, 2});
    Goods* unbuilt = Put("HOME_B1", {3, 2});
    Put("HOME_B1", {4, 2});
    Put("HOME_B1", {2, 3});
    ASSERT_NE(unbuilt->GetComponent<GsEleMerge>(), nullptr);
    EXPECT_EQ(Group({2, 2}), Keys({{2, 2}, {3, 2}, {4, 2}, {2, 3}}));
    // The component is destroyed at once, not at the end of the frame, because the next search
    // runs without a step between. With (3,2) out of the group, the walk from (2,2) has no path to
    // (4,2).
    Engine::DestroyImmediate(unbuilt->GetComponent<GsEleMerge>());
    // (4,2) hangs on the unbuilt one only.
    EXPECT_EQ(Group({2, 2}), Keys({{2, 2}, {2, 3}}));
}

TEST_F(GWoldGameMatchTest, ResultsGoOnTheHoveredCellAndLeftoversOnTheNearestFreeCells) {
    int toNum = -1;
    // N = 4: one result, one leftover.
    for (Cell c : {Cell{2, 2}, Cell{3, 2}, Cell{4, 2}})
        Put("EP_A1", c);
    ASSERT_TRUE(DropOn("EP_A1", {2, 2}, toNum));
    EXPECT_EQ(toNum, 1);
    EXPECT_EQ(CellsOf("EP_A2"), std::vector<std::string>{Key(2, 2)});
    // This copy is compared again after the second merge, to show that the leftover was neither
    // used up nor moved by it.
    const std::vector<std::string> left = CellsOf("EP_A1");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(Manhattan(left[0], Key(2, 2)), 1) << left[0];
    EXPECT_EQ(match->lastMerge->id, "EP_A1");
    EXPECT_EQ(match->lastNeedBuild, false);
    // The results pay their merge rewards at once into the record.
    EXPECT_EQ(OwnProfile::Ins().Coin, 5);
    EXPECT_EQ(OwnProfile::Ins().Exp, 3);

    // N = 6: two results, nothing back.
    for (Cell c : {Cell{5, 0}, Cell{6, 0}, Cell{7, 0}, Cell{8, 0}, Cell{5, 1}})
        Put("EP_A1", c);
    // The item is lifted from (9,4) this time, because the default cell (9,0) borders the group at
    // (8,0).
    ASSERT_TRUE(DropOn("EP_A1", {5, 0}, toNum, {9, 4}));
    EXPECT_EQ(toNum, 2);
    EXPECT_EQ(CellsOf("EP_A2").size(), 3u);
    EXPECT_EQ(CellsOf("EP_A1"), left);
    // Three results exist by now, one from the first drop and two from the second, at 5 coins
    // each.
    EXPECT_EQ(OwnProfile::Ins().Coin, 15);
}

TEST_F(GWoldGameMatchTest, ABuildThatSearchesTheBoardDoesNotMoveTheOtherResults) {
    // Whatever a new item does when it is built may run a search and refill the shared cell list.
    const Engine::EventToken token =
        EvMoject::Ins().OnBuild.Add([](Goods*, GoodsGenBy) { GMapGrid::GridReapGet(Key(9, 4), 6); });
    // Four placed and one lifted make N = 5, so there is a second result to place after the first
    // one's build event. If the merge read the shared list again at that point, the second result
    // would land near (9,4) instead of beside (2,1).
    for (Cell c : {Cell{2, 1}, Cell{3, 1}, Cell{4, 1}, Cell{5, 1}})
        Put("EP_A1", c);
    int toNum = 0;
    ASSERT_TRUE(DropOn("EP_A1", {2, 1}, toNum));
    // The event hub is reached through Ins() and outlives this drop, so the handler has to be
    // taken off by its token.
    EvMoject::Ins().OnBuild.Remove(token);
    const std::vector<std::string> results = CellsOf("EP_A2");
    ASSERT_EQ(results.size(), 2u);
    for (const std::string& key : results)
        EXPECT_LE(Manhattan(key, Key(2, 1)), 1) << key;
}

TEST_F(GWoldGameMatchTest, FiveNpcFragmentsGiveOneNpcAndTwoFragmentsBack) {
    for (Cell c : {Cell{2, 2}, Cell{3, 2}, Cell{4, 2}, Cell{5, 2}})
        Put("NPC_B1", c);
    int toNum = 0;
    ASSERT_TRUE(DropOn("NPC_B1", {2, 2}, toNum));
    EXPECT_EQ(toNum, 1);
    EXPECT_EQ(CellsOf("NPC_B2"), std::vector<std::string>{Key(2, 2)});
    EXPECT_EQ(CellsOf("NPC_B1").size(), 2u);
    // lastBuilt holds the row that came out of the merge, while lastMerge holds the row that went
    // in.
    EXPECT_EQ(match->lastBuilt->id, "NPC_B2");
}

TEST_F(GWoldGameMatchTest, TheJokerMergesAsTheGroupsRowAndGoesAtOnce) {
    Put("EP_A1", {2, 2});
    Put("EP_A1", {3, 2});
    Goods* focus = Lifted("EP_D3", {9, 0});
    auto* joker = dynamic_cast<GsEPCrystal*>(focus);
    ASSERT_NE(joker, nullptr);
    // Taken before the merge, so that the end of the joker's life can be seen without touching the
    // raw pointer: the reference turns false once the object is gone.
    Engine::Ref<Goods> ref(focus);
    joker->substitute = &RowOf("EP_A1");
    int toNum = 0;
    // DropOn would pass the joker's own row EP_D3, so Quillon is called directly with the row it
    // stands in for. Two placed items and the joker make N = 3: one result, nothing back.
    ASSERT_TRUE(match->Quillon(joker, RowOf("EP_A1"), RowOf("EP_A2"), Group({2, 2}), toNum));
    EXPECT_EQ(CellsOf("EP_A2"), std::vector<std::string>{Key(2, 2)});
    EXPECT_TRUE(CellsOf("EP_A1").empty());
    EXPECT_TRUE(joker->IsRemoved()) << "it does not fly";
    Step();
    EXPECT_FALSE(ref) << "gone in the frame of the merge";
}

TEST_F(GWoldGameMatchTest, TheEffectAndTheSoundFollowTheSizeOfTheMerge) {
    struct Case {
        int group;
        const char* effect;
        const char* sound;
    };
    int row = 0;
    // With the lifted item the groups make N = 3 and N = 5, which give one and two results.
    for (Case c : {Case{2, "VFxMerge31", "au_merge31"}, Case{4, "VFxMerge52", "au_merge52"}}) {
        for (int x = 0; x < c.group; ++x)
            Put("EP_A1", {x, row});
        int toNum = 0;
        ASSERT_TRUE(DropOn("EP_A1", {0, row}, toNum, {9, 4}));
        EXPECT_EQ(ActiveEffects(c.effect), 1) << c.effect;
        const std::vector<std::string> played = Played();
        // Looks for the clip among all voices, so other sounds playing at the time do not matter.
        EXPECT_NE(std::find(played.begin(), played.end(), c.sound), played.end()) << c.sound;
        // The burst goes back to its pool by itself.
        StepSeconds(1.1f);
        EXPECT_EQ(ActiveEffects(c.effect), 0) << c.effect;
        // Leaves an empty row between the first result at (0,0) and the second group.
        row += 2;
    }
}

TEST_F(GWoldGameMatchTest, AResultThatMustBeBuiltIsReported) {
    Put("HOME_B1", {2, 2});
    Put("HOME_B1", {3, 2});
    int toNum = 0;
    ASSERT_TRUE(DropOn("HOME_B1", {2, 2}, toNum));
    // The EP_A1 merge above reports false here, so the flag depends on the row that is merged.
    EXPECT_EQ(match->lastNeedBuild, true);
    EXPECT_EQ(match->lastMerge->id, "HOME_B1");
}

TEST_F(GWoldGameMatchTest, NothingMergesThatCannot) {
    EXPECT_FALSE(match->lastMerge.has_value()) << "unset before the first merge";
    // A top row; a joker standing in for nothing; a group of which one item went meanwhile.
    Put("EP_A2", {2, 2});
    Put("EP_A2", {3, 2});
    Goods* top = Lifted("EP_A2", {9, 0});
    // Starts at a value no refusal should leave behind: a refused merge still sets toNum to 0.
    int toNum = 7;
    EXPECT_FALSE(match->Quillon(top, RowOf("EP_A2"), RowOf("EP_A1"), Group({2, 2}), toNum));
    EXPECT_EQ(toNum, 0);

    Put("EP_A1", {2, 3});
    Put("EP_A1", {3, 3});
    // substitute is left unset here, and the joker is refused although two equal items lie in the
    // group.
    auto* joker = dynamic_cast<GsEPCrystal*>(Lifted("EP_D3", {9, 1}));
    ASSERT_NE(joker, nullptr);
    EXPECT_FALSE(match->Quillon(joker, RowOf("EP_A1"), RowOf("EP_A2"), Group({2, 3}), toNum));

    Goods* focus = Lifted("EP_A1", {9, 2});
    // The list is taken before (3,3) is emptied, so it still names that cell. Counting keys alone
    // would give N = 3; the merge has to look at the items themselves and refuse.
    std::vector<std::string> list = Group({2, 3});
    Goods* gone = map->items.At(Key(3, 3)).Get();
    GWoldGameAR::MojTileRemove(gone);
    EXPECT_FALSE(match->Quillon(focus, RowOf("EP_A1"), RowOf("EP_A2"), list, toNum));

    // The lifted items are not in these counts: two EP_A2 were placed and one more was lifted, yet
    // two are expected.
    EXPECT_EQ(CellsOf("EP_A2").size(), 2u) << "nothing changed";
    EXPECT_EQ(CellsOf("EP_A1"), std::vector<std::string>{Key(2, 3)});
    EXPECT_FALSE(match->lastMerge.has_value());
    EXPECT_TRUE(Engine::Log::CapturedError("no next level"));
}

} // namespace
