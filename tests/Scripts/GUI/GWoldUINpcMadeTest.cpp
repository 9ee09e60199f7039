// The order button shows from the map's load once NPC orders are open, or from their opening.
#include "Support/BoardFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/GWoldUINpcMade.h"

using namespace Tidewold;

namespace {

class GWoldUINpcMadeTest : public TestSupport::BoardFixture {
protected:
    GWoldUINpcMade* button = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        LoadBoardScene(SmallDesign());
        button = Engine::SceneObject::Create("Orders")->AddComponent<GWoldUINpcMade>();
        Step();
    }
};

TEST_F(GWoldUINpcMadeTest, ShownOnceOrdersAreOpen) {
    struct Case {
        bool openAtLoad;
        bool shownAtLoad;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openAtLoad);
        button->GetObject()->SetActive(true);
        OwnMapMajor::Ins().SetNpcMadeOpen(c.openAtLoad);
        EvIsland::Ins().OnMapLoaded.Raise();
        EXPECT_EQ(button->GetObject()->ActiveSelf(), c.shownAtLoad);
        EXPECT_EQ(GWoldUINpcMade::Ins.Get(), button) << "hidden, it is still the products' target";
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        EvIsland::Ins().OnNpcMadeOpen.Raise();
        EXPECT_TRUE(button->GetObject()->ActiveSelf());
    }
}

} // namespace
