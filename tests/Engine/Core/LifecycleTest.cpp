/*
 * Checks the order in which components wake, start, update and stop, and how the object tree
 * behaves when it is switched, moved or changed at run time. Recorder components write each
 * callback as "name:callback" into one shared journal, which the tests compare with the exact
 * sequence expected. Waking follows directly from adding a component to an active object or
 * activating it, whereas Start and the updates need a step. Scene loads and templates differ: they
 * build first and wake afterwards.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Templates.h"
#include "Engine/TestRecorder.h"
#include "Support/EngineTest.h"

using namespace Engine;
using TestSupport::AddRecorder;
using TestSupport::JournalOf;
using TestSupport::Recorder;

namespace {

class LifecycleTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal outlives a single test, so it is emptied before each one.
        Recorder::Journal().clear();
    }
    static std::vector<std::string>& J() { return Recorder::Journal(); }
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
    SceneManager::Register(1, "Two", [](Scene&) {
        auto* a = SceneObject::Create("a");
        AddRecorder(a, "a");
        auto* b = SceneObject::Create("b", a);
        AddRecorder(b, "b");
    });
    SceneManager::LoadScene(1);
    Step();
    // The step that loads the scene only wakes its objects, parent before child. Start and the
    // updates come with the next step.
    EXPECT_EQ(J(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    Step();
    // Each phase runs through all objects before the next begins: both Starts, then both Updates,
    // then both LateUpdates.
    EXPECT_EQ(J(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start",
                                             "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, BuilderSeesWholeHierarchyBeforeAwake) {
    // A component that looks for a sibling made after it: it must find it in Awake.
    struct Finder : Behaviour {
        bool Found = false;
        // The child is made after this component is added, so it is found only if waking waits
        // until the builder has returned.
        void Awake() override { Found = GetObject()->FindChild("later") != nullptr; }
    };
    Templates::Register("T", [](SceneObject& root) {
        root.AddComponent<Finder>();
        SceneObject::Create("later", &root);
    });
    SceneObject* o = Instantiate("T");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Name(), "T");
    EXPECT_TRUE(o->GetComponent<Finder>()->Found);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationNotAtCreation) {
    auto* o = SceneObject::Create("o");
    // Switched off before the recorder is added, because a component added to an active object
    // wakes at once.
    o->SetActive(false);
    AddRecorder(o, "o");
    Step();
    EXPECT_TRUE(J().empty());
    o->SetActive(true);
    // Checked without a step: activation wakes and enables within the call itself, and only Start
    // waits for the frame.
    EXPECT_EQ(J(), (std::vector<std::string>{"o:Awake", "o:OnEnable"}));
    Step();
    EXPECT_EQ(JournalOf("Start"), (std::vector<std::string>{"o:Start"}));
}

TEST_F(LifecycleTest, ActivationPropagatesAndRunsEnableDisableEachTime) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    auto* off = SceneObject::Create("off", parent);
    off->SetActive(false);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    AddRecorder(off, "off");
    Step();
    J().clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched; it is inactive only because its parent is.
    EXPECT_TRUE(child->ActiveSelf());
    // The third object is not listed: it was inactive from the start, so it has no OnDisable to
    // run.
    EXPECT_EQ(J(), (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    J().clear();
    Step();
    EXPECT_TRUE(J().empty()) << "inactive objects get no updates";

    parent->SetActive(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
    EXPECT_FALSE(off->ActiveInHierarchy()) << "a child inactive by itself stays inactive";
    J().clear();
    Step();
    // Both active recorders had their Start in the step before the journal was cleared, and
    // enabling them again does not repeat it.
    EXPECT_EQ(JournalOf("Start"), (std::vector<std::string>{})) << "Start runs once only";
}

TEST_F(LifecycleTest, DisabledComponentIsSkippedAndStartsWhenFirstEnabled) {
    auto* o = SceneObject::Create("o");
    auto* r = AddRecorder(o, "r");
    r->SetEnabled(false);
    Step();
    // The recorder woke and was enabled when it was added, before SetEnabled(false) could act. It
    // is off by the first frame, so no Start follows.
    EXPECT_EQ(J(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
    J().clear();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    auto* a = AddRecorder(SceneObject::Create("a"), "a");
    AddRecorder(SceneObject::Create("b"), "b");
    a->ThrowInUpdate = true;
    Step();
    Step();
    EXPECT_EQ(JournalOf("b:Update").size(), 2u);
    // The failing component is not switched off: it still gets its LateUpdate in both frames, and
    // the object after it is updated as usual.
    EXPECT_EQ(JournalOf("a:LateUpdate").size(), 2u);
    EXPECT_TRUE(Log::CapturedError("boom in a"));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacement) {
    auto* p = SceneObject::Create("p");
    p->GetTransform()->SetLocalPosition({10, 5, 0});
    p->GetTransform()->SetLocalScale({2, 2, 1});
    p->GetTransform()->SetLocalRotationZ(90);
    auto* a = SceneObject::Create("a");
    a->GetTransform()->SetLocalPosition({12, 5, 3});
    // With true the world placement is kept and the local one worked out: the offset from the
    // parent is (2, 0), turned by -90 degrees it is (0, -2), and divided by the scale of 2 it is
    // (0, -1).
    a->SetParent(p, true);
    Vector3 w = a->GetTransform()->Position();
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.y, 5, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-4);
    EXPECT_NEAR(a->GetTransform()->LocalPosition().y, -1, 1e-4) << "rotated by -90 and halved";
    EXPECT_NEAR(a->GetTransform()->LocalScale().x, 0.5f, 1e-5);

    auto* b = SceneObject::Create("b");
    b->GetTransform()->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world placement follows from them: (1, 0) is
    // doubled to (2, 0), turned by 90 degrees to (0, 2), and added to (10, 5) gives (10, 7).
    b->SetParent(p, false);
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(1, 0, 0));
    Vector3 bw = b->GetTransform()->Position();
    EXPECT_NEAR(bw.x, 10, 1e-4);
    EXPECT_NEAR(bw.y, 7, 1e-4);

    b->SetParent(nullptr, true);
    EXPECT_EQ(b->Parent(), nullptr);
    // Without a parent, local and world position are the same, so the kept world y of 7 shows up
    // here.
    EXPECT_NEAR(b->GetTransform()->LocalPosition().y, 7, 1e-4);
}

TEST_F(LifecycleTest, SiblingOrder) {
    auto* p = SceneObject::Create("p");
    auto* a = SceneObject::Create("a", p);
    auto* b = SceneObject::Create("b", p);
    auto* c = SceneObject::Create("c", p);
    // The order goes from a, b, c to b, c, a, and the siblings behind the moved one close up.
    a->SetAsLastSibling();
    EXPECT_EQ(p->Child(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->Children(), (std::vector<SceneObject*>{c, b, a}));
    // An index past the end is limited to the last place, here 2.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(p->FindPath("a"), a);
}

TEST_F(LifecycleTest, ComponentsGetAddRemoveAtRunTime) {
    struct Marker : Behaviour {};
    auto* o = SceneObject::Create("o");
    auto* m1 = o->AddComponent<Marker>();
    auto* m2 = o->AddComponent<Marker>();
    EXPECT_EQ(o->GetComponents<Marker>().size(), 2u);
    // An existing component is returned, the first one added, and no third is made.
    EXPECT_EQ(o->GetOrAddComponent<Marker>(), m1);
    Destroy(m1);
    EXPECT_EQ(o->GetComponent<Marker>(), m1) << "removed at the end of the frame";
    Ref<Marker> r1(m1);
    Step();
    EXPECT_FALSE(r1);
    // Only the component was destroyed: the object stays, and the second marker is now the first
    // one found.
    EXPECT_EQ(o->GetComponent<Marker>(), m2);
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponent) {
    struct Listener : Behaviour {
        int Got = 0;
        // The return value says whether the message was handled. SendMessage gives true when a
        // component took it and false when none did.
        bool OnMessage(std::string_view m, const MessageArg& a) override {
            if (m != "Ping") return false;
            Got += MessageInt(a);
            return true;
        }
    };
    auto* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Listener>();
    auto* b = o->AddComponent<Listener>();
    EXPECT_TRUE(o->SendMessage("Ping", 3));
    EXPECT_FALSE(o->SendMessage("Other", 1));
    // Both listeners get the 3, so the first one to handle the message does not keep it from the
    // next.
    EXPECT_EQ(a->Got + b->Got, 6);
}

} // namespace
