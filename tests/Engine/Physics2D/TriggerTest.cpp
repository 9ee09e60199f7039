#include "Engine/Core/Behaviour.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

std::vector<std::string> g_Contacts;

struct ContactLog : Behaviour {
    void OnTriggerEnter2D(BoxCollider2D* other) override { g_Contacts.push_back(Name() + "+" + other->Name()); }
    void OnTriggerExit2D(BoxCollider2D* other) override { g_Contacts.push_back(Name() + "-" + other->Name()); }
};

class TriggerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Contacts.clear();
    }
    SceneObject* Box(const std::string& name, Vector3 pos, bool trigger) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(pos);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        o->AddComponent<ContactLog>();
        return o;
    }
};

TEST_F(TriggerTest, MovingTriggerBeginsAndEndsContactsInOrder) {
    SceneObject* drag = Box("drag", {-5, 0, 0}, true);
    Box("t1", {0, 0, 0}, false);
    Box("t2", {0.8f, 0, 0}, false);
    StepFrames(2);
    EXPECT_TRUE(g_Contacts.empty());

    drag->GetTransform()->SetPosition({0.4f, 0, 0}); // over both tiles
    StepFrames(2);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag+t1", "t1+drag", "drag+t2", "t2+drag"}));
    EXPECT_EQ(GetService<Physics2DWorld>().ContactsOf(drag->GetComponent<BoxCollider2D>()).size(), 2u);

    g_Contacts.clear();
    drag->GetTransform()->SetPosition({5, 0, 0});
    StepFrames(2);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag-t1", "t1-drag", "drag-t2", "t2-drag"}))
        << "ends come in the order the contacts began";
}

TEST_F(TriggerTest, DisablingAColliderEndsItsContacts) {
    Box("drag", {0, 0, 0}, true);
    SceneObject* tile = Box("tile", {0, 0, 0}, false);
    Box("plain", {0.1f, 0, 0}, false); // two plain colliders never touch each other
    StepFrames(2); // contacts are found in fixed steps of 0.02 s
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag+tile", "tile+drag", "drag+plain", "plain+drag"}));
    g_Contacts.clear();
    tile->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag-tile", "tile-drag"})) << "at once, not a step later";
    g_Contacts.clear();
    Destroy(SceneObject::Create("x")); // unrelated
    DestroyImmediate(tile);
    SceneObject* plain = GetService<Physics2DWorld>().Colliders().back()->GetObject();
    DestroyImmediate(plain);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag-plain"})) << "a destroyed side still ends the contact";
}

} // namespace
