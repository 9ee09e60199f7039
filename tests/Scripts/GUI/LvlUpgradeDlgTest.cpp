// The level-up dialog's close on the islands board: once its exit animation is over, the purchase
// panels show the hint of the level just reached.
#include "Scripts/Game/Map/IslandFogTestBase.h"

#include "Engine/UI/Text.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/Map/GIslandLockEP.h"

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class LvlUpgradeDlgTest : public TestSupport::IslandFogTest {
protected:
    GIslandLockEP* Panel(const std::string& id) const {
        return dynamic_cast<GIslandLockEP*>(Island(id)->mapLock.Get());
    }
    // "unlock" or the level hint's text, as the panel shows it.
    static std::string Hint(GIslandLockEP* p) {
        if (p->lblEPTipUnlock->GetObject()->ActiveSelf()) return "unlock";
        return p->lblEPTipLvl->GetObject()->ActiveSelf() ? p->lblEPTipLvl->GetText() : "";
    }
};

TEST_F(LvlUpgradeDlgTest, TheExitAnimationsEndUpdatesEveryPurchasePanelInPreview) {
    Build(Json{{"Fog1_1", 2}});
    ASSERT_TRUE(Panel("Fogep2") && Panel("Fogep5"));
    auto* dlg = Engine::SceneObject::Create("LvlUpgradeDlg")->AddComponent<LvlUpgradeDlg>();
    EXPECT_EQ(Hint(Panel("Fogep2")), "Lv3");
    EXPECT_EQ(Hint(Panel("Fogep5")), "Lv5");

    Profile().Level = 5;
    // Only the end of the animation counts.
    dlg->OnAnimExit(0);
    EXPECT_EQ(Hint(Panel("Fogep2")), "Lv3");
    // A panel gone (its island bought meanwhile) is passed over; the walk goes on.
    Island("Fogep2")->mapLock = {};
    dlg->OnAnimExit(1);
    EXPECT_EQ(Hint(Panel("Fogep5")), "unlock");
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

} // namespace
