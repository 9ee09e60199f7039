/*
 * Exercises a pool manager that hands out copies of named templates, takes them back, and leaves
 * objects it did not make to a delayed destroy. The fixture registers the templates before a
 * manager is built, because the pools are filled when the manager wakes. The tests spawn and
 * return copies, stepping game time where a delay matters, and hold objects through Ref, which
 * turns false once its object is destroyed. A last test covers the timed components that turn,
 * deactivate or destroy their own object.
 */
#include "Content/Framework/FrameworkTemplates.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/Mono/MonoActive.h"
#include "Runtime/Mono/MonoDeSpawn.h"
#include "Runtime/Mono/MonoDestroy.h"
#include "Runtime/Mono/MonoRotate.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::Ref;
using Engine::SceneObject;

namespace {

constexpr const char* kPooled = Content::Framework::kSamplePooled;

class PoolTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::Framework::RegisterFrameworkTemplates();
        Engine::Templates::Register("Plain", [](SceneObject& o) { SceneObject::Create("Child", &o); });
    }

    MonoPoolMgr* MakeMgr(std::vector<std::string> templates) {
        Engine::BuildScope scope; // the editor's values are set before the manager wakes
        auto* mgr = SceneObject::Create("Pools")->AddComponent<MonoPoolMgr>();
        mgr->templateList = std::move(templates);
        // The scope closes on return, so the caller gets a manager that has already woken: the
        // tests read items without stepping a frame.
        return mgr;
    }

    // A parked copy is inactive itself and sits under an inactive parent, the pool's holder.
    // Checking both tells it from a copy merely switched off under a live parent; null or an
    // object without a parent is not parked.
    static bool Parked(const SceneObject* o) {
        return o && !o->ActiveSelf() && o->Parent() && !o->Parent()->ActiveSelf();
    }
};

TEST_F(PoolTest, HandsOutThePrewarmedCopyThenNewCopiesThenReturnsInOrder) {
    MonoPoolMgr* mgr = MakeMgr({"Plain"});
    SceneObject* layer = SceneObject::Create("Layer");
    ASSERT_EQ(mgr->items.At("Plain")->objList.size(), 1u);
    Ref<SceneObject> prewarmed = mgr->items.At("Plain")->objList[0];

    // The pool holds one copy, so the first spawn empties it and the second has to build a new
    // one.
    Ref<SceneObject> a = mgr->Spawn("Plain", layer);
    Ref<SceneObject> b = mgr->Spawn("Plain", layer);
    EXPECT_EQ(a, prewarmed);
    ASSERT_TRUE(b);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->Name(), "Plain");
    EXPECT_EQ(b->Parent(), layer);
    EXPECT_TRUE(b->ActiveInHierarchy());

    mgr->DeSpawn(a.Get(), 0);
    mgr->DeSpawn(b.Get(), 0);
    EXPECT_TRUE(Parked(a.Get()));
    // First in, first out: a was returned before b, so a is handed out first.
    EXPECT_EQ(mgr->Spawn("Plain", layer), a.Get());
    EXPECT_EQ(mgr->Spawn("Plain", layer), b.Get());
    EXPECT_THROW(mgr->Spawn("Nope", layer), std::out_of_range);
}

TEST_F(PoolTest, DeSpawnParksPoolCopiesAtOnceAndDestroysStrangersAfterTheDelay) {
    MonoPoolMgr* mgr = MakeMgr({"Plain"});
    Ref<SceneObject> pooled = mgr->Spawn("Plain");
    Ref<SceneObject> stranger = SceneObject::Create("Stranger");
    // Named like the pool but not made by it: membership goes by the pool's tag, not by the name.
    Ref<SceneObject> lookalike = Engine::Instantiate("Plain");

    // All three get the same delay, so what differs is only who made the object.
    mgr->DeSpawn(pooled.Get(), 2);
    mgr->DeSpawn(stranger.Get(), 2);
    mgr->DeSpawn(lookalike.Get(), 2);
    mgr->DeSpawn(nullptr, 1);
    EXPECT_TRUE(Parked(pooled.Get())) << "parked at once, the delay is not used";

    // 1.9 s and then 2.1 s in total bracket the delay of 2 s.
    StepSeconds(1.9f);
    EXPECT_TRUE(stranger && lookalike);
    StepSeconds(0.2f);
    EXPECT_FALSE(stranger);
    EXPECT_FALSE(lookalike);
    EXPECT_TRUE(pooled);
}

