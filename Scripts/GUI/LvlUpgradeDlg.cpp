/*
 * Shows a reached level with the rewards of the one before it, and pays them on a single tap.
 * SetData has to run first, as it fills the row that both OnShown and OnClick read. OnShown lays
 * out the reward cells, locks the claim button for a moment and schedules the sound. OnClick
 * announces the reward, pays it, closes the dialog and saves; once the exit animation completes,
 * OnAnimExit refreshes the purchase island panels.
 */
#include "Scripts/GUI/LvlUpgradeDlg.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Tidewold {

namespace {

constexpr const char* kUnlockClaim = "UnlockClaim";
constexpr const char* kUpgradeSound = "UpgradeSound";

// Decides which rewards are drawn and which are logged as not offered. A value outside the listed
// ones falls through to the last return and counts as no currency.
bool IsCurrency(DReward::Type type) {
    switch (type) {
    case DReward::Type::Exp:
    case DReward::Type::Coin:
    case DReward::Type::Gem:
    case DReward::Type::Energy:
    case DReward::Type::Magic: return true;
    case DReward::Type::Empty:
    case DReward::Type::Item: return false;
    }
    return false;
}

// Shrinks the number as it gains digits: 9 is drawn at full size, 10 at 0.75 and 100 at 0.6.
float LevelScale(int level) {
    if (level >= 100) return 0.6f;
    if (level >= 10) return 0.75f;
    return 1.f;
}

} // namespace

LvlUpgradeDlg* LvlUpgradeDlg::SetData(int level) {
    m_Level = level;
    try {
        // The lookup is zero-based: level 5 asks for index 3, the row of level 4. Levels 1 and 2
        // both end at index 0, as the clamp stops level 1 from asking for -1.
        data = ResFunc::Ins().LevelByLvl(std::max(level - 2, 0));
    } catch (const std::exception& e) {
        Engine::Log::Error("LvlUpgradeDlg.SetData: no level row for level {}: {}", level, e.what());
        // Replaces whatever an earlier call left in data, so a failed lookup cannot offer the
        // rewards of another level.
        data = DLevelItem{};
    }
    // The currency award cannot give an item, so one in the row would be shown and never paid.
    for (const DReward& r : data.Awards)
        if (!IsCurrency(r.type))
            Engine::Log::Error("LvlUpgradeDlg.SetData: row of level {} holds a reward that is no currency ({} "
                               "\"{}\"); it is not offered",
                               data.Level, static_cast<int>(r.type), r.item);
    return this;
}

void LvlUpgradeDlg::OnCreate(Kelvo::Activity* context) {
    UIActionDialog::OnCreate(context);
    if (Kelvo::UIButton* btn = btnClaim.Get()) btn->OnClick.Add(this, &LvlUpgradeDlg::OnClick);
}

