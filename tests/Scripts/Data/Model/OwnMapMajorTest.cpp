/*
 * Checks the main save tree: its exact JSON text, tolerant reading, saving, loading, the change of
 * day, and what happens to a file that cannot be read. A load decrypts the file, parses it, fills
 * a tree and then restores derived parts such as the level and the daily counters from the design
 * tables and the clock. A save lets handlers write their part first, then stamps, serialises and
 * encrypts the tree. The tree is shared through Ins(), and the clock and time zone have to be set
 * before a load because the day is judged there. The last tests cover feature flags and the repair
 * of missing boxes.
 */
#include "Scripts/Data/Model/SaveFixture.h"

#include "Engine/Core/Log.h"
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/SaveJson.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Events/EvMoject.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// Uses the same compact form that a save writes, so the texts compared here are what a file would
// hold.
std::string TextOf(const OwnMapMajor& tree) {
    return ExtJObject::Stringify(SaveJson::Write(tree));
}

// The text fixes names, order and number format of all members, so a renamed or moved member fails
// here. Magnet is the one number that does not start at zero.
const char* kDefaultTree =
    R"({"Timestamp":0,"TimeDay":0,)"
    R"("Profile":{"Exp":0,"Magic":0,"Level":0,"Worker":0,"Employ":0,"Coin":0,"Gem":0,"Energy":0},)"
    R"("Island":{"Camera":{"x":0.0,"y":0.0},"MapFogs":{},"Islet":{"Index":0,"Goods":0},"MapGoods":{},)"
    R"("Airships":[],"Interactions":[]},)"
    R"("Goods":{"Owned":{},"Achieved":{}},)"
    R"("Quest":{"Daily":{"Date":0,"Day":0,"Reward":0,"Items":{}},"Finished":{},"Owned":{}},)"
    R"("Market":{"EnergyFree":false,"EnergyWelfare":{"Time":0,"EndSecond":0},"EnergyAd":{"Time":0,"EndSecond":0},)"
    R"("EnergyBot":{"Time":0},"EnergyPkg":{"Time":0},"BoxFree":{"Time":0,"EndSecond":0},)"
    R"("Sellout":{"HandRefreshTimes":0,"LastAutoRefresh":0,"Items":[]}},)"
    R"("Active":{"Bought":{},"Opened":{},"Expired":{},"Worker":{"WorkerIndex":0,"WorkerTip":0,"WorkerVideo":0},)"
    R"("Energy":{"Id":"","PkgCoin":false,"IsPaid":false,"IsTipped":false},"Infinite":0,)"
    R"("Target":{"Appear":0,"OpenTime":0,"Id":0,"Level":0,"Exp":0,"Time":0,"Gold":false,"Award1":[],"Award2":[]},)"
    R"("Buffer":{"Id":0,"Trigger":0,"Time":0},"Magnet":900},)"
    R"("Analy":{"EnergyTime":0,"EnergyADTime":0}})";

