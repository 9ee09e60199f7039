/*
 * Checks when trigger contacts begin and end, in which order, and who is told. Each object the
 * fixture makes carries a log behaviour, so a contact writes two lines to a shared list, one from
 * each side, with a plus for a beginning and a minus for an end. The tests let frames run to find
 * contacts, clear the list, then move, disable, deactivate or destroy one side and compare the
 * exact lines. The list is global, so clearing it between phases is what separates beginnings from
 * ends.
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// Lines such as "drag+tile", the receiver's name first and the other side's second. Being in an
// unnamed namespace, it stays apart from the log of the same name in the diamond tests.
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
    // Makes an object with a collider and a log, trigger or not. Creation order matters to the
    // tests, because the expected lines follow it.
    SceneObject* Box(const std::string& name, Vector3 pos, bool trigger) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(pos);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        o->AddComponent<ContactLog>();
        return o;
    }
};

TEST_F(TriggerTest, MovingTriggerBeginsAndEndsContactsInOrder) {
    // Starts far from both tiles, so the empty list after two frames shows that the overlapping or
    // nearby plain tiles report nothing between themselves.
    SceneObject* drag = Box("drag", {-5, 0, 0}, true);
    Box("t1", {0, 0, 0}, false);
    Box("t2", {0.8f, 0, 0}, false);
    StepFrames(2);
    EXPECT_TRUE(g_Contacts.empty());

    drag->GetTransform()->SetPosition({0.4f, 0, 0}); // over both tiles
    StepFrames(2);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag+t1", "t1+drag", "drag+t2", "t2+drag"}));
    EXPECT_EQ(GetService<Physics2DWorld>().ContactsOf(drag->GetComponent<BoxCollider2D>()).size(), 2u);

    // Drops the beginnings, so the next comparison sees the ends alone.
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
    // No frame runs between this call and the check, so the ends must be reported from within the
    // call.
    tile->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag-tile", "tile-drag"})) << "at once, not a step later";
    g_Contacts.clear();
    Destroy(SceneObject::Create("x")); // unrelated
    // The tile's contact has already ended, so destroying it must add no second end to the list.
    DestroyImmediate(tile);
    // The last collider in the world's list is the one made last, the plain box. This depends on
    // the list keeping creation order.
    SceneObject* plain = GetService<Physics2DWorld>().Colliders().back()->GetObject();
    DestroyImmediate(plain);
    // Only the surviving side reports: unlike a disabled collider, a destroyed object does not get
    // its own end callback.
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"drag-plain"})) << "a destroyed side still ends the contact";
}

// A contact that ends because one side's object went inactive is told only to components that are
// still active and enabled: the inactive side hears nothing, a disabled component on the live side
// hears nothing.
TEST_F(TriggerTest, EndsOfADeactivatedSideReachOnlyActiveComponents) {
    // Added to both objects and then disabled. Its lines start with "disabled:", which no expected
    // list contains, so a single call to it fails the row.
    struct Off : Behaviour {
        void OnTriggerExit2D(BoxCollider2D* other) override { g_Contacts.push_back("disabled:" + Name() + "-" + other->Name()); }
    };
    // Which part is switched off. The first three make a whole object inactive, directly or
    // through its parent; the last leaves the object active and turns off just its collider.
    enum class Cut { TileObject, TileParent, TriggerObject, TileColliderOnly };
    struct Case {
        Cut cut;
        std::vector<std::string> heard;
        const char* what;
    } cases[] = {
        {Cut::TileObject, {"drag-tile"}, "the tile's object"},
        {Cut::TileParent, {"drag-tile"}, "the tile's parent"},
        {Cut::TriggerObject, {"tile-drag"}, "the trigger's object"},
        {Cut::TileColliderOnly, {"drag-tile", "tile-drag"}, "the tile's collider alone: its object stays active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* parent = SceneObject::Create("parent");
        SceneObject* drag = Box("drag", {0, 0, 0}, true);
        SceneObject* tile = Box("tile", {0, 0, 0}, false);
        // The tile hangs under the parent so that it can be made inactive from above without
        // touching its own flag.
        tile->GetTransform()->SetParent(parent->GetTransform());
        for (SceneObject* o : {drag, tile})
            o->AddComponent<Off>()->SetEnabled(false);
        StepFrames(2);
        // Removes the beginnings logged during the two frames before the cut.
        g_Contacts.clear();
        switch (c.cut) {
        case Cut::TileObject: tile->SetActive(false); break;
        case Cut::TileParent: parent->SetActive(false); break;
        case Cut::TriggerObject: drag->SetActive(false); break;
        case Cut::TileColliderOnly: tile->GetComponent<BoxCollider2D>()->SetEnabled(false); break;
        }
        // Running on after the cut also catches an end that is reported late or twice.
        StepFrames(2);
        EXPECT_EQ(g_Contacts, c.heard);
        // Besides the callbacks, the world's own record must be empty, also where the trigger
        // itself is the inactive side.
        EXPECT_TRUE(GetService<Physics2DWorld>().ContactsOf(drag->GetComponent<BoxCollider2D>()).empty());
        DestroyImmediate(drag);
        // The tile goes with its parent, so each row starts without colliders left from the last
        // one.
        DestroyImmediate(parent);
    }
}

} // namespace