void LvlUpgradeDlg::OnShown() {
    UIActionDialog::OnShown();

    if (Engine::Text* lvl = lblLvl.Get()) {
        lvl->SetText(std::to_string(m_Level));
        const float s = LevelScale(m_Level);
        lvl->GetTransform()->SetLocalScale({s, s, 1});
    }

    // Holds pointers into data.Awards, valid because data does not change while this method runs.
    std::vector<const DReward*> shown;
    for (const DReward& r : data.Awards)
        if (IsCurrency(r.type)) shown.push_back(&r);
    if (Engine::Transform* cells = rewards.Get()) {
        if (cells->ChildCount() == 0) {
            Engine::Log::Error("LvlUpgradeDlg.OnShown: the reward row has no template cell");
        } else {
            Engine::SceneObject* first = cells->GetChild(0)->GetObject();
            // Each copy becomes a child of the row, which is what moves the count towards the
            // goal. Cells left from an earlier showing are reused, so only the shortfall is made.
            while (cells->ChildCount() < static_cast<int>(shown.size())) {
                if (!Engine::Instantiate(first, cells->GetObject())) {
                    Engine::Log::Error("LvlUpgradeDlg.OnShown: the reward cell cannot be copied");
                    // Without a new child the count would never rise and the loop would not end;
                    // the cells that exist are still filled.
                    break;
                }
            }
            // Surplus cells only hide: the first one is the template of the next dialog.
            for (int i = 0; i < cells->ChildCount(); ++i) {
                Engine::SceneObject* cell = cells->GetChild(i)->GetObject();
                const bool used = i < static_cast<int>(shown.size());
                cell->SetActive(used);
                if (!used) continue;
                // Centres the row on x = 0: two cells stand at -68 and 68, three at -136, 0 and
                // 136. Only used cells get this far, so the size is at least 1 and the unsigned
                // subtraction cannot wrap.
                const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(shown.size() - 1)) * CellStep;
                cell->GetTransform()->SetLocalPosition({x, 0, 0});
                const DReward& r = *shown[static_cast<size_t>(i)];
                auto* atlas = cell->GetComponent<Kelvo::UIAtlas>();
                if (!atlas) continue;
                if (Engine::Image* icon = atlas->icon.Get())
                    icon->SetSpriteName(ResDesign::Design().AssetMap.GetRewardIcon(r.type));
                atlas->SetText(std::to_string(r.num));
            }
        }
    }

    if (Kelvo::UIButton* btn = btnClaim.Get()) {
        btn->SetInteractable(false);
        if (Engine::Graphic* g = btn->TargetGraphic.Get()) Kelvo::ExtVantle::SetDisabled(g, true);
        // Drops an unlock still pending from an earlier showing, which would otherwise open the
        // button before the full delay.
        CancelInvoke(kUnlockClaim);
        Invoke(kUnlockClaim, ClaimLockSeconds, [this] {
            // Looked up again when the timer fires, since the button may have gone in the
            // meantime.
            Kelvo::UIButton* b = btnClaim.Get();
            if (!b) return;
            b->SetInteractable(true);
            if (Engine::Graphic* g = b->TargetGraphic.Get()) Kelvo::ExtVantle::SetDisabled(g, false);
        });
    }

    CancelInvoke(kUpgradeSound);
    Invoke(kUpgradeSound, SoundDelay, [] {
        // The design data is tested at the moment of playing, not when the sound is scheduled.
        if (!ResDesign::Ins) return;
        if (auto clip = Kelvo::SoundMgr::GetAudioClip(ResDesign::Audio().auUpgrade))
            Kelvo::SoundMgr::SoundPlay2D(clip, 1, 1);
    });
}

void LvlUpgradeDlg::OnClick() {
    // Set before anything is paid, so a second tap during the closing animation returns here and
    // pays nothing.
    if (CloseFlag) return;
    CloseFlag = true;
    // Each step on its own: whatever fails, the dialog closes, so the queue goes on.
    Engine::Guard("EvProfile.OnAwardLvlUpgrade", [this] { EvProfile::Ins().OnAwardLvlUpgrade.Raise(&data); });
    if (GUIProfile* profile = GUIProfile::Ins.Get()) {
        Engine::Guard("LvlUpgradeDlg.OnClick award", [this, profile] {
            // Payment and level update share one guard: if the award throws, LvlUpdate is skipped,
            // but the steps after the block still run.
            profile->OnProfileAward(0, data.Awards, {0, 0, 0}, false);
            profile->LvlUpdate();
        });
    } else {
        Engine::Log::Error("LvlUpgradeDlg.OnClick: no profile service; the rewards of level {} are not paid",
                           data.Level);
    }
    if (GWoldGame* game = GWoldGame::Ins.Get())
        Engine::Guard("GWoldGame.IslandPreviewJudge", [game] { game->IslandPreviewJudge(); });
    Dismiss();
    // The save follows the payment step. Its argument is false up to level 3 and true from level 4
    // on.
    if (MonoArchive* archive = MonoArchive::Ins.Get()) archive->SaveData(OwnProfile::Ins().Level > 3);
}

void LvlUpgradeDlg::OnAnimExit(int complete) {
    UIActionDialog::OnAnimExit(complete);
    // Any other value leaves the islands alone; the refresh belongs to an exit that ran to its
    // end.
    if (complete != 1) return;
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) return;
    // The new level may have reached a purchase island's: its hint follows. One broken panel does not
    // keep the others from updating.
    for (const auto& [id, ref] : map->islands) {
        GMapIsland* island = ref.Get();
        // Only purchase islands still in preview have a hint that depends on the level.
        if (!island || !island->IsEP() || !island->IsPreview()) continue;
        // The lock is held as a more general type; one of another kind gives null here and is
        // skipped.
        auto* lock = dynamic_cast<GIslandLockEP*>(island->mapLock.Get());
        if (!lock) continue;
        try {
            lock->OnLvlUpdate();
        } catch (const std::exception& e) {
            Engine::Log::Error("LvlUpgradeDlg.OnAnimExit: the panel of {}: {}", id, e.what());
        }
    }
}

} // namespace Tidewold