// Every kind of member filled: enum and int map keys, vectors, item objects, non-ASCII text.
const char* kPopulatedTree =
    R"({"Timestamp":1700000000,"TimeDay":20231114,)"
    R"("Profile":{"Exp":250,"Magic":3,"Level":6,"Worker":3,"Employ":1700003600,"Coin":150,"Gem":-2,"Energy":40},)"
    R"("Island":{"Camera":{"x":1500.0,"y":-250.0},"MapFogs":{"Fog1_1":2,"Fog1_2":1},"Islet":{"Index":2,"Goods":5},)"
    R"("MapGoods":{"3,4":{"Id":"BOX_HHH1","Status":1,"Timer":1700000100},"10,2":{"Id":"PROD_X"}},)"
    R"("Airships":[{"Goods":{"PROD_X":2},"Position":{"x":1250.0,"y":0.0}}],)"
    R"("Interactions":["岛1解锁","say \"hi\"\\\n"]},)"
    R"("Goods":{"Owned":{"PRODUCT":{"PROD_X":3},"NPC":{"NPC_A1":1},"0":{"ODD":1}},"Achieved":{"PROD_X":1}},)"
    R"("Quest":{"Daily":{"Date":20231114,"Day":2,"Reward":1,"Items":{"40001":{"Total":5,"Current":5,"State":1}}},)"
    R"("Finished":{"10003":2},"Owned":{"10029":{"Total":3,"Current":1,"State":0}}},)"
    R"("Market":{"EnergyFree":true,"EnergyWelfare":{"Time":1,"EndSecond":1700000500},"EnergyAd":{"Time":0,"EndSecond":7},)"
    R"("EnergyBot":{"Time":3},"EnergyPkg":{"Time":2},"BoxFree":{"Time":0,"EndSecond":1700006400},)"
    R"("Sellout":{"HandRefreshTimes":1,"LastAutoRefresh":1699990000,"Items":[{"Id":"PROD_X","Times":2}]}},)"
    R"("Active":{"Bought":{"1001":1},"Opened":{"1002":1700009000},"Expired":{"1003":1},)"
    R"("Worker":{"WorkerIndex":1,"WorkerTip":3,"WorkerVideo":1},)"
    R"("Energy":{"Id":"1017","PkgCoin":true,"IsPaid":true,"IsTipped":true},"Infinite":1800,)"
    R"("Target":{"Appear":2,"OpenTime":1699999000,"Id":103,"Level":4,"Exp":70,"Time":1700050000,"Gold":true,)"
    R"("Award1":[1,1,0],"Award2":[1,0,0]},"Buffer":{"Id":4,"Trigger":1700000000,"Time":1700001800},"Magnet":1200},)"
    R"("Analy":{"EnergyTime":10,"EnergyADTime":1}})";

class OwnMapMajorTest : public SaveTest {};

TEST_F(OwnMapMajorTest, DefaultTreeWritesEveryRecordInItsKeyOrder) {
    // Constructed and not loaded, so no restore step has changed it: TimeDay, for example, is
    // still 0 and not today.
    OwnMapMajor fresh;
    EXPECT_EQ(TextOf(fresh), kDefaultTree);
}

TEST_F(OwnMapMajorTest, PopulatedTreeReadsBackAndWritesTheSameBytes) {
    OwnMapMajor tree;
    // Comparing with the source text after reading shows that nothing is lost, reordered or
    // reformatted on the way through the tree.
    SaveJson::Read(Json::parse(kPopulatedTree), tree);
    EXPECT_EQ(TextOf(tree), kPopulatedTree);

    // The members that need a conversion on the way in.
    EXPECT_EQ(tree.Goods.Owned[DGoodsType::PRODUCT]["PROD_X"], 3);
    EXPECT_EQ(tree.Goods.Owned[DGoodsType::None]["ODD"], 1); // a type without a name is its number
    // JSON keys are text, so "10003" has to become an int key on the way in and text again on the
    // way out.
    EXPECT_EQ(tree.Quest.Finished[10003], 2);
    EXPECT_EQ(tree.Island.Camera, Engine::Vector2(1500.f, -250.f));
    EXPECT_EQ(tree.Island.Airships.at(0).Position, Engine::Vector2(1250.f, 0.f));
    EXPECT_EQ(tree.Island.Interactions.at(0), "岛1解锁");
    EXPECT_EQ(tree.Active.Buffer.Id, MMActive::MABuffer::Type::CoinUp);
    // Board cells stay JSON objects and not typed records, which is why the cell at "10,2" can do
    // without Status and Timer.
    EXPECT_EQ(tree.Island.MapGoods["3,4"]["Timer"], 1700000100);
}

