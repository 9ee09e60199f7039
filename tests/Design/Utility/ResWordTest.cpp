/*
 * Looks up the names, task texts and dialogue lines of the loaded design and expects English text
 * for them. The fixture indexes the design first and then brings up a MonoLocalize component with
 * the word tables that ResWord reads. One test pins exact words and shows that a key counts only
 * in its own table; the other walks the design rows and names those without text.
 */
#include "Design/Utility/ResWord.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Support/EngineTest.h"

#include <memory>

using namespace Tidewold;

namespace {

// The shipped design and the shipped English words, through a live localization component.
class ResWordTest : public TestSupport::EngineTest {
protected:
    ResDesign* design = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        design = Engine::SceneObject::Create("Design")->AddComponent<ResDesign>();
        design->MapMajorLoad();
        auto* o = Engine::SceneObject::Create("Localize");
        // The object stays inactive until the language and the table names are set, so the
        // component first becomes active with both in place.
        o->SetActive(false);
        auto* loc = o->AddComponent<Kelvo::MonoLocalize>();
        loc->dLanguage = std::make_shared<Kelvo::DLanguage>();
        loc->_localizedStringTable = {"Moject", "Achieve", "Invoker", "Guide", "Dialogue", "Quest"};
        o->SetActive(true);
        // Gives the component a few frames to run before the first lookup.
        StepFrames(3);
    }
};

TEST_F(ResWordTest, FeatureWordsComeFromTheirOwnTables) {
    EXPECT_EQ(ResWord::WordsGoodsName("NPC_B1"), "Gnome 1");
    EXPECT_EQ(ResWord::WordsAchieveByID("NPC_B1"), "Found: Gnome 1");
    EXPECT_EQ(ResWord::WordsInvokeById("beginnerpack1"), "Beginner's Pack");
    EXPECT_EQ(ResWord::WordsNpcSpeak("dlg_2_1").empty(), false);

    const DTaskItem& first = design->XlsQuest.routine.at(0);
    EXPECT_EQ(ResFunc::Ins().TaskName(first), ResWord::WordTaskName(first.title));
    EXPECT_EQ(ResFunc::Ins().TaskDesc(first), ResWord::WordTaskDesc(first.desc));
    // Keeps the two checks above from passing merely because both texts are empty.
    EXPECT_NE(ResFunc::Ins().TaskName(first), ResFunc::Ins().TaskDesc(first));

    // A goods name is not a quest word: each lookup reads its own table only.
    Engine::Log::ClearCaptured();
    // NPC_B1 does have a goods name, as shown above, so the empty result comes from the table
    // asked and not from an unknown id.
    EXPECT_EQ(ResWord::WordTaskName("NPC_B1"), "");
    EXPECT_TRUE(Engine::Log::CapturedError("Empty Table Quest, Key NPC_B1"));
}

// Whoever adds a row to the design must give it its English words.
TEST_F(ResWordTest, EveryWordTheShippedDesignNamesHasEnglish) {
    Engine::Log::ClearCaptured();
    for (const DGoodsItem& g : design->XlsGoods.Goods) {
        EXPECT_FALSE(ResWord::WordsGoodsName(g.id).empty()) << g.id;
        // An empty achieve means the row needs no such word. The word itself is looked up by the
        // goods id, not by this field.
        if (!g.achieve.empty()) {
            EXPECT_FALSE(ResWord::WordsAchieveByID(g.id).empty()) << g.id;
        }
    }
    // Points into the design's own lists, which holds as long as nothing reloads the tables during
    // the test.
    std::vector<const DTaskItem*> tasks;
    for (const auto* list : {&design->XlsQuest.routine, &design->XlsQuest.random, &design->XlsQuest.daily})
        for (const DTaskItem& t : *list)
            tasks.push_back(&t);
    for (const DTaskOrder& order : design->XlsQuest.orders)
        for (const DTaskItem& t : order.items)
            tasks.push_back(&t);
    for (const DTaskItem* t : tasks) {
        EXPECT_FALSE(ResFunc::Ins().TaskName(*t).empty()) << t->id;
        EXPECT_FALSE(ResFunc::Ins().TaskDesc(*t).empty()) << t->id;
    }
    for (const DDialogueItem& d : design->XlsMap.Dialogue)
        for (const DDialogueWord& w : d.words)
            EXPECT_FALSE(ResWord::WordsNpcSpeak(w.word).empty()) << w.word;
    for (const DActivePkg& p : design->XlsActive.ActivePkg) {
        EXPECT_FALSE(ResWord::WordsInvokeById(p.Name).empty()) << p.Name;
        if (!p.Dialogue.empty()) {
            EXPECT_FALSE(ResWord::WordsInvokeById(p.Dialogue).empty()) << p.Dialogue;
        }
    }
    const XlsMarket& m = design->XlsMarket;
    // Generic, so that it takes all three market lists whatever their row types; a row only needs
    // a name. Unnamed rows are skipped.
    auto named = [](const auto& rows) {
        for (const auto& r : rows)
            if (!r.name.empty()) {
                EXPECT_FALSE(ResWord::WordsInvokeById(r.name).empty()) << r.name;
            }
    };
    named(m.coins);
    named(m.energies);
    named(m.farmers);
    // Counts from the ClearCaptured at the top, so messages logged during SetUp do not matter.
    EXPECT_EQ(Engine::Log::CapturedCount("MonoLocalize"), 0u);
}

} // namespace