TEST_F(PoolTest, ASecondReturnOfAParkedCopyIsIgnored) {
    MonoPoolMgr* mgr = MakeMgr({"Plain"});
    Ref<SceneObject> a = mgr->Spawn("Plain");
    mgr->DeSpawn(a.Get(), 0);
    mgr->DeSpawn(a.Get(), 0);
    EXPECT_TRUE(Engine::Log::CapturedContains("already parked"));
    // A second entry for the same copy would hand one object to two users on the next two spawns.
    EXPECT_EQ(mgr->items.At("Plain")->objList.size(), 1u);
    SceneObject* first = mgr->Spawn("Plain");
    SceneObject* second = mgr->Spawn("Plain");
    EXPECT_NE(first, second);
}

TEST_F(PoolTest, OnlyTheFirstTemplateOfANameIsPooled) {
    // Five entries give two pools, in list order: the repeated name adds nothing and the name
    // without a template is logged as an error.
    MonoPoolMgr* mgr = MakeMgr({"Plain", "", "Plain", kPooled, "Missing"});
    EXPECT_EQ(mgr->items.Keys(), (std::vector<std::string>{"Plain", kPooled}));
    EXPECT_EQ(mgr->GetObject()->ChildCount(), 2) << "one inactive holder per pool";
    EXPECT_TRUE(Engine::Log::CapturedError("Missing"));
}

TEST_F(PoolTest, ACopyReturnsItselfDelaySecondsAfterEachSpawnAndAnEarlyReturnCancelsTheOldTimer) {
    MonoPoolMgr* mgr = MakeMgr({kPooled});
    Ref<SceneObject> fx = mgr->Spawn(kPooled);
    StepSeconds(2.9f);
    EXPECT_FALSE(Parked(fx.Get()));
    StepSeconds(0.2f);
    EXPECT_TRUE(Parked(fx.Get())) << "3 s after the spawn";

    EXPECT_EQ(mgr->Spawn(kPooled), fx.Get());
    // Counted from this spawn, the copy is returned and spawned again at 2 s. The first timer
    // would fire at 3 s, so the check at 3.1 s shows that it was cancelled; the new one is due at
    // 5 s and is checked at 5.1 s.
    StepSeconds(2.f);
    mgr->DeSpawn(fx.Get(), 0);                // returned early at t = 2 ...
    EXPECT_EQ(mgr->Spawn(kPooled), fx.Get()); // ... and in use again
    StepSeconds(1.1f);
    EXPECT_FALSE(Parked(fx.Get())) << "the first use's timer must not park the second use";
    StepSeconds(2.f);
    EXPECT_TRUE(Parked(fx.Get()));
}

TEST_F(PoolTest, TimedComponentsUseGameTime) {
    SceneObject *spin, *stay;
    Ref<SceneObject> blink, doomed;
    {
        Engine::BuildScope scope;
        spin = SceneObject::Create("spin");
        spin->AddComponent<MonoRotate>()->speed = -200;
        stay = SceneObject::Create("stay");
        // Set before the component is enabled, so no countdown starts for this object until
        // DeActive is called below.
        stay->AddComponent<MonoActive>()->deFromEnable = false;
        blink = SceneObject::Create("blink");
        blink->AddComponent<MonoActive>();
        doomed = SceneObject::Create("doomed");
        doomed->AddComponent<MonoDestroy>()->time = 0.5f;
    }

    // The checks fall at 0.25, 0.35 and 0.55 s, on both sides of the 0.3 s deactivation and the
    // 0.5 s destroy. At 0.35 s a speed of -200 degrees per second has turned the object by -70.
    StepFrames(25, 0.01f);
    EXPECT_TRUE(blink->ActiveSelf());
    StepFrames(10, 0.01f);
    EXPECT_NEAR(spin->GetTransform()->LocalRotationZ(), -200 * 0.35f, 1e-3);
    EXPECT_TRUE(stay->ActiveSelf());
    EXPECT_FALSE(blink->ActiveSelf()) << "0.3 s after its enable";
    EXPECT_TRUE(doomed);
    StepFrames(20, 0.01f);
    EXPECT_FALSE(doomed) << "0.5 s after its start";

    stay->GetComponent<MonoActive>()->DeActive(0.1f);
    StepSeconds(0.15f);
    EXPECT_FALSE(stay->ActiveSelf());
}

} // namespace