TEST_F(OwnMapMajorTest, ReadingIsTolerantOfUnknownMissingAndRepeatedKeys) {
    OwnMapMajor tree;
    SaveJson::Read(Json::parse(R"( { "Future" : {"x":1},
        "Island" : { "MapFogs" : {"Fog1":1, "Fog2":2, "Fog1":2}, "Camera": {"x": 12} },
        "Active" : { "Infinite" : 5, "Worker" : {"WorkerTip": 2, "Extra": true} },
        "Profile": { "Coin": 7, "Coin": 9 } } )"),
                   tree);
    // Reading changes what the text names and leaves the rest of the tree as constructed.
    EXPECT_EQ(tree.Active.Magnet, 900); // missing: the constructor's value
    EXPECT_EQ(tree.Active.Infinite, 5);
    EXPECT_EQ(tree.Active.Worker.WorkerTip, 2);
    EXPECT_EQ(tree.Profile.Coin, 9);
    EXPECT_EQ(tree.Island.Camera, Engine::Vector2(12.f, 0.f));
    // Fog1 occurs twice in the text but makes one entry, which holds the later value 2.
    ASSERT_EQ(tree.Island.MapFogs.Size(), 2u);
    EXPECT_EQ(tree.Island.MapFogs["Fog1"], 2);
    EXPECT_TRUE(tree.Island.MapFogIsUnlock("Fog1"));

    // Wrong shapes are errors naming where they are, never a silent zero.
    for (const char* bad : {R"({"Profile":{"Exp":"lots"}})", R"({"Goods":{"Owned":{"WIDGET":{}}}})",
                            R"({"Quest":{"Finished":{"ten":2}}})", R"({"Island":{"Airships":{}}})", "[]"}) {
        // The five texts are wrong in turn by a word for a number, an unknown goods type, a map
        // key that is no number, an object in place of a list, and a list at the root. A new tree
        // per text keeps them apart.
        OwnMapMajor t;
        EXPECT_ANY_THROW(SaveJson::Read(Json::parse(bad), t)) << bad;
    }
}

TEST_F(OwnMapMajorTest, SaveLetsTheBoardWriteThenStampsKeepsAndEncryptsTheTree) {
    SetNow(1700001234);
    int raised = 0;
    // The handler adds a board cell during the save. It must be in the file written by that same
    // save, so the event has to come before the tree is serialised.
    EvData::Ins().SaveBefore.Add([&] {
        ++raised;
        OwnMapMajor::Ins().Island.MapGoods["1,1"] = Json{{"Id", "PROD_X"}};
    });
    OwnMapMajor::Ins().Save();

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(OwnMapMajor::Ins().Timestamp, 1700001234);
    const std::string text = Decrypted(OwnArchive::MajorFileName);
    EXPECT_EQ(text, ExtJObject::Stringify(OwnMapMajor::Ins().JsonData));
    // 1700001234 is 22:33:54 UTC on 14 November 2023, which agrees with the day 20231114.
    EXPECT_NE(text.find(R"("Timestamp":1700001234,"TimeDay":20231114)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("MapGoods":{"1,1":{"Id":"PROD_X"}})"), std::string::npos);

    // Clear empties the file only.
    OwnMapMajor::Ins().Clear();
    EXPECT_EQ(Decrypted(OwnArchive::MajorFileName), "{}");
    EXPECT_TRUE(OwnMapMajor::Ins().Island.MapGoods.Contains("1,1"));
    OwnMapMajor::Load();
    EXPECT_FALSE(OwnMapMajor::Ins().Island.MapGoods.Contains("1,1"));
}

// The daily counters of a save whose day and stamp a case chooses.
std::string DailySave(int64_t timestamp, int64_t timeDay) {
    // Doubled braces are literal braces to fmt; the two single pairs take the stamp and the day.
    // The three end times differ, so values that land in the wrong record show up.
    return fmt::format(
        R"({{"Timestamp":{},"TimeDay":{},)"
        R"("Market":{{"EnergyWelfare":{{"Time":1,"EndSecond":777}},"EnergyAd":{{"EndSecond":888}},)"
        R"("EnergyBot":{{"Time":3}},"EnergyPkg":{{"Time":2}},"BoxFree":{{"EndSecond":999}}}},)"
        R"("Active":{{"Worker":{{"WorkerVideo":1}},"Energy":{{"IsPaid":true,"IsTipped":true}}}}}})",
        timestamp, timeDay);
}

