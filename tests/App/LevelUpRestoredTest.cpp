// A level-up crossed by a merge, played as a player would: its dialog, kept over a restart once the
// tick has saved it, pays the level's row once by its button, and after "Exit" the next start shows
// no dialog. A screenshot of the dialog is kept as an artefact.
#include "App/PlayFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Text.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"

#include <vector>

namespace PlayThrough {
namespace {

class LevelUpRestoredTest : public PlayFixture {
protected:
    static LvlUpgradeDlg* ShowingLevelUp() {
        LvlUpgradeDlg* dlg = Kelvo::UIDlgMgr::GetDlg<LvlUpgradeDlg>();
        return dlg && dlg->IsShowing() ? dlg : nullptr;
    }
};

TEST_F(LevelUpRestoredTest, ShownAgainAfterARestartAndPaidOnce) {
    WriteSave(79);
    Start();
    DragByTouch({1, 2}, {2, 3});
    StepSeconds(1.f);
    LvlUpgradeDlg* dlg = ShowingLevelUp();
    ASSERT_NE(dlg, nullptr) << Errors();
    EXPECT_EQ(dlg->Level(), 3);
    // A copy: the design tables go with the engine at the restart.
    const std::vector<DReward> row = ResDesign::Design().XlsShare.Levels.at(1).Awards;
    EXPECT_EQ(dlg->data.Awards.size(), row.size());
    StepSeconds(1.f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("level-up-dialog.png")));

    // Past the 30 s tick, which saves the dialog's entry; then the process dies.
    StepSeconds(31.f, 0.1f);
    StartAgain();
    dlg = ShowingLevelUp();
    ASSERT_NE(dlg, nullptr) << Errors();
    EXPECT_EQ(dlg->Level(), 3);
    // Shown in the scene's first frames, it asks for its words before the string tables have arrived
    // (the localisation logs each such key once); its labels fill in when they do.
    const Engine::Text* claimLabel = dlg->btnClaim->GetObject()->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(claimLabel, nullptr);
    EXPECT_EQ(claimLabel->GetText(), "Claim");

    int coins = 0, gems = 0;
    for (const DReward& r : row) {
        if (r.type == DReward::Type::Coin) coins += r.num;
        if (r.type == DReward::Type::Gem) gems += r.num;
    }
    ASSERT_GT(coins, 0);
    ASSERT_GT(gems, 0);
    const Balances before = Now();
    StepSeconds(0.2f); // the button takes taps from the dialog's first second on
    TapButton(dlg->btnClaim.Get());
    TapButton(dlg->btnClaim.Get());
    StepSeconds(2.f);
    EXPECT_EQ(ShowingLevelUp(), nullptr);
    Balances paid = before;
    paid.coin += coins;
    paid.gem += gems;
    EXPECT_EQ(Now(), paid);

    ExitByDialog();
    StartAgain();
    EXPECT_EQ(ShowingLevelUp(), nullptr);
    EXPECT_EQ(Now(), paid);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
