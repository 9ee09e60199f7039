#pragma once
#include "Design/DataXls/XlsShare.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Interact/UIActionDialog.h"

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace Kelvo {
class UIButton;
}

namespace Tidewold {

// The level-up dialog, run from the pop-up queue: the level it was queued for, the rewards of the
// level just completed, and one tap that pays them and saves.
class LvlUpgradeDlg : public UIActionDialog {
public:
    // The button takes no tap for this long after the dialog shows (game time).
    static constexpr float ClaimLockSeconds = 1.f;
    // The level-up sound starts this long after the dialog shows.
    static constexpr float SoundDelay = 0.15f;
    // Distance between the centres of neighbouring reward cells, which are centred as a row.
    static constexpr float CellStep = 136.f;

    // The row whose awards are offered: the one of the level just completed.
    DLevelItem data;
    // The reward cells; the first child is the template cell, each carries a UIAtlas.
    Engine::Ref<Engine::Transform> rewards;
    Engine::Ref<Engine::Text> lblLvl;
    Engine::Ref<Kelvo::UIButton> btnClaim;

    // The level shown, as queued: one dialog per level crossed.
    int Level() const { return m_Level; }

    // data = the row of level - 1 (row 0 at level 1 or 2); keeps the level. An item reward in the
    // row is logged and not shown, since the currency award cannot give it.
    LvlUpgradeDlg* SetData(int level);

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;
    void OnAnimExit(int complete) override;
    // Pays the row once, then closes the dialog and saves.
    void OnClick();

private:
    int m_Level = 1;
};

} // namespace Tidewold