TEST_F(OwnMapMajorTest, DayChangeIsJudgedAtLoadInTheLocalZone) {
    struct Case {
        const char* name;
        const char* zone;
        // The times are functions and not values because At works in the current zone: they must
        // be evaluated after the case has set its own. Lambdas without captures convert to such
        // pointers.
        int64_t (*now)();
        int64_t (*stamp)(); // < 0: no file
        // Zero means that the save holds no day, and the local day of its stamp is used instead.
        int64_t timeDay;
        bool sameDay;
        int64_t dayAfter;
    } cases[] = {
        {"no file", "UTC", [] { return At(2023, 11, 14); }, [] { return int64_t{-1}; }, 0, false, 20231114},
        {"saved earlier today", "UTC", [] { return At(2023, 11, 14, 23, 59, 59); },
         [] { return At(2023, 11, 14, 0, 0, 1); }, 20231114, true, 20231114},
        {"saved yesterday", "UTC", [] { return At(2023, 11, 14, 0, 0, 0); },
         [] { return At(2023, 11, 13, 23, 59, 59); }, 20231113, false, 20231114},
        {"no day, stamped today", "UTC", [] { return At(2023, 11, 14, 18); },
         [] { return At(2023, 11, 14, 9); }, 0, true, 20231114},
        // 22:00 in New York is already the next day in UTC: the local day decides.
        {"no day, west of UTC", "America/New_York", [] { return At(2023, 11, 14, 0, 30); },
         [] { return At(2023, 11, 13, 22); }, 0, false, 20231114},
        {"stamp 0 west of UTC", "America/New_York", [] { return At(2023, 11, 14); },
         [] { return int64_t{0}; }, 0, false, 20231114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the stamp and the current time are computed. In New York 22:00 on the 13th
        // and 00:30 on the 14th are 03:00 and 05:30 UTC on the 14th, so comparing UTC days would
        // miss the change.
        Engine::Clock::SetTimeZone(c.zone);
        // Removes the file of the previous case; "no file" would otherwise load it.
        std::filesystem::remove(PathOf(OwnArchive::MajorFileName));
        if (c.stamp() >= 0) WriteEncrypted(OwnArchive::MajorFileName, DailySave(c.stamp(), c.timeDay));
        SetNow(c.now());
        OwnMapMajor::Load();

        OwnMapMajor& t = OwnMapMajor::Ins();
        EXPECT_EQ(t.IsSameDay, c.sameDay);
        EXPECT_EQ(t.TimeDay, c.dayAfter);
        if (c.stamp() < 0) {
            // Without a file the tree is new and has no saved counters or end times to compare, so
            // the case ends here.
            EXPECT_EQ(t.Active.Magnet, 900);
            continue;
        }
        const bool kept = c.sameDay;
        // The saved values 3, 2 and 1 survive a load on the same day and go back to zero on
        // another one. The paid and tipped flags and the video counter follow the same rule.
        EXPECT_EQ(t.Market.EnergyBot.Time, kept ? 3 : 0);
        EXPECT_EQ(t.Market.EnergyPkg.Time, kept ? 2 : 0);
        EXPECT_EQ(t.Market.EnergyWelfare.Time, kept ? 1 : 0);
        EXPECT_EQ(t.Active.Energy.IsPaid, kept);
        EXPECT_EQ(t.Active.Energy.IsTipped, kept);
        EXPECT_EQ(t.Active.Worker.WorkerVideo, kept ? 1 : 0);
        // Count-downs run on their own end times, whatever the day.
        EXPECT_EQ(t.Market.EnergyWelfare.EndSecond, 777);
        EXPECT_EQ(t.Market.EnergyAd.EndSecond, 888);
        EXPECT_EQ(t.Market.BoxFree.EndSecond, 999);
        // TimeDate is the moment of the save that was read, not the moment of the load.
        EXPECT_EQ(t.TimeDate.UnixSeconds, c.stamp());
    }
    // The zone is global, and tests that compare UTC times would fail under the one left by the
    // last case.
    Engine::Clock::SetTimeZone("UTC");
}

TEST_F(OwnMapMajorTest, SecondLoadOfTheDayResetsNothingAndTheSaveKeepsToday) {
    // Saved on the 13th and first loaded on the 14th, so that load resets the counters. The
    // counter then becomes 4 and is saved under the new day. Had the save kept the old day, the
    // load at 09:00 would reset the counter again.
    WriteEncrypted(OwnArchive::MajorFileName, DailySave(At(2023, 11, 13, 20), 20231113));
    SetNow(At(2023, 11, 14, 8));
    OwnMapMajor::Load();
    EXPECT_FALSE(OwnMapMajor::Ins().IsSameDay);
    OwnMapMajor::Ins().Market.EnergyBot.Time = 4;
    OwnMapMajor::Ins().Save();
    EXPECT_NE(Decrypted(OwnArchive::MajorFileName).find(R"("TimeDay":20231114)"), std::string::npos);

    SetNow(At(2023, 11, 14, 9));
    OwnMapMajor::Load();
    EXPECT_TRUE(OwnMapMajor::Ins().IsSameDay);
    EXPECT_EQ(OwnMapMajor::Ins().Market.EnergyBot.Time, 4);
}

TEST_F(OwnMapMajorTest, UnreadableSaveKeepsTheTreeAndIsMovedAsideBeforeTheNextWrite) {
    struct Case {
        // The cases fail at different stages: decryption, parsing, or filling the tree. The deep
        // nesting must end as an ordinary error and not exhaust the stack. The NUL case passes its
        // length, 15, to keep the bytes behind the NUL; read as a C string it would be a valid
        // "{}" and start a new game.
        const char* name;
        std::string bytes;
    } cases[] = {
        {"other password", Engine::SaveCipher::Encrypt(kPopulatedTree, "XyZ")},
        {"truncated", Engine::SaveCipher::Encrypt(kPopulatedTree, "PwQ").substr(0, 40)},
        {"broken JSON", Engine::SaveCipher::Encrypt(R"({"Profile":{"Exp":)", "PwQ")},
        {"wrong shape", Engine::SaveCipher::Encrypt(R"({"Profile":{"Exp":"lots"}})", "PwQ")},
        {"nested too deep", Engine::SaveCipher::Encrypt(R"({"Zzz":)" + std::string(100000, '[') +
                                                            std::string(100000, ']') + R"(,"Profile":{}})",
                                                        "PwQ")},
        {"nested too deep in an item", Engine::SaveCipher::Encrypt(R"({"Island":{"MapGoods":{"1,1":)" +
                                                                       std::string(20000, '[') +
                                                                       std::string(20000, ']') + "}}}",
                                                                   "PwQ")},
        {"bytes after a NUL", Engine::SaveCipher::Encrypt(std::string("{}\0{\"Profile\":1", 15), "PwQ")},
        {"text after the document", Engine::SaveCipher::Encrypt(R"({"Profile":{}} {})", "PwQ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix also matches files moved aside by the previous case, which would spoil the
        // count of one below.
        for (const std::string& n : FilesStartingWith("MajorV2"))
            std::filesystem::remove(PathOf(n));
        // With no file left this gives a new tree, which is then marked with 77 coins to recognise
        // it later.
        OwnMapMajor::Load();
        OwnMapMajor::Ins().Profile.Coin = 77;
        // A failed load must keep the very same object, so references taken before it stay valid.
        OwnMapMajor* before = &OwnMapMajor::Ins();
        ASSERT_TRUE(Engine::FileUtil::WriteAtomic(PathOf(OwnArchive::MajorFileName), c.bytes));
        Engine::Log::ClearCaptured();

        OwnMapMajor::Load();
        EXPECT_EQ(&OwnMapMajor::Ins(), before);
        EXPECT_EQ(OwnMapMajor::Ins().Profile.Coin, 77);
        EXPECT_TRUE(Engine::Log::CapturedError("MajorV2.es3 cannot be read"));

        // The clock moves to 13:05:09 between load and save. The name must still carry 22:13:20,
        // the UTC time of 1700000000, at which the load failed.
        SetNow(At(2023, 11, 14, 13, 5, 9));
        OwnMapMajor::Ins().Save();
        EXPECT_NE(Decrypted(OwnArchive::MajorFileName).find(R"("Coin":77)"), std::string::npos);
        // Named after the load, not the save; the player's bytes are untouched.
        const std::vector<std::string> bad = FilesStartingWith("MajorV2.es3.bad");
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(bad[0], "MajorV2.es3.bad-20231114-221320");
        EXPECT_EQ(Engine::FileUtil::ReadAll(PathOf(bad[0])), c.bytes);
        EXPECT_TRUE(Engine::Log::CapturedError("kept as MajorV2.es3.bad-20231114-221320"));

        // Only the first write after the failure moves anything.
        OwnMapMajor::Ins().Save();
        // After a successful write the main file is readable again, so moving it aside once more
        // would put a good save away.
        EXPECT_EQ(FilesStartingWith("MajorV2.es3.bad").size(), 1u);
        SetNow(1700000000); // the next case loads at the same time
    }
}

TEST_F(OwnMapMajorTest, ValuesNoSaveHoldsKeepThatMemberOnlyAndAreLogged) {
    // 1e40 is valid JSON but beyond the range of a float, and 99 is no buffer type. Each bad value
    // has a good neighbour, y and Time, that must still be read.
    WriteEncrypted(OwnArchive::MajorFileName,
                   R"({"Profile":{"Coin":12},"Island":{"Camera":{"x":1e40,"y":-3.5}},)"
                   R"("Active":{"Buffer":{"Id":99,"Time":5}}})");
    Engine::Log::ClearCaptured();
    OwnMapMajor::Load();
    const OwnMapMajor& tree = OwnMapMajor::Ins();
    EXPECT_EQ(tree.Profile.Coin, 12);
    EXPECT_EQ(tree.Island.Camera, Engine::Vector2(0.f, -3.5f));
    EXPECT_EQ(tree.Active.Buffer.Id, MMActive::MABuffer::Type::Empty);
    EXPECT_EQ(tree.Active.Buffer.Time, 5);
    EXPECT_TRUE(Engine::Log::CapturedError("Island.Camera.x"));
    EXPECT_TRUE(Engine::Log::CapturedError("Active.Buffer.Id: 99 is none of its values"));
    // A single bad member does not make the file unreadable, so the rest of the tree is taken from
    // it.
    EXPECT_FALSE(Engine::Log::CapturedError("cannot be read"));
    // The value written back is the kept one, never a null.
    OwnMapMajor::Ins().Save();
    EXPECT_NE(Decrypted(OwnArchive::MajorFileName).find(R"("Camera":{"x":0.0,"y":-3.5})"), std::string::npos);
}

TEST_F(OwnMapMajorTest, EmptyTextOrEmptyObjectGiveANewGame) {
    for (const char* text : {"", "  ", "{}", "null"}) {
        // The 5 coins show that the tree was really replaced. A failed load would have kept them,
        // as it does for broken JSON.
        OwnMapMajor::Ins().Profile.Coin = 5;
        WriteEncrypted(OwnArchive::MajorFileName, text);
        Engine::Log::ClearCaptured();
        OwnMapMajor::Load();
        EXPECT_EQ(OwnMapMajor::Ins().Profile.Coin, 0) << '"' << text << '"';
        EXPECT_EQ(OwnMapMajor::Ins().Active.Magnet, 900);
        EXPECT_FALSE(Engine::Log::CapturedError("cannot be read")) << text;
    }
}

TEST_F(OwnMapMajorTest, EachPartIsRestoredEvenWhenAnotherFails) {
    // Without castles the goods part of the restore fails, while the parts before and after it
    // have what they need.
    design->XlsGoods.HomeCastles.clear();
    WriteEncrypted(OwnArchive::MajorFileName,
                   R"({"Timestamp":1,"TimeDay":19700101,"Profile":{"Exp":250,"Level":1},)"
                   R"("Quest":{"Owned":{"10029":{"Total":3}}},"Market":{"EnergyBot":{"Time":3}}})");
    OwnMapMajor::Load();

    EXPECT_TRUE(Engine::Log::CapturedError("XlsGoods.HomeCastles"));
    OwnMapMajor& t = OwnMapMajor::Ins();
    // The file says level 1, but the level is worked out again from 250 experience points and
    // comes to 6.
    EXPECT_EQ(t.Profile.Level, 6);                 // before the failing part
    EXPECT_TRUE(t.Quest.Owned[10029].IsRoutine()); // after it
    // The saved day is 19700101, so the daily reset brings the 3 back to 0. This shows that the
    // reset also runs after the failure.
    EXPECT_EQ(t.Market.EnergyBot.Time, 0);
    EXPECT_TRUE(OwnMapMajor::Ins().Goods.LvlMarks.empty()); // the failing part stops where it failed
}

TEST_F(OwnMapMajorTest, FeatureFlagsFollowTheUnlockingTasksAndStayOpen) {
    // The three flags open differently: the NPC flag needs task 10003 finished, the achievement
    // flag accepts 10032 finished or merely taken, and the market flag opens once 10029 is taken.
    struct Case {
        const char* name;
        std::vector<int> finished, owned;
        bool npc, achieve, market;
    } cases[] = {
        {"nothing", {}, {}, false, false, false},
        {"market task taken", {}, {10029}, false, false, true},
        {"reap task only taken", {}, {10003}, false, false, false},
        {"reap task finished", {10003}, {}, true, false, false},
        {"book task finished", {10032}, {}, false, true, false},
        {"book task taken", {}, {10032}, false, true, false},
    };
    for (const Case& c : cases) {
        // A new tree per case, because a flag that has opened stays open and would carry over into
        // the next case.
        OwnMapMajor t;
        for (int id : c.finished)
            t.Quest.Finished[id] = 2;
        for (int id : c.owned)
            t.Quest.Owned[id] = MMQuest::Progress();
        EXPECT_EQ(t.IsNpcMadeOpen(), c.npc) << c.name;
        EXPECT_EQ(t.IsAchieveOpen(), c.achieve) << c.name;
        EXPECT_EQ(t.IsMarketOpen(), c.market) << c.name;
    }

    OwnMapMajor t;
    t.Quest.Owned[10029] = MMQuest::Progress();
    // This call matters for what follows: it sees the task while it is still owned, and the tree
    // remembers the market as open after the task is erased.
    ASSERT_TRUE(t.IsMarketOpen());
    t.Quest.Owned.Erase(10029);
    EXPECT_TRUE(t.IsMarketOpen());
}

TEST_F(OwnMapMajorTest, BugFixAddsTheMissingBoxesFromLevel14) {
    std::vector<std::string> added;
    // Records goods id and amount of each addition, so the test sees what was added and also when
    // nothing was.
    EvMoject::Ins().OnMojectAdd.Add(
        [&](const DGoodsItem* row, int d) { added.push_back(row->id + "+" + std::to_string(d)); });
    OwnMapMajor& t = OwnMapMajor::Ins();
    // One of the three boxes is owned beforehand. The repair must add the other two and leave this
    // count at 1.
    t.Goods.OwnGoodsType(DGoodsType::BOX)["BOX_HHH2"] = 1;

    // One below the level from which the repair works, so nothing may be added yet.
    t.Profile.Level = 13;
    t.BugFix();
    EXPECT_TRUE(added.empty());

    t.Profile.Level = 14;
    t.BugFix();
    EXPECT_EQ(added, (std::vector<std::string>{"BOX_HHH1+1", "BOX_HHH3+1"}));
    t.BugFix();
    // The second call finds all three boxes owned and adds none, so the repair can be run
    // repeatedly.
    EXPECT_EQ(added.size(), 2u);
    EXPECT_EQ(t.Goods.Owned[DGoodsType::BOX]["BOX_HHH2"], 1);
}

} // namespace
