#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GnomeBuild.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Tidewold {

class GsEPGnome;
class GsHomeCastle;

// A home unit: built on a timer by a worker, or sooner by a dropped gnome's time, before it can merge.
// A built unit pays coins and exp once; the top unit never merges and flies into its castle instead.
class GsHomeUnit : public Goods {
public:
    enum class GsStatus : int { Original = 0, Building = 1, Complete = 2 };

    static constexpr const char* NewbieGrade = "A";
    static constexpr float BuildBuffRate = 0.8f;
    static constexpr float QuestDelay = 1.7f;
    static constexpr float AwardDelay = 0.2f;

    DBuildingItem DBuild;
    bool m_IsNewbie = false;
    bool m_IsNextCastle = false;
    GsStatus Status = GsStatus::Original;
    // A gnome's pause is pending: the build may not complete meanwhile.
    bool m_IsNowGnome = false;
    Engine::Ref<Engine::SceneObject> m_TipBadge;

    bool IsComplete() const { return Status == GsStatus::Complete; }
    // Its castle is on the board and has a slot free for it.
    bool m_CanFlying() const;
    // The build time of the worker's job (D), and of the gnome's (D', shortened under the build-up buff).
    int BuildTime() const;
    int GnomeBuildTime() const;
    int BuildCoin() const;
    int BuildExp() const;

    void SetStatus(GsStatus status);
    void OnBuildByGnome(GsEPGnome* gnome);
    void GuideOriginal();
    void CheckFlying();
    void OnBuildComplete();
    void BuildingRestore(int64_t endTime);
    void OnMapRestore();
    void GBuildTipsShow();
    void GBuildTipsHide();

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    bool CanMerge() override;
    void OnTapMoveBegin() override;
    void OnTapClick() override;
    bool CanBeShoveled() override;
    Json ToData() override;
    void OnAnimGenOver() override;

    // Gnomes whose time went into this unit and that are not back on the board yet.
    int PendingGnomes() const { return m_GnomeBuild.Pending(); }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The castle of the unit's grade, if the board has one.
    GsHomeCastle* FlyTarget() const;
    void FlyToCastle();
    // Whether the status check about to run raises the castle's event itself.
    bool FlyingChecked() const;

    GnomeBuild m_GnomeBuild{*this, m_IsNowGnome, "GsHomeUnit"};
};

} // namespace Tidewold
